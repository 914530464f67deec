// Units, deployment, movement, orders, combat and automatic control.
#include <cmath>

#include "random.h"
#include "tac_deploy.h"
#include "tac_hex.h"
#include "tac_test.h"

namespace {

// Shorthand for the controller in the shared session, so put(), the map and these calls all work
// on the same battle state.
TacController& ctl() { return tac_session().ctl; }

// Returns one entry for each used play slot, in slot order, so a comparison checks the order in
// which units were made as well as their sizes. Air units give their aircraft count, the others
// their occupied ship slots; a slot of type 0 is skipped.
std::vector<int> unit_sizes() {
  std::vector<int> v;
  for (int i = 0; i < TAC_UNIT_PLAY; ++i)
    if (tac_unit(i)->type) v.push_back(tac_unit(i)->kind() == TK_AIR ? tac_aircraft_count(*tac_unit(i)) : tac_ships_occupied(*tac_unit(i)));
  return v;
}

}  // namespace

// ---- units ---------------------------------------------------------------------

TEST_F(TacTest, AirUnitsAreGroupsOfTwentyPerTypeAndSkill) {
  // Members of one aircraft type are pooled across the formation before they are cut into units:
  // members 0 and 2 give 30 + 15 = 45 at level 1, hence 20, 20 and 5. Skill levels are not mixed,
  // so the four at level 3 get a unit of their own.
  blank_map();
  ASSERT_EQ(tac_oneship_load(), 1);
  fx::formation(0, 3, 0, 0, {fx::member(1, {0, 30, 0, 0}), fx::member(0, {0, 0, 2, 0}), fx::member(1, {0, 15, 0, 4})});
  campaign().af[0][3].mission = 1;
  TAC_LAUNCH_FORCE f{0, 3, 1, 0, 6, 9, {}};
  ASSERT_TRUE(tac_make_air(f));
  // Type 1: 45 at level 1 (20, 20, 5), 4 at level 3; then type 0: 2 at level 2.
  EXPECT_EQ(unit_sizes(), (std::vector<int>{20, 20, 5, 4, 2}));
  const TAC_UNIT& u = *tac_unit(0);
  EXPECT_EQ(+u.type, 0x203);
  EXPECT_EQ(+u.skill, 1);
  EXPECT_EQ(+u.crew, 1);
  EXPECT_EQ(+u.slot[0].member, 0);
  // A full group of 20 aircraft at 12 points each gives 240. The slot stores the sum and keeps the
  // share of one aircraft in "one", which is what lets strength be turned back into a number of
  // aircraft.
  EXPECT_EQ(+u.slot[0].strength, 240);
  EXPECT_EQ(+u.slot[0].one, 12);
  EXPECT_EQ(u.get_code(), 9u);
  EXPECT_TRUE(u.state & SB_AUTO);
  EXPECT_EQ(+tac_unit(3)->skill, 3);
  // The last unit is the type 0 pair, which comes from member 1; members 0 and 2 hold type 1.
  EXPECT_EQ(+tac_unit(4)->slot[0].member, 1);
}

// Weapon 2 survives in the new unit only if the mission finds its own byte set in the aircraft
// type. Missions 0 and 4 accept byte 40, mission 2 byte 50, mission 1 bytes 60 and 70, mission 3
// byte 80. Mission 5 loses the weapon even with byte 40 set, and with mission -1 the flight state
// decides.
TEST_F(TacTest, AntiShipWeaponKeptByTheFormationsMission) {
  blank_map();
  ASSERT_EQ(tac_oneship_load(), 1);
  // The type's fields are reached by raw byte offset, so a change to the layout of AC_TYPE would
  // make these cases set other fields without any compile error.
  auto bytes_of = [](AC_TYPE& t) { return reinterpret_cast<u8*>(&t); };
  AC_TYPE& t = ac_type_get(0, 1);
  struct Case { int mission, flight, offset; bool kept; };
  const Case cases[] = {{-1, 1, -1, true}, {-1, 0, -1, false}, {0, 0, 40, true}, {4, 0, 40, true}, {0, 0, 50, false},
                        {1, 0, 60, true}, {1, 0, 70, true}, {2, 0, 50, true}, {3, 0, 80, true}, {3, 0, 70, false}, {5, 0, 40, false}};
  for (const Case& c : cases) {
    tac_units_clear_all();
    // All five bytes are cleared first, so that a byte left by the previous case cannot keep the
    // weapon. An offset of -1 leaves them all at zero.
    for (int off : {40, 50, 60, 70, 80}) bytes_of(t)[off] = 0;
    if (c.offset >= 0) bytes_of(t)[c.offset] = 1;
    AF_DATA& af = fx::formation(0, 0, 0, 0, {fx::member(1, {3, 0, 0, 0})});
    af.mission = static_cast<i16>(c.mission);
    af.flight_state = static_cast<u8>(c.flight);
    ASSERT_TRUE(tac_make_air(TAC_LAUNCH_FORCE{0, 0, 1, 0, 6, 0, {}}));
    EXPECT_EQ(tac_unit(0)->slot[0].weapon[2].power != 0, +c.kept) << c.mission << " " << c.offset;
  }
}

