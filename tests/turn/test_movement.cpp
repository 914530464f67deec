// One step of an inning: positions of formations and fleets, the fuel and
// range an hour at sea costs, the at-sea supply, the initial ranges and the
// weather losses of formations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign_state.h"
#include "clock_fixture.h"
#include "movement.h"
#include "platform/host.h"
#include "ship_list.h"
#include "support/model_fixtures.h"

namespace {

// What the player was told, in order.
std::vector<std::string> box_texts() { return clockfx::dialogs().told(); }

class Movement : public ::testing::Test {
 protected:
  // Tests count dialog texts and log lines from zero, so both are emptied along with the campaign.
  void SetUp() override {
    fx::empty_campaign();
    clockfx::dialogs().clear();
    platform::debug_log_clear();
  }
};

// ---- positions ---------------------------------------------------------------------

TEST_F(Movement, AFleetStepIsOneHourAtItsSpeed) {
  // The step functions take their goal from way[0] of the record, the pursuit functions from an
  // argument. The expected positions pin which speed each side uses for each kind.
  enum Kind { TF_STEP, TF_PURSUIT, SF_STEP, SF_PURSUIT };
  struct Case {
    const char* what;
    Kind kind;
    int side, speed;
    WAYPOINT to;
    WAYPOINT expect;
  } cases[] = {
      // isin(90) = 32767: 4095 x 37040 / 4096 = 37030, / 1000 = 37.
      {"20 knots east", TF_STEP, 0, 20, {2000, 1000}, {1037, 1000}},
      {"20 knots west", TF_STEP, 1, 20, {0, 1000}, {963, 1000}},
      {"20 knots north", TF_STEP, 0, 20, {1000, 0}, {1000, 963}},
      {"20 knots south", TF_STEP, 0, 20, {1000, 2000}, {1000, 1037}},
      // sin 45 = 23169: 2896 x 37040 / 4096 = 26188 -> 26 each way.
      {"20 knots north-east", TF_STEP, 0, 20, {2000, 0}, {1026, 974}},
      {"already there", TF_STEP, 0, 20, {1000, 1000}, {1000, 1000}},
      {"pursuing task force", TF_PURSUIT, 0, 20, {2000, 1000}, {1037, 1000}},
      // 16668 / 1852 = 9 knots: 4095 x 16668 / 4096 = 16663 -> 16.
      {"Allied submarines make 9 knots on a route", SF_STEP, 1, 20, {2000, 1000}, {1016, 1000}},
      {"Japanese submarines their own speed", SF_STEP, 0, 20, {2000, 1000}, {1037, 1000}},
      {"Japanese submarines at 9 knots", SF_STEP, 0, 9, {2000, 1000}, {1016, 1000}},
      // Divisor 9: 3640 x 37040 / 4096 = 32916 -> 32.
      {"Allied submarines pursue at their own speed", SF_PURSUIT, 1, 20, {2000, 1000}, {1032, 1000}},
      {"Japanese submarines pursue at eight ninths", SF_PURSUIT, 0, 20, {1000, 2000}, {1000, 1032}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WAYPOINT out{};
    if (c.kind == TF_STEP || c.kind == TF_PURSUIT) {
      TF_DATA& f = fx::fleet(c.side, 3);
      f.x = f.y = 1000;
      f.speed = static_cast<u8>(c.speed);
      // Set for pursuits too, although there the goal is also passed in; both name the same point.
      f.way[0] = c.to;
      if (c.kind == TF_STEP)
        tf_step_pos(3, &out, c.side);
      else
        tf_pursuit_pos(3, c.to, &out, c.side);
    } else {
      SF_DATA& f = fx::subfleet(c.side, 4);
      f.x = f.y = 1000;
      f.speed = static_cast<u8>(c.speed);
      f.way[0] = c.to;
      if (c.kind == SF_STEP)
        sf_step_pos(4, &out, c.side);
      else
        sf_pursuit_pos(4, c.to, &out, c.side);
    }
    // The shift is cut to whole kilometres before it is added. Westward, 37.04 km becomes 37 and
    // 1000 becomes 963; cutting the finished position instead would give 962.
    EXPECT_EQ(+out.x, c.expect.x);
    EXPECT_EQ(+out.y, c.expect.y);
  }
}

class AirStep : public Movement {
 protected:
  void SetUp() override {
    Movement::SetUp();
    fx::ac_type(0, 5, 0, 0).speed = 400;  // flies at 400 - 100 = 300
    fx::base(2, 0);
  }
  // Builds six aircraft of type 5, all in the last crew class, with base 2 as home and 500 km of
  // range left. The landing check further down relies on that home.
  AF_DATA& flying(int side, int idx, int x, int y) {
    AF_DATA& af = fx::formation(side, idx, x, y, {fx::member(5, {0, 0, 0, 6})});
    af.home_kind = 0;
    af.home_index = 2;
    af.range_left = 500;
    return af;
  }
};

TEST_F(AirStep, AFormationCoversASixthOfItsSpeedReAimingOnTheWay) {
  // v = 300 x 1000 / 60 = 5000 per sub-step: 4095 x 5000 / 4096 = 4998,
  // ten of them 49,980 thousandths.
  AF_DATA& af = flying(0, 0, 1000, 1000);
  af.way[0] = WAYPOINT{2000, 1000};
  WAYPOINT p{};
  af_step_pos(0, &p, 0);
  EXPECT_EQ(+p.x, 1049);
  EXPECT_EQ(+p.y, 1000);
  // Re-aiming swings it about a waypoint it would overshoot: four sub-steps
  // east reach 1019.992, then it turns back and forth (+4998, -5000).
  af.way[0] = WAYPOINT{1020, 1000};
  // Six sub-steps remain after the fourth. They form three pairs of +4998 and -5000, so the
  // formation ends at 1019.986, truncated to 1019.
  af_step_pos(0, &p, 0);
  EXPECT_EQ(+p.x, 1019);
  EXPECT_EQ(+p.y, 1000);
  // On the waypoint it stays.
  af.way[0] = WAYPOINT{1000, 1000};
  af_step_pos(0, &p, 0);
  EXPECT_EQ(+p.x, 1000);
}

// Four formations share one call, and each shows a different outcome: still under way, waypoint
// taken, flight ended, and held back by an interception.
TEST_F(AirStep, TheMoveStepSpendsRangeTakesWaypointsAndEndsTheFlight) {
  // -1 means the formation intercepts nothing. Every entry is filled first, because an entry such
  // as the 7 below keeps its formation in place.
  int intercept[SIDES][AF_MAX];
  for (auto& side : intercept)
    for (int& e : side) e = -1;
  AF_DATA& a = flying(0, 0, 1000, 1000);  // far from its waypoint
  a.way[0] = WAYPOINT{1100, 1000};
  AF_DATA& b = flying(0, 1, 1099, 1000);  // one km short, with one more after
  b.way[0] = WAYPOINT{1100, 1000};
  b.way[1] = WAYPOINT{1100, 1200};
  AF_DATA& c = flying(0, 2, 1099, 1000);  // one km short of its last
  c.way[0] = WAYPOINT{1100, 1000};
  AF_DATA& d = flying(0, 3, 1000, 1000);  // intercepting: stays
  d.way[0] = WAYPOINT{1100, 1000};
  intercept[0][3] = 7;
  af_move_step(intercept);

  EXPECT_EQ(+a.x, 1049);
  // Range falls by the distance gained on the waypoint: 100 km before the step, 51 after it, so
  // 49.
  EXPECT_EQ(+a.range_left, 500 - 49);
  EXPECT_EQ(+a.way[0].x, 1100);

  // Taking a waypoint puts the formation exactly on it. The later waypoints then move up one
  // place, and the freed place gets x = -1.
  EXPECT_EQ(+b.x, 1100);
  EXPECT_EQ(+b.way[0].y, 1200);
  EXPECT_EQ(+b.way[1].x, -1);
  // It ends the step 2 km off (d1 = 2 >= d0 = 1) and takes the waypoint;
  // range left moves by d1 - d0.
  EXPECT_EQ(+b.range_left, 501);
  EXPECT_EQ(+b.exists, 1);

  EXPECT_EQ(+c.exists, 0);  // landed at its base
  // The six aircraft now stand in the first stack of base 2, so ending the flight hands them over
  // instead of dropping them.
  EXPECT_EQ(campaign().base[2].ac[0].type, 5);
  EXPECT_EQ(ac_stack_aircraft(campaign().base[2].ac[0]), 6);

  // Neither position nor range changes for the intercepting formation, so af_move_step leaves its
  // movement alone.
  EXPECT_EQ(+d.x, 1000);
  EXPECT_EQ(+d.range_left, 500);
}

// ---- fuel and range ----------------------------------------------------------------

// A ship of class 2 (consumption 100, 20 knots, full range 5000) in the
// warship list of task force 3.
SHIP_DATA& warship(int side, int idx, int oil, int range, const char* name = "ship") {
  SHIP_DATA& s = fx::ship(side, idx, KIND_WARSHIP, 2, ST_INTACT, name);
  s.heavy_oil = oil;
  s.range = static_cast<u16>(range);
  // Membership is held twice, on the ship and in the fleet's list; both must name task force 3.
  // Warships hang on list_head[1], the tankers of a later test on list_head[2].
  s.set_BELONG(BEL_TF);
  s.BEL_VAL = 3;
  ship_list_add(&campaign().tf[side_of(side)][3].list_head[1], idx, side);
  return s;
}

// Class 2 burns oil, while class 3 leaves consumption unset. It has to be called again after each
// fx::empty_campaign.
void engine_classes(int side) {
  SHIP_CLASS& k = fx::ship_class(side, 2, TYPE_DESTROYER, 20, 20);
  k.consumption = 100;
  k.full_range = 5000;
  k.oil_capacity = 100000;
  k.gas_capacity = 100;
  SHIP_CLASS& z = fx::ship_class(side, 3, TYPE_DESTROYER, 19, 20);  // no consumption data
  z.full_range = 6000;
}

// With supply on, oil is spent and range is worked out from what is left. With supply off, only
// range falls and oil stays, as the 777 shows. At 20 knots that is 20 x 1852 / 1000 = 37 km, so
// 500 becomes 463.
TEST_F(Movement, AnHourAtSeaCostsOilOrRange) {
  struct Case {
    const char* what;
    int supply, fleet_speed, oil, range;
    int expect_oil, expect_range;
  } cases[] = {
      // c = 100 x 10 / 20 = 50; range (9950 / 100) x 20 x 1852 / 1000 = 3666.
      {"supply on, half speed", 1, 10, 10000, 0, 9950, 3666},
      {"supply on, class speed", 1, 20, 10000, 0, 9900, 3666},
      // 10 x 1852 / 1000 = 18 km an hour.
      {"supply off", 0, 10, 0, 500, 0, 482},
      {"supply off, 20 knots", 0, 20, 777, 500, 777, 463},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fx::empty_campaign();
    campaign().level.supply = static_cast<i16>(c.supply);
    engine_classes(0);
    TF_DATA& f = fx::fleet(0, 3);
    warship(0, 10, c.oil, c.range);
    f.speed = static_cast<u8>(c.fleet_speed);
    tf_fuel_use(3, 0);
    EXPECT_EQ(+ship_data_get(0, 10).heavy_oil, c.expect_oil);
    EXPECT_EQ(+ship_data_get(0, 10).range, c.expect_range);
    // With a single ship in the list, the fleet's range must equal that ship's.
    EXPECT_EQ(+f.range, c.expect_range);
  }
  EXPECT_TRUE(box_texts().empty());
}

// Runs both supply rules for both sides. The hour needs 100 oil or 37 km, and the dying ship has
// 50 and 10.
TEST_F(Movement, AShipWithoutConsumptionNeverSpendsAndOneWithoutRangeSinks) {
  for (int supply : {0, 1}) {
    SCOPED_TRACE(supply);
    for (int side : {0, 1}) {
      fx::empty_campaign();
      clockfx::dialogs().clear();
      campaign().level.supply = static_cast<i16>(supply);
      engine_classes(side);
      TF_DATA& f = fx::fleet(side, 3, "fleet");
      f.speed = 20;
      warship(side, 10, 50, 10, "dying");       // below one hour either way
      // The idle ship has even less oil, but its class has no consumption, so it neither spends
      // nor sinks.
      warship(side, 11, 10, 10, "idle").set_class(3);
      tf_fuel_use(3, side);
      EXPECT_EQ(ship_data_get(side, 10).get_STATE(), ST_SUNK);
      // The sunk ship has also been unlinked, which leaves just the idle one in the list.
      EXPECT_EQ(list_count(f.list_head[1], side), 1);
      EXPECT_EQ(+ship_data_get(side, 11).heavy_oil, 10);
      EXPECT_EQ(+ship_data_get(side, 11).range, 10);
      // Only a loss on side 0 is told to the player. The text names fuel as the cause with supply
      // on, range with it off.
      if (side == 0) {
        ASSERT_EQ(box_texts().size(), 1u);
        EXPECT_EQ(box_texts()[0], supply ? "fleetのdyingが燃料切れで沈没！" : "fleetのdyingが航続切れで沈没！");
      } else {
        EXPECT_TRUE(box_texts().empty());
      }
    }
  }
  // In port nothing is spent.
  fx::empty_campaign();
  engine_classes(0);
  // With port 5 set, the hour at 20 knots costs nothing and the range stays at 100.
  fx::fleet(0, 3).port = 5;
  campaign().tf[0][3].speed = 20;
  warship(0, 10, 0, 100);
  tf_fuel_use(3, 0);
  EXPECT_EQ(+ship_data_get(0, 10).range, 100);
}

TEST_F(Movement, SubmarinesSpendFuelAndAClassWithoutConsumptionDoesNotEndTheGame) {
  campaign().level.supply = 1;
  SUBM_CLASS& k = fx::subm_class(0, 1, 10, 10);
  k.consumption = 1;
  SUBM_CLASS& z = fx::subm_class(0, 2, 10, 10);
  z.consumption = 0;
  SF_DATA& f = fx::subfleet(0, 4);
  f.speed = 10;
  // The starting range of 300 serves as a marker: it survives only where the range is not worked
  // out anew.
  auto boat = [&](int idx, int cls, int oil) {
    SHIP_DATA& s = fx::ship(0, idx, KIND_SUBMARINE, cls, ST_INTACT, "boat");
    s.heavy_oil = oil;
    s.range = 300;
    s.set_BELONG(BEL_SF);
    s.BEL_VAL = 4;
    ship_list_add(&f.list_head, idx, 0);
  };
  boat(20, 1, 5000);  // (4999 / 1) x 10 x 1852 / 1000 = 92581: above 16 bits
  boat(21, 2, 700);
  boat(22, 1, 301);   // (300 / 1) x 10 x 1852 / 1000 = 5556
  sf_fuel_use(4, 0);
  EXPECT_EQ(+ship_data_get(0, 20).heavy_oil, 4999);
  // The range field has 16 bits, so 92581 is held at 65500 instead of wrapping.
  EXPECT_EQ(+ship_data_get(0, 20).range, 65500);
  EXPECT_EQ(+ship_data_get(0, 22).range, 5556);
  // Range divides oil by consumption, so a class with zero must be skipped: oil 700 and range 300
  // stay as they were.
  EXPECT_EQ(+ship_data_get(0, 21).heavy_oil, 700);
  EXPECT_EQ(+ship_data_get(0, 21).range, 300);
  // The fleet takes the smallest range among its boats: 65500, 300 and 5556 give 300.
  EXPECT_EQ(+f.range, 300);
  // Exactly one line is logged, for the boat without consumption. The text is searched for because
  // other text comes before it in the line.
  ASSERT_EQ(platform::debug_log().size(), 1u);
  EXPECT_NE(platform::debug_log()[0].find(" : 燃費がゼロです[boat]\n"), std::string::npos);
}

TEST_F(Movement, TankersSupplyTheFleetAtSea) {
  campaign().level.supply = 1;
  engine_classes(0);
  SHIP_CLASS& t = fx::ship_class(0, 4, TYPE_TANKER, 15, 20);
  t.consumption = 100;
  t.full_range = 8000;
  t.oil_capacity = 100000;
  TF_DATA& f = fx::fleet(0, 3);
  SHIP_DATA& w = warship(0, 10, 10000, 100);
  w.set_gasoline(0);
  SHIP_DATA& full = warship(0, 11, 100000, 4000);  // tank full: takes nothing
  // Adds a merchant of class 4 to list_head[2]. Its own tank and range are high, so the checks
  // below concern only what it hands over from its cargo.
  auto tanker = [&](int idx, int kind, int cargo) -> SHIP_DATA& {
    SHIP_DATA& s = fx::ship(0, idx, KIND_MERCHANT, 4);
    s.heavy_oil = 100000;
    s.range = 9000;
    s.set_cargo_kind(kind);
    s.cargo = cargo;
    s.set_BELONG(BEL_TF);
    s.BEL_VAL = 3;
    ship_list_add(&f.list_head[2], idx, 0);
    return s;
  };
  SHIP_DATA& oiler = tanker(960, GOODS_HEAVY_OIL, 50);
  SHIP_DATA& gasser = tanker(961, GOODS_GASOLINE, 30);
  full.set_gasoline(85);
  // The lowest full range in the fleet, 5000 for the warships against 8000 for the tankers, is the
  // R that sets how much oil each ship should hold.
  EXPECT_EQ(tf_min_full_range(3, 0), 5000);
  tf_sea_supply(3, 0);
  // R = 5000: 100 x 5000 x 1000 / (20 x 1852) = 13498; (13498 - 10000) / 1000 = 3
  // units; range (20 x 1852 / 1000) x (13000 / 100) = 4810.
  EXPECT_EQ(+w.heavy_oil, 13000);
  EXPECT_EQ(+w.range, 4810);
  // Cargo counts in units of 1000 oil: three units leave 50 - 3 = 47 and raise the ship from 10000
  // to 13000. The odd 498 is not delivered, since only whole units move.
  EXPECT_EQ(+oiler.cargo, 47);
  EXPECT_EQ(+full.heavy_oil, 100000);
  // Gasoline in list order: ship 10 takes all 30, nothing is left for 11.
  EXPECT_EQ(w.get_gasoline(), 30u);
  EXPECT_EQ(full.get_gasoline(), 85u);
  EXPECT_EQ(+gasser.cargo, 0);
  // An emptied tanker also loses its cargo kind.
  EXPECT_EQ(gasser.cargo_goods(), GOODS_NONE);

  // Supply rule off: a tanker restores every ship's range to its class's.
  campaign().level.supply = 0;
  tf_sea_supply(3, 0);
  EXPECT_EQ(+w.range, 5000);
  EXPECT_EQ(+oiler.range, 8000);
  // With the class turned into a transport, the fleet has no tanker left, so range 7 is not
  // restored. The type of ship decides this, not the oil still aboard.
  fx::ship_class(0, 4, TYPE_TRANSPORT, 15, 20).full_range = 8000;
  w.range = 7;
  tf_sea_supply(3, 0);
  EXPECT_EQ(+w.range, 7);

  fx::fleet(0, 5);
  // A fleet without ships has no minimum and gets 40000.
  EXPECT_EQ(tf_min_full_range(5, 0), 40000);
}

TEST_F(Movement, InitialRangesComeFromTheOilAboard) {
  engine_classes(0);
  fx::fleet(0, 3);
  warship(0, 10, 10000, 0);  // 20 x (10000 / 100) x 1852 / 1000 = 3704
  warship(0, 11, 5000, 0);   // 1852
  warship(0, 12, 9999, 0).set_class(3);  // no consumption data: 0
  fleet_range_set(3, 0, 0);
  EXPECT_EQ(+ship_data_get(0, 10).range, 3704);
  EXPECT_EQ(+ship_data_get(0, 11).range, 1852);
  EXPECT_EQ(+ship_data_get(0, 12).range, 0);
  // The fleet is limited by its worst ship: the lowest of 3704, 1852 and 0.
  EXPECT_EQ(+campaign().tf[0][3].range, 0);

  fx::subm_class(1, 1, 10, 10).consumption = 1;
  SF_DATA& f = fx::subfleet(1, 2);
  SHIP_DATA& s = fx::ship(1, 30, KIND_SUBMARINE, 1);
  s.heavy_oil = 4000;  // 74080 -> 65500
  s.set_BELONG(BEL_SF);
  s.BEL_VAL = 2;
  ship_list_add(&f.list_head, 30, 1);
  fleet_range_set(2, 1, 1);
  EXPECT_EQ(+s.range, 65500);
  // 65500 is more than a signed 16-bit value can hold, so the comparison is made on unsigned 16
  // bits.
  EXPECT_EQ(static_cast<u16>(f.range), 65500);
  // The 9 is a leftover that must go: a submarine fleet without boats ends with range 0.
  fx::subfleet(1, 3).range = 9;
  fleet_range_set(3, 1, 1);
  EXPECT_EQ(+campaign().sf[1][3].range, 0);
}

// ---- weather losses ----------------------------------------------------------------

TEST_F(Movement, WeatherTakesTheClassesThatMayNotFly) {
  campaign().level.weather = 1;
  fx::ac_type(1, 5, 3, 0);  // category 3, fighter crews
  fx::ac_type(1, 6, 4, 1);  // category 4, bomber crews
  struct Case {
    int weather;
    int left5[4], left6[4];
    bool gone;
  } cases[] = {
      {0, {3, 4, 5, 6}, {0, 2, 0, 1}, false},
      {1, {0, 0, 5, 6}, {0, 0, 0, 1}, false},  // rain: classes 2 and 3 fly
      {2, {0, 0, 0, 0}, {0, 0, 0, 0}, true},   // heavy rain: nobody
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weather);
    // The cases share one campaign, so the loss counts are cleared each time; otherwise the rain
    // losses would add to those of heavy rain.
    for (auto& side : campaign().loss) side[0] = side[1] = LOSS_STAT{};
    // Weather is stored by map cell, and the formation at (10, 10) falls in cell [0][0].
    campaign().weather[0][0] = weather_code_put(0, c.weather);
    AF_DATA& af = fx::formation(1, 9, 10, 10, {fx::member(5, {3, 4, 5, 6}), fx::member(6, {0, 2, 0, 1})});
    af_weather_crash(9, 1);
    if (c.gone) {
      // When nobody is left, the formation itself is removed, so its members are not examined.
      EXPECT_EQ(+af.exists, 0);
    } else {
      const AF_MEMBER* m = af_members(af);
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(+m[0].by_class[k], c.left5[k]);
        EXPECT_EQ(+m[1].by_class[k], c.left6[k]);
      }
    }
    // Both records of the side must show the same losses. In rain, type 5 loses 18 - 11 = 7
    // aircraft and type 6 loses 3 - 1 = 2, booked under categories 3 and 4.
    for (int r = 0; r < 2; ++r) {
      const LOSS_STAT& l = campaign().loss[1][r];
      EXPECT_EQ(+l.aircraft[3], 18 - (c.left5[0] + c.left5[1] + c.left5[2] + c.left5[3]));
      EXPECT_EQ(+l.aircraft[4], 3 - (c.left6[1] + c.left6[3]));
      // Crews are booked by class, in fighter or bomber columns according to the aircraft type: in
      // rain, 3 fighter crews of class 0 and 2 bomber crews of class 1.
      EXPECT_EQ(+l.fighter_crew[0], 3 - c.left5[0]);
      EXPECT_EQ(+l.bomber_crew[1], 2 - c.left6[1]);
    }
    // The losses of side 1 must not show up in the record of side 0.
    EXPECT_EQ(+campaign().loss[0][0].aircraft[3], 0);
  }
}

}  // namespace
