// Scenario 00 as the build compiled it, loaded by the game's own loader: the
// navies of 7/8 December 1941 (ship counts, the Pearl Harbor striking force,
// fleets on the sea), the class and aircraft-type indices the rules fix, and
// aircraft aboard that the landing rules would accept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "campaign_state.h"
#include "land_mask.h"
#include "officer.h"
#include "platform/host.h"
#include "scn_load.h"
#include "ship_list.h"
#include "support/model_fixtures.h"
#include "support/scn_fixtures.h"
#include "support/temp_program.h"

namespace {

const std::string kGame = std::string(MORVEL_GAME_DIR) + "/";

class Scenario00Navy : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scnfx::install_scenario00(prog_, kGame));
    fx::empty_campaign();
    scn_no_set(1);  // keep the file's own bases (scenario 0 refills the Japanese ones)
    ASSERT_TRUE(scn_load("scenario/SC_00.DAT", 2));
  }
  void TearDown() override { scn_no_set(0); }

  static std::string ship_name(int side, int s) {
    const SHIP_DATA& sh = ship_data_get(side, s);
    return std::string(sh.name, strnlen(sh.name, sizeof sh.name));
  }
  static int find_ship(int side, const char* name) {
    for (int s = 0; s < SHIP_MAX; ++s)
      if (ship_data_get(side, s).get_ship_type() != KIND_EMPTY && ship_name(side, s) == name) return s;
    return -1;
  }

  testsupport::TempProgram prog_;
};

// Afloat ships by kind, the ships in dock, damaged and still to be built,
// per side; merchant ships in slots 950 and up, and the main file's merchant
// count agrees.
TEST_F(Scenario00Navy, ShipCountsPerSide) {
  const struct {
    int carriers, warships, submarines, merchants, planned, docked, damaged;
  } want[SIDES] = {{10, 179, 58, 206, 87, 1, 0}, {11, 196, 71, 206, 43, 0, 3}};
  for (int side = 0; side < SIDES; ++side) {
    int n[4] = {0, 0, 0, 0}, planned = 0, docked = 0, damaged = 0;
    for (int s = 0; s < SHIP_MAX; ++s) {
      const SHIP_DATA& sh = ship_data_get(side, s);
      const int kind = static_cast<int>(sh.get_ship_type());
      if (kind == KIND_EMPTY) continue;
      EXPECT_EQ(kind == KIND_MERCHANT, s >= 950) << side << " " << s;
      if (sh.get_STATE() == 6) {
        ++planned;
        EXPECT_EQ(+sh.get_BELONG(), 4u) << side << " " << s;
        continue;
      }
      if (sh.get_STATE() == ST_DOCK) {
        ++docked;
        EXPECT_EQ(+sh.get_BELONG(), 5u) << side << " " << s;
        continue;
      }
      EXPECT_LE(+sh.get_STATE(), static_cast<unsigned>(ST_HEAVY)) << side << " " << s;
      damaged += sh.get_STATE() != ST_INTACT;
      ++n[kind];
    }
    EXPECT_EQ(n[KIND_CARRIER], want[side].carriers) << side;
    EXPECT_EQ(n[KIND_WARSHIP], want[side].warships) << side;
    EXPECT_EQ(n[KIND_SUBMARINE], want[side].submarines) << side;
    EXPECT_EQ(n[KIND_MERCHANT], want[side].merchants) << side;
    EXPECT_EQ(planned, want[side].planned) << side;
    EXPECT_EQ(docked, want[side].docked) << side;
    EXPECT_EQ(damaged, want[side].damaged) << side;
    EXPECT_EQ(+campaign().merchant[side].count, want[side].merchants) << side;
  }
}

// The six carriers of the Pearl Harbor striking force sail in one task force,
// at sea north of Oahu, with their 390 aircraft.
TEST_F(Scenario00Navy, KidoButaiHoldsTheSixCarriers) {
  const char* six[] = {"赤城", "加賀", "蒼龍", "飛龍", "翔鶴", "瑞鶴"};
  std::set<int> ships;
  int fleet = -1;
  for (const char* n : six) {
    const int s = find_ship(0, n);
    ASSERT_GE(s, 0) << n;
    const SHIP_DATA& sh = ship_data_get(0, s);
    EXPECT_EQ(+sh.get_ship_type(), static_cast<unsigned>(KIND_CARRIER)) << n;
    EXPECT_EQ(+sh.get_BELONG(), 0u) << n;
    if (fleet < 0) fleet = sh.BEL_VAL;
    EXPECT_EQ(+sh.BEL_VAL, fleet) << n;
    ships.insert(s);
  }
  const TF_DATA& tf = campaign().tf[0][fleet];
  EXPECT_EQ(+tf.exists, 1);
  EXPECT_EQ(+tf.port, -1);
  EXPECT_EQ(std::string(tf.name), "第一航空艦隊");
  std::set<int> listed;
  for (int s = tf.list_head[0]; s != -1; s = ship_link_get(0, s).next) listed.insert(s);
  EXPECT_EQ(listed, ships);
  // 390 carrier aircraft and the floatplanes of Hiei, Kirishima, Tone, Chikuma and Abukuma.
  EXPECT_EQ(+tf.aircraft, 409);
  // North of Oahu, within a day's steaming of Pearl Harbor (base 100).
  const BS_DATA& pearl = bs_data_get(100);
  EXPECT_LT(+tf.y, +pearl.y);
  EXPECT_LT(std::abs(tf.x - pearl.x), 300);
  EXPECT_LT(pearl.y - tf.y, 800);
}

