#!/usr/bin/env python3
"""Makes the grid test fixtures from real data of Debian's proj-data, with
PROJ (cct) and GDAL (gdal_translate, gdallocationinfo) as the independent
references.

  tests/fixtures/grid/egm96_antilles/
    A demonstration crop of the EGM96 15' geoid grid (egm96_15.gtx) over the
    Antilles, 64W-61W, 14N-19N (13 x 21 nodes), in every text and binary
    format the program reads, each with its XML header:
      _tvd.mnt (TVD text, SW2N2E, node coordinates and precision codes),
      _esri.asc (GDAL AAIGrid), _surfer.grd (GDAL GSAG), _gravsoft.gra,
      _egm.egm, _dis.dis (integer millimetres), _v2.bin (binary version 2,
      SW2E2N), and _tvd_cache.bin, the version 3 cache that the TVD text grid
      must give, written here independently of the program.
    nodes.txt: lon lat value of every node, from the .gtx.
    cct_points.txt: lon lat N at random points, N from
      cct +proj=vgridshift +grids=egm96_15.gtx +multiplier=1 (bilinear).
  tests/fixtures/grid/ntv2/
    beta2007_crop.gsb: a crop of BETA2007.gsb written by GDAL (NTv2 driver),
    beta2007_crop.gsa: its text transcription, written here,
    beta2007_nodes.txt, nzgd2k_nodes.txt: pixel line and the four values of
      nodes of /usr/share/proj/BETA2007.gsb and nzgd2kgrid0005.gsb, from
      gdallocationinfo (pixel 0 is the west column, line 0 the north row),
    beta2007_cct.txt: lon lat and the latitude and west-positive longitude
      shifts in seconds at random points, from
      cct +proj=hgridshift +grids=BETA2007.gsb.

  tests/fixtures/grid/radii_grs80.txt
    latitude, N cos(latitude) and M on GRS80 (metres per radian of longitude
    and of latitude), from geodesic distances of PROJ's geod over 0.001 degree.

Run from the repository root: python3 tools/make_grid_fixtures.py
"""
import os
import random
import struct
import subprocess
import tempfile

PROJ_DATA = "/usr/share/proj"
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
EGM_DIR = os.path.join(ROOT, "tests", "fixtures", "grid", "egm96_antilles")
NTV2_DIR = os.path.join(ROOT, "tests", "fixtures", "grid", "ntv2")

# The crop: nodes 64W..61W, 14N..19N every 0.25 degree.
WEST, EAST, SOUTH, NORTH, STEP = -64.0, -61.0, 14.0, 19.0, 0.25
COLUMNS = int((EAST - WEST) / STEP) + 1
LINES = int((NORTH - SOUTH) / STEP) + 1
STEM = "egm96_antilles"
DESCRIPTION = "Démonstration EGM96 (Antilles), pas une surface officielle"

XML_BILINEAR = """<?xml version="1.0" encoding="iso-8859-1"?>
<GRID_HEADER>
{extra}\t<INTERPOLATION_TYPE>BILINEAR</INTERPOLATION_TYPE>
</GRID_HEADER>
"""


def write_text(path, text):
    with open(path, "w", encoding="cp1252", newline="\n") as out:
        out.write(text)


def write_xml(path, extra=""):
    write_text(path, XML_BILINEAR.format(extra=extra))


def run(arguments, stdin=None):
    return subprocess.run(arguments, input=stdin, capture_output=True, text=True,
                          check=True).stdout


def read_egm96_crop():
    """values[j][i]: node i (from the west) of line j (from the south)."""
    with open(os.path.join(PROJ_DATA, "egm96_15.gtx"), "rb") as gtx:
        data = gtx.read()
    south, west, dlat, dlon, rows, cols = struct.unpack(">4d2i", data[:40])
    first_column = int(round((WEST - west) / dlon))
    first_row = int(round((SOUTH - south) / dlat))
    values = []
    for j in range(LINES):
        row = first_row + j
        line = []
        for i in range(COLUMNS):
            offset = 40 + 4 * (row * cols + first_column + i)
            line.append(struct.unpack(">f", data[offset:offset + 4])[0])
        values.append(line)
    return values


