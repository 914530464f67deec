// The land, submarine, fleet and bombardment engines on small fixtures:
// the worked examples, the refusals and trims of a land attack, and one
// battle of each kind against its checked-in transcript.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <sstream>

#include "battle_fixtures.h"
#include "battle_log.h"
#include "bombard.h"
#include "land_battle.h"
#include "random.h"
#include "sea_battle.h"
#include "ship_loss.h"
#include "strength.h"
#include "weather.h"

namespace {

using btlfx::RecordingView;
using btlfx::bombard_fixture;
using btlfx::fleet_fixture;
using btlfx::land_fixture;
using btlfx::sub_fixture;

// ---- land battle ------------------------------------------------------------


TEST(LandBattle, LossRollsOfTheWorkedExample) {
  // Fire 57 is worth 5 losses plus a seven in ten chance of a sixth: rolls 0 to 6 take 6 men,
  // rolls 7 to 9 take 5. Both loss tallies must agree with what left the order.
  for (int roll = 0; roll < 10; ++roll) {
    LAND_ORDER& o = land_fixture(100, 30);
    // The wanted roll is prepared right before the loss call, because a draw in between would use
    // it up.
    fx::seed_roll(roll, 10);
    land_attacker_loss(o, 57);
    EXPECT_EQ(o.troops, 100 - (roll < 7 ? 6 : 5)) << roll;
    // The unary plus hands the macro a promoted copy of the field instead of a reference to the
    // field itself.
    EXPECT_EQ(+campaign().loss[0][0].combat, roll < 7 ? 6 : 5);
    EXPECT_EQ(+campaign().loss[0][1].combat, roll < 7 ? 6 : 5);
  }
  // D = 5 or 6 against defences 50 absorbing 10: no loss.
  LAND_ORDER& o = land_fixture(100, 30);
  // At 50 the defences take 10 off each loss, so the 5 or 6 that fire 57 can cause must stop at
  // zero and not add men.
  bs_data_get(20).defences = 50;
  fx::seed_roll(0, 10);
  land_defender_loss(o, 57);
  EXPECT_EQ(bs_data_get(20).troops[0], 30);
  fx::seed_roll(0, 10);
  // Fire 157 on roll 0 gives 15 + 1 = 16; the 10 absorbed leave 6, and 30 men become 24. The tally
  // is also 6, as the first call added nothing to it.
  land_defender_loss(o, 157);  // 16 - 10
  EXPECT_EQ(bs_data_get(20).troops[0], 24);
  EXPECT_EQ(+campaign().loss[1][1].combat, 6);
  // Absorbing losses does not wear the defences down.
  EXPECT_EQ(bs_data_get(20).defences, 50);
}

// Fire 50 has no remainder to roll for, yet the call must still use one random number, otherwise
// every later draw of a seeded battle would shift.
TEST(LandBattle, FireOfARoundNumberStillDraws) {
  LAND_ORDER& o = land_fixture(100, 30);
  kv::srand(7);
  land_attacker_loss(o, 50);
  kv::srand(7);
  kv::rand();
  // This is the second number after seed 7. If the loss call draws exactly once, the next draw
  // after it must be this same number.
  const int next = kv::rand();
  kv::srand(7);
  land_attacker_loss(o, 50);
  EXPECT_EQ(kv::rand(), next);
  // The loss was applied twice, each time 50 / 10 = 5 men with nothing added for the remainder:
  // 100 - 5 - 5.
  EXPECT_EQ(o.troops, 90);
}

TEST(LandBattle, MultipliersByRoadAndWeather) {
  struct Case {
    int road;
    bool landing;
    int weather_rule, weather;
    int a, b;
  };
  // Without a weather effect mul_a is 2 and mul_b is the road class plus 2, so classes 0 to 3 give
  // 2, 3, 4 and 5. Weather 1 doubles mul_b and weather 4 doubles mul_a, but only while the weather
  // rule is on.
  const Case cases[] = {
      {3, false, 1, 1, 2, 10},  // fourth-class road in rain: B = 5 x 2
      {0, true, 1, 1, 2, 10},   // a landing counts as class 3
      {0, false, 1, 4, 4, 2},   // fog doubles the attackers
      {1, false, 0, 1, 2, 3},   // rule off: factors 1
      {2, false, 1, 0, 2, 4},
  };
  for (const Case& c : cases) {
    LAND_ORDER& o = land_fixture(40, 10, c.road);
    if (c.landing) {
      o.set_landing(1);
      o.set_source(0);
    }
    // The rule switch and the weather itself are separate settings, and both must be in place
    // before the setup works out the multipliers.
    campaign().level.weather = static_cast<i16>(c.weather_rule);
    btlfx::weather_all(c.weather);
    LandBattle b;
    ASSERT_TRUE(land_battle_setup(b, 0, 0));
    EXPECT_EQ(b.mul_a, c.a) << c.road << " " << c.weather;
    EXPECT_EQ(b.mul_b, c.b) << c.road << " " << c.weather;
  }
  // Weather 2 with the rule on is no multiplier case: the setup returns false and there is no
  // battle to fight.
  land_fixture(40, 10);
  campaign().level.weather = 1;
  btlfx::weather_all(2);
  LandBattle b;
  EXPECT_FALSE(land_battle_setup(b, 0, 0));
}

TEST(LandBattle, AnEmptyBaseFallsInRoundZero) {
  // Supply off: no fire, the garrison is gone, narration 12 and the capture.
  land_fixture(40, 0);
  LandBattle b;
  ASSERT_TRUE(land_battle_setup(b, 0, 0));
  RecordingView v;
  land_battle_fight(b, v);
  // Outcome 1 is the capture, so the base must also have passed to nation 0, the attacking side. A
  // failed attack leaves outcome 0.
  EXPECT_EQ(b.outcome, 1);
  EXPECT_TRUE(v.has("narrate 12 　守備隊全滅！"));
  EXPECT_EQ(bs_data_get(20).nation, 0);

  // Supply on and no ammunition in the base: it surrenders at once.
  land_fixture(40, 0).ammo = 100;
  // The same empty garrison takes another path once supply counts: the lack of ammunition is told
  // as a surrender, not as a garrison wiped out, though the outcome is the same.
  campaign().level.supply = 1;
  ASSERT_TRUE(land_battle_setup(b, 0, 0));
  RecordingView w;
  land_battle_fight(b, w);
  EXPECT_TRUE(w.has("narrate 47 守備隊は降伏します！"));
  EXPECT_EQ(b.outcome, 1);
}

TEST(LandBattle, AmmunitionRunsOutInTheSecondRound) {
  LAND_ORDER& o = land_fixture(40, 50);
  campaign().level.supply = 1;
  // There are 30 units of ammunition for 40 men, so the order cannot supply a full round. The
  // setup commits all 30 and counts half of them, 15, as fire.
  o.ammo = 30;
  BS_DATA& t = bs_data_get(20);
  t.stock[GOODS_AMMO] = 1000;
  // Strong defences keep the base from falling before the ammunition is gone, which would end the
  // battle by the wrong path.
  t.defences = 250;  // absorbs everything
  LandBattle b;
  ASSERT_TRUE(land_battle_setup(b, 0, 0));
  EXPECT_EQ(b.atk_used, 30);
  EXPECT_EQ(b.atk_fire, 15);
  RecordingView v;
  kv::srand(3);
  land_battle_fight(b, v);
  // Rounds count from 0. Round 0 spends the 30 units, and round 1 finds none left and breaks the
  // attack off.
  EXPECT_EQ(b.round, 1);
  EXPECT_TRUE(v.has("narrate 48 弾薬切れにより攻撃失敗！"));
  EXPECT_EQ(b.outcome, 0);
  EXPECT_EQ(+o.ammo, 0);
}

TEST(LandBattle, NobodyDecidesAndTheAttackFailsAfterThreeRounds) {
  land_fixture(200, 50);
  // Defences of 250 keep the garrison alive under the fire of 200 men, so neither side can settle
  // the battle early.
  bs_data_get(20).defences = 250;
  LandBattle b;
  ASSERT_TRUE(land_battle_setup(b, 0, 0));
  RecordingView v;
  kv::srand(11);
  land_battle_fight(b, v);
  // The third round has index 2, and the failure must be the last thing told.
  EXPECT_EQ(b.round, 2);
  EXPECT_EQ(v.events.back(), "narrate 50 攻撃失敗！");
  EXPECT_EQ(b.outcome, 0);
}

TEST(LandBattle, ThePlayersStopIsOverruledHalfTheTime) {
  int overruled = 0;
  // The overruling is random, so the battle is repeated over forty fixed seeds. Each pass rebuilds
  // the fixture, since a fight changes troops and base.
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    land_fixture(200, 50);
    bs_data_get(20).defences = 250;
    LandBattle b;
    ASSERT_TRUE(land_battle_setup(b, 0, 0));
    RecordingView v;
    // The view answers 1, the order to stop, each time it is asked, with enough answers for all
    // three rounds.
    v.commands = {1, 1, 1};
    kv::srand(seed);
    land_battle_fight(b, v);
    if (v.has("message 司令官の独断により攻撃が実行されます。")) {
      ++overruled;
      // An overruled stop carries the battle at least into round 1, while an obeyed one ends it in
      // round 0 with the retreat narration.
      EXPECT_GE(b.round, 1);
    } else {
      EXPECT_TRUE(v.has("narrate 44 　退却します。　"));
      EXPECT_EQ(b.round, 0);
    }
  }
  // Half of forty is 20. The wide limits allow for chance and still catch a stop that is obeyed or
  // overruled nearly every time.
  EXPECT_GT(overruled, 5);
  EXPECT_LT(overruled, 35);
}

