"""The scene pictures: the strike screens' targets, the title, the scenario
openings and the endings, rendered from content/render/scenes/ with the
model library. tools/mkrender.py renders them with the unit pictures (into
content/render/pictures/, in its manifest); this module says what each
picture is.
"""
import os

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
    return strike_pictures(t) + presentation_pictures(t)
