// The Allied air-strike planning and the forward transfers.
#include <gtest/gtest.h>

#include "ac_stack.h"
#include "ai_fixtures.h"
#include "air_formation.h"
#include "air_strike_plans.h"
#include "platform/host.h"
#include "random.h"
#include "ship_list.h"

namespace {

using aifx::base_at;

constexpr int kBomber = 5;          // land bomber: loadout 2 weapon 2 x 4, third value 10
constexpr int kCarrierBomber = 6;   // carrier bomber: loadout 2 weapon 3 x 1, third value 4
constexpr int kCarrierClass = 3;

// Loadout 2 carries the striking power in these tests. The land bomber's loadout 0 reaches 5000
// but has no weapon, which lets the power test show that the longer range does not help an unarmed
// loadout.
void bomber_types() {
  AC_TYPE& b = fx::ac_type(1, kBomber, 4, 1);
  b.eqd[0] = EQD{0, 0, 0, 5000, 1, 1};
  b.eqd[2] = EQD{2, 4, 10, 3000, 1, 1};
  AC_TYPE& c = fx::ac_type(1, kCarrierBomber, 5, 1);
  c.eqd[2] = EQD{3, 1, 4, 3000, 1, 1};
}

// An Allied airfield of the nation with n ready bombers.
BS_DATA& airfield(int idx, int nation, int n, int x, int y) {
  // troops[2] and af_cap must both be above zero, or the base has no striking power at all. Tests
  // that need a different capacity change it through the returned reference.
  BS_DATA& b = base_at(idx, nation, 10, x, y);
  b.troops[2] = 2;
  b.af_cap = 500;
  // With n = 0 the first stack stays free, for tests that place their own aircraft afterwards.
  if (n > 0) fx::stack(b.ac[0], kBomber, n);
  return b;
}

// An Allied task force in slot tf with one carrier (ship `ship`) of n
// carrier bombers in the given state.
TF_DATA& carrier_force(int tf, int ship, int n, int x, int y, int state = ST_INTACT) {
  fx::ship_class(1, kCarrierClass, TYPE_CARRIER, 300, 30, 80);
  SHIP_DATA& s = fx::ship(1, ship, KIND_CARRIER, kCarrierClass, state);
  fx::stack(s.ac[0], kCarrierBomber, n);
  TF_DATA& f = fx::fleet(1, tf);
  f.x = static_cast<i16>(x);
  f.y = static_cast<i16>(y);
  // The ship must be linked into the fleet's carrier list, since its aircraft count for the fleet
  // only through that list.
  ship_list_add(&f.list_head[0], ship, 1);
  return f;
}

void strike_campaign() {
  aifx::campaign_at_war();
  bomber_types();
  // All Allied formation slots are freed, so the first formation made in a test is number 0, where
  // the tests look for it.
  for (auto& f : campaign().af[1]) f.exists = 0;
}

TEST(AiStrike, RadiusByTurn) {
  // Rows are paired on both sides of each change: nation 2 steps at turns 40 and 340, nation 4 at
  // 60 and 334. Nations 1 and 7 get radius 0, as does nation 6 before turn 130.
  const struct {
    int nation, turn, radius;
  } rows[] = {{2, 0, 1085},  {2, 39, 1085},  {2, 40, 1610},  {2, 339, 1610}, {2, 340, 3300},
              {3, 40, 1610},  {4, 59, 1165},  {4, 60, 3280},  {4, 333, 3280}, {4, 334, 3300},
              {5, 500, 1100}, {6, 129, 0},    {6, 130, 1690}, {6, 340, 3300}, {1, 100, 0},
              {7, 100, 0}};
  for (const auto& r : rows)
    EXPECT_EQ(strike_radius(r.nation, r.turn), r.radius) << r.nation << " turn " << r.turn;
}

TEST(AiStrike, PlanningTables) {
  // first and last are chain rows, both included. Nation 4 has none in kind 2, which is given as 0
  // and -1 so that a loop from first to last does not run at all.
  const struct {
    int kind, nation, limit, cap, first, last;
  } rows[] = {{0, 2, 1, 4, 0, 3},  {0, 3, 1, 2, 4, 5},   {0, 4, 1, 1, 6, 7},
              {1, 5, 1, 1, 8, 8},  {1, 6, 1, 1, 9, 9},   {2, 2, 4, 4, 0, 3},
              {2, 3, 4, 4, 5, 9},  {2, 4, 0, 0, 0, -1},  {3, 2, 1, 4, 0, 6},
              {3, 3, 1, 2, 7, 13}, {3, 4, 1, 1, 14, 15}, {3, 5, 1, 1, 16, 16},
              {3, 6, 1, 1, 17, 17}};
  for (const auto& r : rows) {
    EXPECT_EQ(strike_limit(r.kind, r.nation), r.limit) << r.kind << "/" << r.nation;
    EXPECT_EQ(formation_cap(r.kind, r.nation), r.cap) << r.kind << "/" << r.nation;
    int first = 0, last = 0;
    nation_chains(r.kind, r.nation, &first, &last);
    EXPECT_EQ(first, r.first) << r.kind << "/" << r.nation;
    EXPECT_EQ(last, r.last) << r.kind << "/" << r.nation;
  }
  EXPECT_EQ(forward_chain_count(0), 10);
  EXPECT_EQ(forward_chain_count(2), 10);
  EXPECT_EQ(forward_chain_count(3), 19);
  // Rows count from 0, so 19 is the first index past the end of kind 3 and gives a null pointer.
  EXPECT_EQ(forward_chain(3, 19), nullptr);

  // Rows differ between kinds 0 and 1; the twelfth value names the last base.
  const struct {
    int kind, row, last_index, last_base;
  } chains[] = {{0, 1, 2, 134}, {1, 1, 4, 127}, {0, 4, 9, 6},  {3, 11, 10, 160},
                {2, 4, 0, 92},  {3, 18, 0, 92}, {2, 9, 4, 154}, {3, 2, 4, 164}};
  for (const auto& c : chains) {
    const i16* row = forward_chain(c.kind, c.row);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row[CHAIN_LEN - 1], c.last_index) << c.kind << "/" << c.row;
    EXPECT_EQ(row[c.last_index], c.last_base) << c.kind << "/" << c.row;
    // A shorter chain is closed by -1. A chain that runs up to index 10 has no room for it,
    // because the next cell already holds the last index.
    if (c.last_index < CHAIN_LEN - 2) {
      EXPECT_EQ(row[c.last_index + 1], -1);
    }
  }
}

