#!/usr/bin/env python3
"""File-mode speed of Lorvi against PROJ's cs2cs, measured in the same run.

Makes a geographic input file of Guadeloupe points (fixed seed) in system 425
(Guadeloupe Sainte-Anne, International 1924 ellipsoid), converts it with Lorvi
to system 915 (RGAF09) in UTM zone 20 on GRS80 (projection 920), non-verbose,
and with cs2cs doing the same seven-parameter change (EPSG 5492, the data
file's parameters) and projection on the same file. Prints points per second
for both, their ratio (Lorvi / cs2cs, at least 1.0 is the target) and the
peak resident memory of each run.

Usage: python3 bench/file_mode_vs_cs2cs.py [build/Lorvi] [line counts...]
       (defaults: build/Lorvi, 100000 and 1000000 lines; best of 3 runs each)
"""
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REPEATS = 3
# Guadeloupe, inside the zones of systems 425 and 915 and of UTM 20.
WEST, SOUTH, EAST, NORTH = -61.80, 15.85, -61.00, 16.50

# 425 -> 915 (EPSG 5492) as the data file gives it, position-vector convention:
# tx ty tz (m), rx ry rz ("), scale (ppm).
CS2CS = ["cs2cs", "-f", "%.3f",
         "+proj=longlat", "+ellps=intl",
         "+towgs84=-471.06,-3.212,-305.843,0.4752,-0.9978,0.2068,2.1353",
         "+to", "+proj=utm", "+zone=20", "+ellps=GRS80", "+towgs84=0,0,0,0,0,0,0"]


def make_input(path, lines):
    rng = random.Random(425915)
    with open(path, "w") as f:
        for _ in range(lines):
            f.write(f"{rng.uniform(WEST, EAST):.8f} {rng.uniform(SOUTH, NORTH):.8f} "
                    f"{rng.uniform(-20.0, 1400.0):.3f}\n")


def timed(argv, cwd, stdin=None, stdout=None, env=None):
    """Runs argv; returns (seconds, peak resident set in MiB). The peak is
    measured by /usr/bin/time: the rusage of a child forked from Python
    would count the copy of the interpreter that it was before exec."""
    with tempfile.NamedTemporaryFile(mode="r", prefix="lorvi-rss-") as rss:
        start = time.perf_counter()
        process = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", rss.name] + argv, cwd=cwd,
                                 stdin=stdin, stdout=stdout, stderr=subprocess.DEVNULL, env=env)
        seconds = time.perf_counter() - start
        if process.returncode != 0:
            raise SystemExit(f"{argv[0]} failed with status {process.returncode}")
        return seconds, int(rss.read().split()[-1]) / 1024.0


# The seven-parameter job: 425 -> 915, UTM 20, layouts 3 in and out.
LORVI_TYPE1 = ["-init", "LorviANT.ini", "-mode", "1", "-type", "1", "-sys1", "425",
               "-sys2", "915", "-typcoor1", "2", "2", "1", "-typcoor2", "3", "920",
               "-f1", "3", "in.txt", "-f2", "3", "out_lorvi.txt"]


def run_lorvi(program_dir, work, lines, arguments=LORVI_TYPE1, threads=None, core=None):
    """Runs Lorvi with `arguments` in `work`; `threads` sets LORVI_THREADS,
    `core` keeps the process on that core (taskset, util-linux)."""
    env = dict(os.environ)
    if threads is not None:
        env["LORVI_THREADS"] = str(threads)
    pinning = ["taskset", "-c", str(core)] if core is not None else []
    argv = pinning + [os.path.join(program_dir, "Lorvi")] + arguments
    return timed(argv, work, stdout=subprocess.DEVNULL, env=env)


def run_cs2cs(work):
    with open(os.path.join(work, "in.txt")) as source, \
            open(os.path.join(work, "out_cs2cs.txt"), "w") as sink:
        return timed(CS2CS, work, stdin=source, stdout=sink)


def best(runs):
    return min(seconds for seconds, _ in runs), max(rss for _, rss in runs)


def largest_difference(work, other, columns):
    """The largest |difference| between out_lorvi.txt and `other` over the
    given columns of their first 10000 lines."""
    worst = 0.0
    with open(os.path.join(work, "out_lorvi.txt")) as a, open(os.path.join(work, other)) as b:
        for count, (mine, theirs) in enumerate(zip(a, b)):
            if count >= 10000:
                break
            mine, theirs = mine.split(), theirs.split()
            worst = max(worst, max(abs(float(mine[k]) - float(theirs[k])) for k in columns))
    return worst


def check_agreement(work, lines):
    """The two outputs agree: the same easting and northing to the millimetre."""
    return largest_difference(work, "out_cs2cs.txt", (0, 1))


def main():
    program_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1
                                  else os.path.join(ROOT, "build", "Lorvi"))
    counts = [int(v) for v in sys.argv[2:]] or [100000, 1000000]
    if shutil.which("cs2cs") is None:
        raise SystemExit("cs2cs not found (Debian package proj-bin)")
    print(f"{'lines':>9} {'Lorvi pts/s':>12} {'cs2cs pts/s':>12} {'ratio':>6} "
          f"{'Lorvi RSS':>10} {'cs2cs RSS':>10} {'max |dE|,|dN|':>14}")
    for lines in counts:
        with tempfile.TemporaryDirectory(prefix="lorvi-bench-") as work:
            make_input(os.path.join(work, "in.txt"), lines)
            lorvi_runs, cs2cs_runs = [], []
            for _ in range(REPEATS):  # interleaved, so that both meet the same machine load
                lorvi_runs.append(run_lorvi(program_dir, work, lines))
                cs2cs_runs.append(run_cs2cs(work))
            lorvi_seconds, lorvi_rss = best(lorvi_runs)
            cs2cs_seconds, cs2cs_rss = best(cs2cs_runs)
            worst = check_agreement(work, lines)
            print(f"{lines:>9} {lines / lorvi_seconds:>12.0f} {lines / cs2cs_seconds:>12.0f} "
                  f"{cs2cs_seconds / lorvi_seconds:>6.2f} {lorvi_rss:>8.1f}Mi {cs2cs_rss:>8.1f}Mi "
                  f"{worst:>12.4f} m")
    print("ratio = Lorvi points per second / cs2cs points per second (best of "
          f"{REPEATS} runs each); RSS = peak resident memory of the process.")


if __name__ == "__main__":
    main()
