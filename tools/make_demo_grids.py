#!/usr/bin/env python3
"""Writes the demonstration grids that Lorvi ships under data/grilles/, each
with its XML header, and the reference values that the tests compare them
with (tests/fixtures/data/).

    python3 tools/make_demo_grids.py

Geoid grids. One per vertical system declared in tools/make_data_ant.py
(GEOID_GRIDS), cut from the global EGM96 model as Debian's proj-data ships it
(/usr/share/proj/egm96_15.gtx), without resampling: every node of a grid is a
node of EGM96, so that bilinear interpolation in a grid gives what PROJ gives
from the global file. The .gtx file is parsed directly (class Egm96 says how).
Each grid covers the area of use of its vertical system with at least one
node of margin on every side, and is written in the format that its file
extension names: TVD text (.mnt), Gravsoft (.gra), ESRI ascii (.asc) or EGM
(.egm). The values are real numbers in every format: the XML header of an
ESRI grid sets VALUES_TYPE REAL8 (the format's own default is 16-bit
integers). The undulation of EGM96 is relative to WGS 84; it is used as it is
for the systems on GRS 80 (the two ellipsoids differ by 0.1 mm in b).

Datum-shift grid. Three translations per node for the pair SHIFT_GRID_PAIR of
tools/make_data_ant.py (Sainte-Anne 425 -> RGAF09 915), in TVD text format.
The nodes lie on the target ellipsoid (GRS 80) at height 0; each holds
X - S^-1(X), where X is the node's cartesian position and S the pair's
seven-parameter similarity: the displacement that S gives to the point it
maps onto the node. The program places a point in the grid with the TSG0
line of the pair (close to S) and interpolates there, so a grid conversion
reproduces S; for a point at height h the difference is about
(d + |r x n|) h, 2.2e-6 h here (3 mm at 1500 m), since the grid holds the
displacement at height 0. Every node carries the precision class of the
pair's TSG line.

Reference values (need PROJ's cct, Debian proj-bin):
- geoid_reference.txt: the undulation at points of each grid's area, from
  cct +proj=vgridshift +grids=egm96_15.gtx +multiplier=1;
- shift_reference.txt: for points of the source system's area (height 0 on
  its ellipsoid), the cartesian displacement S(P) - P and the position of
  S(P) in the target system, from cct +proj=helmert (PROJ's linearised
  similarity; it multiplies the rotations by 1 + d too, which changes the
  displacement by less than 0.1 mm here).
"""
import math
import os
import random
import struct
import subprocess
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_data_ant as data  # noqa: E402  (the declarations of the data file)

DATA_DIR = os.path.join(HERE, "..", "data")
FIXTURE_DIR = os.path.join(HERE, "..", "tests", "fixtures", "data")
EGM96_GTX = "/usr/share/proj/egm96_15.gtx"

# Node spacing of the datum-shift grid: 1/20 degree (about 5.5 km).
SHIFT_NODES_PER_DEGREE = 20
GEOID_POINTS_PER_GRID = 5
SHIFT_POINTS = 300
SEED = 9  # the reference points are the same at every run

NO_DATA = -9999  # ESRI marker of an unknown value; no node holds it
NW2E2S = 2       # layout: rows from north to south, each from west to east


class Egm96:
    """The EGM96 undulations of a .gtx file: a 40-byte big-endian header
    (latitude and longitude of the south-west node, latitude and longitude
    steps, in degrees, as 64-bit reals; numbers of rows and columns as 32-bit
    integers), then one big-endian 32-bit real per node, rows from south to
    north, each row from west to east."""

    HEADER = ">4d2i"

    def __init__(self, path):
        with open(path, "rb") as f:
            raw = f.read()
        size = struct.calcsize(self.HEADER)
        (self.south, self.west, self.lat_step, self.lon_step,
         self.rows, self.columns) = struct.unpack(self.HEADER, raw[:size])
        self.values = raw[size:]
        assert len(self.values) == 4 * self.rows * self.columns, path

    def value(self, row, column):
        return struct.unpack_from(">f", self.values, 4 * (row * self.columns + column))[0]

    def cut(self, area):
        """The nodes around an area (south, north, west, east), with one node
        of margin beyond the nodes that enclose it."""
        south, north, west, east = area
        first_row = math.floor((south - self.south) / self.lat_step) - 1
        last_row = math.ceil((north - self.south) / self.lat_step) + 1
        first_column = math.floor((west - self.west) / self.lon_step) - 1
        last_column = math.ceil((east - self.west) / self.lon_step) + 1
        assert 0 <= first_row and last_row < self.rows
        assert 0 <= first_column and last_column < self.columns
        values = [[self.value(r, c) for c in range(first_column, last_column + 1)]
                  for r in range(first_row, last_row + 1)]
        return Lattice(self.south + first_row * self.lat_step,
                       self.west + first_column * self.lon_step,
                       self.lat_step, values)


