#!/usr/bin/env python3
"""Writes the plant, development and shipyard tables of scenario 00.

    content/scenario/00/make_tables.py

The committed sources are the .tsv files; this script is how they were
made. Aircraft types are named by their index in aircraft_types.tsv (whose
names it checks), so the tables follow that file; the development work and
the developed flags are read from it.

Rules (content/scenario/00/README.md):
- a plant's makers are thirteen blocks, each keyed by an aircraft category:
  a finished development makes its type producible in the block of its
  category, and an Allied line k builds the newest producible type of
  block k;
- a development row needs its type's work plus 3 x (turns until the
  type's historical service) beyond what it was ahead, from progress 0 (or
  from progress = work - 3 x turns, when that is positive, for a type that
  is nearly done): at the base rate of 3 a type enters service about when
  it did; the next model of a line starts from 0 with its type's work.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def read_types():
    rows = [l.rstrip("\n").split("\t") for l in open(os.path.join(HERE, "aircraft_types.tsv"), encoding="utf-8")
            if l.strip() and not l.startswith("#")]
    h = {k: i for i, k in enumerate(rows[0])}
    t = {}
    for r in rows[1:]:
        t[(int(r[h["side"]]), int(r[h["type"]]))] = dict(
            name=r[h["name"]], cat=int(r[h["category"]]), developed=int(r[h["developed"]]),
            work=int(r[h["dev_work"]]), maker=int(r[h["maker"]]))
    return t


T = read_types()


def turn(year, month):
    """The turn of the first day of a month (turns of three days from turn 1
    on 8 December 1941)."""
    import datetime
    return 1 + (datetime.date(year, month, 1) - datetime.date(1941, 12, 8)).days // 3


# ---------------------------------------------------------------- plants
# (side, [(category key, [types])]) per plant; producible = developed.
PLANT_BLOCKS = {
    0: (0, [(2, [0, 1, 2, 3, 4, 5, 6, 47, 7]), (0, [10, 8, 9, 46]), (1, [11, 40]),
            (5, [42, 14, 15, 16, 17]), (12, [43, 18, 19, 44, 20]), (7, [22, 21]),
            (8, [38, 39, 24, 23, 12, 13, 25]), (9, [26, 27]), (10, [28, 29]),
            (4, [30, 31, 32, 33, 37, 35]), (3, [34, 41]), (6, [45]), (11, [36])]),
    1: (0, [(0, [73, 48, 49, 50, 51, 52, 53, 54, 55, 76, 56, 79]), (1, [57, 75, 72, 71, 77]),
            (3, [70, 69, 59, 60]), (4, [61, 62, 63, 74, 64]), (6, [65, 66, 58, 78]), (11, [67, 68, 80])]),
    # Allied plant 1: the US navy; the home port rearms carriers from its
    # bomber line 3 and attack line 4.
    2: (1, [(2, [0, 1, 2, 3, 4, 5, 7, 8, 9]), (10, [17, 18, 19, 25]), (0, [6]),
            (5, [23, 10, 11, 12, 16, 22]), (12, [13, 14, 15]), (8, [27, 26]), (4, [20]), (3, [21]), (11, [47])]),
    # Allied plant 2: the US army; line 3 building type 49 also arms base 66.
    3: (1, [(0, [37, 36, 28, 30, 29, 33, 32]), (1, [31, 34, 35]), (3, [46, 38, 39, 43, 44, 51]),
            (4, [41, 42, 40, 45, 49]), (11, [47]), (6, [52, 53])]),
    # Allied plant 3: Britain, the Commonwealth and the Netherlands.
    4: (1, [(0, [73, 54, 74, 55, 56]), (1, [57, 58]), (3, [72, 60, 59, 24, 69]), (4, [61, 62]),
            (12, [63, 64, 71]), (2, [65, 66]), (10, [70, 68, 67]), (11, [47])]),
    # Allied plant 4: the Soviet Union and China.
    5: (1, [(0, [75, 82, 76, 77]), (3, [79, 80, 78]), (11, [81])]),
    # Allied plant 5: the P-40 for China, then the late US types the
    # development hands over (32 as
    # pair 1 of block 0, 48 and 49 as pairs 0 and 1 of block 1).
    6: (1, [(0, [28, 32]), (4, [48, 49])]),
}
PLANT_HOME = {0: 82, 1: 129, 2: 165, 3: 169, 4: 166, 5: 168, 6: 169}

# Japanese lines of December 1941: (type, work rate a turn, maker); None an
# idle line of the maker. The rates add up to the works' capability.
JP_LINES = {
    0: [(1, 150, 0), (1, 60, 1), (14, 50, 2), (18, 40, 1), (31, 60, 0), (23, 20, 2), (28, 20, 3)],
    1: [(49, 60, 1), (48, 40, 1), (60, 50, 5), (62, 60, 0), (58, 30, 0), (59, 40, 0), (67, 20, 0), (None, 50, 6)],
}
JP_PLANNED = 120  # aircraft ordered per line at the start
ALLIED_RATE, ALLIED_PLANNED = 300, 1000

# ---------------------------------------------------------- development
# Rows by table start: (sequence of types, service year, month of the first).
DEV = {
    0: (0, [([2, 3, 4, 5, 6, 47], 1942, 6), ([7], 1945, 3), ([10], 1943, 9), ([8, 9], 1944, 1),
            ([11, 40], 1943, 5), ([12], 1942, 7), ([13], 1943, 8), ([15, 16, 17], 1942, 8),
            ([19, 44, 20], 1943, 8), ([21], 1944, 6), ([22], 1942, 7), ([25], 1944, 5), ([27], 1945, 3),
            ([29], 1942, 3), ([32, 33, 37], 1942, 12), ([34], 1944, 3), ([35], 1945, 6), ([41, 46], 1944, 12)]),
    18: (0, [([50, 51], 1942, 11), ([52], 1942, 1), ([55, 76], 1944, 8), ([53, 54, 56, 79], 1943, 2),
             ([57, 75], 1942, 8), ([63, 74], 1942, 8), ([64], 1944, 8), ([68], 1942, 6), ([80], 1943, 6),
             ([71], 1945, 6), ([72, 77], 1944, 10)]),
    29: (1, [([2, 3], 1942, 4), ([4, 5], 1943, 8), ([6, 7, 8], 1943, 2), ([9], 1945, 6), ([12], 1943, 5),
             ([16, 22], 1943, 11), ([14, 15], 1942, 6), ([18], 1942, 1), ([19], 1942, 9), ([25], 1942, 12),
             ([20], 1943, 8), ([21], 1943, 1)]),
    43: (1, [([31, 34], 1942, 9), ([33], 1943, 6), ([32], 1944, 6), ([35], 1944, 7), ([39, 44], 1942, 4),
             ([43], 1942, 6), ([51], 1944, 11), ([40, 45], 1942, 6), ([48], 1945, 5), ([49], 1944, 6),
             ([52, 53], 1943, 1)]),
    55: (1, [([55, 56], 1942, 1), ([57, 58], 1942, 6), ([61, 62], 1942, 3), ([71], 1943, 6), ([66], 1942, 11)]),
    66: (1, [([76, 77], 1942, 12), ([78], 1942, 1)]),
}
ROWS = {0: 18, 18: 11, 29: 14, 43: 12, 55: 11, 66: 5}
JP_BONUS_CAP = 3

# ----------------------------------------------------- aircraft at bases
# The land-based air forces of 8 December 1941: base -> [(type, aircraft)],
# the types of the side that holds the base, all ready.
BASE_AIR = {
    # Japan: the navy's 11th air fleet on Formosa and in Indochina, the
    # mandated islands, the home islands; the army in Thailand, Indochina,
    # Manchukuo and China
    65: [(31, 54), (30, 27), (1, 90), (45, 9)],
    138: [(30, 36), (31, 27), (1, 27), (45, 6)],
    161: [(62, 27), (48, 36), (60, 18)],
    133: [(49, 30), (48, 30), (60, 30), (62, 40)],
    160: [(59, 27), (58, 9)],
    27: [(30, 27), (0, 18), (28, 6)],
    106: [(28, 12)],
    14: [(30, 18), (28, 6)],
    36: [(28, 12), (30, 18)],
    79: [(0, 18), (28, 6)],
    78: [(1, 30), (0, 30)],
    85: [(0, 30), (43, 30), (42, 20)],
    140: [(1, 24), (31, 18)],
    28: [(23, 12)],
    141: [(1, 18), (28, 6)],
    97: [(48, 60), (62, 27)],
    51: [(48, 36), (69, 27), (66, 9)],
    89: [(48, 18)],
    74: [(70, 18)],
    58: [(48, 18)],
    48: [(61, 27), (69, 18), (48, 18)],
    101: [(30, 18), (0, 18)],
    29: [(48, 30), (59, 18), (65, 9)],
    52: [(0, 12)],
    84: [(42, 18), (23, 6)],
    # the Allies
    100: [(1, 11), (10, 30), (28, 60), (37, 12), (41, 12), (17, 60), (38, 12)],
    112: [(41, 19), (29, 54)],
    68: [(41, 16)],
    132: [(29, 36), (36, 18), (17, 28)],
    50: [(54, 60), (59, 30), (24, 24), (60, 12), (68, 6)],
    102: [(24, 12)],
    35: [(59, 12)],
    53: [(54, 12)],
    55: [(60, 3)],
    126: [(54, 16), (28, 30)],
    56: [(75, 40), (79, 20), (82, 12)],
    34: [(28, 30), (75, 30)],
    47: [(75, 20)],
    26: [(74, 24), (73, 12), (72, 20)],
    30: [(70, 18), (72, 20), (74, 12)],
    139: [(24, 8)],
    64: [(24, 20)],
    32: [(24, 12)],
    103: [(24, 14)],
    120: [(68, 6)],
    19: [(24, 4)],
    # Midway held only its patrol flying boats on 8 December: the SB2U-3s
    # were aboard Lexington, the F2A-3s came on 25 December.
    20: [(17, 12)],
    144: [(1, 12)],
    67: [(1, 40), (11, 40), (13, 20), (17, 24)],
    92: [(28, 40), (42, 12)],
    66: [(28, 20), (42, 12)],
    44: [(17, 12)],
    4: [(17, 12)],
    121: [(17, 6)],
    31: [(28, 30), (41, 9), (38, 12)],
    18: [(28, 30)],
    54: [(75, 60), (79, 30)],
    12: [(75, 40), (79, 20), (80, 10)],
    8: [(75, 40), (79, 20)],
    131: [(54, 12)],
    2: [(65, 12)],
}

# ------------------------------------------------------------ shipyards
JP_YARDS = [28, 141, 81, 128, 16, 78, 82]  # 呉 横須賀 佐世保 舞鶴 大阪 東京 名古屋
# Yards 0-5 work for base 165, 6 and 7 build merchant ships, 8-10 work
# for base 166; yard 11 is not used.
AL_YARDS = [165] * 8 + [166] * 3 + [255]
# 大和 (ships.tsv slot 190, class size 640) is in 呉's dock 0.
YAMATO_SLOT, YAMATO_SIZE = 190, 640


def write(name, header, lines):
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
        f.write("\n".join(header + lines) + "\n")


def plant_tables(developed, jp_types=None):
    """The plant, maker and line rows. `developed(side, type)` tells a
    developed type; `jp_types[plant][line]` the type a Japanese line builds
    (JP_LINES' when not given)."""
    pl, mk, ln = [], [], []
    for p, (side, blocks) in PLANT_BLOCKS.items():
        assert len({k for k, _ in blocks}) == len(blocks), f"plant {p}: a category twice"
        for b in range(13):
            if b < len(blocks):
                key, types = blocks[b]
                assert len(types) <= 12
                pairs = []
                for t in types:
                    assert T[(side, t)]["cat"] == key, (p, t, T[(side, t)])
                    pairs += [t, developed(side, t)]
                pairs += [255, 0] * (12 - len(types))
                mk.append(f"{p}\t{b}\t{key}\t{','.join(map(str, pairs))}")
            else:
                mk.append(f"{p}\t{b}\t255\t{','.join(['255', '0'] * 12)}")
        if p in JP_LINES:
            lines = JP_LINES[p]
            for i, (t, rate, maker) in enumerate(lines):
                if jp_types is not None:
                    t = jp_types[p][i]
                if t is None:
                    ln.append(f"{p}\t{i}\t{rate}\t0\t\t255\t0\t0\t255\t0\t{maker}")
                else:
                    assert developed(0, t) == 1, t
                    assert any(t in types for _, types in blocks), (p, t)
                    ln.append(f"{p}\t{i}\t{rate}\t0\t{T[(0, t)]['name']}\t{t}\t{JP_PLANNED}\t0\t255\t0\t{maker}")
            count = len(lines)
        else:
            count = len(blocks)
            for i, (key, types) in enumerate(blocks):
                prod = [t for t in types if developed(side, t)]
                t = prod[-1] if prod else 255
                name = T[(side, t)]["name"] if t != 255 else ""
                ln.append(f"{p}\t{i}\t{ALLIED_RATE}\t0\t{name}\t{t}\t{ALLIED_PLANNED}\t0\t255\t0\t0")
        pl.append(f"{p}\t{PLANT_HOME[p]}\t{count}")
    return pl, mk, ln


def dev_table(developed, now, service_turn):
    """The development rows at turn `now`: each row at the first type of its
    sequence not yet developed, 3 x (turns until `service_turn(side, type)`)
    of work from its end: progress = work - 3 x turns when that is positive,
    else progress 0 and the row's work 3 x turns (work done is never
    negative); a row whose types are all developed is finished."""
    dv = []
    for start, (side, rows) in DEV.items():
        assert len(rows) <= ROWS[start]
        for i, (seq, y, m) in enumerate(rows):
            full = seq + [255] * (6 - len(seq))
            cap = JP_BONUS_CAP if side == 0 else 0
            left = [t for t in seq if not developed(side, t)]
            if not left:
                info = T[(side, seq[-1])]
                dv.append(f"{start + i}\t開発終了\t255\t{info['work']}\t0\t0\t{','.join(map(str, full))}\t"
                          f"{info['maker']}\t{cap}\t0")
                continue
            t = left[0]
            info = T[(side, t)]
            # The work left, at least 1 and within the 16-bit total.
            left = min(32767, max(1, 3 * (service_turn(side, t) - now)))
            work = max(info["work"], left)
            progress = work - left
            dv.append(f"{start + i}\t{info['name']}\t{t}\t{work}\t{progress}\t0\t{','.join(map(str, full))}\t"
                      f"{info['maker']}\t{cap}\t0")
    return dv


PLANT_HEADERS = {
    "plants.tsv": ["# aircraft plants (AC_PLANT): 0 navy, 1 army, 2-6 Allied", "plant\thome_base\tlines"],
    "plant_makers.tsv": ["# aircraft plants (AC_PLANT): 0 navy, 1 army, 2-6 Allied: makers (PLANT_MAKER), "
                         "type_flag = 12 pairs of aircraft type, producible",
                         "# written by make_tables.py: each block keyed by an aircraft category",
                         "plant\tslot\tmaker\ttype_flag"],
    "plant_lines.tsv": ["# aircraft plants (AC_PLANT): 0 navy, 1 army, 2-6 Allied: production lines (PROD_LINE)",
                        "plant\tline\toutput\tcarry\tname\ttype\tplanned\tthis_turn\tnext_type\tchange_turns\tmaker"],
    "development.tsv": ["# development rows (DEV_ROW): navy 0-17, army 18-28, Allied 29-42, 43-54, 55-65, 66-70",
                        "# written by make_tables.py; work - progress = 3 x turns until service, progress at least 0",
                        "row\tname\ttype\twork\tprogress\trate\tsequence\tmaker\tbonus_cap\tbonus"],
}


def main():
    def developed(side, t):
        return T[(side, t)]["developed"]

    heads = {(side, seq[0]): turn(y, m) for _, (side, rows) in DEV.items() for seq, y, m in rows}
    for (side, t) in heads:
        assert T[(side, t)]["developed"] == 0, t
    pl, mk, ln = plant_tables(developed)
    write("plants.tsv", PLANT_HEADERS["plants.tsv"], pl)
    write("plant_makers.tsv", PLANT_HEADERS["plant_makers.tsv"], mk)
    write("plant_lines.tsv", PLANT_HEADERS["plant_lines.tsv"], ln)
    # development
    write("development.tsv", PLANT_HEADERS["development.tsv"], dev_table(developed, 1, lambda side, t: heads[(side, t)]))
    # aircraft at bases
    holder = {}
    for l in open(os.path.join(HERE, "bases.tsv"), encoding="utf-8"):
        f = l.split("\t")
        if f[0].isdigit():
            holder[int(f[0])] = int(f[2])
    ba = []
    for b in sorted(BASE_AIR):
        side = 0 if holder[b] == 0 else 1
        assert len(BASE_AIR[b]) <= 16
        for k, (t, n) in enumerate(BASE_AIR[b]):
            assert T[(side, t)]["developed"] == 1, (b, t)
            ba.append(f"{b}\t{k}\t{t}\t{n}")
    write("base_aircraft.tsv", ["# bases (BS_DATA): 0-164 on the map, 165-169 the Allied home bases: aircraft stacks "
                                "(AC_STACK), type 255 = empty",
                                "# written by make_tables.py: the land-based air forces of 8 December 1941",
                                "base\tslot\ttype\tcount"], ba)
    # shipyards: only 大和 in a dock at the start (呉, dock 0): she was
    # commissioned on 16 December 1941, three turns of work are left
    empty = ",".join(["-1"] * 8)
    jp = [f"{y}\t{b}\t{empty}\t\t\t0" for y, b in enumerate(JP_YARDS)]
    jp[0] = f"0\t28\t{YAMATO_SLOT}{',-1' * 7}\t{YAMATO_SIZE - 3}\t1\t0"
    write("japanese_docks.tsv", ["# the seven Japanese shipyards (DOCK_DATA)", "yard\tbase\tship\twork\tjob\tcarried41"],
          jp)
    write("allied_docks.tsv", ["# the twelve Allied shipyards (DOCK_DATA)", "yard\tbase\tship\twork\tjob\tcarried41"],
          [f"{y}\t{b}\t{empty}\t\t\t0" for y, b in enumerate(AL_YARDS)])


if __name__ == "__main__":
    main()
