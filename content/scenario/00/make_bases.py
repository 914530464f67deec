#!/usr/bin/env python3
"""Writes bases.tsv of scenario 00 (the war from 8 December 1941).

The committed source is bases.tsv; this script is how it was made and how
to remake it after a change of the list below or of the land mask:

    content/scenario/00/make_bases.py build/game/battle/landmap0.dat

Every base is a historical place given by latitude and longitude and put on
the world through the game's one projection (content/world/README.md). A
base with a port (port_cap not 0) must lie on a sea cell of the land mask so
that fleets can reach it: when the place itself falls on a land cell it is
moved to the nearest point offshore that lies well inside a sea cell.

The index of a base is fixed by the rules (capital 78, aircraft works 82 and
129, synthetic oil 38, the home islands, the Soviet border, the sphere
table of Allied captures ...); the list checks the sphere of every index
against that table, so a place can only go where an Allied capture gives it
to the right nation.
"""
import math
import sys

# ---------------------------------------------------------------- projection
KM_LAT = 111.195
KM_LON = 111.195 * math.cos(math.radians(30.0))
W, H = 26000, 12000
VIEW_W, VIEW_H = 1803, 707  # the wide view the land mask covers


def project(lat, lon):
    lon = (lon - 60.0) % 360.0
    return round(lon * KM_LON), round((60.5 - lat) * KM_LAT)


# ------------------------------------------------------- allied sphere table
# The nation whose sphere each map base lies in (2 US navy, 3 US army,
# 4 Britain, 5 Soviet Union, 6 China): an Allied capture gives it the base.
SPHERE = [int(v) for v in """
4 2 4 2 2 5 2 5 5 4 2 3 5 5 2
3 2 3 3 2 2 4 6 2 3 2 3 2 2 6
3 2 3 4 6 4 2 3 2 2 3 3 4 3 2
3 6 6 6 2 4 5 6 4 5 4 6 2 5 3
5 2 5 3 3 3 3 2 3 2 5 2 5 4 5
4 3 5 2 2 2 3 2 6 6 2 4 2 5 5
3 4 2 4 5 2 3 5 2 4 2 6 4 3 3
2 2 4 3 5 5 3 3 6 5 4 2 2 5 3
3 3 3 5 2 5 4 2 2 2 3 4 3 4 2
5 3 2 4 3 3 2 3 3 2 4 4 2 3 3
2 3 2 3 3 3 3 3 3 3 3 3 3 2 2
""".split()]
assert len(SPHERE) == 165

# Nations: 0 Japan, 2 US navy, 3 US army, 4 Britain, 5 Soviet Union,
# 6 China, 7 Netherlands.
JP, USN, USA, UK, SU, CN, NL = 0, 2, 3, 4, 5, 6, 7

