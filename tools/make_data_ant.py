#!/usr/bin/env python3
"""Writes data/DataANT.txt, Lorvi's geodetic data file for the French Antilles
and Guyane (Windows-1252 bytes), from the published figures of the EPSG
Geodetic Parameter Dataset gathered below, and declares the demonstration
grids that tools/make_demo_grids.py writes under data/grilles/. Writes
data/EpsgANT.txt beside it: the EPSG codes of its systems and of their
projected systems, read from PROJ's copy of the EPSG database (proj.db of
Debian's proj-data).

    python3 tools/make_data_ant.py          # write the files
    python3 tools/make_data_ant.py --check  # also compare with PROJ's database

--check needs PROJ's command-line tools (Debian proj-bin): it compares every
area of use below (those of the vertical systems of the geoid grids too) with
the one projinfo gives for the same EPSG code, and
runs the published check figure of the 643 -> 915 transformation through cct.
"""
import math
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "DataANT.txt")
EPSG_OUT = os.path.join(HERE, "..", "data", "EpsgANT.txt")
PROJ_DB = "/usr/share/proj/proj.db"

DEGREES = 2  # angle unit code of every angle of this file
GREENWICH = 1
ALL_UNITS = [1, 2, 3, 4, 5, 6, 10, 11, 12]

# code, a, b = a(1 - f), 1/f, e2 = 2f - f^2, name, EPSG code
ELLIPSOIDS = [
    (7022, "6378388", "6356911.9461", "297", "0.0067226700223333219",
     "International 1924 (Hayford)", 7022),
    (7019, "6378137", "6356752.3141", "298.257222101", "0.0066943800229007869",
     "GRS 1980", 7019),
    (7030, "6378137", "6356752.3142", "298.257223563", "0.0066943799901413165",
     "WGS 84", 7030),
]
HAYFORD, GRS80 = 7022, 7019

# code, ellipsoid, dimension, name (as the usage text lists it), datum,
# area of use (south, north, west, east), EPSG code of the geographic system
SYSTEMS = [
    (407, HAYFORD, "2D", "Guyane : CSG1967 (KRL 1995)", "CSG67",
     (3.43, 5.81, -54.45, -51.61), 4623),
    (424, HAYFORD, "2D", "Martinique : Fort Desaix", "Martinique 1938",
     (14.35, 14.93, -61.29, -60.76), 4625),
    (425, HAYFORD, "2D", "Guadeloupe : Sainte-Anne", "Guadeloupe 1948",
     (15.80, 16.55, -61.85, -60.97), 4622),
    (426, HAYFORD, "2D", "St-Martin St-Barth : Fort Marigot", "Fort Marigot",
     (17.82, 18.17, -63.21, -62.73), 4621),
    (486, GRS80, "3D", "Guyane : RGFG95", "RGFG95",
     (2.11, 8.88, -54.61, -49.45), 4624),
    (643, GRS80, "3D", "Guadeloupe : WGS84", "RRAF 1991 en Guadeloupe",
     (15.80, 16.55, -61.85, -60.97), None),
    (644, GRS80, "3D", "Martinique : WGS84", "RRAF 1991 en Martinique",
     (14.35, 14.93, -61.29, -60.76), None),
    (645, GRS80, "3D", "St-Martin St-Barth : WGS84", "RRAF 1991 à St-Martin et St-Barthélemy",
     (17.82, 18.17, -63.21, -62.73), None),
    (915, GRS80, "3D", "Antilles : RGAF09", "RGAF09",
     (14.08, 18.53, -63.66, -57.52), 5489),
]
# RRAF 1991 (EPSG 4558) covers the three groups of islands; each of 643, 644
# and 645 takes the area of its own islands, that of the local datum.
RRAF_1991 = 4558
AREA_SOURCES = {643: 4622, 644: 4625, 645: 4621}


def area_source(code, epsg):
    return AREA_SOURCES.get(code, epsg)

