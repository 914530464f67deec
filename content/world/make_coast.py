#!/usr/bin/env python3
"""Turns GMT's shoreline dump into the coastline polygons of the game's world.

Input: the output of `gmt coast -R0/360/-90/90 -Dl -W -M` (shorelines cut into
pieces per data bin, each headed "> Shore Bin # n, Level l") and islands.txt.
Output on stdout: coast.txt, closed polygons in world kilometres.

Steps: join the bin pieces into closed rings, make their longitudes
continuous and place each ring where it overlaps the world (60 E to 30 W),
project (the formula of README.md and tools/common/projection.cpp), clip to
the world with a small margin, drop lakes too small for the map, simplify
(Douglas-Peucker) and add the hand-listed small islands.
"""
import math
import sys

# The projection: equirectangular, true to scale at 30 N, left edge 60 E,
# top edge 60.5 N, on a sphere of 6371 km.
EARTH_RADIUS_KM = 6371.0
WEST_LON = 60.0
NORTH_LAT = 60.5
TRUE_SCALE_LAT = 30.0
KM_PER_DEG_LAT = EARTH_RADIUS_KM * math.pi / 180.0
KM_PER_DEG_LON = KM_PER_DEG_LAT * math.cos(TRUE_SCALE_LAT * math.pi / 180.0)
WORLD_W = 26000.0
WORLD_H = 12000.0
WORLD_EAST_LON = WEST_LON + WORLD_W / KM_PER_DEG_LON  # 330 (30 W)

MARGIN_KM = 20.0            # rings are clipped this far outside the world
SIMPLIFY_KM = 1.0           # Douglas-Peucker tolerance
MIN_LAKE_KM2 = 10000.0      # smaller lakes (and islands in them) are dropped
LEVEL_NAMES = {1: "land", 2: "lake", 3: "island in a lake", 4: "pond"}


def project(lat, lon_east):
    """lon_east already continuous (may exceed 360); x relative to 60 E."""
    return ((lon_east - WEST_LON) * KM_PER_DEG_LON, (NORTH_LAT - lat) * KM_PER_DEG_LAT)


def read_pieces(path):
    pieces = []
    cur = None
    with open(path) as f:
        for line in f:
            if line.startswith(">"):
                level = int(line.rsplit("Level", 1)[1].split()[0])
                cur = (level, [])
                pieces.append(cur)
                continue
            parts = line.split()
            if len(parts) >= 2 and cur is not None:
                cur[1].append((float(parts[0]), float(parts[1])))
    return [(lv, pts) for lv, pts in pieces if len(pts) >= 2]


def key(p):
    return (round(p[0] % 360.0, 6) % 360.0, round(p[1], 6))


def join_rings(pieces):
    """Joins pieces whose end is another's start into closed rings."""
    by_start = {}
    for i, (lv, pts) in enumerate(pieces):
        by_start.setdefault((lv, key(pts[0])), []).append(i)
    used = [False] * len(pieces)
    rings, open_count = [], 0
    for i, (lv, pts) in enumerate(pieces):
        if used[i]:
            continue
        used[i] = True
        ring = list(pts)
        start = key(ring[0])
        while key(ring[-1]) != start:
            nxt = [j for j in by_start.get((lv, key(ring[-1])), []) if not used[j]]
            if not nxt:
                break
            used[nxt[0]] = True
            ring.extend(pieces[nxt[0]][1][1:])
        if key(ring[-1]) != start:
            open_count += 1
            continue
        rings.append((lv, ring[:-1]))
    return rings, open_count


def unwrap(ring):
    out = []
    offset = 0.0
    prev = None
    for lon, lat in ring:
        lon = lon % 360.0
        if prev is not None:
            while lon + offset - prev > 180.0:
                offset -= 360.0
            while lon + offset - prev < -180.0:
                offset += 360.0
        out.append((lon + offset, lat))
        prev = lon + offset
    return out


def place(ring):
    """Shifts a ring by whole turns so that it overlaps the world most; None
    when it encircles a pole or misses the world."""
    lons = [p[0] for p in ring]
    lo, hi = min(lons), max(lons)
    if hi - lo > 359.0 or abs(ring[0][0] - ring[-1][0]) > 180.0:
        return None
    best, best_overlap = None, 0.0
    for k in range(-2, 3):
        a, b = lo + 360.0 * k, hi + 360.0 * k
        overlap = min(b, WORLD_EAST_LON + 1) - max(a, WEST_LON - 1)
        if overlap > best_overlap:
            best, best_overlap = k, overlap
    if best is None:
        return None
    return [(lon + 360.0 * best, lat) for lon, lat in ring]


