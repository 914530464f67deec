// The computer side's decisions inside innings and battles.
#include <gtest/gtest.h>

#include "ac_stack.h"
#include "air_formation.h"
#include "campaign_state.h"
#include "decisions.h"
#include "random.h"
#include "ship_list.h"
#include "strength.h"
#include "support/model_fixtures.h"

namespace {

// Cases share one global campaign, so this runs at the start of each case to clear ships, fleets
// and aircraft left by the one before. Bases 0 to 9 then belong to nation 2, and a test calls
// fx::base(n, 0) again for a base Japan should hold.
void world() {
  fx::empty_campaign();
  for (int b = 0; b < 10; ++b) fx::base(b, 2);
}

TEST(TargetChoice, BaseTargetKindAtItsThresholds) {
  // The first six fields are loaded into base 3 and want is the kind returned; 127 means that no
  // kind passes its limit.
  struct Case {
    int factory, af_cap, aircraft, maint, troops, defences, want;
  };
  // Rows sit on both sides of each limit: factory 26 gives 4 but 25 gives nothing. The airfield
  // needs three things at once, capacity over 100, more than 10 aircraft and at least 2 in
  // troops[2], so three rows each lower just one of them. Defences have an upper end too: 81
  // counts, 80 and 100 do not.
  const Case cases[] = {
      {26, 0, 0, 0, 0, 0, 4},      {25, 0, 0, 0, 0, 0, 127},   {0, 101, 11, 2, 0, 0, 2},
      {0, 100, 11, 2, 0, 0, 127},  {0, 101, 10, 2, 0, 0, 127}, {0, 101, 11, 1, 0, 0, 127},
      {0, 0, 0, 0, 4, 0, 3},       {0, 0, 0, 0, 3, 0, 127},    {0, 0, 0, 0, 0, 81, 5},
      {0, 0, 0, 0, 0, 80, 127},    {0, 0, 0, 0, 0, 100, 127},
  };
  for (const Case& c : cases) {
    world();
    BS_DATA& b = fx::base(3, 0);
    b.factory_cap = static_cast<i16>(c.factory);
    b.af_cap = static_cast<u16>(c.af_cap);
    // An empty airfield is left without a stack rather than given one of zero aircraft.
    if (c.aircraft) fx::stack(b.ac[0], 1, c.aircraft);
    b.troops[2] = static_cast<u8>(c.maint);
    b.troops[0] = static_cast<u8>(c.troops);
    b.defences = static_cast<u8>(c.defences);
    EXPECT_EQ(bs_target_kind_get(3), c.want) << c.factory << " " << c.af_cap << " " << c.defences;
  }
}

TEST(TargetChoice, ShipPriorityOfAFleetTarget) {
  struct Case {
    bool carrier, warship;
    int size, want;
  };
  // A carrier decides the priority even beside a cruiser of size 200. Without one the warship's
  // size decides, with 100 still giving 5 and 101 giving 1, and a fleet with no ships gives 6.
  const Case cases[] = {{true, true, 200, 3}, {false, false, 0, 6}, {false, true, 100, 5}, {false, true, 101, 1}};
  for (const Case& c : cases) {
    world();
    fx::ship_class(0, 1, TYPE_CARRIER, 300);
    fx::ship_class(0, 2, TYPE_HEAVY_CRUISER, c.size);
    TF_DATA& tf = fx::fleet(0, 4);
    // The list index must match the ship kind: carriers hang on list_head[0] and warships on
    // list_head[1].
    if (c.carrier) {
      fx::ship(0, 1, KIND_CARRIER, 1);
      ship_list_add(&tf.list_head[0], 1, 0);
    }
    if (c.warship) {
      fx::ship(0, 2, KIND_WARSHIP, 2);
      ship_list_add(&tf.list_head[1], 2, 0);
    }
    // The middle argument 1 marks the target as a fleet, so 4 is a fleet index here; the base
    // tests pass 0 with base 3. A fleet target leaves base_target at 0.
    EXPECT_EQ(boming_think(7, 1, 4), 1);
    EXPECT_EQ(+campaign().af[1][7].ship_target, c.want);
    EXPECT_EQ(+campaign().af[1][7].base_target, 0);
  }
}

TEST(TargetChoice, FactoryBaseWithShipsIsStruckAtAnchorageAboutHalfTheTime) {
  world();
  fx::ship_class(0, 2, TYPE_DESTROYER, 50);
  BS_DATA& b = fx::base(3, 0);
  // 30 is above the limit of 25, so the factory is the preferred kind and the destroyer in port is
  // the only rival target.
  b.factory_cap = 30;
  fx::ship(0, 2, KIND_WARSHIP, 2);
  bs_ins(3, 2, 0);
  // The fixed seed makes the 200 choices the same in each run, so the loose bounds of 60 cannot
  // fail now and then.
  kv::srand(7);
  int anchorage = 0, factory = 0;
  for (int i = 0; i < 200; ++i) {
    boming_think(5, 0, 3);
    const AF_DATA& af = campaign().af[1][5];
    // base_target 1 stands for the ships at anchor. Their priority follows the fleet rule: no
    // carrier and a warship of size 50, not above 100, gives 5. A strike on the factory leaves
    // ship_target at 127.
    if (af.base_target == 1) {
      ++anchorage;
      EXPECT_EQ(+af.ship_target, 5);
    } else {
      EXPECT_EQ(+af.base_target, 4);
      EXPECT_EQ(+af.ship_target, 127);
      ++factory;
    }
  }
  EXPECT_GT(anchorage, 60);
  EXPECT_GT(factory, 60);
}

TEST(TargetChoice, LadderAndFallbacksWithoutAPreferredKind) {
  struct Case {
    int troops, aircraft, factory, af_cap, defences, maint, want;
  };
  // No row may reach a preferred limit, or the ladder would not be tried: factory 21 is under 26,
  // capacity 100 under 101, defences 79 under 81 and troops 3 under 4. The last row shows that an
  // empty base still gets the airfield, 2.
  const Case cases[] = {
      {3, 29, 0, 0, 0, 0, 3},   // aircraft fewer than troops x 10: the troops
      {3, 30, 0, 0, 0, 0, 2},   // else the airfield
      {0, 0, 21, 0, 0, 0, 4},   // ladder step f = 10: factory above 20
      {0, 0, 0, 100, 0, 0, 2},  // airfield above 90 at f = 9
      {0, 0, 0, 0, 79, 0, 5},   // defences above 72 at f = 9
      {0, 0, 0, 0, 0, 2, 3},    // nothing on the ladder: maintenance troops
      {0, 0, 0, 0, 0, 0, 2},
  };
  for (const Case& c : cases) {
    world();
    BS_DATA& b = fx::base(3, 0);
    b.troops[0] = static_cast<u8>(c.troops);
    if (c.aircraft) fx::stack(b.ac[0], 1, c.aircraft);
    b.factory_cap = static_cast<i16>(c.factory);
    b.af_cap = static_cast<u16>(c.af_cap);
    b.defences = static_cast<u8>(c.defences);
    b.troops[2] = static_cast<u8>(c.maint);
    boming_think(5, 0, 3);
    EXPECT_EQ(+campaign().af[1][5].base_target, c.want) << c.troops << "/" << c.aircraft << "/" << c.factory;
  }
}

TEST(FleetDecisions, EngagementStanceByGunnery) {
  // Each row is own firepower, enemy firepower and the stance wanted. Twice the enemy's gunnery
  // gives 6 while 199 to 100 still gives 7; on the weak side 100 to 125 holds 7 and 100 to 127
  // drops to 8.
  const int cases[][3] = {{100, 100, 7}, {100, 125, 7}, {100, 127, 8}, {200, 100, 6}, {199, 100, 7}};
  for (const auto& c : cases) {
    world();
    // With one battleship on each side, the class firepower alone sets the balance between the
    // fleets.
    fx::ship_class(1, 1, TYPE_BATTLESHIP, 300).firepower = static_cast<u8>(c[0]);
    fx::ship_class(0, 1, TYPE_BATTLESHIP, 300).firepower = static_cast<u8>(c[1]);
    TF_DATA& own = fx::fleet(1, 2);
    TF_DATA& enemy = fx::fleet(0, 3);
    fx::ship(1, 5, KIND_WARSHIP, 1);
    ship_list_add(&own.list_head[1], 5, 1);
    fx::ship(0, 6, KIND_WARSHIP, 1);
    ship_list_add(&enemy.list_head[1], 6, 0);
    // 40 ships is the largest count that still gives target 1; the check after the loop raises it
    // by one.
    own.ships = 40;
    fleet_btl_think(2, 3);
    EXPECT_EQ(+own.stance, c[2]) << c[0] << " vs " << c[1];
    EXPECT_EQ(+own.target, 1);
  }
  // This goes on with the fleets of the last case and changes only the ship count, so the switch
  // of target from 1 to 0 comes from 41 ships.
  campaign().tf[1][2].ships = 41;
  fleet_btl_think(2, 3);
  EXPECT_EQ(+campaign().tf[1][2].target, 0);
}

TEST(FleetDecisions, TorpedoTargetByTheEnemyLists) {
  world();
  TF_DATA& enemy = fx::fleet(0, 3);
  fx::subfleet(1, 1);
  // With all enemy lists empty the result is 2. The test then adds a merchant, which gives 5, and
  // a carrier, after which the merchant no longer decides.
  torpedo_target_think(1, 3);
  EXPECT_EQ(+campaign().sf[1][1].target_prio, 2);
  fx::ship_class(0, 1, TYPE_TRANSPORT, 10);
  fx::ship(0, 7, KIND_MERCHANT, 1);
  ship_list_add(&enemy.list_head[2], 7, 0);
  torpedo_target_think(1, 3);
  EXPECT_EQ(+campaign().sf[1][1].target_prio, 5);
  fx::ship_class(0, 2, TYPE_CARRIER, 300);
  fx::ship(0, 8, KIND_CARRIER, 2);
  ship_list_add(&enemy.list_head[0], 8, 0);
  bool seen3 = false, seen4 = false;
  // A carrier allows either 3 or 4, so one call proves little; the draw is repeated until both
  // values have had ample chance to turn up.
  for (int i = 0; i < 40; ++i) {
    torpedo_target_think(1, 3);
    const int p = campaign().sf[1][1].target_prio;
    ASSERT_TRUE(p == 3 || p == 4);
    (p == 3 ? seen3 : seen4) = true;
  }
  EXPECT_TRUE(seen3 && seen4);
}

TEST(Retreat, GarrisonToStrongestSameNationNeighbour) {
  world();
  BS_DATA& from = fx::base(1, 2);
  // The sums are chosen to overflow: 200 + 100 troops must stop at 255, where a plain byte would
  // wrap to 44, and 999000 + 5000 ammunition must stop at 999999.
  from.troops[0] = 200;
  from.troops[1] = 3;
  from.stock[GOODS_AMMO] = 999000;
  fx::base(2, 2).defences = 10;
  fx::base(3, 2).defences = 10;  // equal: the earlier one stays chosen
  fx::base(4, 0).defences = 90;  // Japanese: not a candidate
  BS_DATA& to = bs_data_get(2);
  to.troops[0] = 100;
  to.stock[GOODS_AMMO] = 5000;
  // 255 fills the unused neighbour slots. Bases 2 and 3 tie on defences, so the order in this
  // array makes 2 the winner.
  const int nb[5] = {2, 3, 4, 255, 255};
  retreat_base_think(1, nb);
  EXPECT_EQ(+to.troops[0], 255);
  EXPECT_EQ(+to.troops[1], 3);
  EXPECT_EQ(+to.stock[GOODS_AMMO], 999999);
  // The garrison is moved, not copied, so the fallen base must end empty, and base 3 must get no
  // part of it.
  EXPECT_EQ(+from.troops[0], 0);
  EXPECT_EQ(+from.stock[GOODS_AMMO], 0);
  EXPECT_EQ(+bs_data_get(3).troops[0], 0);
}

TEST(StackChoice, BestOfEachGroupKept) {
  world();
  AC_STACK work[32];
  // The groups are loaded at slots 0, 10 and 20, so the choice has to step over the cleared
  // entries between them.
  for (auto& e : work) ac_stack_clear(e);
  // Six fighters scored by (attack + defence) x (grade + 6), three light
  // bombers and three flying boats.
  for (int t = 0; t < 6; ++t) {
    AC_TYPE& a = fx::ac_type(1, 10 + t, 0, 0);
    // Only the attack value differs between the fighters, so the score rises with the type number
    // and 15 is the best.
    a.set_atk_fighter(t);
    a.eqd[2].grade = 0;
    fx::stack(work[t], 10 + t, 5);
  }
  for (int t = 0; t < 3; ++t) {
    AC_TYPE& a = fx::ac_type(1, 20 + t, 3, 1);
    a.eqd[2].weapon = 1;
    a.eqd[2].weapon_count = 1;
    // The third attack value rises from 1 to 3, which puts type 22 ahead of 21 and drops 20.
    a.eqd[2].attack3 = static_cast<u16>(t + 1);
    fx::stack(work[10 + t], 20 + t, 5);
  }
  for (int t = 0; t < 3; ++t) {
    AC_TYPE& a = fx::ac_type(1, 30 + t, 10, 1);
    // Flying boats are told apart by range, 200, 400 and 600, so 32 and 31 stay and 30 goes.
    a.eqd[2].range = static_cast<i16>(200 * (t + 1));
    fx::stack(work[20 + t], 30 + t, 5);
  }
  AC_STACK out[AC_STACK_MAX];
  aircraft_del_think(work, out);
  // Four fighters, two light bombers and two flying boats are kept, best first within each group.
  // Type 255 marks the first free entry after them.
  const int want[] = {15, 14, 13, 12, 22, 21, 32, 31};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i].type, want[i]) << i;
  EXPECT_EQ(+out[8].type, 255);

  // At a home base: two of each kept category by type number; flying boats
  // are kept, the other categories (here: heavy bombers) never.
  AC_TYPE& hb = fx::ac_type(1, 40, 4, 1);
  (void)hb;
  fx::stack(work[25], 40, 5);
  // The same work array is used again, so the first call must leave its stacks unchanged for this
  // result to hold.
  aircraft_del_think_home(work, out);
  const int home[] = {15, 14, 22, 21, 32, 31};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i].type, home[i]) << i;
  EXPECT_EQ(+out[6].type, 255);
}

