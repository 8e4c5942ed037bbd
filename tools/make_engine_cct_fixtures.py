#!/usr/bin/env python3
"""Makes the reference fixtures of the engine's datum changes with PROJ's cct.

For every seven-parameter transformation ("TSG" line) of data/DataANT.txt and
in both directions, draws points (fixed seed) in the zones of validity of the
two systems and of their UTM projections, writes them as the input lines of
Lorvi's file mode, and computes with cct, from the same parameters of the data
file, the values that Lorvi must write:

  geo   geographic (decimal degrees) in, geographic out
  plane projected (UTM of the system) in, projected out
  cart  cartesian in, cartesian out (3-D systems on both sides only)

The similarity is the data file's own seven-parameter formula
(x' = t + (1 + d) x + R x with the linearised rotations of the position-vector
convention, the scale on the diagonal only), given to cct as +proj=affine so
that the inverse direction is the exact inverse of the same matrix.

It also makes the references of the geoid steps (tests/fixtures/engine/geoid/),
with the EGM96 crop of the grid fixtures (tests/fixtures/grid/egm96_antilles,
nodes of /usr/share/proj/egm96_15.gtx) declared for system 643 and vertical
system 6: the undulation N comes from cct +proj=vgridshift on egm96_15.gtx
(bilinear, the same nodes), N = h - altitude.

  height_to_altitude  643 geographic with heights -> 643 UTM 20 with altitudes
  altitude_to_height  643 UTM 20 with altitudes -> 915 geographic with heights
                      (the height of 643 is altitude + N, then the datum change)

And the plane coordinates (UTM 20 North of RGAF09) of the points of the
shipped example file data/Exemples/TestRGAF09.txt
(tests/fixtures/engine/example_rgaf09_u20.txt).

Output: tests/fixtures/engine/cct/<source>_<target>_<run>.txt, lines
    * args <Lorvi arguments with {in} and {out} for the two file names>
    * columns <kind of each expected value: deg or m>
    <input line>|<expected values of the output line>

Run from the repository root: python3 tools/make_engine_cct_fixtures.py
"""
import math
import os
import random
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.environ.get("LORVI_DATA_FILE", os.path.join(ROOT, "data", "DataANT.txt"))
OUT = os.path.join(ROOT, "tests", "fixtures", "engine", "cct")
POINTS = 200
MARGIN = 0.02  # degrees kept from every zone border: datum shifts move points


def read_data_file():
    ellipsoids, systems, projections, transformations = {}, {}, {}, []
    system_zones, projection_zones = {}, []
    with open(DATA, encoding="cp1252") as f:
        for line in f:
            w = line.split()
            if not w or w[0].startswith("*"):
                continue
            if w[0] == "ELG":
                ellipsoids[int(w[1])] = (float(w[2]), float(w[5]))
            elif w[0] == "REG":
                systems[int(w[1])] = {"ellipsoid": int(w[2]), "dim": w[4]}
            elif w[0] == "PRC":
                projections[int(w[1])] = {
                    "ellipsoid": int(w[3]), "x0": float(w[4]), "y0": float(w[5]),
                    "unit": int(w[7]), "lon0": float(w[8]), "lat0": float(w[9]),
                    "k0": float(w[10]), "method": int(w[14])}
            elif w[0] == "TSG":
                transformations.append({
                    "from": int(w[2]), "to": int(w[3]),
                    "t": [float(v) for v in w[5:8]], "ppm": float(w[8]),
                    "r": [float(v) for v in w[9:12]]})
            elif w[0] == "ZNE":
                assert int(w[2]) == 2, "zones in decimal degrees"
                system_zones[int(w[1])] = [float(v) for v in w[3:7]]
            elif w[0] == "PROJ":
                assert int(w[3]) == 2, "zones in decimal degrees"
                projection_zones.append((int(w[1]), int(w[2]), [float(v) for v in w[4:8]]))
    return ellipsoids, systems, projections, transformations, system_zones, projection_zones


def intersect(a, b):
    return [max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3])]


def area(box):
    return max(0.0, box[2] - box[0]) * max(0.0, box[3] - box[1])


def ellipsoid_args(ellipsoids, code):
    a, e2 = ellipsoids[code]
    return f"+a={a!r} +es={e2!r}"


def tmerc_args(ellipsoids, prc):
    assert prc["method"] in (2, 3) and prc["unit"] == 2
    return (f"+proj=tmerc +algo=poder_engsager +lat_0={prc['lat0']!r} +lon_0={prc['lon0']!r} "
            f"+k_0={prc['k0']!r} +x_0={prc['x0']!r} +y_0={prc['y0']!r} "
            + ellipsoid_args(ellipsoids, prc["ellipsoid"]))


def affine_args(t):
    """The data file's similarity as an affine map."""
    s = 1.0 + t["ppm"] * 1e-6
    rx, ry, rz = (r / 3600.0 * math.pi / 180.0 for r in t["r"])
    m = [[s, -rz, ry], [rz, s, -rx], [-ry, rx, s]]
    terms = [f"+xoff={t['t'][0]!r}", f"+yoff={t['t'][1]!r}", f"+zoff={t['t'][2]!r}"]
    for i in range(3):
        for j in range(3):
            terms.append(f"+s{i + 1}{j + 1}={m[i][j]!r}")
    return "+proj=affine " + " ".join(terms)