TEST(AiStrike, TargetListKeepsTheBestFour) {
  StrikeTarget list[STRIKE_TARGETS];
  strike_targets_clear(list);
  strike_target_insert(list, 10, 200, 200);  // a base target of exactly 200 never enters
  EXPECT_EQ(list[0].index, -1);
  // The last argument is a limit that the score must exceed, so 201 is the lowest base score that
  // enters.
  strike_target_insert(list, 11, 201, 200);
  strike_target_insert(list, 12, 500, 200);
  strike_target_insert(list, 13, 300, 200);
  strike_target_insert(list, 14, 300, 200);  // equal scores keep the earlier first
  strike_target_insert(list, 15, 250, 200);  // the last entry falls off
  // Before the last insertion the list is 500, 300, 300, 201; the 250 then pushes out the 201.
  const int want[4][2] = {{12, 500}, {13, 300}, {14, 300}, {15, 250}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list[i].index, want[i][0]) << i;
    EXPECT_EQ(list[i].score, want[i][1]) << i;
  }
  StrikeTarget fleets[STRIKE_TARGETS];
  strike_targets_clear(fleets);
  // Fleets use -1 as the limit, so even a worthless one can be a target, while a base has to pass
  // 200.
  strike_target_insert(fleets, 3, 0, -1);  // a fleet target with score 0 enters
  EXPECT_EQ(fleets[0].index, 3);
}

TEST(AiStrike, StrikingPower) {
  strike_campaign();
  BS_DATA& b = airfield(100, 2, 7, 0, 0);
  // 7 ready x weapon 2 x third value 10; aircraft under repair do not count.
  b.ac[0].count[2] = 5;
  EXPECT_EQ(bs_bompow_get(100, 1000, 1, 2), 140);
  EXPECT_EQ(bs_bompow_get(100, 3001, 1, 2), 0);  // out of the loadout's range
  b.troops[2] = 0;
  EXPECT_EQ(bs_bompow_get(100, 1000, 1, 2), 0);
  // The first condition is restored before the second is broken, so the zero below can come only
  // from the missing airfield capacity.
  b.troops[2] = 1;
  b.af_cap = 0;
  EXPECT_EQ(bs_bompow_get(100, 1000, 1, 2), 0);

  carrier_force(0, 10, 6, 0, 0);
  EXPECT_EQ(tf_bompow_get(0, 1000, 1, 3), 6 * 3 * 4);
  // Medium damage takes the carrier's aircraft out of the sum, though they are still aboard;
  // before it the power was 72.
  ship_data_get(1, 10).set_STATE(ST_MEDIUM);
  EXPECT_EQ(tf_bompow_get(0, 1000, 1, 3), 0);
}