# Profiles: airfield (full, present), port capacity (-1 unlimited, 0 none),
# defences, troops (combat, construction, maintenance), stocks (crude oil,
# iron ore, coal, bauxite, food, iron, aluminium, ammunition, heavy oil,
# gasoline), fighter crews and bomber crews by skill class 0-3.
PROFILES = {
    # Japan
    "jp_capital": dict(af=(300, 300), port=0, dfc=200, troops=(40, 10, 20),
                       stock=(0, 20000, 60000, 0, 150000, 60000, 8000, 60000, 150000, 80000),
                       fc=(300, 200, 150, 60), bc=(300, 200, 150, 60)),
    "jp_naval": dict(af=(150, 150), port=-1, dfc=180, troops=(30, 10, 15),
                     stock=(0, 10000, 30000, 0, 100000, 40000, 3000, 60000, 600000, 60000),
                     fc=(150, 100, 80, 40), bc=(150, 100, 80, 40)),
    "jp_industry": dict(af=(150, 150), port=300, dfc=150, troops=(20, 10, 10),
                        stock=(0, 60000, 120000, 20000, 80000, 40000, 10000, 30000, 30000, 30000),
                        fc=(100, 60, 40, 10), bc=(100, 60, 40, 10)),
    "jp_air": dict(af=(200, 200), port=0, dfc=120, troops=(15, 5, 15),
                   stock=(0, 0, 0, 0, 60000, 10000, 0, 30000, 10000, 60000),
                   fc=(250, 200, 120, 40), bc=(250, 200, 120, 40)),
    "jp_major": dict(af=(150, 150), port=2000, dfc=120, troops=(40, 10, 10),
                     stock=(0, 0, 0, 0, 60000, 10000, 0, 20000, 150000, 30000),
                     fc=(40, 40, 40, 20), bc=(40, 40, 40, 20)),
    "jp_outpost": dict(af=(60, 60), port=500, dfc=60, troops=(10, 5, 5),
                       stock=(0, 0, 0, 0, 20000, 2000, 0, 5000, 30000, 8000),
                       fc=(0, 10, 10, 0), bc=(0, 10, 10, 0)),
    "jp_army": dict(af=(100, 100), port=0, dfc=100, troops=(80, 10, 10),
                    stock=(0, 0, 0, 0, 80000, 10000, 0, 30000, 5000, 20000),
                    fc=(20, 20, 20, 10), bc=(20, 20, 20, 10)),
    "jp_border": dict(af=(80, 80), port=0, dfc=150, troops=(60, 10, 10),
                      stock=(0, 0, 0, 0, 60000, 5000, 0, 20000, 5000, 15000),
                      fc=(10, 10, 10, 5), bc=(10, 10, 10, 5)),
    # Allies
    "al_fortress": dict(af=(150, 150), port=-1, dfc=200, troops=(100, 15, 15),
                        stock=(0, 0, 0, 0, 150000, 20000, 0, 40000, 400000, 60000),
                        fc=(100, 60, 30, 10), bc=(100, 60, 30, 10)),
    "al_major": dict(af=(150, 150), port=3000, dfc=150, troops=(60, 10, 10),
                     stock=(0, 0, 0, 0, 80000, 10000, 0, 20000, 150000, 30000),
                     fc=(60, 40, 20, 10), bc=(60, 40, 20, 10)),
    "al_base": dict(af=(80, 80), port=800, dfc=80, troops=(25, 5, 5),
                    stock=(0, 0, 0, 0, 30000, 3000, 0, 8000, 40000, 10000),
                    fc=(20, 20, 10, 0), bc=(20, 20, 10, 0)),
    "al_outpost": dict(af=(30, 30), port=300, dfc=40, troops=(8, 2, 2),
                       stock=(0, 0, 0, 0, 10000, 1000, 0, 3000, 10000, 3000),
                       fc=(0, 5, 5, 0), bc=(0, 5, 5, 0)),
    "al_inland": dict(af=(80, 80), port=0, dfc=80, troops=(60, 10, 10),
                      stock=(0, 0, 0, 0, 60000, 5000, 0, 15000, 5000, 15000),
                      fc=(20, 20, 10, 0), bc=(20, 20, 10, 0)),
    "al_home": dict(af=(300, 300), port=-1, dfc=200, troops=(150, 25, 25),
                    stock=(0, 0, 0, 0, 500000, 200000, 50000, 200000, 800000, 300000),
                    fc=(500, 400, 300, 100), bc=(500, 400, 300, 100)),
    # An atoll or anchorage with no airfield yet.
    "anchorage": dict(af=(40, 0), port=300, dfc=20, troops=(5, 2, 0),
                      stock=(0, 0, 0, 0, 5000, 500, 0, 1000, 5000, 1000),
                      fc=(0, 0, 0, 0), bc=(0, 0, 0, 0)),
}

