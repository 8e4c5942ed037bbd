#!/usr/bin/env python3
"""Every file-mode figure of Lorvi against PROJ, measured in one run on one
file of Guadeloupe points (fixed seed, see bench/file_mode_vs_cs2cs.py):

  -type 1    425 -> 915 by the seven-parameter change, UTM 20, vs cs2cs
  -type 2    the same change by the shipped datum-shift grid, vs cs2cs
  geoid      heights to altitudes through the geoid grid, vs cct vgridshift
  pyproj     the -type 1 job by PROJ driven from Python (Debian python3-pyproj
             and numpy): file to file (loadtxt, transform, savetxt), and the
             transformation alone, timed inside the Python process
  floor      a minimal reader/writer of the same file (three numbers in,
             three out, from_chars/to_chars, bench/io_floor.cpp built here
             with g++ -O2): pure I/O, no conversion
  threads    the -type 1 job on all the cores against LORVI_THREADS=1, and
             whether the two outputs are byte-identical
  ceiling    as many one-thread runs as cores, started together, against one
             run alone: the speed-up that the machine itself gives to
             independent processes (a host that slows a busy core when the
             other one works too caps the threads row at this figure)
  cores      one one-thread run kept on each core in turn: a virtual machine's
             cores need not be equally fast, and the threads can at most add
             up their speeds; the line after these rows says how near the
             threads row comes to that sum

The rows against PROJ and the floor run Lorvi on one thread (LORVI_THREADS=1).
Each row prints points per second, the peer's, their ratio (Lorvi / peer),
the peak resident memory of both processes and the largest difference of
the outputs over their first 10000 lines. Runs are interleaved and the best
of REPEATS kept, so that both sides meet the same machine load.

Install what it needs with `tools/setup.sh --bench`.

Usage: python3 bench/file_mode_report.py [build/Lorvi] [line counts...]
       (defaults: build/Lorvi, 1000000 lines)
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from file_mode_vs_cs2cs import (CS2CS, LORVI_TYPE1, REPEATS, ROOT, best,  # noqa: E402
                                largest_difference, make_input, run_lorvi, timed)
from grids_vs_proj import CASES, LORVI_COMMON, run_proj  # noqa: E402

BENCH = os.path.dirname(os.path.abspath(__file__))
DEBIAN_PYTHON = "/usr/bin/python3"  # the interpreter that sees python3-pyproj

# The -type 1 job through pyproj: prints the seconds of the transformation alone.
PYPROJ_JOB = """
import sys, time
import numpy as np
from pyproj import Transformer
source, target = sys.argv[1], sys.argv[2]
transformer = Transformer.from_crs(
    "+proj=longlat +ellps=intl +towgs84=-471.06,-3.212,-305.843,0.4752,-0.9978,0.2068,2.1353",
    "+proj=utm +zone=20 +ellps=GRS80 +towgs84=0,0,0,0,0,0,0", always_xy=True)