class Lattice:
    """Values at nodes of a regular lattice of square cells: rows[0] is the
    southern row, each row from west to east."""

    def __init__(self, south, west, step, rows):
        self.south, self.west, self.step, self.rows = south, west, step, rows

    @property
    def lines(self):
        return len(self.rows)

    @property
    def columns(self):
        return len(self.rows[0])

    @property
    def north(self):
        return self.south + (self.lines - 1) * self.step

    @property
    def east(self):
        return self.west + (self.columns - 1) * self.step

    def north_to_south(self):
        return list(reversed(self.rows))

    def flat_values(self):
        return [v for row in self.rows for v in row]


number = data.number


def value_rows(lattice):
    """The node values, one row a line, from north to south."""
    return "".join(" ".join("%.6f" % v for v in row) + "\n" for row in lattice.north_to_south())


def tvd_text(lattice, description):
    # X_MIN X_MAX Y_MIN Y_MAX X_INC Y_INC LAYOUT NODE_COORD_WRITTEN VALUES_NUMBER
    # CODE_PREC TRANSLATION DESC
    bounds = [lattice.west, lattice.east, lattice.south, lattice.north, lattice.step, lattice.step]
    header = " ".join(number(v) for v in bounds) + " %d 0 1 0 0 %s\n" % (NW2E2S, description)
    return header + value_rows(lattice)


def gravsoft(lattice, _description):
    # Latitude and longitude bounds, then the latitude and longitude steps.
    fields = [lattice.south, lattice.north, lattice.west, lattice.east, lattice.step, lattice.step]
    return " ".join(number(v) for v in fields) + "\n" + value_rows(lattice)


def esri(lattice, _description):
    # The lower-left corner is that of the lower-left cell, whose centre is
    # the south-west node. Values start at the 15th character of their line.
    half = lattice.step / 2
    fields = [("ncols", lattice.columns), ("nrows", lattice.lines),
              ("xllcorner", number(lattice.west - half)),
              ("yllcorner", number(lattice.south - half)),
              ("cellsize", number(lattice.step)), ("NODATA_value", NO_DATA)]
    return "".join("%-14s%s\n" % field for field in fields) + value_rows(lattice)


def egm(lattice, _description):
    # North-west node, steps in minutes of arc, lines and columns.
    minutes = number(lattice.step * 60)
    return "%s %s %s %s %d %d\n" % (number(lattice.north), number(lattice.west), minutes,
                                    minutes, lattice.lines, lattice.columns) + value_rows(lattice)


WRITERS = {".mnt": tvd_text, ".gra": gravsoft, ".asc": esri, ".egm": egm}


def xml_header(fields):
    """The XML header of a grid: one element per header field."""
    lines = ['<?xml version="1.0" encoding="iso-8859-1"?>', "<GRID_HEADER>"]
    lines += ["\t<%s>%s</%s>" % (tag, escape(str(text)), tag) for tag, text in fields]
    lines.append("</GRID_HEADER>")
    return "".join(line + "\n" for line in lines)