# idx, name, lat, lon, holder, kind, profile, extras
# extras: f = factory type, c = factory capability, g = raw goods,
# o = raw output per turn, port/af/troops/dfc override the profile.
# Factory types: 1 aluminium, 2 ironworks, 3 refinery, 4 synthetic oil,
# 5 aircraft, 6 ammunition, 7 shipyard, 8 canal. Goods: 0 crude, 1 iron ore,
# 2 coal, 3 bauxite, 4 food.
B = [
    # ---- Japan: the home islands (the garrison list of the home islands:
    # 16 28 38 57 78 81 82 85 128 129 135 140 141)
    (78, "東京", 35.68, 139.77, JP, 1, "jp_capital", dict(f=6, c=60, g=4, o=6000)),
    (82, "名古屋", 35.10, 136.88, JP, 1, "jp_industry", dict(f=5, c=400, port=300, stock={5: 40000, 6: 25000})),
    (129, "前橋", 36.39, 139.06, JP, 1, "jp_industry", dict(f=5, c=350, port=0, stock={5: 40000, 6: 20000})),
    (38, "札幌", 43.06, 141.35, JP, 1, "jp_industry", dict(f=4, c=20, g=2, o=6000, port=0)),
    (28, "呉", 34.23, 132.55, JP, 1, "jp_naval", dict(f=7, c=100)),
    (141, "横須賀", 35.28, 139.67, JP, 1, "jp_naval", dict(f=7, c=80)),
    (81, "佐世保", 33.16, 129.72, JP, 1, "jp_naval", dict(f=7, c=60)),
    (128, "舞鶴", 35.47, 135.38, JP, 1, "jp_naval", dict(f=7, c=40)),
    (16, "大阪", 34.65, 135.43, JP, 1, "jp_industry", dict(f=6, c=80, g=4, o=4000, port=2000)),
    (57, "八幡", 33.87, 130.80, JP, 1, "jp_industry", dict(f=2, c=20, g=2, o=8000, port=1000)),
    (85, "霞ヶ浦", 36.03, 140.20, JP, 1, "jp_air", {}),
    (135, "大湊", 41.25, 141.15, JP, 1, "jp_major", dict(port=1500)),
    (140, "鹿屋", 31.38, 130.85, JP, 1, "jp_air", {}),
    (10, "徳山", 34.04, 131.80, JP, 1, "jp_major", dict(f=3, c=80, port=1500, af=(60, 60))),
    # ---- Japan: Nansei, Bonins, Formosa
    (17, "沖縄", 26.21, 127.68, JP, 0, "jp_major", dict(troops=(20, 5, 5), g=4, o=500)),
    (61, "硫黄島", 24.78, 141.32, JP, 0, "jp_outpost", dict(port=0)),
    (71, "父島", 27.09, 142.19, JP, 0, "jp_outpost", {}),
    (6, "南鳥島", 24.29, 153.98, JP, 0, "jp_outpost", dict(port=0, af=(30, 30))),
    (65, "高雄", 22.62, 120.27, JP, 1, "jp_major", dict(af=(250, 250), port=3000, g=4, o=3000, f=1, c=100, stock={3: 40000})),
    (161, "台北", 25.05, 121.53, JP, 1, "jp_air", dict(g=4, o=2000)),
    # ---- Japan: the mandated islands
    (14, "サイパン", 15.18, 145.75, JP, 1, "jp_major", dict(port=1500)),
    (95, "テニアン", 14.98, 145.62, JP, 0, "jp_outpost", dict(port=0, af=(100, 40))),
    (79, "トラック", 7.45, 151.85, JP, 1, "jp_major", dict(port=-1, af=(150, 150))),
    (36, "パラオ", 7.34, 134.47, JP, 1, "jp_major", dict(g=3, o=1000)),
    (25, "ヤップ", 9.51, 138.13, JP, 0, "jp_outpost", {}),
    (124, "ポナペ", 6.96, 158.21, JP, 0, "jp_outpost", {}),
    (27, "クェゼリン", 8.72, 167.73, JP, 1, "jp_major", dict(port=2000)),
    (106, "ヤルート", 5.92, 169.64, JP, 0, "jp_outpost", {}),
    (137, "マロエラップ", 8.75, 171.2, JP, 0, "jp_outpost", {}),
    (147, "ミレ", 6.08, 171.73, JP, 0, "jp_outpost", {}),
    (164, "ウォッゼ", 9.45, 170.24, JP, 0, "jp_outpost", {}),
    # ---- Japan: Karafuto, Kuriles, Korea, Manchukuo (the Soviet border
    # bases 60 77 89 123 keep at least 30 combat units)
    (62, "豊原", 46.96, 142.73, JP, 0, "jp_army", dict(g=2, o=2000, port=300)),
    (110, "幌筵", 50.4, 156.1, JP, 0, "jp_outpost", dict(port=1500)),
    (89, "ハイラル", 49.21, 119.74, JP, 0, "jp_border", {}),
    (60, "佳木斯", 46.8, 130.32, JP, 0, "jp_border", {}),
    (77, "虎頭", 45.98, 133.67, JP, 0, "jp_border", {}),
    (123, "羅津", 42.25, 130.3, JP, 0, "jp_border", dict(port=800)),
    (72, "チチハル", 47.35, 123.92, JP, 0, "jp_army", {}),
    (74, "牡丹江", 44.58, 129.6, JP, 0, "jp_army", {}),
    (97, "ハルビン", 45.75, 126.65, JP, 1, "jp_army", dict(troops=(100, 10, 10), g=4, o=4000)),
    (51, "新京", 43.88, 125.32, JP, 1, "jp_army", dict(troops=(120, 10, 10), g=4, o=4000)),
    (118, "奉天", 41.8, 123.43, JP, 1, "jp_army", dict(g=2, o=6000, f=1, c=60, stock={2: 60000, 3: 20000})),
    (5, "鞍山", 41.12, 122.99, JP, 0, "jp_army", dict(f=2, c=20, g=1, o=6000, troops=(20, 5, 5), stock={1: 40000, 2: 100000})),
    (58, "京城", 37.57, 126.98, JP, 1, "jp_army", dict(troops=(60, 10, 10), g=4, o=5000)),
    (109, "釜山", 35.1, 129.04, JP, 0, "jp_major", dict(troops=(20, 5, 5), port=1500, g=1, o=2000)),
    # ---- Japan: China
    (46, "北京", 39.9, 116.4, JP, 1, "jp_army", dict(troops=(120, 10, 10), g=2, o=4000)),
    (113, "青島", 36.07, 120.32, JP, 0, "jp_major", dict(troops=(40, 5, 5), port=1500)),
    (83, "徐州", 34.26, 117.18, JP, 0, "jp_army", dict(troops=(90, 5, 5), g=2, o=3000)),
    (101, "南京", 32.06, 118.78, JP, 1, "jp_army", dict(troops=(120, 10, 10), g=1, o=3000)),
    (52, "上海", 31.23, 121.47, JP, 1, "jp_major", dict(troops=(60, 10, 10), port=3000, f=7, c=20)),
    (48, "漢口", 30.58, 114.29, JP, 0, "jp_army", dict(troops=(150, 10, 10))),
    (29, "広東", 23.13, 113.26, JP, 1, "jp_army", dict(troops=(100, 10, 10), port=800)),
    (84, "三亜", 18.25, 109.5, JP, 0, "jp_major", dict(troops=(40, 5, 5), g=1, o=2000)),
    # ---- Japan: Indochina and Thailand
    (160, "ハノイ", 21.03, 105.85, JP, 0, "jp_army", dict(troops=(40, 5, 5))),
    (138, "サイゴン", 10.77, 106.7, JP, 1, "jp_major", dict(af=(200, 200), troops=(60, 10, 10), port=2000, g=4, o=3000)),
    (133, "バンコク", 13.75, 100.5, JP, 0, "jp_major", dict(troops=(30, 5, 5), g=4, o=4000)),

    # ---- Soviet Union (at peace until the border or the war flags say
    # otherwise)
    (8, "チタ", 52.03, 113.5, SU, 0, "al_inland", dict(troops=(150, 15, 15))),
    (13, "ボルジャ", 50.39, 116.52, SU, 0, "al_inland", dict(troops=(60, 5, 5))),
    (70, "オトポール", 49.65, 117.45, SU, 0, "al_inland", dict(troops=(40, 5, 5))),
    (88, "ﾌﾞﾗｺﾞｴｼﾁｪﾝｽｸ", 50.27, 127.53, SU, 0, "al_inland", dict(troops=(60, 5, 5))),
    (54, "ハバロフスク", 48.48, 135.08, SU, 0, "al_inland", dict(troops=(120, 10, 10), af=(150, 150))),
    (94, "イマン", 45.9, 133.73, SU, 0, "al_inland", dict(troops=(40, 5, 5))),
    (7, "ウォロシロフ", 43.8, 131.95, SU, 0, "al_inland", dict(troops=(60, 5, 5))),
    (12, "ウラジオストク", 43.12, 131.89, SU, 0, "al_major", dict(troops=(80, 10, 10), port=-1, f=7, c=20)),
    (114, "オハ", 53.57, 142.95, SU, 0, "al_outpost", dict(g=0, o=3000, troops=(10, 2, 2))),
    (125, "ﾍﾟﾄﾛﾊﾟﾌﾞﾛﾌｽｸ", 53.02, 158.65, SU, 0, "al_base", {}),

    # ---- China
    (56, "重慶", 29.56, 106.55, CN, 2, "al_inland", dict(troops=(200, 20, 20), g=4, o=4000, f=6, c=20)),
    (47, "桂林", 25.27, 110.29, CN, 0, "al_inland", dict(troops=(100, 10, 10))),
    (34, "昆明", 25.04, 102.71, CN, 0, "al_inland", dict(troops=(60, 10, 10))),
    (22, "長沙", 28.23, 112.94, CN, 0, "al_inland", dict(troops=(150, 10, 10), g=4, o=3000)),

    # ---- Britain: Hong Kong, Malaya, Borneo, Burma, India, Ceylon
    (55, "香港", 22.29, 114.16, UK, 0, "al_major", dict(troops=(40, 5, 5))),
    (102, "コタバル", 6.13, 102.24, UK, 0, "al_base", dict(troops=(20, 5, 5))),
    (35, "ペナン", 5.41, 100.33, UK, 0, "al_base", dict(troops=(15, 5, 5))),
    (53, "クアラルンプール", 3.14, 101.69, UK, 0, "al_inland", dict(troops=(40, 5, 5), g=3, o=1500)),
    (115, "ジョホールバル", 1.46, 103.76, UK, 0, "al_inland", dict(troops=(40, 5, 5), g=3, o=2000)),
    (50, "シンガポール", 1.26, 103.83, UK, 2, "al_fortress", dict(troops=(120, 15, 15), f=7, c=30)),
    (75, "ミリ", 4.39, 113.99, UK, 0, "al_outpost", dict(g=0, o=3000)),
    (91, "クチン", 1.55, 110.34, UK, 0, "al_outpost", {}),
    (93, "サンダカン", 5.84, 118.12, UK, 0, "al_outpost", {}),
    (126, "ラングーン", 16.78, 96.17, UK, 0, "al_major", dict(troops=(30, 5, 5), f=3, c=30)),
    (0, "モールメン", 16.49, 97.63, UK, 0, "al_base", dict(troops=(20, 5, 5))),
    (145, "メルギー", 12.44, 98.6, UK, 0, "al_outpost", {}),
    (73, "アキャブ", 20.15, 92.9, UK, 0, "al_base", {}),
    (107, "マンダレー", 21.97, 96.08, UK, 0, "al_inland", dict(troops=(30, 5, 5))),
    (9, "インパール", 24.82, 93.94, UK, 0, "al_inland", dict(troops=(30, 5, 5))),
    (21, "チッタゴン", 22.34, 91.8, UK, 0, "al_base", dict(troops=(30, 5, 5))),
    (131, "カルカッタ", 22.57, 88.36, UK, 2, "al_major", dict(troops=(150, 20, 20), port=-1, f=2, c=40, g=2, o=5000)),
    (99, "ポートブレア", 11.67, 92.74, UK, 0, "al_outpost", {}),
    (2, "コロンボ", 6.93, 79.85, UK, 2, "al_major", dict(troops=(40, 5, 5), port=-1)),
    (33, "ボンベイ", 18.94, 72.84, UK, 0, "al_major", dict(troops=(60, 10, 10), f=7, c=20)),
    (86, "カラチ", 24.86, 67.0, UK, 0, "al_base", dict(troops=(40, 5, 5))),

    # ---- Netherlands East Indies
    (26, "バタビア", -6.1, 106.83, NL, 0, "al_major", dict(troops=(60, 5, 5))),
    (30, "スラバヤ", -7.2, 112.74, NL, 0, "al_major", dict(troops=(40, 5, 5), f=7, c=15)),
    (146, "パレンバン", -2.99, 104.76, NL, 0, "al_inland", dict(troops=(20, 5, 5), f=3, c=120, g=0, o=8000)),
    (42, "メダン", 3.59, 98.67, NL, 0, "al_inland", dict(troops=(15, 5, 5), g=0, o=1000)),
    (76, "バリクパパン", -1.27, 116.83, NL, 0, "al_base", dict(f=3, c=60, g=0, o=6000)),
    (96, "タラカン", 3.3, 117.63, NL, 0, "al_outpost", dict(g=0, o=4000)),
    (142, "メナド", 1.47, 124.84, NL, 0, "al_outpost", {}),
    (139, "アンボン", -3.7, 128.17, NL, 0, "al_base", {}),
    (151, "クーパン", -10.16, 123.6, NL, 0, "al_outpost", {}),
    (153, "マカッサル", -5.14, 119.42, NL, 0, "al_outpost", {}),
    (154, "ケンダリー", -3.97, 122.51, NL, 0, "al_outpost", {}),
    (156, "ホーランジア", -2.53, 140.72, NL, 0, "anchorage", {}),

    # ---- United States army: the Philippines
    (132, "マニラ", 14.58, 120.97, USA, 0, "al_fortress", dict(troops=(100, 10, 10), f=7, c=10)),
    (112, "クラーク", 15.18, 120.56, USA, 0, "al_inland", dict(af=(150, 150), troops=(30, 5, 5))),
    (159, "アパリ", 18.36, 121.63, USA, 0, "al_outpost", {}),
    (63, "レガスピー", 13.14, 123.74, USA, 0, "al_outpost", {}),
    (148, "レイテ", 11.24, 125.0, USA, 0, "al_outpost", {}),
    (90, "セブ", 10.31, 123.89, USA, 0, "al_base", {}),
    (68, "ダバオ", 7.07, 125.61, USA, 0, "al_base", {}),
    (162, "ホロ", 6.05, 121.0, USA, 0, "al_outpost", {}),
    # ---- Australia and its territories (held by the US army's command)
    (64, "シドニー", -33.86, 151.21, USA, 2, "al_fortress", dict(troops=(100, 15, 15), f=7, c=20, g=2, o=5000)),
    (32, "ブリスベン", -27.47, 153.03, USA, 2, "al_major", dict(troops=(80, 10, 10))),
    (119, "タウンズビル", -19.26, 146.82, USA, 0, "al_base", dict(troops=(40, 5, 5))),
    (155, "ケアンズ", -16.92, 145.77, USA, 0, "al_outpost", {}),
    (103, "ダーウィン", -12.46, 130.84, USA, 0, "al_base", dict(troops=(30, 5, 5))),
    (157, "メルボルン", -37.81, 144.96, USA, 0, "al_major", dict(troops=(60, 10, 10), f=2, c=20, g=1, o=3000)),
    (158, "フリーマントル", -32.05, 115.74, USA, 0, "al_base", {}),
    (120, "ポートモレスビー", -9.48, 147.15, USA, 0, "al_base", dict(troops=(30, 5, 5))),
    (11, "ブナ", -8.66, 148.4, USA, 0, "anchorage", {}),
    (40, "ラビ", -10.34, 150.4, USA, 0, "anchorage", {}),
    (130, "サマライ", -10.61, 150.67, USA, 0, "al_outpost", {}),
    (59, "ラエ", -6.73, 147.0, USA, 0, "al_outpost", {}),
    (104, "サラモア", -7.05, 147.05, USA, 0, "anchorage", {}),
    (111, "マダン", -5.22, 145.8, USA, 0, "anchorage", {}),
    (122, "ウェワク", -3.55, 143.63, USA, 0, "anchorage", {}),
    (3, "ラバウル", -4.2, 152.18, USA, 0, "al_base", dict(troops=(25, 5, 5))),
    (23, "カビエン", -2.57, 150.8, USA, 0, "al_outpost", {}),
    (127, "ブカ", -5.43, 154.67, USA, 0, "anchorage", {}),
    # ---- Britain: the Solomons, the Gilberts, Fiji
    (134, "ツラギ", -9.1, 160.15, UK, 0, "al_outpost", {}),
    (1, "ガダルカナル", -9.43, 160.05, UK, 0, "anchorage", {}),
    (49, "ムンダ", -8.33, 157.26, UK, 0, "anchorage", {}),
    (98, "ブイン", -6.75, 155.7, USA, 0, "anchorage", {}),
    (105, "ショートランド", -7.05, 155.85, UK, 0, "anchorage", {}),
    (69, "タラワ", 1.42, 172.98, UK, 0, "anchorage", {}),
    (80, "マキン", 3.07, 172.79, UK, 0, "anchorage", {}),
    (19, "スバ", -18.14, 178.44, UK, 0, "al_base", dict(troops=(20, 5, 5))),
    # ---- United States navy: the Pacific
    (100, "真珠湾", 21.35, -157.95, USN, 2, "al_fortress", dict(troops=(80, 15, 15), f=7, c=40, af=(300, 300))),
    (20, "ミッドウェー", 28.21, -177.37, USN, 0, "al_base", dict(troops=(15, 5, 5))),
    (144, "ウェーク", 19.28, 166.65, USN, 0, "al_outpost", dict(troops=(10, 2, 2))),
    (116, "グアム", 13.44, 144.79, USN, 0, "al_outpost", dict(troops=(5, 1, 1), af=(40, 0))),
    (152, "ジョンストン", 16.73, -169.53, USN, 0, "al_outpost", {}),
    (150, "サモア", -14.28, -170.7, USN, 0, "al_base", {}),
    (87, "ヌーメア", -22.27, 166.44, USN, 0, "al_base", dict(troops=(20, 5, 5))),
    (39, "エスピリトサント", -15.51, 167.18, USN, 0, "anchorage", {}),
    (4, "ダッチハーバー", 53.89, -166.54, USN, 0, "al_base", dict(troops=(15, 5, 5))),
    (163, "キスカ", 51.98, 177.53, USN, 0, "anchorage", {}),
    (121, "コディアック", 57.79, -152.4, USA, 0, "al_base", dict(troops=(20, 5, 5))),
    # ---- North America and Panama
    (67, "サンディエゴ", 32.7, -117.17, USN, 2, "al_fortress", dict(troops=(60, 10, 10), f=7, c=40)),
    (117, "サンペドロ", 33.74, -118.27, USN, 0, "al_major", {}),
    (92, "サンフランシスコ", 37.79, -122.4, USN, 2, "al_fortress", dict(troops=(60, 10, 10), f=7, c=60)),
    (44, "ブレマートン", 47.57, -122.63, USN, 0, "al_major", dict(f=7, c=40)),
    (31, "パナマ", 8.95, -79.57, USN, 0, "al_major", dict(troops=(40, 5, 5), f=8, c=10)),
    (18, "ロサンゼルス", 34.05, -118.24, USA, 0, "al_inland", dict(f=5, c=100, troops=(60, 10, 10))),
    (37, "リバーサイド", 33.95, -117.4, USA, 0, "al_inland", {}),
    (15, "サクラメント", 38.58, -121.49, USA, 0, "al_inland", {}),
    (45, "ポートランド", 45.52, -122.68, USA, 0, "al_inland", dict(f=7, c=30)),
    (66, "シアトル", 47.61, -122.33, USA, 0, "al_inland", dict(f=5, c=100, troops=(40, 10, 10))),
    (143, "フェニックス", 33.45, -112.07, USA, 0, "al_inland", {}),
    (149, "ツーソン", 32.22, -110.97, USA, 0, "al_inland", {}),
    (43, "アルバカーキ", 35.08, -106.65, USA, 0, "al_inland", {}),
    (24, "ユマ", 32.69, -114.63, USA, 0, "al_inland", {}),
    (136, "エルパソ", 31.76, -106.49, USA, 0, "al_inland", {}),
    (108, "ダラス", 32.78, -96.8, USA, 0, "al_inland", dict(f=5, c=60)),
    (41, "ニューオーリンズ", 29.95, -90.07, USA, 0, "al_major", dict(f=7, c=20)),
]