TEST(CarrierLanding, TypeMixThenFreeRoomThenLost) {
  world();
  fx::ship_class(1, 1, TYPE_CARRIER, 300, 30, 36);
  TF_DATA& tf = fx::fleet(1, 2);
  fx::ship(1, 5, KIND_CARRIER, 1);
  ship_list_add(&tf.list_head[0], 5, 1);
  fx::ac_type(1, 3, 2, 0);   // carrier fighter
  fx::ac_type(1, 4, 12, 1);  // carrier attack plane
  fx::stack(campaign().ship[1][5].ac[0], 3, 10);
  // The deck holds 36, with 10 fighters already aboard. The mix allows 12 fighters, so 2 land
  // first, then the 8 attack planes; that makes 20 and leaves room for 16 more fighters.
  AF_DATA& af = fx::formation(1, 6, 0, 0, {fx::member(3, {40}), fx::member(4, {8})});
  af.home_kind = 1;
  af.home_index = 2;
  int n = 0;
  AF_MEMBER* m = af_member_array(af, &n);
  // -1 ties no member to a ship of its own, so places are found by the fleet's free room.
  for (int i = 0; i < n; ++i) m[i].belong_ship_val = -1;
  af_tf_landing_think(6, 2);
  const SHIP_DATA& s = campaign().ship[1][5];
  // Fighters: 12 by the mix, attack planes 8 (of 12 allowed), then the
  // fighters fill the free room to 36.
  EXPECT_EQ(+ac_stack_total(s.ac), 36);
  EXPECT_EQ(ac_stack_cat_total(1, 12, s.ac), 8);
  EXPECT_EQ(ac_stack_cat_total(1, 2, s.ac), 28);
  // 40 fighters came, 18 found a deck: 22 lost.
  EXPECT_EQ(+campaign().loss[1][0].aircraft[2], 22);
  // The same 22 aircraft must show in both loss records of side 1.
  EXPECT_EQ(+campaign().loss[1][1].aircraft[2], 22);
}

}  // namespace