// Ships are sorted by group and then dealt out like cards. Seven destroyers over four units give
// 2, 2, 2, 1; seventeen fill four units of four, and the last ship opens a fifth unit. The order
// on the fleet's list does not decide the order of the groups: the carrier is listed first but its
// unit comes last.
TEST_F(TacTest, FleetShipsAreDealtOutByGroupShape) {
  blank_map();
  ASSERT_EQ(tac_oneship_load(), 1);
  struct Case { std::vector<int> ships; std::vector<int> sizes; };
  std::vector<int> seven{0, 1, 2, 3, 4, 5, 6};
  std::vector<int> seventeen;
  for (int i = 0; i < 17; ++i) seventeen.push_back(100 + i);
  // The seventeen-ship case needs ships of its own, numbered 100 to 116. Their durability is set
  // here because a unit's strength is worked out from it.
  for (int i = 100; i < 117; ++i) {
    fx::ship(0, i, KIND_WARSHIP, 0);
    ship_data_get(0, i).set_NOW_STEP(100);
  }
  const Case cases[] = {
      {seven, {2, 2, 2, 1}},
      {seventeen, {4, 4, 4, 4, 1}},
      {{10, 11, 0}, {1, 1, 1}},          // cruisers, units of one, then the destroyer
      {{12, 0, 1, 2, 3, 4}, {2, 1, 1, 1, 1}},  // the carrier after the destroyers (group 2 after 1)
  };
  for (const Case& c : cases) {
    tac_units_clear_all();
    fx::fleet(0, 1);
    for (int s : c.ships) {
      // Ships 0 to 4 come back in several cases, so each gets a fresh link with no neighbours
      // before it is put on the newly made fleet's list.
      ship_link_get(0, s) = SHIP_LINK{static_cast<i8>(ship_data_get(0, s).get_ship_type()), -1, -1};
      ship_list_add(&campaign().tf[0][1].list_head[1], s, 0);
    }
    tac_make_tf(TAC_LAUNCH_FORCE{0, 1, 1, 0, 6, 0, {}});
    std::vector<int> sizes;
    for (int i = 0; i < TAC_UNIT_PLAY; ++i)
      if (tac_unit(i)->type) sizes.push_back(tac_ships_occupied(*tac_unit(i)));
    EXPECT_EQ(sizes, c.sizes) << c.ships.size();
  }
  // Seven destroyers: unit k holds ships k and k + 4.
  tac_units_clear_all();
  fx::fleet(0, 1);
  for (int s : seven) {
    ship_link_get(0, s) = SHIP_LINK{1, -1, -1};
    ship_list_add(&campaign().tf[0][1].list_head[1], s, 0);
  }
  tac_make_tf(TAC_LAUNCH_FORCE{0, 1, 1, 0, 6, 0, {}});
  const std::vector<int> order = list_ships(campaign().tf[0][1].list_head[1], 0);
  // Dealing seven ships in list order puts the fifth (order[4]) in the second slot of unit 0. Unit
  // 3 gets only order[3], and the index of -1 marks its second slot as empty.
  EXPECT_EQ(+tac_unit(0)->slot[0].index, order[0]);
  EXPECT_EQ(+tac_unit(0)->slot[1].index, order[4]);
  EXPECT_EQ(+tac_unit(3)->slot[1].index, -1);
}

// Strength is durability as a percentage of the class size, cut to a whole number: 999 of 1000 is
// 99.9 and gives 99. A result of 0 is raised to 1, as a unit of strength 0 would count as dead
// from the start. A size of 0 gives the full 100 and avoids the division.
TEST_F(TacTest, ShipStrengthFromDurabilityNeverBelowOne) {
  blank_map();
  ASSERT_EQ(tac_oneship_load(), 1);
  struct Case { int durability, size, strength; };
  const Case cases[] = {{100, 100, 100}, {50, 100, 50}, {0, 100, 1}, {999, 1000, 99}, {30, 0, 100}};
  for (const Case& c : cases) {
    tac_units_clear_all();
    ship_class_get(0, 0).size = static_cast<i16>(c.size);
    fx::fleet(0, 2);
    ship_data_get(0, 3).set_NOW_STEP(c.durability);
    ship_link_get(0, 3) = SHIP_LINK{1, -1, -1};
    ship_list_add(&campaign().tf[0][2].list_head[1], 3, 0);
    tac_make_tf(TAC_LAUNCH_FORCE{0, 2, 1, 0, 6, 0, {}});
    EXPECT_EQ(+tac_unit(0)->slot[0].strength, +c.strength) << c.durability << "/" << c.size;
    EXPECT_EQ(+tac_unit(0)->slot[0].full, 100);
  }
}

// The slowest slot sets the unit's pace: with slot 1 at 3, move type 0 gives 3 + 1 = 4, type 1
// gives 3 and type 2 gives 3 - 1 = 2. A smaller interval means more frequent moves.
TEST_F(TacTest, MovementIntervalAndReloadArithmetic) {
  blank_map();
  TAC_UNIT& u = put(0, 0x401, 0, 3, 3, 0, 1, 2);
  u.slot[1].move_interval = 3;
  struct Case { int mt, interval; };
  const Case cases[] = {{0, 4}, {1, 3}, {2, 2}};
  for (const Case& c : cases) {
    u.set_move_type(c.mt);
    EXPECT_EQ(tac_move_interval_calc(u), +c.interval) << c.mt;
  }
  // With every interval at 0, move type 2 still takes one off, and 0 - 1 in an unsigned byte wraps
  // to 255.
  for (auto& s : u.slot) s.move_interval = 0;
  u.set_move_type(2);
  EXPECT_EQ(tac_move_interval_calc(u), 255);  // byte arithmetic kept

  struct R { unsigned kind; int mt, skill, reload, adjusted; };
  // For ships the move type works the opposite way from the movement interval: type 0 reloads one
  // step sooner and type 2 one later, while a reload time of 0 stays 0. For aircraft at move type
  // 1, skill shortens the time, from 10 to 9 at skill 1 and to 8 at skill 3.
  const R rs[] = {{TK_SHIP, 1, 0, 4, 4}, {TK_SHIP, 0, 0, 4, 3}, {TK_SHIP, 2, 0, 4, 5}, {TK_SHIP, 0, 0, 0, 0},
                  {TK_AIR, 1, 0, 10, 10}, {TK_AIR, 1, 1, 10, 9}, {TK_AIR, 1, 3, 10, 8}, {TK_AIR, 2, 2, 10, 9}};
  for (const R& r : rs) {
    TAC_UNIT v{};
    v.type = static_cast<u16>(r.kind << 8);
    v.set_move_type(r.mt);
    v.skill = static_cast<u8>(r.skill);
    EXPECT_EQ(tac_reload_adjusted(v, r.reload), +r.adjusted) << r.kind << " " << r.mt << " " << r.skill;
  }
}