def cct(pipeline, rows):
    text = "".join(" ".join(repr(v) for v in row) + "\n" for row in rows)
    result = subprocess.run(["cct", "-d", "12"] + pipeline.split(), input=text,
                            capture_output=True, text=True, check=True)
    return [[float(v) for v in line.split()[:3]] for line in result.stdout.splitlines()]


def pipeline(*steps):
    return "+proj=pipeline " + " ".join("+step " + s for s in steps)


DEG_TO_RAD = "+proj=unitconvert +xy_in=deg +xy_out=rad"
RAD_TO_DEG = "+proj=unitconvert +xy_in=rad +xy_out=deg"


def write_fixture(name, args, columns, lines, directory=OUT):
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, name), "w", encoding="ascii", newline="\n") as f:
        f.write("* Made by tools/make_engine_cct_fixtures.py from data/DataANT.txt with PROJ's cct\n")
        f.write(f"* args {args}\n")
        f.write(f"* columns {' '.join(columns)}\n")
        for line in lines:
            f.write(line + "\n")


def main():
    ellipsoids, systems, projections, transformations, system_zones, projection_zones = \
        read_data_file()
    rng = random.Random(20250203)
    for t in transformations:
        for forward in (True, False):
            src, dst = (t["from"], t["to"]) if forward else (t["to"], t["from"])
            box = intersect(system_zones[src], system_zones[dst])
            chosen = {}
            for system in (src, dst):
                candidates = [(area(intersect(box, z)), p, z) for s, p, z in projection_zones
                              if s == system]
                _, chosen[system], zone = max(candidates)
                box = intersect(box, zone)
            box = [box[0] + MARGIN, box[1] + MARGIN, box[2] - MARGIN, box[3] - MARGIN]
            assert area(box) > 0, (src, dst)
            ell_src = ellipsoid_args(ellipsoids, systems[src]["ellipsoid"])
            ell_dst = ellipsoid_args(ellipsoids, systems[dst]["ellipsoid"])
            similarity = ("" if forward else "+inv ") + affine_args(t)
            src3d = systems[src]["dim"] == "3D"
            dst3d = systems[dst]["dim"] == "3D"
            # Layout codes of -f1/-f2: geographic 3 Lon Lat Altitude, 4 Lon Lat
            # Hauteur; projected 3 E N Altitude, 4 E N Hauteur. 2-D systems take
            # no ellipsoidal height: a pair with one of them carries an altitude
            # on both sides, which Lorvi uses as the height for the datum change
            # and writes back unchanged (without a vertical system neither side
            # can have the other vertical value).
            both3d = src3d and dst3d
            f1 = 4 if both3d else 3
            f2 = 4 if both3d else 3
            points = [(rng.uniform(box[0], box[2]), rng.uniform(box[1], box[3]),
                       rng.uniform(-30.0, 800.0)) for _ in range(POINTS)]
            points = [(float(f"{lon:.10f}"), float(f"{lat:.10f}"), float(f"{h:.4f}"))
                      for lon, lat, h in points]
            base = f"{src}_{dst}"
            systems_args = f"-sys1 {src} -sys2 {dst}"

            # Geographic in, geographic out.
            out = cct(pipeline(DEG_TO_RAD, "+proj=cart " + ell_src, similarity,
                               "+inv +proj=cart " + ell_dst, RAD_TO_DEG), points)
            lines = []
            for (lon, lat, h), (lon2, lat2, h2) in zip(points, out):
                third = h2 if both3d else h
                lines.append(f"{lon:.10f} {lat:.10f} {h:.4f}|{lon2:.12f} {lat2:.12f} {third:.6f}")
            write_fixture(f"{base}_geo.txt",
                          f"{systems_args} -typcoor1 2 2 1 -typcoor2 2 2 1 -f1 {f1} {{in}} -f2 {f2} {{out}}",
                          ["deg", "deg", "m"], lines)

            # Projected in, projected out.
            prc_src = projections[chosen[src]]
            prc_dst = projections[chosen[dst]]
            planes = cct(pipeline(DEG_TO_RAD, tmerc_args(ellipsoids, prc_src)), points)
            planes = [(float(f"{e:.4f}"), float(f"{n:.4f}"), h) for (e, n, _), (_, _, h)
                      in zip(planes, points)]
            out = cct(pipeline("+inv " + tmerc_args(ellipsoids, prc_src), "+proj=cart " + ell_src,
                               similarity, "+inv +proj=cart " + ell_dst,
                               tmerc_args(ellipsoids, prc_dst)), planes)
            lines = []
            for (e, n, h), (e2, n2, h2) in zip(planes, out):
                third = h2 if both3d else h
                lines.append(f"{e:.4f} {n:.4f} {h:.4f}|{e2:.6f} {n2:.6f} {third:.6f}")
            write_fixture(f"{base}_plane.txt",
                          f"{systems_args} -typcoor1 3 {chosen[src]} -typcoor2 3 {chosen[dst]} "
                          f"-f1 {f1} {{in}} -f2 {f2} {{out}}",
                          ["m", "m", "m"], lines)

            # Cartesian in, cartesian out.
            if src3d and dst3d:
                xyz = cct(pipeline(DEG_TO_RAD, "+proj=cart " + ell_src), points)
                xyz = [tuple(float(f"{v:.4f}") for v in row) for row in xyz]
                out = cct(similarity, xyz)
                lines = [f"{x:.4f} {y:.4f} {z:.4f}|{x2:.6f} {y2:.6f} {z2:.6f}"
                         for (x, y, z), (x2, y2, z2) in zip(xyz, out)]
                write_fixture(f"{base}_cart.txt",
                              f"{systems_args} -typcoor1 1 -typcoor2 1 -f1 2 {{in}} -f2 2 {{out}}",
                              ["m", "m", "m"], lines)


