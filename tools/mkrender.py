#!/usr/bin/env python3
"""Renders the pictures of ships, aircraft and troops with POV-Ray.

    tools/mkrender.py render [-j N] [--only REGEX] [--all]
    tools/mkrender.py check
    tools/mkrender.py list
    tools/mkrender.py scene <picture>
    tools/mkrender.py frames <scene.pov> <out folder> <frames> <width> <height> [-j N]
    tools/mkrender.py contact-sheets <out folder>

Every picture is one scene written from the campaign's tables
(content/scenario/00: classes, types and their picture numbers) and the
render tables (content/render/*.tsv: the figures the campaign lacks), that
includes look.inc and the model library. `render` renders the pictures whose
sources changed (all of them with --all), converts each to the exact picture
the game reads (size; the key colour where the reader keys one) and writes it
as PNG under content/render/pictures/, with a row in content/render/manifest.tsv:
the picture, its size, its key, the hash of its sources and of the PNG. The
build converts those PNGs to BMP (tools/mkpictures); `check` fails when a
source changed without its picture, or a PNG without the manifest.

`frames` renders the frames of a clip: the scene is rendered with POV-Ray's
clock going from 0 to 1 over the frames, into <out folder>/NNNN.png.

POV-Ray runs under nice -n 10, at most -j processes at a time (4 by
default), each on one thread.
"""
import argparse
import concurrent.futures
import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RENDER = os.path.join(ROOT, "content", "render")
SCENARIO = os.path.join(ROOT, "content", "scenario", "00")
PICTURES = os.path.join(RENDER, "pictures")
MANIFEST = os.path.join(RENDER, "manifest.tsv")

# Anti-aliasing for every picture: adaptive, low threshold, few samples.
AA = ["+A0.2", "+AM2", "+R2"]


class TableError(Exception):
    pass


# ---- tables ---------------------------------------------------------------------------------

def read_tsv(path):
    """Rows of a TSV table with a header line as dicts; '#' lines are comments."""
    rows = []
    header = None
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if header is None:
                header = cells
                continue
            if len(cells) < len(header):
                cells += [""] * (len(header) - len(cells))
            row = dict(zip(header, cells))
            row["_where"] = "%s:%d" % (os.path.relpath(path, ROOT), n)
            rows.append(row)
    return rows


def num(row, column, kind=float):
    try:
        return kind(row[column])
    except (KeyError, ValueError):
        raise TableError("%s: no number in column %s" % (row["_where"], column))


def key_of(row, a, b):
    return (num(row, a, int), num(row, b, int))


def by_key(rows, a, b):
    out = {}
    for r in rows:
        k = key_of(r, a, b)
        if k in out:
            raise TableError("%s: %s %d %s %d given twice" % (r["_where"], a, k[0], b, k[1]))
        out[k] = r
    return out


class Tables:
    def __init__(self):
        s = lambda name: read_tsv(os.path.join(SCENARIO, name))
        r = lambda name: read_tsv(os.path.join(RENDER, name))
        self.ship_classes = by_key(s("ship_classes.tsv"), "side", "class")
        self.ship_docs = s("ship_class_docs.tsv")
        self.sub_docs = s("submarine_class_docs.tsv")
        self.ac_types = by_key(s("aircraft_types.tsv"), "side", "type")
        self.ac_docs = s("aircraft_docs.tsv")
        self.ship_figures = by_key(r("ship_figures.tsv"), "side", "class")
        self.sub_figures = by_key(r("submarine_figures.tsv"), "side", "class")
        self.ac_figures = by_key(r("aircraft_figures.tsv"), "side", "type")
        self.battle = r("battle_pictures.tsv")
        self.ship_doc = by_key(self.ship_docs, "side", "class")
        self.sub_doc = by_key(self.sub_docs, "side", "class")
        self.ac_doc = by_key(self.ac_docs, "side", "type")
        self.check()

    def check(self):
        # Every class and type of the campaign has its figures, under its name.
        for docs, figures, what, k in ((self.ship_docs, self.ship_figures, "ship class", "class"),
                                       (self.sub_docs, self.sub_figures, "submarine class", "class"),
                                       (self.ac_docs, self.ac_figures, "aircraft type", "type")):
            for d in docs:
                key = key_of(d, "side", k)
                f = figures.get(key)
                if f is None:
                    raise TableError("%s: %s %d/%d has no row of figures" % (d["_where"], what, key[0], key[1]))
                if f.get("name") and what != "aircraft type" and f["name"] != d["name"]:
                    raise TableError("%s: named %s, the class table says %s" % (f["_where"], f["name"], d["name"]))


