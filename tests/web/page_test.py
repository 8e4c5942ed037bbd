#!/usr/bin/python3
"""The browser page of Lorvi, driven through its own controls in headless
Chromium, the page opened from file:// as tools/web.sh builds it.

What the page shows is compared with what the native program prints for the
same command-line words (taken from the page's own "ligne de commande" box),
so that the page can neither lose nor invent anything the program says.
Run with Debian's python3 (python3-selenium): /usr/bin/python3 -m unittest
from tests/web, or through tools/web_test.sh."""

import base64
import os
import re
import shlex
import shutil
import subprocess
import tempfile
import unittest

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support.ui import Select, WebDriverWait
except ImportError:  # the skip below says what is missing
    webdriver = None

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAGE_DIR = os.environ.get('LORVI_WEB_DIR', os.path.join(ROOT, 'build-web', 'page'))
NATIVE = os.path.join(ROOT, 'build', 'Lorvi', 'Lorvi')
EXAMPLE = os.path.join(ROOT, 'build', 'Lorvi', 'Exemples', 'TestRGAF09.txt')
CHROMIUM = '/usr/bin/chromium'
CHROMEDRIVER = '/usr/bin/chromedriver'
README_POINT = '693524.850 1797403.586 -27.310 15.250'
RUN_TIMEOUT = 120
NARROW_WIDTH = 360
# Long enough for the bar to move and for the plot to take the first lines only.
LONG_FILE_LINES = 30000
WIDE_WIDTH = 1000
# The -v report of a file dates its header and end line; two runs differ there only.
# The plain French the page puts before each exit status.
STATUS_WORDS = {0: 'Demande traitée', 2: 'Demande refusée', 3: 'certains points n’ont pas été transformés'}
REPORT_DATE = re.compile(rb'\d{1,2}/\d{1,2}/\d{4} -- \d{1,2}:\d\d:\d\d')


def missing_browser_packages():
    missing = []
    if webdriver is None:
        missing.append('python3-selenium')
    if not os.access(CHROMIUM, os.X_OK):
        missing.append('chromium')
    if not os.access(CHROMEDRIVER, os.X_OK):
        missing.append('chromium-driver')
    return missing


def run_native(words, files=None):
    """Runs the native program in a fresh working directory with the page's
    locale (UTF-8 console); returns status, stdout, stderr and the files."""
    with tempfile.TemporaryDirectory() as work:
        for name, data in (files or {}).items():
            with open(os.path.join(work, name), 'wb') as f:
                f.write(data)
        done = subprocess.run([NATIVE] + words, cwd=work, capture_output=True,
                              env={'LANG': 'C.UTF-8', 'PATH': os.environ.get('PATH', '/usr/bin')})
        written = {}
        for name in os.listdir(work):
            if name not in (files or {}):
                with open(os.path.join(work, name), 'rb') as f:
                    written[name] = f.read()
        return done.returncode, done.stdout.decode('utf-8'), done.stderr.decode('utf-8'), written


MISSING = missing_browser_packages()


@unittest.skipIf(MISSING, 'browser test skipped: missing Debian package(s) ' + ', '.join(MISSING)
                 + ' (tools/setup.sh --web installs them)')
class PageTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        for path, how in ((os.path.join(PAGE_DIR, 'index.html'), 'tools/web.sh'),
                          (os.path.join(PAGE_DIR, 'lorvi.js'), 'tools/web.sh'),
                          (NATIVE, 'tools/build.sh Lorvi')):
            if not os.path.exists(path):
                raise AssertionError(path + ' is missing: build it with ' + how)
        # The grid caches of the native program directory exist before any
        # compared run, as they do in the page's embedded program directory.
        run_native(['-init', 'LorviANT.ini', '-mode', '0', '-type', '1', '-sys1', '643', '-sys2', '643',
                    '-typcoor1', '2', '2', '1', '-typcoor2', '3', '920', '-lon', '-61.18920447',
                    '-lat', '16.24962344', '-he', '-27.310', '-alt', '1', '6'])
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
                         '--window-size=1000,1600', '--allow-file-access-from-files'):
            options.add_argument(argument)
        cls.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        cls.driver.set_script_timeout(RUN_TIMEOUT)
        cls.shots = os.path.dirname(os.path.abspath(PAGE_DIR))

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        self.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
        self.driver.get('file://' + os.path.join(os.path.abspath(PAGE_DIR), 'index.html'))
        self.wait_for('catalog-status', lambda text: text.startswith('Catalogue chargé'))

    # ---- helpers: the page's own controls ----

    def element(self, ident):
        return self.driver.find_element(By.ID, ident)

    def text_of(self, ident):
        return self.element(ident).get_property('textContent')

    def wait_for(self, ident, accept):
        WebDriverWait(self.driver, RUN_TIMEOUT).until(lambda d: accept(self.text_of(ident)))
        return self.text_of(ident)

    def choose(self, ident, name):
        """Picks an option by its visible name, an EPSG code possibly beside it."""
        select = Select(self.element(ident))
        for option in select.options:
            if option.text == name or option.text.startswith(name + ' — EPSG:'):
                select.select_by_visible_text(option.text)
                return
        self.fail('%s offers no "%s" among %s' % (ident, name, [o.text for o in select.options]))

    def type_into(self, ident, text):
        field = self.element(ident)
        if not field.is_displayed():
            self.assertEqual(text, '', ident + ' is not offered for this request')
            return
        field.clear()
        if text:
            field.send_keys(text)

    def command_words(self, ident):
        words = shlex.split(self.element(ident).get_property('value'))
        self.assertEqual(words[0], 'lorvi')
        return words[1:]

    def choose_readme_request(self):
        for ident, name in (('sys1', 'Guadeloupe : WGS84'), ('sys2', 'Guadeloupe : WGS84'),
                            ('typcoor1', 'Géographiques'), ('unit1', 'Degrés décimaux'),
                            ('meridian1', 'Greenwich'), ('typcoor2', 'Planes'),
                            ('projection2', 'UTM Nord fuseau 20 (GRS80)'),
                            ('alt-type', 'Hauteur ellipsoïdale'),
                            ('alt-system', 'KRL 1988 Grande-Terre Basse-Terre')):
            self.choose(ident, name)

    def convert_point(self, lon, lat, height):
        for ident, value in (('coord-a', lon), ('coord-b', lat), ('coord-c', height)):
            self.type_into(ident, value)
        self.element('point-convert').click()
        return self.wait_for('point-status', lambda text: 'code de retour' in text)

    def choose_example_file_request(self, verbose):
        for ident, name in (('sys1', 'Antilles : RGAF09'), ('sys2', 'Antilles : RGAF09'),
                            ('typcoor1', 'Géographiques'), ('unit1', 'Degrés décimaux'),
                            ('meridian1', 'Greenwich'), ('typcoor2', 'Planes'),
                            ('projection2', 'UTM Nord fuseau 20 (GRS80)'),
                            ('alt-type', 'Hauteur ellipsoïdale'),
                            ('alt-system', 'KRL 1988 Grande-Terre Basse-Terre'),
                            ('layout1', 'Nom Longitude Latitude Hauteur'), ('layout2', 'Nom E N Altitude')):
            self.choose(ident, name)
        if self.element('file-verbose').is_selected() != verbose:
            self.element('file-verbose').click()

    def convert_file(self, path):
        self.element('file-input').send_keys(path)
        self.wait_for('file-name', lambda text: os.path.basename(path) in text)
        self.element('file-convert').click()
        return self.wait_for('file-status', lambda text: 'code de retour' in text)

    def downloaded_bytes(self):
        encoded = self.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            fetch(document.getElementById('file-download').href)
              .then(function (r) { return r.arrayBuffer(); })
              .then(function (b) {
                var u = new Uint8Array(b), s = '';
                for (var i = 0; i < u.length; i++) s += String.fromCharCode(u[i]);
                done(btoa(s));
              }, function (e) { done('failed: ' + e); });""")
        self.assertFalse(encoded.startswith('failed'), encoded)
        return base64.b64decode(encoded)

    def screenshot(self, name, width):
        """The whole page, not only the window's first screen."""
        height = self.driver.execute_script('return document.documentElement.scrollHeight;')
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': width == NARROW_WIDTH})
        self.driver.save_screenshot(os.path.join(self.shots, name))

    def plotted_points(self):
        return len(self.driver.find_elements(By.CSS_SELECTOR, '#plot-svg circle.point'))

    def plotted(self, kind):
        return len(self.driver.find_elements(By.CSS_SELECTOR, '#plot-svg rect.' + kind))

    def assert_no_horizontal_scroll(self):
        widths = self.driver.execute_script(
            'return [document.documentElement.scrollWidth, document.documentElement.clientWidth,'
            ' document.body.scrollWidth, window.innerWidth];')
        self.assertEqual(widths[3], NARROW_WIDTH)
        self.assertLessEqual(widths[0], widths[1], 'page wider than the window: %s' % widths)
        self.assertLessEqual(widths[2], widths[1], 'body wider than the window: %s' % widths)

    # ---- the tests ----

    def test_readme_point_chosen_by_name_shows_the_programs_result(self):
        self.choose_readme_request()
        status = self.convert_point('-61.18920447', '16.24962344', '-27.310')
        self.assertEqual(self.text_of('point-stdout'), README_POINT + '\n')
        self.assertEqual(self.text_of('point-stderr'), '')
        self.assertIn(STATUS_WORDS[0] + ' (code de retour 0)', status)
        self.assertEqual(self.command_words('point-command'),
                         '-init LorviANT.ini -mode 0 -type 1 -sys1 643 -sys2 643 -typcoor1 2 2 1 '
                         '-typcoor2 3 920 -alt 1 6 -lon -61.18920447 -lat 16.24962344 -he -27.310'.split())
        WebDriverWait(self.driver, RUN_TIMEOUT).until(lambda d: self.plotted_points() == 1)
        self.assertGreaterEqual(self.plotted('zone-system'), 1)
        self.assertGreaterEqual(self.plotted('zone-projection'), 1)
        self.assertGreaterEqual(self.plotted('grid-geoid'), 1)
        self.screenshot('page_point.png', WIDE_WIDTH)

    def test_point_results_warnings_and_refusals_are_the_programs_own(self):
        # (longitude, latitude, vertical value, vertical coordinate chosen,
        # expected status): outside the geoid (refused), outside the input
        # zone without a vertical coordinate (converted, with a zone warning),
        # a latitude left out (refused with the option named), a decimal comma
        # (refused with the text named), the README's point given by its
        # altitude (-H, converted back to its height, no message).
        cases = (('-61.0', '14.6', '-27.310', 'Hauteur ellipsoïdale', 2),
                 ('-61.0', '14.6', '', 'Aucune (ignorée)', 0),
                 ('-61.18920447', '', '-27.310', 'Hauteur ellipsoïdale', 2),
                 ('-61,18920447', '16.24962344', '-27.310', 'Hauteur ellipsoïdale', 2),
                 ('-61.18920447', '16.24962344', '15.250', 'Altitude', 0))
        for lon, lat, vertical_value, vertical, expected in cases:
            with self.subTest(lon=lon, lat=lat, vertical_value=vertical_value, vertical=vertical):
                self.choose_readme_request()
                self.choose('alt-type', vertical)
                if vertical == 'Altitude':
                    self.choose('alt-system', 'KRL 1988 Grande-Terre Basse-Terre')
                status_text = self.convert_point(lon, lat, vertical_value)
                words = self.command_words('point-command')
                status, stdout, stderr, _ = run_native(words)
                self.assertEqual(status, expected)
                self.assertEqual(self.text_of('point-stdout'), stdout)
                self.assertEqual(self.text_of('point-stderr'), stderr)
                self.assertIn(STATUS_WORDS[status], status_text)
                self.assertIn('(code de retour %d)' % status, status_text)
                if vertical == 'Altitude':
                    self.assertEqual(words[-2:], ['-H', '15.250'])
                    self.assertEqual(stdout, README_POINT + '\n')
                else:
                    self.assertNotEqual(stderr, '')
                if status != 0:
                    self.assertEqual(stdout, '')
                    self.assertEqual(self.plotted_points(), 0)

    def option_texts(self, ident):
        return [option.text for option in Select(self.element(ident)).options]

    def test_choices_offered_are_those_the_data_file_allows(self):
        # Read from DataANT.txt: TYPCOOR lines (the old datums are 2-D, without
        # cartesian coordinates), GR1D lines (vertical systems of each system),
        # PROJ lines (projections), the one GR3D line (425 to 915, -type 2).
        standard = ['Transformation standard (-type 1)']
        with_grid = standard + ['Transformation par grille (-type 2)']
        cases = (('Guadeloupe : Sainte-Anne', 'Antilles : RGAF09', ['Géographiques', 'Planes'],
                  ['UTM Nord fuseau 20 — EPSG:2970'],
                  ['Aucun', 'KRL 1988 Grande-Terre Basse-Terre', 'KRL 1988 Marie-Galante', 'KRL 2008 La Désirade',
                   'KRL 1988 Les Saintes', 'KRL 1988 Saint-Barthélemy', 'KRL 1988 Saint-Martin', 'KRL 1987 Martinique'],
                  with_grid),
                 ('Martinique : WGS84', 'Martinique : WGS84', ['Cartésiennes', 'Géographiques', 'Planes'],
                  ['UTM Nord fuseau 20 (GRS80)'], ['Aucun', 'KRL 1987 Martinique'], standard),
                 ('Guyane : CSG1967 (KRL 1995)', 'Guyane : RGFG95', ['Géographiques', 'Planes'],
                  ['UTM Nord fuseau 21 — EPSG:3312', 'UTM Nord fuseau 22 — EPSG:2971'],
                  ['Aucun', 'NGG 1977 Guyane'], standard))
        for sys1, sys2, types, projections, vertical, transformations in cases:
            with self.subTest(sys1=sys1, sys2=sys2):
                self.choose('sys1', sys1)
                self.choose('sys2', sys2)
                self.choose('alt-type', 'Hauteur ellipsoïdale')
                self.assertEqual(self.option_texts('typcoor1'), types)
                self.choose('typcoor1', 'Planes')
                self.assertEqual(self.option_texts('projection1'), projections)
                self.assertEqual(self.option_texts('alt-system'), vertical)
                self.assertEqual(self.option_texts('transfo-type'), transformations)

    def test_grid_transformation_point_is_the_programs_and_shows_the_grid(self):
        for ident, name in (('sys1', 'Guadeloupe : Sainte-Anne'), ('sys2', 'Antilles : RGAF09'),
                            ('typcoor1', 'Géographiques'), ('unit1', 'Degrés décimaux'),
                            ('typcoor2', 'Géographiques'), ('unit2', 'Degrés décimaux'),
                            ('transfo-type', 'Transformation par grille (-type 2)')):
            self.choose(ident, name)
        status_text = self.convert_point('-61.5', '16.2', '')
        words = self.command_words('point-command')
        self.assertEqual(words[words.index('-type') + 1], '2')
        status, stdout, stderr, _ = run_native(words)
        self.assertEqual(status, 0)
        self.assertEqual(self.text_of('point-stdout'), stdout)
        self.assertEqual(self.text_of('point-stderr'), stderr)
        self.assertIn('(code de retour 0)', status_text)
        WebDriverWait(self.driver, RUN_TIMEOUT).until(lambda d: self.plotted_points() == 1)
        self.assertEqual(self.plotted('grid-shift'), 1)

    def test_file_through_the_file_controls_gives_the_programs_bytes_and_summary(self):
        with open(EXAMPLE, 'rb') as f:
            example = f.read()
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, 'TestRGAF09.txt')
            shutil.copyfile(EXAMPLE, path)
            for verbose in (False, True):
                with self.subTest(verbose=verbose):
                    self.choose_example_file_request(verbose)
                    status_text = self.convert_file(path)
                    words = self.command_words('file-command')
                    self.assertEqual(words[-7 if verbose else -6:], ['-f1', '2', 'TestRGAF09.txt', '-f2', '1',
                                                                     'TestRGAF09_resultat.txt'] + (['-v'] if verbose else []))
                    status, stdout, stderr, written = run_native(words, {'TestRGAF09.txt': example})
                    self.assertEqual(status, 3)
                    self.assertIn(STATUS_WORDS[3], status_text)
                    self.assertIn('(code de retour 3)', status_text)
                    self.assertEqual(self.text_of('file-summary'), stdout + stderr)
                    self.assertIn('3 point(s) non transformé(s) sur 10', stdout + stderr)
                    link = self.element('file-download')
                    self.assertEqual(link.get_attribute('download'), 'TestRGAF09_resultat.txt')
                    expected = written['TestRGAF09_resultat.txt']
                    shown = self.downloaded_bytes()
                    if verbose:
                        shown, expected = REPORT_DATE.sub(b'DATE', shown), REPORT_DATE.sub(b'DATE', expected)
                        self.assertIn('7 point(s) transformé(s)', stdout)
                    self.assertEqual(shown, expected)
                    self.assertIn(b'\xe9', shown, 'Windows-1252 bytes of the program, not re-encoded')
                    WebDriverWait(self.driver, RUN_TIMEOUT).until(lambda d: self.plotted_points() == 10)
                    # The three points of the other islands, refused by the
                    # conversion, are drawn apart, with their legend.
                    self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, '#plot-svg circle.point.refused')), 3)
                    self.assertIn('non transformé', self.text_of('plot-legend'))
            self.screenshot('page_file.png', WIDE_WIDTH)

    def test_dropped_file_is_converted_like_a_picked_one(self):
        with open(EXAMPLE, 'rb') as f:
            example = f.read()
        self.choose_example_file_request(False)
        self.driver.execute_script("""
            var bytes = Uint8Array.from(atob(arguments[0]), function (c) { return c.charCodeAt(0); });
            var transfer = new DataTransfer();
            transfer.items.add(new File([bytes], 'd\u00e9pos.txt'));
            document.getElementById('drop-zone').dispatchEvent(
              new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));""",
                                   base64.b64encode(example).decode())
        self.wait_for('file-name', lambda text: 'dépos.txt' in text)
        self.element('file-convert').click()
        status_text = self.wait_for('file-status', lambda text: 'code de retour' in text)
        words = self.command_words('file-command')
        self.assertIn('dépos_resultat.txt', words)
        status, stdout, stderr, written = run_native(words, {'dépos.txt': example})
        self.assertIn('(code de retour %d)' % status, status_text)
        self.assertEqual(self.text_of('file-summary'), stdout + stderr)
        self.assertEqual(self.downloaded_bytes(), written['dépos_resultat.txt'])

    def test_long_file_moves_the_progress_bar_and_gives_the_programs_bytes(self):
        with open(EXAMPLE, 'rb') as f:
            points = [line for line in f.read().splitlines() if line[:1] not in (b'*', b'')]
        lines = [b'P%06d %s' % (i, points[i % len(points)].split(None, 1)[1]) for i in range(LONG_FILE_LINES)]
        long_file = b'\n'.join(lines) + b'\n'
        # The bar's values as the page sets them, seen from the page itself.
        self.driver.execute_script("""
            window.progressSeen = [];
            new MutationObserver(function () {
              window.progressSeen.push(Number(document.getElementById('file-progress').value));
            }).observe(document.getElementById('file-progress'), {attributes: true});""")
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, 'long.txt')
            with open(path, 'wb') as f:
                f.write(long_file)
            self.choose_example_file_request(False)
            self.convert_file(path)
        status, stdout, stderr, written = run_native(self.command_words('file-command'), {'long.txt': long_file})
        self.assertEqual(self.text_of('file-summary'), stdout + stderr)
        self.assertEqual(self.downloaded_bytes(), written['long_resultat.txt'])
        seen = self.driver.execute_script('return window.progressSeen;')
        self.assertTrue(any(0 < value < 1 for value in seen), 'the bar moved during the run: %s' % seen)
        self.assertEqual(self.element('file-progress').get_property('value'), 1)
        WebDriverWait(self.driver, RUN_TIMEOUT).until(lambda d: self.plotted_points() > 0)
        self.assertIn('5000 premières lignes', self.text_of('plot-caption'))

    def test_phone_width_has_no_horizontal_scroll(self):
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': NARROW_WIDTH, 'height': 780, 'deviceScaleFactor': 1, 'mobile': True})
        self.assert_no_horizontal_scroll()
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, 'TestRGAF09.txt')
            shutil.copyfile(EXAMPLE, path)
            self.choose_example_file_request(True)
            self.convert_file(path)
        WebDriverWait(self.driver, RUN_TIMEOUT).until(lambda d: self.plotted_points() == 10)
        self.assert_no_horizontal_scroll()
        self.screenshot('page_narrow.png', NARROW_WIDTH)

    def test_every_control_has_a_label(self):
        unlabelled = self.driver.execute_script("""
            return Array.prototype.filter.call(document.querySelectorAll('select, input, textarea, progress'),
              function (c) { return c.labels === null || (c.labels.length === 0 && !c.getAttribute('aria-label')); })
              .map(function (c) { return c.id || c.outerHTML; });""")
        self.assertEqual(unlabelled, [])

    def test_own_data_file_is_used_for_the_session_and_the_shipped_one_comes_back(self):
        with open(os.path.join(os.path.dirname(NATIVE), 'DataANT.txt'), 'rb') as f:
            shipped = f.read()
        renamed = shipped.replace(b'3D Antilles : RGAF09', b'3D Antilles : RGAF09 (\xe9tude)')
        self.assertNotEqual(renamed, shipped)
        broken = shipped.replace(b'\nREG 915 7019 1 3D', b'\nREG 915 70x9 1 3D')
        self.assertNotEqual(broken, shipped)
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, 'MesDonnees.txt')
            with open(path, 'wb') as f:
                f.write(renamed)
            self.element('data-file').send_keys(path)
            self.element('program-files-load').click()
            self.wait_for('program-files-status', lambda text: 'DataANT.txt' in text)
            self.choose('sys1', 'Antilles : RGAF09 (étude)')
            self.element('program-files-reset').click()
            self.wait_for('program-files-status', lambda text: 'livrés' in text)
            self.choose('sys1', 'Antilles : RGAF09')
            with open(path, 'wb') as f:
                f.write(broken)
            self.element('data-file').clear()
            self.element('data-file').send_keys(path)
            self.element('program-files-load').click()
            text = self.wait_for('program-files-status', lambda text: 'rétablis' in text)
            self.assertIn('REG 915 70x9 1 3D', text, 'the program names the invalid line')
            self.choose('sys1', 'Antilles : RGAF09')


if __name__ == '__main__':
    unittest.main()
