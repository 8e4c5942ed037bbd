#!/usr/bin/env python3
"""Makes the fixtures of the NTv2 datum changes of the engine with PROJ's cct.

A small data file (tests/fixtures/engine/ntv2/DataNTV2.txt) declares a system
on the Bessel 1841 ellipsoid (314, DHDN-like) and a system on GRS 1980 (258,
ETRS89-like), joined by Debian's /usr/share/proj/BETA2007.gsb (GR3D line),
with the zones of Germany and a TSG0 line for the pair: grid selection places
points with it. Its translations are the displacement that the grid gives at
the centre of its extent, at height 0: cart_GRS80(hgridshift(P)) -
cart_Bessel(P), by cct. BETA2007.xml is the XML header that the test puts
beside its copy of the grid (bilinear interpolation, as PROJ does).

Reference conversions (cct +proj=hgridshift +grids=BETA2007.gsb, which keeps
the height), for points of Germany drawn with a fixed seed:

  forward.txt  314 -> 258, geographic with heights in and out
  back.txt     258 -> 314, other points, by cct -I (the inverse shift)

in the format of the engine's cct fixtures:
    * args <Lorvi arguments with {in} and {out} for the two file names>
    * columns <kind of each expected value: deg or m>
    <input line>|<expected values of the output line>

Run from the repository root: python3 tools/make_ntv2_fixtures.py
"""
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_engine_cct_fixtures import DEG_TO_RAD, cct, pipeline  # noqa: E402

OUT = os.path.join(HERE, "..", "tests", "fixtures", "engine", "ntv2")
GRID = "BETA2007.gsb"
POINTS = 100

BESSEL_A, BESSEL_INVERSE_F = 6377397.155, 299.1528128
GRS80_A, GRS80_INVERSE_F = 6378137.0, 298.257222101
# The extent of BETA2007.gsb (degrees): west, south, east, north.
GRID_EXTENT = (5.5, 47.0, 5.5 + 61.0 / 6.0, 55.3)
# Germany (EPSG area of use 3339), the zone of both systems.
GERMANY = (5.87, 47.27, 15.04, 55.09)
# Points are drawn this far inside the zone and the grid.
MARGIN = 0.1


def ellipsoid_line(code, a, inverse_f, name):
    f = 1.0 / inverse_f
    return f"ELG {code} {a!r} {a * (1.0 - f):.4f} {inverse_f!r} {2.0 * f - f * f!r} {name}"


def placement_translations():
    lon = (GRID_EXTENT[0] + GRID_EXTENT[2]) / 2.0
    lat = (GRID_EXTENT[1] + GRID_EXTENT[3]) / 2.0
    (before,) = cct(pipeline(DEG_TO_RAD, "+proj=cart +ellps=bessel"), [(lon, lat, 0.0)])
    (after,) = cct(pipeline(DEG_TO_RAD, f"+proj=hgridshift +grids={GRID}", "+proj=cart +ellps=GRS80"),
                   [(lon, lat, 0.0)])
    return lon, lat, [b - a for a, b in zip(before, after)]


def write_data_file():
    lon, lat, t = placement_translations()
    zone = " ".join(repr(v) for v in GERMANY)
    lines = [
        "* Donnees d'essai des changements de systeme par grille NTv2 (BETA2007.gsb).",
        "* Fichier produit par tools/make_ntv2_fixtures.py.",
        ellipsoid_line(7004, BESSEL_A, BESSEL_INVERSE_F, "Bessel 1841"),
        ellipsoid_line(7019, GRS80_A, GRS80_INVERSE_F, "GRS 1980"),
        "LGO 1 2 0 Greenwich",
        "REG 314 7004 1 3D Allemagne : DHDN",
        "REG 258 7019 1 3D Europe : ETRS89",
        "* Une projection au moins : sans elle, aucun systeme n'est mis en place.",
        "PRC 932 0 7019 500000 0 1 2 9 0 0.9996 0 0 0 2 UTM Nord fuseau 32 (GRS80)",
        f"* Deplacement donne par la grille en longitude {lon!r}, latitude {lat!r}, hauteur 0.",
        f"TSG0 314 258 {t[0]:.3f} {t[1]:.3f} {t[2]:.3f}",
        f"ZNE 314 2 {zone}",
        f"ZNE 258 2 {zone}",
        "TYPCOOR 314 1 2 3",
        "TYPCOOR 258 1 2 3",
        "UNIT 314 1 2 3 4 5 6 10 11 12",
        "UNIT 258 1 2 3 4 5 6 10 11 12",
        f"GR3D grilles/{GRID} 314 258",
    ]
    write(os.path.join(OUT, "DataNTV2.txt"), lines)


def write_xml_header():
    write(os.path.join(OUT, "BETA2007.xml"), [
        '<?xml version="1.0" encoding="iso-8859-1"?>',
        "<GRID_HEADER>",
        "\t<INTERPOLATION_TYPE>BILINEAR</INTERPOLATION_TYPE>",
        "</GRID_HEADER>",
    ])


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("".join(line + "\n" for line in lines))


def draw_points(rng):
    west, south = max(GRID_EXTENT[0], GERMANY[0]), max(GRID_EXTENT[1], GERMANY[1])
    east, north = min(GRID_EXTENT[2], GERMANY[2]), min(GRID_EXTENT[3], GERMANY[3])
    return [(float(f"{rng.uniform(west + MARGIN, east - MARGIN):.10f}"),
             float(f"{rng.uniform(south + MARGIN, north - MARGIN):.10f}"),
             float(f"{rng.uniform(-20.0, 2900.0):.4f}")) for _ in range(POINTS)]


def write_reference(name, source, target, inverse, points):
    # cct reads and writes degrees for this operation.
    options = ["-I"] if inverse else []
    out = cct(" ".join(options + ["+proj=hgridshift", f"+grids={GRID}"]), points)
    lines = [
        "* Made by tools/make_ntv2_fixtures.py with PROJ's cct +proj=hgridshift",
        f"* args -sys1 {source} -sys2 {target} -typcoor1 2 2 1 -typcoor2 2 2 1 "
        "-f1 4 {in} -f2 4 {out}",
        "* columns deg deg m",
    ] + [f"{lon:.10f} {lat:.10f} {h:.4f}|{lon2:.12f} {lat2:.12f} {h2:.6f}"
         for (lon, lat, h), (lon2, lat2, h2) in zip(points, out)]
    write(os.path.join(OUT, name), lines)


def main():
    write_data_file()
    write_xml_header()
    rng = random.Random(3142582007)
    write_reference("forward.txt", 314, 258, False, draw_points(rng))
    write_reference("back.txt", 258, 314, True, draw_points(rng))


if __name__ == "__main__":
    main()