TEST_F(TacTest, CapabilitiesAndTorpedoReadiness) {
  blank_map();
  TAC_UNIT& sub = put(0, 0x800, 0, 3, 3);
  // The submarine has bit 8 where the destroyer below has bit 4. Bit 32 appears on the destroyer
  // because SB_AUTO is set on it.
  EXPECT_EQ(tac_capabilities(sub), 1 | 2 | 16 | 8);  // no weapon against aircraft or submarines
  // The second argument decides whether the reload countdown counts. With 2 steps left the torpedo
  // is not ready when it does, and is ready when it is ignored.
  sub.slot[0].weapon[2].countdown = 2;
  EXPECT_FALSE(tac_torpedo_ready(sub, true));
  EXPECT_TRUE(tac_torpedo_ready(sub, false));
  TAC_UNIT& dd = put(1, 0x401, 1, 5, 5);
  dd.state = static_cast<u8>(dd.state | SB_AUTO);
  EXPECT_EQ(tac_capabilities(dd), 1 | 2 | 16 | 4 | 32);
}

// ---- deployment ----------------------------------------------------------------

TEST_F(TacTest, StartCellsAndEntryDirections) {
  blank_map(0);
  EXPECT_EQ(tac_start_cell(1), tac_pack(31, 16));
  EXPECT_EQ(tac_start_cell(4), tac_pack(0, 0));
  EXPECT_EQ(tac_start_cell(7), tac_pack(16, 31));
  EXPECT_EQ(tac_start_cell(9), tac_pack(16, 16));
  EXPECT_EQ(tac_start_cell(tac_pack(3, 4)), tac_pack(3, 4));
  blank_map(1);
  EXPECT_EQ(tac_start_cell(8), tac_pack(47, 47));

  // The two results are opposite sides, four apart in the ring of eight, as in 1 and 5 or 8 and 4.
  // The angle is divided by 45 and cut toward zero, so 44 degrees either way of east is still
  // direction 1, while 45 moves on to 2 and -45 wraps back to 8.
  struct Case { int ax, ay, bx, by, a, b; };
  const Case cases[] = {
      {0, 0, 100, 0, 1, 5},     // B east of A: A enters from the east edge
      {100, 0, 0, 0, 5, 1},
      {0, 100, 0, 0, 3, 7},     // B north (y downwards)
      {0, 0, 100, 97, 1, 5},    // 44 degrees south-east: -44 / 45 = 0
      {0, 0, 100, 100, 8, 4},   // -45 degrees
      {0, 0, 100, -97, 1, 5},   // 44 degrees
      {0, 0, 100, -100, 2, 6},  // 45 degrees
  };
  for (const Case& c : cases) {
    int a, b;
    tac_entry_dirs(c.ax, c.ay, c.bx, c.by, &a, &b);
    EXPECT_EQ(a, +c.a) << c.bx << "," << c.by;
    EXPECT_EQ(b, +c.b) << c.bx << "," << c.by;
  }
  // Eight entry directions are folded onto six hex facings, so 2 and 3 share facing 2, and 6 and 7
  // share facing 5. The facing looks into the map: a unit from the west edge (5) gets 4, which is
  // east.
  const int facings[8] = {1, 2, 2, 3, 4, 5, 5, 6};
  for (int d = 1; d <= 8; ++d) EXPECT_EQ(tac_entry_facing(d), facings[d - 1]);
}

// All nine units start on one cell, and the deployment spreads them outwards from the centre: one
// on (16, 16), six on the ring around it, and the remaining two on the second ring.
TEST_F(TacTest, NineUnitsAtTheCentreFillTheRings) {
  blank_map(0);
  for (int i = 0; i < 9; ++i) put(i, 0x401, 1, 0, 0);
  tac_deploy_ships(TAC_LAUNCH_FORCE{1, 0, 3, 1, 6, 0, {}}, 9);
  int ring1 = 0, ring2 = 0;
  EXPECT_EQ(tac_unit_cell(*tac_unit(0)), tac_pack(16, 16));
  for (int i = 1; i < 9; ++i) {
    const std::uint16_t c = tac_unit_cell(*tac_unit(i));
    const int d = hex_distance(16, 16, static_cast<u16>(tac_cx(c)), static_cast<u16>(tac_cy(c)));
    ring1 += d == 1;
    ring2 += d == 2;
    EXPECT_EQ(tac_unit(i)->get_facing(), 2u);
  }
  EXPECT_EQ(ring1, 6);
  EXPECT_EQ(ring2, 2);
}

// ---- movement ------------------------------------------------------------------

TEST_F(TacTest, RoutesGoAroundLandForShipsButNotForAircraft) {
  blank_map(0);
  for (int y = 2; y <= 8; ++y) tac_session().map.cell(5, y)->sea = 0;  // a wall of land
  // The terrain must be prepared again after cells are edited, because the range works from this
  // prepared data and would otherwise not know of the wall.
  tac_session().ctl.range.PrepareTerrain();
  TacMoveRange& r = ctl().range;
  TAC_UNIT& ship = put(0, 0x401, 0, 3, 5);
  TAC_UNIT& air = put(1, 0x200, 0, 3, 6);
  static TacStep steps[TAC_ROUTE_MAX + 1];
  r.Compute(&ship, 3, 5, false);
  const int n_ship = r.ExtractRoute(steps, 7, 5);
  int x = 3, y = 5;
  // Route steps are offsets, not cells, so the walk adds them up from the start cell. Checking
  // each cell on the way shows that the detour does not cut through the wall; a straight route
  // would take 4 steps.
  for (int k = 0; k < n_ship; ++k) {
    x += steps[k].dx;
    y += steps[k].dy;
    EXPECT_TRUE(tac_session().map.cell(x, y)->sea) << x << "," << y;
  }
  EXPECT_EQ(x, 7);
  EXPECT_GT(n_ship, 4);
  // The aircraft stands on (3, 6), but the search starts from the cell passed in. The result of 4
  // is the distance from (3, 5); from its own cell it would be 5.
  r.Compute(&air, 3, 5, false);
  EXPECT_EQ(r.ExtractRoute(steps, 7, 5), 4);
  EXPECT_EQ(r.ExtractRoute(steps, 3, 5), 0);  // the start itself: no route
}

