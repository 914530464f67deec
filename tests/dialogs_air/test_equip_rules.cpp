// The equipment set-up and count limits, and the formation details.
#include <string>

#include "af_equip_rules.h"
#include "air_fixture.h"

using namespace airfx;

namespace {

using EquipRules = AirTest;

// Turns the null of an accepted set-up into text, so that refusals and acceptances compare alike.
std::string s(const char* text) { return text ? text : "(pass)"; }

TEST_F(EquipRules, RefusalsInOrder) {
  struct Case {
    const char* what;
    std::function<void(EquipRules&)> set;
    int stack;
    const char* answer;
    // Expected value of EQU_SETUP's own flag. In this table only the two refusals for a range too
    // short set it.
    bool narrated;
  };
  // Only count[0] holds serviceable aircraft, so 4 in count[3] do not help a stack. Interception
  // accepts a range of 10 that a move would refuse, but not a loadout with range 0.
  const Case cases[] = {
      {"land aircraft bound for a fleet", [](EquipRules&) { af().home_kind = 1; }, 2, "移動先に着艦できません。", false},
      {"carrier aircraft, no deck", [](EquipRules&) { af().home_kind = 1; af().land_mask = 0; }, 1,
       "移動先に着陸（着艦）できません。", false},
      {"floatplane, base without anchorage",
       [](EquipRules&) { base().port_cap = 0; fx::stack(base().ac[3], FLOAT, 3); }, 3,
       "移動先根拠地に泊地能力が有りません。", false},
      {"flying boat bound for a fleet",
       [](EquipRules&) { af().home_kind = 1; fx::ac_type(0, 6, 10, 2); fx::stack(base().ac[3], 6, 3); }, 3,
       "移動先が根拠地ではありません。", false},
      {"move out of range", [](EquipRules&) { loadout(FIGHTER, 0, 299, 2); }, 0, "航続距離が足りません。", true},
      {"bombing, both short",
       [](EquipRules& t) { t.rs.mission = MIS_BOMB; loadout(BOMBER, 2, 10, 2); loadout(BOMBER, 3, 10, 2); }, 1,
       "航続距離が足りません。", true},
      {"search in the formation dialog", [](EquipRules& t) { t.rs.mission = MIS_SEARCH; }, 1, "", false},
      {"no serviceable aircraft", [](EquipRules&) { base().ac[0].count[0] = 0; base().ac[0].count[3] = 4; }, 0,
       "稼動機がありません。", false},
      {"interception ignores the range",
       [](EquipRules& t) { t.rs.mission = MIS_INTERCEPT; loadout(FIGHTER, 2, 10, 2); }, 0, nullptr, false},
      {"loadout without range", [](EquipRules& t) { t.rs.mission = MIS_INTERCEPT; loadout(FIGHTER, 2, 0, 2); }, 0, "",
       false},
  };
  for (const Case& c : cases) {
    SetUp();
    c.set(*this);
    // A fresh set-up for each case keeps a narrated flag from an earlier refusal out of the next
    // comparison.
    EQU_SETUP e;
    // The arguments after rs are the percentage, the stack and the ship. The two -1 mean no
    // percentage limit and a base instead of a ship.
    EXPECT_EQ(s(equ_param_init(e, &rs, -1, c.stack, -1)), s(c.answer)) << c.what;
    EXPECT_EQ(e.narrated, c.narrated) << c.what;
    TearDown();
  }
  SetUp();
  EQU_SETUP e;
  // Stack index 16 is refused with a message box that names the index, and the set-up does not go
  // on.
  EXPECT_EQ(s(equ_param_init(e, &rs, -1, 16, -1)), "");
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0], "ClsDlgCOM03EQU::ParamInit():select_ac=16!!\n");
}

TEST_F(EquipRules, BombingEntries) {
  rs.mission = MIS_BOMB;
  EQU_SETUP e;
  ASSERT_EQ(equ_param_init(e, &rs, -1, 1, -1), nullptr);
  // When both bombing loadouts reach, the stack opens as two entries, loadout 2 as the main one
  // and 3 as the second. Both are put into the formation at once, before any count is entered.
  EXPECT_EQ(e.main_eqd, 2);
  EXPECT_EQ(e.second_eqd, 3);
  EXPECT_EQ(member_count(), 2);
  // Reopening finds the same two entries.
  ASSERT_EQ(equ_param_init(e, &rs, -1, 1, -1), nullptr);
  EXPECT_EQ(member_count(), 2);
  from_base(MIS_BOMB);
  // Loadout 2 now falls short, so loadout 3 moves up to be the main entry.
  loadout(BOMBER, 2, 100, 2);
  ASSERT_EQ(equ_param_init(e, &rs, -1, 1, -1), nullptr);
  EXPECT_EQ(e.main_eqd, 3);
  // The same set-up object held a second entry before, so -1 also shows that equ_param_init clears
  // what an earlier opening left.
  EXPECT_EQ(e.second, -1);
}

