#!/usr/bin/env python3
"""Renders the movie clips with POV-Ray and encodes them as MPEG-1.

    tools/mkclips.py render [-j N] [--only REGEX] [--all]
    tools/mkclips.py check
    tools/mkclips.py list
    tools/mkclips.py scene <clip>
    tools/mkclips.py contact-sheets <out folder>

Every clip of content/movies/clips.txt is one animated scene: its kind comes
from its name (YAMATO_FIRE_1 a ship's firing, daun_attack_1 an attack run,
unit/air/011 a data sheet's turning type ...), its subject from
content/render/clips/subjects.tsv by the name's stem, and its models from
the model library and figure tables of content/render/ (tools/mkrender.py
writes their declarations). The scene includes look.inc, the models,
scenes/effects.inc and scenes/clips.inc, where the kinds are drawn.

`render` renders the clips whose sources changed (all with --all): the
frames at FPS frames a second, 320 x 240, one POV-Ray animation per clip
under nice -n 10, at most -j at a time (4 by default), each on one thread;
then ffmpeg scales them to the movie window's 640 x 480 and encodes MPEG-1
at 25 frames a second with a sound track of the kind, into
content/render/clips/movie/<name>.mpg, with a row in
content/render/clips/manifest.tsv (the clip, its size, the hash of its
sources and of the file), the manifest scheme of the pictures. The build
copies the clips into the game folder's movie/; `check` fails when a source
changed without its clip.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mkrender  # noqa: E402  (the tables, the declarations, POV-Ray)

ROOT = mkrender.ROOT
RENDER = mkrender.RENDER
CLIPS = os.path.join(RENDER, "clips")
MOVIES = os.path.join(CLIPS, "movie")
MANIFEST = os.path.join(CLIPS, "manifest.tsv")
NAMES = os.path.join(ROOT, "content", "movies", "clips.txt")
FONT = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"

# What the movie window plays: 640 x 480 at 25 frames a second. The frames
# are rendered at half the size and FPS a second; ffmpeg scales and repeats.
WIDTH, HEIGHT, RATE = 640, 480, 25
RENDER_W, RENDER_H, FPS = 320, 240, 10
QUALITY = "10"

# The words of a battle clip's name after its stem, and the kind each makes
# for a subject (longer words first: BAKUDEN_HIT before BAKUDEN).
WORDS = ("BAKUDEN_HIT", "BAKUDEN", "GYORAINOHIT", "GYORAIHIT", "GYORAI", "BOMBNOHIT", "NOHIT",
         "ATTACK", "BOMB", "BLAST", "BLAS", "FIRE", "SHOT")
KINDS = {
    ("ship", "FIRE"): "ship_fire", ("ship", "SHOT"): "ship_aa", ("ship", "BLAST"): "ship_blast",
    ("ship", "BLAS"): "ship_blast", ("ship", "GYORAIHIT"): "ship_torpedo_hit",
    ("ship", "BOMBNOHIT"): "ship_bomb_miss", ("ship", "GYORAINOHIT"): "ship_torpedo_miss",
    ("sub", "GYORAI"): "sub_torpedo", ("sub", "BAKUDEN"): "sub_depth_charges",
    ("sub", "BAKUDEN_HIT"): "sub_depth_charge_hit",
    ("air", "ATTACK"): "air_attack", ("air", "BLAST"): "air_blast", ("air", "NOHIT"): "air_miss",
    ("air", "BOMB"): "air_bomb",
    ("tank", "FIRE"): "tank_fire", ("tank", "BLAST"): "tank_blast",
}
BATTLE_NAME = re.compile(r"^(.+?)_(%s)(?:_([12]))?$" % "|".join(WORDS), re.IGNORECASE)

# Seconds of each kind (most clips three).
SECONDS = {"opening": 5, "ending": 4}

# The sound track of each kind, made by ffmpeg's sources: the roar of
# engines, the crack of guns, the rumble of an explosion, the sea.
SEA = "anoisesrc=color=pink:amplitude=0.05:sample_rate=44100,lowpass=f=700"
BOOM = ("anoisesrc=color=brown:amplitude=0.9:sample_rate=44100,lowpass=f=300,"
        "volume='if(lt(t,{t}),0,exp(-(t-{t})*2.2))':eval=frame")
ENGINE = ("sine=f=92:sample_rate=44100,volume=0.35[e0];anoisesrc=color=brown:amplitude=0.25:"
          "sample_rate=44100,lowpass=f=500[e1];[e0][e1]amix=inputs=2")


def sound_filter(kind, seconds):
    """An ffmpeg lavfi graph for the kind's sound, `seconds` long."""
    if kind.startswith("air_") or kind in ("sortie", "sheet_air"):
        graph = ENGINE
        if kind in ("air_blast", "air_bomb", "air_miss"):
            graph = "%s[a0];%s[a1];[a0][a1]amix=inputs=2" % (ENGINE, BOOM.format(t=1.0))
    elif kind in ("ship_fire", "ship_aa", "tank_fire"):
        graph = "%s[a0];%s[a1];%s[a2];[a0][a1][a2]amix=inputs=3" % (SEA, BOOM.format(t=0.35), BOOM.format(t=1.85))
    elif kind in ("ship_blast", "ship_torpedo_hit", "ship_bomb_miss", "tank_blast", "sub_depth_charges",
                  "sub_depth_charge_hit", "ship_torpedo_miss", "sub_torpedo"):
        graph = "%s[a0];%s[a1];[a0][a1]amix=inputs=2" % (SEA, BOOM.format(t=0.6))
    else:
        graph = SEA
    return "%s,atrim=duration=%d,aformat=channel_layouts=mono" % (graph, seconds)