VERTICAL_SYSTEMS = [
    (6, "KRL 1988 Grande-Terre Basse-Terre"),
    (7, "KRL 1988 Marie-Galante"),
    (53, "KRL 2008 La Désirade"),
    (8, "KRL 1988 Les Saintes"),
    (12, "KRL 1988 Saint-Barthélemy"),
    (9, "KRL 1988 Saint-Martin"),
    (14, "KRL 1987 Martinique"),
    (16, "NGG 1977 Guyane"),
]

# UTM North: latitude of origin 0, scale 0.9996, false easting 500000 m.
# code, central meridian, ellipsoid, name
PROJECTIONS = [
    (220, -63, HAYFORD, "UTM Nord fuseau 20"),
    (221, -57, HAYFORD, "UTM Nord fuseau 21"),
    (222, -51, HAYFORD, "UTM Nord fuseau 22"),
    (920, -63, GRS80, "UTM Nord fuseau 20 (GRS80)"),
    (921, -57, GRS80, "UTM Nord fuseau 21 (GRS80)"),
    (922, -51, GRS80, "UTM Nord fuseau 22 (GRS80)"),
]
TRANSVERSE_MERCATOR = 2

# Area of use of each system-projection pair: that of the EPSG projected
# system, within the area of the system itself.
# system, projection, (south, north, west, east), EPSG code, EPSG name
PROJECTION_ZONES = [
    (407, 221, (4.84, 5.69, -54.45, -54.0), 3312, "CSG67 / UTM zone 21N"),
    (407, 222, (3.43, 5.81, -54.0, -51.61), 2971, "CSG67 / UTM zone 22N"),
    (486, 921, (2.11, 5.69, -54.61, -54.0), 3313, "RGFG95 / UTM zone 21N"),
    (486, 922, (2.17, 8.88, -54.0, -49.45), 2972, "RGFG95 / UTM zone 22N"),
    (424, 220, (14.35, 14.93, -61.29, -60.76), 2973, "Martinique 1938 / UTM zone 20N"),
    (425, 220, (15.80, 16.55, -61.85, -60.97), 2970, "Guadeloupe 1948 / UTM zone 20N"),
    (426, 220, (17.82, 18.17, -63.21, -62.73), 2969, "Fort Marigot / UTM zone 20N"),
    (643, 920, (15.80, 16.55, -61.85, -60.97), 4559, "RRAF 1991 / UTM zone 20N"),
    (644, 920, (14.35, 14.93, -61.29, -60.76), 4559, "RRAF 1991 / UTM zone 20N"),
    (645, 920, (17.82, 18.17, -63.21, -62.73), 4559, "RRAF 1991 / UTM zone 20N"),
    (915, 920, (14.08, 18.31, -63.66, -60.0), 5490, "RGAF09 / UTM zone 20N"),
]

# Precision classes of the output (their texts): the class whose range holds
# EPSG's stated accuracy.
ACCURACY_CLASSES = {
    "0.1": (2, "de 5 à 10cm"),        # 0.1 m is the upper end of 5 to 10 cm
    "1": (10, "inférieure à 1m"),
    "10": (99, "supérieure à 1m"),
}

# Seven parameters, position-vector convention (x' = tx + (1+d)x + ry.z - rz.y, ...).
# code (EPSG), from, to, tx, ty, tz (m), rx, ry, rz ("), ds (ppm), accuracy (m), note
SEVEN_PARAMETERS = [
    (1905, 425, 643, "-472.29", "-5.63", "-304.12", "0.4362", "-0.8374", "0.2563", "1.8984",
     "0.1", ""),
    (1910, 424, 644, "126.93", "547.94", "130.41", "-2.7867", "5.1612", "-0.8584", "13.8227",
     "0.1", ""),
    (1903, 426, 645, "137", "248", "-430", "0", "0", "0", "0", "10", "translations seules"),
    (1908, 407, 486, "-193.066", "236.993", "105.447", "0.4814", "-0.8074", "0.1276", "1.5649",
     "1", ""),
    (5491, 424, 915, "127.744", "547.069", "118.359", "-3.1116", "4.9509", "-0.8837", "14.1012",
     "0.1", ""),
    (5492, 425, 915, "-471.06", "-3.212", "-305.843", "0.4752", "-0.9978", "0.2068", "2.1353",
     "10", ""),
    (5493, 426, 915, "151.613", "253.832", "-429.084", "-0.0506", "0.0958", "-0.5974", "-0.3971",
     "10", ""),
    (5494, 644, 915, "0.7696", "-0.8692", "-12.0631", "-0.32511", "-0.21041", "-0.0239", "0.2829",
     "0.1", "Martinique"),
    (5495, 643, 915, "1.2239", "2.4156", "-1.7598", "0.038", "-0.16101", "-0.04925", "0.2387",
     "0.1", "Guadeloupe"),
    (5496, 645, 915, "14.6642", "5.2493", "0.1981", "-0.06838", "0.09141", "-0.58131", "-0.4067",
     "0.1", "St-Martin et St-Barthélemy"),
]

