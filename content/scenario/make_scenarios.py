#!/usr/bin/env python3
"""Writes the campaigns 02-12 from scenario 00's tables and the dated history.

    content/scenario/make_scenarios.py

Scenario 00's tables are the state of 8 December 1941. history/bases.tsv
holds every change of hand of a map base, history/ships.tsv every ship's
commissioning and loss (and long repairs), history/scenarios.tsv the start
date, kind and texts of each campaign. For each campaign NN the script
writes content/scenario/NN/:

- base_scenario.txt ("00"): every table the folder lacks is scenario 00's;
- scenario.tsv: the head (date, turn, kind, counts, texts, technology);
- bases.tsv and base_aircraft.tsv when the bases differ from 00's (holders
  at the date, the campaign's strongholds, its scenario mask);
- ships.tsv, ship_aircraft.tsv, the docks, the fleet and mission tables
  when the date is after 8 December 1941: ships lost by then are absent,
  ships commissioned by then in service, the forces of history/fleets.tsv
  at sea or in port where they stood, every other ship in its side's home
  port;
- aircraft_types.tsv (its own AC_NN.DAT), development.tsv and the plant
  tables when the date is after 8 December 1941: the types in service by
  then (history/aircraft_service.tsv) developed, the development rows and
  plants by make_tables.py's rules at the date.

The written tables are committed; run the script again after a change of the
history or of scenario 00's tables.
"""
import datetime
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(HERE, "00")
HIST = os.path.join(HERE, "history")
ROOT = os.path.dirname(os.path.dirname(HERE))
DAY1 = datetime.date(1941, 12, 8)
sys.path.insert(0, SRC)
import make_tables  # noqa: E402  scenario 00's plant and development tables

# The home islands, the capital and the works every rule names: they take
# part in every scenario (the Kwajalein supply of kind 2 reads the yards).
HOME = [16, 28, 38, 57, 78, 81, 82, 85, 128, 129, 135, 140, 141, 10]
US = (2, 3)

# The war in Europe at each later start (the news block's second line).
EUROPE = {
    "03": "欧州戦線：ソ連軍の冬季反攻続く。独軍はモスクワ前面より後退。",
    "07": "欧州戦線：独軍はハリコフで反撃、南部ロシアへの夏季攻勢準備。",
    "08": "欧州戦線：独軍はコーカサスとスターリングラードへ進撃中。",
    "05": "欧州戦線：イタリア降伏。独軍はドニエプル河の線へ後退。",
    "09": "欧州戦線：連合軍ノルマンディーに上陸。第二戦線成る。",
    "11": "欧州戦線：連合軍は独国境に迫る。ソ連軍バルカンへ進撃。",
    "12": "欧州戦線：連合軍ライン河を渡る。独の敗北は時間の問題。",
}


def read(path):
    """Comment lines, header, rows (lists of cells)."""
    comments, header, rows = [], None, []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("#") or not line.strip():
                if header is None:
                    comments.append(line)
                continue
            cells = line.split("\t")
            if header is None:
                header = cells
            else:
                rows.append(cells + [""] * (len(header) - len(cells)))
    return comments, header, rows


def write(path, comments, header, rows):
    with open(path, "w", encoding="utf-8") as f:
        for c in comments:
            f.write(c + "\n")
        f.write("\t".join(header) + "\n")
        for r in rows:
            f.write("\t".join(r) + "\n")


def date_of(text):
    y, m, d = (int(v) for v in text.split("-"))
    return datetime.date(y, m, d)


def capture_table():
    """allied_owner_tbl from the game's source: the nation an Allied capture gives a base."""
    with open(os.path.join(ROOT, "model", "land_aftermath.cpp"), encoding="utf-8") as f:
        text = f.read()
    body = text[text.index("allied_owner_tbl[168] = {"):]
    body = body[body.index("{") + 1:body.index("};")]
    body = re.sub(r"//[^\n]*", "", body)
    return [int(v) for v in body.replace(",", " ").split()]


def load_history():
    _, h, rows = read(os.path.join(HIST, "bases.tsv"))
    bases = [dict(zip(h, r)) for r in rows]
    _, h, rows = read(os.path.join(HIST, "ships.tsv"))
    ships = {}
    for r in rows:
        e = dict(zip(h, r))
        key = (int(e["side"]), e["name"])
        if key in ships:
            sys.exit("history/ships.tsv: %s named twice" % (key,))
        ships[key] = e
    _, h, rows = read(os.path.join(HIST, "scenarios.tsv"))
    scns = [dict(zip(h, r)) for r in rows]
    _, h, rows = read(os.path.join(HIST, "fleets.tsv"))
    fleets = [dict(zip(h, r)) for r in rows]
    _, h, rows = read(os.path.join(HIST, "aircraft.tsv"))
    aircraft = [dict(zip(h, r)) for r in rows]
    return bases, ships, scns, fleets, aircraft


# The carrier types of 8 December 1941 a new carrier's air group starts
# from (fighter, dive bomber, torpedo bomber), by side.
CARRIER_TYPES = {0: (1, 14, 18), 1: (1, 11, 13)}


def type_at(succession, side, t, day):
    """The type that stands for `t` at `day` after every replacement."""
    seen = set()
    while (side, t) in succession and t not in seen:
        seen.add(t)
        to, when = succession[(side, t)]
        if when > day:
            break
        t = to
    return t