# ---- scenes ---------------------------------------------------------------------------------

def pov_number(x):
    x = float(x)
    return ("%d" % x) if x == int(x) else ("%.4g" % x)


def ship_declares(t, side, cls):
    f = t.ship_figures[(side, cls)]
    d = t.ship_doc[(side, cls)]
    turrets = [p for p in f["turrets"].split(",") if p.strip()]
    places = []
    for p in turrets:
        raised = p.endswith("h")
        v = float(p.rstrip("h"))
        if not 0 <= v <= 1:
            raise TableError("%s: turret place %s outside 0-1" % (f["_where"], p))
        places.append(v + (1 if raised else 0))
    if not places:
        places = [-1]  # no main turrets: an array POV-Ray can hold, skipped below
    lines = [
        '#declare S_Kind = "%s";' % f["kind"],
        "#declare S_Length = %s;" % pov_number(num(f, "length")),
        "#declare S_Beam = %s;" % pov_number(num(f, "beam")),
        "#declare S_Turrets = array[%d] {%s};" % (len(places), ", ".join(pov_number(p) for p in places)),
        "#declare S_Guns = %d;" % num(f, "guns", int),
        "#declare S_Calibre = %s;" % pov_number(num(f, "calibre")),
        "#declare S_Secondary = %d;" % num(f, "secondary", int),
        "#declare S_Funnels = %d;" % num(f, "funnels", int),
        "#declare S_Funnel_At = %s;" % pov_number(num(f, "funnel_at")),
        "#declare S_Rake = %s;" % pov_number(num(f, "rake")),
        "#declare S_Bridge_At = %s;" % pov_number(num(f, "bridge_at")),
        "#declare S_Tower = %d;" % num(f, "tower", int),
        "#declare S_Island = %d;" % {"S": 1, "P": -1, "-": 0}[f["island"]] if f["island"] in ("S", "P", "-")
        else _bad(f, "island"),
        "#declare S_Island_At = %s;" % pov_number(num(f, "island_at")),
        "#declare S_Island_Len = %s;" % pov_number(num(f, "island_len")),
        "#declare S_Masts = %d;" % num(f, "masts", int),
        "#declare S_Catapults = %d;" % num(f, "catapults", int),
        "#declare S_Paint = %d;" % num(f, "paint", int),
        "#declare S_Nation = %d;" % num(d, "nation", int),
    ]
    return lines, num(f, "length"), f["kind"]


def sub_declares(t, side, cls):
    f = t.sub_figures[(side, cls)]
    d = t.sub_doc[(side, cls)]
    lines = [
        '#declare S_Kind = "ss";',
        "#declare S_Length = %s;" % pov_number(num(f, "length")),
        "#declare S_Beam = %s;" % pov_number(num(f, "beam")),
        "#declare S_Sail_At = %s;" % pov_number(num(f, "sail_at")),
        "#declare S_Sail_Len = %s;" % pov_number(num(f, "sail_len")),
        "#declare S_Deck_Guns = %d;" % num(f, "deck_guns", int),
        "#declare S_Hangar = %d;" % num(f, "hangar", int),
        "#declare S_Paint = %d;" % num(f, "paint", int),
        "#declare S_Nation = %d;" % num(d, "nation", int),
        "#declare S_Tower = 0;",
    ]
    return lines, num(f, "length"), "ss"


AC_ROLES = ("fighter", "dive", "torpedo", "level", "boat", "float", "recon", "transport", "night")
AC_WINGS = ("low", "mid", "high", "bi", "parasol")
AC_FORMS = ("straight", "tapered", "elliptic", "gull", "invgull", "delta")
AC_TAILS = ("single", "twin", "boom", "canard")
AC_FLOATS = ("none", "single", "twin")
AC_CANOPIES = ("open", "single", "long")
AC_PAINTS = ("jn", "ja", "usn", "usa", "uk", "ussr", "silver", "cn", "nl", "night")