# Three translations, to place points in the datum-shift grids.
# from, to, tx, ty, tz (m), EPSG code, note
THREE_PARAMETERS = [
    (425, 643, "-467", "-16", "-300", 1904, ""),
    (424, 644, "186", "482", "151", 1909, ""),
    (407, 486, "-186", "230", "110", 1906, "publiée vers WGS 84"),
    (426, 645, "137", "248", "-430", 1903, ""),
]

# Demonstration geoid grids, one per vertical system, cut from the global
# EGM96 model by tools/make_demo_grids.py (the official height reference
# surfaces of these vertical systems are not available). A grid is listed
# once for each geodetic system paired with its vertical system in the usage
# text: the engine uses it when the source or the result is in that system.
# vertical code, EPSG code of the vertical system, its area of use (south,
# north, west, east; EPSG, as PROJ's database gives it), file (relative to
# the program directory; its extension names its format), geodetic systems
GEOID_GRIDS = [
    (6, 5757, (15.88, 16.55, -61.85, -61.15),
     "grilles/geoide_demo_grande_terre_basse_terre.mnt", (643, 915)),
    (7, 5617, (15.80, 16.05, -61.39, -61.13), "grilles/geoide_demo_marie_galante.mnt", (643, 915)),
    (53, 9130, (16.26, 16.38, -61.13, -60.97), "grilles/geoide_demo_la_desirade.mnt", (643, 915)),
    (8, 5616, (15.80, 15.94, -61.68, -61.52), "grilles/geoide_demo_les_saintes.mnt", (643, 915)),
    (12, 5619, (17.82, 17.98, -62.92, -62.73), "grilles/geoide_demo_saint_barthelemy.asc",
     (645, 915)),
    (9, 5620, (18.01, 18.17, -63.21, -62.96), "grilles/geoide_demo_saint_martin.asc", (645, 915)),
    (14, 5756, (14.35, 14.93, -61.29, -60.76), "grilles/geoide_demo_martinique.gra", (644, 915)),
    (16, 5755, (2.11, 5.81, -54.61, -51.61), "grilles/geoide_demo_guyane.egm", (486,)),
]

# Demonstration datum-shift grid Sainte-Anne (425) -> RGAF09 (915): three
# translations per node, made by tools/make_demo_grids.py from the seven
# parameters of EPSG 5492 (see SHIFT_GRID_PAIR) over the area of use of 425.
SHIFT_GRID_FILE = "grilles/sainte_anne_rgaf09_demo.mnt"
SHIFT_GRID_PAIR = (425, 915)
SHIFT_GRID_EPSG = 5492

MAX_LINE = 255


# Geodesy of the derived figures (the program's own formulas).

ARC_SECOND = math.pi / 180 / 3600
PPM = 1e-6


def ellipsoid(code):
    """(a, e2) of an ellipsoid of this file."""
    row = next(e for e in ELLIPSOIDS if e[0] == code)
    return float(row[1]), float(row[4])


def system_row(code):
    return next(s for s in SYSTEMS if s[0] == code)


def system_ellipsoid(code):
    return ellipsoid(system_row(code)[1])


def system_area(code):
    return system_row(code)[5]


def seven_parameter_row(source, target):
    return next(t for t in SEVEN_PARAMETERS if t[1] == source and t[2] == target)