# The Allied home bases, off the map: 165 the United States' home port, 166
# Britain's; each at the world's edge on the side it lies.
HOME = [
    (165, "米国本土", 2, (25900, 2600), dict(f=7, c=100)),
    (166, "英国本国", 4, (0, 2200), dict(f=7, c=40)),
    (167, "豪州後方", 3, (9200, 11950), dict(f=2, c=5)),
    (168, "ソ連本土", 5, (0, 100), dict(f=2, c=10)),
    (169, "米陸軍本土", 3, (25900, 3600), dict(f=5, c=100)),
]

# Roads: pairs of bases joined by a land route, with the road class of the
# way between them (0 open country and rail, 1 ordinary, 2 hills and
# jungle, 3 mountains). Every base has at most five.
ROADS = [
    # Honshu, Kyushu
    (78, 141, 0), (78, 85, 0), (78, 129, 0), (78, 82, 0), (82, 16, 0), (16, 128, 1), (16, 28, 0),
    (28, 10, 0), (10, 57, 0), (57, 81, 0), (57, 140, 1), (129, 85, 0), (78, 135, 1),
    # Korea, Manchukuo, north China
    (109, 58, 0), (58, 118, 1), (118, 5, 0), (118, 51, 0), (51, 97, 0), (51, 123, 2),
    (97, 72, 0), (72, 89, 1), (97, 60, 1), (97, 74, 0), (74, 77, 1), (74, 123, 2),
    (118, 46, 1), (46, 83, 0), (83, 101, 0), (101, 52, 0), (101, 48, 1), (46, 113, 1),
    # central and south China, Indochina, Thailand
    (48, 22, 1), (22, 47, 2), (47, 29, 2), (47, 56, 3), (56, 34, 3), (34, 160, 3),
    (160, 138, 1), (138, 133, 2), (29, 160, 3),
    # Malaya, Burma, India
    (133, 0, 2), (0, 126, 1), (126, 107, 1), (107, 9, 3), (9, 21, 3), (21, 131, 1), (21, 73, 2),
    (0, 145, 2), (145, 102, 3), (133, 102, 2), (102, 35, 1), (35, 53, 1), (53, 115, 1), (115, 50, 0),
    (131, 33, 1), (33, 86, 1),
    # Sumatra, Java, Luzon, Mindanao, New Guinea, Australia
    (42, 146, 2), (26, 30, 1), (132, 112, 0), (112, 159, 2), (132, 63, 2),
    (120, 11, 3), (11, 130, 2), (59, 104, 2), (59, 111, 3),
    (103, 119, 2), (119, 155, 1), (119, 32, 1), (32, 64, 1), (64, 157, 1), (157, 158, 3),
    # the Soviet Far East
    (8, 13, 0), (13, 70, 0), (70, 89, 1), (8, 88, 1), (88, 54, 1), (54, 94, 0), (94, 7, 0), (7, 12, 0),
    (94, 77, 2), (88, 60, 2), (12, 123, 2), (62, 114, 3),
    # North America
    (66, 44, 0), (66, 45, 0), (45, 15, 1), (15, 92, 0), (92, 18, 1), (18, 117, 0), (18, 37, 0),
    (37, 67, 1), (37, 24, 1), (24, 143, 1), (143, 149, 0), (149, 136, 1), (136, 43, 1), (136, 108, 1),
    (108, 41, 1),
]

