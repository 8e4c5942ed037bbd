"""The JavaScript API of lorvi.js (Lorvi.run, Lorvi.catalog,
Lorvi.setProgramFiles) in headless Chromium, the page opened from file://,
against the native program run on the same request in a temporary program
directory: same status, same console bytes, same files.

Run by tools/web_test.sh, which builds build-web/page/lorvi.js and
build/Lorvi first. LORVI_WEB_PAGE and LORVI_NATIVE_DIR name other folders.
"""
import base64
import hashlib
import os
import re
import shutil
import struct
import subprocess
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAGE_DIR = os.environ.get("LORVI_WEB_PAGE", os.path.join(ROOT, "build-web", "page"))
NATIVE_DIR = os.environ.get("LORVI_NATIVE_DIR", os.path.join(ROOT, "build", "Lorvi"))
HARNESS = os.path.join(ROOT, "tests", "web", "api_harness.html")
CHROMEDRIVER = "/usr/bin/chromedriver"
CHROMIUM = "/usr/bin/chromium"

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    MISSING = None
except ImportError:
    MISSING = "python3-selenium is not installed (tools/setup.sh --web installs it)"
if MISSING is None and not (os.path.exists(CHROMEDRIVER) and os.path.exists(CHROMIUM)):
    MISSING = "chromium or chromium-driver is not installed (tools/setup.sh --web installs them)"

README_POINT = ["-init", "LorviANT.ini", "-mode", "0", "-type", "1", "-sys1", "643", "-sys2", "643",
                "-typcoor1", "2", "2", "1", "-typcoor2", "3", "920", "-lon", "-61.18920447",
                "-lat", "16.24962344", "-he", "-27.310", "-alt", "1", "6"]
FILE_REQUEST = ["-init", "LorviANT.ini", "-mode", "1", "-type", "1", "-sys1", "915", "-sys2", "915",
                "-alt", "1", "6", "-typcoor1", "2", "2", "1", "-typcoor2", "3", "920"]

# Runs Lorvi.run in the page on arguments[0] (words) and arguments[1] (name ->
# base64), and answers with base64 bytes and the progress seen.
RUN_SCRIPT = """
const done = arguments[arguments.length - 1];
const files = {};
for (const [name, text] of Object.entries(arguments[1])) {
  files[name] = Uint8Array.from(atob(text), c => c.charCodeAt(0));
}
const b64 = bytes => { let s = ''; for (const b of bytes) s += String.fromCharCode(b); return btoa(s); };
const progress = [];
Lorvi.run(arguments[0], files, {onProgress: f => progress.push(f)}).then(r => {
  const out = {};
  for (const [name, bytes] of Object.entries(r.files)) out[name] = b64(bytes);
  done({status: r.status, stdout: r.stdout, stderr: r.stderr, stdoutBytes: b64(r.stdoutBytes),
        stderrBytes: b64(r.stderrBytes), files: out, progress: progress});
}, e => done({error: String(e)}));
"""

SET_PROGRAM_FILES_SCRIPT = """
const map = {};
for (const [name, text] of Object.entries(arguments[0])) {
  map[name] = text === null ? null : Uint8Array.from(atob(text), c => c.charCodeAt(0));
}
Lorvi.setProgramFiles(map);
return Lorvi.programFiles();
"""


def encoded(files):
    return {name: base64.b64encode(data).decode("ascii") for name, data in files.items()}


def guadeloupe_points():
    """A 100 x 100 grid of points over Guadeloupe (layout 2: name, longitude,
    latitude, height), with a few lines that hold no point among them."""
    lines = ["* 10 000 points de la Guadeloupe"]
    for row in range(100):
        latitude = 15.83 + row * 0.0069
        for column in range(100):
            longitude = -61.81 + column * 0.0081
            height = -40.0 + ((row * 37 + column * 11) % 900) / 10.0
            lines.append("P%03d_%03d %.8f %.8f %.3f" % (row, column, longitude, latitude, height))
        if row % 25 == 7:
            lines.append("Mauvais%d abc 16.2 10" % row)
            lines.append("")
            lines.append("SansLatitude%d -61.5" % row)
    return ("\n".join(lines) + "\n").encode("ascii")