TEST_F(TacTest, OccupiedCellsAreReachedButNotPassed) {
  blank_map(0);
  tac_session().ctl.range.PrepareTerrain();
  TacMoveRange& r = ctl().range;
  TAC_UNIT& u = put(0, 0x401, 0, 10, 10);
  put(1, 0x401, 1, 12, 10);  // an enemy two cells east
  r.Compute(&u, 10, 10, false);
  // A total of 0xFFFF means not reached. The enemy's cell does get a cost, so that a route can end
  // there, but the search does not go on from it. The route to (14, 10) therefore takes 5 steps
  // instead of the straight 4.
  EXPECT_NE(+r.at(12, 10).total, 0xFFFF);
  EXPECT_EQ(+r.at(12, 10).state, 2);
  static TacStep steps[TAC_ROUTE_MAX + 1];
  const int n = r.ExtractRoute(steps, 14, 10);
  int x = 10, y = 10;
  for (int k = 0; k < n; ++k) {
    x += steps[k].dx;
    y += steps[k].dy;
    EXPECT_FALSE(x == 12 && y == 10);
  }
  EXPECT_EQ(n, 5);  // around the enemy
  // The range shown ignores other units.
  r.ShowRange(&u, 10, 10);
  EXPECT_TRUE(tac_session().map.occ(12, 10)->marks & 1);
  EXPECT_TRUE(tac_session().map.occ(10, 10)->marks & 1);
  u.target = 1;
  // Mark bit 1 is the range and bit 2 the route, so both can lie on one cell. The route leads to
  // the unit's target at (12, 10), which makes (11, 10) the cell in between.
  EXPECT_EQ(r.ShowRoute(&u), 1);
  EXPECT_TRUE(tac_session().map.occ(11, 10)->marks & 2);
}

TEST_F(TacTest, EscapeCellIsTheCheapestNearestBorderCell) {
  blank_map(0);
  ctl().range.PrepareTerrain();
  TAC_UNIT& u = put(0, 0x401, 0, 2, 10);
  EXPECT_EQ(ctl().range.EscapeCell(&u), tac_pack(0, 11));  // as near as (0, 10), later in the scan
  TAC_UNIT& v = put(1, 0x401, 0, 0, 20);
  const std::uint16_t c = ctl().range.EscapeCell(&v);
  EXPECT_NE(c, tac_pack(0, 20));  // never its own cell
  EXPECT_EQ(hex_distance(0, 20, static_cast<u16>(tac_cx(c)), static_cast<u16>(tac_cy(c))), 1);
  // On a small map no cell beyond its border is offered.
  TAC_UNIT& w = put(2, 0x401, 0, 16, 30);
  const std::uint16_t e = ctl().range.EscapeCell(&w);
  EXPECT_LT(tac_cy(e), 32);
  EXPECT_EQ(tac_cy(e), 31);
  v.slot[0].strength = 0;
  // A unit without strength has nowhere to go and gets TAC_NO_CELL, so a caller has to check for
  // that value before unpacking the cell.
  EXPECT_EQ(ctl().range.EscapeCell(&v), TAC_NO_CELL);
}

// The result codes are 0 for a free cell, 1 for an enemy in the way, 2 for a friend, -1 when the
// unit should stop here and -2 for a step off the map.
TEST_F(TacTest, TryStepResults) {
  blank_map(0);
  tac_session().map.cell(6, 5)->sea = 0;
  ctl().range.PrepareTerrain();
  TAC_UNIT& u = put(0, 0x401, 0, 5, 5);
  put(1, 0x401, 0, 4, 5);  // a friend west
  put(2, 0x401, 1, 5, 4);  // an enemy north-west... (5,4) from odd row 5 is NW
  const std::uint16_t far = tac_pack(20, 20);
  EXPECT_EQ(ctl().TryStep(u, far, TacStep{1, 0}), -1);   // land
  EXPECT_EQ(ctl().TryStep(u, far, TacStep{-1, 0}), 2);   // friend
  EXPECT_EQ(ctl().TryStep(u, far, TacStep{0, -1}), 1);   // enemy, not the goal
  EXPECT_EQ(ctl().TryStep(u, far, TacStep{0, 1}), 0);    // free
  TAC_UNIT& edge = put(3, 0x401, 0, 0, 0);
  EXPECT_EQ(ctl().TryStep(edge, far, TacStep{-1, 0}), -2);
  // An enemy normally gives 1, but when it is the target of an attack order the move has done its
  // job. The step then returns -1 and the order goes on from moving to attacking.
  u.order_flags = OF_ATTACK;
  u.target = 2;
  u.order_state = OS_MOVE;
  EXPECT_EQ(ctl().TryStep(u, far, TacStep{0, -1}), -1);  // its target: arrived
  EXPECT_EQ(+u.order_state, OS_ATTACK);
}

// The goal is land, so the unit makes for the nearest cell around it. That is 9 steps away, and
// the 12 calls leave some to spare, which also shows that it stays there once arrived. MoveStep
// moves on each call; the waiting between moves belongs to Execute.
TEST_F(TacTest, MoveStepHeadsForTheRingsAroundAnUnreachableGoal) {
  blank_map(0);
  tac_session().map.cell(20, 10)->sea = 0;
  ctl().range.PrepareTerrain();
  TAC_UNIT& u = put(0, 0x401, 0, 10, 10);
  u.dest_x = 20;
  u.dest_y = 10;
  u.order_state = OS_MOVE;
  for (int k = 0; k < 12; ++k) ctl().MoveStep(u);
  const std::uint16_t c = tac_unit_cell(u);
  EXPECT_EQ(hex_distance(20, 10, static_cast<u16>(tac_cx(c)), static_cast<u16>(tac_cy(c))), 1);
  EXPECT_EQ(tac_session().map.occupant(tac_cx(c), tac_cy(c)), 0);
  EXPECT_EQ(tac_session().map.occupant(10, 10), -1);
  EXPECT_EQ(u.get_facing(), 4u);  // moving east
}

// ---- combat --------------------------------------------------------------------