// Where the record puts single ships on 8 December: the port, or the fleet
// at sea within a few hundred units of a place, and the class of the ship.
TEST_F(Scenario00Navy, ShipsWhereTheRecordPutsThem) {
  const struct {
    int side;
    const char* ship;
    int base;      // in port there, or -1
    int near_x, near_y;  // else at sea near this point
  } where[] = {
      {0, "香取", 27, 0, 0},          {1, "ジュピター", 50, 0, 0},   {1, "エンカウンター", 50, 0, 0},
      {1, "ヴェンデッタ", 50, 0, 0},    {1, "マーブルヘッド", 96, 0, 0}, {1, "ボイシ", 90, 0, 0},
      {1, "ペンサコラ", 19, 0, 0},     {1, "アーカンソー", 165, 0, 0},
      {0, "潮", -1, 11809, 3590},      {0, "漣", -1, 11809, 3590},      // off Midway
      {1, "ヒューストン", -1, 6024, 5537},                              // off Iloilo
      {0, "朧", -1, 8233, 4893},       {0, "香椎", -1, 4160, 5882},     {0, "曙", -1, 13385, 3558},
      {1, "ソードフィッシュ", -1, 5730, 5059}, {1, "セイルフィッシュ", -1, 5730, 5059},
  };
  for (const auto& w : where) {
    const int s = find_ship(w.side, w.ship);
    ASSERT_GE(s, 0) << w.ship;
    const SHIP_DATA& sh = ship_data_get(w.side, s);
    if (w.base >= 0) {
      EXPECT_EQ(+sh.get_BELONG(), 3u) << w.ship;
      EXPECT_EQ(+sh.BEL_VAL, w.base) << w.ship;
      continue;
    }
    int x = 0, y = 0;
    const unsigned bel = sh.get_BELONG();
    ASSERT_TRUE(bel <= 2) << w.ship;
    if (bel == 2) {
      x = campaign().sf[w.side][sh.BEL_VAL].x, y = campaign().sf[w.side][sh.BEL_VAL].y;
    } else {
      const TF_DATA& tf = campaign().tf[w.side][sh.BEL_VAL];
      EXPECT_EQ(+tf.port, -1) << w.ship;
      x = tf.x, y = tf.y;
    }
    EXPECT_LT(std::abs(x - w.near_x) + std::abs(y - w.near_y), 300) << w.ship;
  }
  EXPECT_EQ(find_ship(0, "大鷹"), -1);  // still the aircraft transport 春日丸
  EXPECT_GE(find_ship(0, "春日丸"), 0);
  const struct {
    int side;
    const char* ship;
    const char* cls;
  } classes[] = {{1, "ダンラップ", "マハン"}, {1, "ファニング", "マハン"}, {1, "スティングレイ", "サーモン"},
                 {1, "アーカンソー", "ワイオミング"}, {0, "潮", "吹雪"},
                 {0, "伊勢", "伊勢"},        {0, "千歳", "千歳"},       {0, "伊九", "甲"}};
  for (const auto& c : classes) {
    const SHIP_DATA& sh = ship_data_get(c.side, find_ship(c.side, c.ship));
    const int k = static_cast<int>(sh.get_class());
    const CLASS_DOC& doc = sh.get_ship_type() == KIND_SUBMARINE ? campaign().subm_doc[c.side][k]
                                                                : campaign().ship_doc[c.side][k];
    EXPECT_EQ(std::string(doc.name, strnlen(doc.name, sizeof doc.name)), c.cls) << c.ship;
  }
  // The class names are bare on both sides: the reports and the data sheets
  // add 型 or 級 themselves ("ファラガット型駆逐艦", "「赤城」級データ"), so no
  // name holds 級 or ends in 型; and no two sheets of a table share a name
  // (the converted 千歳改 and 伊勢改 beside 千歳 and 伊勢).
  const std::string grade = "級", type = "型";  // CP932, as the tables hold them
  const auto bare_and_distinct = [&](const CLASS_DOC* docs, int count, const char* table) {
    std::set<std::string> seen;
    for (int k = 0; k < count; ++k) {
      const std::string name(docs[k].name, strnlen(docs[k].name, sizeof docs[k].name));
      if (name.empty()) continue;
      SCOPED_TRACE(testing::Message() << table << " class " << k);
      EXPECT_EQ(name.find(grade), std::string::npos);
      EXPECT_FALSE(name.size() >= type.size() && name.compare(name.size() - type.size(), type.size(), type) == 0);
      EXPECT_TRUE(seen.insert(name).second) << "named twice";
    }
  };
  for (int side = 0; side < SIDES; ++side) {
    SCOPED_TRACE(side);
    bare_and_distinct(campaign().ship_doc[side], SHIP_CLASS_MAX, "ship");
    bare_and_distinct(campaign().subm_doc[side], SUBM_CLASS_MAX, "submarine");
  }
  EXPECT_EQ(+bs_data_get(98).nation, +bs_data_get(127).nation);  // Buin and Buka: Australian mandate
}