def exact(value):
    """A float32 value in decimal, read back (as a double) to the same number."""
    return repr(value)


def precision_code(record):
    return [1, 2, 3, 4, 10, 5, 6][record % 7]


def make_tvd(values):
    # SW2N2E: up each column from the south, columns from the west.
    lines = ["%g %g %g %g %g %g 1 1 1 1 0 %s\n" % (WEST, EAST, SOUTH, NORTH, STEP, STEP,
                                                   DESCRIPTION)]
    record = 0
    for i in range(COLUMNS):
        for j in range(LINES):
            lines.append("%.2f %.2f %s %d\n" % (WEST + i * STEP, SOUTH + j * STEP,
                                                exact(values[j][i]), precision_code(record)))
            record += 1
    write_text(os.path.join(EGM_DIR, STEM + "_tvd.mnt"), "".join(lines))
    write_xml(os.path.join(EGM_DIR, STEM + "_tvd.xml"))

    # The version 3 cache it must give, records in the same order.
    desc = DESCRIPTION.encode("cp1252")
    header = b"GRID\0" + struct.pack("<ii", 3, 0)
    header += struct.pack("<6d", WEST, EAST, SOUTH, NORTH, STEP, STEP)
    header += struct.pack("<5i", 1, 1, 1, 4, 1)  # LAYOUT NODE_COORD_WRITTEN VALUES_NUMBER REAL8 CODE_PREC
    header += struct.pack("<d", 0.0) + struct.pack("<i", len(desc)) + desc
    header = header[:9] + struct.pack("<i", len(header)) + header[13:]
    records = b""
    record = 0
    for i in range(COLUMNS):
        for j in range(LINES):
            records += struct.pack("<di", values[j][i], precision_code(record))
            record += 1
    with open(os.path.join(EGM_DIR, STEM + "_tvd_cache.bin"), "wb") as out:
        out.write(header + records)


def north_to_south_rows(values, form, per_line):
    """Rows from the north, each from the west, `per_line` values a line."""
    text = []
    for j in reversed(range(LINES)):
        row = [form(v) for v in values[j]]
        for start in range(0, len(row), per_line):
            text.append(" ".join(row[start:start + per_line]) + "\n")
    return "".join(text)


def make_gravsoft_and_egm(values):
    write_text(os.path.join(EGM_DIR, STEM + "_gravsoft.gra"),
               "%g %g %g %g %g %g\n" % (SOUTH, NORTH, WEST, EAST, STEP, STEP)
               + north_to_south_rows(values, exact, 6))
    write_xml(os.path.join(EGM_DIR, STEM + "_gravsoft.xml"))
    minutes = STEP * 60
    write_text(os.path.join(EGM_DIR, STEM + "_egm.egm"),
               "%g %g %g %g %d %d\n" % (NORTH, WEST, minutes, minutes, LINES, COLUMNS)
               + north_to_south_rows(values, exact, 8))
    write_xml(os.path.join(EGM_DIR, STEM + "_egm.xml"))


def make_dis(values):
    width = 8
    millimetres = [[int(round(v * 1000)) for v in row] for row in values]
    low = min(min(row) for row in millimetres)
    high = max(max(row) for row in millimetres)
    header = ("ORTH %g %g %g %g %g %g %g %g %g %g DEGRES %d %d EGM96 0 0 CROP %d %d "
              "MILLIMETRES %d\n" % (WEST, NORTH, EAST, NORTH, WEST, SOUTH, EAST, SOUTH, STEP,
                                    STEP, COLUMNS, LINES, low, high, width))
    rows = "".join("".join("%*d" % (width, v) for v in millimetres[j]) + "\n"
                   for j in reversed(range(LINES)))
    write_text(os.path.join(EGM_DIR, STEM + "_dis.dis"),
               header + "Demonstration : hauteurs en millimetres\n" + rows)
    write_xml(os.path.join(EGM_DIR, STEM + "_dis.xml"))


