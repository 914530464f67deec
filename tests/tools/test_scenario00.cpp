// Scenario 00 as the build compiled it into the program folder, loaded by
// the game's own loader: the fixed places the rules name, the holders on
// 8 December 1941, ports that fleets can reach on the land mask, roads and
// the calendar.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "ai_production.h"
#include "campaign_state.h"
#include "land_mask.h"
#include "officer.h"
#include "platform/host.h"
#include "production.h"
#include "scn_load.h"
#include "support/model_fixtures.h"
#include "support/scn_fixtures.h"
#include "support/temp_program.h"

namespace {

const std::string kGame = std::string(MORVEL_GAME_DIR) + "/";

// The scenario's files from the program folder the build filled.
class Scenario00 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scnfx::install_scenario00(prog_, kGame));
    fx::empty_campaign();
    campaign().level.crew_factor1 = 0;
    campaign().level.crew_factor2 = 0;
    // Scenario number 1: the loader's refill of the Japanese bases in
    // scenario 0 would hide what the file itself holds.
    scn_no_set(1);
    ASSERT_TRUE(scn_load("scenario/SC_00.DAT", 2));
  }
  void TearDown() override { scn_no_set(0); }
  static std::string name(int b) { return std::string(bs_data_get(b).name, strnlen(bs_data_get(b).name, 17)); }

  testsupport::TempProgram prog_;
};

TEST_F(Scenario00, FixedPlacesOfTheRules) {
  const struct {
    int base;
    const char* name;
    int nation;
    int factory;  // -1: any
  } places[] = {
      {78, "東京", 0, -1},        // the capital
      {82, "名古屋", 0, 5},       // navy aircraft works
      {129, "前橋", 0, 5},        // army aircraft works
      {38, "札幌", 0, 4},         // synthetic oil
      {28, "呉", 0, 7},           {141, "横須賀", 0, 7}, {81, "佐世保", 0, 7}, {128, "舞鶴", 0, 7},
      {27, "クェゼリン", 0, -1},  {100, "真珠湾", 2, -1}, {50, "シンガポール", 4, -1},
      {131, "カルカッタ", 4, -1}, {56, "重慶", 6, -1},     {8, "チタ", 5, -1},
      {12, "ウラジオストク", 5, -1}, {2, "コロンボ", 4, -1}, {67, "サンディエゴ", 2, -1},
      {92, "サンフランシスコ", 2, -1}, {31, "パナマ", 2, -1}, {4, "ダッチハーバー", 2, -1},
      {66, "シアトル", 3, 5},
  };
  for (const auto& p : places) {
    EXPECT_EQ(name(p.base), p.name) << p.base;
    EXPECT_EQ(+bs_data_get(p.base).nation, p.nation) << p.base;
    if (p.factory >= 0) {
      EXPECT_EQ(+bs_data_get(p.base).factory, p.factory) << p.base;
    }
  }
  EXPECT_EQ(+campaign().plant[0].home_base, 82);
  EXPECT_EQ(+campaign().plant[1].home_base, 129);
  // The Allied home bases: 165 the United States' home port, 166 Britain's.
  EXPECT_EQ(+bs_data_get(165).nation, 2);
  EXPECT_EQ(+bs_data_get(166).nation, 4);
  for (int b = 165; b < BASE_MAX; ++b) EXPECT_NE(+bs_data_get(b).nation, 0) << b;
}

TEST_F(Scenario00, HomeIslandsAndTheSovietBorderAreJapanese) {
  for (int b : {16, 28, 38, 57, 78, 81, 82, 85, 128, 129, 135, 140, 141}) {
    EXPECT_EQ(+bs_data_get(b).nation, 0) << b;
    EXPECT_EQ(+bs_data_get(b).kind, 1) << b;  // a loss counts towards defeat
  }
  // Fewer than 30 combat units on any of them brings the Soviet Union in.
  for (int b : {60, 77, 89, 123}) {
    EXPECT_EQ(+bs_data_get(b).nation, 0) << b;
    EXPECT_GE(+bs_data_get(b).troops[0], 30) << b;
  }
}