// Every fleet and submarine fleet lies on a sea cell, its waypoints too, and
// no leg between them crosses land.
TEST_F(Scenario00Navy, FleetsAndTheirRoutesStayAtSea) {
  ASSERT_TRUE(landmap_load(0));
  int fleets = 0;
  auto route = [](const char* what, int x, int y, const WAYPOINT* way) {
    if (x == -1) return;
    EXPECT_EQ(pos_land_chk(x, y), 0) << what << " at " << x << "," << y;
    int px = x, py = y;
    for (int w = 0; w < WAYPOINT_MAX && way[w].x != -1; ++w) {
      EXPECT_EQ(pos_land_chk(way[w].x, way[w].y), 0) << what << " waypoint " << w;
      EXPECT_EQ(land_between_chk(px, py, way[w].x, way[w].y) & 1, 0) << what << " leg " << w;
      px = way[w].x;
      py = way[w].y;
    }
  };
  for (int side = 0; side < SIDES; ++side) {
    for (int f = 0; f < TF_MAX; ++f) {
      const TF_DATA& tf = campaign().tf[side][f];
      if (!tf.exists) continue;
      ++fleets;
      if (tf.port != -1) {
        EXPECT_EQ(+tf.x, +bs_data_get(tf.port).x) << tf.name;
        continue;
      }
      route(tf.name, tf.x, tf.y, tf.way);
      EXPECT_GT(+tf.ships, 0) << tf.name;
    }
    for (int f = 0; f < SF_MAX; ++f) {
      const SF_DATA& sf = campaign().sf[side][f];
      if (!sf.exists) continue;
      ++fleets;
      route(sf.name, sf.x, sf.y, sf.way);
      EXPECT_GT(+sf.boats, 0) << sf.name;
    }
  }
  EXPECT_GE(fleets, 20);
}

// Class indices the rules use: Japanese class 21 (the conversion target of
// 25 and 26) a carrier; the merchant classes from the first merchant class
// on (transport, transport, tanker); Allied 69 transport and 71 tanker.
TEST_F(Scenario00Navy, FixedClassIndices) {
  const SHIP_CLASS& c21 = ship_class_get(0, 21);
  EXPECT_EQ(+c21.get_exists(), 1u);
  EXPECT_EQ(+c21.get_kind(), static_cast<unsigned>(KIND_CARRIER));
  for (int from : {25, 26}) {
    EXPECT_EQ(+ship_class_get(0, from).get_exists(), 1u) << from;
    EXPECT_GE(ship_class_get(0, 21).size - ship_class_get(0, from).size, -50) << from;
  }
  EXPECT_EQ(+campaign().first_merchant_class[0], 60);
  EXPECT_EQ(+campaign().first_merchant_class[1], 69);
  for (int side = 0; side < SIDES; ++side) {
    const int first = campaign().first_merchant_class[side];
    const unsigned types[] = {11, 11, 12, 12};
    for (int k = 0; k < 4; ++k) {
      const SHIP_CLASS& c = ship_class_get(side, first + k);
      EXPECT_EQ(+c.get_exists(), 1u) << side << " " << k;
      EXPECT_EQ(+c.get_kind(), static_cast<unsigned>(KIND_MERCHANT)) << side << " " << k;
      EXPECT_EQ(+c.get_ship_type(), types[k]) << side << " " << k;
    }
  }
  EXPECT_EQ(+ship_class_get(1, 69).get_ship_type(), 11u);
  EXPECT_EQ(+ship_class_get(1, 71).get_ship_type(), 12u);
  // The class lists of the screens run to the first class that does not
  // exist: no gap below the merchant classes.
  for (int side = 0; side < SIDES; ++side)
    for (int c = 0; c < campaign().first_merchant_class[side]; ++c)
      EXPECT_EQ(+ship_class_get(side, c).get_exists(), 1u) << side << " " << c;
  // Every ship's class exists and gives the ship's kind.
  for (int side = 0; side < SIDES; ++side)
    for (int s = 0; s < SHIP_MAX; ++s) {
      const SHIP_DATA& sh = ship_data_get(side, s);
      const int kind = static_cast<int>(sh.get_ship_type());
      if (kind == KIND_EMPTY || kind == KIND_SUBMARINE) continue;
      EXPECT_EQ(static_cast<int>(ship_class_get(side, static_cast<int>(sh.get_class())).get_kind()), kind)
          << side << " " << s;
    }
}