TEST(AiStrike, TargetValues) {
  strike_campaign();
  BS_DATA& t = base_at(1, 0, 7);
  t.stock[GOODS_AMMO] = 5500;
  t.defences = 25;
  t.factory_cap = 3;
  t.troops[1] = 4;
  t.troops[2] = 2;
  t.af_cap = 60;
  fx::stack(t.ac[0], kBomber, 9);
  // The value has a random part, fixed here at 37. Airfield capacity 60 and the 9 aircraft enter
  // as they stand, and the whole comes to 188.
  fx::seed_roll(37);
  // 37 + 5 + 2 + (7 + 6) x 5 + 8 + 2 + 60 + 9
  EXPECT_EQ(bs_target_value(1), 37 + 5 + 2 + 65 + 8 + 2 + 60 + 9);

  TF_DATA& j = fx::fleet(0, 4);
  j.aircraft = 30;
  fx::ship_class(0, 1, TYPE_CARRIER, 300);
  fx::ship_class(0, 2, TYPE_DESTROYER, 40);
  fx::ship(0, 1, KIND_CARRIER, 1);
  fx::ship(0, 2, KIND_WARSHIP, 2);
  fx::ship(0, 3, KIND_WARSHIP, 2);
  ship_list_add(&j.list_head[0], 1, 0);
  ship_list_add(&j.list_head[1], 2, 0);
  ship_list_add(&j.list_head[1], 3, 0);
  // The roll of 5 and the 30 aircraft are added unchanged to the shares of the ships, which makes
  // 235.
  fx::seed_roll(5);
  EXPECT_EQ(tf_target_value(4), 150 + 10 + 40 + 30 + 5);

  // A task force on mission 1 against the base, or 3 against the fleet.
  EXPECT_EQ(mission_target_bonus(1, 0), 0);
  fx::fleet(1, 2);
  tf_mission_set(2, 1, 1, 0);
  EXPECT_EQ(mission_target_bonus(1, 0), 1000);
  // The second argument tells a base from a fleet, so the same number 1 taken as a fleet earns no
  // bonus.
  EXPECT_EQ(mission_target_bonus(1, 1), 0);
  tf_mission_set(2, 3, 4, 0);
  EXPECT_EQ(mission_target_bonus(4, 1), 1000);
  // The mission data stays in the slot after the fleet is gone, so the bonus must check exists
  // first.
  campaign().tf[1][2].exists = 0;
  EXPECT_EQ(mission_target_bonus(4, 1), 0);
}