def clip(ring, x0, y0, x1, y1):
    """Sutherland-Hodgman against an axis-parallel rectangle."""
    def edge(pts, inside, cut):
        out = []
        for i in range(len(pts)):
            p, q = pts[i - 1], pts[i]
            if inside(q):
                if not inside(p):
                    out.append(cut(p, q))
                out.append(q)
            elif inside(p):
                out.append(cut(p, q))
        return out

    def at_x(x):
        return lambda p, q: (x, p[1] + (q[1] - p[1]) * (x - p[0]) / (q[0] - p[0]))

    def at_y(y):
        return lambda p, q: (p[0] + (q[0] - p[0]) * (y - p[1]) / (q[1] - p[1]), y)

    pts = ring
    for inside, cut in ((lambda p: p[0] >= x0, at_x(x0)), (lambda p: p[0] <= x1, at_x(x1)),
                        (lambda p: p[1] >= y0, at_y(y0)), (lambda p: p[1] <= y1, at_y(y1))):
        if not pts:
            break
        pts = edge(pts, inside, cut)
    return pts


def area(ring):
    s = 0.0
    for i in range(len(ring)):
        (xa, ya), (xb, yb) = ring[i - 1], ring[i]
        s += xa * yb - xb * ya
    return s / 2.0


def dp(pts, tol):
    """Douglas-Peucker on an open chain, keeping both ends (iterative)."""
    keep = [False] * len(pts)
    keep[0] = keep[-1] = True
    stack = [(0, len(pts) - 1)]
    while stack:
        a, b = stack.pop()
        (xa, ya), (xb, yb) = pts[a], pts[b]
        dx, dy = xb - xa, yb - ya
        norm = math.hypot(dx, dy)
        far, far_d = -1, tol
        for i in range(a + 1, b):
            x, y = pts[i]
            d = abs(dy * (x - xa) - dx * (y - ya)) / norm if norm > 0 else math.hypot(x - xa, y - ya)
            if d > far_d:
                far, far_d = i, d
        if far >= 0:
            keep[far] = True
            stack.append((a, far))
            stack.append((far, b))
    return [p for p, k in zip(pts, keep) if k]


def simplify_ring(ring, tol):
    if len(ring) < 8:
        return ring
    x0, y0 = ring[0]
    far = max(range(len(ring)), key=lambda i: (ring[i][0] - x0) ** 2 + (ring[i][1] - y0) ** 2)
    first = dp(ring[: far + 1], tol)
    second = dp(ring[far:] + [ring[0]], tol)
    out = first[:-1] + second[:-1]
    return out if len(out) >= 3 else ring


def round_ring(ring):
    out = []
    for x, y in ring:
        p = (round(x, 1), round(y, 1))
        if not out or out[-1] != p:
            out.append(p)
    if len(out) > 1 and out[0] == out[-1]:
        out.pop()
    return out


def read_islands(path):
    rings = []
    with open(path) as f:
        for line in f:
            line = line.split("#", 1)[0].split()
            if not line:
                continue
            name, lat, lon, radius = line[0], float(line[1]), float(line[2]), float(line[3])
            lon = lon % 360.0
            cx, cy = project(lat, lon)
            ring = [(cx + radius * math.sin(2 * math.pi * k / 12), cy - radius * math.cos(2 * math.pi * k / 12))
                    for k in range(12)]
            rings.append((name, ring))
    return rings


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_coast.py GMT_DUMP ISLANDS")
    pieces = read_pieces(sys.argv[1])
    rings, open_count = join_rings(pieces)
    out = []
    for level, ring in rings:
        ring = place(unwrap(ring))
        if ring is None:
            continue
        lats = [p[1] for p in ring]
        if max(lats) < NORTH_LAT - WORLD_H / KM_PER_DEG_LAT - 1 or min(lats) > NORTH_LAT + 1:
            continue
        xy = [project(lat, lon) for lon, lat in ring]
        xy = clip(xy, -MARGIN_KM, -MARGIN_KM, WORLD_W + MARGIN_KM, WORLD_H + MARGIN_KM)
        if len(xy) < 3:
            continue
        a = abs(area(xy))
        if level >= 2 and a < MIN_LAKE_KM2:
            continue
        if a == 0.0:
            continue
        xy = round_ring(simplify_ring(xy, SIMPLIFY_KM))
        if len(xy) < 3:
            continue
        out.append((level, xy))
    for _name, ring in read_islands(sys.argv[2]):
        out.append((1, round_ring(ring)))
    out.sort(key=lambda r: (r[0], r[1][0]))
    points = sum(len(r) for _, r in out)
    w = sys.stdout.write
    w("# Coastlines of the game's world, in world kilometres (x east, y south)\n")
    w("# over the 26000 x 12000 world; see README.md for the projection.\n")
    w("# Generated by make_coast.sh from the GSHHG shorelines (low resolution)\n")
    w("# and islands.txt; do not edit by hand.\n")
    w("# Each polygon: 'P level count', then count lines 'x y'. Levels: 1 land,\n")
    w("# 2 lake, 3 island in a lake, 4 pond; filled even-odd, they nest.\n")
    w(f"# {len(out)} polygons, {points} points\n")
    for level, ring in out:
        w(f"P {level} {len(ring)}\n")
        for x, y in ring:
            w(f"{x:.1f} {y:.1f}\n")
    sys.stderr.write(f"make_coast.py: {len(out)} polygons, {points} points, {open_count} open pieces left out\n")


if __name__ == "__main__":
    main()
