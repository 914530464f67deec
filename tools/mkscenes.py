"""The scene pictures: the strike screens' targets, the title, the scenario
openings and the endings, the tactical maps and briefings, rendered from
content/render/scenes/ with the model library. tools/mkrender.py renders
them with the unit pictures (into content/render/pictures/, in its
manifest); this module says what each picture is.
"""
import array
import os
import re
import struct
import sys
import zlib

import mkrender

SCENES = os.path.join(mkrender.RENDER, "scenes")

# The models a strike picture shows, by the side of the target: its
# aircraft on the field, its warship and its merchant ship in port.
STRIKE_MODELS = {0: {"plane": (0, 1), "ship": (0, 37), "cargo": (0, 61)},
                 1: {"plane": (1, 29), "ship": (1, 37), "cargo": (1, 69)}}


def _ship(t, key, var):
    lines, length, kind = mkrender.ship_declares(t, *key)
    return list(lines) + ["#declare %s = object { Ship() }" % var]


def _plane(t, key, var):
    lines, size = mkrender.ac_declares(t, *key)
    return list(lines) + ["#declare %s = object { Aircraft() }" % var]


def strike_pictures(t):
    out = []
    for r in mkrender.read_tsv(os.path.join(SCENES, "strikes.tsv")):
        side = mkrender.num(r, "side", int)
        area = [mkrender.num(r, c, int) for c in ("left", "top", "right", "bottom")]
        m = STRIKE_MODELS[side]
        head = ['#declare Strike_Kind = "%s";' % r["kind"],
                "#declare Strike_Side = %d;" % side,
                "#declare Strike_Area = <%d, %d, %d, %d>;" % tuple(area),
                "#declare L_Side = %d;" % side]
        body = (_ship(t, m["ship"], "Strike_Ship") + _ship(t, m["cargo"], "Strike_Cargo") +
                _plane(t, m["plane"], "Strike_Plane") +
                ['#include "scenes/effects.inc"', '#include "scenes/strike.inc"'])
        scene = mkrender.scene(head, "\n".join(body), "#declare Look_Sea = 0;",
                               ("ships.inc", "aircraft.inc", "land.inc"))
        out.append(mkrender.Picture(r["picture"], 640, 526, "", scene,
                                    "%s %s" % (os.path.basename(r["picture"]), r["kind"])))
    return out


FONT = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
# The page of an opening is written at x 170-458, y 56-434 (21 lines of 18
# characters): the panel under it. The ending's five lines at y 584-656 of
# the sea behind the ending picture.
PAGE_PANEL = (152, 42, 476, 448)
ENDING_PANEL = (240, 576, 784, 676)


def _pov_string(s):
    return '"%s"' % s.replace("\\", "\\\\").replace('"', '\\"')


def scenario_title(nn):
    """(name, date) of a scenario from its own table's title."""
    path = os.path.join(mkrender.ROOT, "content", "scenario", nn, "scenario.tsv")
    with open(path, encoding="utf-8") as f:
        for line in f:
            cells = line.rstrip("\r\n").split("\t")
            if len(cells) >= 2 and cells[0] == "title":
                name, _, date = cells[1].partition("\u3000")
                return name, date
    raise mkrender.TableError("%s: no title" % path)


def presentation_scene(t, r, title, date, panel):
    w, h = mkrender.num(r, "width", int), mkrender.num(r, "height", int)
    head = ["global_settings { charset utf8 }", "#declare Pres_W = %d;" % w, "#declare Pres_H = %d;" % h,
            '#declare Pres_Land = "%s";' % r["land"],
            "#declare Pres_Seed = %d;" % mkrender.num(r, "seed", int),
            "#declare Pres_Ships = %d;" % mkrender.num(r, "count", int),
            "#declare Pres_Planes = %d;" % mkrender.num(r, "planes", int),
            "#declare Pres_Landing = %d;" % mkrender.num(r, "landing", int),
            "#declare Pres_Smoke = %d;" % mkrender.num(r, "smoke", int),
            "#declare Pres_Title = %s;" % _pov_string(title),
            "#declare Pres_Date = %s;" % _pov_string(date),
            "#declare Pres_Text_Top = %s;" % ("0.3" if h == 400 else "0.28"),
            '#declare Pres_Font = "%s";' % FONT,
            "#declare L_Side = 0;"]
    if panel:
        head += ["#declare Pres_Panel = 1;", "#declare Pres_Box = <%d, %d, %d, %d>;" % panel]
    body = []

    def side_key(v):
        a, b = v.split(":")
        return int(a), int(b)

    if r["lead"] != "-":
        lines, length, kind = mkrender.ship_declares(t, *side_key(r["lead"]))
        body += list(lines) + ["#declare Lead = object { Ship() }", "#declare Lead_Length = %s;" % mkrender.pov_number(length)]
    if r["other"] != "-":
        lines, length, kind = mkrender.ship_declares(t, *side_key(r["other"]))
        body += list(lines) + ["#declare Other = object { Ship() }", "#declare Other_Length = %s;" % mkrender.pov_number(length)]
    if r["plane"] != "-":
        lines, size = mkrender.ac_declares(t, *side_key(r["plane"]))
        body += list(lines) + ["#declare Plane = object { Aircraft() }", "#declare Plane_Length = %s;" % mkrender.pov_number(size)]
    body += ['#include "scenes/effects.inc"', '#include "scenes/presentation.inc"']
    look = "#declare Look_Dusk = %d;" % mkrender.num(r, "dusk", int)
    return mkrender.scene(head, "\n".join(body), look, ("ships.inc", "aircraft.inc", "land.inc")), w, h


