#!/usr/bin/env python3
"""Prints the median of every benchmark in the JSON files of a folder, each
beside its yardstick (the plain copy, read or write of the same bytes that
the figure is measured against), the ratio of the two and, where the engine
is held to one, its bound; then the figures the measurement programs wrote
into the same folder (`make memory`, `make opening`) beside their bounds,
and the bounds measured by hand with where their figures are written. A
bound whose figure is missing is printed as not measured."""
import glob
import json
import os
import sys

# figure -> yardstick, both by run name.
YARDSTICKS = {
    "BM_Scenario00Turn": "BM_TablesCopy",
    "BM_Scenario00QuietTurn": "BM_TablesCopy",
    "BM_FullTurn": "BM_TablesCopy",
    "BM_FullTurnWithFleets": "BM_TablesCopy",
    "BM_ComposeFullScreen/0": "BM_FrameMemcpy",  # the widest row loops
    "BM_ComposeFullScreen/1": "BM_FrameMemcpy",  # the 32-byte (AVX2) ones
    "BM_BitBltFullScreen": "BM_MemcpyFullScreen",
    "BM_KeyedSprites1000/16": "BM_MemcpySprites1000/16",
    "BM_KeyedSprites1000/64": "BM_MemcpySprites1000/64",
    "BM_ScnLoadScenario00": "BM_ScnFilesRead",
    "BM_StretchBlt640To1024": "BM_MemcpyStretchTarget",
    "BM_DrawJapaneseGlyphs": "BM_MemcpySameBytes",
    "BM_GameSave": "BM_PlainWrite/2",
    "BM_GameLoad": "BM_PlainRead",
    "BM_MapRedraw/0": "BM_FrameCopy",
    "BM_MapRedraw/1": "BM_FrameCopy",
    "BM_TickDrawing": "BM_FrameBufferCopy",
    "BM_BattleFrame/fleet": "BM_ScreenPixelsCopy/640/540",
    "BM_BattleFrame/submarine": "BM_ScreenPixelsCopy/640/540",
    "BM_BattleFrame/airfield": "BM_ScreenPixelsCopy/640/540",
    "BM_BattleFrame/fleet_strike": "BM_ScreenPixelsCopy/640/540",
    "BM_BattleFrame/interception": "BM_ScreenPixelsCopy/640/540",
}

# The bounds the engine is held to: a ratio to the yardstick ("x"), or a
# time of the figure itself in nanoseconds ("ns").
BOUNDS = {
    "BM_Scenario00Turn": ("ns", 2e6),
    "BM_Scenario00QuietTurn": ("ns", 1e6),  # the rules of a turn without a battle
    "BM_ComposeFullScreen/0": ("x", 1.5),
    "BM_ComposeFullScreen/1": ("x", 1.5),  # the bound is set for this one
    "BM_ScnLoadScenario00": ("x", 3.0),
    "BM_GameLoad": ("x", 3.0),
    "BM_GameSave": ("x", 2.0),
    "BM_KeyedSprites1000/64": ("x", 3.0),  # at least a third of memcpy's throughput
    "BM_KeyedSprites1000/16": ("ns", 100e3),  # 1,000 sprites, under 100 ns each
    # A battle screen's frame: its drawing per frame presented, at most
    # twice a copy of the screen's pixels.
    "BM_BattleFrame/fleet": ("x", 2.0),
    "BM_BattleFrame/submarine": ("x", 2.0),
    "BM_BattleFrame/airfield": ("x", 2.0),
    "BM_BattleFrame/fleet_strike": ("x", 2.0),
    "BM_BattleFrame/interception": ("x", 2.0),
}

# The measurement programs' figures, by name: what is measured and by
# which target, the bound and its unit. The programs are built with the
# same file's bounds and write each beside its figure (bench/
# measured_figure.h: {"measured": [{"name", "value", "unit", "bound"}]} in
# <program>.json); the file's bound is printed for a figure not measured.
MEASURED_BOUNDS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "measured_bounds.json")