@unittest.skipIf(MISSING is not None, MISSING or "")
class LorviApiTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        lorvi_js = os.path.join(PAGE_DIR, "lorvi.js")
        if not os.path.exists(lorvi_js):
            raise RuntimeError(lorvi_js + " is missing: run tools/web.sh")
        cls.scratch = tempfile.mkdtemp(prefix="lorvi_web_")
        cls.page = os.path.join(cls.scratch, "page")
        os.mkdir(cls.page)
        shutil.copy(lorvi_js, cls.page)
        shutil.copy(HARNESS, os.path.join(cls.page, "index.html"))
        # The native program in a program directory of its own.
        cls.program = os.path.join(cls.scratch, "program")
        shutil.copytree(NATIVE_DIR, cls.program)
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                         "--disable-dev-shm-usage", "--window-size=1000,800"):
            options.add_argument(argument)
        cls.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        cls.driver.set_script_timeout(300)
        cls.driver.get("file://" + os.path.join(cls.page, "index.html"))

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def tearDown(self):
        # Program files set by a test stay with it.
        names = self.driver.execute_script("return Lorvi.programFiles();")
        self.driver.execute_script(SET_PROGRAM_FILES_SCRIPT, {name: None for name in names})

    def browser(self, args, files=None):
        result = self.driver.execute_async_script(RUN_SCRIPT, args, encoded(files or {}))
        self.assertNotIn("error", result, result.get("error"))
        result["stdoutBytes"] = base64.b64decode(result["stdoutBytes"])
        result["stderrBytes"] = base64.b64decode(result["stderrBytes"])
        result["files"] = {name: base64.b64decode(text) for name, text in result["files"].items()}
        return result

    def native(self, args, files=None, program=None):
        """The native program on the same request, in an empty working
        directory: status, console bytes, and the files made or changed."""
        files = files or {}
        work = tempfile.mkdtemp(dir=self.scratch)
        for name, data in files.items():
            with open(os.path.join(work, name), "wb") as handle:
                handle.write(data)
        executable = os.path.join(program or self.program, "Lorvi")
        environment = dict(os.environ, LANG="C.UTF-8")
        environment.pop("LC_ALL", None)
        done = subprocess.run([executable] + args, cwd=work, env=environment,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=300)
        made = {}
        for name in os.listdir(work):
            with open(os.path.join(work, name), "rb") as handle:
                data = handle.read()
            if files.get(name) != data:
                made[name] = data
        return {"status": done.returncode, "stdoutBytes": done.stdout, "stderrBytes": done.stderr,
                "files": made}

    def assertSameRun(self, browser, native):
        self.assertEqual(browser["stderrBytes"], native["stderrBytes"])
        self.assertEqual(browser["stdoutBytes"], native["stdoutBytes"])
        self.assertEqual(sorted(browser["files"]), sorted(native["files"]))
        for name, data in native["files"].items():
            self.assertEqual(browser["files"][name], data, name)
        self.assertEqual(browser["status"], native["status"])

    def test_readme_point_converts_as_the_native_program(self):
        result = self.browser(README_POINT)
        self.assertEqual(result["stdout"], "693524.850 1797403.586 -27.310 15.250\n")
        self.assertEqual(result["stderr"], "")
        self.assertEqual(result["status"], 0)
        self.assertEqual(result["files"], {})
        self.assertSameRun(result, self.native(README_POINT))

    def test_ten_thousand_points_give_the_native_bytes(self):
        files = {"points.txt": guadeloupe_points()}
        args = FILE_REQUEST + ["-f1", "2", "points.txt", "-f2", "1", "resultat.txt"]
        result = self.browser(args, files)
        native = self.native(args, files)
        # Some lines hold no point: the run says so and ends with status 3.
        self.assertEqual(native["status"], 3)
        self.assertSameRun(result, native)
        # One line per point and per line that holds no point (comments and
        # blank lines are not copied).
        lines = result["files"]["resultat.txt"].splitlines()
        self.assertEqual(len(lines), 10008)
        self.assertEqual(sum(1 for line in lines if line.startswith(b"* ERREUR")), 8)
        # The input's reads were reported, up to the whole file.
        self.assertGreater(len(result["progress"]), 0)
        self.assertEqual(result["progress"][-1], 1)
        self.assertEqual(result["progress"], sorted(result["progress"]))

    def test_a_file_the_native_program_splits_over_threads_gives_the_same_bytes(self):
        # From 100,000 lines the native program converts on every core; the
        # page converts on one thread. Only digests travel back from the page.
        points = guadeloupe_points() * 11
        args = FILE_REQUEST + ["-f1", "2", "points.txt", "-f2", "1", "resultat.txt"]
        digest = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const input = Uint8Array.from(atob(arguments[1]), c => c.charCodeAt(0));
            const hex = async bytes => Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)))
                .map(b => b.toString(16).padStart(2, '0')).join('');
            Lorvi.run(arguments[0], {'points.txt': input}).then(async r => done({
                status: r.status, stdout: r.stdout, stderr: r.stderr, names: Object.keys(r.files),
                output: await hex(r.files['resultat.txt'])}), e => done({error: String(e)}));
            """, args, base64.b64encode(points).decode("ascii"))
        self.assertNotIn("error", digest)
        native = self.native(args, {"points.txt": points})
        self.assertGreater(points.count(b"\n"), 100000)
        self.assertEqual(digest["names"], ["resultat.txt"])
        self.assertEqual(digest["output"], hashlib.sha256(native["files"]["resultat.txt"]).hexdigest())
        self.assertEqual(digest["stderr"].encode(), native["stderrBytes"])
        self.assertEqual(digest["stdout"].encode(), native["stdoutBytes"])
        self.assertEqual(digest["status"], native["status"])

    def test_utf8_output_file_matches_native(self):
        files = {"points.txt": "Pointe-à-Pitre -61.53472000 16.24110000 -36.210\n".encode("cp1252")}
        args = FILE_REQUEST + ["-f1", "2", "points.txt", "-f2", "1", "sortie.txt", "-v", "-utf8"]
        result = self.browser(args, files)
        native = self.native(args, files)
        self.assertEqual(result["status"], 0)
        # The report's first and last lines hold the day and time of the run.
        when = re.compile(rb"^\* ?(Fin )?[^ ]+ \d{1,2}/\d{1,2}/\d{4} -- \d{1,2}:\d\d:\d\d$", re.MULTILINE)
        undated = lambda data: when.subn(b"*date", data)
        self.assertEqual(undated(result["files"]["sortie.txt"]), undated(native["files"]["sortie.txt"]))
        self.assertEqual(undated(result["files"]["sortie.txt"])[1], 2)
        self.assertIn("Pointe-à-Pitre".encode("utf-8"), result["files"]["sortie.txt"])

    def test_statuses_and_messages_are_the_native_ones(self):
        example = os.path.join(NATIVE_DIR, "Exemples", "TestRGAF09.txt")
        with open(example, "rb") as handle:
            example_points = handle.read()
        cases = [
            # (what, arguments, files)
            ("unknown option", ["-init", "LorviANT.ini", "-bidon"], {}),
            ("option value that is not a number", README_POINT[:-7] + ["-lat", "16,2"], {}),
            ("points not converted", FILE_REQUEST + ["-f1", "2", "TestRGAF09.txt", "-f2", "1",
                                                      "resultat.txt"],
             {"TestRGAF09.txt": example_points}),
            ("missing input file", FILE_REQUEST + ["-f1", "2", "absent.txt", "-f2", "1", "r.txt"], {}),
        ]
        expected_status = [2, 2, 3, 2]
        for (what, args, files), status in zip(cases, expected_status):
            with self.subTest(what):
                result = self.browser(args, files)
                self.assertSameRun(result, self.native(args, files))
                self.assertEqual(result["status"], status)
        unknown = self.browser(["-init", "LorviANT.ini", "-bidon"])
        self.assertEqual(unknown["stderr"], "-bidon : option non reconnue ! (Lorvi -h pour l'aide)\n")

    def test_a_read_that_fails_ends_with_status_four(self):
        # A page has no standard input: reading it fails as a read error
        # does, and no output file is left.
        for name in ("/dev/stdin", "-"):
            with self.subTest(name):
                args = FILE_REQUEST + ["-f1", "2", name, "-f2", "1", "resultat.txt"]
                result = self.browser(args, {"resultat.txt": b"ancien\n"})
                self.assertEqual(result["status"], 4)
                self.assertEqual(result["stdout"], "")
                self.assertIn("I/O error", result["stderr"])
                self.assertEqual(result["files"], {})

    def test_broken_data_file_ends_with_status_one_for_the_session_only(self):
        with open(os.path.join(NATIVE_DIR, "DataANT.txt"), "rb") as handle:
            data = handle.read()
        broken = data + b"ELG 99 bidon\n"
        program = os.path.join(self.scratch, "broken_program")
        shutil.copytree(self.program, program)
        with open(os.path.join(program, "DataANT.txt"), "wb") as handle:
            handle.write(broken)
        names = self.driver.execute_script(SET_PROGRAM_FILES_SCRIPT, encoded({"DataANT.txt": broken}))
        self.assertEqual(names, ["DataANT.txt"])
        result = self.browser(README_POINT)
        self.assertEqual(result["status"], 1)
        native = self.native(README_POINT, program=program)
        # The message names the data file by its path, /lorvi/ in the page.
        native["stderrBytes"] = native["stderrBytes"].replace(program.encode(), b"/lorvi")
        self.assertSameRun(result, native)
        catalog = self.driver.execute_async_script(
            "const done = arguments[0]; Lorvi.catalog().then(c => done('resolved'), e => done(String(e)));")
        self.assertNotEqual(catalog, "resolved")
        # Back to the shipped data file.
        self.driver.execute_script(SET_PROGRAM_FILES_SCRIPT, {"DataANT.txt": None})
        self.assertEqual(self.driver.execute_script("return Lorvi.programFiles();"), [])
        self.assertEqual(self.browser(README_POINT)["status"], 0)

    def program_with_grid(self, name, grid):
        """A program directory whose data file takes `name` as the geoid of
        system 643 and vertical system 6 (Guadeloupe), as bytes for the page
        and as a native program directory."""
        with open(os.path.join(NATIVE_DIR, "DataANT.txt"), "rb") as handle:
            data = handle.read()
        shipped = b"GR1D grilles/geoide_demo_grande_terre_basse_terre.mnt 643 6"
        self.assertIn(shipped, data)
        data = data.replace(shipped, b"GR1D grilles/" + name.encode() + b" 643 6")
        files = {"DataANT.txt": data, "grilles/" + name: grid}
        program = tempfile.mkdtemp(dir=self.scratch)
        shutil.rmtree(program)
        shutil.copytree(self.program, program)
        for relative, content in files.items():
            with open(os.path.join(program, relative), "wb") as handle:
                handle.write(content)
        self.driver.execute_script(SET_PROGRAM_FILES_SCRIPT, encoded(files))
        return program

    def test_a_geoid_grid_given_for_the_session_is_used(self):
        # A GTX grid over Guadeloupe whose undulation is the plane
        # N = 10 + 2 (lon + 62) + 4 (lat - 15): bilinear interpolation gives
        # the plane itself, so the altitude is known without the program.
        south, west, step, rows, columns = 15.0, -62.0, 0.25, 9, 9
        plane = lambda lon, lat: 10 + 2 * (lon + 62) + 4 * (lat - 15)
        values = [plane(west + c * step, south + r * step) for r in range(rows) for c in range(columns)]
        grid = struct.pack(">ddddii", south, west, step, step, rows, columns)
        grid += struct.pack(">%df" % len(values), *values)
        program = self.program_with_grid("mon_geoide.gtx", grid)
        result = self.browser(README_POINT)
        altitude = -27.310 - plane(-61.18920447, 16.24962344)
        self.assertEqual(result["stdout"], "693524.850 1797403.586 -27.310 %.3f\n" % altitude)
        self.assertEqual(result["status"], 0)
        native = self.native(README_POINT, program=program)
        self.assertSameRun(result, native)

    def test_a_tiff_grid_is_refused_as_a_type_the_page_cannot_read(self):
        # A valid Geodetic TIFF grid (the native program reads it): the page,
        # built without libtiff, refuses it as the program refuses a grid
        # type it does not know, never reading a value from it.
        from osgeo import gdal
        gdal.UseExceptions()
        path = os.path.join(self.scratch, "geoide.tif")
        dataset = gdal.GetDriverByName("GTiff").Create(path, 9, 9, 1, gdal.GDT_Float32)
        dataset.SetGeoTransform((-62.125, 0.25, 0, 17.125, 0, -0.25))
        dataset.GetRasterBand(1).Fill(12.5)
        dataset = None
        with open(path, "rb") as handle:
            tiff = handle.read()
        self.program_with_grid("mon_geoide.tif", tiff)
        result = self.browser(README_POINT)
        self.assertEqual(result["stdout"], "")
        self.assertIn("grilles/mon_geoide.tif :\nLe type de grille n'est pas reconnu", result["stderr"])
        self.assertEqual(result["status"], 1)

    def test_two_runs_in_a_row_leak_nothing(self):
        first = self.browser(FILE_REQUEST + ["-f1", "2", "a.txt", "-f2", "1", "sortie_a.txt"],
                             {"a.txt": b"A -61.5 16.2 10\n"})
        self.assertEqual(sorted(first["files"]), ["sortie_a.txt"])
        second = self.browser(FILE_REQUEST + ["-f1", "2", "b.txt", "-f2", "1", "sortie_b.txt"],
                              {"b.txt": b"B -61.4 16.3 12\n"})
        self.assertEqual(sorted(second["files"]), ["sortie_b.txt"])
        self.assertNotIn(b"A ", second["files"]["sortie_b.txt"])
        # An input file the run leaves as it was is not returned; one it
        # replaces is.
        third = self.browser(FILE_REQUEST + ["-f1", "2", "c.txt", "-f2", "1", "d.txt"],
                             {"c.txt": b"C -61.4 16.3 12\n", "d.txt": b"ancien\n"})
        self.assertEqual(sorted(third["files"]), ["d.txt"])
        self.assertTrue(third["files"]["d.txt"].lstrip().startswith(b"C "), third["files"]["d.txt"])

    def test_file_names_stay_in_their_directory(self):
        for name in ("../lorvi/DataANT.txt", "/work/a.txt", "a//b.txt", "./a.txt", ""):
            with self.subTest(name):
                refused = self.driver.execute_async_script(
                    "const done = arguments[arguments.length - 1];"
                    "Lorvi.run(['-h'], {[arguments[0]]: new Uint8Array([49])})"
                    ".then(() => done('resolved'), e => done(String(e)));", name)
                self.assertIn("is not a file name inside its directory", refused)
                thrown = self.driver.execute_script(
                    "try { Lorvi.setProgramFiles({[arguments[0]]: new Uint8Array([49])}); return 'set'; }"
                    " catch (e) { return String(e); }", name)
                self.assertIn("is not a file name inside its directory", thrown)
        self.assertEqual(self.driver.execute_script("return Lorvi.programFiles();"), [])

    def test_catalog_lists_the_shipped_systems(self):
        catalog = self.driver.execute_async_script(
            "const done = arguments[0]; Lorvi.catalog().then(done, e => done({error: String(e)}));")
        self.assertNotIn("error", catalog)
        codes = [system["code"] for system in catalog["systems"]]
        self.assertIn(643, codes)
        self.assertIn(915, codes)

    def test_zzz_screenshot_of_the_harness(self):
        result = self.browser(README_POINT)
        self.driver.execute_script(
            "document.getElementById('result').textContent = arguments[0];",
            "Lorvi.run(README) -> statut %d\n%s" % (result["status"], result["stdout"]))
        # Beside the page's folder, so that the folder holds only the page.
        self.driver.save_screenshot(os.path.join(os.path.dirname(PAGE_DIR), "api_test.png"))


if __name__ == "__main__":
    unittest.main()