def _bad(f, column):
    raise TableError("%s: unknown %s %r" % (f["_where"], column, f.get(column)))


def choice(f, column, names):
    v = f.get(column)
    if v not in names:
        _bad(f, column)
    return names.index(v)


def ac_declares(t, side, typ):
    f = t.ac_figures[(side, typ)]
    d = t.ac_doc.get((side, typ))
    nation = num(d, "nation", int) if d else (0 if side == 0 else 2)
    lines = [
        "#declare A_Role = %d;" % choice(f, "role", AC_ROLES),
        "#declare A_Engines = %d;" % num(f, "engines", int),
        "#declare A_Span = %s;" % pov_number(num(f, "span")),
        "#declare A_Length = %s;" % pov_number(num(f, "length")),
        "#declare A_Wing = %d;" % choice(f, "wing", AC_WINGS),
        "#declare A_Form = %d;" % choice(f, "form", AC_FORMS),
        "#declare A_Tail = %d;" % choice(f, "tail", AC_TAILS),
        "#declare A_Floats = %d;" % choice(f, "floats", AC_FLOATS),
        "#declare A_Hull = %d;" % num(f, "hull", int),
        "#declare A_Fixed_Gear = %d;" % (1 if f["gear"] == "fixed" else 0 if f["gear"] == "retract" else _bad(f, "gear")),
        "#declare A_Canopy = %d;" % choice(f, "canopy", AC_CANOPIES),
        "#declare A_Glazed_Nose = %d;" % num(f, "glazed_nose", int),
        "#declare A_Radial = %d;" % (1 if f["nose"] == "radial" else 0 if f["nose"] == "inline" else _bad(f, "nose")),
        "#declare A_Paint = %d;" % choice(f, "paint", AC_PAINTS),
        "#declare A_Nation = %d;" % nation,
    ]
    return lines, max(num(f, "span"), num(f, "length"))


def picture_png(path):
    return os.path.join(PICTURES, os.path.splitext(path)[0] + ".png")


class Picture:
    """One picture: where the game reads it, its size, key and scene."""

    def __init__(self, path, width, height, key, scene, label, files=None):
        self.path = path  # below the game folder, '/' separators
        self.width = width
        self.height = height
        self.key = key  # "" or a colour "rrggbb" the reader leaves out
        self.scene = scene
        self.label = label  # for the contact sheets only
        # Files the scene reads beside it (a height field), by name: the
        # names are unique among all pictures, the bytes part of the sources.
        self.files = files or {}

    @property
    def png(self):
        return picture_png(self.path)

    def includes(self):
        """Every file of content/render/ the scene includes, and what those include."""
        found = set()
        todo = re.findall(r'#include "([^"]+)"', self.scene)
        while todo:
            inc = todo.pop()
            if inc in found or not os.path.exists(os.path.join(RENDER, inc)):
                continue  # POV-Ray's own include files are no source of ours
            found.add(inc)
            with open(os.path.join(RENDER, inc), encoding="utf-8") as f:
                todo += re.findall(r'#include "([^"]+)"', f.read())
        return sorted(found)

    def recipe(self):
        """How the scene is rendered and finished, as the hash reads it."""
        return "%s %dx%d %s %s\n" % (self.path, self.width, self.height, self.key, " ".join(AA))

    def source_hash(self):
        h = hashlib.sha256()
        h.update(self.recipe().encode())
        h.update(self.scene.encode())
        for inc in self.includes():
            with open(os.path.join(RENDER, inc), "rb") as f:
                h.update(inc.encode() + b"\n" + f.read())
        for name in sorted(self.files):
            h.update(name.encode() + b"\n" + self.files[name])
        return h.hexdigest()[:24]


def scene(declares, body, look="", models=("ships.inc",)):
    out = ["// written by tools/mkrender.py"] + declares
    if look:
        out.append(look)
    out.append('#include "look.inc"')
    for m in models:
        out.append('#include "%s"' % m)
    out.append(body)
    return "\n".join(out) + "\n"


