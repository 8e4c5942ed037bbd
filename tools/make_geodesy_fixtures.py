#!/usr/bin/env python3
"""Writes the reference values of the geodesy tests, computed with PROJ.

PROJ (Debian package proj-bin: proj, cct) is an independent implementation;
its figures are the yardstick of Lorvi's projections, geographic/cartesian
conversions and seven-parameter similarity. Run from anywhere:

    tools/make_geodesy_fixtures.py

Every fixture is a text table under tests/fixtures/geodesy/: '#' lines are
comments (the PROJ definition used first), then one case per line, values
separated by blanks.
"""
import pathlib
import subprocess

FIXTURES = pathlib.Path(__file__).resolve().parent.parent / "tests" / "fixtures" / "geodesy"


def run(command, lines):
    """Runs a PROJ program on `lines` of input; returns its output lines split in fields."""
    result = subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True,
                            text=True, check=True)
    return [line.split() for line in result.stdout.splitlines() if line.strip()]


def write(name, header, rows):
    path = FIXTURES / name
    with open(path, "w", encoding="ascii") as out:
        for line in header:
            out.write("# " + line + "\n")
        for row in rows:
            out.write(" ".join(row) + "\n")
    print(f"{path.relative_to(FIXTURES.parent.parent.parent)}: {len(rows)} cases")


def grid(longitudes, latitudes):
    return [(lon, lat) for lat in latitudes for lon in longitudes]


def factors(definition, lines):
    """Meridian scale h, parallel scale k and meridian convergence (degrees) of
    each point, from proj -V."""
    result = subprocess.run(["proj", "-V"] + definition.split(), input="\n".join(lines) + "\n",
                            capture_output=True, text=True, check=True)
    meridian, parallel, convergences = [], [], []
    for line in result.stdout.splitlines():
        if line.startswith("Meridian scale (h)"):
            meridian.append(line.split(":")[1].split()[0])
        elif line.startswith("Parallel scale (k)"):
            parallel.append(line.split(":")[1].split()[0])
        elif line.startswith("Convergence"):
            convergences.append(line.split("[")[1].split("]")[0].strip())
    return list(zip(meridian, parallel, convergences))


def projection_fixture(name, definition, points, conformal=True, factors_definition=None):
    """lon lat (degrees, Greenwich) -> easting northing (metres), then PROJ's
    factors (computed with `factors_definition` when given): for a conformal
    projection its point scale factor and convergence; for any other the
    scale along the meridian, the convergence and the scale along the
    parallel."""
    lines = [f"{lon!r} {lat!r}" for lon, lat in points]
    projected = run(["proj", "-f", "%.6f"] + definition.split(), lines)
    rows = [[repr(lon), repr(lat), e, n] for (lon, lat), (e, n) in zip(points, projected)]
    legend = "longitude latitude (degrees) easting northing (metres)"
    convergence = "convergence (degrees, PROJ's sign: positive east of the central meridian in the northern hemisphere)"
    for (lon, lat), row, (h, k, gamma) in zip(points, rows,
                                              factors(factors_definition or definition, lines)):
        # PROJ's factors of the polar equal-area aspects lose their last
        # digits within a tenth of a degree of the pole (its q(pi/2) - q
        # is a difference of nearly equal numbers): those points are kept
        # for their position only.
        if conformal or abs(lat) < 89.9:
            row += [k, gamma] if conformal else [h, gamma, k]
    if conformal:
        legend += " scale factor, " + convergence
    else:
        legend += " meridian scale h, " + convergence + ", parallel scale k"
    write(name, [f"proj {definition}", legend], rows)


def frange(start, stop, step):
    values, value = [], start
    while value <= stop + 1e-9:
        values.append(round(value, 10))
        value += step
    return values


def projections():
    utm20 = "+proj=tmerc +lat_0=0 +lon_0=-63 +k=0.9996 +x_0=500000 +y_0=0"
    # Within 3 degrees of the central meridian, from the south to high latitudes.
    tm_points = grid(frange(-66, -60, 0.75), [-30, -10, 0, 5, 10, 14.5, 16.25, 18, 30, 45, 60, 75])
    projection_fixture("tm_utm20_grs80.txt", utm20 + " +ellps=GRS80", tm_points)
    projection_fixture("tm_utm20_international.txt", utm20 + " +ellps=intl", tm_points)

    projection_fixture(
        "lcc_secant_grs80.txt",
        "+proj=lcc +lat_1=44 +lat_2=49 +lat_0=46.5 +lon_0=3 +x_0=700000 +y_0=6600000 +ellps=GRS80",
        grid(frange(-5, 10, 2.5), frange(41, 51.5, 1.5)))

    # Clarke 1880 (a, b given), meridian 2.5969212963 grads east of Greenwich,
    # latitude of origin 52 grads (46.8 degrees).
    # proj -V leaves +pm out of its convergence (it is not 0 on the central
    # meridian), so the factors come from the same cone with its central
    # meridian given east of Greenwich.
    paris = repr(2.5969212963 * 0.9)
    lambert2 = ("+proj=lcc +lat_1=46.8 +lat_0=46.8 +k_0=0.99987742 +x_0=600000 +y_0=2200000"
                " +a=6378249.2 +b=6356515")
    projection_fixture(
        "lcc_tangent_clarke_paris.txt", f"{lambert2} +lon_0=0 +pm={paris}",
        grid(frange(-4.5, 8.5, 1.625), frange(42.5, 51, 1.0625)),
        factors_definition=f"{lambert2} +lon_0={paris}")

    projection_fixture(
        "gauss_laborde_international.txt",
        "+proj=gstmerc +lat_0=-21.1166666667 +lon_0=55.5333333333 +k_0=1"
        " +x_0=160000 +y_0=50000 +ellps=intl",
        grid(frange(52.75, 58.25, 0.6875), frange(-24, -18.25, 0.71875)))

    projection_fixture(
        "laea_oblique_grs80.txt",
        "+proj=laea +lat_0=52 +lon_0=10 +x_0=4321000 +y_0=3210000 +ellps=GRS80",
        grid(frange(-20, 40, 7.5), frange(30, 75, 5)), conformal=False)
    projection_fixture(
        "laea_north_polar_grs80.txt",
        "+proj=laea +lat_0=90 +lon_0=-40 +x_0=1000000 +y_0=2000000 +ellps=GRS80",
        grid(frange(-180, 180, 45), [45, 60, 70, 80, 85, 89, 89.99]), conformal=False)
    projection_fixture(
        "laea_south_polar_grs80.txt",
        "+proj=laea +lat_0=-90 +lon_0=30 +x_0=0 +y_0=0 +ellps=GRS80",
        grid(frange(-180, 180, 45), [-45, -60, -70, -80, -85, -89, -89.99]), conformal=False)