def cartesian(longitude, latitude, height, a, e2):
    """Geocentric X, Y, Z of a point given in degrees and metres; N is the
    radius of curvature in the prime vertical."""
    lam, phi = math.radians(longitude), math.radians(latitude)
    n = a / math.sqrt(1 - e2 * math.sin(phi) ** 2)
    return ((n + height) * math.cos(phi) * math.cos(lam),
            (n + height) * math.cos(phi) * math.sin(lam),
            (n * (1 - e2) + height) * math.sin(phi))


def similarity(source, target):
    """Seven parameters of the TSG line source -> target in formula units:
    tx, ty, tz (m), d (pure number), rx, ry, rz (radians)."""
    tx, ty, tz, rx, ry, rz, ds = (float(v) for v in seven_parameter_row(source, target)[3:10])
    return tx, ty, tz, ds * PPM, rx * ARC_SECOND, ry * ARC_SECOND, rz * ARC_SECOND


def similarity_forward(p, point):
    """X' = T + (1 + d) X + r x X (position vector, small rotations)."""
    tx, ty, tz, d, rx, ry, rz = p
    x, y, z = point
    s = 1 + d
    return (tx + s * x + ry * z - rz * y,
            ty + s * y + rz * x - rx * z,
            tz + s * z + rx * y - ry * x)


def similarity_inverse(p, point):
    """The exact inverse of similarity_forward: (s^2 I - s K + r r^T)(X' - T)
    / (s (s^2 + |r|^2)), K the skew-symmetric matrix of r."""
    tx, ty, tz, d, rx, ry, rz = p
    u, v, w = point[0] - tx, point[1] - ty, point[2] - tz
    s = 1 + d
    s2 = s * s
    delta = s * (s2 + rx * rx + ry * ry + rz * rz)
    return (((s2 + rx * rx) * u + (s * rz + rx * ry) * v + (rx * rz - s * ry) * w) / delta,
            ((rx * ry - s * rz) * u + (s2 + ry * ry) * v + (ry * rz + s * rx) * w) / delta,
            ((s * ry + rx * rz) * u + (ry * rz - s * rx) * v + (s2 + rz * rz) * w) / delta)


def placement_translation():
    """Translations of the TSG0 line of the shift grid's pair: the
    displacement that its similarity gives at the centre of the source
    system's area of use, on the ellipsoid (height 0), to the millimetre."""
    source, target = SHIFT_GRID_PAIR
    south, north, west, east = system_area(source)
    centre = cartesian((west + east) / 2, (south + north) / 2, 0.0, *system_ellipsoid(source))
    moved = similarity_forward(similarity(source, target), centre)
    return tuple(round(m - c, 3) for m, c in zip(moved, centre))


def number(value):
    return ("%.6f" % value).rstrip("0").rstrip(".")


def zone_fields(area):
    south, north, west, east = area
    return "%d %s %s %s %s" % (DEGREES, number(west), number(south), number(east), number(north))


