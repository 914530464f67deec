#!/usr/bin/env python3
"""Prints the median of every benchmark in the JSON files of a folder, each
beside its yardstick (the plain copy, read or write of the same bytes that
the figure is measured against) and the ratio of the two."""
import glob
import json
import os
import sys

# figure -> yardstick, both by run name.
YARDSTICKS = {
    "BM_Scenario00Turn": "BM_TablesCopy",
    "BM_FullTurn": "BM_TablesCopy",
    "BM_FullTurnWithFleets": "BM_TablesCopy",
    "BM_ComposeFullScreen": "BM_FrameMemcpy",
    "BM_BitBltFullScreen": "BM_MemcpyFullScreen",
    "BM_KeyedSprites1000/16": "BM_MemcpySprites1000/16",
    "BM_KeyedSprites1000/64": "BM_MemcpySprites1000/64",
    "BM_ScnLoadScenario00": "BM_ScnFilesRead",
    "BM_StretchBlt640To1024": "BM_MemcpyStretchTarget",
    "BM_DrawJapaneseGlyphs": "BM_MemcpySameBytes",
    "BM_GameSave": "BM_PlainWrite/2",
    "BM_GameLoad": "BM_PlainRead",
}


def medians(folder):
    out = {}
    for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
        with open(path) as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
            out[b.get("run_name", b["name"])] = b["real_time"] * scale
    return out


def show(ns):
    for unit, div in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= div:
            return "%.3g %s" % (ns / div, unit)
    return "%.3g ns" % ns


def main():
    m = medians(sys.argv[1] if len(sys.argv) > 1 else ".")
    print("%-36s %12s   %-26s %12s %8s" % ("figure (median)", "time", "yardstick", "time", "ratio"))
    for name in sorted(m):
        y = YARDSTICKS.get(name)
        if y and y in m and m[y] > 0:
            print("%-36s %12s   %-26s %12s %7.2fx" % (name, show(m[name]), y, show(m[y]), m[name] / m[y]))
        else:
            print("%-36s %12s" % (name, show(m[name])))


if __name__ == "__main__":
    main()