def ship_scene(declares, length, kind, aspect):
    # The whole ship in a three-quarter view, a little wake behind.
    centre_y = 3 if kind == "ss" else length * 0.03 + 4
    # The battle pictures (4:3) show the whole ship in the same view as the
    # data sheets, the camera nearer (framed as for a shorter ship) so that
    # it fills the narrower picture's width.
    frame = "S_Length" if aspect == "464/174" else "S_Length * 0.9"
    camera = "Look_Camera_Three_Quarter(<0, %s, 0>, %s, %s)" % (pov_number(centre_y), frame, aspect)
    wake = 0.25 if kind == "ss" else 0.55
    body = "%s\nobject { Ship() }\nLook_Wake(S_Length, S_Beam, %s)\n" % (camera, wake)
    return scene(declares, body)


def aircraft_scene(declares, size, aspect, battle):
    # In flight high over the sea, seen from a little above and ahead of the
    # starboard wing (the battle picture closer, banking).
    bank = -18 if battle else -10
    d = size * (1.05 if battle else 1.3)
    body = ("#declare Look_Altitude = 700;\n"
            "camera { perspective location <%s, Look_Altitude + %s, %s> look_at <0, Look_Altitude, 0>\n"
            "  right x * %s up y angle 40 }\n"
            "object { Aircraft() rotate x * %d translate y * Look_Altitude }\n"
            % (pov_number(d * 0.85), pov_number(d * 0.42), pov_number(-d * 0.75), aspect, bank))
    return scene(declares, body, "", ("aircraft.inc",))


# The four frames of a tactical sprite, as the tactical window cuts them:
# facing west, south, east and north (the hex facings 1, 2-3, 4 and 5-6).
SPRITE_TURNS = (180, 90, 0, 270)


def sprite_scene(declares, models, model, size, beam_boost=1.0):
    # Straight down on four copies side by side, on the key colour.
    parts = []
    for k, turn in enumerate(SPRITE_TURNS):
        parts.append("object { M scale <1, 1, %s> rotate y * %d translate <%s, 0, 0> }"
                     % (pov_number(beam_boost), turn, pov_number((k - 1.5) * size)))
    body = ("Look_Camera_Top(<0, 0, 0>, %s, 4)\n#declare M = %s;\nLook_Map_View(union {\n%s\n})\n"
            % (pov_number(size * 4), model, "\n".join(parts)))
    return scene(declares, body, "#declare Look_Key = 1;\n#declare Look_Sea = 0;", models)