# The bounds measured by hand, and where their figures are written.
BY_HAND = [
    ("CI on two cores, warm compiler cache", "20 min", "docs/performance.md, CI"),
    ("CI on two cores, empty compiler cache", "45 min", "docs/performance.md, CI"),
]


# Figures that wait on the disk are taken in wall-clock time; the rest in
# the process's CPU time, which other jobs on a shared machine disturb less.
WALL_CLOCK = ("BM_GameSave", "BM_GameLoad", "BM_PlainWrite", "BM_PlainRead", "BM_ScnLoad", "BM_ScnFilesRead")


def results(folder):
    """The benchmarks' medians in nanoseconds, and the measurement programs'
    figures (their records: value, unit, bound), each by name."""
    out, measured = {}, {}
    for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
        # A program still running, or stopped, leaves its file half written:
        # said and passed over, so the other figures still print.
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError) as e:
            print("%s: not read (%s)" % (os.path.basename(path), e), file=sys.stderr)
            continue
        for fig in data.get("measured", []):
            measured[fig["name"]] = fig
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
            name = b.get("run_name", b["name"])
            # A fixed minimum time or count is part of the name, not of the figure.
            name = name.split("/min_time:")[0].split("/iterations:")[0]
            key = "real_time" if name.startswith(WALL_CLOCK) else "cpu_time"
            # A figure that counts its frames ("frames" a run) is the time of
            # one frame.
            per = b.get("frames", 1.0) or 1.0
            out[name] = b[key] * scale / per
    return out, measured


def show(ns):
    for unit, div in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= div:
            return "%.3g %s" % (ns / div, unit)
    return "%.3g ns" % ns


def limit_text(kind, limit):
    return "%.1fx" % limit if kind == "x" else show(limit)


def bound_text(name, ns, ratio):
    b = BOUNDS.get(name)
    if not b:
        return ""
    kind, limit = b
    if kind == "x" and ratio is None:
        return "bound %s not measured (no yardstick)" % limit_text(kind, limit)
    within = ratio <= limit if kind == "x" else ns <= limit
    return "bound %s %s" % (limit_text(kind, limit), "holds" if within else "MISSED")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    m, measured = results(folder)
    print("%-36s %12s   %-26s %12s %8s   %s" % ("figure (median)", "time", "yardstick", "time", "ratio", "bound"))
    for name in sorted(m):
        y = YARDSTICKS.get(name)
        if y and y in m and m[y] > 0:
            ratio = m[name] / m[y]
            print("%-36s %12s   %-26s %12s %7.2fx   %s" % (name, show(m[name]), y, show(m[y]), ratio,
                                                         bound_text(name, m[name], ratio)))
        else:
            print("%-36s %12s   %-26s %12s %8s   %s" % (name, show(m[name]), "", "", "", bound_text(name, m[name], None)))
    for name in sorted(set(BOUNDS) - set(m)):
        print("%-36s %12s   %-26s %12s %8s   bound %s not measured" % (name, "", "", "", "", limit_text(*BOUNDS[name])))
    print()
    with open(MEASURED_BOUNDS_FILE) as f:
        measured_bounds = json.load(f)
    for name, b in measured_bounds.items():
        fig = measured.get(name)
        if fig is not None:
            # A figure written before the programs wrote their bound is
            # held to the file's.
            value, limit, unit = fig["value"], fig.get("bound", b["bound"]), fig["unit"]
            verdict = "%.1f %s   bound %.1f %s %s" % (value, unit, limit, unit, "holds" if value <= limit else "MISSED")
        else:
            verdict = "bound %.1f %s not measured" % (b["bound"], b["unit"])
        print("%-70s %s" % (b["what"], verdict))
    for what, limit, where in BY_HAND:
        print("%-70s bound %s, measured by hand (%s)" % (what, limit, where))


if __name__ == "__main__":
    main()