def stacks_at(rows, keys, succession, side_of, day):
    """Stack rows (keys..., slot, type, count) with their types of the date;
    stacks of one unit that come to fly one type are merged."""
    out, units = [], {}
    for r in rows:
        unit = tuple(r[:keys])
        t = type_at(succession, side_of(r), int(r[keys + 1]), day)
        stacks = units.setdefault(unit, {})
        stacks[t] = stacks.get(t, 0) + int(r[keys + 2])
    for unit, stacks in units.items():
        for slot, (t, n) in enumerate(stacks.items()):
            out.append(list(unit) + [str(slot), str(t), str(n)])
    return out


def project(lat, lon):
    """World units of a latitude and longitude (scenario 00's projection)."""
    import math
    km_lon = 111.195 * math.cos(math.radians(30.0))
    return round(((lon - 60.0) % 360.0) * km_lon), round((60.5 - lat) * 111.195)


def holders_at(day, bases0, changes, owner):
    nation = {int(r[0]): int(r[2]) for r in bases0}
    for c in sorted(changes, key=lambda c: c["date"]):
        if date_of(c["date"]) <= day:
            b = int(c["base"])
            nation[b] = 0 if c["to"] == "0" else owner[b]
    return nation


def in_service(e, day):
    """True/False for a ship the history names, None for one it does not."""
    if e is None:
        return None
    if e["in"] and date_of(e["in"]) > day:
        return False
    if e["out"] and date_of(e["out"]) <= day:
        return bool(e["back"]) and date_of(e["back"]) <= day
    return True


# Requests of their own for the campaigns whose period scenario 01's rows
# do not cover: scenario, first, last, technology column, points, text, base.
OWN_REQUESTS = [
    ("04", 1, 12, "radar", 10, "ミッドウェー島占領。ハワイへの道が開けた。", 20),
    ("04", 1, 15, "sonar", 5, "ジョンストン島占領。ハワイ南西の前哨を奪った。", 152),
    ("04", 4, 40, "vt", 10, "真珠湾占領。米太平洋艦隊の根拠地が落ちた。", 100),
    ("04", 4, 40, "oil", 5, "ダッチハーバー占領。アリューシャンを制した。", 4),
    ("04", 10, 80, "radar", 15, "サンフランシスコ占領。米本土西海岸に上陸した。", 92),
    ("07", 58, 70, "radar", 10, "ミッドウェー島占領。米太平洋艦隊の前哨を奪った。", 20),
    ("07", 58, 70, "sonar", 5, "キスカ島占領。アリューシャン列島に北の守りを得た。", 163),
    ("09", 310, 340, "radar", 5, "クェゼリン奪回。マーシャルの守りを取り戻した。", 27),
    ("10", 1, 20, "oil", 5, "ウォロシロフ占領。沿海州への道が開けた。", 7),
    ("10", 1, 30, "sonar", 10, "ウラジオストク攻略。ソ連太平洋艦隊の根拠地を奪った。", 12),
    ("10", 1, 40, "radar", 10, "ハバロフスク攻略。極東ソ連軍の中枢を奪った。", 54),
    ("10", 4, 40, "oil", 5, "ﾌﾞﾗｺﾞｴｼﾁｪﾝｽｸ占領。アムール河の要地を押さえた。", 88),
    ("10", 4, 40, "oil", 10, "オハ占領。北樺太の油田を確保した。", 114),
    ("10", 10, 60, "oil", 5, "チタ攻略。シベリア鉄道を断った。", 8),
    ("11", 352, 380, "radar", 10, "サイパン奪回。マリアナの守りを取り戻した。", 14),
    ("11", 352, 380, "sonar", 5, "グアム奪回。マリアナ南部を取り戻した。", 116),
    ("12", 405, 430, "radar", 10, "硫黄島奪回。本土の前衛を取り戻した。", 61),
]
TECH_COLUMNS = ["torpedo", "vt", "radar", "oil", "snorkel", "sonar", "nuclear"]
EVENTS = os.path.join(ROOT, "content", "events", "OccupyEvent.txt")
MARK_BEGIN = ",-- the requests of scenarios 02-12: written by content/scenario/make_scenarios.py --"
MARK_END = ",-- end of the requests of scenarios 02-12 --"


# The campaigns that take only some of scenario 01's requests: Malaya alone
# for 02, none for the northern strike (its own rows).
REGION = {"02": {102, 53, 115, 50, 35}, "10": set()}


def request_rows(no, turn, last, kind, nation, bx, mask):
    """Scenario 01's requests announced after the start and before the last
    turn whose base is Allied then, and the campaign's own ones."""
    rows = []
    with open(EVENTS, encoding="utf-8") as f:
        lines = [l.rstrip("\n") for l in f]
    for l in lines:
        c = l.split(",")
        if c[0] != "1":
            continue
        first, base = int(c[1]), int(c[-1])
        inside = bx[base] >= 10000 if kind == 2 else (no == "05" or bx[base] <= 16000)
        if no in REGION and base not in REGION[no]:
            continue
        if turn <= first < last and nation[base] != 0 and inside and mask(base):
            rows.append(",".join([str(int(no))] + c[1:]))
    for o in OWN_REQUESTS:
        if o[0] == no:
            tech = ["0"] * 7
            tech[TECH_COLUMNS.index(o[3])] = str(o[4])
            rows.append(",".join([str(int(no)), str(o[1]), str(o[2]), "100", "1"] + tech + [o[5], str(o[6])]))
    # In the order of announcement: a base named twice is rewarded by the
    # first open window in table order.
    return sorted(rows, key=lambda r: int(r.split(",")[1]))