def pictures(t):
    out = []
    seen = set()

    # Data sheets: a class or type by the picture number its document gives,
    # the first that names the number.
    for d in t.ship_docs:
        side, cls = key_of(d, "side", "class")
        n = num(d, "used", int)
        path = "bmp/shp_wb/%03d.bmp" % n
        if not 0 <= n <= 999 or path in seen:
            continue
        seen.add(path)
        declares, length, kind = ship_declares(t, side, cls)
        out.append(Picture(path, 464, 174, "", ship_scene(declares, length, kind, "464/174"),
                           "%03d %s" % (n, d["name"])))
    for d in t.sub_docs:
        side, cls = key_of(d, "side", "class")
        n = num(d, "used", int)
        path = "bmp/shp_wb/%03d.bmp" % n
        if not 0 <= n <= 999 or path in seen:
            continue
        seen.add(path)
        declares, length, kind = sub_declares(t, side, cls)
        out.append(Picture(path, 464, 174, "", ship_scene(declares, length, kind, "464/174"),
                           "%03d %s" % (n, d["name"])))
    for d in t.ac_docs:
        side, typ = key_of(d, "side", "type")
        n = num(d, "picture", int)
        path = "bmp/Ap_grp/%03d.bmp" % n
        if not 0 <= n <= 999 or path in seen:
            continue
        seen.add(path)
        declares, size = ac_declares(t, side, typ)
        out.append(Picture(path, 464, 174, "", aircraft_scene(declares, size, "464/174", False),
                           "%03d %s" % (n, d["name"])))

    # Battle pictures by number, land battle icons.
    for b in t.battle:
        folder, subject = b["folder"], b["subject"]
        side = num(b, "side", int)
        index = num(b, "index", int)
        path = "bmp/%s/%s.bmp" % (folder, b["picture"])
        if folder == "Land_btl":
            size = 40 if b["size"] == "large" else 12
            declares = ["#declare L_Side = %d;" % side, "#declare L_Subject = \"%s\";" % subject]
            # The small icon is one soldier, drawn stockier to read at 12 pixels.
            body = ("camera { orthographic location <-9, 7, -12> look_at <0, %s, 0> right x * %s up y * %s }\n"
                    "object { Land_Unit() %s}\n" % (("1.0", 9, 9, "") if size == 40 else
                                                    ("0.9", 2.0, 2.0, "scale <1.6, 1, 1.6> ")))
            out.append(Picture(path, size, size, "fd00fd",
                               scene(declares, body, "#declare Look_Key = 1;\n#declare Look_Sea = 0;", ("land.inc",)),
                               "%s %s" % (b["picture"], b["label"])))
            continue
        if subject == "ship":
            declares, length, kind = ship_declares(t, side, index)
            sc = ship_scene(declares, length, kind, "320/240")
        elif subject == "sub":
            declares, length, kind = sub_declares(t, side, index)
            sc = ship_scene(declares, length, kind, "320/240")
        elif subject == "aircraft":
            declares, size = ac_declares(t, side, index)
            sc = aircraft_scene(declares, size, "320/240", True)
        elif subject in ("troops", "airfield"):
            declares = ["#declare L_Side = %d;" % side, "#declare L_Subject = \"%s\";" % subject]
            sc = scene(declares, "Land_Scene()\n", "#declare Look_Sea = 0;", ("land.inc",))
        else:
            raise TableError("%s: unknown subject %s" % (b["_where"], subject))
        out.append(Picture(path, 320, 240, "", sc, "%s %s" % (b["picture"], b["label"])))

    # Tactical sprites: the ship types of each side, the air groups by type,
    # the torpedo and the combat marker, 192 x 48, magenta keyed.
    for s in read_tsv(os.path.join(RENDER, "sprites.tsv")):
        name, subject = s["sprite"], s["subject"]
        side = num(s, "side", int)
        index = num(s, "index", int)
        path = "tactics/unitbmp/%s.bmp" % name
        if subject == "ship":
            declares, length, kind = ship_declares(t, side, index)
            sc = sprite_scene(declares, ("ships.inc",), "object { Ship() }", length * 1.08, 1.6)
        elif subject == "sub":
            declares, length, kind = sub_declares(t, side, index)
            sc = sprite_scene(declares, ("ships.inc",), "object { Ship() }", length * 1.08, 1.8)
        elif subject in ("torpedo", "combat"):
            sc = sprite_scene([], ("marks.inc",), "object { %s() }" % ("Torpedo" if subject == "torpedo" else "Combat_Mark"),
                              10)
        else:
            raise TableError("%s: unknown subject %s" % (s["_where"], subject))
        out.append(Picture(path, 192, 48, "ff00ff", sc, name))
    for side, folder in ((0, "jp_air"), (1, "af_air")):
        for typ in range(100):
            # A type the side lacks still gets a picture: its first fighter's.
            key = (side, typ) if (side, typ) in t.ac_figures else (side, 0)
            declares, size = ac_declares(t, *key)
            path = "tactics/unitbmp/air/%s/%03d.bmp" % (folder, typ)
            sc = sprite_scene(declares, ("aircraft.inc",), "object { Aircraft() }",
                              max(num(t.ac_figures[key], "span"), num(t.ac_figures[key], "length")) * 1.12)
            out.append(Picture(path, 192, 48, "ff00ff", sc, "%s/%03d" % (folder, typ)))

    # The scenes of the battles and presentations (tools/mkscenes.py).
    import mkscenes
    out += mkscenes.scene_pictures(t)
    return out


# ---- PNG --------------------------------------------------------------------------------------