data = np.loadtxt(source)
start = time.perf_counter()
e, n, h = transformer.transform(data[:, 0], data[:, 1], data[:, 2])
seconds = time.perf_counter() - start
np.savetxt(target, np.column_stack((e, n, h)), fmt="%.3f")
print(seconds)
"""


def build_floor(work):
    program = os.path.join(work, "io_floor")
    subprocess.run(["g++", "-O2", "-std=c++17", "-o", program,
                    os.path.join(BENCH, "io_floor.cpp")], check=True)
    return program


def run_stdin(argv, work, output):
    with open(os.path.join(work, "in.txt")) as source, \
            open(os.path.join(work, output), "w") as sink:
        return timed(argv, work, stdin=source, stdout=sink)


def run_pyproj(work):
    """(file-to-file seconds, peak RSS in MiB, transformation seconds)."""
    argv = [DEBIAN_PYTHON, "-c", PYPROJ_JOB, "in.txt", "out_pyproj.txt"]
    with open(os.path.join(work, "pyproj_time.txt"), "w") as sink:
        seconds, rss = timed(argv, work, stdout=sink)
    with open(os.path.join(work, "pyproj_time.txt")) as source:
        return seconds, rss, float(source.read())


def side_by_side(program_dir, work, count):
    """Runs `count` one-thread -type 1 jobs at once, each to its own output:
    (wall seconds per job, the largest peak resident memory in MiB)."""
    env = dict(os.environ, LORVI_THREADS="1")
    processes = []
    start = time.perf_counter()
    for k in range(count):
        arguments = [a if a != "out_lorvi.txt" else f"out_side_{k}.txt" for a in LORVI_TYPE1]
        rss = os.path.join(work, f"rss_side_{k}.txt")
        argv = ["/usr/bin/time", "-f", "%M", "-o", rss, os.path.join(program_dir, "Lorvi")]
        processes.append(subprocess.Popen(argv + arguments, cwd=work, env=env,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    statuses = [process.wait() for process in processes]
    seconds = time.perf_counter() - start
    if any(statuses):
        raise SystemExit(f"a side-by-side run failed with status {max(statuses)}")
    peaks = []
    for k in range(count):
        with open(os.path.join(work, f"rss_side_{k}.txt")) as source:
            peaks.append(int(source.read().split()[-1]) / 1024.0)
    return seconds / count, max(peaks)


def measure(lorvi, peer):
    """Best of REPEATS interleaved runs of two callables."""
    mine, theirs = [], []
    for _ in range(REPEATS):
        mine.append(lorvi())
        theirs.append(peer())
    return best(mine), best(theirs)


def row(name, lines, mine, peer_name, theirs, difference=None):
    (my_seconds, my_rss), (peer_seconds, peer_rss) = mine, theirs
    diff = f"{difference:>9.4f} m" if difference is not None else f"{'':>11}"
    print(f"{name:<22} {lines:>9} {lines / my_seconds:>11.0f} {peer_name:<20} "
          f"{lines / peer_seconds:>11.0f} {peer_seconds / my_seconds:>6.2f} "
          f"{my_rss:>7.1f}Mi {peer_rss:>7.1f}Mi {diff}")


def report(program_dir, work, lines):
    make_input(os.path.join(work, "in.txt"), lines)
    floor = build_floor(work)
    # The rows against PROJ are on one thread; the last two use all the cores.
    type1 = lambda threads=1: run_lorvi(program_dir, work, lines, LORVI_TYPE1, threads)
    type1()  # warms the page cache and the data file
    mine, theirs = measure(type1, lambda: run_stdin(CS2CS, work, "out_cs2cs.txt"))
    row("-type 1", lines, mine, "cs2cs", theirs,
        largest_difference(work, "out_cs2cs.txt", (0, 1)))
    type1_result = mine
    if os.path.exists(DEBIAN_PYTHON) and subprocess.run(
            [DEBIAN_PYTHON, "-c", "import pyproj, numpy"], stderr=subprocess.DEVNULL).returncode == 0:
        runs = [run_pyproj(work) for _ in range(REPEATS)]
        file_seconds = min(r[0] for r in runs)
        transform_seconds = min(r[2] for r in runs)
        rss = max(r[1] for r in runs)
        row("-type 1 vs pyproj", lines, type1_result, "pyproj file to file",
            (file_seconds, rss), largest_difference(work, "out_pyproj.txt", (0, 1)))
        row("-type 1 vs pyproj", lines, type1_result, "pyproj transform", (transform_seconds, rss))
    else:
        print("pyproj rows left out: run tools/setup.sh --bench (python3-pyproj, python3-numpy)")
    floor_result = best([run_stdin([floor], work, "out_floor.txt") for _ in range(REPEATS)])
    row("-type 1 vs I/O floor", lines, type1_result, "floor (no math)", floor_result)
    for label, name, peer in (("-type 2", "shift", "cs2cs"), ("geoid", "geoid", "cct")):
        case = CASES[name]
        arguments = LORVI_COMMON + case["lorvi"]
        run_lorvi(program_dir, work, lines, arguments)  # makes the grids' binary caches
        mine, theirs = measure(lambda: run_lorvi(program_dir, work, lines, arguments, 1),
                               lambda: run_proj(work, case))
        row(label, lines, mine, peer, theirs,
            largest_difference(work, "out_proj.txt", case["columns"]))
    cores = os.cpu_count() or 1
    one, all_cores, per_core = threads_series(program_dir, work, lines, cores)
    type1(1)
    shutil.copyfile(os.path.join(work, "out_lorvi.txt"), os.path.join(work, "out_one_thread.txt"))
    type1(cores)
    # Here the ratio is the speed-up of all the cores over one thread.
    row(f"{cores} threads vs 1", lines, all_cores, "LORVI_THREADS=1", one)
    identical = filecmp.cmp(os.path.join(work, "out_one_thread.txt"),
                            os.path.join(work, "out_lorvi.txt"), shallow=False)
    print(f"{'':<22} outputs of 1 and {cores} threads byte-identical: {identical}")
    together, alone = measure(lambda: side_by_side(program_dir, work, cores), lambda: type1(1))
    # The ratio is what the machine gives to independent processes.
    row(f"{cores} runs side by side", lines, together, "one run alone", alone)
    alike = all(filecmp.cmp(os.path.join(work, "out_one_thread.txt"),
                            os.path.join(work, f"out_side_{k}.txt"), shallow=False)
                for k in range(cores))
    print(f"{'':<22} outputs of the side-by-side runs byte-identical to one thread: {alike}")
    # One row per core, against the one-thread run of the same series; then
    # the share of the cores' summed speed that the threads reach.
    for core, result in per_core:
        row(f"one thread on core {core}", lines, result, "one run alone", one)
    summed = sum(1.0 / seconds for _, (seconds, _) in per_core)
    print(f"{'':<22} {cores} threads reach {(1.0 / all_cores[0]) / summed:.0%} of the cores' "
          f"summed one-thread speed ({summed * one[0]:.2f} times one run alone)")


def threads_series(program_dir, work, lines, cores):
    """One interleaved series of the -type 1 job: on one thread, on all the
    cores, and on one thread kept on each core in turn. Returns the best of
    REPEATS of each: (one thread, all cores, [(core, result), ...])."""
    numbers = sorted(os.sched_getaffinity(0))[:cores]
    alone, threads, pinned = [], [], [[] for _ in numbers]
    for _ in range(REPEATS):
        alone.append(run_lorvi(program_dir, work, lines, LORVI_TYPE1, 1))
        threads.append(run_lorvi(program_dir, work, lines, LORVI_TYPE1, cores))
        for runs, core in zip(pinned, numbers):
            runs.append(run_lorvi(program_dir, work, lines, LORVI_TYPE1, 1, core))
    return best(alone), best(threads), [(core, best(runs)) for core, runs in zip(numbers, pinned)]


def main():
    program_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1
                                  else os.path.join(ROOT, "build", "Lorvi"))
    counts = [int(v) for v in sys.argv[2:]] or [1000000]
    for tool in ("cct", "cs2cs", "g++"):
        if shutil.which(tool) is None:
            raise SystemExit(f"{tool} not found: run tools/setup.sh --bench")
    print(f"cores: {os.cpu_count()}, load average: "
          + " ".join(f"{v:.2f}" for v in os.getloadavg()))
    print(f"{'row':<22} {'lines':>9} {'Lorvi pts/s':>11} {'peer':<20} {'peer pts/s':>11} "
          f"{'ratio':>6} {'Lorvi RSS':>9} {'peer RSS':>9} {'max diff':>11}")
    for lines in counts:
        with tempfile.TemporaryDirectory(prefix="lorvi-bench-") as work:
            report(program_dir, work, lines)
    print(f"ratio = Lorvi points per second / peer points per second (best of {REPEATS} "
          "runs each; the pyproj transform row times the transformation alone, inside "
          "Python; the threads row is the speed-up of all cores over one thread, the last "
          "row that of as many independent one-thread runs as cores); RSS = peak "
          "resident memory; max diff = largest |difference| of eastings and northings "
          "(altitudes for geoid) over the first 10000 lines.")


if __name__ == "__main__":
    main()