def presentation_pictures(t):
    out = []
    for r in mkrender.read_tsv(os.path.join(SCENES, "presentations.tsv")):
        path = r["picture"]
        if r["scenario"] != "-":
            name, date = scenario_title(r["scenario"])
            for suffix, title, when, panel in (("", name, date, None), ("b", "", "", PAGE_PANEL)):
                sc, w, h = presentation_scene(t, r, title, when, panel)
                out.append(mkrender.Picture(path + suffix + ".bmp", w, h, "", sc, "%s%s %s" % (path[-3:], suffix, name)))
        elif path == "bmp/title.bmp":
            sc, w, h = presentation_scene(t, r, "太平洋戦争", "一九四一－一九四五　モルベル４", None)
            out.append(mkrender.Picture(path, w, h, "", sc, "title"))
        elif path == "tactics/scnmap/scn/999.bmp":
            sc, w, h = presentation_scene(t, r, "", "", None)
            out.append(mkrender.Picture(path, w, h, "", sc, "999 (briefing)"))
        elif path == "bmp/back/umi6.bmp":
            sc, w, h = presentation_scene(t, r, "", "", ENDING_PANEL)
            out.append(mkrender.Picture(path, w, h, "", sc, "umi6 (ending)"))
        else:
            sc, w, h = presentation_scene(t, r, "", "", None)
            out.append(mkrender.Picture(path, w, h, "", sc, "ending %s" % path[-7:-4]))
    return out


def scene_pictures(t):
    return strike_pictures(t) + presentation_pictures(t) + tactical_pictures()


# ---- the tactical maps -----------------------------------------------------------------------
# The picture behind a tactical map's cells and its mini map: the sea from
# above, land on the land cells; a scenario's briefing pictures, the sea
# around the battle area and the map of the battle area with its units.
# `mktac --land` writes every map's terrain and the land of the briefing
# pictures' areas into scenes/tactical_land.txt; from it each picture gets
# a field of the signed distance to the coast (in cells, land positive:
# half the gap between the nearest sea cell's centre and the nearest land
# cell's, so that it is 0 on the edges between land and sea hexes),
# written as a 16-bit height-field PNG beside the scene; scenes/tactical.inc
# makes the relief, the beaches and the sea's depth of it.

TAC_LAND = os.path.join(SCENES, "tactical_land.txt")
FIELD_CAP = 3.0  # cells: the field is flat beyond this distance from a coast


def read_tactical_land():
    """The blocks of scenes/tactical_land.txt: ("map", folder/number, n, rows)
    for the maps, ("area", picture, columns, rows, units) for the briefing
    pictures, units as (side, "air" or "ships", x, y)."""
    where = os.path.relpath(TAC_LAND, mkrender.ROOT)
    with open(TAC_LAND, encoding="utf-8") as f:
        # comments start with "# "; a row of cells has no space
        lines = [l.rstrip("\r\n") for l in f if l.strip() and not l.startswith("# ")]
    blocks = []
    at = 0
    while at < len(lines):
        head = lines[at].split()
        if head[0] == "unit" and len(head) == 5 and blocks and blocks[-1][0] == "area":
            blocks[-1][4].append((int(head[1]), head[2], float(head[3]), float(head[4])))
            at += 1
            continue
        if head[0] == "map" and len(head) == 3:
            cols = rows = int(head[2])
        elif head[0] == "area" and len(head) == 4:
            cols, rows = int(head[2]), int(head[3])
        else:
            raise mkrender.TableError("%s: not a map, area or unit line: %r" % (where, lines[at]))
        cells = lines[at + 1:at + 1 + rows]
        if len(cells) != rows or any(len(r) != cols or set(r) - set("#.") for r in cells):
            raise mkrender.TableError("%s: %s: %d rows of %d cells of # or . wanted" % (where, head[1], rows, cols))
        blocks.append((head[0], head[1], cols, cells, []))
        at += 1 + rows
    return blocks