def make_binary_v2(values):
    # Version 2 has no VALUES_TYPE field: REAL8 values. SW2E2N order.
    desc = b"EGM96 v2"
    header = b"GRID\0" + struct.pack("<ii", 2, 0)
    header += struct.pack("<6d", WEST, EAST, SOUTH, NORTH, STEP, STEP)
    header += struct.pack("<4i", 4, 0, 1, 0)  # LAYOUT NODE_COORD_WRITTEN VALUES_NUMBER CODE_PREC
    header += struct.pack("<d", 0.0) + struct.pack("<i", len(desc)) + desc
    header = header[:9] + struct.pack("<i", len(header)) + header[13:]
    records = b"".join(struct.pack("<d", values[j][i])
                       for j in range(LINES) for i in range(COLUMNS))
    with open(os.path.join(EGM_DIR, STEM + "_v2.bin"), "wb") as out:
        out.write(header + records)
    write_xml(os.path.join(EGM_DIR, STEM + "_v2.xml"))


def make_gdal_formats():
    window = ["-projwin", str(WEST - STEP / 2), str(NORTH + STEP / 2), str(EAST + STEP / 2),
              str(SOUTH - STEP / 2)]
    gtx = os.path.join(PROJ_DATA, "egm96_15.gtx")
    with tempfile.TemporaryDirectory() as scratch:
        asc = os.path.join(scratch, "crop.asc")
        grd = os.path.join(scratch, "crop.grd")
        run(["gdal_translate", "-q", "-a_nodata", "-9999", *window, "-of", "AAIGrid", gtx, asc])
        run(["gdal_translate", "-q", *window, "-of", "GSAG", gtx, grd])
        for source, target in ((asc, "_esri.asc"), (grd, "_surfer.grd")):
            with open(source, "rb") as data, open(os.path.join(EGM_DIR, STEM + target), "wb") as out:
                out.write(data.read())
    # ESRI values are integers unless the XML header says otherwise.
    write_xml(os.path.join(EGM_DIR, STEM + "_esri.xml"),
              "\t<VALUES_TYPE>REAL8</VALUES_TYPE>\n")
    write_xml(os.path.join(EGM_DIR, STEM + "_surfer.xml"))


def make_egm96_references(values):
    write_text(os.path.join(EGM_DIR, "nodes.txt"), "".join(
        "%g %g %s\n" % (WEST + i * STEP, SOUTH + j * STEP, exact(values[j][i]))
        for j in range(LINES) for i in range(COLUMNS)))
    generator = random.Random(20240607)
    points = [(generator.uniform(WEST, EAST), generator.uniform(SOUTH, NORTH))
              for _ in range(300)]
    stdin = "".join("%.10f %.10f 0\n" % point for point in points)
    output = run(["cct", "-d", "9", "+proj=vgridshift", "+grids=egm96_15.gtx",
                  "+multiplier=1"], stdin)
    lines = []
    for point, result in zip(points, output.splitlines()):
        lines.append("%.10f %.10f %s\n" % (point[0], point[1], result.split()[2]))
    write_text(os.path.join(EGM_DIR, "cct_points.txt"), "".join(lines))