GEOID = "egm96_15.gtx"
GEOID_ZONE = [-61.85, 15.8, -61.01, 16.55]  # system 643 inside the EGM96 crop (east to 61 W)


def make_geoid_fixtures(ellipsoids, systems, projections, transformations):
    out = os.path.join(ROOT, "tests", "fixtures", "engine", "geoid")
    rng = random.Random(643915)
    # The usage text's second example first.
    points = [(-61.18920447, 16.24962344, -27.310)] + [
        (float(f"{rng.uniform(GEOID_ZONE[0], GEOID_ZONE[2]):.10f}"),
         float(f"{rng.uniform(GEOID_ZONE[1], GEOID_ZONE[3]):.10f}"),
         float(f"{rng.uniform(-45.0, 1400.0):.4f}")) for _ in range(40)]
    grs80 = ellipsoid_args(ellipsoids, systems[643]["ellipsoid"])
    utm = tmerc_args(ellipsoids, projections[920])
    undulation = f"+proj=vgridshift +grids={GEOID} +multiplier=1"  # z + N

    # Heights to altitudes, same system: altitude = h - N.
    n = [row[2] for row in cct(pipeline(DEG_TO_RAD, undulation), [(lon, lat, 0.0) for lon, lat, _ in points])]
    planes = cct(pipeline(DEG_TO_RAD, utm), points)
    lines = [f"P{k} {lon:.10f} {lat:.10f} {h:.4f}|{e:.6f} {north:.6f} {h - nk:.6f}"
             for k, ((lon, lat, h), (e, north, _), nk) in enumerate(zip(points, planes, n))]
    write_fixture("height_to_altitude.txt",
                  "-alt 1 6 -sys1 643 -sys2 643 -typcoor1 2 2 1 -typcoor2 3 920 "
                  "-f1 2 {in} -f2 1 {out}", ["m", "m", "m"], lines, out)

    # Altitudes to heights across the datum change 643 -> 915.
    t = next(t for t in transformations if t["from"] == 643 and t["to"] == 915)
    altitudes = [(float(f"{e:.4f}"), float(f"{north:.4f}"), float(f"{h - nk:.4f}"))
                 for (e, north, _), (_, _, h), nk in zip(planes, points, n)]
    out_points = cct(pipeline("+inv " + utm, undulation, "+proj=cart " + grs80, affine_args(t),
                              "+inv +proj=cart " + grs80, RAD_TO_DEG), altitudes)
    lines = [f"P{k} {e:.4f} {north:.4f} {alt:.4f}|{lon:.12f} {lat:.12f} {he:.6f}"
             for k, ((e, north, alt), (lon, lat, he)) in enumerate(zip(altitudes, out_points))]
    write_fixture("altitude_to_height.txt",
                  "-alt 2 6 -sys1 643 -sys2 915 -typcoor1 3 920 -typcoor2 2 2 1 "
                  "-f1 1 {in} -f2 2 {out}", ["deg", "deg", "m"], lines, out)


def make_example_fixture(ellipsoids, projections):
    """Plane coordinates of the shipped example file (RGAF09, UTM 20 North)."""
    example = os.path.join(ROOT, "data", "Exemples", "TestRGAF09.txt")
    named = []
    with open(example, encoding="cp1252") as f:
        for line in f:
            words = line.split()
            if words and not words[0].startswith("*"):
                named.append((words[0], float(words[1]), float(words[2]), float(words[3])))
    planes = cct(pipeline(DEG_TO_RAD, tmerc_args(ellipsoids, projections[920])),
                 [(lon, lat, h) for _, lon, lat, h in named])
    lines = [f"{name}|{e:.6f} {n:.6f}" for (name, _, _, _), (e, n, _) in zip(named, planes)]
    write_fixture("example_rgaf09_u20.txt", "(the usage text's file-mode example)", ["m", "m"],
                  lines, os.path.join(ROOT, "tests", "fixtures", "engine"))


if __name__ == "__main__":
    main()
    ellipsoids, systems, projections, transformations, _, _ = read_data_file()
    make_geoid_fixtures(ellipsoids, systems, projections, transformations)
    make_example_fixture(ellipsoids, projections)