def lines():
    out = []
    add = out.append
    add("* Lorvi - fichier de données géodésiques des Antilles françaises et de la Guyane")
    add("* Sources : EPSG Geodetic Parameter Dataset (codes EPSG cités à chaque section).")
    add("* Codes des systèmes, des systèmes altimétriques et des projections : ceux de Lorvi.")
    add("* Angles en degrés décimaux (unité 2), longitudes comptées depuis Greenwich.")
    add("* Fichier produit par tools/make_data_ant.py.")
    add("")
    add("* Ellipsoïdes : ELG code a(m) b(m) 1/f e2 nom")
    add("* b = a(1 - f) et 1/f sont donnés pour mémoire ; e2 = 2f - f².")
    for code, a, b, inv_f, e2, name, epsg in ELLIPSOIDS:
        add("* EPSG %d" % epsg)
        add("ELG %d %s %s %s %s %s" % (code, a, b, inv_f, e2, name))
    add("")
    add("* Méridien origine : LGO code unité longitude nom (EPSG 8901)")
    add("LGO %d %d 0 Greenwich" % (GREENWICH, DEGREES))
    add("")
    add("* Systèmes géodésiques : REG code ellipsoïde méridien 2D|3D nom")
    add("* Les systèmes des anciennes triangulations sont 2D : pas de hauteur ellipsoïdale.")
    for code, ellipsoid, dimension, name, datum, _, epsg in SYSTEMS:
        source = "EPSG %d" % epsg if epsg else "RRAF 1991 (EPSG %d)" % RRAF_1991
        add("* %s, %s" % (datum, source))
        add("REG %d %d %d %s %s" % (code, ellipsoid, GREENWICH, dimension, name))
    add("")
    add("* Systèmes altimétriques : REA code nom")
    for code, name in VERTICAL_SYSTEMS:
        add("REA %d %s" % (code, name))
    add("")
    add("* Projections : PRC code variante ellipsoïde X0 Y0 méridien unité lambda0 phi0 k0")
    add("*               phi1 phi2 réserve méthode nom")
    add("* Mercator transverse (méthode %d), UTM Nord : phi0 0, k0 0.9996, X0 500000 m, Y0 0."
        % TRANSVERSE_MERCATOR)
    for code, meridian, ellipsoid, name in PROJECTIONS:
        add("PRC %d 0 %d 500000 0 %d %d %d 0 0.9996 0 0 0 %d %s"
            % (code, ellipsoid, GREENWICH, DEGREES, meridian, TRANSVERSE_MERCATOR, name))
    add("")
    add("* Transformations à sept paramètres, convention « position vector » :")
    add("* TSG code source cible classe tx ty tz(m) échelle(ppm) rx ry rz(\")")
    add("* Code = code EPSG de la transformation. Classe de précision selon l'exactitude EPSG :")
    for accuracy, (klass, text) in ACCURACY_CLASSES.items():
        add("*   exactitude %s m : classe %d (%s)" % (accuracy, klass, text))
    for (code, source, target, tx, ty, tz, rx, ry, rz, ds, accuracy, note) in SEVEN_PARAMETERS:
        klass = ACCURACY_CLASSES[accuracy][0]
        add("* EPSG %d%s, exactitude %s m" % (code, " (%s)" % note if note else "", accuracy))
        add("TSG %d %d %d %d %s %s %s %s %s %s %s"
            % (code, source, target, klass, tx, ty, tz, ds, rx, ry, rz))
    add("")
    add("* Transformations à trois translations (placement des points dans les grilles) :")
    add("* TSG0 source cible tx ty tz(m)")
    for source, target, tx, ty, tz, epsg, note in THREE_PARAMETERS:
        add("* EPSG %d%s" % (epsg, " (%s)" % note if note else ""))
        add("TSG0 %d %d %s %s %s" % (source, target, tx, ty, tz))
    source, target = SHIFT_GRID_PAIR
    south, north, west, east = system_area(source)
    add("* Déduite de la similitude EPSG %d ci-dessus : son déplacement au centre de la zone"
        % SHIFT_GRID_EPSG)
    add("* du système %d (longitude %s, latitude %s, hauteur 0), au millimètre."
        % (source, number((west + east) / 2), number((south + north) / 2)))
    add("TSG0 %d %d %s" % (source, target, " ".join("%.3f" % t for t in placement_translation())))
    add("")
    add("* Zones de validité des systèmes (domaine d'emploi EPSG) :")
    add("* ZNE système unité ouest sud est nord")
    for code, _, _, _, datum, area, epsg in SYSTEMS:
        add("* EPSG %d" % area_source(code, epsg))
        add("ZNE %d %s" % (code, zone_fields(area)))
    add("")
    add("* Zones de validité des projections (domaine d'emploi EPSG du système projeté) :")
    add("* PROJ système projection unité ouest sud est nord")
    for system, projection, area, epsg, name in PROJECTION_ZONES:
        add("* EPSG %d %s" % (epsg, name))
        add("PROJ %d %d %s" % (system, projection, zone_fields(area)))
    add("")
    add("* Types de coordonnées admis : 1 cartésiennes, 2 géographiques, 3 planes")
    add("* (les systèmes 2D n'admettent pas de coordonnées cartésiennes).")
    for code, _, dimension, *_ in SYSTEMS:
        add("TYPCOOR %d %s" % (code, "2 3" if dimension == "2D" else "1 2 3"))
    add("")
    add("* Unités d'angle admises pour chaque système.")
    for code, *_ in SYSTEMS:
        add("UNIT %d %s" % (code, " ".join(str(u) for u in ALL_UNITS)))
    add("")
    out += grid_lines()
    return out


