// The page of Lorvi in the browser: it builds the program's command-line words
// from choices made by name in the loaded catalog, runs them through
// window.Lorvi and shows what the program printed, as it printed it. It
// computes no coordinate of its own: every number shown comes from a run.
(function () {
  'use strict';

  var INIT_FILE = 'LorviANT.ini';
  var CARTESIAN = 1;
  var GEOGRAPHIC = 2;
  var PROJECTED = 3;
  var DECIMAL_DEGREES = 2;
  var VERTICAL_HEIGHT = '1';
  var VERTICAL_ALTITUDE = '2';
  var STANDARD_TRANSFORMATION = '1';
  var GRID_TRANSFORMATION = '2';
  // Output layouts of geographic coordinates without a name, for the plot run:
  // "Longitude Latitude Altitude" and "Longitude Latitude Hauteur".
  var GEO_LAYOUT_LON_LAT_ALTITUDE = '3';
  var GEO_LAYOUT_LON_LAT_HEIGHT = '4';
  // The plot shows the first lines of a long file only: a few thousand
  // points already cover the zones, and the second run stays short.
  var PLOT_MAX_LINES = 5000;
  var PLOT_WIDTH = 320;
  var PROGRAM_DATA_FILE = 'DataANT.txt';
  var PROGRAM_EPSG_FILE = 'EpsgANT.txt';
  var PROGRAM_GRID_FOLDER = 'grilles/';

  var STATUS_TEXTS = {
    0: 'Demande traitée',
    1: 'Le programme n’a pas pu démarrer (fichiers de messages, d’initialisation, de données, des codes EPSG ou grilles) : voir les messages',
    2: 'Demande refusée, ou point non transformé : voir les messages',
    3: 'Le fichier en sortie est complet, mais certains points n’ont pas été transformés (lignes d’erreur)',
    4: 'Erreur de lecture ou d’écriture : le fichier en sortie n’est pas produit'
  };
  var FILE_STATUS_OK = 'Fichier converti : tous les points sont transformés, les avertissements éventuels sont dans le fichier';

  var catalog = null;
  var inputFile = null;          // {name, bytes} of the coordinate file chosen
  var userProgramFiles = {};     // the page's copy of what it gave setProgramFiles
  var downloadUrl = null;

  function $(id) { return document.getElementById(id); }

  function byCode(list, code) {
    for (var i = 0; i < list.length; i++) {
      if (String(list[i].code) === String(code)) return list[i];
    }
    return null;
  }

  function fillSelect(select, items) {
    var previous = select.value;
    select.textContent = '';
    items.forEach(function (item) {
      var option = document.createElement('option');
      option.value = String(item.value);
      option.textContent = item.text;
      select.appendChild(option);
    });
    var kept = items.some(function (item) { return String(item.value) === previous; });
    if (kept) select.value = previous;
    select.disabled = items.length === 0;
  }

  function withEpsg(name, epsg) {
    return epsg ? name + ' — EPSG:' + epsg : name;
  }

  // ---- choices offered by the catalog ----

  function systemOf(side) { return byCode(catalog.systems, $('sys' + side).value); }

  function fillSystems() {
    var items = catalog.systems.map(function (s) { return { value: s.code, text: withEpsg(s.name, s.epsg) }; });
    fillSelect($('sys1'), items);
    fillSelect($('sys2'), items);
  }

  function fillSide(side) {
    var system = systemOf(side);
    if (!system) return;
    fillSelect($('typcoor' + side), system.coordinateTypes.map(function (code) {
      var type = byCode(catalog.coordinateTypes, code);
      return { value: code, text: type ? type.name : String(code) };
    }));
    var unitSelect = $('unit' + side);
    var hadUnit = unitSelect.options.length > 0;
    fillSelect(unitSelect, system.units.map(function (code) {
      var unit = byCode(catalog.units, code);
      return { value: code, text: unit ? unit.name : String(code) };
    }));
    if (!hadUnit && system.units.indexOf(DECIMAL_DEGREES) >= 0) unitSelect.value = String(DECIMAL_DEGREES);
    fillSelect($('meridian' + side), catalog.meridians.map(function (m) { return { value: m.code, text: m.name }; }));
    fillSelect($('projection' + side), system.projections.map(function (p) {
      var projection = byCode(catalog.projections, p.code);
      return { value: p.code, text: withEpsg(projection ? projection.name : String(p.code), p.epsg) };
    }));
    var type = Number($('typcoor' + side).value);
    $('angle-' + side).hidden = type !== GEOGRAPHIC;
    $('projection-row-' + side).hidden = type !== PROJECTED;
  }

  function fillVertical() {
    var codes = [];
    [systemOf(1), systemOf(2)].forEach(function (system) {
      if (!system) return;
      system.verticalSystems.forEach(function (code) { if (codes.indexOf(code) < 0) codes.push(code); });
    });
    var items = [{ value: '', text: 'Aucun' }];
    catalog.verticalSystems.forEach(function (v) {
      if (codes.indexOf(v.code) >= 0) items.push({ value: v.code, text: v.name });
    });
    fillSelect($('alt-system'), items);
    $('alt-system').disabled = $('alt-type').value === '' || items.length === 1;
  }

  function shiftGridsOfPair() {
    var a = Number($('sys1').value), b = Number($('sys2').value);
    if (a === b) return [];
    return catalog.shiftGrids.filter(function (g) {
      return g.systems.indexOf(a) >= 0 && g.systems.indexOf(b) >= 0;
    });
  }

  function fillTransformationTypes() {
    var items = [{ value: STANDARD_TRANSFORMATION, text: 'Transformation standard (-type 1)' }];
    if (shiftGridsOfPair().length > 0) {
      items.push({ value: GRID_TRANSFORMATION, text: 'Transformation par grille (-type 2)' });
    }
    fillSelect($('transfo-type'), items);
  }

  function fillLayouts() {
    [1, 2].forEach(function (side) {
      var layouts = catalog.layouts[$('typcoor' + side).value] || [];
      fillSelect($('layout' + side), layouts.map(function (l) { return { value: l.code, text: l.name }; }));
    });
  }

  // The point's fields follow the input type; the third one follows the
  // vertical coordinate, which the program takes only when -alt names it.
  function labelPointFields() {
    var type = Number($('typcoor1').value);
    var vertical = $('alt-type').value;
    var unit = byCode(catalog.units, $('unit1').value);
    var unitText = unit ? ' (' + unit.name + ')' : '';
    var labels;
    if (type === CARTESIAN) labels = ['X (m)', 'Y (m)', 'Z (m)'];
    else if (type === GEOGRAPHIC) labels = ['Longitude' + unitText, 'Latitude' + unitText];
    else labels = ['E (m)', 'N (m)'];
    if (type !== CARTESIAN) {
      if (vertical === VERTICAL_HEIGHT) labels.push('Hauteur ellipsoïdale (m)');
      else if (vertical === VERTICAL_ALTITUDE) labels.push('Altitude (m)');
    }
    ['a', 'b', 'c'].forEach(function (key, i) {
      $('coord-' + key + '-row').hidden = i >= labels.length;
      if (i < labels.length) $('coord-' + key + '-label').textContent = labels[i];
    });
    $('coord-hint').textContent = 'Une valeur s’écrit avec un point décimal (16.25).' +
      (labels.length === 2 ? ' Sans coordonnée verticale choisie, seule la position est convertie.' : '');
  }

  function refreshChoices() {
    if (!catalog) return;
    fillSide(1);
    fillSide(2);
    fillVertical();
    fillTransformationTypes();
    fillLayouts();
    labelPointFields();
    showCommands();
  }

  // ---- the command-line words ----

  function coordinateTypeWords(side) {
    var type = $('typcoor' + side).value;
    var words = [type];
    if (Number(type) === GEOGRAPHIC) words.push($('unit' + side).value, $('meridian' + side).value);
    else if (Number(type) === PROJECTED) words.push($('projection' + side).value);
    return words;
  }

  function verticalWords() {
    var type = $('alt-type').value;
    if (type === '') return [];
    var system = $('alt-system').value;
    return system === '' ? ['-alt', type] : ['-alt', type, system];
  }

  function requestWords(mode) {
    return ['-init', INIT_FILE, '-mode', mode, '-type', $('transfo-type').value,
      '-sys1', $('sys1').value, '-sys2', $('sys2').value]
      .concat(['-typcoor1'], coordinateTypeWords(1), ['-typcoor2'], coordinateTypeWords(2), verticalWords());
  }

  // Options of the point's coordinates; a field left empty is left out, so
  // that the program refuses a missing coordinate itself, naming it.
  function pointCoordinateWords() {
    var type = Number($('typcoor1').value);
    var vertical = $('alt-type').value;
    var options;
    if (type === CARTESIAN) options = ['-x', '-y', '-z'];
    else if (type === GEOGRAPHIC) options = ['-lon', '-lat', vertical === VERTICAL_ALTITUDE ? '-H' : '-he'];
    else options = ['-E', '-N', vertical === VERTICAL_HEIGHT ? '-he' : '-H'];
    var words = [];
    ['a', 'b', 'c'].forEach(function (key, i) {
      var value = $('coord-' + key).value.trim();
      if (!$('coord-' + key + '-row').hidden && value !== '') words.push(options[i], value);
    });
    return words;
  }

  function pointWords() {
    var words = requestWords('0').concat(pointCoordinateWords());
    if ($('point-verbose').checked) words.push('-v');
    return words;
  }

  // A file name the program must not take for an option or for standard input.
  function fileArgument(name) {
    return name.charAt(0) === '-' ? './' + name : name;
  }

  function outputNameFor(name) {
    var dot = name.lastIndexOf('.');
    return dot > 0 ? name.slice(0, dot) + '_resultat' + name.slice(dot) : name + '_resultat.txt';
  }

  function fileWords() {
    var name = inputFile ? inputFile.name : 'points.txt';
    var words = requestWords('1').concat(['-f1', $('layout1').value, fileArgument(name),
      '-f2', $('layout2').value, fileArgument(outputNameFor(name))]);
    if ($('file-verbose').checked) words.push('-v');
    return words;
  }

  function shellWord(word) {
    return /^[A-Za-z0-9_.,:\/=+-]+$/.test(word) ? word : "'" + word.replace(/'/g, "'\\''") + "'";
  }

  function commandLine(words) {
    return 'lorvi ' + words.map(shellWord).join(' ');
  }

  function showCommands() {
    if (!catalog) return;
    $('point-command').value = commandLine(pointWords());
    $('file-command').value = commandLine(fileWords());
  }

  function copyCommand(event) {
    var area = $(event.target.getAttribute('data-target'));
    area.select();
    var done = function () { event.target.textContent = 'Copié'; };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(area.value).then(done, function () {
        if (document.execCommand('copy')) done();
      });
    } else if (document.execCommand('copy')) {
      done();
    }
    setTimeout(function () { event.target.textContent = 'Copier'; }, 1500);
  }

  // ---- running the program ----

  function statusText(status) {
    var text = STATUS_TEXTS.hasOwnProperty(status) ? STATUS_TEXTS[status] : 'Fin inattendue du programme';
    return text + ' (code de retour ' + status + ').';
  }

  function failureText(error) {
    return 'Le programme n’a pas pu être lancé : ' + (error && error.message ? error.message : String(error));
  }

  function convertPoint(event) {
    event.preventDefault();
    var words = pointWords();
    var plot = pointPlotRequest();
    var button = $('point-convert');
    button.disabled = true;
    $('point-status').textContent = 'Conversion en cours…';
    $('point-stdout').textContent = '';
    $('point-stderr').textContent = '';
    Lorvi.run(words, {}).then(function (result) {
      $('point-stdout').textContent = result.stdout;
      $('point-stderr').textContent = result.stderr;
      $('point-status').textContent = statusText(result.status);
      if (result.status === 0) return runPlot(plot);
      clearPlot('Pas de carte : le point n’a pas été converti.');
    }).catch(function (error) {
      $('point-status').textContent = failureText(error);
    }).then(function () { button.disabled = false; });
  }

  function setInputFile(file) {
    if (!file) return;
    file.arrayBuffer().then(function (buffer) {
      inputFile = { name: file.name, bytes: new Uint8Array(buffer) };
      $('file-name').textContent = 'Fichier choisi : ' + file.name + ' (' + inputFile.bytes.length + ' octets)';
      $('file-convert').disabled = !catalog;
      showCommands();
    }, function (error) {
      $('file-name').textContent = 'Le fichier n’a pas pu être lu : ' + error.message;
    });
  }

  function forgetDownload() {
    if (downloadUrl) URL.revokeObjectURL(downloadUrl);
    downloadUrl = null;
    $('file-download-row').hidden = true;
  }

  // The result is offered with the program's own bytes (Windows-1252, or
  // UTF-8 with -utf8): the Blob takes the array as it is.
  function offerDownload(name, bytes) {
    downloadUrl = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    var link = $('file-download');
    link.href = downloadUrl;
    link.download = name;
    link.textContent = 'Télécharger le résultat : ' + name + ' (' + bytes.length + ' octets)';
    $('file-download-row').hidden = false;
  }

  function convertFile() {
    if (!inputFile) return;
    var words = fileWords();
    var outputName = outputNameFor(inputFile.name);
    var plot = filePlotRequest();
    var files = {};
    files[inputFile.name] = inputFile.bytes;
    var button = $('file-convert');
    button.disabled = true;
    forgetDownload();
    $('file-progress').value = 0;
    $('file-status').textContent = 'Conversion en cours…';
    $('file-summary').textContent = '';
    Lorvi.run(words, files, { onProgress: function (fraction) { $('file-progress').value = fraction; } })
      .then(function (result) {
        $('file-summary').textContent = result.stdout + result.stderr;
        $('file-status').textContent = result.status === 0 ? FILE_STATUS_OK + ' (code de retour 0).' : statusText(result.status);
        var bytes = result.files[outputName];
        if ((result.status === 0 || result.status === 3) && bytes) {
          offerDownload(outputName, bytes);
          plot.refused = refusedPoints(bytes);
          if (result.status !== 0) plot.note += ' Les points que la conversion n’a pas transformés y figurent en creux.';
          return runPlot(plot);
        }
        clearPlot('Pas de carte : le fichier n’a pas été converti.');
      }).catch(function (error) {
        $('file-status').textContent = failureText(error);
      }).then(function () { button.disabled = false; });
  }

  // ---- the plot: positions computed by the program ----

  // A second run of the same input to the input system's geographic type in
  // decimal degrees (Greenwich), without vertical conversion.
  function geographicWords(mode) {
    var system = systemOf(1);
    var greenwich = catalog.meridians.filter(function (m) { return m.longitude === 0; })[0];
    if (!system || !greenwich || system.coordinateTypes.indexOf(GEOGRAPHIC) < 0 ||
        system.units.indexOf(DECIMAL_DEGREES) < 0) return null;
    return ['-init', INIT_FILE, '-mode', mode, '-type', STANDARD_TRANSFORMATION,
      '-sys1', $('sys1').value, '-sys2', $('sys1').value]
      .concat(['-typcoor1'], coordinateTypeWords(1),
        ['-typcoor2', String(GEOGRAPHIC), String(DECIMAL_DEGREES), String(greenwich.code)]);
  }

  function positionFromWords(tokens) {
    var lon = Number(tokens[0]), lat = Number(tokens[1]);
    if (tokens.length < 2 || !isFinite(lon) || !isFinite(lat)) return null;
    return { lon: lon, lat: lat, text: tokens[0] + ' ' + tokens[1] };
  }

  // The start of an error line of an output file: its point was not converted.
  var ERROR_LINE_START = '* ERREUR';

  var NO_GEOGRAPHIC = 'Pas de carte : le système en entrée n’a pas de coordonnées géographiques en degrés décimaux.';

  // What to run and draw for the plot, taken with the conversion's own
  // choices when it starts, whatever the user changes while it runs.
  function pointPlotRequest() {
    var words = geographicWords('0');
    if (!words) return { refusal: NO_GEOGRAPHIC };
    var vertical = ['-he', '-H'];
    words = words.concat(pointCoordinateWords().filter(function (word, i, all) {
      return vertical.indexOf(word) < 0 && vertical.indexOf(all[i - 1]) < 0;
    }));
    return {
      words: words, files: {}, zones: plotZones(), note: '',
      positions: function (result) {
        var position = result.status === 0 ? positionFromWords(result.stdout.trim().split(/\s+/)) : null;
        return position ? [position] : [];
      }
    };
  }

  function firstLines(bytes, count) {
    var LF = 10, CR = 13, seen = 0;
    for (var i = 0; i < bytes.length; i++) {
      var end = bytes[i] === LF || (bytes[i] === CR && bytes[i + 1] !== LF);
      if (end && ++seen === count) return bytes.subarray(0, i + 1);
    }
    return bytes;
  }

  // Whether each point of an output file, in the input's order, has its
  // error line instead of its values: its error line starts "* ERREUR";
  // other lines starting with "*" are warnings and headers.
  function refusedPoints(bytes) {
    var refused = [];
    new TextDecoder('windows-1252').decode(bytes).split(/\r\n|\r|\n/).forEach(function (line) {
      if (line.indexOf(ERROR_LINE_START) === 0) refused.push(true);
      else if (line.trim() !== '' && line.charAt(0) !== '*') refused.push(false);
    });
    return refused;
  }

  function filePlotRequest() {
    var words = geographicWords('1');
    if (!words) return { refusal: NO_GEOGRAPHIC };
    var layout = $('layout1');
    var layoutName = layout.options[layout.selectedIndex] ? layout.options[layout.selectedIndex].text : '';
    var plotLayout = /altitude/i.test(layoutName) ? GEO_LAYOUT_LON_LAT_ALTITUDE : GEO_LAYOUT_LON_LAT_HEIGHT;
    var sample = firstLines(inputFile.bytes, PLOT_MAX_LINES);
    var files = {};
    files[inputFile.name] = sample;
    var plotName = 'carte_' + outputNameFor(inputFile.name);
    return {
      words: words.concat(['-f1', layout.value, fileArgument(inputFile.name), '-f2', plotLayout, fileArgument(plotName)]),
      files: files,
      zones: plotZones(),
      note: sample.length < inputFile.bytes.length ? 'Points des ' + PLOT_MAX_LINES + ' premières lignes du fichier.' : '',
      // The conversion's refusals (set once it has run), point by point.
      refused: [],
      positions: function (result) {
        var bytes = result.files[plotName];
        var positions = [];
        if (!bytes) return positions;
        var refused = this.refused;
        var point = 0;
        new TextDecoder('windows-1252').decode(bytes).split(/\r\n|\r|\n/).forEach(function (line) {
          if (line.indexOf(ERROR_LINE_START) === 0) { point++; return; }
          if (line.trim() === '' || line.charAt(0) === '*') return;
          var position = positionFromWords(line.trim().split(/\s+/));
          if (position) {
            position.refused = refused[point] === true;
            positions.push(position);
          }
          point++;
        });
        return positions;
      }
    };
  }

  function runPlot(request) {
    if (request.refusal) { clearPlot(request.refusal); return; }
    return Lorvi.run(request.words, request.files).then(function (result) {
      var positions = request.positions(result);
      var note = positions.length ? request.note : 'Lorvi n’a placé aucun point : ' + result.stderr;
      drawPlot(positions, note, request.zones);
    }).catch(function (error) {
      clearPlot('La carte n’a pas pu être faite : ' + (error && error.message ? error.message : String(error)));
    });
  }

  // The rectangles a grid file covers: its top-level grids (a file of
  // several covers none of the space between them), or its one extent.
  function gridParts(grid) {
    if (!grid.extent) return [];
    return grid.parts && grid.parts.length ? grid.parts : [grid.extent];
  }

  function zoneRect(zone, kind, label) {
    return { west: zone[0], south: zone[1], east: zone[2], north: zone[3], kind: kind, label: label };
  }

  // The zones of both systems and of their chosen projections, and the
  // extents of the grids this request uses.
  function plotZones() {
    var zones = [];
    [1, 2].forEach(function (side) {
      var system = systemOf(side);
      if (!system) return;
      system.zones.forEach(function (z) { zones.push(zoneRect(z, 'zone-system', system.name)); });
      if (Number($('typcoor' + side).value) !== PROJECTED) return;
      system.projections.forEach(function (p) {
        var projection = byCode(catalog.projections, p.code);
        if (String(p.code) === $('projection' + side).value && p.zone) {
          zones.push(zoneRect(p.zone, 'zone-projection', projection ? projection.name : String(p.code)));
        }
      });
    });
    var systems = [Number($('sys1').value), Number($('sys2').value)];
    var vertical = Number($('alt-system').value);
    if ($('alt-type').value !== '' && vertical) {
      catalog.geoidGrids.forEach(function (g) {
        if (g.extent && systems.indexOf(g.system) >= 0 && g.verticalSystems.indexOf(vertical) >= 0) {
          gridParts(g).forEach(function (part) { zones.push(zoneRect(part, 'grid-geoid', g.file)); });
        }
      });
    }
    if ($('transfo-type').value === GRID_TRANSFORMATION) {
      shiftGridsOfPair().forEach(function (g) {
        gridParts(g).forEach(function (part) { zones.push(zoneRect(part, 'grid-shift', g.file)); });
      });
    }
    return zones;
  }

  function svgElement(name, attributes, title) {
    var element = document.createElementNS('http://www.w3.org/2000/svg', name);
    Object.keys(attributes).forEach(function (key) { element.setAttribute(key, attributes[key]); });
    if (title) {
      var t = document.createElementNS('http://www.w3.org/2000/svg', 'title');
      t.textContent = title;
      element.appendChild(t);
    }
    return element;
  }

  function clearPlot(caption) {
    $('plot-svg').textContent = '';
    $('plot-caption').textContent = caption;
  }

  function bounds(zones, points) {
    var b = { west: Infinity, south: Infinity, east: -Infinity, north: -Infinity };
    zones.forEach(function (z) {
      b.west = Math.min(b.west, z.west); b.east = Math.max(b.east, z.east);
      b.south = Math.min(b.south, z.south); b.north = Math.max(b.north, z.north);
    });
    points.forEach(function (p) {
      b.west = Math.min(b.west, p.lon); b.east = Math.max(b.east, p.lon);
      b.south = Math.min(b.south, p.lat); b.north = Math.max(b.north, p.lat);
    });
    var margin = Math.max(b.east - b.west, b.north - b.south, 0.01) * 0.05;
    b.west -= margin; b.east += margin; b.south -= margin; b.north += margin;
    return b;
  }

  // Longitude and latitude drawn as a plain grid of degrees, a degree of
  // longitude shortened by the cosine of the middle latitude so that the
  // islands keep their shape; a drawing only, no coordinate comes from it.
  function drawPlot(points, note, zones) {
    if (zones.length === 0 && points.length === 0) { clearPlot('Rien à placer sur la carte.'); return; }
    var b = bounds(zones, points);
    var shrink = Math.cos((b.south + b.north) / 2 * Math.PI / 180);
    var scale = PLOT_WIDTH / ((b.east - b.west) * shrink);
    var height = (b.north - b.south) * scale;
    var x = function (lon) { return ((lon - b.west) * shrink * scale).toFixed(2); };
    var y = function (lat) { return ((b.north - lat) * scale).toFixed(2); };
    var svg = $('plot-svg');
    svg.textContent = '';
    svg.setAttribute('viewBox', '0 0 ' + PLOT_WIDTH + ' ' + height.toFixed(2));
    zones.forEach(function (z) {
      svg.appendChild(svgElement('rect', {
        'class': z.kind, x: x(z.west), y: y(z.north),
        width: ((z.east - z.west) * shrink * scale).toFixed(2), height: ((z.north - z.south) * scale).toFixed(2)
      }, z.label));
    });
    points.forEach(function (p) {
      var kind = p.refused ? 'point refused' : 'point';
      var title = p.refused ? p.text + ' (non transformé)' : p.text;
      svg.appendChild(svgElement('circle', { 'class': kind, cx: x(p.lon), cy: y(p.lat), r: 2.5 }, title));
    });
    $('plot-caption').textContent = points.length + ' point(s) placé(s). ' + (note || '');
  }

  // ---- the user's own program files ----

  function readFileAs(input, name) {
    var file = input.files[0];
    if (!file) return Promise.resolve([]);
    return file.arrayBuffer().then(function (buffer) { return [[name, new Uint8Array(buffer)]]; });
  }

  function readGrids(input) {
    return Promise.all(Array.prototype.map.call(input.files, function (file) {
      return file.arrayBuffer().then(function (buffer) { return [PROGRAM_GRID_FOLDER + file.name, new Uint8Array(buffer)]; });
    }));
  }

  function describeProgramFiles() {
    var names = Lorvi.programFiles();
    return names.length ? 'Fichiers de la session : ' + names.join(', ') + '.' : 'Fichiers livrés avec Lorvi.';
  }

  function setProgramFiles(map) {
    Object.keys(map).forEach(function (name) {
      if (map[name] === null) delete userProgramFiles[name];
      else userProgramFiles[name] = map[name];
    });
    Lorvi.setProgramFiles(map);
  }

  // The new files stay only if the program reads its catalog with them;
  // otherwise the files used before come back and the user is told why.
  function loadProgramFiles() {
    Promise.all([readFileAs($('data-file'), PROGRAM_DATA_FILE), readFileAs($('epsg-file'), PROGRAM_EPSG_FILE), readGrids($('grid-files'))])
      .then(function (lists) {
        var entries = lists[0].concat(lists[1], lists[2]);
        if (entries.length === 0) { $('program-files-status').textContent = 'Aucun fichier choisi.'; return; }
        var map = {}, previous = {};
        entries.forEach(function (entry) {
          map[entry[0]] = entry[1];
          previous[entry[0]] = userProgramFiles.hasOwnProperty(entry[0]) ? userProgramFiles[entry[0]] : null;
        });
        setProgramFiles(map);
        return loadCatalog().then(function () {
          $('program-files-status').textContent = describeProgramFiles();
        }, function (error) {
          setProgramFiles(previous);
          return loadCatalog().then(function () {
            $('program-files-status').textContent = 'Ces fichiers n’ont pas pu être utilisés ; les fichiers précédents sont rétablis. Message du programme : ' + error.message;
          });
        });
      }).catch(function (error) {
        $('program-files-status').textContent = 'Les fichiers n’ont pas pu être lus : ' + error.message;
      });
  }

  function resetProgramFiles() {
    var map = {};
    Lorvi.programFiles().forEach(function (name) { map[name] = null; });
    setProgramFiles(map);
    loadCatalog().then(function () { $('program-files-status').textContent = describeProgramFiles(); }, function () {});
  }

  // ---- start ----

  function loadCatalog() {
    $('catalog-status').textContent = 'Chargement du catalogue…';
    return Lorvi.catalog().then(function (json) {
      catalog = json;
      fillSystems();
      refreshChoices();
      $('catalog-status').textContent = 'Catalogue chargé : ' + catalog.product + ' (' + catalog.systems.length + ' systèmes géodésiques).';
      $('point-convert').disabled = false;
      $('file-convert').disabled = !inputFile;
    }, function (error) {
      catalog = null;
      $('point-convert').disabled = true;
      $('file-convert').disabled = true;
      $('catalog-status').textContent = 'Le catalogue n’a pas pu être lu : ' + (error && error.message ? error.message : String(error));
      throw error;
    });
  }

  // A file dropped beside the zone would make the browser open it in place
  // of the page, losing the choices made: only the zone takes drops.
  function watchDrops() {
    var zone = $('drop-zone');
    ['dragover', 'drop'].forEach(function (kind) {
      window.addEventListener(kind, function (event) { event.preventDefault(); });
    });
    zone.addEventListener('dragover', function (event) { event.preventDefault(); zone.classList.add('over'); });
    zone.addEventListener('dragleave', function () { zone.classList.remove('over'); });
    zone.addEventListener('drop', function (event) {
      event.preventDefault();
      zone.classList.remove('over');
      setInputFile(event.dataTransfer.files[0]);
    });
  }

  function start() {
    ['sys1', 'sys2', 'typcoor1', 'typcoor2', 'unit1', 'unit2', 'meridian1', 'meridian2',
      'projection1', 'projection2', 'alt-type', 'alt-system', 'transfo-type'].forEach(function (id) {
      $(id).addEventListener('change', refreshChoices);
    });
    ['layout1', 'layout2', 'point-verbose', 'file-verbose'].forEach(function (id) {
      $(id).addEventListener('change', showCommands);
    });
    ['coord-a', 'coord-b', 'coord-c'].forEach(function (id) { $(id).addEventListener('input', showCommands); });
    $('point-form').addEventListener('submit', convertPoint);
    $('file-input').addEventListener('change', function () { setInputFile($('file-input').files[0]); });
    $('file-convert').addEventListener('click', convertFile);
    Array.prototype.forEach.call(document.querySelectorAll('button.copy'), function (button) {
      button.addEventListener('click', copyCommand);
    });
    $('program-files-load').addEventListener('click', loadProgramFiles);
    $('program-files-reset').addEventListener('click', resetProgramFiles);
    watchDrops();
    if (!window.Lorvi) {
      $('catalog-status').textContent = 'Le programme (lorvi.js) n’a pas pu être chargé à côté de cette page.';
      return;
    }
    loadCatalog().catch(function () {});
  }

  start();
})();