class TacGeometry:
    """Where a picture shows its cells, in cells: the main view's hexes 48
    pixels wide, rows 36 apart, odd rows half a cell east; the mini map's
    squares (6 pixels on a 32-cell map, 4 on a 48-cell one); the squares of
    samples over a briefing picture's area. Distances are measured with the
    hex rows stretched so that the hexes are regular: a point then lies
    nearest the centre of the hex the view draws it in."""

    STRETCH = 3 ** 0.5 / 2 / 0.75

    def __init__(self, cols, rows, px, width, height, hexes):
        self.cols, self.rows = cols, rows
        self.px = px  # pixels a cell
        self.width, self.height = width, height
        self.hexes = hexes
        self.k = self.STRETCH if hexes else 1.0  # the rows' stretch

    @classmethod
    def main(cls, n):
        return cls(n, n, 48, n * 48 + 24, 12 + 36 * n, True)

    @classmethod
    def mini(cls, n):
        return cls(n, n, 192 // n, 192, 192, False)

    def centre(self, cx, cy):
        """A cell's centre, the rows stretched."""
        if not self.hexes:
            return cx + 0.5, cy + 0.5
        return cx + 0.5 + 0.5 * (cy & 1), (cy * 0.75 + 0.5) * self.k

    def nearest(self, x, y):
        """The cell under the point (x, y) of the picture in cells (the rows
        stretched), clamped to the map."""
        if not self.hexes:
            return min(max(int(x), 0), self.cols - 1), min(max(int(y), 0), self.rows - 1)
        n = self.cols
        # axial coordinates of a regular hex lattice of width 1, rounded
        px, py = x - 0.5, y - 0.5 * self.k
        r = py / 0.8660254037844386
        q = px - r / 2
        s = -q - r
        rq, rr, rs = round(q), round(r), round(s)
        dq, dr, ds = abs(rq - q), abs(rr - r), abs(rs - s)
        if dq > dr and dq > ds:
            rq = -rr - rs
        elif dr > ds:
            rr = -rq - rs
        cy = int(rr)
        cx = int(rq) + (cy - (cy & 1)) // 2
        if 0 <= cx < n and 0 <= cy < n:
            return cx, cy
        # off the map, by the edge: the nearest of the cells around
        cx, cy = min(max(cx, 0), n - 1), min(max(cy, 0), n - 1)
        return min(((a, b) for a in range(max(0, cx - 1), min(n, cx + 2)) for b in range(max(0, cy - 1), min(n, cy + 2))),
                   key=lambda c: (self.centre(*c)[0] - x) ** 2 + (self.centre(*c)[1] - y) ** 2)


def coast_field(rows, geo, step):
    """The signed coast distance (cells) at samples `step` cells apart over
    the picture, top row first: (columns, rows, values)."""
    nc, nr = geo.cols, geo.rows
    land = [[c == "#" for c in r] for r in rows]
    # The square ring (in columns and rows) of each cell's nearest cell of
    # the other terrain, by a breadth-first walk from every coast...
    ring = [[None] * nc for _ in range(nr)]
    todo = []
    for cy in range(nr):
        for cx in range(nc):
            if any(land[y][x] != land[cy][cx] for y in range(max(0, cy - 1), min(nr, cy + 2))
                   for x in range(max(0, cx - 1), min(nc, cx + 2))):
                ring[cy][cx] = 1
                todo.append((cx, cy))
    r = 1
    while todo and r < 5:
        nxt = []
        for cx, cy in todo:
            for y in range(max(0, cy - 1), min(nr, cy + 2)):
                for x in range(max(0, cx - 1), min(nc, cx + 2)):
                    if ring[y][x] is None:
                        ring[y][x] = r + 1
                        nxt.append((x, y))
        todo, r = nxt, r + 1
    # ... and the other terrain's cells that can lie nearest to a point of
    # the cell: those within the ring beyond it. Farther than 5 rings the
    # field is at its cap.
    others = {}
    for cy in range(nr):
        for cx in range(nc):
            k = ring[cy][cx]
            if k is None:
                continue
            me = land[cy][cx]
            others[(cx, cy)] = [geo.centre(x, y) for y in range(max(0, cy - k - 1), min(nr, cy + k + 2))
                                for x in range(max(0, cx - k - 1), min(nc, cx + k + 2)) if land[y][x] != me]
    w_c, h_c = geo.width / geo.px, geo.height / geo.px
    nx, ny = int(round(w_c / step)) + 1, int(round(h_c / step)) + 1
    values = []
    nearest, squares = geo.nearest, not geo.hexes
    for j in range(ny):
        y = j * h_c / (ny - 1) * geo.k
        for i in range(nx):
            x = i * w_c / (nx - 1)
            if squares:  # the nearest centre is the square's (inlined: the hot loop)
                cx, cy = int(x), int(y)
                cx, cy = (cx if cx < nc else nc - 1), (cy if cy < nr else nr - 1)
            else:
                cx, cy = nearest(x, y)
            near = others.get((cx, cy))
            if near:
                ux, uy = geo.centre(cx, cy)
                d_same = ((ux - x) ** 2 + (uy - y) ** 2) ** 0.5
                d_other = min((ox - x) ** 2 + (oy - y) ** 2 for ox, oy in near) ** 0.5
                s = (d_other - d_same) / 2
                s = s if s < FIELD_CAP else FIELD_CAP
            else:
                s = FIELD_CAP
            values.append(s if land[cy][cx] else -s)
    return nx, ny, values


def png_gray16(w, h, values, lo, hi):
    """A 16-bit greyscale PNG of w * h values mapped from lo-hi to 0-65535."""
    scale = 65535 / (hi - lo)
    q = array.array("H", [int(round((min(max(v, lo), hi) - lo) * scale)) for v in values])
    if sys.byteorder == "little":
        q.byteswap()  # PNG samples are big-endian
    data = q.tobytes()
    raw = b"".join(b"\0" + data[j * w * 2:(j + 1) * w * 2] for j in range(h))

    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 16, 0, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# The briefing pictures: the title picture's 800 x 450 whole, the
# situation map's 540 x 540 map at (70, 204) of its 680 x 756 (the text
# above it); a sample of their land every 10 pixels.
BRIEF_SAMPLE = 10
BRIEF_PICTURES = {"t": (800, 450, (0, 0)), "m": (680, 756, (70, 204))}


def tactical_scene(path, size, geo, rows, step, head, label, tail=""):
    field = re.sub(r"[^A-Za-z0-9]+", "_", path) + "_field.png"
    nx, ny, values = coast_field(rows, geo, step)
    head = ["#declare Tac_W = %s;" % mkrender.pov_number(geo.width / geo.px),
            "#declare Tac_H = %s;" % mkrender.pov_number(geo.height / geo.px),
            '#declare Tac_Field_File = "%s";' % field,
            "#declare Tac_Field_Cap = %s;" % mkrender.pov_number(FIELD_CAP),
            "#declare Tac_Samples = <%d, %d>;" % (nx, ny)] + head
    body = '#include "scenes/tactical.inc"\n' + tail
    scene = mkrender.scene(head, body, "#declare Look_Sea = 0;", ())
    return mkrender.Picture(path, size[0], size[1], "", scene, label,
                            {field: png_gray16(nx, ny, values, -FIELD_CAP, FIELD_CAP)})


def tactical_pictures():
    out = []
    for kind, where, cols, rows, units in read_tactical_land():
        if kind == "map":
            folder, number = where.rsplit("/", 1)
            seed = int(number) + (100 if folder.endswith("/map") else 0)
            for geo, sub, blur in ((TacGeometry.main(cols), "back", "0.18"), (TacGeometry.mini(cols), "hq", "0.3")):
                path = "%s/%s/%s.bmp" % (folder, sub, number)
                # samples a quarter of a cell apart, at most one a pixel
                out.append(tactical_scene(path, (geo.width, geo.height), geo, rows, max(0.25, 1.0 / geo.px), ["#declare Tac_Blur = %s;" % blur, "#declare Tac_Seed = %d;" % seed],
                                          "%s %s" % (sub, where)))
            continue
        w, h, (left, top) = BRIEF_PICTURES[where[-1]]
        geo = TacGeometry(cols, len(rows), BRIEF_SAMPLE, cols * BRIEF_SAMPLE, len(rows) * BRIEF_SAMPLE, False)
        # The area's place in the picture, in cells from its bottom-left.
        head = ["#declare Tac_Blur = 0.3;", "#declare Tac_Seed = %d;" % (200 + int(where[-4:-1])),
                "#declare Tac_View = <%s, %s>;" % (mkrender.pov_number(w / BRIEF_SAMPLE), mkrender.pov_number(h / BRIEF_SAMPLE)),
                "#declare Tac_At = <%s, %s>;" % (mkrender.pov_number(left / BRIEF_SAMPLE),
                                                mkrender.pov_number((h - top - geo.height) / BRIEF_SAMPLE)),
                '#declare Brief_Kind = "%s";' % where[-1]]
        if units:
            head.append("#declare Brief_Units = array[%d] {%s};" % (len(units), ", ".join(
                "<%d, %d, %s, %s>" % (side, what == "air", mkrender.pov_number(round(x, 4)), mkrender.pov_number(round(y, 4)))
                for side, what, x, y in units)))
        out.append(tactical_scene(where + ".bmp", (w, h), geo, rows, 0.5, head, os.path.basename(where), '#include "scenes/briefing.inc"\n'))
    return out