def cartesian():
    """lon lat h -> X Y Z on GRS80 and International 1924."""
    points = [(lon, lat, h) for lat in [-89.9, -60, -30, -0.5, 0, 14.6, 16.25, 45, 75, 89.9]
              for lon in [-179.5, -120, -61.2, -0.25, 0, 55.5, 150, 180]
              for h in [-1000, 0, 10000]]
    lines = [f"{lon!r} {lat!r} {h!r} 0" for lon, lat, h in points]
    for name, ellps in [("cartesian_grs80.txt", "GRS80"), ("cartesian_international.txt", "intl")]:
        xyz = run(["cct", "-d", "9", "+proj=cart", f"+ellps={ellps}"], lines)
        rows = [[repr(lon), repr(lat), repr(h)] + out[:3] for (lon, lat, h), out in zip(points, xyz)]
        write(name, [f"cct +proj=cart +ellps={ellps}",
                     "longitude latitude (degrees) h X Y Z (metres)"], rows)


# The seven-parameter transformations of the Antilles and Guyane (EPSG):
# tx ty tz (m), rx ry rz (seconds of arc), scale difference (ppm).
TRANSFORMATIONS = [
    ("425-643", -472.29, -5.63, -304.12, 0.4362, -0.8374, 0.2563, 1.8984),
    ("424-644", 126.93, 547.94, 130.41, -2.7867, 5.1612, -0.8584, 13.8227),
    ("426-645", 137, 248, -430, 0, 0, 0, 0),
    ("407-486", -193.066, 236.993, 105.447, 0.4814, -0.8074, 0.1276, 1.5649),
    ("424-915", 127.744, 547.069, 118.359, -3.1116, 4.9509, -0.8837, 14.1012),
    ("425-915", -471.06, -3.212, -305.843, 0.4752, -0.9978, 0.2068, 2.1353),
    ("426-915", 151.613, 253.832, -429.084, -0.0506, 0.0958, -0.5974, -0.3971),
    ("644-915", 0.7696, -0.8692, -12.0631, -0.32511, -0.21041, -0.0239, 0.2829),
    ("643-915", 1.2239, 2.4156, -1.7598, 0.038, -0.16101, -0.04925, 0.2387),
    ("645-915", 14.6642, 5.2493, 0.1981, -0.06838, 0.09141, -0.58131, -0.4067),
]


def helmert():
    """X Y Z -> forward and inverse similarity, position-vector convention."""
    places = [(-61.5, 16.2, 20), (-61.0, 14.6, -30), (-63.0, 18.0, 0), (-53.0, 4.9, 100),
              (-52.0, 3.5, 1500)]
    cart = run(["cct", "-d", "9", "+proj=cart", "+ellps=GRS80"],
               [f"{lon} {lat} {h} 0" for lon, lat, h in places])
    points = [row[:3] for row in cart]
    rows = []
    for name, tx, ty, tz, rx, ry, rz, ds in TRANSFORMATIONS:
        definition = (f"+proj=helmert +x={tx} +y={ty} +z={tz} +rx={rx} +ry={ry} +rz={rz}"
                      f" +s={ds} +convention=position_vector").split()
        lines = [" ".join(p) + " 0" for p in points]
        forward = run(["cct", "-d", "9"] + definition, lines)
        inverse = run(["cct", "-d", "9", "-I"] + definition, lines)
        for p, f, i in zip(points, forward, inverse):
            rows.append([name] + [repr(v) for v in (tx, ty, tz, rx, ry, rz, ds)] + p + f[:3] + i[:3])
    write("helmert_antilles.txt",
          ["cct +proj=helmert +x=tx +y=ty +z=tz +rx=rx +ry=ry +rz=rz +s=ds"
           " +convention=position_vector (forward, and -I for the inverse)",
           "name tx ty tz (m) rx ry rz (arc seconds) ds (ppm) X Y Z, forward X Y Z,"
           " inverse X Y Z (metres)"],
          rows)


if __name__ == "__main__":
    FIXTURES.mkdir(parents=True, exist_ok=True)
    projections()
    cartesian()
    helmert()
