#!/usr/bin/env python3
"""Writes the small geodetic data files of the loader tests into
tests/fixtures/catalog/ (Windows-1252 bytes, as the program reads them).

Each fixture holds one case of the data-file format; its first line is a
comment that says which (so line numbers in the tests count it).
Run from anywhere: python3 tools/make_catalog_fixtures.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "fixtures", "catalog")

ELG = "ELG 7022 6378388 6356911.9461 297 0.0067226700223333219 International 1924"
LGO = "LGO 1 2 0 Greenwich"
PRELUDE = [ELG, LGO]


def write(name, lines, ending="\n", final=True):
    text = ending.join(lines) + (ending if final and lines else "")
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(text.encode("cp1252"))


def fixture(name, comment, lines, **kw):
    write(name, ["* " + comment] + lines, **kw)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("empty.txt", [])
    fixture("comments_and_blanks.txt", "comment and blank lines only",
            ["", "*ELG 1 2 3 4 5 not read", "", "   ", "* end"])
    fixture("error_after_comments.txt", "the invalid line is line 5",
            ["", "* comment", "", "ELG 7022 6378388 6356911.9461 297 0.0067"])
    fixture("three_parameters.txt", "TSG0 between systems 4 and 5", PRELUDE + [
        "REG 4 7022 1 2D Syst\u00e8me quatre",
        "REG 5 7022 1 3D Syst\u00e8me cinq",
        "TSG0 4 5 10.5 -20 30",
    ])
    fixture("three_parameters_unknown_target.txt", "TSG0 to system 5, never declared",
            PRELUDE + ["REG 4 7022 1 2D Syst\u00e8me quatre", "TSG0 4 5 10.5 -20 30",
                       "REG 5 7022 1 3D Syst\u00e8me cinq"])
    fixture("seven_parameters_eleven_fields.txt", "TSG with one number missing", PRELUDE + [
        "REG 4 7022 1 2D Quatre", "REG 5 7022 1 3D Cinq",
        "TSG 1905 4 5 2 -472.29 -5.63 -304.12 1.8984 0.4362 -0.8374",
    ])
    fixture("ellipsoid_without_name.txt", "ELG with its five numbers and no name",
            ["ELG 7022 6378388 6356911.9461 297 0.0067226700223333219"])
    fixture("ellipsoid_seven_words.txt", "ELG whose name has seven words",
            ["ELG 7 6378137 0 0 0.00669438 un deux  trois\tquatre cinq six sept"])
    fixture("system_lowercase_dimension.txt", "REG with 2d in lower case",
            PRELUDE + ["REG 425 7022 1 2d Guadeloupe : Sainte-Anne"])
    fixture("projection_zone_ninth_field.txt", "PROJ with a ninth field",
            ["PROJ 643 920 2 -61.85 15.80 -60.97 16.55 surplus"])
    fixture("projection_zone_seven_fields.txt", "PROJ with seven fields",
            ["PROJ 643 920 2 -61.85 15.80 -60.97"])
    fixture("longer_keyword.txt", "ELGA is an ELG line; a blank before ELG hides it", [
        "ELGA 3 6378137 0 0 0.00669438 Long mot-cl\u00e9",
        " ELG 4 6378137 0 0 0.00669438 Cach\u00e9",
        "TYPCOORD 643 1 2 3",
    ])
    fixture("system_unknown_ellipsoid.txt", "REG naming ellipsoid 99",
            PRELUDE + ["REG 425 99 1 2D Guadeloupe : Sainte-Anne"])
    fixture("system_unknown_meridian.txt", "REG naming meridian 7",
            PRELUDE + ["REG 425 7022 7 2D Guadeloupe : Sainte-Anne"])
    fixture("system_before_ellipsoid.txt", "REG read before any ELG or LGO line",
            ["REG 425 7022 1 2D Guadeloupe : Sainte-Anne"] + PRELUDE)
    fixture("projection_before_meridian.txt", "PRC read before any LGO line", [
        ELG,
        "PRC 220 0 7022 500000 0 1 2 -63 0 0.9996 0 0 0 2 UTM Nord fuseau 20",
        LGO,
    ])
    # 255 characters is the longest line; one more is refused.
    longest = "REA 6" + "".join(" " + letter * 49 for letter in "abcde")
    assert len(longest) == 255
    fixture("longest_line.txt", "a line of 255 characters", [longest])
    fixture("line_too_long.txt", "a line of 256 characters", [longest + "z"])
    fixture("name_word_80.txt", "a name word of 80 characters",
            ["REA 6 " + "n" * 80 + " court"])
    fixture("name_word_81.txt", "a name word of 81 characters",
            ["REA 6 court " + "n" * 81])
    fixture("name_word_81_sixth.txt", "a long sixth name word is not read",
            ["REA 6 un deux trois quatre cinq " + "n" * 81])
    codes = " ".join(str(c) for c in range(1, 13))
    fixture("unit_twelve_values.txt", "UNIT with twelve values", ["UNIT 915 " + codes])
    fixture("unit_thirteen_values.txt", "UNIT with thirteen values", ["UNIT 915 " + codes + " 13"])
    fixture("geoid_grid_twelve_codes.txt", "GR1D with twelve vertical codes",
            ["GR1D RAF09.mnt 915 " + codes])
    fixture("geoid_grid_thirteen_codes.txt", "GR1D with thirteen vertical codes",
            ["GR1D RAF09.mnt 915 " + codes + " 13"])
    fixture("crlf.txt", "CR LF line ends", PRELUDE + ["REA 14 KRL 1987 Martinique",
                                                       "REA x invalide"], ending="\r\n")
    fixture("no_final_line_feed.txt", "the last line has no line feed",
            ["REA 16 NGG 1977 Guyane"], final=False)
    fixture("duplicate_codes.txt", "two ellipsoids with code 1", [
        "ELG 1 6378388 0 297 0.0067226700223333219 Premier",
        "ELG 1 6378137 0 298.257222101 0.0066943800229007869 Second",
    ])
    fixture("stops_at_first_error.txt", "nothing after the invalid line is read",
            ["REA 6 Premier", "REA sept", "REA 8 Dernier"])
    fixture("percent_in_line.txt", "an invalid line holding % signs",
            ["REA %d %s 100%"])
    # Systems declared on both sides of the transformations that name them:
    # records must keep pointing at the records they were resolved to.
    many = PRELUDE + ["REG 1 7022 1 2D Un", "REG 2 7022 1 3D Deux", "TSG0 1 2 1 2 3"]
    many += ["ELG %d 6378137 0 0 0.0066943800229007869 E%d" % (c, c) for c in range(10, 400)]
    many += ["REG %d %d 1 3D R%d" % (c, c, c) for c in range(10, 400)]
    many += ["TSG %d 1 %d 2 1 2 3 0 0 0 0" % (c, c) for c in range(10, 400)]
    fixture("many_records.txt", "references stay valid while lists grow", many)
    fixture("every_line_type.txt", "one line of each type", PRELUDE + [
        "LGO 2 3 2.5969212963 Paris",
        "REG 643 7022 1 3D Guadeloupe : WGS84",
        "REG 915 7022 2 3D Antilles : RGAF09",
        "REA 53 KRL 2008 La D\u00e9sirade",
        "PRC 920 0 7022 500000 0 1 2 -63 0 0.9996 0 0 0 2 UTM Nord fuseau 20 (GRS80)",
        "TSG 5495 643 915 2 1.2239 2.4156 -1.7598 0.2387 0.038 -0.16101 -0.04925",
        "ZNE 643 2 -61.85 15.80 -60.97 16.55",
        "PROJ 643 920 2 -61.85 15.80 -60.97 16.55",
        "TYPCOOR 643 1 2 3 9",
        "UNIT 643 1 2 3 4 5 6 10 11 12",
        "UNIT 644",
        "GR1D RAF09.mnt 643 6 7 8 53",
        "GR3D gr3dANT.txt 643 915",
        "XYZ lines of no known keyword are passed over",
    ])


if __name__ == "__main__":
    main()