TEST(TacCombat, HitChanceBandsByDistance) {
  struct Case { int d; double lo, hi; };
  const Case cases[] = {{2, 0.50, 0.57}, {3, 0.45, 0.50}, {4, 0.45, 0.50}, {7, 0.40, 0.45}, {12, 0.35, 0.40},
                        {18, 0.30, 0.35}, {25, 0.20, 0.30}};
  for (const Case& c : cases) {
    for (std::uint32_t seed = 1; seed < 60; ++seed) {
      kv::srand(seed);
      const double h = tac_hit_chance(50, 1, c.d, 1, 1);
      EXPECT_GE(h, c.lo - 1e-9) << c.d;
      EXPECT_LE(h, c.hi + 1e-9) << c.d;
      // One draw, from the range of the band.
      kv::srand(seed);
      const int lo = c.d <= 2 ? 0 : c.d <= 5 ? 0 : c.d <= 9 ? 5 : c.d <= 14 ? 10 : c.d <= 20 ? 15 : 20;
      const int hi = c.d <= 2 ? 7 : c.d <= 5 ? 5 : c.d <= 9 ? 10 : c.d <= 14 ? 15 : c.d <= 20 ? 20 : 30;
      const double r = rand_range(lo, hi) * 0.1 * (c.d <= 2 ? -1 : 1);
      EXPECT_DOUBLE_EQ(h, 0.5 + (0 - r - 0) * 0.1);
    }
  }
  // Skill and move type, times the elements.
  kv::srand(5);
  // Skill 3 adds 2, move type 0 adds 1, and the draw for distance 4 is taken off. The sum is
  // scaled by 0.1, added to the accuracy of 0.4 and multiplied by the 3 elements.
  const double h = tac_hit_chance(40, 3, 4, 0, 3);
  kv::srand(5);
  EXPECT_DOUBLE_EQ(h, (0.4 + (2 - rand_range(0, 5) * 0.1 + 1) * 0.1) * 3);
  EXPECT_EQ(tac_defence_value(5, 0, 2, 3), 3 * (-1 + 1 + 5));
}

// The four possible results are not equally likely: over 400 seeds the lower ones must come up
// more often. The assertion leaves the test on any other value, so v / 10 stays within the array.
TEST(TacCombat, RandomScaleGivesHalfToFourFifths) {
  int seen[11] = {};
  for (std::uint32_t s = 0; s < 400; ++s) {
    kv::srand(s);
    const int v = tac_rand_scale(100);
    ASSERT_TRUE(v == 50 || v == 60 || v == 70 || v == 80) << v;
    ++seen[v / 10];
  }
  EXPECT_GT(seen[5], seen[7]);
  EXPECT_GT(seen[6], seen[8]);
}

TEST_F(TacTest, EngagementDamageDefenceAndReturnFire) {
  blank_map(0);
  TAC_UNIT& a = put(0, 0x401, 0, 5, 5, 1);  // cruiser: 110 power vs ships, reach 4
  TAC_UNIT& d = put(1, 0x401, 1, 7, 5, 0);  // destroyer: 60 power, reach 3
  a.target = 1;
  kv::srand(11);
  ASSERT_EQ(ctl().Attack(a, 0), 1);
  EXPECT_LT(+d.slot[0].strength, 100);
  EXPECT_LT(+a.slot[0].strength, 200);  // the destroyer fired back
  EXPECT_EQ(+a.slot[0].weapon[2].uses, 13);
  EXPECT_EQ(+a.slot[0].weapon[2].countdown, 2);  // the plain reload time
  // Replayed by hand: one draw each way at distance 2.
  TAC_UNIT a2 = a, d2 = d;
  (void)a2;
  (void)d2;
  // The attacker's draw is the first after the seed, so one draw is enough to replay the
  // defender's loss. With a draw of 0 the factor is 0.55, 0.55 * 110 = 60.5 is cut to 60, and less
  // 6 for defence the damage is 54.
  kv::srand(11);
  const double h = (0.55 + (0 + rand_range(0, 7) * 0.1 - 0) * 0.1);
  const int q = static_cast<int>(std::trunc(h * 110));
  const int dmg = q - 6;  // the destroyer's defence against ships, skill 1, cruising
  EXPECT_EQ(+d.slot[0].strength, 100 - dmg);
}

TEST_F(TacTest, StrongDefenceAndNegativeFactorsDoNoDamage) {
  blank_map(0);
  TAC_UNIT& a = put(0, 0x401, 0, 5, 5, 0);
  TAC_UNIT& d = put(1, 0x401, 1, 6, 5, 0);
  // Damage is attack less defence, so a defence of 500 would make it negative. It has to be held
  // at 0, or the hit would add strength.
  d.slot[0].defence[2] = 500;  // defence beyond any attack
  a.target = 1;
  ctl().Attack(a, 0);
  EXPECT_EQ(+d.slot[0].strength, 100);
  // An accuracy of 0 by a green, slow crew at long range gives a negative
  // factor: held at 0, never wrapped to a huge damage.
  TAC_UNIT& air = put(2, 0x201, 0, 10, 10, 1, 20);
  TAC_UNIT& ship = put(3, 0x401, 1, 10, 15, 0);
  air.skill = 0;
  // The ship is five cells away, so the reach is raised to 10 to make sure the weapon is in range.
  // With the ship's defence at 0 as well, only the limit on the factor can explain an unharmed
  // ship.
  air.slot[0].weapon[2].reach = 10;
  air.set_move_type(0);
  air.slot[0].weapon[2].accuracy = 0;
  ship.slot[0].defence[2] = 0;
  ship.slot[0].weapon[0].power = ship.slot[0].weapon[1].power = 0;
  air.target = 3;
  ctl().Attack(air, 0);
  EXPECT_EQ(+ship.slot[0].strength, 100);
}