def make_ntv2():
    beta = os.path.join(PROJ_DATA, "BETA2007.gsb")
    crop = os.path.join(NTV2_DIR, "beta2007_crop.gsb")
    run(["gdal_translate", "-q", "-srcwin", "20", "30", "8", "6", "-of", "NTv2", beta, crop])
    write_xml(os.path.join(NTV2_DIR, "beta2007_crop.xml"))
    with open(crop, "rb") as data:
        binary = data.read()
    lines = []
    for k in range(22):
        key = binary[16 * k:16 * k + 8].decode("ascii")
        value = binary[16 * k + 8:16 * k + 16]
        name = key.strip()
        if name in ("NUM_OREC", "NUM_SREC", "NUM_FILE", "GS_COUNT"):
            text = "%d" % struct.unpack("<i", value[:4])[0]
        elif name in ("GS_TYPE", "VERSION", "SYSTEM_F", "SYSTEM_T", "SUB_NAME", "PARENT",
                      "CREATED", "UPDATED"):
            text = value.decode("ascii").strip()
        else:
            text = "%.6f" % struct.unpack("<d", value)[0]
        lines.append("%-8s %s\n" % (name, text))
    count = struct.unpack("<i", binary[16 * 21 + 8:16 * 21 + 12])[0]
    for record in range(count):
        offset = 352 + 16 * record
        lines.append(" ".join(exact(v) for v in struct.unpack("<4f", binary[offset:offset + 16]))
                     + "\n")
    lines.append("END\n")
    write_text(os.path.join(NTV2_DIR, "beta2007_crop.gsa"), "".join(lines))
    # The binary cache of the text form is read through the same XML header.
    write_xml(os.path.join(NTV2_DIR, "beta2007_crop_text.xml"),
              "\t<NODE_COORD_UNIT>SECONDS</NODE_COORD_UNIT>\n\t<INC_UNIT>SECONDS</INC_UNIT>\n"
              "\t<VALUES_UNIT>SECONDS</VALUES_UNIT>\n")
    os.replace(os.path.join(NTV2_DIR, "beta2007_crop.gsa"),
               os.path.join(NTV2_DIR, "beta2007_crop_text.gsa"))

    for name, path, size in (("beta2007", beta, (62, 84)),
                             ("nzgd2k", os.path.join(PROJ_DATA, "nzgd2kgrid0005.gsb"),
                              (141, 141))):
        generator = random.Random(name)
        pixels = [(0, 0), (size[0] - 1, size[1] - 1), (size[0] - 1, 0), (0, size[1] - 1)]
        pixels += [(generator.randrange(size[0]), generator.randrange(size[1]))
                   for _ in range(20)]
        lines = []
        for pixel, line in pixels:
            output = run(["gdallocationinfo", "-valonly", path, str(pixel), str(line)])
            lines.append("%d %d %s\n" % (pixel, line, " ".join(output.split())))
        write_text(os.path.join(NTV2_DIR, name + "_nodes.txt"), "".join(lines))

    # Shifts of the full BETA2007 grid at random points, by PROJ.
    generator = random.Random(2007)
    points = [(generator.uniform(5.6, 15.6), generator.uniform(47.05, 55.25))
              for _ in range(200)]
    stdin = "".join("%.10f %.10f 0\n" % point for point in points)
    output = run(["cct", "-d", "12", "+proj=hgridshift", "+grids=BETA2007.gsb"], stdin)
    lines = []
    for (lon, lat), result in zip(points, output.splitlines()):
        lon_out, lat_out = (float(v) for v in result.split()[:2])
        lines.append("%.10f %.10f %.9f %.9f\n" % (lon, lat, (lat_out - lat) * 3600,
                                                  -(lon_out - lon) * 3600))
    write_text(os.path.join(NTV2_DIR, "beta2007_cct.txt"), "".join(lines))


def make_radii():
    import math
    lines = []
    span = 0.001
    for latitude in (16.0, 45.0):
        def distance(lat1, lon1, lat2, lon2):
            output = run(["geod", "+ellps=GRS80", "-I", "-F", "%.9f", "+units=m"],
                         "%r %r %r %r\n" % (lat1, lon1, lat2, lon2))
            return float(output.split()[2])
        along_parallel = distance(latitude, -span / 2, latitude, span / 2)
        along_meridian = distance(latitude - span / 2, 0.0, latitude + span / 2, 0.0)
        radians = math.radians(span)
        lines.append("%g %.6f %.6f\n" % (latitude, along_parallel / radians,
                                         along_meridian / radians))
    write_text(os.path.join(ROOT, "tests", "fixtures", "grid", "radii_grs80.txt"), "".join(lines))


def main():
    os.makedirs(EGM_DIR, exist_ok=True)
    os.makedirs(NTV2_DIR, exist_ok=True)
    values = read_egm96_crop()
    make_tvd(values)
    make_gravsoft_and_egm(values)
    make_dis(values)
    make_binary_v2(values)
    make_gdal_formats()
    make_egm96_references(values)
    make_ntv2()
    make_radii()


if __name__ == "__main__":
    main()