TEST(LandAttackCheck, RefusalsAndTrims) {
  // The expected value is 1 for an attack that may go ahead and 0 for a refusal; troops_after is
  // what the order holds once the check has run.
  struct Case {
    const char* what;
    int expect;
    int troops_after;
  };
  // Each case changes the fixture in its own way.
  auto run = [](const char* what) {
    LAND_ORDER& o = land_fixture(50, 10);
    // The weather rule is on for all cases with the weather at 0, so a case needs to change only
    // the weather to be refused for it.
    campaign().level.weather = 1;
    btlfx::weather_all(0);
    std::string w = what;
    // Nation 0 is the attacker's own side, so the target no longer needs taking.
    if (w == "held") bs_data_get(20).nation = 0;
    if (w == "rain-over-land") btlfx::weather_all(2);
    if (w == "rain-landing") {
      o.set_landing(1);
      o.set_source(0);
      // Weather 1 is enough to stop a landing, while an attack by road is refused only at weather
      // 2 and merely gets a doubled mul_b at 1.
      btlfx::weather_all(1);
    }
    if (w == "fleet-gone") {
      o.set_landing(1);
      o.set_source(0);
    }
    if (w == "source-lost") bs_data_get(10).nation = 2;
    // The order asks for 50 men and the source has 30: the attack is trimmed to 30 and still goes
    // ahead. With none left, the next case is trimmed to 0 and refused.
    if (w == "trim") bs_data_get(10).troops[0] = 30;
    if (w == "empty-source") bs_data_get(10).troops[0] = 0;
    const int r = land_attack_check(0, 0);
    // The troops are returned by value because the order lives in the campaign state, which the
    // next case sets up afresh.
    return std::make_pair(r, static_cast<int>(o.troops));
  };
  const Case cases[] = {
      {"ok", 1, 50},          {"held", 0, 50},        {"rain-over-land", 0, 50}, {"rain-landing", 0, 50},
      {"fleet-gone", 0, 50},  {"source-lost", 0, 50}, {"trim", 1, 30},           {"empty-source", 0, 0},
  };
  for (const Case& c : cases) {
    const auto [r, troops] = run(c.what);
    EXPECT_EQ(r, c.expect) << c.what;
    EXPECT_EQ(troops, c.troops_after) << c.what;
  }
  // The supply rule trims ammunition and supplies to the source's stocks,
  // and the copies follow.
  LAND_ORDER& o = land_fixture(50, 10);
  campaign().level.supply = 1;
  // Both demands are 500, but the stocks are 120 and 900. Ammunition is cut to 120 and supplies
  // stay at 500, because the check lowers a demand and does not raise it to the stock.
  o.ammo = 500;
  o.supplies = 500;
  bs_data_get(10).stock[GOODS_AMMO] = 120;
  bs_data_get(10).stock[GOODS_FOOD] = 900;
  ASSERT_EQ(land_attack_check(0, 0), 1);
  EXPECT_EQ(+o.ammo, 120);
  EXPECT_EQ(+o.supplies, 500);
  EXPECT_EQ(o.troops_start, 50);
  EXPECT_EQ(+o.ammo_start, 120);
  // With the supply rule off, the same order loses what it carried: the check sets both amounts to
  // 0.
  campaign().level.supply = 0;
  ASSERT_EQ(land_attack_check(0, 0), 1);
  EXPECT_EQ(+o.ammo, 0);
  EXPECT_EQ(+o.supplies, 0);
}