TEST(AiStrike, NearestSourceAndStrongest) {
  strike_campaign();
  base_at(1, 0, 5, 1000, 1000);  // the Japanese target
  airfield(100, 2, 10, 1500, 1000);
  // This base has twice the bombers of base 100, so it would win the choice below if af_sent did
  // not rule it out.
  airfield(101, 2, 20, 1700, 1000).af_sent = 1;  // a formation out: no source
  EXPECT_EQ(near_dist(1, 0, 2), 500);
  // 32767 means that the nation has no source at all.
  EXPECT_EQ(near_dist(1, 0, 3), 32767);

  int from_fleet = -1, distance = -1;
  EXPECT_EQ(max_acpow(0, 1, 2, 1085, &from_fleet, &distance), 100);
  EXPECT_EQ(from_fleet, 0);
  EXPECT_EQ(distance, 500);
  // The source is exactly 500 away, and a distance equal to the radius is already too far.
  EXPECT_EQ(max_acpow(0, 1, 2, 500, &from_fleet, &distance), -1);  // the radius is strict

  // A task force of equal power loses to the base; a stronger one wins.
  // Base: 10 x 2 x 10 = 200. Carrier bombers: n x 3 x 4.
  TF_DATA& f = carrier_force(0, 10, 17, 1200, 1000);  // 204
  EXPECT_EQ(near_dist(1, 0, 2), 200);
  EXPECT_EQ(max_acpow(0, 1, 2, 1085, &from_fleet, &distance), 0);
  EXPECT_EQ(from_fleet, 1);
  EXPECT_EQ(distance, 200);
  // acted does for a task force what af_sent does for a base. With the fleet out, both the nearest
  // distance and the choice go back to base 100.
  f.acted = 1;  // launched this phase: neither near nor a source
  EXPECT_EQ(near_dist(1, 0, 2), 500);
  EXPECT_EQ(max_acpow(0, 1, 2, 1085, &from_fleet, &distance), 100);
  f.acted = 0;
  // The fleet is nearer, at 200 against 500, but now has less power, so the base is chosen:
  // strength comes before distance.
  ship_data_get(1, 10).ac[0].count[0] = 16;  // 192 < 200
  EXPECT_EQ(max_acpow(0, 1, 2, 1085, &from_fleet, &distance), 100);

  // The log is emptied first, so the two entries below come from these two calls, one for each
  // nation number that is not accepted.
  platform::message_box_log_clear();
  EXPECT_EQ(near_dist(1, 0, 7), 32767);
  EXPECT_EQ(max_acpow(0, 1, 1, 1085, &from_fleet, &distance), -1);
  ASSERT_EQ(platform::message_box_log().size(), 2u);
  EXPECT_EQ(platform::message_box_log()[0].caption, "ERROR");
  EXPECT_NE(platform::message_box_log()[0].text.find("ERROR (7)"), std::string::npos);
  EXPECT_NE(platform::message_box_log()[1].text.find("ERROR (1)"), std::string::npos);
}

TEST(AiStrike, BaseStrikeNeedsFiveArmedAircraft) {
  for (int n : {4, 5}) {
    strike_campaign();
    base_at(1, 0, 5, 1000, 1000);
    BS_DATA& src = airfield(100, 2, n, 1500, 1000);
    // The result is the slot of the new formation, or -1 when no strike can be formed.
    const int f = air_form_atkbs(1, 2, 1085);
    if (n == 4) {
      EXPECT_EQ(f, -1);
      EXPECT_EQ(+src.ac[0].count[0], 4);  // the aircraft stay at the base
      EXPECT_EQ(+src.af_sent, 0);
      EXPECT_EQ(+campaign().af[1][0].exists, 0);
      // A failed attempt must also give back its member storage; a leak here would grow with each
      // refused strike.
      EXPECT_EQ(campaign().members.live(), 0u);
      continue;
    }
    ASSERT_EQ(f, 0);
    const AF_DATA& af = campaign().af[1][0];
    EXPECT_EQ(+af.exists, 1);
    EXPECT_EQ(+af.home_kind, 0);
    EXPECT_EQ(+af.home_index, 100);
    // The route runs from the target back to the home base and is closed by x = -1, while the
    // formation itself starts at home, at 1500.
    EXPECT_EQ(+af.way[0].x, 1000);
    EXPECT_EQ(+af.way[1].x, 1500);
    EXPECT_EQ(+af.way[2].x, -1);
    EXPECT_EQ(+af.x, 1500);
    // This mark keeps the base from being chosen as a source again while its formation is out.
    EXPECT_EQ(+src.af_sent, 1);
    EXPECT_EQ(ac_stack_total(src.ac), 0);
  }
}

TEST(AiStrike, FleetStrikeTakesAircraftFromTheCarriers) {
  for (int n : {4, 9}) {
    strike_campaign();
    base_at(1, 0, 5, 1000, 1000);
    TF_DATA& tf = carrier_force(3, 10, n, 1300, 1000);
    const int f = air_form_atkbs(1, 2, 1085);
    SHIP_DATA& carrier = ship_data_get(1, 10);
    if (n == 4) {
      EXPECT_EQ(f, -1);
      // The aircraft are taken off the carrier before the count is known to be too small, so a
      // refusal has to put them back and leave the fleet free to act.
      EXPECT_EQ(+carrier.ac[0].count[0], 4);  // back aboard
      EXPECT_EQ(+tf.acted, 0);
      EXPECT_EQ(+campaign().af[1][0].exists, 0);
      continue;
    }
    ASSERT_EQ(f, 0);
    const AF_DATA& af = campaign().af[1][0];
    EXPECT_EQ(+af.home_kind, 1);
    EXPECT_EQ(+af.home_index, 3);
    EXPECT_EQ(+af.way[0].x, 1000);
    EXPECT_EQ(+af.way[1].x, 1300);
    EXPECT_EQ(+tf.acted, 1);
    EXPECT_EQ(+carrier.ac[0].count[0], 0);
    int members = 0;
    const AF_MEMBER* m = af_member_array(af, &members);
    ASSERT_EQ(members, 1);
    EXPECT_EQ(+m[0].total, 9);
    // Each member remembers its carrier, so the aircraft can be matched to the right ship later.
    EXPECT_EQ(+m[0].belong_ship_val, 10);
  }
}