def grid_lines():
    out = []
    add = out.append
    add("* Grilles de géoïde : GR1D fichier système-géodésique systèmes-altimétriques")
    add("* GRILLES DE DÉMONSTRATION, découpées par tools/make_demo_grids.py dans le modèle")
    add("* global EGM96 (fichier egm96_15.gtx de proj-data, noeuds tous les 15'), sans")
    add("* rééchantillonnage : ondulation d'EGM96 par rapport à WGS 84, employée telle quelle")
    add("* pour les systèmes sur GRS 80. Ce ne sont pas les surfaces de référence officielles")
    add("* des systèmes altimétriques : les altitudes obtenues ne valent qu'à titre d'exemple.")
    add("* Chaque grille couvre la zone d'emploi EPSG de son système altimétrique, avec au")
    add("* moins un noeud de marge, et sert pour chaque système géodésique qui lui est associé.")
    names = dict(VERTICAL_SYSTEMS)
    for vertical, epsg, area, file_name, systems in GEOID_GRIDS:
        south, north, west, east = area
        add("* %s (EPSG %d), zone d'emploi : ouest %s sud %s est %s nord %s"
            % (names[vertical], epsg, number(west), number(south), number(east), number(north)))
        for system in systems:
            add("GR1D %s %d %d" % (file_name, system, vertical))
    add("")
    source, target = SHIFT_GRID_PAIR
    add("* Grille de changement de système géodésique : GR3D fichier système système")
    add("* GRILLE DE DÉMONSTRATION, calculée par tools/make_demo_grids.py : chaque noeud porte")
    add("* les translations que donne la similitude EPSG %d (%d -> %d ci-dessus) au point"
        % (SHIFT_GRID_EPSG, source, target))
    add("* qu'elle amène sur ce noeud ; ce n'est pas une grille officielle. La ligne TSG0")
    add("* %d %d y place les points." % (source, target))
    add("GR3D %s %d %d" % (SHIFT_GRID_FILE, source, target))
    return out


def write():
    text = "".join(line + "\n" for line in lines())
    for line in text.splitlines():
        assert len(line.encode("cp1252")) <= MAX_LINE, line
    with open(OUT, "wb") as f:
        f.write(text.encode("cp1252"))


# EPSG codes of the parameters of a transverse Mercator conversion.
TM_METHOD = 9807
TM_PARAMETERS = {8801: "latitude of origin", 8802: "central meridian", 8805: "scale",
                 8806: "false easting", 8807: "false northing"}


def geographic_code(code, epsg):
    """EPSG code of the geographic system of catalog system `code`."""
    return epsg if epsg else RRAF_1991


def epsg_geographic(db, epsg):
    """(name, ellipsoid code) of a geographic 2D system of the database."""
    row = db.execute("SELECT c.name, d.ellipsoid_code FROM geodetic_crs c JOIN geodetic_datum d "
                     "ON d.auth_name = c.datum_auth_name AND d.code = c.datum_code "
                     "WHERE c.auth_name = 'EPSG' AND c.code = ? AND c.type = 'geographic 2D' "
                     "AND c.deprecated = 0", (str(epsg),)).fetchone()
    assert row, "EPSG %d is no geographic 2D system of proj.db" % epsg
    return row[0], int(row[1])


def epsg_projected(db, base):
    """(code, name, central meridian) of every UTM North system on `base`."""
    found = []
    for code, name, conv_auth, conv_code in db.execute(
            "SELECT code, name, conversion_auth_name, conversion_code FROM projected_crs "
            "WHERE auth_name = 'EPSG' AND geodetic_crs_auth_name = 'EPSG' "
            "AND geodetic_crs_code = ? AND deprecated = 0", (str(base),)):
        row = db.execute("SELECT method_code, " + ", ".join(
            "param%d_code, param%d_value" % (k, k) for k in range(1, 8)) +
            " FROM conversion WHERE auth_name = ? AND code = ?", (conv_auth, conv_code)).fetchone()
        params = {int(row[k]): row[k + 1] for k in range(1, 15, 2) if row[k] is not None}
        utm_north = (int(row[0]) == TM_METHOD and params.get(8801) == 0
                     and params.get(8805) == 0.9996 and params.get(8806) == 500000
                     and params.get(8807) == 0)
        assert utm_north, "EPSG %s: not a UTM North projection" % code
        found.append((int(code), name, params[8802]))
    return sorted(found)