// ---- submarine battle -------------------------------------------------------


TEST(SubBattle, PerBoatAttackValue) {
  sub_fixture(8, 12);  // ASW 40
  // The eight ships bring 40 in all, the sonar level raises that to 60, and 60 / 12 boats is 5 per
  // boat. The log line gives the 40 from before the sonar factor.
  campaign().tech.level[1][5] = 100;  // sonar x 1.5
  std::string log;
  // The sink points at a local string, so it has to be cleared before the string goes out of
  // scope.
  battle_transcript_sink(&log);
  RecordingView v;
  tf_asw_attack(3, 2, 0, v);
  battle_transcript_sink(nullptr);
  EXPECT_NE(log.find("hunt: asw 40 boats 12 attack 5"), std::string::npos) << log;
}

TEST(SubBattle, EvasionAgainstTheDepthCharges) {
  // E = 16: never sunk by A = 1; by A = 2 only on the roll 15.
  sub_fixture(1, 1, 10, 0);
  campaign().tf[1][3].list_head[1] = -1;
  for (int a : {1, 2}) {
    for (int roll = 0; roll < 16; ++roll) {
      // The number of ships sets A: one ship for A = 1, two for A = 2, each with an ASW rating of
      // 1 against a single boat.
      sub_fixture(a == 1 ? 1 : 2, 1, 10, 0);
      // A destroyer of ASW 5 gives L 5 (1 ship) or 10 (2): A = L / 5 with
      // one boat only after the ASW ratings are set to 1 per ship.
      for (int s = 0; s < 2; ++s) ship_class_get(1, 1).set_asw(1);
      fx::seed_roll(roll, 16);
      RecordingView v;
      tf_asw_attack(3, 2, 0, v);
      // The division has only one boat, so losing it removes the division, and that shows the
      // sinking. The results fit roll + A > 16: 15 + 2 passes, 15 + 1 and 14 + 2 do not.
      const bool sunk = campaign().sf[0][2].exists == 0;
      EXPECT_EQ(sunk, a == 2 && roll == 15) << "A " << a << " roll " << roll;
    }
  }
}

