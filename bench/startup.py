#!/usr/bin/env python3
"""Start-up of the game on the SDL front end: the time from starting
build/game/morvel4 to its first presented frame, and the program's peak
memory, median of five starts. Run it under a virtual X server:

    xvfb-run -a -s "-screen 0 1024x768x24" bench/startup.py [program]

MORVEL_EXIT_AT_FIRST_FRAME=1 makes the front end leave right after that
frame, so the wall-clock time of the process is the start-up time."""
import os
import resource
import statistics
import subprocess
import sys
import time


def one_start(program):
    env = dict(os.environ, MORVEL_EXIT_AT_FIRST_FRAME="1", SDL_AUDIODRIVER="dummy")
    t0 = time.perf_counter()
    pid = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).pid
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.perf_counter() - t0
    if status != 0:
        sys.exit("%s ended with status %d before its first frame" % (program, status))
    return elapsed * 1000.0, usage.ru_maxrss / 1024.0  # ms, MiB


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/game/morvel4"
    if not os.environ.get("DISPLAY"):
        sys.exit("no DISPLAY: run under xvfb-run")
    runs = [one_start(program) for _ in range(5)]
    ms = statistics.median(r[0] for r in runs)
    mib = statistics.median(r[1] for r in runs)
    print("%-36s %9.0f ms   bound 300 ms" % ("start-up to the first frame", ms))
    print("%-36s %9.1f MiB  bound 64 MB" % ("peak memory at the first frame", mib))


if __name__ == "__main__":
    main()