def write(relative, text):
    """Writes Windows-1252 bytes (the XML headers declare ISO-8859-1: their
    texts keep to the characters that both encode alike)."""
    path = os.path.join(DATA_DIR, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    encoded = text.encode("cp1252")
    if relative.endswith(".xml"):
        assert encoded == text.encode("iso-8859-1"), relative
    with open(path, "wb") as f:
        f.write(encoded)


def xml_name(relative):
    return os.path.splitext(relative)[0] + ".xml"


def geographic_fields():
    return [("NODE_COORD_TYPE", "LON_LAT"), ("INC_UNIT", "DEGREES"),
            ("NODE_COORD_UNIT", "DEGREES"), ("VALUES_TYPE", "REAL8")]


def ellipsoid_fields(suffix, code):
    row = next(e for e in data.ELLIPSOIDS if e[0] == code)
    return [("MAJOR_" + suffix, "%.4f" % float(row[1])), ("MINOR_" + suffix, "%.4f" % float(row[2])),
            ("SQ_EXC_" + suffix, "%.12f" % float(row[4]))]


def write_geoid_grids(model):
    names = dict(data.VERTICAL_SYSTEMS)
    for vertical, epsg, area, relative, _ in data.GEOID_GRIDS:
        name = names[vertical]
        lattice = model.cut(area)
        extension = os.path.splitext(relative)[1]
        write(relative, WRITERS[extension](lattice, "EGM96 démonstration %s" % name))
        values = lattice.flat_values()
        fields = [
            ("ORIGIN", "Démonstration : modèle global EGM96 (egm96_15.gtx de proj-data), "
                       "découpé par tools/make_demo_grids.py"),
            ("VERSION", "EGM96"),
            ("DESC", "Surface de démonstration découpée dans le modèle global de géoïde "
                     "EGM96, et non la surface de référence officielle du système "
                     "altimétrique %s : ondulation d'EGM96 par rapport à WGS 84, employée "
                     "telle quelle pour les systèmes sur GRS 80. Les altitudes obtenues ne "
                     "valent qu'à titre d'exemple." % name),
        ] + geographic_fields()
        if extension == ".asc":
            fields.append(("VALUE_UNK", NO_DATA))
        fields += [
            ("VALUES_MIN", "%.3f" % min(values)), ("VALUES_MAX", "%.3f" % max(values)),
            ("VALUES_UNIT", "METERS"), ("INTERPOLATION_TYPE", "BILINEAR"),
            ("CRS_CODE_F", "EPSG:4979"), ("SYSTEM_F", "WGS 84 (ondulation EGM96)"),
            ("CRS_CODE_T", "EPSG:%d" % epsg), ("SYSTEM_T", name),
        ]
        write(xml_name(relative), xml_header(fields))


def shift_lattice():
    """Nodes of the datum-shift grid over the source system's area of use,
    with one node of margin; each holds the displacement (dx, dy, dz)."""
    source, target = data.SHIFT_GRID_PAIR
    south, north, west, east = data.system_area(source)
    per = SHIFT_NODES_PER_DEGREE
    rows = range(math.floor(south * per) - 1, math.ceil(north * per) + 2)
    columns = range(math.floor(west * per) - 1, math.ceil(east * per) + 2)
    similarity = data.similarity(source, target)
    ellipsoid = data.system_ellipsoid(target)

    def displacement(longitude, latitude):
        node = data.cartesian(longitude, latitude, 0.0, *ellipsoid)
        origin = data.similarity_inverse(similarity, node)
        return tuple(n - o for n, o in zip(node, origin))

    values = [[displacement(c / per, r / per) for c in columns] for r in rows]
    return Lattice(rows[0] / per, columns[0] / per, 1 / per, values)


def write_shift_grid():
    source, target = data.SHIFT_GRID_PAIR
    seven = data.seven_parameter_row(source, target)
    precision_class = data.ACCURACY_CLASSES[seven[10]][0]
    lattice = shift_lattice()
    bounds = [lattice.west, lattice.east, lattice.south, lattice.north, lattice.step, lattice.step]
    # Layout, no node coordinates, three values, a precision code, no translation.
    header = (" ".join(number(v) for v in bounds) +
              " %d 0 3 1 0 0 0 Demonstration %d vers %d EPSG %d\n"
              % (NW2E2S, source, target, data.SHIFT_GRID_EPSG))
    records = "".join("%.4f %.4f %.4f %d\n" % (dx, dy, dz, precision_class)
                      for row in lattice.north_to_south() for dx, dy, dz in row)
    write(data.SHIFT_GRID_FILE, header + records)

    name_of = {code: data.system_row(code)[3] for code in (source, target)}
    ellipsoid_of = {code: data.system_row(code)[1] for code in (source, target)}
    fields = [
        ("ORIGIN", "Démonstration : calculée par tools/make_demo_grids.py à partir de la "
                   "similitude à sept paramètres EPSG %d" % data.SHIFT_GRID_EPSG),
        ("DESC", "Grille de démonstration %s (%d) vers %s (%d), et non une grille "
                 "officielle : chaque noeud (longitude et latitude sur GRS 80, hauteur 0) "
                 "porte les translations tx ty tz que donne la similitude EPSG %d (exactitude "
                 "%s m) au point qu'elle amène sur ce noeud."
                 % (name_of[source], source, name_of[target], target, data.SHIFT_GRID_EPSG,
                    seven[10])),
    ] + geographic_fields() + [
        ("VALUES_UNIT", "METERS"), ("INTERPOLATION_TYPE", "BILINEAR"),
        ("CRS_CODE_F", "EPSG:4622"), ("SYSTEM_F", name_of[source]),
    ] + ellipsoid_fields("F", ellipsoid_of[source]) + [
        ("CRS_CODE_T", "EPSG:5489"), ("SYSTEM_T", name_of[target]),
    ] + ellipsoid_fields("T", ellipsoid_of[target])
    write(xml_name(data.SHIFT_GRID_FILE), xml_header(fields))


# Reference values from PROJ.

def cct(arguments, points):
    """Runs cct on points (tuples of numbers) and returns its output rows."""
    text = "".join(" ".join(repr(v) for v in p) + " 0\n" for p in points)
    out = subprocess.run(["cct", "-d", "10"] + arguments.split(), input=text,
                         capture_output=True, text=True, check=True).stdout
    return [[float(v) for v in line.split()] for line in out.splitlines() if line.strip()]


def random_points(rng, area, count):
    south, north, west, east = area
    return [(round(rng.uniform(west, east), 8), round(rng.uniform(south, north), 8))
            for _ in range(count)]


def write_fixture(name, header, rows):
    os.makedirs(FIXTURE_DIR, exist_ok=True)
    with open(os.path.join(FIXTURE_DIR, name), "w", encoding="ascii") as f:
        f.write("".join("# %s\n" % line for line in header))
        f.write("".join(" ".join(row) + "\n" for row in rows))


def write_geoid_reference(rng):
    # The usage text's second example lies in the grid of vertical system 6.
    example = (-61.18920447, 16.24962344)
    points = []
    for vertical, _, area, relative, _ in data.GEOID_GRIDS:
        chosen = random_points(rng, area, GEOID_POINTS_PER_GRID)
        if vertical == 6:
            chosen.insert(0, example)
        points += [(relative, lon, lat) for lon, lat in chosen]
    heights = cct("+proj=vgridshift +grids=egm96_15.gtx +multiplier=1",
                  [(lon, lat, 0.0) for _, lon, lat in points])
    rows = [(relative, repr(lon), repr(lat), "%.6f" % out[2])
            for (relative, lon, lat), out in zip(points, heights)]
    write_fixture("geoid_reference.txt", [
        "Undulation of EGM96 (m) at points of each shipped geoid grid's area, from",
        "cct -d 10 +proj=vgridshift +grids=egm96_15.gtx +multiplier=1 (height 0 in).",
        "Written by tools/make_demo_grids.py.",
        "grid longitude latitude undulation",
    ], rows)


def write_shift_reference(rng):
    source, target = data.SHIFT_GRID_PAIR
    tx, ty, tz, rx, ry, rz, ds = data.seven_parameter_row(source, target)[3:10]
    ellps = {data.HAYFORD: "intl", data.GRS80: "GRS80"}  # PROJ's names
    source_ellps = ellps[data.system_row(source)[1]]
    target_ellps = ellps[data.system_row(target)[1]]
    helmert = ("+proj=helmert +x=%s +y=%s +z=%s +rx=%s +ry=%s +rz=%s +s=%s "
               "+convention=position_vector" % (tx, ty, tz, rx, ry, rz, ds))
    south, north, west, east = data.system_area(source)
    labelled = [("centre", ((west + east) / 2, (south + north) / 2))]
    labelled += [("point", p) for p in random_points(rng, data.system_area(source), SHIFT_POINTS)]
    points = [(lon, lat, 0.0) for _, (lon, lat) in labelled]
    before = cct("+proj=cart +ellps=%s" % source_ellps, points)
    after = cct("+proj=pipeline +step +proj=cart +ellps=%s +step %s" % (source_ellps, helmert),
                points)
    placed = cct("+inv +proj=cart +ellps=%s" % target_ellps, [tuple(a[:3]) for a in after])
    rows = [(label, "%.10f" % p[0], "%.10f" % p[1]) + tuple("%.6f" % (a[k] - b[k]) for k in range(3))
            for (label, _), b, a, p in zip(labelled, before, after, placed)]
    write_fixture("shift_reference.txt", [
        "Displacement S(P) - P (m, geocentric) of the similarity S of the data file's",
        "TSG line %d -> %d (EPSG %d) for points P at height 0 on the source ellipsoid,"
        % (source, target, data.SHIFT_GRID_EPSG),
        "and the position of S(P) in the target system (degrees), from cct -d 10:",
        "  +proj=cart +ellps=%s; then +step %s; then +inv +proj=cart +ellps=%s."
        % (source_ellps, helmert, target_ellps),
        "The first row (centre) is the centre of the source system's area of use.",
        "Written by tools/make_demo_grids.py.",
        "label longitude latitude dx dy dz",
    ], rows)


def main():
    write_geoid_grids(Egm96(EGM96_GTX))
    write_shift_grid()
    rng = random.Random(SEED)
    write_geoid_reference(rng)
    write_shift_reference(rng)


if __name__ == "__main__":
    main()
