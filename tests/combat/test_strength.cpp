/*
 * Checks the figures that are derived from ships, formations and bases: combat sums, best ships,
 * speeds, capacities, aircraft stacks and the base at a fleet's position. Ships are created first
 * and then linked into a fleet's or base's list with chain, because the fleet queries walk those
 * links from list_head. In the fleets here, list 0 holds carriers, 1 warships and 2 merchants.
 * Some aircraft queries also pack the stacks they read, so the order of checks matters there.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "campaign_state.h"
#include "strength.h"
#include "support/model_fixtures.h"

namespace {

// Chains the ships in the given order and returns the head (-1 for none),
// so a case controls list order exactly.
i16 chain(int side, const std::vector<int>& ships) {
  // For {20, 22, 21} ship 22 gets front 20 and next 21, and the two ends get -1. Each ship has one
  // pair of links, so chaining it again overwrites its earlier place.
  for (std::size_t i = 0; i < ships.size(); ++i) {
    SHIP_LINK& l = ship_link_get(side, ships[i]);
    l.front = static_cast<i16>(i == 0 ? -1 : ships[i - 1]);
    l.next = static_cast<i16>(i + 1 == ships.size() ? -1 : ships[i + 1]);
  }
  return static_cast<i16>(ships.empty() ? -1 : ships[0]);
}

class Strength : public ::testing::Test {
 protected:
  void SetUp() override { fx::empty_campaign(); }
  // A warship class with the ratings a case needs.
  static void warship_class(int cls, int type, int size, int aa, int fire, int asw, int torpedo,
                            int speed) {
    SHIP_CLASS& k = fx::ship_class(0, cls, type, size);
    k.set_aa(aa);
    k.firepower = static_cast<u8>(fire);
    k.set_asw(asw);
    k.set_torpedo(torpedo);
    k.battle_speed = static_cast<i8>(speed);
  }
  static void ships(int kind, int cls, int state, const std::vector<int>& idx) {
    // Creates the ships without linking them; a fleet does not see them until chain's result is
    // stored in a list head.
    for (int i : idx) fx::ship(0, i, kind, cls, state);
  }
};

TEST_F(Strength, TechnologyFactorsFollowTheLevelSteps) {
  struct Case {
    int kind, level, factor;
  };
  // The steps differ by kind. Kind 2 starts at 0 and gains 10 per full 100 levels, so 499 gives 40
  // and 500 gives 50. Kinds 3 and 6 and the unknown kind -1 give 10 even at high levels.
  const Case cases[] = {
      {0, 199, 10}, {0, 200, 15}, {0, 300, 20},  {1, 99, 10},   {1, 100, 15}, {1, 200, 20},
      {1, 300, 30}, {2, 99, 0},   {2, 100, 10},  {2, 499, 40},  {2, 500, 50}, {3, 900, 10},
      {4, 49, 10},  {4, 50, 15},  {4, 150, 30},  {4, 250, 50},  {4, 300, 60}, {5, 99, 10},
      {5, 100, 15}, {5, 300, 30}, {6, 500, 10},  {-1, 500, 10},
  };
  for (const Case& c : cases) {
    // Kind -1 has no entry in the level table, so nothing may be written for it, but the call is
    // still made to check the fallback.
    if (c.kind >= 0 && c.kind < 7) campaign().tech.level[1][c.kind] = static_cast<i16>(c.level);
    EXPECT_EQ(tech_level_value(c.kind, 1), c.factor) << "kind " << c.kind << " level " << c.level;
    EXPECT_EQ(tech_level_value(c.kind, 0), c.kind == 2 ? 0 : 10) << "the other side keeps level 0";
  }
}

TEST_F(Strength, SumsApplyTheStateFactorPerShip) {
  // Five intact destroyers (AA 3, fire 4, ASW 3, torpedo 7) and a heavily
  // damaged cruiser (AA 10, fire 9, ASW 1, torpedo 6) as warships, one
  // medium-damaged transport (AA 2) and an intact carrier (AA 6).
  warship_class(1, TYPE_DESTROYER, 20, 3, 4, 3, 7, 35);
  warship_class(2, TYPE_HEAVY_CRUISER, 60, 10, 9, 1, 6, 33);
  warship_class(3, TYPE_TRANSPORT, 40, 2, 0, 0, 0, 12);
  warship_class(4, TYPE_CARRIER, 90, 6, 1, 0, 0, 30);
  ships(KIND_WARSHIP, 1, ST_INTACT, {10, 11, 12, 13, 14});
  ships(KIND_WARSHIP, 2, ST_HEAVY, {15});
  ships(KIND_MERCHANT, 3, ST_MEDIUM, {16});
  ships(KIND_CARRIER, 4, ST_INTACT, {17});
  TF_DATA& f = fx::fleet(0, 3);
  // Warships alone come first: the cruiser's 10 x 25 / 100 is cut to 2, added to 15 from the
  // destroyers.
  f.list_head[1] = chain(0, {10, 11, 12, 13, 14, 15});
  EXPECT_EQ(tf_aa_get(3, 0), 17);  // 5 x 3 + 10 x 25 / 100
  f.list_head[2] = chain(0, {16});
  f.list_head[0] = chain(0, {17});
  EXPECT_EQ(tf_aa_get(3, 0), 17 + 1 + 6);
  // The cruiser gives 9 x 25 / 100 = 2 and the carrier its full 1. Below, its ASW of 1 is cut to 0
  // and its torpedo value of 6 to 1, since each ship is rounded down before adding.
  EXPECT_EQ(tf_fire_get(3, 0), 5 * 4 + 2 + 0 + 1);
  EXPECT_EQ(tf_asw_get(3, 0), 5 * 3 + 0);
  EXPECT_EQ(tf_torpedo_get(3, 0), 5 * 7 + 1);  // warships only
  // Fleet 4 was not set up, and the next two indexes lie outside the table; all of them must yield
  // 0.
  EXPECT_EQ(tf_aa_get(4, 0), 0);
  EXPECT_EQ(tf_aa_get(-1, 0), 0);
  EXPECT_EQ(tf_aa_get(TF_MAX, 0), 0);
}

TEST_F(Strength, SubmarineTorpedoesCountOnlyForAnActiveFleet) {
  SUBM_CLASS& k = fx::subm_class(0, 2, 30);
  k.set_torpedo(12);
  fx::ship(0, 40, KIND_SUBMARINE, 2, ST_HEAVY);  // no state factor for boats
  fx::ship(0, 41, KIND_SUBMARINE, 2);
  SF_DATA& f = fx::subfleet(0, 5);
  f.list_head = chain(0, {40, 41});
  EXPECT_EQ(sf_torpedo_get(5, 0), 24);
  // The boats stay linked, so the 0 comes from the fleet's flag and not from an empty list.
  f.exists = 0;
  EXPECT_EQ(sf_torpedo_get(5, 0), 0);
  EXPECT_EQ(sf_torpedo_get(SF_MAX, 0), 0);
}

TEST_F(Strength, BestShipsBreakTiesAsTheRulesSay) {
  // Two equal escorts, a smaller but better-gunned cruiser, a big transport.
  warship_class(1, TYPE_ESCORT, 25, 0, 2, 4, 0, 20);
  warship_class(2, TYPE_LIGHT_CRUISER, 25, 0, 6, 2, 0, 30);
  warship_class(3, TYPE_TRANSPORT, 80, 0, 9, 7, 0, 10);
  ships(KIND_WARSHIP, 1, ST_INTACT, {20, 21});
  ships(KIND_WARSHIP, 2, ST_INTACT, {22, 23});
  ships(KIND_MERCHANT, 3, ST_INTACT, {24});
  TF_DATA& f = fx::fleet(0, 1);
  // A fleet without ships answers -1, since 0 could be taken for a ship index.
  EXPECT_EQ(tf_largest_ship(1, 0), -1);
  EXPECT_EQ(tf_best_asw_ship(1, 0), -1);
  EXPECT_EQ(tf_best_gun_ship(1, 0), -1);
  f.list_head[2] = chain(0, {24});
  // Transports count only when the warships gave nothing.
  EXPECT_EQ(tf_largest_ship(1, 0), 24);
  EXPECT_EQ(tf_best_asw_ship(1, 0), 24);
  // All four warships have size 25, and the two classes are interleaved so that first and last of
  // a tie are different ships. Size keeps the first found, while ASW and guns let a later equal
  // ship replace it.
  f.list_head[1] = chain(0, {20, 22, 21, 23});
  EXPECT_EQ(tf_largest_ship(1, 0), 20);   // first of equal sizes, transport not looked at
  EXPECT_EQ(tf_best_asw_ship(1, 0), 21);  // last of the equal escorts
  EXPECT_EQ(tf_best_gun_ship(1, 0), 23);  // last of the equal cruisers
}

TEST_F(Strength, BattleSpeedCountsHeavyDamageAsEight) {
  warship_class(1, TYPE_BATTLESHIP, 200, 0, 0, 0, 0, 30);
  warship_class(2, TYPE_DESTROYER, 20, 0, 0, 0, 0, 5);
  ships(KIND_WARSHIP, 1, ST_HEAVY, {30, 31});
  ships(KIND_WARSHIP, 2, ST_INTACT, {32});
  TF_DATA& f = fx::fleet(0, 2);
  EXPECT_EQ(tf_battle_speed_get(2, 0), 32767);
  f.list_head[1] = chain(0, {30, 31});
  // The 8 replaces the class speed of 30; scaling by 25 percent would give 7. The slowest ship
  // sets the fleet's speed, so the destroyer's 5 wins below.
  EXPECT_EQ(tf_battle_speed_get(2, 0), 8);
  f.list_head[1] = chain(0, {30, 31, 32});
  EXPECT_EQ(tf_battle_speed_get(2, 0), 5);
}

TEST_F(Strength, AircraftAndBattleshipPresence) {
  struct Case {
    int type;
    int ac_capacity;
    bool carrier;
    int kind01, kind2, battleship;
  };
  // kind01 is expected for a ship in the carrier list or an aviation type, even with capacity 0.
  // kind2 follows the warship's own capacity, so the cruiser with 2 has it and the aviation
  // battleship with 0 does not.
  const Case cases[] = {
      {TYPE_DESTROYER, 0, false, 0, 0, 0},
      {TYPE_DESTROYER, 0, true, 1, 0, 0},
      {TYPE_AVIATION_BATTLESHIP, 0, false, 1, 0, 1},
      {TYPE_AVIATION_CRUISER, 3, false, 1, 1, 0},
      {TYPE_HEAVY_CRUISER, 2, false, 0, 1, 0},
      {TYPE_BATTLESHIP, 0, false, 0, 0, 1},
  };
  for (const Case& c : cases) {
    fx::empty_campaign();
    fx::ship_class(0, 1, c.type, 50, 30, c.ac_capacity);
    fx::ship_class(0, 2, TYPE_CARRIER, 90);
    fx::ship(0, 50, KIND_WARSHIP, 1);
    fx::ship(0, 51, KIND_CARRIER, 2);
    TF_DATA& f = fx::fleet(0, 4);
    f.list_head[1] = chain(0, {50});
    if (c.carrier) f.list_head[0] = chain(0, {51});
    // Adds the ship type to every failure reported in the rest of this pass.
    SCOPED_TRACE(c.type);
    EXPECT_EQ(tf_has_aircraft(4, 0, 0), c.kind01);
    EXPECT_EQ(tf_has_aircraft(4, 1, 0), c.kind01);
    EXPECT_EQ(tf_has_aircraft(4, 2, 0), c.kind2);
    EXPECT_EQ(tf_has_aircraft(4, 3, 0), 0);
    EXPECT_EQ(tf_has_battleship(0, 4), c.battleship);
    // A base: its own warship list, or a task force 0-14 lying in it.
    fx::base(7);
    // The fleet is not in port yet and the base has no warships of its own, so this must be 0
    // before port is set.
    EXPECT_EQ(bs_has_battleship(0, 7), 0);
    f.port = 7;
    EXPECT_EQ(bs_has_battleship(0, 7), c.battleship);
  }
}

TEST_F(Strength, BaseBattleshipIgnoresTransportFleets) {
  fx::ship_class(0, 1, TYPE_BATTLESHIP, 200);
  fx::ship(0, 60, KIND_WARSHIP, 1);
  fx::base(3);
  // The first index past task forces 0-14, so its battleship does not count for the base it lies
  // in.
  TF_DATA& f = fx::fleet(0, 15);
  f.list_head[1] = chain(0, {60});
  f.port = 3;
  EXPECT_EQ(bs_has_battleship(0, 3), 0);
  bs_data_get(3).list_head[1] = chain(0, {60});
  EXPECT_EQ(bs_has_battleship(0, 3), 1);
}

TEST_F(Strength, CapacityAndCargoTallies) {
  SHIP_CLASS& a = fx::ship_class(0, 1, TYPE_TANKER, 40);
  a.gas_capacity = 300;
  a.oil_capacity = 2999;  // 2 whole units
  SHIP_CLASS& b = fx::ship_class(0, 2, TYPE_DESTROYER, 20);
  b.gas_capacity = 50;
  b.oil_capacity = 1500;
  fx::ship(0, 70, KIND_MERCHANT, 1).cargo = 500;
  fx::ship(0, 71, KIND_MERCHANT, 1).cargo = 250;
  fx::ship(0, 72, KIND_WARSHIP, 2).cargo = 999;  // not a merchant: never counted
  ship_data_get(0, 70).set_cargo_kind(4);
  ship_data_get(0, 71).set_cargo_kind(4);
  ship_data_get(0, 72).set_cargo_kind(4);
  TF_DATA& f = fx::fleet(0, 16);
  f.list_head[2] = chain(0, {70, 71});
  f.list_head[1] = chain(0, {72});
  EXPECT_EQ(tf_gas_capa_get(16, 0), 650);
  // Cut to whole thousands per ship: 2999 twice and 1500 give 5, where the pooled 7498 would give
  // 7.
  EXPECT_EQ(tf_oil_capa_get(16, 0), 2 + 2 + 1);
  EXPECT_EQ(tf_cargo_get(16, 4, 0), 750);
  EXPECT_EQ(tf_cargo_get(16, 5, 0), 0);
  // The kind field is read signed: 63 is -1.
  ship_data_get(0, 71).set_cargo_kind(63);
  // Ship 70 still carries kind 4, so only the 250 of ship 71 match. Asking for 63 finds nothing
  // because the stored field compares as -1.
  EXPECT_EQ(tf_cargo_get(16, -1, 0), 250);
  EXPECT_EQ(tf_cargo_get(16, 63, 0), 0);
}

TEST_F(Strength, AircraftStacksOfShipsAndBases) {
  fx::ac_type(0, 3, 2, 1);
  fx::ac_type(0, 4, 5, 1);
  fx::ship_class(0, 1, TYPE_CARRIER, 90, 30, 60);
  SHIP_DATA& s = fx::ship(0, 80, KIND_CARRIER, 1);
  fx::stack(s.ac[1], 3, 10);
  fx::stack(s.ac[4], 3, 5);  // a duplicate the packing merges
  fx::stack(s.ac[6], 4, 7);
  s.ac[6].count[3] = 2;
  // Counts all crew slots of all stacks: 10 + 5 of type 3 and 7 + 2 of type 4. The call also packs
  // the stacks, which the check of entry 0 below depends on.
  EXPECT_EQ(ship_ac_count(80, 0), 24);
  // Takes the side first, while ship_ac_count takes it last.
  EXPECT_EQ(ship_ac_space_get(0, 80), 60 - 24);
  EXPECT_EQ(+ship_data_get(0, 80).ac[0].type, 3);  // packed to the front
  EXPECT_EQ(ac_stack_cat_total(0, 2, ship_data_get(0, 80).ac), 15);
  EXPECT_EQ(ac_stack_cat_total(0, 5, ship_data_get(0, 80).ac), 9);
  EXPECT_EQ(ac_stack_cat_total(0, 7, ship_data_get(0, 80).ac), 0);
  // A submarine's room comes from its submarine class.
  fx::subm_class(0, 1, 30, 20, 2);
  SHIP_DATA& boat = fx::ship(0, 81, KIND_SUBMARINE, 1);
  fx::stack(boat.ac[0], 3, 1);
  EXPECT_EQ(ship_ac_space_get(0, 81), 1);

  BS_DATA& b = fx::base(5);
  fx::stack(b.ac[2], 4, 3);
  fx::stack(b.ac[9], 3, 1);
  EXPECT_EQ(bs_ac_stack_count(5), 2);
  // Must run before bs_ac_free_slot: the answer 9 is the entry's place before packing, which then
  // moves type 3 to entry 1.
  EXPECT_EQ(bs_ac_find(5, 3), 9);
  EXPECT_EQ(bs_ac_find(5, 8), -1);
  EXPECT_EQ(bs_ac_free_slot(5), 2);  // packed first: entries 0 and 1 in use
  EXPECT_EQ(+bs_data_get(5).ac[1].type, 3);
  // Each entry gets a different type, so packing cannot merge any and free a slot.
  for (int i = 0; i < AC_STACK_MAX; ++i) fx::stack(bs_data_get(5).ac[i], 10 + i, 1);
  EXPECT_EQ(bs_ac_free_slot(5), -1);

  DOCK_DATA yard{};
  // Ship 0 is a valid index, so a zeroed yard would count as fully occupied. Free slots have to be
  // set to -1.
  for (int i = 0; i < 8; ++i) yard.ship[i] = -1;
  EXPECT_EQ(dock_busy_count(yard), 0);
  yard.ship[0] = 0;
  yard.ship[7] = 300;
  EXPECT_EQ(dock_busy_count(yard), 2);
}

AF_MEMBER member(int type, int equip, int total) {
  return AF_MEMBER{static_cast<i16>(type), static_cast<i16>(equip), {total, 0, 0, 0}, total, -1};
}

TEST_F(Strength, FormationSpeedAndMainStrikeType) {
  AC_TYPE& fast = fx::ac_type(0, 1, 0, 0);
  fast.speed = 350;
  // The strike queries return this picture number and not the aircraft type, so 11 and 22 tell
  // which type won.
  fast.picture = 11;
  AC_TYPE& slow = fx::ac_type(0, 2, 4, 1);
  slow.speed = 180;
  slow.picture = 22;
  // A member's equip value selects one of these loadouts: type 2 is armed with loadout 1 and type
  // 1 with loadout 2, while loadout 0 of type 1 has no weapon.
  slow.eqd[1].weapon = 5;
  fast.eqd[2].weapon = 3;
  CampaignState& c = campaign();
  AF_DATA& af = c.af[0][6];
  af.exists = 1;
  // With no members the minimum keeps its starting value, so callers get INT_MAX and not 0.
  EXPECT_EQ(af_speed_get(0, 6), INT_MAX);
  EXPECT_EQ(af_main_strike_type(6, 0), -1);
  const std::vector<AF_MEMBER> ms = {member(1, 0, 30), member(2, 1, 8), member(1, 2, 8), member(-1, 0, 0)};
  af.member_count = static_cast<u16>(ms.size());
  af.oad = c.members.alloc(ms.size());
  AF_MEMBER* m = af_members(af);
  for (std::size_t i = 0; i < ms.size(); ++i) m[i] = ms[i];
  // The slowest member decides: the 350 type alone gives 250. The entry of type -1 is passed over.
  EXPECT_EQ(af_speed_get(0, 6), 100);  // the 180 type counts as 100
  m[1].type = 1;
  EXPECT_EQ(af_speed_get(0, 6), 250);
  m[1].type = 2;
  // The unarmed 30 do not count; of the equal armed ones the first wins.
  EXPECT_EQ(af_main_strike_type(6, 0), 22);
  // With 9 against 8 the later member now leads, so the first one wins only on equal totals.
  m[2].total = 9;
  EXPECT_EQ(oad_main_strike_type(0, 3, m), 11);
  // Only the first entry is looked at, and it is unarmed.
  EXPECT_EQ(oad_main_strike_type(0, 1, m), -1);
}

TEST_F(Strength, FleetBaseIsTheLowestScenarioBaseAtItsPosition) {
  // All three bases share one position, so only the scenario mask, the index order and the base
  // count can decide between them.
  for (int b : {4, 9, 12}) {
    BS_DATA& base = fx::base(b);
    base.x = 100;
    base.y = 200;
  }
  bs_data_get(4).scn_mask = 0;  // not in this scenario
  TF_DATA& f = fx::fleet(0, 2);
  f.x = 100;
  f.y = 200;
  SF_DATA& s = fx::subfleet(1, 3);
  s.x = 100;
  // One step off in y is enough for no match.
  s.y = 201;
  EXPECT_EQ(tf_base_at(2, 0), 9);
  EXPECT_EQ(sf_base_at(3, 1), -1);
  s.y = 200;
  EXPECT_EQ(sf_base_at(3, 1), 9);
  // Valid indexes now end at 8, which rules out 9 and 12, and base 4 is still masked out.
  campaign().base_count = 9;  // base 9 lies past the scenario's count
  EXPECT_EQ(tf_base_at(2, 0), -1);
}

}  // namespace