TEST(AiStrike, BufsetDropsMembersNoLongerAboard) {
  strike_campaign();
  fx::ship_class(1, kCarrierClass, TYPE_CARRIER, 300, 30, 80);
  SHIP_DATA& s = fx::ship(1, 10, KIND_CARRIER, kCarrierClass);
  fx::stack(s.ac[0], kCarrierBomber, 12);
  AF_MEMBER a = fx::member(kCarrierBomber, {0, 0, 0, 7}, 2);
  AF_MEMBER b = fx::member(kBomber, {0, 0, 0, 3}, 2);
  // Both members claim ship 10, but only the carrier bomber type is really aboard.
  a.belong_ship_val = b.belong_ship_val = 10;
  fx::formation(1, 0, 0, 0, {a, b});
  ac_bufset_af(0);
  // The 7 aircraft of the matching member are taken from the stack of 12.
  EXPECT_EQ(+s.ac[0].count[0], 5);
  int n = 0;
  const AF_MEMBER* m = af_member_array(campaign().af[1][0], &n);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(+m[0].type, kCarrierBomber);
  // The dropped member keeps its place and gets type -1, and the array length stays 2. Code that
  // walks the members has to skip such entries.
  EXPECT_EQ(+m[1].type, -1);
}

// Japanese targets in the navy's sphere and a strong Allied airfield that
// reaches them all.
void many_targets(int fleets) {
  strike_campaign();
  campaign().date.scn_kind = 2;  // four strikes a phase
  for (int k = 0; k < 4; ++k) {
    const int b = aifx::sphere_base(2, k);
    base_at(b, 0, 30, 1000 + 10 * k, 1000).af_cap = 300;
  }
  for (int k = 0; k < fleets; ++k) {
    TF_DATA& j = fx::fleet(0, k);
    j.x = static_cast<i16>(1000 + 10 * k);
    j.y = 1100;
  }
  // 400 bombers leave no doubt about strength; what ends the strikes after the first is that this
  // base may have only one formation out.
  airfield(100, 2, 400, 1400, 1000);
}

TEST(AiStrike, FleetTargetsComeFirst) {
  many_targets(4);
  aifx::Transcript t;
  air_strike_think();
  // One airfield: its one formation goes against a fleet; every further
  // target finds no source.
  int fleet_strikes = 0, base_strikes = 0;
  std::size_t pos = 0;
  const std::string& s = t.text();
  while ((pos = s.find("strike-fleet", pos)) != std::string::npos) ++fleet_strikes, ++pos;
  pos = 0;
  while ((pos = s.find("strike-base", pos)) != std::string::npos) ++base_strikes, ++pos;
  EXPECT_EQ(fleet_strikes, 1) << s;  // one airfield, one formation out
  EXPECT_EQ(base_strikes, 0) << s;

  // With four airfields every strike flies, fleets before bases.
  many_targets(2);
  for (int k = 1; k < 4; ++k) airfield(100 + k, 2, 400, 1400 + k, 1000);
  aifx::Transcript t2;
  air_strike_think();
  const std::string& u = t2.text();
  const auto first_base = u.find("strike-base");
  const auto last_fleet = u.rfind("strike-fleet");
  // Both kinds must be found before the positions are compared, since a missing one gives npos, a
  // very large number.
  ASSERT_NE(first_base, std::string::npos) << u;
  ASSERT_NE(last_fleet, std::string::npos) << u;
  EXPECT_LT(last_fleet, first_base) << u;
  int formations = 0;
  for (const AF_DATA& af : campaign().af[1]) formations += af.exists;
  EXPECT_EQ(formations, 4) << u;
}