// The launch spends one use and creates the torpedo as a unit of its own, which remembers the
// launch cell. It then moves under Execute like any other unit, strikes the ship and frees its
// slot, while the submarine takes no damage.
TEST_F(TacTest, TorpedoHitUsesTheLaunchDistanceAndDrawsNoReturnFire) {
  blank_map(0);
  TAC_UNIT& sub = put(0, 0x800, 0, 5, 5);
  TAC_UNIT& ship = put(1, 0x401, 1, 9, 5);
  sub.dest_x = 9;
  sub.dest_y = 5;
  ASSERT_EQ(ctl().LaunchTorpedo(sub), 1);
  EXPECT_EQ(+sub.slot[0].weapon[2].uses, 3);
  TAC_UNIT* t = nullptr;
  for (int i = 0; i < TAC_UNIT_PLAY; ++i)
    if (tac_unit(i)->kind() == TK_TORPEDO) t = tac_unit(i);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(+t->launch_x, 5);
  EXPECT_EQ(+t->order_state, OS_MOVE);
  EXPECT_EQ(+t->slot[0].weapon[2].power, 240);
  // The torpedo runs to the ship and strikes it.
  const int ship_before = ship.slot[0].strength;
  const int sub_before = sub.slot[0].strength;
  // The pointer refers to a unit slot, so it can still be read after the torpedo is removed. A
  // type of 0 ends the loop; 30 calls are the limit if it fails to arrive.
  for (int k = 0; k < 30 && t->type; ++k) ctl().Execute(*t);
  EXPECT_EQ(+t->type, 0);  // removed after the hit
  EXPECT_LT(+ship.slot[0].strength, ship_before);
  EXPECT_EQ(+sub.slot[0].strength, sub_before);
  // The hit factor at launch distance 4.
  TAC_ENGAGE e;
  TAC_UNIT torp{};
  torp.type = 0x2000;
  torp.slot[0].index = 0;
  torp.slot[0].strength = 1;
  torp.slot[0].weapon[2] = tacfx::weapon(240, 60, 0, 1, 0);
  // Zeroed memory would leave index 0 in these slots, which is a valid ship number. Only -1 marks
  // them as empty.
  for (int j = 1; j < 6; ++j) torp.slot[j].index = -1;
  ship.slot[0].strength = 100;
  ASSERT_TRUE(TacController::Build(e, torp, ship, 0, 1, 3));
  EXPECT_EQ(+e.d[0].chosen, 255);  // the ship does not fire back
  EXPECT_EQ(+e.d[0].defence, 0);
}

// The classes are -1 for no usable weapon, 0 for out of reach, 1 for in reach but reloading and 2
// for ready to fire. Uses are checked ahead of the countdown, so an empty weapon gives -1 and not
// 1.
TEST_F(TacTest, AttackClassAndWeaponChoice) {
  blank_map(0);
  TAC_UNIT& sub = put(0, 0x800, 0, 5, 5);
  TAC_UNIT& ship = put(1, 0x401, 1, 6, 5);
  EXPECT_EQ(ctl().AttackClass(sub, ship), -1);  // submarines fire at ships only with torpedoes
  EXPECT_EQ(ctl().AttackClass(ship, sub), 2);
  TAC_UNIT& far = put(2, 0x401, 1, 20, 5);
  EXPECT_EQ(ctl().AttackClass(far, sub), 0);
  ship.slot[0].weapon[3].countdown = 1;
  EXPECT_EQ(ctl().AttackClass(ship, sub), 1);
  ship.slot[0].weapon[3].countdown = 0;
  ship.slot[0].weapon[3].uses = 0;  // no uses: never chosen, whatever the countdown
  EXPECT_EQ(ctl().AttackClass(ship, sub), -1);
  // The lowest 16-bit value stands for an impossible attack, so it loses any comparison with a
  // real damage figure.
  EXPECT_EQ(ctl().ExpectedDamage(sub, ship), -32768);
}

TEST_F(TacTest, TargetChoiceByCodeWithItsFallbacks) {
  blank_map(0);
  TAC_UNIT& air = put(0, 0x201, 0, 10, 10, 1, 10);
  put(1, 0x401, 1, 12, 10, 0);                   // destroyer, group 1
  TAC_UNIT& ca = put(2, 0x400, 1, 9, 10, 1);     // cruiser, group 0, stronger and nearer
  TAC_UNIT& cv = put(3, 0x402, 1, 16, 16, 2);    // carrier, group 2
  put(4, 0x201, 1, 11, 11, 0, 5);                // fighters
  air.set_code(6);
  EXPECT_EQ(ctl().ChooseTarget(air), 2);  // the strongest warship
  air.set_code(8);
  EXPECT_EQ(ctl().ChooseTarget(air), 3);
  air.set_code(9);
  EXPECT_EQ(ctl().ChooseTarget(air), 3);
  // Code 9 with its carrier already targeted falls back to its second pass.
  TAC_UNIT& other = put(5, 0x201, 0, 1, 1, 1, 10);
  // A friendly unit already has the carrier as its target, so the first pass passes over it. The
  // second pass accepts such targets and the carrier is chosen after all.
  other.target = 3;
  kv::srand(3);
  EXPECT_EQ(ctl().ChooseTarget(air), 3);
  // No transports for code 10: the general choice.
  air.set_code(10);
  EXPECT_NE(ctl().ChooseTarget(air), 0xFFFF);
  (void)ca;
  (void)cv;
}

// ---- automatic control -----------------------------------------------------------

TEST_F(TacTest, EndCountCodes) {
  blank_map(0);
  TacController& c = ctl();
  TAC_UNIT& jp = put(0, 0x401, 0, 2, 2);
  TAC_UNIT& al = put(1, 0x401, 1, 20, 20);
  EXPECT_EQ(c.EndCount(), 0);
  // Nobody can hurt anybody: stalemate.
  for (TAC_UNIT* u : {&jp, &al})
    for (auto& w : u->slot[0].weapon) w.uses = 0;
  EXPECT_EQ(c.EndCount(), 16);
  al.slot[0].strength = 0;
  EXPECT_EQ(c.EndCount(), 2);
  jp.slot[0].strength = 0;
  EXPECT_EQ(c.EndCount(), 1);  // both gone: side 0 is counted first
  TAC_UNIT& esc = put(2, 0x401, 0, 0, 5);
  esc.state = static_cast<u8>(esc.state | SB_GONE);
  // An escaped unit is not alive, so side 0 still counts as gone; the escape adds 32 to the 1.
  EXPECT_EQ(c.EndCount(), 33);
}