def png_read(path):
    """(width, height, channels, rows of bytes) of a plain 8-bit PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG file")
    pos = 8
    idat = b""
    w = h = channels = 0
    while pos < len(data):
        length, ctype = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if ctype == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            if depth != 8 or interlace:
                raise ValueError(path + ": only 8-bit, not interlaced PNG files are read")
            channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
            if not channels:
                raise ValueError(path + ": unknown colour type")
        elif ctype == b"IDAT":
            idat += chunk
        elif ctype == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = w * channels
    rows = []
    prev = bytearray(stride)
    for y in range(h):
        ft = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if ft == 1:
                line[i] = (line[i] + a) & 255
            elif ft == 2:
                line[i] = (line[i] + b) & 255
            elif ft == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ft == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, channels, rows


def png_write(path, w, h, rows):
    """An 8-bit RGB PNG of rows of w * 3 bytes, written through a temporary file."""
    raw = b"".join(b"\x01" + bytes(sub_filter(r)) for r in rows)

    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)

    out = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(out)
    os.replace(tmp, path)


def sub_filter(row):
    out = bytearray(row)
    for i in range(len(row) - 1, 2, -1):
        out[i] = (row[i] - row[i - 3]) & 255
    return out


def finish_picture(rendered, pic):
    """The rendered PNG as the reader wants it: RGB, the key where it is
    transparent (and nowhere else)."""
    w, h, channels, rows = png_read(rendered)
    if (w, h) != (pic.width, pic.height):
        raise ValueError("%s: rendered %dx%d, wanted %dx%d" % (pic.path, w, h, pic.width, pic.height))
    key = bytes.fromhex(pic.key) if pic.key else None
    out = []
    for line in rows:
        rgb = bytearray()
        for x in range(w):
            px = line[x * channels:(x + 1) * channels]
            if channels >= 3:
                r, g, b = px[0], px[1], px[2]
            else:
                r = g = b = px[0]
            alpha = px[-1] if channels in (2, 4) else 255
            if key is not None:
                if alpha < 140:
                    r, g, b = key
                elif (r, g, b) == tuple(key):
                    g = 1  # a drawn pixel never turns into the key
            rgb += bytes((r, g, b))
        out.append(rgb)
    return w, h, out


def file_hash(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()[:24]


# ---- rendering ----------------------------------------------------------------------------------

def povray_command(scene_path, out_path, w, h, alpha, extra=()):
    return (["nice", "-n", "10", "povray", "+WT1", "-D", "-GS", "-GR", "+FN8", "+L" + RENDER,
             "+I" + scene_path, "+O" + out_path, "+W%d" % w, "+H%d" % h] + AA +
            (["+UA"] if alpha else []) + list(extra))


def povray_run(cmd, cwd, what):
    """Runs POV-Ray; on a busy machine it now and then gives up starting its
    threads, and such a run is tried again. A failure raises with the lines
    that tell why."""
    for attempt in range(3):
        r = subprocess.run(cmd, cwd=cwd, capture_output=True, text=True)
        if r.returncode == 0 or "worker thread startup" not in r.stderr + r.stdout:
            break
    if r.returncode != 0:
        lines = (r.stderr + r.stdout).splitlines()
        tail = "\n".join([l for l in lines if "rror" in l or "line" in l][-6:] or lines[-6:])
        raise RuntimeError("%s: POV-Ray failed:\n%s" % (what, tail))


def render_one(pic, work):
    base = re.sub(r"[^A-Za-z0-9]+", "_", pic.path)
    scene_path = os.path.join(work, base + ".pov")
    out_path = os.path.join(work, base + ".png")
    with open(scene_path, "w", encoding="utf-8") as f:
        f.write(pic.scene)
    for name, data in pic.files.items():
        with open(os.path.join(work, name), "wb") as f:
            f.write(data)
    povray_run(povray_command(scene_path, out_path, pic.width, pic.height, bool(pic.key)), work, pic.path)
    if not os.path.exists(out_path):
        raise RuntimeError("%s: POV-Ray wrote no picture" % pic.path)
    w, h, rows = finish_picture(out_path, pic)
    png_write(pic.png, w, h, rows)
    return pic


class Queue:
    """The render queue of one kind of item and its manifest. An item has
    `path` (where the game reads it: the manifest's first column), `width`,
    `height`, `key`, `source_hash()`; `file_of(path)` is the file rendered
    for it, `render(item, work)` makes that file (in a work folder of its
    own). The manifest has one row per item: its path, size and key, the
    hash of its sources and of its file (column `file_column`)."""

    def __init__(self, tool, noun, manifest, head, column, file_column, file_of, render):
        self.tool, self.noun, self.manifest, self.head = tool, noun, manifest, head
        self.column, self.file_column = column, file_column
        self.file_of, self.render_item = file_of, render

    def read(self):
        rows = {}
        if os.path.exists(self.manifest):
            for r in read_tsv(self.manifest):
                rows[r[self.column]] = r
        return rows

    def write(self, items, rows):
        tmp = self.manifest + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(self.head)
            f.write("%s\twidth\theight\tkey\tsources\t%s\n" % (self.column, self.file_column))
            for it in sorted((it for it in items if it.path in rows), key=lambda it: it.path):
                r = rows[it.path]
                f.write("%s\t%d\t%d\t%s\t%s\t%s\n" % (it.path, it.width, it.height, it.key or "-", r["sources"],
                                                     r[self.file_column]))
        os.replace(tmp, self.manifest)

    def render(self, items, only="", everything=False, jobs=4):
        """Renders the items whose sources changed (every one with
        `everything`, those whose path matches `only`), at most `jobs` at a
        time. The manifest is written every ten items, so that an
        interrupted run keeps what it made; items no longer made leave it
        and their folder. 1 when an item failed."""
        rows = self.read()
        # The hash of the sources as they are now, before anything is
        # rendered: a source edited during the run leaves its items stale.
        todo, sources = [], {}
        for it in items:
            if only and not re.search(only, it.path):
                continue
            r = rows.get(it.path)
            sources[it.path] = it.source_hash()
            if everything or r is None or r["sources"] != sources[it.path] or not os.path.exists(self.file_of(it.path)):
                todo.append(it)
        print("%s: %d of %d %s to render" % (self.tool, len(todo), len(items), self.noun), flush=True)
        work = tempfile.mkdtemp(prefix=self.tool + ".")
        failed = 0
        try:
            with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
                futures = {pool.submit(self.render_item, it, work): it for it in todo}
                for n, fu in enumerate(concurrent.futures.as_completed(futures), 1):
                    it = futures[fu]
                    try:
                        fu.result()
                        rows[it.path] = {"sources": sources[it.path], self.file_column: file_hash(self.file_of(it.path))}
                    except Exception as e:  # report every failure, keep the others
                        failed += 1
                        print("%s: %s" % (self.tool, e), file=sys.stderr)
                    if n % 10 == 0:
                        print("%s: %d/%d" % (self.tool, n, len(todo)), flush=True)
                        self.write(items, rows)
        finally:
            shutil.rmtree(work, ignore_errors=True)
        wanted = {it.path for it in items}
        for path in list(rows):
            if path not in wanted:
                del rows[path]
                if os.path.exists(self.file_of(path)):
                    os.remove(self.file_of(path))
        self.write(items, rows)
        return 1 if failed else 0

    def check(self, items):
        """0 when every item's manifest row matches its sources and its file."""
        rows = self.read()
        problems = []
        for it in items:
            r = rows.get(it.path)
            f = self.file_of(it.path)
            if r is None:
                problems.append("%s: not rendered" % it.path)
            elif r["sources"] != it.source_hash():
                problems.append("%s: its sources changed since it was rendered" % it.path)
            elif not os.path.exists(f):
                problems.append("%s: %s is missing" % (it.path, os.path.relpath(f, ROOT)))
            elif r[self.file_column] != file_hash(f):
                problems.append("%s: %s changed without the manifest" % (it.path, os.path.relpath(f, ROOT)))
            elif (int(r["width"]), int(r["height"]), r["key"]) != (it.width, it.height, it.key or "-"):
                problems.append("%s: the manifest's size or key differs" % it.path)
        wanted = {it.path for it in items}
        for path in rows:
            if path not in wanted:
                problems.append("%s: in the manifest but no longer made" % path)
        for line in problems[:40]:
            print(line)
        if problems:
            print("%s: %d %s out of date: run `make render`" % (self.tool, len(problems), self.noun))
            return 1
        print("%s: all %d %s up to date" % (self.tool, len(items), self.noun))
        return 0


QUEUE = Queue("mkrender", "pictures", MANIFEST,
              "# The rendered pictures (tools/mkrender.py): where the game reads each, its size, the key\n"
              "# colour its reader leaves out, the hash of its sources and of its PNG under pictures/.\n",
              "picture", "png", picture_png, render_one)


def cmd_render(args):
    return QUEUE.render(pictures(Tables()), args.only, args.all, args.jobs)


def cmd_check(args):
    return QUEUE.check(pictures(Tables()))


def cmd_list(args):
    for p in pictures(Tables()):
        print("%s\t%dx%d\t%s\t%s" % (p.path, p.width, p.height, p.key or "-", p.label))
    return 0


def cmd_scene(args):
    for p in pictures(Tables()):
        if p.path == args.picture:
            sys.stdout.write(p.scene)
            return 0
    print("mkrender: no picture %s" % args.picture, file=sys.stderr)
    return 1


def cmd_frames(args):
    os.makedirs(args.out, exist_ok=True)
    scene_path = os.path.abspath(args.scene)
    work = os.path.dirname(scene_path)
    n = args.frames

    def one(k):
        out = os.path.join(os.path.abspath(args.out), "%04d.png" % k)
        clock = k / (n - 1) if n > 1 else 0
        r = subprocess.run(povray_command(scene_path, out, args.width, args.height, False,
                                          ["+K%.6f" % clock, "+L" + work]),
                           cwd=work, capture_output=True, text=True)
        if r.returncode != 0:
            raise RuntimeError("frame %d: %s" % (k, "\n".join(r.stderr.splitlines()[-8:])))

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for fu in [pool.submit(one, k) for k in range(n)]:
            fu.result()
    return 0


def cmd_contact_sheets(args):
    montage = shutil.which("montage")
    if not montage:
        print("mkrender: ImageMagick's montage is needed", file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    pics = [p for p in pictures(Tables()) if os.path.exists(p.png)]
    families = (("ship_classes", "bmp/shp_wb/", 6), ("aircraft_types", "bmp/Ap_grp/", 6),
                ("battle_pictures", "bmp/Sb_", 8), ("land_icons", "bmp/Land_btl/", 6),
                ("ship_sprites", "tactics/unitbmp/ship/", 4), ("air_sprites", "tactics/unitbmp/air/", 6),
                ("marks", "tactics/unitbmp/t", 2), ("marks_combat", "tactics/unitbmp/c", 2))
    # the tactical maps as thumbnails, their mini maps, the briefing pictures
    families += (("tactical_maps", "tactics/scnmap/back/", 4, "390x291>"), ("battle_maps", "tactics/map/back/", 3, "390x291>"),
                 ("tactical_mini_maps", "tactics/scnmap/hq/", 8), ("battle_mini_maps", "tactics/map/hq/", 5),
                 ("tactical_briefings", "tactics/scnmap/scn/", 8, "340x378>"))
    font = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
    for name, prefix, columns, *size in families:
        fam = [p for p in pics if p.path.startswith(prefix)]
        if not fam:
            continue
        cmd = [montage]
        for p in fam:
            cmd += ["-label", p.label, p.png]
        cmd += ["-tile", "%dx" % columns, "-geometry", (size[0] if size else "") + "+4+4", "-pointsize", "12", "-background", "#202428",
                "-fill", "white"]
        if os.path.exists(font):
            cmd += ["-font", font]
        cmd.append(os.path.join(args.out, name + ".png"))
        subprocess.run(cmd, check=True)
        print("mkrender: %s (%d pictures)" % (os.path.join(args.out, name + ".png"), len(fam)))
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = ap.add_subparsers(dest="cmd", required=True)
    r = sub.add_parser("render")
    r.add_argument("-j", "--jobs", type=int, default=4)
    r.add_argument("--only", default="")
    r.add_argument("--all", action="store_true")
    sub.add_parser("check")
    sub.add_parser("list")
    s = sub.add_parser("scene")
    s.add_argument("picture")
    f = sub.add_parser("frames")
    f.add_argument("scene")
    f.add_argument("out")
    f.add_argument("frames", type=int)
    f.add_argument("width", type=int)
    f.add_argument("height", type=int)
    f.add_argument("-j", "--jobs", type=int, default=4)
    c = sub.add_parser("contact-sheets")
    c.add_argument("out")
    args = ap.parse_args()
    try:
        return {"render": cmd_render, "check": cmd_check, "list": cmd_list, "scene": cmd_scene,
                "frames": cmd_frames, "contact-sheets": cmd_contact_sheets}[args.cmd](args)
    except (TableError, OSError, ValueError) as e:
        print("mkrender: %s" % e, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