TEST_F(Scenario00, EveryBaseNamedOnceInsideTheWorld) {
  std::set<std::string> names;
  for (int b = 0; b < BASE_MAX; ++b) {
    const BS_DATA& s = bs_data_get(b);
    EXPECT_FALSE(name(b).empty()) << b;
    EXPECT_TRUE(names.insert(name(b)).second) << "two bases named like " << b;
    if (b < 165) {
      EXPECT_TRUE(s.x >= 0 && s.x <= 26000 && s.y >= 0 && s.y <= 12000) << b;
      EXPECT_EQ(s.scn_mask & 1, 1) << b;  // takes part in scenario kind 0
    }
  }
}

// Fleets sail to a port: its point lies on a sea cell of the land mask.
// Bases without a port may lie inland.
TEST_F(Scenario00, PortsLieOnSeaCells) {
  ASSERT_TRUE(landmap_load(0));
  int ports = 0;
  for (int b = 0; b < 165; ++b) {
    const BS_DATA& s = bs_data_get(b);
    if (s.port_cap == 0) continue;
    ++ports;
    EXPECT_EQ(pos_land_chk(s.x, s.y), 0) << b << " " << name(b) << " at " << s.x << "," << s.y;
  }
  EXPECT_GT(ports, 80);
}

TEST_F(Scenario00, RoadsRunBothWaysBetweenMapBases) {
  for (int b = 0; b < BASE_MAX; ++b) {
    const BS_DATA& s = bs_data_get(b);
    for (int k = 0; k < 5 && s.road[k] != 255; ++k) {
      const int to = s.road[k];
      ASSERT_LT(to, 165) << b;
      EXPECT_LE(+s.road_class[k], 3);
      const BS_DATA& t = bs_data_get(to);
      bool back = false;
      for (int j = 0; j < 5 && t.road[j] != 255; ++j) back = back || (t.road[j] == b && t.road_class[j] == s.road_class[k]);
      EXPECT_TRUE(back) << b << " -> " << to;
    }
  }
}

TEST_F(Scenario00, CalendarAndCounts) {
  const GAME_DATE& d = campaign().date;
  EXPECT_EQ(+d.turn, 1);
  EXPECT_EQ(+d.year, 16);
  EXPECT_EQ(+d.month, 12);
  EXPECT_EQ(+d.day, 8);
  EXPECT_EQ(+d.scn_kind, 0);
  EXPECT_EQ(+d.season, 1);
  // The Allies hold no base whose loss counts towards Japan's defeat, Japan
  // none of the bases that bring the ceasefire offer, and at time up Japan
  // must still hold as many bases as it starts with.
  EXPECT_EQ(+d.allied_kind1, 0);
  EXPECT_EQ(+d.japan_kind2, 0);
  EXPECT_EQ(+d.japan_held, +d.hold_needed);
  int kind2 = 0;
  for (int b = 0; b < 165; ++b) kind2 += bs_data_get(b).kind == 2;
  EXPECT_GE(kind2, 5);  // enough for the ceasefire offer at five
}