TEST(SubBattle, NoAswNoHuntAndNoBoatsNoDivision) {
  sub_fixture(2, 3);
  ship_class_get(1, 1).set_asw(0);
  // The comma expression seeds first and then reads the state. An unchanged state afterwards
  // proves that the hunt drew no random number.
  const std::uint32_t before = (kv::srand(5), kv::rand_state());
  RecordingView v;
  tf_asw_attack(3, 2, 0, v);
  EXPECT_EQ(kv::rand_state(), before);
  // Now the ASW rating is back and the boats are gone. The attack is shared out per boat, so a
  // count of 0 must be caught before the division.
  campaign().sf[0][2].boats = 0;
  ship_class_get(1, 1).set_asw(5);
  tf_asw_attack(3, 2, 0, v);
  EXPECT_EQ(kv::rand_state(), before);
}

TEST(SubBattle, TargetPriorities) {
  struct Case {
    int prio;
    bool carriers;
    int prio_after;
  };
  // A priority that finds no match, or a value out of range such as 7 or 255, falls back to 0, any
  // ship. Priority 1 has a match and stays, and 4 stays only when a carrier is present.
  const Case cases[] = {{4, false, 0}, {3, false, 0}, {255, true, 0}, {7, true, 0}, {1, false, 1}, {4, true, 4}};
  for (const Case& c : cases) {
    sub_fixture(2, 1);
    if (c.carriers) {
      btlfx::war_class(1, 2, TYPE_CARRIER, 300, 0);
      btlfx::fleet_ship(1, 3, 150, 2);
    }
    campaign().sf[0][2].target_prio = static_cast<u8>(c.prio);
    kv::srand(1);
    const int ship = sf_target_choose(2, 0, 3);
    EXPECT_GE(ship, 0) << c.prio;
    // The fallback is written into the division itself, so it holds for later attacks too.
    EXPECT_EQ(campaign().sf[0][2].target_prio, c.prio_after) << c.prio;
    if (c.prio == 4 && c.carriers) {
      // Priority 4 asks for a carrier, and ship 150 is the only one in the fleet.
      EXPECT_EQ(ship, 150);
    }
  }
}