TEST(AiStrike, ChinaStrikesFromTurn130) {
  // The base is 500 away in both runs; only the radius changes, from 0 on turn 129 to 1690 on turn
  // 130.
  for (int turn : {129, 130}) {
    strike_campaign();
    campaign().date.turn = static_cast<i16>(turn);
    const int b = aifx::sphere_base(6, 0);
    base_at(b, 0, 30, 1000, 1000).af_cap = 300;
    airfield(100, 6, 50, 1500, 1000);
    air_strike_think();
    EXPECT_EQ(+campaign().af[1][0].exists, turn >= 130 ? 1 : 0) << turn;
  }
}

// Chain row 0 of kind 0 (67 1 23 3) in Allied hands with aircraft at the
// rear and airfields ready at the front.
void chain0(int phase) {
  strike_campaign();
  campaign().news.war_flags = 0;  // transfers go on while not at war
  campaign().date.phase = static_cast<u8>(phase);
  const int bases[4] = {67, 1, 23, 3};
  for (int k = 0; k < 4; ++k) airfield(bases[k], 2, 0, 1000 + 300 * k, 1000).af_cap = 100;
  fx::stack(bs_data_get(67).ac[0], kBomber, 201);
  fx::stack(bs_data_get(23).ac[0], kBomber, 250);
}

TEST(AiStrike, ForwardTransfers) {
  {
    chain0(3);
    aifx::Transcript t;
    air_strike_think();
    // From the front back: 23 -> 3 first, then 67 -> 1; 1 has no aircraft.
    EXPECT_EQ(t.text(), "2 BASE 23 transfer 3\n2 BASE 67 transfer 1\n");
    const AF_DATA& af = campaign().af[1][0];
    // A transferred formation belongs to its destination from the start. Its route has that one
    // point and no way back.
    EXPECT_EQ(+af.home_index, 3);
    EXPECT_EQ(+af.way[0].x, bs_data_get(3).x);
    EXPECT_EQ(+af.way[1].x, -1);
    EXPECT_EQ(+bs_data_get(23).af_sent, 1);
  }
  // Two transfers are possible here, 23 to 3 and 67 to 1, so a change has to block both of them
  // for the transcript to stay empty.
  const struct Case {
    const char* what;
    int phase;
    void (*change)();
  } cases[] = {
      {"phase 2", 2, [] {}},
      {"second base Japanese", 5, [] { bs_data_get(1).nation = 0; bs_data_get(3).nation = 0; }},
      {"first base Japanese", 4, [] { bs_data_get(67).nation = 0; bs_data_get(3).nation = 0; }},
      {"200 aircraft are not enough",
       4,
       [] {
         // Exactly 200 at both rear bases is one too few, as the limit must be passed.
         bs_data_get(67).ac[0].count[0] = 200;
         bs_data_get(23).ac[0].count[0] = 200;
       }},
      {"front airfield below 100",
       4,
       [] {
         bs_data_get(3).af_cap = 99;
         // The two destinations fail for different reasons: base 3 by a capacity of 99, base 1 by
         // having no maintenance troops.
         bs_data_get(1).troops[2] = 0;
       }},
  };
  for (const Case& c : cases) {
    chain0(c.phase);
    c.change();
    aifx::Transcript t;
    air_strike_think();
    EXPECT_EQ(t.text(), "") << c.what;
  }
}

TEST(AiStrike, TransfersShareTheCapWithStrikes) {
  // Nation 3 in kind 0: cap 2, chains 4 and 5. Its one strike counts.
  strike_campaign();
  campaign().date.phase = 4;
  const int t = aifx::sphere_base(3, 1);  // outside the chains
  base_at(t, 0, 30, 1000, 1000).af_cap = 300;
  airfield(130, 3, 50, 1500, 1000);
  const int chain4[] = {64, 120, 11, 104};
  for (int k = 0; k < 4; ++k) {
    // The chain lies more than 5000 away from the Japanese base, beyond any strike radius in the
    // table, so its aircraft can only be used for transfers.
    BS_DATA& b = airfield(chain4[k], 3, 0, 5000 + 300 * k, 5000);
    b.af_cap = 100;
    fx::stack(b.ac[0], kBomber, 300);
  }
  aifx::Transcript tr;
  air_strike_think();
  // The cap of 2 is used up by one strike and one transfer. The front link, 11 to 104, gets the
  // remaining place, and 64 to 120 gets nothing although it has aircraft enough.
  EXPECT_EQ(tr.text(),
            "3 BASE 130 strike-base " + std::to_string(t) + "\n3 BASE 11 transfer 104\n");
}

}  // namespace