def write_requests(all_rows):
    with open(EVENTS, encoding="utf-8") as f:
        lines = [l.rstrip("\n") for l in f]
    if MARK_BEGIN in lines:
        lines = lines[:lines.index(MARK_BEGIN)] + lines[lines.index(MARK_END) + 1:]
    lines += [MARK_BEGIN, ",Each campaign's own rows: the requests of its period announced after its start."] + all_rows + [MARK_END]
    with open(EVENTS, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


# The Japanese plant lines after 8 December 1941: each line (of
# make_tables.JP_LINES, same rate and maker) builds the newest developed
# type of its maker's line of types; None an idle line.
JP_LINE_TYPES = {
    0: [[1, 2, 3, 4, 5, 6, 47], [1, 4, 5, 6], [14, 15, 16, 17], [18, 19, 44], [31, 32, 33, 37], [23, 25], [28, 29]],
    1: [[49, 50, 51], [48, 52, 55, 76], [60, 53, 54, 56, 79], [62, 64], [58], [59], [67, 80], None],
}


def read_service(type_names):
    """history/aircraft_service.tsv: (side, type) -> first day in service."""
    _, h, rows = read(os.path.join(HIST, "aircraft_service.tsv"))
    service = {}
    for r in rows:
        e = dict(zip(h, r))
        key = (int(e["side"]), int(e["type"]))
        if type_names.get(key) != e["name"]:
            sys.exit("history/aircraft_service.tsv: type %s is not %s" % (key, e["name"]))
        if key in service:
            sys.exit("history/aircraft_service.tsv: type %s named twice" % (key,))
        if make_tables.T[key]["developed"]:
            sys.exit("history/aircraft_service.tsv: type %s is in service on 8 December 1941" % (key,))
        service[key] = date_of(e["date"] + "-01")
    # Every type a development row reaches has its month; a row's types
    # come in order, its first in the month make_tables.py starts it from.
    for _, (side, rows_) in make_tables.DEV.items():
        for seq, y, m in rows_:
            for t in seq:
                if (side, t) not in service:
                    sys.exit("history/aircraft_service.tsv: no month for type %s %s" % (side, t))
            if service[(side, seq[0])] != datetime.date(y, m, 1):
                sys.exit("history/aircraft_service.tsv: type %s %s is not of %d-%02d as make_tables.py" %
                         (side, seq[0], y, m))
            days = [service[(side, t)] for t in seq]
            if days != sorted(days):
                sys.exit("history/aircraft_service.tsv: the types %s of a development row out of order" % (seq,))
    return service


def write_aircraft(out, day, turn, service):
    """The aircraft types of the date (its own AC file), the development rows
    and the plants set for it."""
    def developed(side, t):
        d = service.get((side, t))
        return 1 if make_tables.T[(side, t)]["developed"] or (d is not None and d <= day) else 0

    com, h, rows = read(os.path.join(SRC, "aircraft_types.tsv"))
    for r in rows:
        r[h.index("developed")] = str(developed(int(r[0]), int(r[1])))
    write(os.path.join(out, "aircraft_types.tsv"),
          com + ["# at %s: the types in service by then developed (history/aircraft_service.tsv)" % day], h, rows)

    def service_turn(side, t):
        return 1 + (service[(side, t)] - DAY1).days // 3

    jp = {}
    for p, lines in JP_LINE_TYPES.items():
        jp[p] = []
        for types in lines:
            built = [t for t in types if developed(0, t)] if types else []
            jp[p].append(built[-1] if built else None)
    pl, mk, ln = make_tables.plant_tables(developed, jp)
    tables = {"plants.tsv": pl, "plant_makers.tsv": mk, "plant_lines.tsv": ln,
              "development.tsv": make_tables.dev_table(developed, turn, service_turn)}
    for name, lines in tables.items():
        header = [l for l in make_tables.PLANT_HEADERS[name] if not l.startswith("# written")]
        header.insert(len(header) - 1, "# at %s: written by make_scenarios.py with make_tables.py's rules" % day)
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            f.write("\n".join(header + lines) + "\n")
    return developed


# The campaigns whose forces of 8 December 1941 are set apart from scenario
# 00's, and how. Scenario 02 is the Malayan campaign alone: the convoy of
# the 25th Army sails as a task force of its own (a transport fleet takes no
# landing order) with the destroyers of its escort and a ship each of
# ammunition and food from Saigon, and lands at Kota Bharu; the army's main
# body (the 5th and Guards Divisions with their army troops and tanks)
# stands at Bangkok, the way into Malaya from Thailand (Singora and Patani
# are not on the map); the Allied garrisons are those of December 1941
# (Singapore's reinforcements of January 1942 are not yet there, its guns
# face the sea, and Kota Bharu's beaches were held by one brigade). So a
# player can take the four bases before the deadline: the landing at Kota
# Bharu, the main body down the road to Penang, Kuala Lumpur and Johore,
# and Singapore in a few attacks of one turn.
FORCES = {
    "02": {
        # base: column -> value
        "bases": {
            # Bangkok, and the west-coast road from southern Thailand
            # (Jitra, Alor Star) down to Penang.
            133: {"troops": "250,10,10", "road": "138,0,102,35", "road_class": "2,2,2,2"},
            # The 11th Indian Division in the north-west (Jitra, Penang),
            # one brigade of the 9th at Kota Bharu's beaches, little in the
            # rear at Kuala Lumpur, the 8th Australian Division in Johore,
            # Singapore's fortress brigades.
            35: {"troops": "40,5,5", "road": "102,53,133", "road_class": "1,1,2"},
            102: {"troops": "8,5,5", "defences": "20"},
            53: {"troops": "10,5,5"},
            50: {"troops": "40,5,15", "defences": "40"},
        },
        # (side, fleet slot): (former slot or None, name, ships, cargo by
        # ship, the base at whose point it lies, its waypoints gone); the
        # convoy anchored off Kota Bharu on the night of 7 to 8 December.
        "fleets": {
            (0, 9): (15, "馬来上陸船団", [37] + list(range(38, 52)) + [1004, 1019],
                     {1004: (7, 45000), 1019: (4, 36000)}, 102),
        },
    },
}


def apply_forces(no, brows, B, srows, S, frows, F, wrows):
    """Scenario `no`'s own forces (FORCES) over scenario 00's rows, in place:
    base values; task forces formed from a former fleet slot (its row and
    waypoints move to the new slot, its ships with it, or it lies at a base's
    point without waypoints) and from ships named, merchant ships given their
    cargo."""
    spec = FORCES.get(no)
    if not spec:
        return False
    by_base = {int(r[0]): r for r in brows}
    for b, cols in spec["bases"].items():
        for col, v in cols.items():
            by_base[b][B[col]] = v
    ships = {(int(r[S["side"]]), int(r[S["ship"]])): r for r in srows}
    for (side, slot), (old, name, extra, cargo, at) in spec["fleets"].items():
        if old is not None:
            for r in frows:
                if int(r[F["side"]]) == side and int(r[F["fleet"]]) == old:
                    r[F["fleet"]] = str(slot)
                    r[F["name"]] = name
                    r[F["stance"]] = "6"
                    if at is not None:
                        r[F["x"]], r[F["y"]] = by_base[at][B["x"]], by_base[at][B["y"]]
            for r in wrows:
                if int(r[0]) == side and int(r[1]) == old:
                    r[1] = str(slot)
            if at is not None:
                wrows[:] = [r for r in wrows if not (int(r[0]) == side and int(r[1]) == slot)]
            for r in srows:
                if int(r[S["side"]]) == side and r[S["BELONG"]] == "1" and int(r[S["BEL_VAL"]]) == old:
                    r[S["BELONG"]], r[S["BEL_VAL"]] = "0", str(slot)
        for ship in extra:
            r = ships[(side, ship)]
            r[S["BELONG"]], r[S["BEL_VAL"]] = "0", str(slot)
        for ship, (kind, amount) in cargo.items():
            r = ships[(side, ship)]
            r[S["cargo_kind"]], r[S["cargo"]] = str(kind), str(amount)
    frows.sort(key=lambda r: (int(r[0]), int(r[1])))
    wrows.sort(key=lambda r: (int(r[0]), int(r[1]), int(r[2])))
    return True


# What each campaign's README says beyond its figures.
ABOUT = {
    "02": ("Malaya and Singapore", "x up to 16000",
           "Japan wins when it holds コタバル (102), クアラルンプール (53), ジョホールバル (115) and "
           "シンガポール (50) at a turn advance (end code 2); on 16 February 1942 or later that month "
           "without them it loses (code 4). The requests are the Malayan ones of scenario 01.\n\n"
           "Its own forces (FORCES): the 25th Army's convoy (馬来上陸船団) sails as task force 9, "
           "with the 3rd Destroyer Squadron (川内 and fourteen destroyers) and a ship of ammunition "
           "(榛名丸) and one of food (神州丸) from Saigon, anchored off コタバル at the start (the "
           "night of 7 to 8 December), where it lands; the army's main body "
           "(the 5th and Guards Divisions with their army troops, 250 units) stands at バンコク, "
           "which a road (class 2) joins to ペナン down the west coast of the peninsula. The Allied "
           "garrisons are those of December 1941: the 11th Indian Division at ペナン (40 units), one "
           "brigade at コタバル's beaches (8 behind defences of 20), little in the rear at "
           "クアラルンプール (10), the 8th Australian Division in Johore (40), シンガポール's "
           "fortress brigades (40 behind 40, 5 units of engineers: its guns face the sea; the "
           "reinforcements of January 1942 are not yet there)."),
    "03": ("The South Pacific: Rabaul, New Guinea, the Solomons, Fiji", "x up to 16000",
           "Japan wins holding 10 of the 17 bases of the South Pacific (ショートランド, エスピリトサント, "
           "ヌーメア, ラバウル, カビエン, ポートモレスビー, スバ, ミレ, マダン, ブナ, サマライ, ラエ, サラモア, "
           "ラビ, マキン, タラワ, ツラギ); at the start (22 January 1942, the eve of the Rabaul landing) it "
           "holds two of them, マキン and ミレ. In April 1943 it loses."),
    "04": ("The eastern Pacific: Hawaii and the American coast, from Kwajalein", "x from 10000",
           "Kind 2: the war with the United States alone. The scenario mask (bit 1) takes in the map "
           "bases east of x 10000 held by Japan or the United States, the home islands (whose yards feed "
           "Kwajalein) and the home bases; Britain's Gilberts and Fiji stay out. Sixteen American bases "
           "are strongholds (kind 2): 真珠湾, ミッドウェー, ジョンストン, ウェーク, ダッチハーバー, コディアック, "
           "キスカ, シアトル, ブレマートン, ポートランド, サンフランシスコ, ロサンゼルス, サンペドロ, "
           "サンディエゴ, パナマ, サモア. Ten of them bring the ceasefire offer; all of them win."),
    "05": ("The absolute defence sphere", "the whole world",
           "Twenty strongholds (kind 2), ten Japanese at the start (ラバウル, シンガポール, マニラ, ラングーン, "
           "バタビア, バリクパパン, パレンバン, 香港, ウェワク, タラワ) and ten Allied (真珠湾, サンディエゴ, "
           "サンフランシスコ, シドニー, ブリスベン, コロンボ, カルカッタ, 重慶, ポートモレスビー, ガダルカナル). "
           "62 % of them (13) win; the Allies never offer a ceasefire here, and a ceasefire needs 12."),
    "06": ("The southern operation: the Philippines, Malaya, the Indies, Burma", "x up to 16000",
           "The opening is scenario 01's five narrated pages (clips page1-page5). At time up (turn 60, "
           "mid-June 1942) Japan must hold 20 more bases than at the start."),
    "07": ("Midway", "x up to 16000",
           "28 May 1942, the eve of the sortie: the four carriers of the first air fleet afloat, 祥鳳 and "
           "Lexington lost in the Coral Sea. At time up (turn 70) Japan must hold two more bases "
           "(Midway and Kiska are requested)."),
    "08": ("Guadalcanal", "x up to 16000",
           "Kind 3: holding out to the last turn (145, February 1943) ends with code 1, as any end by time "
           "does. The Allied supply table grows Samoa and Cairns in this scenario (a rule of the turn)."),
    "09": ("The Marianas", "x up to 16000",
           "Kind 1: any time up ends with code 1; a surrender is coded by its turn. Last turn 479 "
           "(November 1945, the planned landing on Kyushu)."),
    "10": ("The northern strike: war with the Soviet Union", "x up to 16000",
           "The file sets war-flag bit 0 (at war with the Soviet Union); the loader clears bit 1, so the "
           "Western powers stay out until Japan attacks one of their bases. The Soviet border needs no "
           "garrison rule here. At time up Japan must hold ten more bases; the requests are the Soviet "
           "Far East's."),
    "11": ("Leyte", "x up to 16000", "Kind 1, last turn 479, as 09."),
    "12": ("Okinawa", "x up to 16000", "Kind 1, last turn 479, as 09. 硫黄島 counts as taken on 16 March 1945."),
}


def write_readme(out, no, s, turn, own_bases, later, start_japan, japan_kind2):
    name, bounds, rules = ABOUT[no]
    text = f"""# Scenario {no}: {name}

Written by `content/scenario/make_scenarios.py` from scenario 00's tables
(the state of 8 December 1941) and the dated history in
`content/scenario/history/` (changes of hand, ship commissionings and
losses, the campaigns' heads); do not edit the tables by hand. Facts test:
tests/tools/test_scenarios.cpp.

- Start: {s["date"]}, turn {turn} (turn 1 = 8 December 1941, three days a
  turn); scenario kind {s["kind"]}; last turn {s["last"]}; bounds {bounds}.
- Title: {s["title"]}.
- Bases: {"its own (BASE_" + no + ".DAT): the holders at the date" if own_bases else "scenario 00's (BASE_00.DAT)"};
  Japan holds {start_japan} bases of the scenario ({japan_kind2} of kind 2) at the start.
- Ships: {"scenario 00's, as on 8 December 1941, with the campaign's own forces (FORCES in make_scenarios.py, below)" if no in FORCES else "those in service at the date: lost ships are absent, ships commissioned by then in service, the forces of history/fleets.tsv at sea or in port where they stood on the date, every other ship in its side's home port" if later else "scenario 00's, as on 8 December 1941"}.
- Aircraft: {"the bases' and ships' stacks fly the types of the date (history/aircraft.tsv), new carriers carry an air group of them" if later else "scenario 00's"}.
- Aircraft types, development and plants: {"of the date (AC_" + no + ".DAT and the main file's development rows and plants): the types in service by then (history/aircraft_service.tsv) developed and producible, each development row at the next type of its line, the Japanese lines building the newest type of theirs, each Allied line the newest producible type of its block" if later else "scenario 00's (AC_00.DAT)"}.
- The other side files (classes, data sheets) and the news pages are
  scenario 00's.
- Operation requests: rows of scenario field {int(no)} in
  content/events/OccupyEvent.txt, announced after the start.

{rules}

Sources: the general historical record of the Pacific war (dates of the
landings, surrenders and recaptures, of the ships' commissioning and loss);
game values as in content/scenario/00/README.md. Allied technology levels
gain a point a turn from scenario 00's, as the Allied research does.
"""
    with open(os.path.join(out, "README.md"), "w", encoding="utf-8") as f:
        f.write(text)


def main():
    bases_hist, ships_hist, scns, fleets_hist, aircraft_hist = load_history()
    _, th, trows = read(os.path.join(SRC, "aircraft_types.tsv"))
    type_names = {(int(r[0]), int(r[1])): r[th.index("name")] for r in trows}
    service = read_service(type_names)
    succession = {}
    for a in aircraft_hist:
        side = int(a["side"])
        for col in ("from", "to"):
            if type_names.get((side, int(a[col]))) != a[col + "_name"]:
                sys.exit("history/aircraft.tsv: type %s %s is not %s" % (side, a[col], a[col + "_name"]))
        succession[(side, int(a["from"]))] = (int(a["to"]), date_of(a["date"]))
    owner = capture_table()
    bcom, bh, brows = read(os.path.join(SRC, "bases.tsv"))
    acom, ah, arows = read(os.path.join(SRC, "base_aircraft.tsv"))
    scom, sh, srows = read(os.path.join(SRC, "ships.tsv"))
    sacom, sah, sarows = read(os.path.join(SRC, "ship_aircraft.tsv"))
    _, ch, crows = read(os.path.join(SRC, "ship_classes.tsv"))
    _, uh, urows = read(os.path.join(SRC, "submarine_classes.tsv"))
    with open(os.path.join(SRC, "scenario.tsv"), encoding="utf-8") as f:
        head0 = [l.rstrip("\n").split("\t", 1) for l in f if l.strip() and not l.startswith("#")]
    head0 = [(k, v[0] if v else "") for k, *v in head0]
    B = {n: i for i, n in enumerate(bh)}
    S = {n: i for i, n in enumerate(sh)}
    cls = {(int(r[0]), int(r[1])): dict(zip(ch, r)) for r in crows}
    sub = {(int(r[0]), int(r[1])): dict(zip(uh, r)) for r in urows}
    names = {(int(r[S["side"]]), r[S["name"]]) for r in srows if r[S["name"]]}
    for key in ships_hist:
        if key not in names:
            sys.exit("history/ships.tsv: no ship %s in scenario 00" % (key,))
    for c in bases_hist:
        if brows[int(c["base"])][B["name"]] != c["name"]:
            sys.exit("history/bases.tsv: base %s is %s, not %s" % (c["base"], brows[int(c["base"])][B["name"]], c["name"]))

    requests = []
    for s in scns:
        no = s["no"]
        day = date_of(s["date"])
        turn = 1 + (day - DAY1).days // 3
        if DAY1 + datetime.timedelta(days=3 * (turn - 1)) != day:
            sys.exit("scenario %s: %s is no turn's first day" % (no, s["date"]))
        kind = int(s["kind"])
        out = os.path.join(HERE, no)
        os.makedirs(out, exist_ok=True)
        for f in os.listdir(out):
            if f.endswith(".tsv") or f == "base_scenario.txt":
                os.remove(os.path.join(out, f))
        with open(os.path.join(out, "base_scenario.txt"), "w", encoding="utf-8") as f:
            f.write("00\n")

        # ---- bases
        nation = holders_at(day, brows, bases_hist, owner)
        kind2 = [int(v) for v in s["kind2"].split(",")] if s["kind2"] else None
        rows = [list(r) for r in brows]
        changed = set()
        for r in rows:
            b = int(r[0])
            if int(r[B["nation"]]) != nation[b]:
                changed.add(b)
                r[B["nation"]] = str(nation[b])
            if kind2 is not None:
                if b in kind2:
                    r[B["kind"]] = "2"
                elif r[B["kind"]] == "2":
                    r[B["kind"]] = "0"
            if kind == 2:
                # Kind 2 is the United States' war: the central and eastern
                # Pacific and America, the home islands and the home bases.
                x = int(r[B["x"]])
                east = b < 165 and x >= 10000 and (nation[b] == 0 or nation[b] in US)
                r[B["scn_mask"]] = "3" if east or b in HOME or b >= 165 else "1"
        own_bases = bool(changed) or kind2 is not None or kind == 2 or day > DAY1
        if no in FORCES:
            # Its own forces on scenario 00's ships and fleets (a start of
            # 8 December 1941: the later starts are written from the history).
            if day > DAY1:
                sys.exit("scenario %s: FORCES are for a start of 8 December 1941" % no)
            ships_ = [list(r) for r in srows]
            fcom, fh, frows = read(os.path.join(SRC, "fleets.tsv"))
            wcom, wh, wrows = read(os.path.join(SRC, "fleet_waypoints.tsv"))
            apply_forces(no, rows, B, ships_, S, frows, {n: i for i, n in enumerate(fh)}, wrows)
            note = "# scenario %s: its own forces, written by make_scenarios.py (FORCES)" % no
            write(os.path.join(out, "ships.tsv"), scom + [note], sh, ships_)
            write(os.path.join(out, "fleets.tsv"), fcom + [note], fh, frows)
            write(os.path.join(out, "fleet_waypoints.tsv"), wcom + [note], wh, wrows)
            own_bases = True
        # Aircraft of the old holder leave a captured base; the others fly
        # the types of the date.
        air = stacks_at([r for r in arows if int(r[0]) not in changed], 1, succession,
                        lambda r: 0 if nation[int(r[0])] == 0 else 1, day)

        def held(b):
            return nation[b]

        start_japan = sum(1 for r in rows if int(r[0]) < 165 and held(int(r[0])) == 0
                          and r[B["kind"]] != "4" and (int(r[B["scn_mask"]]) & (2 if kind == 2 else 1)))
        japan_kind2 = sum(1 for r in rows if held(int(r[0])) == 0 and r[B["kind"]] == "2"
                          and (int(r[B["scn_mask"]]) & (2 if kind == 2 else 1)))
        allied_kind1 = sum(1 for r in rows if held(int(r[0])) != 0 and r[B["kind"]] == "1"
                           and (int(r[B["scn_mask"]]) & (2 if kind == 2 else 1)))
        if own_bases:
            write(os.path.join(out, "bases.tsv"),
                  bcom + ["# scenario %s at %s: written by make_scenarios.py from scenario 00 and history/" % (no, s["date"])],
                  bh, rows)
            write(os.path.join(out, "base_aircraft.tsv"), acom, ah, air)
            for t in ("base_scout.tsv",):
                c_, h_, r_ = read(os.path.join(SRC, t))
                write(os.path.join(out, t), c_, h_, r_)

        # ---- aircraft types, development and plants of the date
        def developed(side, t):
            return make_tables.T[(side, t)]["developed"]
        if day > DAY1:
            developed = write_aircraft(out, day, turn, service)
        for r in air:
            if not developed(0 if nation[int(r[0])] == 0 else 1, int(r[2])):
                sys.exit("scenario %s: base %s flies type %s, not developed by %s" % (no, r[0], r[2], s["date"]))

        # ---- ships and fleets at a later date
        if day > DAY1:
            keep, removed, new_carriers = [], set(), []
            for r in srows:
                side, name = int(r[S["side"]]), r[S["name"]]
                e = ships_hist.get((side, name))
                state = in_service(e, day)
                r = list(r)
                if state is False:
                    if e["in"] and date_of(e["in"]) > day and r[S["STATE"]] in ("6", "7"):
                        keep.append(r)  # still to be built
                    else:
                        removed.add((side, int(r[S["ship"]])))
                    continue
                home_jp = 28
                home_al = 100 if nation[100] != 0 else 165
                if e and e.get("renamed"):
                    when, new_name = e["renamed"].split(" ", 1)
                    if date_of(when) <= day:
                        r[S["name"]] = new_name
                if r[S["STATE"]] in ("5", "6", "7") and state:
                    # Commissioned by the date: in service, full, at home.
                    k = (side, int(r[S["class"]]))
                    c = sub[k] if r[S["ship_type"]] == "3" else cls[k]
                    r[S["STATE"]] = "0"
                    r[S["NOW_STEP"]] = c["size"]
                    r[S["heavy_oil"]] = c["oil_capacity"]
                    r[S["range"]] = c["full_range"]
                    r[S["gasoline"]] = c.get("gas_capacity", "0")
                    r[S["BELONG"]] = "3"
                    r[S["BEL_VAL"]] = str(home_jp if side == 0 else 165)
                    if r[S["ship_type"]] == "0":
                        new_carriers.append((side, int(r[S["ship"]]), int(c["ac_capacity"])))
                elif r[S["ship_type"]] != "7":
                    if r[S["STATE"]] in ("1", "2", "3"):
                        # Damaged on 8 December: repaired by a later date.
                        k = (side, int(r[S["class"]]))
                        c = sub[k] if r[S["ship_type"]] == "3" else cls[k]
                        r[S["STATE"]] = "0"
                        r[S["NOW_STEP"]] = c["size"]
                    bel, val = int(r[S["BELONG"]]), int(r[S["BEL_VAL"]] or 0)
                    if bel in (0, 1, 2):
                        # Back in port: Japan's at 呉, the Allies' at their side's port.
                        r[S["BELONG"]] = "3"
                        r[S["BEL_VAL"]] = str(home_jp if side == 0 else home_al)
                    elif bel == 3 and (nation[val] == 0) != (side == 0):
                        r[S["BEL_VAL"]] = str(home_jp if side == 0 else home_al)
                keep.append(r)
            # The forces of the date: at sea in their task forces (the
            # Allied ones on their missions), or in a port of their own.
            by_name = {(int(r[S["side"]]), r[S["name"]]): r for r in keep if r[S["ship_type"]] != "7"}
            _, fh, _ = read(os.path.join(SRC, "fleets.tsv"))
            fleet_rows = []
            missions = {f: ["7", "0", "0"] for f in range(15)}
            for f in fleets_hist:
                if f["no"] != no:
                    continue
                side = int(f["side"])
                for name in f["ships"].split(","):
                    r = by_name.get((side, name))
                    if r is None or r[S["STATE"]] not in ("0", "1", "2", "3"):
                        sys.exit("history/fleets.tsv: %s %s is not in service on %s" % (no, name, s["date"]))
                    if f["port"]:
                        r[S["BELONG"]], r[S["BEL_VAL"]] = "3", f["port"]
                    else:
                        r[S["BELONG"]], r[S["BEL_VAL"]] = "0", f["fleet"]
                if f["port"]:
                    continue
                x, y = project(float(f["lat"]), float(f["lon"]))
                dest = "255"
                if f["mission"] != "-":
                    kind_, base = f["mission"].split()
                    missions[int(f["fleet"])] = [kind_, base, "0"]
                    dest = base
                row = dict(side=f["side"], fleet=f["fleet"], exists="1", acted="0", raid_reported="0", carried3="0",
                           stance="6", target="0", contact_tf="", contact_sf="", x=str(x), y=str(y), port="-1",
                           name=f["name"], speed="0", range="0", aircraft="0", ships="0", dest=dest, list_head="",
                           pursue_side="-1", pursue_index="-1")
                fleet_rows.append([row[k] for k in fh])
            write(os.path.join(out, "ships.tsv"),
                  scom + ["# scenario %s at %s: written by make_scenarios.py" % (no, s["date"])], sh, keep)
            ship_air = stacks_at([r for r in sarows if (int(r[0]), int(r[1])) not in removed], 2, succession,
                                 lambda r: int(r[0]), day)
            aboard = {(int(r[0]), int(r[1])) for r in ship_air}
            for side, ship, cap in new_carriers:
                if (side, ship) in aboard or cap == 0:
                    continue
                f, d, tb = (type_at(succession, side, t, day) for t in CARRIER_TYPES[side])
                group = [(f, cap - cap // 4 - cap // 4), (d, cap // 4), (tb, cap // 4)]
                for slot, (t, n) in enumerate(g for g in group if g[1] > 0):
                    ship_air.append([str(side), str(ship), str(slot), str(t), str(n)])
            ship_air.sort(key=lambda r: (int(r[0]), int(r[1]), int(r[2])))
            for r in ship_air:
                if not developed(int(r[0]), int(r[3])):
                    sys.exit("scenario %s: ship %s/%s carries type %s, not developed by %s" %
                             (no, r[0], r[1], r[3], s["date"]))
            write(os.path.join(out, "ship_aircraft.tsv"), sacom, sah, ship_air)
            # The ships in dock on 8 December are in service by then.
            c_, h_, r_ = read(os.path.join(SRC, "japanese_docks.tsv"))
            empty = ",".join(["-1"] * 8)
            write(os.path.join(out, "japanese_docks.tsv"), c_, h_, [[r[0], r[1], empty, "", "", r[5]] for r in r_])
            c_, h_, _ = read(os.path.join(SRC, "fleets.tsv"))
            write(os.path.join(out, "fleets.tsv"), c_ + ["# the forces of history/fleets.tsv at the date"], h_,
                  sorted(fleet_rows, key=lambda r: (int(r[0]), int(r[1]))))
            for t in ("tf_missions.tsv", "sf_missions.tsv"):
                c_, h_, _ = read(os.path.join(SRC, t))
                rows_ = [[str(f)] + (missions[f] if t == "tf_missions.tsv" else ["7", "0", "0"]) for f in range(15)]
                write(os.path.join(out, t), c_ + ["# the missions of the forces at sea at the date; every other slot idle"],
                      h_, rows_)
            for t in ("fleet_waypoints.tsv", "fleet_scout.tsv", "submarine_fleets.tsv", "submarine_fleet_waypoints.tsv"):
                c_, h_, _ = read(os.path.join(SRC, t))
                write(os.path.join(out, t), c_ + ["# no waypoints, searches or submarine fleets at the start"], h_, [])

        # ---- head
        head = dict(head0)
        season = 0 if 5 <= day.month <= 10 else 1
        gained = turn - 1
        tech_al = [min(999, int(v) + (gained if int(v) > 0 else 0)) for v in head["tech.level.1"].split(",")]
        head.update({
            "file": "SC_%s.DAT" % no, "title": s["title"],
            "date.turn": str(turn), "date.year": str(day.year - 1925), "date.month": str(day.month),
            "date.day": str(day.day), "date.last_turn": s["last"],
            "date.hold_needed": str(start_japan + int(s["hold"])),
            "date.allied_kind1": str(allied_kind1), "date.japan_kind2": str(japan_kind2),
            "date.japan_held": str(start_japan), "date.scn_kind": str(kind), "date.season": str(season),
            "desc.0": s["desc0"], "desc.1": s["desc1"], "desc.2": s["desc2"],
            "news.war_flags": s["flags"],
            "tech.level.1": ",".join(str(v) for v in tech_al),
        })
        if own_bases:
            head["files.bases"] = "BASE_%s.DAT" % no
        if day > DAY1:
            head["files.ac_types"] = "AC_%s.DAT" % no
        if no == "10":
            head["news.page.0"] = "日ソ開戦。関東軍は国境を越えて進撃中。"
        head["news.page.1"] = EUROPE.get(no, head["news.page.1"])
        with open(os.path.join(out, "scenario.tsv"), "w", encoding="utf-8") as f:
            f.write("# the main file's single-record blocks\n")
            f.write("# Scenario %s at %s (turn %d): written by make_scenarios.py from\n" % (no, s["date"], turn))
            f.write("# scenario 00's head and history/scenarios.tsv\n")
            for k, _ in head0:
                f.write("%s\t%s\n" % (k, head[k]))
        write_readme(out, no, s, turn, own_bases, day > DAY1, start_japan, japan_kind2)
        bx = {int(r[0]): int(r[B["x"]]) for r in rows}
        bit = 2 if kind == 2 else 1
        masks = {int(r[0]): int(r[B["scn_mask"]]) for r in rows}
        requests += request_rows(no, turn, int(s["last"]), kind, nation, bx, lambda b: masks[b] & bit)
        print("%s: turn %d, kind %d, Japan %d bases (%d kind 2), Allies %d kind 1, %s" %
              (no, turn, kind, start_japan, japan_kind2, allied_kind1,
               "own bases" if own_bases else "00's bases"))


    write_requests(requests)


if __name__ == "__main__":
    main()