// The news block points into the news file the build wrote: every turn's
// entry is -1 or one of its 301-byte pages, each ending in a zero.
TEST_F(Scenario00, NewsEntriesNamePagesOfTheNewsFile) {
  const NEWS_BLOCK& n = campaign().news;
  const std::string file(n.file, strnlen(n.file, sizeof n.file));
  EXPECT_EQ(file, "NEWS_00.DAT");
  const std::string pages = [&] {
    std::ifstream in(prog_.dir() + file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  ASSERT_FALSE(pages.empty());
  ASSERT_EQ(pages.size() % 301, 0u);
  const int count = static_cast<int>(pages.size() / 301);
  for (int p = 0; p < count; ++p) EXPECT_EQ(pages[static_cast<std::size_t>(p) * 301 + 300], '\0') << p;
  int shown = 0;
  for (int t = 0; t < 700; ++t) {
    const int e = n.news[t];
    EXPECT_TRUE(e == -1 || (e >= 0 && e < count)) << t;
    shown += e != -1;
  }
  EXPECT_EQ(shown, count);  // every page is shown once
  // Bit 1 (at war with the Western Allies) is set, bit 0 (the Soviet Union)
  // is not.
  EXPECT_EQ(n.war_flags & 3, 2);
}

// A plant's thirteen maker blocks are keyed by aircraft category: a
// finished development makes its type producible in the block of its
// category, so every type of a block is of that category, no key is used
// twice, and every development row's model finds its block (the late US
// types 32, 48 and 49 go to Allied plant 5 as well).
TEST_F(Scenario00, PlantBlocksKeyedByCategoryAndDevelopmentFindsThem) {
  const CampaignState& c = campaign();
  auto side_of = [](int plant) { return plant < 2 ? 0 : 1; };
  auto block_of = [&](int plant, int type) {
    const AC_PLANT& p = c.plant[plant];
    const unsigned cat = ac_type_get(side_of(plant), type).get_category();
    for (int b = 0; b < 13; ++b)
      if (p.maker[b].maker == cat) return b;
    return -1;
  };
  for (int p = 0; p < AC_PLANT_MAX; ++p) {
    std::set<int> keys;
    for (int b = 0; b < 13; ++b) {
      const PLANT_MAKER& m = c.plant[p].maker[b];
      if (m.maker == 255) continue;
      EXPECT_TRUE(keys.insert(m.maker).second) << p << " " << b;
      for (int k = 0; k < 12 && m.type_flag[k][0] != 255; ++k) {
        const AC_TYPE& t = ac_type_get(side_of(p), m.type_flag[k][0]);
        EXPECT_EQ(+t.get_category(), +m.maker) << p << " " << b << " " << k;
        EXPECT_EQ(+m.type_flag[k][1], +t.get_developed()) << p << " " << b << " " << k;  // producible once developed
      }
    }
  }
  // Development tables and their plants: navy, army, Allied 1-4.
  const struct {
    int first, rows, plant;
  } tables[] = {{0, 18, 0}, {18, 11, 1}, {29, 14, 2}, {43, 12, 3}, {55, 11, 4}, {66, 5, 5}};
  for (const auto& t : tables)
    for (int r = t.first; r < t.first + t.rows; ++r) {
      const DEV_ROW& row = c.dev[r];
      if (row.type == 255) continue;
      const int side = side_of(t.plant);
      EXPECT_EQ(+row.sequence[0], +row.type) << r;
      // The row needs its type's work, or more for a type held back until
      // its service date, which then starts from 0: work done is never
      // negative and never the whole.
      const int work = ac_type_get(side, row.type).dev_work;
      EXPECT_GE(+row.work, work) << r;
      EXPECT_TRUE(row.work == work || row.progress == 0) << r;
      EXPECT_GE(+row.progress, 0) << r;
      EXPECT_LT(+row.progress, +row.work) << r;
      EXPECT_EQ(+ac_type_get(side, row.type).get_developed(), 0u) << r;
      for (int k = 0; k < 6 && row.sequence[k] != 255; ++k) {
        const int type = row.sequence[k];
        const int plant = side == 1 && (type == 32 || type == 48 || type == 49) ? 6 : t.plant;
        const int b = block_of(plant, type);
        ASSERT_GE(b, 0) << r << " " << type;
        bool held = false;
        for (int j = 0; j < 12; ++j) held = held || c.plant[plant].maker[b].type_flag[j][0] == type;
        EXPECT_TRUE(held) << "row " << r << " type " << type << " has no pair in plant " << plant;
      }
    }
}

TEST_F(Scenario00, PlantsAndShipyards) {
  const CampaignState& c = campaign();
  // The Japanese lines use the works' whole capability and build types the
  // plant can build.
  EXPECT_EQ(ac_plant_cap_left(0), 0);
  EXPECT_EQ(ac_plant_cap_left(1), 0);
  for (int p = 0; p < 2; ++p)
    for (int l = 0; l < c.plant[p].lines; ++l) {
      const PROD_LINE& line = c.plant[p].line[l];
      if (line.type == 255) continue;
      EXPECT_EQ(+ac_type_get(0, line.type).get_developed(), 1u) << p << " " << l;
      EXPECT_GT(+line.planned, 0) << p << " " << l;
    }
  for (int p = 2; p < AC_PLANT_MAX; ++p) {
    EXPECT_GE(+c.plant[p].home_base, 165) << p;
    EXPECT_NE(+bs_data_get(c.plant[p].home_base).nation, 0) << p;
  }
  // The Allied plants build the newest producible type of each block; the
  // US army's line 3 builds the B-17 until the B-29 is producible.
  ac_plant_think();
  EXPECT_EQ(+c.plant[2].line[0].type, 1);   // F4F-3
  EXPECT_EQ(+c.plant[3].line[3].type, 42);  // B-17E
  campaign().plant[3].maker[3].type_flag[4][1] = 1;
  ASSERT_EQ(+c.plant[3].maker[3].type_flag[4][0], 49);
  ac_plant_think();
  EXPECT_EQ(+c.plant[3].line[3].type, 49);
  // Shipyards: the Japanese ones at Japanese bases, the Allied ones at the
  // home ports (0-7 the United States, 8-10 Britain, 11 unused); only
  // 大和 lies in a dock at the start (呉, dock 0, three turns of work left).
  for (int y = 0; y < JP_DOCK_MAX; ++y) EXPECT_EQ(+bs_data_get(c.jp_dock[y].base).nation, 0) << y;
  for (int y = 0; y < AL_DOCK_MAX; ++y)
    EXPECT_EQ(+c.al_dock[y].base, y < 8 ? 165 : y < 11 ? 166 : 255) << y;
  for (const DOCK_DATA* yards : {c.jp_dock, c.al_dock})
    for (int y = 0; y < (yards == c.jp_dock ? JP_DOCK_MAX : AL_DOCK_MAX); ++y)
      for (int d = 0; d < 8; ++d) {
        if (yards == c.jp_dock && y == 0 && d == 0) continue;
        EXPECT_EQ(+yards[y].ship[d], -1) << y << " " << d;
      }
  const int yamato = c.jp_dock[0].ship[0];
  ASSERT_GE(yamato, 0);
  const SHIP_DATA& sh = ship_data_get(0, yamato);
  EXPECT_STREQ(std::string(sh.name, strnlen(sh.name, sizeof sh.name)).c_str(), "大和");
  EXPECT_EQ(+sh.get_STATE(), static_cast<unsigned>(ST_DOCK));
  EXPECT_EQ(+c.jp_dock[0].job[0], 1);
  EXPECT_EQ(ship_class_get(0, static_cast<int>(sh.get_class())).size - c.jp_dock[0].work[0], 3);
}

// The air forces at the bases: types of the holder's side in service, no
// more aircraft than the airfield takes, the great air bases manned.
TEST_F(Scenario00, BaseAircraftFitTheirAirfields) {
  for (int b = 0; b < BASE_MAX; ++b) {
    const BS_DATA& s = bs_data_get(b);
    const int side = s.nation == 0 ? 0 : 1;
    int total = 0;
    for (int k = 0; k < AC_STACK_MAX; ++k) {
      if (s.ac[k].type == 255) continue;
      const AC_TYPE& t = ac_type_get(side, s.ac[k].type);
      EXPECT_EQ(+t.get_in_use(), 1u) << b << " " << k;
      EXPECT_EQ(+t.get_developed(), 1u) << b << " " << k;
      total += s.ac[k].count[0];
    }
    EXPECT_LE(total, +s.af_cap_full) << b << " " << name(b);
  }
  for (int b : {65, 138, 100, 112, 50})
    EXPECT_NE(+bs_data_get(b).ac[0].type, 255) << b;  // Takao, Saigon, Pearl Harbor, Clark, Singapore
  // Midway held only its patrol flying boats on 8 December.
  for (int k = 0; k < AC_STACK_MAX; ++k) {
    const int type = bs_data_get(20).ac[k].type;
    if (type != 255) {
      EXPECT_EQ(ac_type_get(1, type).get_category(), ac_type_get(1, 17).get_category()) << k;
    }
  }
}

}  // namespace
