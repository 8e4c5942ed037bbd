#!/usr/bin/env python3
"""File-mode speed of Lorvi's grid conversions against PROJ, measured in the
same run on the same file of Guadeloupe points (the input of
bench/file_mode_vs_cs2cs.py: longitude, latitude, height; fixed seed).

  geoid  heights to altitudes in RGAF09 (915), vertical system 6, with the
         shipped demonstration geoid grid (EGM96 nodes), beside
         cct +proj=vgridshift +grids=egm96_15.gtx +multiplier=-1 (h - N).
  tiff   the geoid case with egm96_15.gtx as a Geodetic TIFF (deflate,
         floating-point predictor, tiles; made with gdal_translate) as the
         only geoid grid of the data file, beside cct +proj=vgridshift on the
         same TIFF.
  shift  Sainte-Anne (425) to RGAF09 (915) in UTM 20 (projection 920) with
         the shipped datum-shift grid (-type 2), beside cs2cs doing the
         seven-parameter change (EPSG 5492) and the projection.

Prints points per second for both, their ratio (Lorvi / PROJ, at least 1.0
is the target), the peak resident memory of each run and the largest
difference between the two outputs over the first 10000 lines: altitudes
(the geoid grid holds EGM96's own nodes) or eastings and northings (the shift
grid reproduces the similarity to a few millimetres).

Usage: python3 bench/grids_vs_proj.py [build/Lorvi] [line count]
       (defaults: build/Lorvi, 1000000 lines; best of 3 runs each)
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from file_mode_vs_cs2cs import (CS2CS, REPEATS, ROOT, best, largest_difference,  # noqa: E402
                                make_input, run_lorvi as run_lorvi_with, timed)

LORVI_COMMON = ["-init", "LorviANT.ini", "-mode", "1", "-typcoor1", "2", "2", "1"]
CASES = {
    # Layouts: 4 Lon Lat Hauteur in, 3 Lon Lat Altitude out.
    "geoid": {
        "lorvi": ["-type", "1", "-alt", "1", "6", "-sys1", "915", "-sys2", "915",
                  "-typcoor2", "2", "2", "1", "-f1", "4", "in.txt", "-f2", "3", "out_lorvi.txt"],
        "proj": ["cct", "-d", "8", "+proj=vgridshift", "+grids=egm96_15.gtx", "+multiplier=-1"],
        "columns": (2,),  # the altitude
    },
    "tiff": {
        "lorvi": ["-type", "1", "-alt", "1", "6", "-sys1", "915", "-sys2", "915",
                  "-typcoor2", "2", "2", "1", "-f1", "4", "in.txt", "-f2", "3", "out_lorvi.txt"],
        "proj": ["cct", "-d", "8", "+proj=vgridshift", "+grids=TIFF", "+multiplier=-1"],
        "columns": (2,),
        "program": "tiff",
    },
    # Layouts: 3 Lon Lat Altitude in (425 is 2-D), 3 E N Altitude out.
    "shift": {
        "lorvi": ["-type", "2", "-sys1", "425", "-sys2", "915", "-typcoor2", "3", "920",
                  "-f1", "3", "in.txt", "-f2", "3", "out_lorvi.txt"],
        "proj": CS2CS,
        "columns": (0, 1),  # easting, northing
    },
}


def run_lorvi(program_dirs, work, case):
    return run_lorvi_with(program_dirs[case.get("program", "shipped")], work, 0,
                          LORVI_COMMON + case["lorvi"])


def run_proj(work, case):
    argv = [word.replace("TIFF", os.path.join(work, "egm96_15.tif")) for word in case["proj"]]
    with open(os.path.join(work, "in.txt")) as source, \
            open(os.path.join(work, "out_proj.txt"), "w") as sink:
        return timed(argv, work, stdin=source, stdout=sink)


def tiff_program_dir(program_dir, work):
    """A copy of the program directory whose only geoid grid is egm96_15.gtx
    as a Geodetic TIFF, declared for RGAF09 and vertical system 6."""
    copy = os.path.join(work, "program_tiff")
    shutil.copytree(program_dir, copy)
    subprocess.run(["gdal_translate", "-q", "-co", "COMPRESS=DEFLATE", "-co", "PREDICTOR=3",
                    "-co", "TILED=YES", "/usr/share/proj/egm96_15.gtx",
                    os.path.join(work, "egm96_15.tif")], check=True)
    shutil.copyfile(os.path.join(work, "egm96_15.tif"), os.path.join(copy, "grilles", "egm96_15.tif"))
    data = os.path.join(copy, "DataANT.txt")
    with open(data, "rb") as f:
        lines = [line for line in f.read().split(b"\n") if not line.startswith(b"GR1D")]
    with open(data, "wb") as f:
        f.write(b"\n".join(lines) + b"\nGR1D grilles/egm96_15.tif 915 6\n")
    return copy


def main():
    program_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1
                                  else os.path.join(ROOT, "build", "Lorvi"))
    lines = int(sys.argv[2]) if len(sys.argv) > 2 else 1000000
    for tool in ("cct", "cs2cs"):
        if shutil.which(tool) is None:
            raise SystemExit(f"{tool} not found (Debian package proj-bin)")
    print(f"{'case':>6} {'lines':>9} {'Lorvi pts/s':>12} {'PROJ pts/s':>12} {'ratio':>6} "
          f"{'Lorvi RSS':>10} {'PROJ RSS':>10} {'max diff':>10}")
    with tempfile.TemporaryDirectory(prefix="lorvi-bench-") as work:
        make_input(os.path.join(work, "in.txt"), lines)
        program_dirs = {"shipped": program_dir, "tiff": tiff_program_dir(program_dir, work)}
        for name, case in CASES.items():
            # A first run makes the binary caches of the grids, if missing.
            run_lorvi(program_dirs, work, case)
            lorvi_runs, proj_runs = [], []
            for _ in range(REPEATS):  # interleaved, so that both meet the same machine load
                lorvi_runs.append(run_lorvi(program_dirs, work, case))
                proj_runs.append(run_proj(work, case))
            lorvi_seconds, lorvi_rss = best(lorvi_runs)
            proj_seconds, proj_rss = best(proj_runs)
            worst = largest_difference(work, "out_proj.txt", case["columns"])
            print(f"{name:>6} {lines:>9} {lines / lorvi_seconds:>12.0f} "
                  f"{lines / proj_seconds:>12.0f} {proj_seconds / lorvi_seconds:>6.2f} "
                  f"{lorvi_rss:>8.1f}Mi {proj_rss:>8.1f}Mi {worst:>8.4f} m")
    print("ratio = Lorvi points per second / PROJ points per second (best of "
          f"{REPEATS} runs each); RSS = peak resident memory of the process; max diff = "
          "largest |difference| of the altitudes (geoid) or of the eastings and northings (shift).")


if __name__ == "__main__":
    main()
