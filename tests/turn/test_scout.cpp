/*
 * Exercises the life of search sectors: aircraft leave a ship or base stack, fly as members of a
 * sector, land again and are repaired level by level. The helpers write sectors straight into the
 * shared campaign state, the function under test runs, and the checks read back stacks, gasoline,
 * crews, sector state and the recorded dialog texts. Sector state 1 means flying, 0 composed but
 * on the ground, and -1 dissolved. Fixtures rebuild the campaign before each test, while loops
 * inside a test must reset what the previous case left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ac_stack.h"
#include "campaign_state.h"
#include "clock_fixture.h"
#include "fleet_ops.h"
#include "scout.h"
#include "ship_list.h"

namespace {

constexpr int kScoutType = 7;

// Puts the whole total into skill class 0, which matters where weather limits who may fly. The
// default ship of -1 is for members that belong to a base; ship members must name their ship.
AF_MEMBER member(int type, int total, int ship = -1, int equip = 0) {
  AF_MEMBER m{};
  m.type = static_cast<i16>(type);
  m.equip_val = static_cast<i16>(equip);
  m.by_class[0] = total;
  m.total = total;
  m.belong_ship_val = static_cast<i16>(ship);
  return m;
}

// Releases the slot's old member block before allocating a new one, so a slot can be refilled
// within a loop without leaking, and the live-block count can reach zero at the end. Pass state 0
// for a sector that is still to take off.
void sector(SCOUT_SLOT& slot, const std::vector<AF_MEMBER>& members, int state = 1) {
  campaign().members.release(slot.oad);
  slot.oad = campaign().members.alloc(members.size());
  AF_MEMBER* m = campaign().members.get(slot.oad);
  for (std::size_t k = 0; k < members.size(); ++k) m[k] = members[k];
  slot.count = static_cast<u16>(members.size());
  slot.state = static_cast<i16>(state);
  slot.radius = 500;
}

class Scout : public ::testing::Test {
 protected:
  void SetUp() override {
    clockfx::campaign_with_bases();
    for (int side = 0; side < SIDES; ++side) {
      // Repair work of 100 per aircraft keeps budgets easy to read: 500 pays for five. The 2
      // gasoline per aircraft set next gives every take-off sum below, and the name appears in the
      // expected messages.
      fx::ac_type(side, kScoutType, 3, 1).repair_work = 100;
      ac_type_get(side, kScoutType).eqd[0].gas = 2;
      std::snprintf(ac_type_get(side, kScoutType).name, 13, "%s", "recon");
    }
  }
  // The dialog recorder outlives a single test, so its defaults are restored for the next one.
  void TearDown() override { clockfx::dialogs().defaults(); }
  static std::vector<std::string> told() { return clockfx::dialogs().told(); }
};

// The budget first decides how many aircraft are worked on, then the level's share decides how
// many of those become ready, rounded down. At level 4, 500 / 100 = 5 are worked on, 50 % of 5
// gives 2 ready, the other 3 drop to level 3, and 5 stay untouched.
TEST_F(Scout, RepairByLevelWorkAndBudget) {
  struct Case {
    int level, n, work, budget;
    int ready, below, left_at_level, budget_left;
  };
  const Case cases[] = {
      {1, 10, 100, 500, 5, 0, 5, 0},    // share 100: all five repaired at once
      {4, 10, 100, 500, 2, 3, 5, 0},    // share 50: two ready, three a level down
      {6, 4, 100, 1000, 1, 3, 0, 600},  // share 25 of four
      {2, 10, 0, 500, 0, 0, 10, 500},   // a type without repair work is left
      {3, 10, 100, 99, 0, 0, 10, 99},   // not enough for one aircraft
  };
  for (const Case& c : cases) {
    ac_type_get(0, kScoutType).repair_work = static_cast<i16>(c.work);
    AC_STACK list[AC_STACK_MAX];
    for (AC_STACK& e : list) ac_stack_clear(e);
    list[0].type = kScoutType;
    list[0].count[c.level] = static_cast<i16>(c.n);
    const int left = ac_repair(0, c.budget, list);
    EXPECT_EQ(left, c.budget_left) << "level " << c.level;
    // The unary plus passes a promoted int copy, so EXPECT_EQ binds no reference to the struct
    // member, which a packed struct would not allow.
    EXPECT_EQ(+list[0].count[0], c.ready) << "level " << c.level;
    // For level 1 the level below is count[0], the ready aircraft already checked above, so the
    // below column does not apply.
    if (c.level != 1) {
      EXPECT_EQ(+list[0].count[c.level - 1], c.below) << "level " << c.level;
    }
    EXPECT_EQ(+list[0].count[c.level], c.left_at_level) << "level " << c.level;
  }
}

TEST_F(Scout, ShipsRepairPassAfterPassBasesWithTheirMaintenanceTroops) {
  // The capacity of 1000 has to cover both passes: 500 for the first and 100 for the aircraft left
  // over.
  fx::ship_class(0, 3, TYPE_CARRIER, 100, 30, 40).repair_capacity = 1000;
  fx::ship(0, 40, KIND_CARRIER, 3);
  AC_STACK& onboard = ship_data_get(0, 40).ac[0];
  onboard.type = kScoutType;
  onboard.count[2] = 5;
  ac_repair_ship(0, 40);
  // 5 at level 2: 4 ready and 1 to level 1 (500 spent), then that one too.
  EXPECT_EQ(+ship_data_get(0, 40).ac[0].count[0], 5);
  EXPECT_EQ(+ship_data_get(0, 40).ac[0].count[1], 0);

  BS_DATA& b = bs_data_get(10);
  b.ac[0].type = kScoutType;
  b.ac[0].count[1] = 30;
  ac_repair_base(10);  // no maintenance troops
  EXPECT_EQ(+bs_data_get(10).ac[0].count[0], 0);
  b.troops[2] = 1;  // 2000: twenty aircraft
  EXPECT_EQ(bs_repair_budget_get(10), 2000);
  ac_repair_base(10);
  EXPECT_EQ(+bs_data_get(10).ac[0].count[0], 20);
  EXPECT_EQ(+bs_data_get(10).ac[0].count[1], 10);
}

class ScoutFleet : public Scout {
 protected:
  // The base SetUp must come first, because the ship, fleet and list entry are written into the
  // campaign it prepares. The last ship_class argument, 5, is the aircraft capacity the landing
  // cases rely on.
  void SetUp() override {
    Scout::SetUp();
    fx::ship_class(0, 3, TYPE_CARRIER, 100, 30, 5);
    fx::ship(0, 40, KIND_CARRIER, 3, ST_INTACT, "shokaku");
    fx::fleet(0, 0, "kido");
    ship_list_add(&campaign().tf[0][0].list_head[KIND_CARRIER], 40, 0);
  }
  static SCOUT_SLOT& slot(int k) { return campaign().tf[0][0].scout[k]; }
};

TEST_F(ScoutFleet, LandingOnShipsByRoomAndState) {
  struct Case {
    int state;
    int aboard;      // aircraft already on the ship (capacity 5)
    int returning;
    int on_ship;     // aircraft on the ship afterwards
    bool dissolved;
    // Null means that no dialog at all is expected; otherwise the loss message is followed by the
    // notice that the sector is dissolved.
    const char* message;
  };
  const Case cases[] = {
      {ST_INTACT, 2, 3, 5, false, nullptr},
      {ST_LIGHT, 2, 5, 5, true,
       "kido の 第1索敵編隊の recon 5機 の内 2機は、所属艦 shokaku の機数制限（2/5）より着艦できません。recon 2機 は失われます。"},
      {ST_SUNK, 0, 3, 0, true,
       "kido の 第1索敵編隊の recon 3機 は、所属艦 shokaku の沈没により着艦できません。recon 3機 は失われます。"},
      {ST_MEDIUM, 0, 3, 0, true,
       "kido の 第1索敵編隊の recon 3機 は、所属艦 shokaku の損傷により着艦できません。recon 3機 は失われます。"},
  };
  for (const Case& c : cases) {
    clockfx::dialogs().clear();
    SHIP_DATA& s = ship_data_get(0, 40);
    s.set_STATE(c.state);
    // Aircraft landed in the previous case would otherwise use up room in this one.
    for (AC_STACK& e : s.ac) ac_stack_clear(e);
    if (c.aboard > 0) fx::stack(s.ac[0], kScoutType, c.aboard);
    sector(slot(0), {member(kScoutType, c.returning, 40)});
    fleet_scout_landing(0, 0);
    EXPECT_EQ(ac_stack_total(ship_data_get(0, 40).ac), c.on_ship) << c.state;
    EXPECT_EQ(slot(0).state, c.dissolved ? -1 : 1) << c.state;
    std::vector<std::string> expect;
    if (c.message) expect = {c.message, "kidoの第1索敵編隊の編成が解除されました。"};
    EXPECT_EQ(told(), expect) << c.state;
  }
}

// Unlike side 0, side 1 gets no partial landing: two of the five would fit, yet none come aboard.
TEST_F(ScoutFleet, AlliedLandingOverCapacityLosesTheSectorSilently) {
  fx::ship_class(1, 3, TYPE_CARRIER, 100, 30, 2);
  fx::ship(1, 40, KIND_CARRIER, 3);
  fx::fleet(1, 0, "TF1");
  ship_list_add(&campaign().tf[1][0].list_head[KIND_CARRIER], 40, 1);
  sector(campaign().tf[1][0].scout[3], {member(kScoutType, 5, 40)});
  fleet_scout_landing(1, 0);
  EXPECT_EQ(ac_stack_total(ship_data_get(1, 40).ac), 0);
  EXPECT_EQ(campaign().tf[1][0].scout[3].state, -1);
  EXPECT_TRUE(told().empty());
}

TEST_F(ScoutFleet, TakeOffFromShipsAndAFailureGivesBackWhatEarlierMembersTook) {
  campaign().level.supply = 1;
  fx::ship_class(0, 4, TYPE_CARRIER, 100, 30, 20);
  fx::ship(0, 41, KIND_CARRIER, 4, ST_INTACT, "zuikaku");
  ship_list_add(&campaign().tf[0][0].list_head[KIND_CARRIER], 41, 0);
  SHIP_DATA& a = ship_data_get(0, 40);
  fx::stack(a.ac[0], kScoutType, 3);
  a.set_gasoline(100);
  SHIP_DATA& b = ship_data_get(0, 41);
  fx::stack(b.ac[0], kScoutType, 1);  // the second member needs 2
  b.set_gasoline(100);
  // The member that fails must stand second, so that the first has already drawn 3 aircraft and 6
  // gasoline that need giving back.
  sector(slot(0), {member(kScoutType, 3, 40), member(kScoutType, 2, 41)}, 0);
  fleet_scout_part_takeoff(0, 0, 0);
  EXPECT_EQ(slot(0).state, -1);
  EXPECT_EQ(+ship_data_get(0, 40).ac[0].count[0], 3);
  EXPECT_EQ(ship_data_get(0, 40).get_gasoline(), 100u);
  EXPECT_EQ(+ship_data_get(0, 41).ac[0].count[0], 1);
  EXPECT_EQ(told(), (std::vector<std::string>{
                        "kidoにおける第1索敵編隊のrecon[2機]が編成できません。第1索敵編隊の索敵を中止し編隊を解散します。"}));

  // Manned: aircraft and gasoline (2 a plane) taken, the sector flies.
  sector(slot(1), {member(kScoutType, 3, 40)}, 0);
  fleet_scout_part_takeoff(0, 0, 1);
  EXPECT_EQ(slot(1).state, 1);
  EXPECT_EQ(+ship_data_get(0, 40).ac[0].count[0], 0);
  EXPECT_EQ(ship_data_get(0, 40).get_gasoline(), 94u);
}

TEST_F(Scout, BaseTakeOffFailureGivesBackAircraftGasolineAndCrews) {
  campaign().level.supply = 1;
  campaign().level.aircrew = 1;
  fx::ac_type(0, 8, 3, 1).eqd[0].gas = 1;
  std::snprintf(ac_type_get(0, 8).name, 13, "%s", "flyingboat");
  BS_DATA& b = bs_data_get(10);
  fx::stack(b.ac[0], kScoutType, 4);
  fx::stack(b.ac[1], 8, 1);
  b.stock[GOODS_GASOLINE] = 50;
  b.bomber_crew[0] = 10;
  // Type 8 has one aircraft ready but two are asked for, after the first member has been served.
  sector(b.scout[2], {member(kScoutType, 4), member(8, 2)}, 0);
  base_scout_part_takeoff(10, 2);
  EXPECT_EQ(bs_data_get(10).scout[2].state, -1);
  EXPECT_EQ(+bs_data_get(10).ac[0].count[0], 4);
  EXPECT_EQ(+bs_data_get(10).stock[GOODS_GASOLINE], 50);
  EXPECT_EQ(+bs_data_get(10).bomber_crew[0], 10);
  EXPECT_EQ(told(), (std::vector<std::string>{
                        "japanにおける第3索敵編隊のflyingboat[2機]が編成できません。第3索敵編隊の索敵を中止し編隊を解散します。"}));

  sector(b.scout[3], {member(kScoutType, 4)}, 0);
  // Runs on what the failed attempt returned: 4 aircraft use 4 * 2 = 8 gasoline, 50 to 42, and one
  // crew each, 10 to 6.
  base_scout_part_takeoff(10, 3);
  EXPECT_EQ(bs_data_get(10).scout[3].state, 1);
  EXPECT_EQ(+bs_data_get(10).ac[0].count[0], 0);
  EXPECT_EQ(+bs_data_get(10).stock[GOODS_GASOLINE], 42);
  EXPECT_EQ(+bs_data_get(10).bomber_crew[0], 6);
}

TEST_F(Scout, BadWeatherGroundsTheSectorAndKeepsItsComposition) {
  campaign().level.weather = 1;
  // Rain lets only skill class 2 and up fly; in heavy rain nobody flies.
  for (int code : {1, 2}) {
    for (int r = 0; r < WEATHER_ROWS; ++r)
      for (int col = 0; col < WEATHER_COLS; ++col) campaign().weather[r][col] = weather_code_put(0, code);
    BS_DATA& b = bs_data_get(10);
    fx::stack(b.ac[0], kScoutType, 4);
    sector(b.scout[0], {member(kScoutType, 4)}, 1);
    base_scout_part_takeoff(10, 0);
    // State 0 instead of -1 is the difference from a failed take-off: the member list stays, and
    // no aircraft leave the stack.
    EXPECT_EQ(bs_data_get(10).scout[0].state, 0) << code;
    EXPECT_EQ(bs_data_get(10).scout[0].count, 1) << code;
    EXPECT_EQ(+bs_data_get(10).ac[0].count[0], 4) << code;
  }
}

TEST_F(Scout, CycleLandsRepairsClearsMarksAndTakesOffAgain) {
  BS_DATA& b = bs_data_get(10);
  b.af_sent = 1;
  b.raid_reported = 1;
  // One maintenance unit gives a budget of 2000, well above the 400 needed for four aircraft, so
  // only the share limits the repair.
  b.troops[2] = 1;
  campaign().level.aircrew = 1;
  campaign().level.supply = 1;
  b.bomber_crew[0] = 10;
  b.stock[GOODS_GASOLINE] = 100;
  TF_DATA& tf = fx::fleet(0, 2, "tf");
  tf.acted = 1;
  tf.raid_reported = 1;
  campaign().sf[0][4].acted = 1;
  // The sector is out with 4 aircraft; 2 more are ready at the base.
  fx::stack(b.ac[0], kScoutType, 2);
  sector(b.scout[0], {member(kScoutType, 4)}, 1);
  scout_cycle();
  const BS_DATA& after = bs_data_get(10);
  EXPECT_EQ(after.af_sent, 0);
  EXPECT_EQ(after.raid_reported, 0);
  EXPECT_EQ(campaign().tf[0][2].acted, 0);
  EXPECT_EQ(campaign().tf[0][2].raid_reported, 0);
  EXPECT_EQ(campaign().sf[0][4].acted, 0);
  // Landed at level 3 and repaired by the maintenance troops (share 62 %):
  // 2 of 4 ready and 2 a level down; with the 2 that stayed, 4 ready fly
  // again.
  EXPECT_EQ(after.scout[0].state, 1);
  EXPECT_EQ(+after.ac[0].count[0], 0);
  EXPECT_EQ(+after.ac[0].count[2], 2);
  // The six aircraft are accounted for: four flying and these two still under repair.
  EXPECT_EQ(ac_stack_count(after.ac[0]), 2);
  // The crews came home and went out again; the gasoline went with them.
  EXPECT_EQ(+after.bomber_crew[0], 10);
  // Only the new flight is charged, 100 - 4 * 2 = 92; landing puts no gasoline back.
  EXPECT_EQ(+after.stock[GOODS_GASOLINE], 92);
}

TEST_F(Scout, ClearAndEndFreeTheSectors) {
  sector(bs_data_get(10).scout[5], {member(kScoutType, 1)});
  scout_clear(0, 0, 10);
  EXPECT_EQ(bs_data_get(10).scout[5].state, -1);
  EXPECT_EQ(bs_data_get(10).scout[5].radius, -1);
  scout_clear(0, 2, 10);  // other kinds: nothing
  // BASE_MAX is one past the last base index; the call only has to return without harm.
  scout_clear(0, 0, BASE_MAX);

  fx::ship_class(0, 3, TYPE_CARRIER, 100, 30, 5);
  fx::ship(0, 40, KIND_CARRIER, 3);
  fx::fleet(0, 1, "tf");
  ship_list_add(&campaign().tf[0][1].list_head[KIND_CARRIER], 40, 0);
  sector(campaign().tf[0][1].scout[0], {member(kScoutType, 2, 40)});
  fleet_scout_end(0, 1);
  EXPECT_EQ(ac_stack_total(ship_data_get(0, 40).ac), 2);  // landed first
  EXPECT_EQ(campaign().tf[0][1].scout[0].state, -1);
  // Zero live blocks shows that both scout_clear and fleet_scout_end released their member lists,
  // not just reset the slots.
  EXPECT_EQ(campaign().members.live(), 0u);
}

}  // namespace