TEST(SubBattle, ATorpedoValueOfZeroNeverHits) {
  // The last argument is the torpedo value. Six boats still fire, so the test covers a worthless
  // torpedo and not a missing attack.
  sub_fixture(2, 6, 0, 0, 0);
  RecordingView v;
  kv::srand(9);
  sf_torpedo_attack(3, 2, 0, v);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(ship_data_get(1, 100 + i).get_NOW_STEP(), 100u);
}

TEST(SubBattle, TheTargetShowsOnItsOwnSidesPlace) {
  // The target of the torpedoes is shown where its side's picture stands:
  // an Allied fleet on the right, a Japanese one on the left, never over
  // the boats' picture.
  for (const int sub_side : {0, 1}) {
    sub_fixture(3, 4, 0, 0, 60, sub_side);
    RecordingView v;
    kv::srand(5);
    sf_torpedo_attack(3, 2, sub_side, v);
    // The loop below would pass without checking anything if no picture had been shown.
    ASSERT_FALSE(v.pictures.empty()) << sub_side;
    for (const auto& [place, picture] : v.pictures) EXPECT_EQ(place, 1 - sub_side) << "boats of side " << sub_side;
  }
}

TEST(SubBattle, TheSecondHuntReportsTheBoatItSank) {
  // Two hunts of a strong fleet: each report names the entry of the boat
  // just listed.
  sub_fixture(8, 4, 0, 0, 0);
  for (int i = 0; i < 8; ++i) ship_class_get(1, 1).set_asw(7);
  RecordingView v;
  kv::srand(2);
  tf_asw_attack(3, 2, 0, v);
  tf_asw_attack(3, 2, 0, v);
  // The count runs on across both hunts. Each sinking must carry the next index, so a second hunt
  // that started again at 0 would fail here.
  int n = 0;
  for (const auto& e : v.events)
    if (e.rfind("sink ", 0) == 0) {
      EXPECT_EQ(e, "sink " + std::to_string(n) + " 1 0");
      ++n;
    }
  EXPECT_EQ(n, 4);
  for (int i = 0; i < 4; ++i) EXPECT_GE(campaign().sunk_side[0][i], 900);
}

// ---- fleet battle -------------------------------------------------------------