// The stored ratio is a threshold for automatic units: at 50 they attack, at 49 they hold back,
// and Decide makes them escape at move type 2, which has the shortest interval. tac_force_ratio
// computes the figure itself, and only stance 7 looks at the two sides: one destroyer against one
// gives 100.
TEST_F(TacTest, ForceRatioFortyNineHoldsBackFiftyAttacks) {
  blank_map(0);
  TAC_UNIT& jp = put(0, 0x401, 0, 5, 5);
  put(1, 0x401, 1, 8, 5);
  jp.state = static_cast<u8>(jp.state | SB_AUTO);
  tac_session().force_ratio = 49;
  EXPECT_EQ(ctl().AutoAttack(jp), 0);
  tac_session().force_ratio = 50;
  EXPECT_EQ(ctl().AutoAttack(jp), 1);
  EXPECT_EQ(+jp.target, 1);
  EXPECT_EQ(+jp.order_flags, OF_ATTACK);
  EXPECT_EQ(+jp.retarget, 68 - 3);
  // At 49 an automatic unit escapes when it can move.
  tac_cancel_orders(jp);
  tac_session().force_ratio = 49;
  ctl().Decide(jp);
  EXPECT_EQ(+jp.order_flags, OF_ESCAPE);
  EXPECT_EQ(jp.get_move_type(), 2u);
  // Stance 6 gives 100 and 8 gives 0 whatever the counts.
  tac_session().launch.force_a.side = 0;
  tac_session().launch.force_a.stance = 6;
  EXPECT_EQ(tac_force_ratio(), 100);
  tac_session().launch.force_a.stance = 8;
  EXPECT_EQ(tac_force_ratio(), 0);
  tac_session().launch.force_a.stance = 7;
  EXPECT_EQ(tac_force_ratio(), 100);
  tac_unit(1)->slot[0].strength = 0;
  EXPECT_EQ(tac_force_ratio(), 100);  // no Allied unit: no division
}

TEST_F(TacTest, ExecuteByOrderState) {
  blank_map(0);
  ctl().range.PrepareTerrain();
  TAC_UNIT& u = put(0, 0x401, 0, 5, 5);  // interval 2
  TAC_UNIT& e = put(1, 0x401, 1, 5, 15);
  // Moving: one cell every third step.
  u.order_state = OS_MOVE;
  u.dest_x = 5;
  u.dest_y = 12;
  // An interval of 2 means two steps of waiting and a move on the third, which gives steps 3, 6
  // and 9.
  int moved_at[3], n = 0;
  for (int step = 1; step <= 9; ++step) {
    const std::uint16_t before = tac_unit_cell(u);
    ctl().Execute(u);
    if (tac_unit_cell(u) != before && n < 3) moved_at[n++] = step;
  }
  ASSERT_EQ(n, 3);
  EXPECT_EQ(moved_at[0], 3);
  EXPECT_EQ(moved_at[1], 6);
  EXPECT_EQ(moved_at[2], 9);
  // Attacking in reach fires; out of reach closes in; without a live target arrives.
  tac_cancel_orders(u);
  u.order_state = OS_ATTACK;
  u.order_flags = OF_ATTACK;
  u.target = 1;
  ctl().Execute(u);
  EXPECT_EQ(+u.order_state, OS_MOVE);  // out of reach: close in
  // The three moves took the unit from row 5 to row 8. Placing the enemy on row 10 brings it
  // within reach, so the same order now fires instead of closing in.
  tac_place_unit(e, tac_pack(5, 10));
  u.order_state = OS_ATTACK;
  const int before = e.slot[0].strength;
  kv::srand(2);
  ctl().Execute(u);
  EXPECT_LT(+e.slot[0].strength, before);
  e.slot[0].strength = 0;
  ctl().Execute(u);
  EXPECT_EQ(+u.order_state, OS_IDLE);
  // Waiting: fires at the nearest enemy in reach.
  TAC_UNIT& e2 = put(2, 0x401, 1, 6, 7);
  tac_cancel_orders(u);
  u.order_flags = OF_WAIT;
  u.order_state = OS_WAIT;
  // The shot above left a reload countdown running, and a waiting unit could not fire until it ran
  // out.
  for (auto& s : u.slot) for (auto& w : s.weapon) w.countdown = 0;
  ctl().Execute(u);
  EXPECT_LT(+e2.slot[0].strength, 100);
  // Escaping on the border leaves the map.
  TAC_UNIT& b = put(3, 0x401, 0, 0, 20);
  b.order_state = OS_ESCAPE;
  b.order_flags = OF_ESCAPE;
  ctl().Execute(b);
  EXPECT_TRUE(b.state & SB_GONE);
  EXPECT_FALSE(tac_alive(b));
  EXPECT_EQ(tac_session().map.occupant(0, 20), -1);
}

// The flag holds the purpose of an order and the state its current stage. Arriving from a move
// starts the stage that the flag names; arriving in that stage ends the order, clearing flags and
// target. A move without a flag ends at once.
TEST_F(TacTest, OrderArrivedAdvancesByTheFlags) {
  blank_map(0);
  TAC_UNIT& u = put(0, 0x401, 0, 5, 5);
  struct Case { unsigned flags; int state, state_after; unsigned flags_after; };
  const Case cases[] = {{OF_ATTACK, OS_MOVE, OS_ATTACK, OF_ATTACK}, {OF_ATTACK, OS_ATTACK, OS_IDLE, 0},
                        {OF_LAUNCH, OS_MOVE, OS_LAUNCH, OF_LAUNCH}, {OF_LAUNCH, OS_LAUNCH, OS_IDLE, 0},
                        {OF_WAIT, OS_MOVE, OS_WAIT, OF_WAIT},       {OF_ESCAPE, OS_MOVE, OS_ESCAPE, OF_ESCAPE},
                        {OF_ESCAPE, OS_ESCAPE, OS_IDLE, 0},         {0, OS_MOVE, OS_IDLE, 0}};
  for (const Case& c : cases) {
    u.order_flags = static_cast<u16>(c.flags);
    u.order_state = static_cast<u8>(c.state);
    u.target = 3;
    ctl().OrderArrived(u);
    EXPECT_EQ(+u.order_state, +c.state_after) << c.flags << " " << c.state;
    EXPECT_EQ(+u.order_flags, +c.flags_after) << c.flags << " " << c.state;
    if (!c.flags_after) {
      EXPECT_EQ(+u.target, -1);
    }
  }
}