def catalog_projection(meridian, ellipsoid):
    """The catalog projection with this central meridian on this ellipsoid."""
    return next(p[0] for p in PROJECTIONS if p[1] == meridian and p[2] == ellipsoid)


def epsg_rows(db):
    """(EPSG code, system, projection or 0, EPSG name) for every system."""
    rows = []
    for code, ellipsoid, _, _, _, _, epsg in SYSTEMS:
        base = geographic_code(code, epsg)
        name, epsg_ellipsoid = epsg_geographic(db, base)
        assert epsg_ellipsoid == ellipsoid, "EPSG %d: ellipsoid %d" % (base, epsg_ellipsoid)
        rows.append((base, code, 0, name))
        for projected, projected_name, meridian in epsg_projected(db, base):
            rows.append((projected, code, catalog_projection(meridian, ellipsoid), projected_name))
    return rows


def epsg_lines(db):
    out = ["* Lorvi - codes EPSG des systèmes géodésiques et des projections de DataANT.txt",
           "* Fichier produit par tools/make_data_ant.py depuis la base EPSG de PROJ (proj.db).",
           "* EPSG code-EPSG système projection nom-EPSG (projection 0 : système géographique)",
           "* Un code EPSG de plusieurs systèmes (RRAF 1991 : 643, 644, 645) est refusé :",
           "* ces systèmes se désignent par leur code.",
           ""]
    for epsg, system, projection, name in epsg_rows(db):
        out.append("EPSG %d %d %d %s" % (epsg, system, projection, name))
    return out


def write_epsg():
    import sqlite3
    db = sqlite3.connect("file:%s?mode=ro" % PROJ_DB, uri=True)
    text = "".join(line + "\n" for line in epsg_lines(db))
    for line in text.splitlines():
        assert len(line.encode("cp1252")) <= MAX_LINE, line
    with open(EPSG_OUT, "wb") as f:
        f.write(text.encode("cp1252"))


def projinfo_bbox(epsg):
    wkt = subprocess.run(["projinfo", "EPSG:%d" % epsg, "-o", "WKT2_2019", "-q"],
                         capture_output=True, text=True, check=True).stdout
    start = wkt.index("BBOX[") + len("BBOX[")
    south, west, north, east = (float(v) for v in wkt[start:wkt.index("]", start)].split(","))
    return south, north, west, east


def compare_operation(code, expected, accuracy):
    """Compares our parameters of EPSG operation `code` with PROJ's; 0 when equal."""
    text = subprocess.run(["projinfo", "-k", "operation", "EPSG:%d" % code],
                          capture_output=True, text=True, check=True).stdout
    helmert = text[text.index("+proj=helmert"):].split("+step")[0].split()
    params = dict(word[1:].split("=", 1) for word in helmert if "=" in word)
    failures = 0
    for key, value in expected.items():
        if float(value) != float(params.get(key, "0")):
            print("EPSG %d: %s = %s, PROJ has %s" % (code, key, value, params.get(key)))
            failures += 1
    if expected.keys() >= {"rx"} and params.get("convention") != "position_vector":
        if any(float(expected[k]) != 0 for k in ("rx", "ry", "rz")):
            print("EPSG %d: convention %s" % (code, params.get("convention")))
            failures += 1
    stated = re.search(r"OPERATIONACCURACY\[([0-9.]+)\]", text)
    if accuracy is not None and (stated is None or float(stated.group(1)) != float(accuracy)):
        print("EPSG %d: accuracy is not %s m" % (code, accuracy))
        failures += 1
    return failures