FIELDS = ["base", "kind", "nation", "af_cap_full", "af_cap", "factory", "raw_goods", "af_sent",
          "raid_reported", "captured", "x", "y", "name", "port_cap", "ships_in_port", "factory_cap",
          "raw_output", "defences", "troops", "list_head", "stock", "fighter_crew", "bomber_crew",
          "road", "road_class", "factory_cap_max", "scn_mask"]


class LandMask:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.grid = f.read()
        assert len(self.grid) == 18600, "the land mask is 18,600 bytes"

    def land(self, x, y):
        if x < 0 or y < 0 or x > W or y > H:
            return 1
        px, py = x * VIEW_W // W, y * VIEW_H // H
        if px >= 1984 or py >= 1200:
            return 0
        return (self.grid[px // 32 + (py // 4) * 62] >> ((px // 4) % 8)) & 1

    def well_at_sea(self, x, y, margin=10):
        return all(self.land(x + dx, y + dy) == 0
                   for dx in (-margin, 0, margin) for dy in (-margin, 0, margin))

    def offshore(self, x, y):
        """The nearest point to (x, y) that lies well inside a sea cell."""
        if self.well_at_sea(x, y):
            return x, y
        for r in range(5, 400, 5):
            best = None
            steps = max(8, int(2 * math.pi * r / 5))
            for k in range(steps):
                a = 2 * math.pi * k / steps
                px, py = round(x + r * math.cos(a)), round(y + r * math.sin(a))
                if self.well_at_sea(px, py):
                    best = (px, py)
                    break
            if best:
                return best
        raise SystemExit(f"no sea near {x},{y}")


def main():
    mask = LandMask(sys.argv[1] if len(sys.argv) > 1 else "build/game/battle/landmap0.dat")
    seen = {}
    for b in B:
        idx = b[0]
        assert idx not in seen, f"base {idx} twice"
        seen[idx] = b
    missing = [i for i in range(165) if i not in seen]
    assert not missing, f"bases without a place: {missing}"
    links = {i: [] for i in range(170)}
    for a, b, c in ROADS:
        links[a].append((b, c))
        links[b].append((a, c))
    for i, l in links.items():
        assert len(l) <= 5, f"base {i} has {len(l)} roads"

    rows = []
    for idx, name, lat, lon, nation, kind, prof, ex in sorted(B):
        assert len(name.encode("cp932")) <= 16, name
        p = dict(PROFILES[prof])
        p.update({k: v for k, v in ex.items() if k in ("af", "port", "troops", "dfc")})
        stock = list(p["stock"])
        for g, v in ex.get("stock", {}).items():
            stock[g] = v
        p["stock"] = tuple(stock)
        if nation != JP:
            # An Allied capture gives the base to the nation of its sphere;
            # a base held by another Allied nation at the start keeps its
            # holder, the Netherlands and Britain included.
            pass
        x, y = project(lat, lon)
        port = p["port"]
        if port != 0:
            x, y = mask.offshore(x, y)
        rows.append(dict(base=idx, kind=kind, nation=nation, af=p["af"], f=ex.get("f", 0), c=ex.get("c", 0),
                         g=ex.get("g", 13), o=ex.get("o", 0), x=x, y=y, name=name, port=port, dfc=p["dfc"],
                         troops=p["troops"], stock=p["stock"], fc=p["fc"], bc=p["bc"], roads=links[idx]))
    for idx, name, nation, (x, y), ex in HOME:
        p = PROFILES["al_home"]
        rows.append(dict(base=idx, kind=4, nation=nation, af=p["af"], f=ex.get("f", 0), c=ex.get("c", 0),
                         g=13, o=0, x=x, y=y, name=name, port=p["port"], dfc=p["dfc"], troops=p["troops"],
                         stock=p["stock"], fc=p["fc"], bc=p["bc"], roads=[]))

    out = ["# bases (BS_DATA): 0-164 on the map, 165-169 the Allied home bases",
           "# written by make_bases.py (places, projection, ports moved offshore onto sea cells)",
           "\t".join(FIELDS)]
    for r in rows:
        roads = r["roads"]
        vals = [r["base"], r["kind"], r["nation"], r["af"][0], r["af"][1], r["f"], r["g"], 0, 0, 0, r["x"], r["y"],
                r["name"], r["port"], 0, r["c"], r["o"], r["dfc"], ",".join(map(str, r["troops"])), "",
                ",".join(map(str, r["stock"])), ",".join(map(str, r["fc"])), ",".join(map(str, r["bc"])),
                ",".join(str(b) for b, _ in roads), ",".join(str(c) for _, c in roads), r["c"],
                1]
        out.append("\t".join(map(str, vals)))
    with open("content/scenario/00/bases.tsv", "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    # The sphere of every index agrees with the table the captures use.
    for idx, name, lat, lon, nation, kind, prof, ex in B:
        if nation not in (JP, NL) and nation != SPHERE[idx] and not (nation in (UK, USA, USN) and SPHERE[idx] in (2, 3, 4)):
            print(f"note: base {idx} {name} held by {nation}, sphere {SPHERE[idx]}", file=sys.stderr)


if __name__ == "__main__":
    main()