namespace {

TEST(Interception, FromABaseUnlessTheWeatherGroundsIt) {
  world();
  AC_TYPE& t = fx::ac_type(1, 3, 0, 0);
  // Each of the five loadouts gets a weapon and range, so the result does not hang on which one
  // the interception picks.
  for (int q = 0; q < 5; ++q) {
    t.eqd[q].weapon = 1;
    t.eqd[q].range = 1000;
  }
  BS_DATA& b = fx::base(4, 2);
  b.af_cap = 100;
  fx::stack(b.ac[0], 3, 20);
  for (int c = 0; c < 4; ++c) b.fighter_crew[c] = 10;
  fx::seed_roll(3, 6);  // c = 30: a third of the fighters
  // The result is the formation's slot in af[1], or -1 when nobody goes up, so it is checked
  // before it is used as an index.
  const int f = intersept_think(0, 4, 30);
  ASSERT_GE(f, 0);
  const AF_DATA& af = campaign().af[1][f];
  EXPECT_EQ(+af.exists, 1);
  EXPECT_EQ(+af.home_kind, 0);
  EXPECT_EQ(+ac_stack_count(b.ac[0]), 14) << "30 % of the 20 fighters went up";
  int n = 0;
  const AF_MEMBER* m = af_member_array(af, &n);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(+m[0].total, 6);

  // The share is the roll times 10 %: roll 0 sends nobody.
  world();
  fx::base(4, 2).af_cap = 100;
  fx::stack(bs_data_get(4).ac[0], 3, 20);
  for (int c = 0; c < 4; ++c) bs_data_get(4).fighter_crew[c] = 10;
  fx::seed_roll(0, 6);
  EXPECT_EQ(intersept_think(0, 4, 30), -1);
  EXPECT_EQ(+ac_stack_count(bs_data_get(4).ac[0]), 20);

  // The weather grounds the base's fighters: nobody goes up.
  world();
  fx::base(4, 2).af_cap = 100;
  fx::stack(bs_data_get(4).ac[0], 3, 20);
  for (int c = 0; c < 4; ++c) bs_data_get(4).fighter_crew[c] = 10;
  campaign().level.weather = 1;
  // Heavy rain is put in each cell, so the base's place on the map does not matter.
  for (auto& row : campaign().weather)
    for (auto& cell : row) cell = weather_code_put(cell, 2);  // heavy rain
  fx::seed_roll(3, 6);
  EXPECT_EQ(intersept_think(0, 4, 30), -1);

  // No carriers: a task force sends nobody.
  fx::fleet(1, 2);
  // A first argument of 1 makes the second a task force index, where 0 made it a base.
  EXPECT_EQ(intersept_think(1, 2, 30), -1);
}

}  // namespace