def check():
    failures = 0
    areas = [(a, area_source(code, epsg), "ZNE %d" % code)
             for code, _, _, _, _, a, epsg in SYSTEMS]
    areas += [(a, epsg, "PROJ %d %d" % (s, p)) for s, p, a, epsg, _ in PROJECTION_ZONES
              if epsg != 4559]
    areas += [(a, epsg, "GR1D %s" % name) for _, epsg, a, name, _ in GEOID_GRIDS]
    for area, epsg, what in areas:
        reference = projinfo_bbox(epsg)
        if any(abs(x - y) > 1e-9 for x, y in zip(area, reference)):
            print("%s: area %s, EPSG %d gives %s" % (what, area, epsg, reference))
            failures += 1
    # RRAF 1991 / UTM 20N: the islands' areas lie within it.
    s, n, w, e = projinfo_bbox(4559)
    for system, _, (south, north, west, east), epsg, _ in PROJECTION_ZONES:
        if epsg == 4559 and not (s <= south and north <= n and w <= west and east <= e):
            print("PROJ %d: outside EPSG 4559 %s" % (system, (s, n, w, e)))
            failures += 1
    # Ellipsoids: e2 and b follow from a and 1/f.
    for code, a, b, inv_f, e2, name, _ in ELLIPSOIDS:
        f = 1 / float(inv_f)
        if abs(float(e2) - (2 * f - f * f)) > 1e-17 or abs(float(b) - float(a) * (1 - f)) > 1e-4:
            print("ELG %d: e2 or b does not follow from a and 1/f" % code)
            failures += 1
    # Transformation parameters and accuracies as PROJ's copy of EPSG has them.
    for (code, _, _, tx, ty, tz, rx, ry, rz, ds, accuracy, _) in SEVEN_PARAMETERS:
        expected = {"x": tx, "y": ty, "z": tz, "rx": rx, "ry": ry, "rz": rz, "s": ds}
        failures += compare_operation(code, expected, accuracy)
    for (_, _, tx, ty, tz, code, _) in THREE_PARAMETERS:
        failures += compare_operation(code, {"x": tx, "y": ty, "z": tz}, None)
    # Published check figure: E 657349.300 N 1798516.672 (UTM 20 North, GRS80,
    # system 643) is longitude -61.52753671, latitude 16.26230511 in 915.
    _, _, _, tx, ty, tz, rx, ry, rz, ds, _, _ = next(t for t in SEVEN_PARAMETERS if t[0] == 5495)
    pipeline = ("+proj=pipeline +step +inv +proj=utm +zone=20 +ellps=GRS80 "
                "+step +proj=cart +ellps=GRS80 "
                "+step +proj=helmert +x=%s +y=%s +z=%s +rx=%s +ry=%s +rz=%s +s=%s "
                "+convention=position_vector "
                "+step +inv +proj=cart +ellps=GRS80" % (tx, ty, tz, rx, ry, rz, ds))
    out = subprocess.run(["cct", "-d", "8"] + pipeline.split(), input="657349.300 1798516.672 0 0\n",
                         capture_output=True, text=True, check=True).stdout.split()
    lon, lat = float(out[0]), float(out[1])
    print("check figure: longitude %.8f latitude %.8f (published -61.52753671 16.26230511)"
          % (lon, lat))
    if abs(lon + 61.52753671) > 5e-9 or abs(lat - 16.26230511) > 5e-9:
        failures += 1
    # Every EPSG code of the EPSG file names, for projinfo, the system it is
    # written with.
    for line in open(EPSG_OUT, encoding="cp1252"):
        if line.startswith("EPSG "):
            _, code, _, _, name = line.rstrip("\n").split(" ", 4)
            described = subprocess.run(["projinfo", "EPSG:" + code, "-o", "WKT2_2019", "-q"],
                                       capture_output=True, text=True, check=True).stdout
            if '"%s"' % name not in described.splitlines()[0]:
                print("EPSG %s: projinfo does not name it %s" % (code, name))
                failures += 1
    print("PROJ agrees" if failures == 0 else "%d disagreement(s)" % failures)
    return failures


if __name__ == "__main__":
    write()
    write_epsg()
    if "--check" in sys.argv[1:]:
        sys.exit(1 if check() else 0)