// A player's unit with no order is handed to automatic control on the next step, but waiting
// counts as an order and keeps the unit under the player. Step returns the pause bits and does
// nothing while one is set.
TEST_F(TacTest, StepTurnsAFinishedPlayerUnitAutomaticButNotAWaitingOne) {
  blank_map(0);
  ctl().range.PrepareTerrain();
  TAC_UNIT& a = put(0, 0x401, 0, 5, 5);
  TAC_UNIT& w = put(1, 0x401, 0, 8, 8);
  put(2, 0x401, 1, 30, 30);
  w.order_flags = OF_WAIT;
  w.order_state = OS_WAIT;
  ctl().Step();
  EXPECT_TRUE(a.state & SB_AUTO);
  EXPECT_FALSE(w.state & SB_AUTO);
  ctl().SetPause(4, true);
  EXPECT_EQ(ctl().Step(), 4);
  ctl().SetPause(4, false);
  EXPECT_EQ(ctl().Step(), 0);
}

TEST_F(TacTest, UsesAboveTwoHundredFiftyFiveSurviveAnEngagement) {
  blank_map(0);
  TAC_UNIT& a = put(0, 0x401, 0, 5, 5, 1);
  put(1, 0x401, 1, 7, 5, 0);
  // 300 does not fit in a byte: cut to eight bits it would be 44, and one shot would leave 43
  // instead of 299.
  a.slot[0].weapon[2].uses = 300;
  a.target = 1;
  ctl().Attack(a, 0);
  EXPECT_EQ(+a.slot[0].weapon[2].uses, 299);
}

TEST_F(TacTest, OccupancyRebuiltFromLiveUnitsOnly) {
  blank_map(0);
  TAC_UNIT& live = put(0, 0x401, 0, 5, 5);
  // Sharing a cell with a live unit in an earlier slot shows that the dead one is skipped; if it
  // were entered, the later slot would overwrite the 0 with 1.
  TAC_UNIT& dead = put(1, 0x401, 0, 5, 5);  // later slot, same cell
  dead.slot[0].strength = 0;
  TAC_UNIT& gone = put(2, 0x401, 1, 8, 8);
  gone.state = static_cast<u8>(gone.state | SB_GONE);
  TAC_UNIT& torpedo = put(3, 0x401, 1, 9, 9);
  torpedo.type = 0x2000;  // torpedoes take no cell
  tac_session().map.rebuild_occupancy();
  EXPECT_EQ(+tac_session().map.occ(5, 5)->occupant, 0);
  EXPECT_EQ(+tac_session().map.occ(8, 8)->occupant, -1);
  EXPECT_EQ(+tac_session().map.occ(9, 9)->occupant, -1);
  (void)live;
}

TEST_F(TacTest, AnAircraftTemplateOfStrengthZeroCountsAsOne) {
  blank_map();
  ASSERT_EQ(tac_oneship_load(), 1);
  // The template is changed in place before the unit is built. The share of one aircraft is raised
  // to 1, so five aircraft still count as five; a share of 0 would give the count nothing to
  // divide by.
  const_cast<TAC_SLOT*>(tac_template(TK_AIR, 0, 0))->strength = 0;
  fx::formation(0, 0, 0, 0, {fx::member(0, {5, 0, 0, 0})});
  ASSERT_TRUE(tac_make_air(TAC_LAUNCH_FORCE{0, 0, 1, 0, 6, 0, {}}));
  EXPECT_EQ(+tac_unit(0)->slot[0].one, 1);
  EXPECT_EQ(tac_aircraft_count(*tac_unit(0)), 5);
}

// A shape is a number of units and a capacity for each. Ships are dealt out evenly until that
// batch is full, and the rest start a new one: in group 4, nine ships give 3, 2, 2, 2, while 25
// fill four units of six and leave one over.
TEST_F(TacTest, EveryGroupShape) {
  blank_map();
  ASSERT_EQ(tac_oneship_load(), 1);
  fx::ship_class(0, 3, TYPE_LIGHT_CARRIER, 200);
  fx::ship_class(0, 4, TYPE_TRANSPORT, 100);
  struct Case { int cls, n; bool sub; std::vector<int> sizes; };
  const Case cases[] = {
      {1, 3, false, {1, 1, 1}},        // group 0: units of one ship
      {0, 5, false, {2, 1, 1, 1}},     // group 1: four units of four, dealt out
      {2, 3, false, {1, 1, 1}},        // group 2: units of one
      {3, 5, false, {2, 2, 1}},        // group 3: two units of two
      {4, 9, false, {3, 2, 2, 2}},     // group 4: four units of six
      {4, 25, false, {6, 6, 6, 6, 1}},
      {0, 5, true, {2, 1, 1, 1}},      // submarines: four units of four
  };
  for (const Case& c : cases) {
    tac_units_clear_all();
    if (c.sub) fx::subfleet(0, 1);
    else fx::fleet(0, 1);
    for (int i = 0; i < c.n; ++i) {
      const int s = 300 + i;
      // The same ship numbers are made again in each case with that case's kind and class.
      // Submarines hang on the single list of their own fleet type, ships on the second list of a
      // surface fleet.
      fx::ship(0, s, c.sub ? KIND_SUBMARINE : KIND_WARSHIP, c.cls);
      if (c.sub) ship_list_add(&campaign().sf[0][1].list_head, s, 0);
      else ship_list_add(&campaign().tf[0][1].list_head[1], s, 0);
    }
    if (c.sub) tac_make_sf(TAC_LAUNCH_FORCE{0, 1, 1, 0, 6, 0, {}});
    else tac_make_tf(TAC_LAUNCH_FORCE{0, 1, 1, 0, 6, 0, {}});
    std::vector<int> sizes;
    for (int i = 0; i < TAC_UNIT_PLAY; ++i)
      if (tac_unit(i)->type) sizes.push_back(tac_ships_occupied(*tac_unit(i)));
    EXPECT_EQ(sizes, c.sizes) << c.cls << " x " << c.n;
  }
}
