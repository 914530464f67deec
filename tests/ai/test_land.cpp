// The phase dispatcher and the Allied land-attack planning.
#include <gtest/gtest.h>

#include "ai_fixtures.h"
#include "platform/host.h"
#include "ship_list.h"

namespace {

using aifx::base_at;
using aifx::roads;

// Tests that need several attackers also take the bases just after this one, up to 123.
constexpr int kAttacker = 120;  // any base index serves as the Allied attacker

// Side 1 is the Allies. The reference goes straight into the campaign table, so tests can also
// fill slots through it.
LAND_ORDER& order(int slot) { return campaign().land_order[1][slot]; }

TEST(AiThink, OrderLimitsPerNation) {
  // Nations 1 and 7 lie just outside the valid range 2 to 6 and may order nothing.
  const struct {
    int nation, limit;
  } rows[] = {{1, 0}, {2, 1}, {3, 3}, {4, 2}, {5, 3}, {6, 3}, {7, 0}};
  for (const auto& r : rows) EXPECT_EQ(land_order_limit(r.nation), r.limit) << r.nation;

  // Four bases of each nation, each with a weak target in the nation's
  // sphere: the orders stop at the nation's limit.
  for (int nation = 2; nation <= 6; ++nation) {
    aifx::campaign_at_war();
    // Four attackers are one more than the highest limit, 3, so for every nation it is the limit
    // that stops the orders and not a lack of targets.
    for (int k = 0; k < 4; ++k) {
      const int target = aifx::sphere_base(nation, k);
      base_at(kAttacker + k, nation, 30);
      base_at(target, 0, 0).scn_mask = 0;
      roads(kAttacker + k, {target});
    }
    think_land();
    EXPECT_EQ(aifx::orders_in_use(), std::min(4, land_order_limit(nation))) << nation;
  }
}

TEST(AiThink, LandArithmetic) {
  // 11 troops alone: reserve 5, free 6, attack 6, so the target's defence
  // must be below 2.
  EXPECT_TRUE(land_attack_ordered(land_defence(1, 0, 0, false), land_attack_power(6, 0, false)));
  // Attack power 6 beats defence 1 but not defence 2, the same pair as the first two rows below.
  EXPECT_FALSE(land_attack_ordered(land_defence(2, 0, 0, false), land_attack_power(6, 0, false)));

  // Own troops less the reserve give the free troops, and one less than that attacks: 30 - 5 = 25
  // free, 25 sent would break the pattern of 11 giving 6, so the expected strength is simply
  // listed per row. strength and order_ammo are read only where attack is true.
  const struct Case {
    const char* what;
    int own, own_ammo, supply;
    int troops, defences, ammo;
    int other_jp;  // troops of a second Japanese neighbour, -1 none
    bool attack;
    int strength, order_ammo;
  } cases[] = {
      {"11 alone, defence 1", 11, 0, 0, 1, 0, 0, -1, true, 6, 0},
      {"11 alone, defence 2", 11, 0, 0, 2, 0, 0, -1, false, 0, 0},
      {"10 never", 10, 0, 0, 0, 0, 0, -1, false, 0, 0},
      {"defences 4 add nothing", 11, 0, 0, 1, 4, 0, -1, true, 6, 0},
      {"defences 5 add one", 11, 0, 0, 1, 5, 0, -1, false, 0, 0},
      {"reserve from the other neighbour", 20, 0, 0, 3, 0, 0, 8, true, 12, 0},
      {"reserve cut to own troops", 11, 0, 0, 0, 0, 0, 50, false, 0, 0},
      {"supply: half the ammunition goes", 30, 400, 1, 10, 0, 10, -1, true, 25, 200},
      {"supply: ammunition of exactly 12 a unit", 30, 360, 1, 0, 0, 0, -1, false, 0, 0},
      {"supply option 2 makes the base unfit", 30, 400, 2, 0, 0, 0, -1, false, 0, 0},
  };
  for (const Case& c : cases) {
    aifx::campaign_at_war();
    campaign().level.supply = static_cast<i16>(c.supply);
    const int target = aifx::sphere_base(3, 0), other = aifx::sphere_base(4, 0);
    // With supply on, ammunition must exceed 12 a unit: 400 for 30 troops is over 13 and passes,
    // while 360 is exactly 12 and fails.
    BS_DATA& a = base_at(kAttacker, 3, c.own);
    a.stock[GOODS_AMMO] = c.own_ammo;
    BS_DATA& t = base_at(target, 0, c.troops);
    t.defences = static_cast<u8>(c.defences);
    t.stock[GOODS_AMMO] = c.ammo;
    if (c.other_jp >= 0) {
      // A Japanese neighbour outside the nation's sphere: never a target,
      // but its troops are the reserve.
      base_at(other, 0, c.other_jp);
      // With 20 troops and 8 next door, 12 are sent. The usual reserve of 5 would have given 15,
      // so the row shows where the reserve came from.
      roads(kAttacker, {target, other});
    } else {
      roads(kAttacker, {target});
    }
    think_land();
    // Fatal on purpose, since the checks below read slot 0 and mean nothing without an order in
    // it.
    ASSERT_EQ(aifx::orders_in_use(), c.attack ? 1 : 0) << c.what;
    if (!c.attack) continue;
    const LAND_ORDER& o = order(0);
    EXPECT_EQ(+o.get_source(), kAttacker) << c.what;
    EXPECT_EQ(+o.get_target(), target) << c.what;
    EXPECT_EQ(+o.get_landing(), 0u) << c.what;
    EXPECT_EQ(+o.get_issued(), 1u) << c.what;
    EXPECT_EQ(+o.troops, c.strength) << c.what;
    EXPECT_EQ(+o.ammo, c.order_ammo) << c.what;
  }
}

TEST(AiThink, LandReserve) {
  aifx::campaign_at_war();
  base_at(kAttacker, 2, 40);
  base_at(1, 0, 12);
  base_at(3, 0, 30);
  base_at(4, 2, 99);  // Allied neighbours hold nothing back
  roads(kAttacker, {1, 3, 4});
  // The base being attacked does not count towards the reserve: against base 1 the 30 troops of
  // base 3 are held back, against base 3 the 12 of base 1.
  EXPECT_EQ(land_reserve(kAttacker, 1), 30);
  EXPECT_EQ(land_reserve(kAttacker, 3), 12);
  bs_data_get(kAttacker).troops[0] = 20;
  // A reserve of 30 is cut to the 20 troops the base has, which leaves nothing free to attack.
  EXPECT_EQ(land_reserve(kAttacker, 1), 20);
  roads(kAttacker, {1});
  // This call replaces the earlier roads. With the target as the only neighbour, the reserve is
  // its minimum of 5.
  EXPECT_EQ(land_reserve(kAttacker, 1), 5);
}

TEST(AiThink, TargetChoiceAlongTheRoads) {
  const struct Case {
    const char* what;
    int kind;
    bool first_allied, first_foreign, captured, slots_full;
    int expect_target;  // -1 no order
  } cases[] = {
      {"first neighbour Japanese", 0, false, false, false, false, 0},
      {"Allied first neighbour skipped", 0, true, false, false, false, 1},
      {"neighbour of another sphere skipped", 0, false, true, false, false, 1},
      {"kind 2 ignores the spheres", 2, false, true, false, false, 0},
      {"a base taken this turn never attacks", 0, false, false, true, false, -1},
      {"no free order slot", 0, false, false, false, true, -1},
  };
  for (const Case& c : cases) {
    aifx::campaign_at_war();
    campaign().date.scn_kind = static_cast<u8>(c.kind);
    const int own0 = aifx::sphere_base(2, 0), own1 = aifx::sphere_base(2, 1);
    const int foreign = aifx::sphere_base(4, 0);
    // Only the first neighbour varies. The second is a valid target in every row, so a skipped
    // first neighbour shows up as an order against the second and not as no order at all.
    const int first = c.first_foreign ? foreign : own0;
    base_at(kAttacker, 2, 30).captured = c.captured ? 1 : 0;
    base_at(first, c.first_allied ? 2 : 0, 0);
    base_at(own1, 0, 0);
    roads(kAttacker, {first, own1});
    if (c.slots_full)
      for (int i = 0; i < LAND_ORDER_MAX; ++i) {
        // Every slot is taken beforehand, so the count must still be LAND_ORDER_MAX after
        // thinking.
        order(i).set_in_use(1);
        order(i).set_source(i);
        order(i).set_target(200);
      }
    // Turns the row's 0 or 1 into a base number, because the first neighbour differs from row to
    // row.
    const int expect = c.expect_target == 0 ? first : c.expect_target == 1 ? own1 : -1;
    think_land();
    if (expect < 0) {
      EXPECT_EQ(aifx::orders_in_use(), c.slots_full ? LAND_ORDER_MAX : 0) << c.what;
      continue;
    }
    ASSERT_EQ(aifx::orders_in_use(), 1) << c.what;
    EXPECT_EQ(+order(0).get_target(), expect) << c.what;
  }
}

TEST(AiThink, RefusedBaseLeavesTheCountAlone) {
  // The navy may make one order; a base taken this turn is refused every
  // time, so the next base still makes the navy's one order.
  aifx::campaign_at_war();
  const int t0 = aifx::sphere_base(2, 0), t1 = aifx::sphere_base(2, 1);
  base_at(kAttacker, 2, 30).captured = 1;
  base_at(kAttacker + 1, 2, 30);
  base_at(t0, 0, 0);
  base_at(t1, 0, 0);
  roads(kAttacker, {t0});
  roads(kAttacker + 1, {t1});
  think_land();
  // If the refusal were counted, the navy's limit of 1 would be used up and no order would be left
  // to find.
  ASSERT_EQ(aifx::orders_in_use(), 1);
  EXPECT_EQ(+order(0).get_source(), kAttacker + 1);
}

TEST(AiThink, WeatherOfTheTarget) {
  const struct {
    int code;
    bool attack;
  } rows[] = {{0, true}, {1, true}, {2, false}, {3, true}, {4, true},
              {5, true}, {6, false}, {7, false}, {8, false}};
  for (const auto& r : rows) {
    EXPECT_EQ(land_weather_ok(r.code), r.attack) << r.code;
    aifx::campaign_at_war();
    campaign().level.weather = 1;
    aifx::weather_everywhere(r.code);
    const int t = aifx::sphere_base(2, 0);
    base_at(kAttacker, 2, 30);
    base_at(t, 0, 0);
    roads(kAttacker, {t});
    think_land();
    EXPECT_EQ(aifx::orders_in_use(), r.attack ? 1 : 0) << r.code;
  }
  // Landings are stricter than attacks by road: codes 1, 4 and 5 allow an attack but stop a
  // landing.
  for (int code = 0; code <= 8; ++code) EXPECT_EQ(landing_weather_ok(code), code == 0 || code == 3);
}

// Flag 2 lets nation 2 attack and flag 1 nation 5, and neither works for the other. In scenario
// kind 2 nations 4 and 6 stay out even with both flags set, because only nations 2 and 3 think
// there.
TEST(AiThink, NationsNotAtWarAndScenarioKind2) {
  const struct Case {
    int war_flags, kind, nation;
    bool attack;
  } cases[] = {
      {2, 0, 2, true},  {1, 0, 2, false}, {1, 0, 5, true}, {2, 0, 5, false},
      {3, 2, 3, true},  {3, 2, 4, false}, {3, 2, 6, false},
  };
  for (const Case& c : cases) {
    aifx::campaign_at_war();
    campaign().news.war_flags = static_cast<u8>(c.war_flags);
    campaign().date.scn_kind = static_cast<u8>(c.kind);
    const int t = aifx::sphere_base(c.nation, 0);
    base_at(kAttacker, c.nation, 30);
    base_at(t, 0, 0);
    roads(kAttacker, {t});
    think_land();
    EXPECT_EQ(aifx::orders_in_use(), c.attack ? 1 : 0)
        << "flags " << c.war_flags << " kind " << c.kind << " nation " << c.nation;
  }
}

// A landing force (army slot 8) lying at a Japanese base with troops and
// ammunition aboard its transport.
void landing_force(int base, int kind, int troops, int ammo) {
  aifx::campaign_at_war();
  // The base gets the same coordinates as the fleet below. A landing needs an exact match, which
  // the refusal test breaks by one unit.
  base_at(base, 0, 10, 4000, 3000);
  fx::ship_class(1, 60, TYPE_TRANSPORT, 50);
  fx::ship(1, 950, KIND_MERCHANT, 60).set_cargo_kind(GOODS_COMBAT);
  ship_data_get(1, 950).cargo = troops;
  fx::ship(1, 951, KIND_MERCHANT, 60).set_cargo_kind(GOODS_AMMO);
  ship_data_get(1, 951).cargo = ammo;
  // Slot 8 is the first of nation 3's two task force slots, 8 and 9.
  TF_DATA& tf = fx::fleet(1, 8);
  tf.x = 4000;
  tf.y = 3000;
  ship_list_add(&tf.list_head[2], 950, 1);
  ship_list_add(&tf.list_head[2], 951, 1);
  tf_mission_set(8, kind, base, 0);
}

TEST(AiThink, LandingsAlternateBetweenBombardmentAndCargo) {
  const int base = 40;
  // Mission 2 leads to a bombardment and turns into 11; mission 11 lands the cargo and turns back
  // into 2. The three rounds below follow that cycle.
  landing_force(base, 2, 300, 4000);
  think_land();
  ASSERT_EQ(aifx::orders_in_use(), 1);
  // For a landing the source is the task force slot, not a base, and the landing bit tells the two
  // apart.
  EXPECT_EQ(+order(0).get_source(), 8);
  EXPECT_EQ(+order(0).get_target(), base);
  EXPECT_EQ(+order(0).get_landing(), 1u);
  EXPECT_EQ(+order(0).get_bombard(), 1u);
  // The fleet's own target field holds the value 1 here, not the base number 40.
  EXPECT_EQ(+campaign().tf[1][8].target, 1);
  EXPECT_EQ(tf_mission_kind_get(8), 11u);

  // Without emptying the table, the first round's order would still be counted in the next round.
  aifx::clear_orders();
  campaign().level.supply = 1;  // the cargo's ammunition goes with the order
  think_land();
  ASSERT_EQ(aifx::orders_in_use(), 1);
  EXPECT_EQ(+order(0).get_landing(), 1u);
  EXPECT_EQ(+order(0).get_bombard(), 0u);
  // The order keeps only the low byte of the troops, 300 - 256 = 44, while the ammunition of 4000
  // arrives whole.
  EXPECT_EQ(+order(0).troops, 300 & 0xFF);
  EXPECT_EQ(+order(0).ammo, 4000);
  EXPECT_EQ(+order(0).supplies, 0);
  EXPECT_EQ(tf_mission_kind_get(8), 2u);

  aifx::clear_orders();
  think_land();
  EXPECT_EQ(tf_mission_kind_get(8), 11u);
}

TEST(AiThink, LandingRefusals) {
  const int base = 40;
  // One world unit away: no landing.
  landing_force(base, 2, 300, 4000);
  campaign().tf[1][8].x = 4001;
  think_land();
  EXPECT_EQ(aifx::orders_in_use(), 0);
  EXPECT_EQ(tf_mission_kind_get(8), 2u);

  // Rain with the weather option: no landing, the mission waits.
  for (int kind : {2, 11}) {
    landing_force(base, kind, 300, 4000);
    campaign().level.weather = 1;
    // Code 1 would still allow an attack by road, so this checks the landing rule and not the
    // general one.
    aifx::weather_everywhere(1);
    think_land();
    EXPECT_EQ(aifx::orders_in_use(), 0) << kind;
    EXPECT_EQ(tf_mission_kind_get(8), static_cast<unsigned>(kind));
  }

  // A cargo landing without a free slot still turns back to mission 2.
  landing_force(base, 11, 300, 4000);
  for (int i = 0; i < LAND_ORDER_MAX; ++i) order(i).set_issued(1);
  think_land();
  // Distance and weather leave the mission as it was, but here it moves on from 11 to 2.
  EXPECT_EQ(tf_mission_kind_get(8), 2u);

  // Other missions land nothing.
  landing_force(base, 4, 300, 4000);
  think_land();
  EXPECT_EQ(aifx::orders_in_use(), 0);
}

TEST(AiThink, NavyMakesOneOrderFromBasesAndFleetsTogether) {
  aifx::campaign_at_war();
  const int t = aifx::sphere_base(2, 0);
  base_at(kAttacker, 2, 30);
  base_at(t, 0, 0);
  roads(kAttacker, {t});
  base_at(40, 0, 10, 4000, 3000);
  TF_DATA& tf = fx::fleet(1, 0);
  tf.x = 4000;
  tf.y = 3000;
  // Slot 0 is nation 2's, so this landing competes with the base at kAttacker for the navy's
  // single order.
  tf_mission_set(0, 2, 40, 0);
  think_land();
  ASSERT_EQ(aifx::orders_in_use(), 1);
  EXPECT_EQ(+order(0).get_source(), kAttacker);
  // A landing carried out from mission 2 would have turned it into 11, so the fleet keeps its turn
  // for later.
  EXPECT_EQ(tf_mission_kind_get(0), 2u);
}

TEST(AiThink, DispatcherSwitches) {
  // Each step runs only while its word is exactly 1.
  const struct {
    int land_on;
    bool runs;
  } rows[] = {{1, true}, {0, false}, {2, false}};
  for (const auto& r : rows) {
    aifx::campaign_at_war();
    const int t = aifx::sphere_base(2, 0);
    base_at(kAttacker, 2, 30);
    base_at(t, 0, 0);
    roads(kAttacker, {t});
    // The switch is a global outside the campaign tables. The last row leaves it at 2, so it is
    // put back to 1 after the loop or later phases would skip land planning. The checks in the
    // loop are non-fatal, so that line is reached even when a row fails.
    think_land_on = static_cast<i16>(r.land_on);
    think_phase();
    EXPECT_EQ(aifx::orders_in_use(), r.runs ? 1 : 0) << r.land_on;
  }
  think_land_on = 1;
}

TEST(AiThink, NationRangesAndError) {
  int first = 0, last = 0;
  const struct {
    int nation;
    bool ok;
    // Nation 6 is valid but has no task forces: 0 to -1 is an empty range, so a loop from first to
    // last does nothing. That differs from nations 1 and 7, which are refused. Slots 6 and 7 fall
    // in no nation's range.
    int first, last;
  } rows[] = {{2, true, 0, 5}, {3, true, 8, 9}, {4, true, 10, 13}, {5, true, 14, 14},
              {6, true, 0, -1}, {1, false, 0, 0}, {7, false, 0, 0}};
  for (const auto& r : rows) {
    first = last = 0;
    EXPECT_EQ(think_tf_slots(r.nation, &first, &last), r.ok) << r.nation;
    if (!r.ok) continue;
    EXPECT_EQ(first, r.first) << r.nation;
    EXPECT_EQ(last, r.last) << r.nation;
  }
  // Scenario kind 2 has two thinking nations, 2 and 3. The other kinds tried have five, 2 to 6.
  EXPECT_EQ(think_nation_count(2), 2);
  EXPECT_EQ(think_nation_count(0), 5);
  EXPECT_EQ(think_nation_count(3), 5);

  platform::message_box_log_clear();
  think_nation_error("think.cpp", 12, 9, false);
  // The last argument decides whether the nation number is added in brackets; the first call
  // passes the same 9 but its text leaves it out.
  think_nation_error("think.cpp", 34, 9, true);
  const auto& log = platform::message_box_log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].caption, "ERROR");
  EXPECT_EQ(log[0].text, "think.cpp(12):指定国 ERROR \n");
  EXPECT_EQ(log[1].text, "think.cpp(34):指定国 ERROR (9)\n");
}

}  // namespace