// Aircraft types by index: names, the new-bomb carriers, the late Allied
// types, and the patrol types the submarine search takes from Allied bases
// (armed anti-submarine loadout 4) and from Allied carrier decks.
TEST_F(Scenario00Navy, AircraftTypeIndices) {
  const struct {
    int side, type;
    const char* name;
    int category;
  } names[] = {{0, 1, "零戦二一型", 2}, {0, 14, "九九艦爆一一", 5}, {0, 18, "九七艦攻", 12}, {0, 31, "一式陸攻一一", 4},
               {0, 49, "一式戦一型", 0},  {1, 1, "F4F-3", 2},          {1, 11, "SBD-3", 5},        {1, 13, "TBD-1", 12},
               {1, 32, "P-51D", 0},       {1, 42, "B-17E", 4},         {1, 49, "B-29", 4},         {1, 50, "B-29 特殊型", 4}};
  for (const auto& n : names) {
    const AC_TYPE& t = ac_type_get(n.side, n.type);
    EXPECT_EQ(std::string(t.name, strnlen(t.name, sizeof t.name)), n.name) << n.side << " " << n.type;
    EXPECT_EQ(static_cast<int>(t.get_category()), n.category) << n.name;
  }
  // Type lists stop at the first type not in use: 81 Japanese, 83 Allied.
  for (int side = 0; side < SIDES; ++side) {
    const int count = side == 0 ? 81 : 83;
    for (int t = 0; t < AC_TYPE_MAX; ++t) EXPECT_EQ(+ac_type_get(side, t).get_in_use(), t < count ? 1u : 0u) << t;
  }
  for (int t : {17, 18, 19, 20, 21, 24, 25, 40, 41, 42, 43, 44, 45, 67, 68, 69, 70}) {
    const EQD& e = ac_type_get(1, t).eqd[4];
    EXPECT_TRUE(e.weapon != 0 && e.weapon_count != 0 && e.attack3 != 0 && e.range > 0) << t;
  }
  for (int t : {10, 11, 12, 13, 14, 15, 16, 22, 23, 63, 64, 65, 66, 71}) {
    const unsigned c = ac_type_get(1, t).get_category();
    EXPECT_TRUE(c == 2 || c == 5 || c == 7 || c == 12) << t;
  }
}

// What ships carry is what the landing rules let them take: carrier
// categories on carriers, floatplanes on warships, small floatplanes on
// submarines, within the class's capacity.
TEST_F(Scenario00Navy, AircraftAboardFitTheirShips) {
  for (int side = 0; side < SIDES; ++side)
    for (int s = 0; s < SHIP_MAX; ++s) {
      const SHIP_DATA& sh = ship_data_get(side, s);
      const int kind = static_cast<int>(sh.get_ship_type());
      if (kind == KIND_EMPTY) continue;
      const int cls = static_cast<int>(sh.get_class());
      const int cap = kind == KIND_SUBMARINE ? static_cast<int>(subm_class_get(side, cls).get_ac_capacity())
                                             : static_cast<int>(ship_class_get(side, cls).get_ac_capacity());
      int total = 0;
      for (const AC_STACK& st : sh.ac) {
        if (st.type == 255) continue;
        const unsigned c = ac_type_get(side, st.type).get_category();
        const bool fits = kind == KIND_CARRIER   ? (c == 2 || c == 5 || c == 7 || c == 12)
                          : kind == KIND_WARSHIP ? c == 8
                          : kind == KIND_SUBMARINE ? c == 9
                                                   : true;
        EXPECT_TRUE(fits) << side << " " << ship_name(side, s) << " type " << +st.type;
        for (int k = 0; k < 7; ++k) total += st.count[k];
      }
      EXPECT_LE(total, cap) << side << " " << ship_name(side, s);
    }
}

}  // namespace
