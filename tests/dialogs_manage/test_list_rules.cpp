// The rules of the lists and reports: base list building and sorting (keys,
// direction, stability, option gating), self-sufficiency, the fleet list's
// locations, the damage report's scores and clips, the situation report's
// third page, base counts and final-turn lines.

#include <cstring>
#include <string>
#include <vector>

#include "dlg_situation_report.h"
#include "dlg_damage_report.h"
#include "list_rules.h"
#include "manage_fixture.h"
#include "officer.h"
#include "ship_list.h"

namespace {

class ListRules : public ::testing::Test {
 protected:
  void SetUp() override { fx::empty_campaign(); }
  static std::vector<int> built(int side) {
    int count = 0;
    int bases[BASE_MAX];
    base_list_build(&count, bases, side);
    return std::vector<int>(bases, bases + count);
  }
};

TEST_F(ListRules, TheBaseListHoldsTheSidesBasesOfTheScenarioInNumberOrder) {
  fx::base(3, 0);
  fx::base(1, 0);
  fx::base(5, 0).kind = 4;       // no base
  fx::base(7, 0).scn_mask = 2;   // another scenario kind
  fx::base(9, 2);
  fx::base(11, 2).kind = 3;      // left out of the Allied view
  fx::base(12, 1).kind = 4;      // kind 4 is shown in the Allied view
  EXPECT_EQ(built(0), (std::vector<int>{1, 3}));
  EXPECT_EQ(built(1), (std::vector<int>{9, 12}));
}

TEST_F(ListRules, SortingIsLargestFirstOrSmallestFirstAndStable) {
  campaign().level.supply = 1;
  const int food[6] = {50, 70, 50, 10, 70, 50};
  for (int b = 0; b < 6; ++b) fx::base(b, 0).stock[4] = food[b];
  std::vector<int> list = built(0);
  base_list_sort(6, list.data(), 0, 1, 0);
  EXPECT_EQ(list, (std::vector<int>{1, 4, 0, 2, 5, 3}));  // equal keys keep base-number order
  base_list_sort(6, list.data(), 0, 1, 1);
  EXPECT_EQ(list, (std::vector<int>{3, 0, 2, 5, 1, 4}));
  // Sorting by another key, then back: the ties keep the order left behind.
  base_list_sort(6, list.data(), 0, 0, 0);
  EXPECT_EQ(list, (std::vector<int>{5, 4, 3, 2, 1, 0}));
  base_list_sort(6, list.data(), 0, 1, 0);
  EXPECT_EQ(list, (std::vector<int>{4, 1, 5, 2, 0, 3}));
  int one = 3;
  list_bubble_sort(&one, 1, [](int, int) { return -1; });  // fewer than two: untouched
  EXPECT_EQ(one, 3);
}

TEST_F(ListRules, SelfSufficiencyAndItsKeyAndTheOptionsThatGateSorting) {
  struct Case {
    int units, raw, output, food;
    int kind;
    long long value;
  } cases[] = {
      {5, 13, 0, 100, 1, 0},      // five units or fewer: 自給
      {10, 4, 100, 0, 2, 0},      // food production covers the need: 無限
      {10, 4, 60, 400, 0, 10},    // need 100 - 60 = 40
      {10, 13, 0, 450, 0, 4},     // need 100
      {20, 0, 500, 1000, 0, 5},   // produces another good: need 200
  };
  for (const Case& c : cases) {
    BS_DATA& b = fx::base(0, 0);
    b.troops[0] = static_cast<u8>(c.units);
    b.raw_goods = static_cast<u8>(c.raw);
    b.raw_output = c.output;
    b.stock[4] = c.food;
    const SELF_SUPPLY s = base_self_supply(0);
    EXPECT_EQ(s.kind, c.kind) << c.units << "/" << c.food;
    EXPECT_EQ(s.value, c.value) << c.units << "/" << c.food;
  }
  // 自給 and 無限 above every figure, among themselves by the unit sum.
  fx::base(0, 0).troops[0] = 3;                         // 自給, u 3
  BS_DATA& inf = fx::base(1, 0);
  inf.troops[0] = 10;
  inf.raw_goods = 4;
  inf.raw_output = 500;                                  // 無限, u 10
  BS_DATA& fig = fx::base(2, 0);
  fig.troops[0] = 10;
  fig.raw_goods = 13;
  fig.stock[4] = 999999;                                 // a large figure
  EXPECT_GT(base_sort_key(0, 2, 1), base_sort_key(0, 2, 0));
  EXPECT_GT(base_sort_key(0, 2, 0), base_sort_key(0, 2, 2));
  campaign().level.supply = 0;
  campaign().level.aircrew = 0;
  EXPECT_FALSE(base_sort_allowed(0, 1));
  EXPECT_TRUE(base_sort_allowed(0, 0));
  EXPECT_FALSE(base_sort_allowed(1, 5));
  EXPECT_FALSE(base_sort_allowed(1, 7));
  EXPECT_TRUE(base_sort_allowed(1, 6));
  EXPECT_TRUE(base_sort_allowed(2, 8));
  campaign().level.supply = 1;
  campaign().level.aircrew = 1;
  EXPECT_TRUE(base_sort_allowed(0, 1));
  EXPECT_TRUE(base_sort_allowed(1, 9));
  // An unlimited port ranks above every figure.
  fx::base(3, 0).port_cap = -1;
  fx::base(4, 0).port_cap = 30000;
  EXPECT_GT(base_sort_key(2, 6, 3), base_sort_key(2, 6, 4));
  EXPECT_GT(base_sort_key(2, 7, 3), base_sort_key(2, 7, 4));
}

TEST_F(ListRules, TheBaseSummaryCountsTheFleetsInPort) {
  fx::base(4, 0);
  fx::ship_class(0, 1, TYPE_DESTROYER, 20);
  fx::subm_class(0, 0, 7);
  fx::ship(0, 10, KIND_WARSHIP, 1);
  fx::ship(0, 11, KIND_WARSHIP, 1);
  fx::ship(0, 12, KIND_SUBMARINE, 0);
  bs_ins(4, 10, 0);
  fx::fleet(0, 2).port = 4;
  tf_ins(2, 11, 0);
  fx::subfleet(0, 1).port = 4;
  sf_ins(1, 12, 0);
  const BASE_SHIPS s = base_ship_summary(4, 0);
  EXPECT_EQ(s.warships, 2);
  EXPECT_EQ(s.submarines, 1);
  EXPECT_EQ(s.size, 47);
  EXPECT_EQ(base_own_size(4, 0), 20);  // the own lists only
  EXPECT_EQ(base_ship_numbers(4, 0), (std::vector<int>{10}));
}

TEST_F(ListRules, FleetLocations) {
  BS_DATA& b = fx::base(6, 0, "トラック");
  b.x = 500;
  b.y = 600;
  TF_DATA& t = fx::fleet(0, 3);
  t.x = 500;
  t.y = 600;
  EXPECT_EQ(tf_location_text(3), "洋上");
  t.way[0] = WAYPOINT{700, -1};
  EXPECT_EQ(tf_location_text(3), "洋上行動中");
  t.way[0] = WAYPOINT{-1, -1};
  LAND_ORDER& o = campaign().land_order[0][4];
  o.set_source(3);
  o.set_target(6);
  EXPECT_EQ(tf_location_text(3), "洋上");  // not in use
  o.set_in_use(1);
  const std::vector<unsigned char> before = mgfx::tables_snapshot();
  EXPECT_EQ(tf_location_text(3), "洋上行動中");
  EXPECT_EQ(mgfx::tables_snapshot(), before);  // looked up, nothing allocated
  t.port = 6;
  EXPECT_EQ(tf_location_text(3), "トラック");
  SF_DATA& s = fx::subfleet(0, 2);
  EXPECT_EQ(sf_location_text(2), "洋上");
  s.way[0] = WAYPOINT{-1, 40};
  EXPECT_EQ(sf_location_text(2), "洋上行動中");
}

TEST_F(ListRules, ScoresAndTheClipsThatJudgeTheMonth) {
  LOSS_STAT l{};
  l.ships[4] = 1;        // a battleship: 400
  l.submarines = 2;      // 30
  l.aircraft[4] = 5;     // heavy bombers: 20
  l.fighter_crew[3] = 1; // 5
  l.bomber_crew[3] = 1;  // 6
  l.combat = 1;          // 20
  l.maintenance = 1;     // 40
  l.construction = 1;    // 40
  EXPECT_EQ(loss_score(l), 561);
  using V = std::vector<std::string>;
  EXPECT_EQ(sonngai_voices(1000, 500), (V{"T1_64", "T1_69"}));
  EXPECT_EQ(sonngai_voices(1500, 0), V{});  // no Allied losses: nothing
  EXPECT_EQ(sonngai_voices(0, 1000), (V{"T1_65"}));
  EXPECT_EQ(sonngai_voices(499, 1), (V{"T1_66", "T1_67"}));
  EXPECT_EQ(sonngai_voices(500, 999), (V{"T1_64", "T1_68"}));
}

TEST_F(ListRules, TheThirdPageBaseCountsAndFinalTurnLines) {
  char page[301] = {};
  std::memset(page, 'x', 60);                 // a line of exactly 60 bytes
  std::memcpy(page + 60, "second", 6);        // a short line
  const std::string lines = news_page_lines(page);
  ASSERT_EQ(lines.size(), 5u * 62u);
  EXPECT_EQ(lines.substr(0, 62), std::string(60, 'x') + "\r\n");
  EXPECT_EQ(lines.substr(62, 6), "second");
  EXPECT_EQ(lines.substr(62 + 60, 2), "\r\n");

  fx::base(0, 0).kind = 1;
  fx::base(1, 0).kind = 2;
  fx::base(2, 1);
  fx::base(3, 0).kind = 4;        // not counted
  fx::base(4, 0).scn_mask = 2;    // not in this scenario
  fx::base(170 - 1, 0);           // beyond the first 165 records: not counted
  GAME_DATE& d = campaign().date;
  d.japan_held = 2;
  d.allied_kind1 = 0;
  d.japan_kind2 = 1;
  d.last_turn = 300;
  d.hold_needed = 12;
  const BASE_COUNTS c = situation_counts();
  EXPECT_EQ(c.held[0], 2);
  EXPECT_EQ(c.other[0], 1);
  EXPECT_EQ(c.held[1], 1);
  EXPECT_EQ(c.other[1], 0);
  EXPECT_EQ(c.held[2], 1);
  EXPECT_EQ(c.other[2], 0);
  using V = std::vector<std::string>;
  scn_no_set(0);
  EXPECT_EQ(situation_turn_lines(), (V{"勝敗限界根拠地数 :  12", "最終ターン : 300"}));
  scn_no_set(3);
  EXPECT_EQ(situation_turn_lines(), (V{"最終ターン : 300"}));
  d.scn_kind = 1;
  scn_no_set(0);
  EXPECT_EQ(situation_turn_lines(), (V{"最終ターン : 299"}));
}

}  // namespace