TEST(FleetBattle, FirstStrikeByRadar) {
  struct Case {
    int al, jp, first;
  };
  // The cases fit one rule: side 1 strikes first when its level is at least 100 and not below that
  // of side 0. So 100 against 100 is enough, 99 against 0 is not, and 150 loses to 200.
  const Case cases[] = {{100, 100, 1}, {99, 0, 0}, {100, 0, 1}, {150, 200, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    fx::empty_campaign();
    campaign().tech.level[1][2] = static_cast<i16>(c.al);
    campaign().tech.level[0][2] = static_cast<i16>(c.jp);
    EXPECT_EQ(first_strike_side(), c.first) << c.al << " " << c.jp;
  }
}


TEST(FleetBattle, AVolleySinksAtMostFiveShips) {
  struct Case {
    int fire, sunk, left_damage;
  };
  // Fire 1000 could sink more, but the volley stops at five. Fire 500 sinks four and spends the
  // rest on a fifth ship; -1 marks the case without a damage check.
  const Case cases[] = {{1000, 5, -1}, {500, 4, 50}};
  for (const Case& c : cases) {
    fleet_fixture(c.fire, 8);
    RecordingView v;
    kv::srand(4);
    tf_gunnery(0, 1, 0, v);
    // Sunk ships leave the fleet's list, so the sinkings are the eight ships less those still
    // listed.
    EXPECT_EQ(8 - list_count(campaign().tf[1][1].list_head[1], 1), c.sunk) << c.fire;
    if (c.left_damage > 0) {
      int damaged = 0;
      for (int i = 0; i < 8; ++i) {
        const SHIP_DATA& s = ship_data_get(1, 200 + i);
        if (s.get_STATE() != ST_SUNK && s.get_NOW_STEP() < 100u) {
          EXPECT_EQ(s.get_NOW_STEP(), 100u - 50u);  // the 50 left after armour
          ++damaged;
        }
      }
      EXPECT_EQ(damaged, 1);
    }
  }
}

TEST(FleetBattle, ABombardmentByteCountsAsAnyShipAndStays) {
  fleet_fixture(100, 3);
  // The value 255 must survive the volley, unlike an ordinary target choice without a match, which
  // is reset to 0 as shown further down.
  campaign().tf[0][0].target = 255;
  RecordingView v;
  kv::srand(4);
  tf_gunnery(0, 1, 0, v);
  EXPECT_EQ(campaign().tf[0][0].target, 255);
  int hit = 0;
  for (int i = 0; i < 3; ++i) hit += ship_data_get(1, 200 + i).get_NOW_STEP() < 100u ? 1 : 0;
  // Fire 100 spreads over one ship only, so exactly one of the three has lost durability.
  EXPECT_EQ(hit, 1);
  // Aiming at the largest warship of a fleet without warships: any ship
  // from now on.
  fleet_fixture(100, 0);
  btlfx::war_class(1, 2, TYPE_TRANSPORT, 100, 0);
  btlfx::fleet_ship(1, 1, 300, 2);
  campaign().tf[0][0].target = 1;
  tf_gunnery(0, 1, 0, v);
  EXPECT_EQ(campaign().tf[0][0].target, 0);
}

TEST(FleetBattle, BothWithdrawingFleetsDoNotFire) {
  fleet_fixture(100, 3);
  // Stance 8 on both sides means that nobody pursues: the battle ends after a single narration,
  // without a shot.
  campaign().tf[0][0].stance = 8;
  campaign().tf[1][1].stance = 8;
  FleetBattle fb;
  RecordingView v;
  kv::srand(8);
  fleet_battle_fight(fb, 0, 1, 0, v);
  EXPECT_EQ(v.events, (std::vector<std::string>{"narrate 52 我が艦隊は退避します。"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ship_data_get(1, 200 + i).get_NOW_STEP(), 100u);
}

TEST(FleetBattle, AWithdrawalFixesTheLastRound) {
  struct Case {
    int speed_j, speed_a, last;
  };
  // The Allied fleet is the weaker one and withdraws in round 0 from a
  // fleet that stands to fight (stance 7). A battle that ends with that
  // round (last round 1) closes with the escape told once more,
  // "敵艦隊逃走中！"; a longer one does not.
  const Case cases[] = {{40, 28, 4}, {36, 28, 3}, {30, 28, 2}, {24, 28, 1}, {20, 28, 1}};
  for (const Case& c : cases) {
    fleet_fixture(30, 2);
    ship_class_get(0, 0).battle_speed = static_cast<i8>(c.speed_j);
    ship_class_get(1, 1).battle_speed = static_cast<i8>(c.speed_a);
    // Firepower 1 makes the Allied fleet the weaker one, so it withdraws although its stance is
    // also to fight.
    ship_class_get(1, 1).firepower = 1;
    ship_class_get(0, 0).set_gun_armour(200);
    campaign().tf[0][0].stance = 7;
    campaign().tf[1][1].stance = 7;
    FleetBattle fb;
    RecordingView v;
    kv::srand(8);
    fleet_battle_fight(fb, 0, 1, 0, v);
    EXPECT_TRUE(v.has("narrate 53 敵艦隊逃走中。")) << c.speed_j;
    // The pursuit may sink the whole fleet first, and then the battle ends before its fixed last
    // round.
    if (campaign().tf[1][1].exists == 1) {
      EXPECT_EQ(fb.last_round, c.last) << c.speed_j;
      // Rounds count from 0, so the last of four rounds has index 3.
      EXPECT_EQ(fb.round, c.last - 1) << c.speed_j;
      EXPECT_EQ(v.has("narrate 53 敵艦隊逃走中！"), c.last == 1) << c.speed_j;
    }
  }
}

// ---- bombardment ----------------------------------------------------------------


TEST(Bombardment, StrengthSalvoesAndCover) {
  bombard_fixture(1);
  Bombardment b;
  bombard_setup(b, 0, 20, 0);
  EXPECT_EQ(b.strength, 140);
  EXPECT_EQ(b.salvoes, 7);
  EXPECT_EQ(bombard_hit_percent(b), 50);
  // Cover is 50 plus half the defences, rounded down and capped at 95: 1 gives 50, 89 gives 50 +
  // 44 = 94, and 250 would give 175 but stays at 95.
  const int defences[][2] = {{0, 50}, {1, 50}, {10, 55}, {89, 94}, {90, 95}, {250, 95}};
  for (const auto& d : defences) {
    bs_data_get(20).defences = static_cast<u8>(d[0]);
    // The cover is worked out during setup, so each new defence value needs a fresh setup.
    bombard_setup(b, 0, 20, 0);
    EXPECT_EQ(b.cover, d[1]) << d[0];
  }
}

TEST(Bombardment, AnAirfieldOfSevenIsLeftAtZeroAndItsAircraftCount) {
  bombard_fixture(2);
  BS_DATA& base = bs_data_get(20);
  // Only 7 is left of the airfield, less than the damage can take, so the result must stop at 0.
  base.af_cap = 7;
  fx::ac_type(1, 5, 3, 0);
  base.ac[0].type = 5;
  base.ac[0].count[2] = 1;
  base.ac[1].type = 5;  // a stack holding a type and no aircraft
  Bombardment b;
  bombard_setup(b, 0, 20, 0);
  RecordingView v;
  kv::srand(21);
  bombard_fight(b, v);
  EXPECT_EQ(base.af_cap, 0);
  EXPECT_EQ(bs_ac_stack_count(20), 0);
  // Index 3 is the group given to aircraft type 5 by the fixture call above. The one aircraft
  // counts once in each tally, and the empty stack adds nothing.
  EXPECT_EQ(+campaign().loss[1][0].aircraft[3], 1);
  EXPECT_EQ(+campaign().loss[1][1].aircraft[3], 1);
  EXPECT_EQ(v.events.back(), "message 艦砲射撃終了！");
  // The bombardment breaks off once nothing is left to hit, so some salvoes stay unfired.
  EXPECT_LT(b.fired, b.salvoes);
}

TEST(Bombardment, AWeakFleetFiresNoSalvo) {
  bombard_fixture(1);
  ship_class_get(0, 0).firepower = 5;
  ship_class_get(0, 1).firepower = 5;
  Bombardment b;
  bombard_setup(b, 0, 20, 0);
  // Too little strength for a single salvo is a valid setup: the fight still runs and tells only
  // its end.
  EXPECT_EQ(b.salvoes, 0);
  RecordingView v;
  bombard_fight(b, v);
  EXPECT_EQ(v.events, (std::vector<std::string>{"message 艦砲射撃終了！"}));
}

// ---- transcripts ------------------------------------------------------------------

using btlfx::expect_transcript;
using btlfx::transcript_of;

TEST(BattleTranscripts, OneBattleOfEachKind) {
  const auto land = [] {
    land_fixture(120, 60, 1);
    campaign().level.supply = 1;
    campaign().land_order[0][0].ammo = 500;
    bs_data_get(10).stock[GOODS_AMMO] = 500;
    bs_data_get(20).stock[GOODS_AMMO] = 200;
    bs_data_get(20).defences = 40;
    // A refused attack returns without a battle, and the comparison with the checked-in transcript
    // then shows it.
    if (land_attack_check(0, 0) != 1) return;
    LandBattle b;
    RecordingView v;
    if (land_battle_setup(b, 0, 0)) land_battle_fight(b, v);
  };
  const auto sub = [] {
    sub_fixture(4, 6, 2, 1, 60);
    campaign().sf[0][2].target_prio = 1;
    RecordingView v;
    sub_battle_fight(3, 2, 0, v);
  };
  const auto fleet = [] {
    fleet_fixture(120, 4);
    ship_class_get(1, 1).set_torpedo(40);
    campaign().tf[1][1].stance = 7;
    FleetBattle fb;
    RecordingView v;
    fleet_battle_fight(fb, 0, 1, 0, v);
  };
  const auto bombard = [] {
    bombard_fixture(1);
    Bombardment b;
    bombard_setup(b, 0, 20, 0);
    RecordingView v;
    bombard_fight(b, v);
  };
  // Each lambda has its own type, so std::function is what lets them share one array.
  const std::pair<const char*, std::function<void()>> kinds[] = {
      {"land.txt", land}, {"sub.txt", sub}, {"fleet.txt", fleet}, {"bombard.txt", bombard}};
  for (const auto& [name, battle] : kinds) {
    // None of the battles seeds the generator itself. Running each one twice shows that it repeats
    // exactly and that nothing carries over from the run before, which a comparison with the file
    // alone would not tell apart from a changed rule.
    const std::string first = transcript_of(battle);
    EXPECT_EQ(first, transcript_of(battle)) << name;
    expect_transcript(name, first);
  }
}

}  // namespace