TEST_F(EquipRules, CountMaximumTakesEachBound) {
  struct Case {
    const char* bound;
    std::function<void(EquipRules&)> set;
    int pct;
    int max;
  };
  // Base: 20 fighters serviceable, 50 crews per level, capacity 100, gas 5000 / 2.
  const Case cases[] = {
      {"serviceable", [](EquipRules&) {}, -1, 20},
      {"gasoline", [](EquipRules&) { campaign().level.supply = 1; base().stock[GOODS_GASOLINE] = 21; }, -1, 10},
      {"gasoline not counted without the supply rule",
       [](EquipRules&) { base().stock[GOODS_GASOLINE] = 0; }, -1, 20},
      {"crews", [](EquipRules&) { campaign().level.aircrew = 1; base().fighter_crew[3] = 7; }, -1, 7},
      {"crews of others of the group",
       [](EquipRules&) { campaign().level.aircrew = 1; base().fighter_crew[3] = 7; add_member(6, 0, -1, 5); }, -1, 2},
      {"capacity", [](EquipRules&) { base().af_cap = 12; add_member(BOMBER, 0, -1, 4); }, -1, 8},
      {"percentage", [](EquipRules&) {}, 10, 5},
      {"no gasoline per aircraft gives no gasoline bound",
       [](EquipRules&) { campaign().level.supply = 1; base().stock[GOODS_GASOLINE] = 0; loadout(FIGHTER, 0, 1200, 0); },
       -1, 20},
  };
  for (const Case& c : cases) {
    SetUp();
    // This must precede the case's setter, because one of them adds a member of type 6 that has to
    // count as a fighter.
    fx::ac_type(0, 6, 2, 0);  // a second fighter type for the crews held by others
    c.set(*this);
    EQU_SETUP e;
    ASSERT_EQ(equ_param_init(e, &rs, c.pct, 0, -1), nullptr) << c.bound;
    EXPECT_EQ(equ_count_max(e, 0, 3), c.max) << c.bound;
    TearDown();
  }
  SetUp();
}

TEST_F(EquipRules, EdgeCases) {
  // Reconnaissance from a base: three in all four levels together.
  from_base(MIS_RECON);
  EQU_SETUP e;
  ASSERT_EQ(equ_param_init(e, &rs, -1, 1, -1), nullptr);
  equ_set_count(e, 0, 3, 2);
  // Two of the three are already entered at index 3, so index 2 can take one more. A cell's own
  // count does not reduce its maximum, which is why index 3 still answers 3.
  EXPECT_EQ(equ_count_max(e, 0, 2), 1);
  EXPECT_EQ(equ_count_max(e, 0, 3), 3);

  // Seven aircraft at 50 per cent: a limit of 4.
  from_base(MIS_MOVE);
  // Emptying the other stacks leaves 7 aircraft at the base, and half of them, 3.5, is rounded up.
  for (int k = 1; k < AC_STACK_MAX; ++k) base().ac[k].type = 255;
  fx::stack(base().ac[0], FIGHTER, 7);
  ASSERT_EQ(equ_param_init(e, &rs, 50, 0, -1), nullptr);
  EXPECT_EQ(e.pct_limit, 4);

  // Without the aircrew option a base offers 9,999 per level; a ship only
  // level 4, as many as its aircraft of the group.
  EXPECT_EQ(e.crews[0], 9999);
  from_fleet(MIS_MOVE);
  ASSERT_EQ(equ_param_init(e, &rs, -1, 0, CARRIER), nullptr);
  EXPECT_EQ(e.crews[0] + e.crews[1] + e.crews[2], 0);
  EXPECT_EQ(e.crews[3], 18);
  EXPECT_EQ(e.lowest, 3);
  EXPECT_EQ(s(equ_cell_refusal(e, 2)), "艦船に着艦できるのは錬度４の搭乗員のみです。");

  // Nobody flies: every level refuses and the level shown is 5.
  campaign().level.weather = 1;
  campaign().weather[0][0] = weather_code_put(0, 2);
  from_base(MIS_MOVE);
  ASSERT_EQ(equ_param_init(e, &rs, -1, 0, -1), nullptr);
  // The lowest index is 4, one past the last level, so no level can satisfy it.
  EXPECT_EQ(e.lowest + 1, 5);
  for (int level = 0; level < 4; ++level) EXPECT_EQ(s(equ_cell_refusal(e, level)), "搭乗員練度不足！");
}

TEST_F(EquipRules, ClearKeepsTheEntriesEmpty) {
  rs.mission = MIS_BOMB;
  EQU_SETUP e;
  ASSERT_EQ(equ_param_init(e, &rs, -1, 1, -1), nullptr);
  equ_set_count(e, 0, 3, 4);
  equ_set_count(e, 1, 2, 3);
  // The 3 aircraft of the second entry come from the same stack of 20 and are subtracted. The 4
  // already in this cell are not.
  EXPECT_EQ(equ_count_max(e, 0, 3), 20 - 3);
  equ_clear(e);
  int n = 0;
  const AF_MEMBER* m = members(&n);
  // Clearing sets the counts to 0 but keeps both entries in the formation.
  ASSERT_EQ(n, 2);
  EXPECT_EQ(m[0].total + m[1].total, 0);
}

TEST_F(EquipRules, DetailsTotals) {
  campaign().level.weather = 1;
  campaign().weather[0][0] = weather_code_put(0, 3);  // squall: level index 1
  from_fleet(MIS_MOVE);
  add_member(FIGHTER, 0, CARRIER, 6);
  add_member(BOMBER, 0, CARRIER, 4);
  add_member(FLOAT, 0, CRUISER, 2);
  const FO_TOTALS t = fo_totals(&rs);
  EXPECT_EQ(t.all, 12);
  EXPECT_EQ(t.fighters, 6);
  // The 2 floatplanes count with the 4 bombers, since every type outside the fighters falls into
  // this sum here.
  EXPECT_EQ(t.bombers, 6);
  EXPECT_EQ(t.gas, 24);  // shown whether or not the supply rule is on
  // The squall alone would allow index 1, but the fleet raises it to 3.
  EXPECT_EQ(t.lowest, 3);  // a fleet never goes below index 3
}

}  // namespace