def clip_mpg(name):
    return os.path.join(MOVIES, name + ".mpg")


class Clip(mkrender.Picture):
    """One clip: its name (the manifest's path), kind, take and scene."""

    def __init__(self, name, kind, take, subject, scene):
        super().__init__(name, WIDTH, HEIGHT, "", scene, subject)  # the label: what it shows
        self.name = name
        self.kind = kind
        self.take = take
        self.seconds = SECONDS.get(kind, 3)

    @property
    def frames(self):
        return self.seconds * FPS

    @property
    def file(self):
        return clip_mpg(self.name)

    def recipe(self):
        # how the frames are rendered and encoded, the sound track's graph
        return ("%s %dx%d %d %dx%d@%d q%s\n" % (self.name, WIDTH, HEIGHT, RATE, RENDER_W, RENDER_H, FPS, QUALITY) +
                sound_filter(self.kind, self.seconds))


def clip_names():
    names = []
    with open(NAMES, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                names.append(line)
    return names


def subjects():
    out = {}
    for r in mkrender.read_tsv(os.path.join(CLIPS, "subjects.tsv")):
        out[r["stem"].upper()] = r
    return out


def classify(name, subj):
    """(kind, take, subject row or None) of a clip name."""
    if name == "opening":
        return "opening", 1, subj.get("OPENING")
    m = re.match(r"^ending/(\d{3})[a-z]$", name)
    if m:
        return "ending", 1, subj.get(("ending/" + m.group(1)).upper())
    m = re.match(r"^occupy/(\d{3})([ab])$", name)
    if m:
        row = subj.get(("occupy/" + m.group(1)).upper())
        first = int(row["other"]) if row and row["other"] in ("1", "2") else 1
        return "occupy", first if m.group(2) == "a" else 3 - first, row
    if name.startswith("sally/"):
        return "sortie", 1, subj.get(name.upper())
    m = re.match(r"^unit/(ship|air)/(\d{3})$", name)
    if m:
        return "sheet_" + m.group(1), 1, None
    m = BATTLE_NAME.match(name)
    if not m:
        raise mkrender.TableError("%s: a clip name of no kind" % name)
    row = subj.get(m.group(1).upper())
    if row is None:
        raise mkrender.TableError("%s: no subject for %s in subjects.tsv" % (name, m.group(1)))
    kind = KINDS.get((row["subject"], m.group(2).upper()))
    if kind is None:
        raise mkrender.TableError("%s: a %s has no %s clip" % (name, row["subject"], m.group(2)))
    return kind, int(m.group(3) or 1), row


# ---- scenes -------------------------------------------------------------------------------------

def ship_object(t, side, cls, var, sub=False):
    """Declarations that make `var` the class's ship, `var`_Length its length."""
    if sub or (side, cls) not in t.ship_figures:
        lines, length, kind = mkrender.sub_declares(t, side, cls)
    else:
        lines, length, kind = mkrender.ship_declares(t, side, cls)
    lines = list(lines) + ["#declare %s = object { Ship() }" % var,
                           "#declare %s_Length = %s;" % (var, mkrender.pov_number(length))]
    return lines, kind


def gun_lines(t, side, cls):
    """Subject_Guns: the muzzles of the class's main turrets, and the way
    each points (forward turrets towards the bow)."""
    f = t.ship_figures.get((side, cls))
    places = []
    if f:
        for p in f["turrets"].split(","):
            p = p.strip()
            if p:
                places.append(float(p.rstrip("h")))
    if not places:
        return []
    cal = float(f["calibre"])
    length = float(f["length"])
    # the turret's radius and its barrels' length (ships.inc's Ship_Turret)
    reach = 0.5 * (0.14 * cal + 0.9) + 0.45 * cal
    pos, dirs = [], []
    for p in places:
        s = 1 if p >= 0.5 else -1
        pos.append("<%s, Ship_Freeboard() + %s, 0>" % (mkrender.pov_number(round((p - 0.5) * length + s * reach * 0.9, 2)),
                                                       mkrender.pov_number(round(0.14 * cal + 1.5, 2))))
        dirs.append("<%d, 0.35, 0.25>" % s)
    return ["#declare Subject_Guns = array[%d] { %s }" % (len(pos), ", ".join(pos)),
            "#declare Subject_Gun_Dirs = array[%d] { %s }" % (len(dirs), ", ".join(dirs))]


def air_object(t, side, typ, var):
    lines, size = mkrender.ac_declares(t, side, typ)
    role = t.ac_figures[(side, typ)]["role"]
    return list(lines) + ["#declare %s = object { Aircraft() }" % var,
                          "#declare %s_Length = %s;" % (var, mkrender.pov_number(size))], role


def sheet_subject(t, kind, number):
    """The class or type a data sheet numbers (the first that names it)."""
    if kind == "sheet_ship":
        for docs, sub in ((t.ship_docs, False), (t.sub_docs, True)):
            for d in docs:
                if mkrender.num(d, "used", int) == number:
                    return mkrender.key_of(d, "side", "class"), sub, d["name"]
    else:
        for d in t.ac_docs:
            if mkrender.num(d, "picture", int) == number:
                return mkrender.key_of(d, "side", "type"), False, d["name"]
    return None, False, ""


def clip_scene(t, name, kind, take, row):
    seconds = SECONDS.get(kind, 3)
    lines = ["// written by tools/mkclips.py: %s" % name,
             '#declare Clip_Kind = "%s";' % kind,
             "#declare Clip_Take = %d;" % take,
             "#declare Clip_Seconds = %d;" % seconds,
             "#declare Subject_Torpedo = 0;"]
    models = []
    look = []
    label = ""
    sea = 1
    if kind in ("sheet_ship", "sheet_air"):
        number = int(name[-3:])
        key, sub, label = sheet_subject(t, kind, number)
        if key is None:
            raise mkrender.TableError("%s: no class or type has data sheet %03d" % (name, number))
        side = key[0]
        if kind == "sheet_ship":
            more, _ = ship_object(t, key[0], key[1], "Subject", sub)
            models = ["ships.inc"]
        else:
            more, _ = air_object(t, key[0], key[1], "Subject")
            models = ["aircraft.inc"]
        lines += more
    else:
        subject = row["subject"]
        side = int(row["side"])
        if subject in ("ship", "sub"):
            more, _ = ship_object(t, side, int(row["index"]), "Subject", subject == "sub")
            lines += more
            if subject == "ship":
                lines += gun_lines(t, side, int(row["index"]))
            models = ["ships.inc"]
            if kind.startswith("sub_depth"):
                sea = 0  # under the sea: the scene makes its own surface
        elif subject == "air":
            more, role = air_object(t, side, int(row["index"]), "Subject")
            lines += more + ["#declare Subject_Torpedo = %d;" % (1 if role == "torpedo" else 0)]
            models = ["aircraft.inc"]
        elif subject == "tank":
            lines += ["#declare L_Side = %d;" % side]
            models = ["land.inc"]
            sea = 0
        elif subject == "occupy":
            lines += ["#declare L_Side = %d;" % side]
            models = ["land.inc"]
        elif subject == "sortie":
            more, _ = air_object(t, side, int(row["index"]), "Subject")
            lines += more
            models = ["aircraft.inc"]
            carrier = int(row["other"])
            lines.append("#declare Sortie_Carrier = %d;" % (1 if carrier >= 0 else 0))
            if carrier >= 0:
                more, _ = ship_object(t, side, carrier, "Other")
                lines += more
                models.append("ships.inc")
            else:
                sea = 0
        elif subject in ("opening", "ending"):
            more, _ = ship_object(t, side, int(row["index"]), "Subject")
            lines += more
            more, _ = ship_object(t, side, int(row["other"]), "Other")
            lines += more
            models = ["ships.inc"]
            look.append("#declare Look_Dusk = 1;")
            lines.append('#declare Clip_Font = "%s";' % FONT)
            look.append("global_settings { charset utf8 }")
        else:
            raise mkrender.TableError("%s: unknown subject %s" % (row["_where"], subject))
    lines.append("#declare Subject_Side = %d;" % (0 if side == 0 else 1))
    look.append("#declare Look_Sea = %d;" % sea)
    # The look and the model library first, then each model's figures
    # followed by the object they make (two ships of one scene each get
    # their own), then the kinds.
    head = lines[:5] + [l for l in lines[5:] if l.startswith("#declare L_Side")]
    body = [l for l in lines[5:] if not l.startswith("#declare L_Side")]
    out = head + look + ['#include "look.inc"'] + ['#include "%s"' % m for m in dict.fromkeys(models)] + body
    if "land.inc" in models and kind in ("tank_fire", "tank_blast"):
        out += ["#declare Subject = object { Land_Tank() }", "#declare Subject_Length = 5.5;"]
    elif "land.inc" in models:
        out += ["#declare Subject_Length = 1.75;"]
    out += ['#include "scenes/effects.inc"', '#include "scenes/clips.inc"']
    if kind == "tank_fire":
        out.append('#include "scenes/tank_takes.inc"')
    return "\n".join(out) + "\n", label


def clips(t):
    subj = subjects()
    out = []
    for name in clip_names():
        kind, take, row = classify(name, subj)
        if row is None and not kind.startswith("sheet_"):
            raise mkrender.TableError("%s: no subject in subjects.tsv" % name)
        scene, label = clip_scene(t, name, kind, take, row)
        out.append(Clip(name, kind, take, label, scene))
    return out


# ---- rendering and encoding -----------------------------------------------------------------------

def render_one(c, work):
    base = re.sub(r"[^A-Za-z0-9]+", "_", c.name)
    folder = os.path.join(work, base)
    os.makedirs(folder, exist_ok=True)
    scene_path = os.path.join(folder, "scene.pov")
    with open(scene_path, "w", encoding="utf-8") as f:
        f.write(c.scene)
    last = c.frames - 1
    mkrender.povray_run(mkrender.povray_command(scene_path, os.path.join(folder, "f.png"), RENDER_W, RENDER_H, False,
                                                ["-A", "+KFI0", "+KFF%d" % last, "+KI0", "+KF1"]), folder, c.name)
    digits = len(str(last))
    pattern = os.path.join(folder, "f%%0%dd.png" % digits)
    os.makedirs(os.path.dirname(c.file), exist_ok=True)
    tmp = c.file + ".tmp.mpg"
    cmd = ["nice", "-n", "10", "ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
           "-framerate", str(FPS), "-i", pattern,
           "-f", "lavfi", "-i", sound_filter(c.kind, c.seconds),
           "-vf", "scale=%d:%d:flags=bicubic,fps=%d" % (WIDTH, HEIGHT, RATE),
           "-t", str(c.seconds),
           "-c:v", "mpeg1video", "-q:v", QUALITY, "-g", str(RATE), "-bf", "2",
           "-c:a", "mp2", "-b:a", "64k", "-ac", "1", "-ar", "44100",
           "-f", "mpeg", tmp]
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        raise RuntimeError("%s: ffmpeg failed:\n%s" % (c.name, r.stderr[-800:]))
    os.replace(tmp, c.file)
    shutil.rmtree(folder, ignore_errors=True)
    return c


QUEUE = mkrender.Queue("mkclips", "clips", MANIFEST,
                       "# The rendered movie clips (tools/mkclips.py): where the game reads each, its size, the\n"
                       "# hash of its sources and of its file under movie/.\n",
                       "clip", "mpg", clip_mpg, render_one)


def cmd_render(args):
    return QUEUE.render(clips(mkrender.Tables()), args.only, args.all, args.jobs)


def cmd_check(args):
    return QUEUE.check(clips(mkrender.Tables()))


def cmd_list(args):
    for c in clips(mkrender.Tables()):
        print("%s\t%s\t%d\t%ds\t%s" % (c.name, c.kind, c.take, c.seconds, c.label))
    return 0


def cmd_scene(args):
    for c in clips(mkrender.Tables()):
        if c.name == args.clip:
            sys.stdout.write(c.scene)
            return 0
    print("mkclips: no clip %s" % args.clip, file=sys.stderr)
    return 1


def cmd_contact_sheets(args):
    """One sheet per kind of clip: three frames of every clip in a row,
    the clip's name under them."""
    montage = shutil.which("montage")
    if not montage:
        print("mkclips: ImageMagick's montage is needed", file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    cs = [c for c in clips(mkrender.Tables()) if os.path.exists(c.file)]
    work = tempfile.mkdtemp(prefix="mkclips-sheet.")
    try:
        for kind in sorted({c.kind for c in cs}):
            cmd = [montage]
            for c in (c for c in cs if c.kind == kind):
                base = re.sub(r"[^A-Za-z0-9]+", "_", c.name)
                for k, at in enumerate((0.2, 0.5, 0.8)):
                    png = os.path.join(work, "%s_%d.png" % (base, k))
                    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
                                    "-ss", "%.2f" % (c.seconds * at), "-i", c.file, "-frames:v", "1",
                                    "-vf", "scale=213:160", png], check=True)
                    cmd += ["-label", c.name + (" " + c.label if c.label else "") if k == 1 else "", png]
            cmd += ["-tile", "6x", "-geometry", "+3+3", "-pointsize", "12", "-background", "#202428",
                    "-fill", "white"]
            if os.path.exists(FONT):
                cmd += ["-font", FONT]
            out = os.path.join(args.out, "clips_%s.png" % kind)
            cmd.append(out)
            subprocess.run(cmd, check=True)
            print("mkclips: %s" % out)
    finally:
        shutil.rmtree(work, ignore_errors=True)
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
    s.add_argument("clip")
    c = sub.add_parser("contact-sheets")
    c.add_argument("out")
    args = ap.parse_args()
    try:
        return {"render": cmd_render, "check": cmd_check, "list": cmd_list, "scene": cmd_scene,
                "contact-sheets": cmd_contact_sheets}[args.cmd](args)
    except (mkrender.TableError, OSError, ValueError) as e:
        print("mkclips: %s" % e, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
