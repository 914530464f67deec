#include <gtest/gtest.h>

#include <vector>

#include "battle_fixtures.h"
#include "campaign_state.h"
#include "random.h"
#include "ship_bomb.h"
#include "ship_list.h"
#include "support/model_fixtures.h"

namespace {

// Draws of one weapon as the raid makes them: aim, then crew, then the third
// roll, each only when the one before passed. True for a hit.
bool weapon_draws(int attack3, int crew, int third_above) {
  if (kv::rand() % 100 >= attack3) return false;
  if (kv::rand() % 100 >= crew) return false;
  return kv::rand() % 100 > third_above;
}

class ShipBomb : public ::testing::Test {
 protected:
  void SetUp() override {
    fx::empty_campaign();
    campaign().env.movies = 0;
  }

  // Japanese formation 3 of one member: aircraft type 5 with loadout 0.
  void formation(int weapon, int count, int attack3, int cls, int aircraft, int order) {
    AC_TYPE& t = fx::ac_type(0, 5, 2, 1);
    t.eqd[0].weapon = static_cast<u16>(weapon);
    t.eqd[0].weapon_count = static_cast<u16>(count);
    t.eqd[0].attack3 = static_cast<u16>(attack3);
    AF_DATA& af = campaign().af[0][3];
    af.exists = 1;
    af.ship_target = static_cast<u8>(order);
    af.oad = campaign().members.alloc(2);
    af.member_count = 2;
    AF_MEMBER* m = af_members(af);
    m[0] = AF_MEMBER{};
    m[0].type = -1;  // an empty entry is passed over
    m[1] = AF_MEMBER{};
    m[1].type = 5;
    m[1].equip_val = 0;
    m[1].by_class[cls] = aircraft;
    m[1].total = aircraft;
  }

  // Allied ship in list `list` of task force 2, class cls of the given size.
  void tf_ship(int ship, int cls, int type, int size, int kind, int armour, int speed) {
    SHIP_CLASS& k = fx::ship_class(1, cls, type, size);
    k.set_bomb_armour(static_cast<unsigned>(armour));
    k.battle_speed = static_cast<i8>(speed);
    SHIP_DATA& s = fx::ship(1, ship, kind, cls);
    s.set_NOW_STEP(static_cast<unsigned>(size));
    ship_list_add(&campaign().tf[1][2].list_head[kind], ship, 1);
  }

  // What the bombings show goes to the battle's view, recorded here.
  btlfx::RecordingView view_;
};

TEST(BombDamage, WeaponAgainstArmour) {
  struct Case {
    int w, armour, d;
  };
  const Case cases[] = {{2, 2, 10}, {2, 3, 2}, {2, 1, 20}, {1, 0, 10}, {3, 3, 15}, {0, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(bomb_damage(c.w, c.armour), c.d) << c.w << "/" << c.armour;
  EXPECT_EQ(sub_bomb_damage(1), 5);
  EXPECT_EQ(sub_bomb_damage(2), 20);
  EXPECT_EQ(sub_bomb_damage(3), 30);
  EXPECT_EQ(sub_bomb_damage(0), 0);
}

TEST_F(ShipBomb, LargestCombatShipUntilItSinksThenTheNext) {
  fx::fleet(1, 2);
  tf_ship(10, 1, TYPE_BATTLESHIP, 100, KIND_WARSHIP, 0, -1);
  tf_ship(11, 2, TYPE_DESTROYER, 80, KIND_WARSHIP, 0, -1);
  // Value 1 above armour 0: 10 per hit; every roll passes.
  formation(1, 1, 100, 3, 7, 1);
  kv::srand(77);
  af_tf_bomb(view_, 3, 2, 0);
  // Six hits sink the battleship (40 of 100 is below 500 per mille), the
  // seventh aircraft hits the destroyer: 70 of 80 keeps it intact.
  EXPECT_EQ(+campaign().sunk_list[0], 10);
  EXPECT_EQ(list_count(campaign().tf[1][2].list_head[1], 1), 1);
  EXPECT_EQ(+ship_data_get(1, 11).get_NOW_STEP(), 70u);
  EXPECT_EQ(+ship_data_get(1, 11).get_STATE(), static_cast<unsigned>(ST_INTACT));
  EXPECT_EQ(+campaign().tf[1][2].ships, 1);
  // The battleship's worsening states and its sinking are reported through
  // the battle's view, not in windows of their own.
  EXPECT_EQ(view_.events, (std::vector<std::string>{"message 型戦艦shipは小破！", "message 型戦艦shipは中破！",
                                                    "message 型戦艦shipは大破！", "sink 0 0 1"}));
  // Three draws per weapon and no target draws.
  kv::srand(77);
  for (int i = 0; i < 21; ++i) kv::rand();
  const std::uint32_t expected = kv::rand_state();
  kv::srand(77);
  fx::empty_campaign();
  campaign().env.movies = 0;  // no clip draws
  fx::fleet(1, 2);
  tf_ship(10, 1, TYPE_BATTLESHIP, 100, KIND_WARSHIP, 0, -1);
  tf_ship(11, 2, TYPE_DESTROYER, 80, KIND_WARSHIP, 0, -1);
  formation(1, 1, 100, 3, 7, 1);
  af_tf_bomb(view_, 3, 2, 0);
  EXPECT_EQ(kv::rand_state(), expected);
}

TEST_F(ShipBomb, StatesOnlyWorsenAtSea) {
  fx::fleet(1, 2);
  tf_ship(10, 1, TYPE_BATTLESHIP, 1000, KIND_WARSHIP, 3, -1);
  SHIP_DATA& s = ship_data_get(1, 10);
  s.set_STATE(ST_MEDIUM);
  s.set_NOW_STEP(900);
  formation(1, 1, 100, 3, 1, 1);  // 1 below armour 3: one point
  kv::srand(5);
  af_tf_bomb(view_, 3, 2, 0);
  EXPECT_EQ(+ship_data_get(1, 10).get_NOW_STEP(), 899u);
  EXPECT_EQ(+ship_data_get(1, 10).get_STATE(), static_cast<unsigned>(ST_MEDIUM));
}

TEST_F(ShipBomb, MissingMerchantListTurnsOrderIntoAnyShip) {
  for (int order : {5, 6}) {
    fx::empty_campaign();
    campaign().env.movies = 0;  // no clip draws
    fx::fleet(1, 2);
    tf_ship(10, 1, TYPE_BATTLESHIP, 1000, KIND_WARSHIP, 3, -1);
    formation(1, 1, 100, 3, 2, order);
    kv::srand(9);
    af_tf_bomb(view_, 3, 2, 0);
    EXPECT_EQ(+campaign().af[0][3].ship_target, 0) << order;
    EXPECT_EQ(+ship_data_get(1, 10).get_NOW_STEP(), 998u) << order;
  }
}

TEST_F(ShipBomb, CrewClassDecidesTheSecondRoll) {
  struct Case {
    int cls, crew;
  };
  const Case cases[] = {{0, 25}, {1, 50}, {2, 75}, {3, 100}};
  for (const Case& c : cases) {
    fx::empty_campaign();
    campaign().env.movies = 0;  // no clip draws
    fx::fleet(1, 2);
    // Speed 20: the third roll must exceed 20.
    tf_ship(10, 1, TYPE_BATTLESHIP, 2000, KIND_WARSHIP, 3, 20);
    formation(1, 2, 60, c.cls, 40, 1);
    kv::srand(1234);
    int hits = 0;
    for (int i = 0; i < 80; ++i) hits += weapon_draws(60, c.crew, 20) ? 1 : 0;
    const std::uint32_t after = kv::rand_state();
    kv::srand(1234);
    af_tf_bomb(view_, 3, 2, 0);
    EXPECT_EQ(+ship_data_get(1, 10).get_NOW_STEP(), static_cast<unsigned>(2000 - hits)) << c.cls;
    EXPECT_EQ(kv::rand_state(), after) << c.cls;
    if (c.cls == 0) {
      EXPECT_LE(hits, 40);
    }
  }
}

TEST_F(ShipBomb, PortShipsMissOnlyOnAThirdRollOfZero) {
  // Find a seed whose run holds at least one zero third roll.
  for (std::uint32_t seed = 1; seed < 200; ++seed) {
    fx::empty_campaign();
    campaign().env.movies = 0;  // no clip draws
    fx::base(7, 1);
    SHIP_CLASS& k = fx::ship_class(1, 1, TYPE_BATTLESHIP, 3000);
    k.set_bomb_armour(3);
    fx::ship(1, 10, KIND_WARSHIP, 1).set_NOW_STEP(3000);
    ship_list_add(&bs_data_get(7).list_head[1], 10, 1);
    formation(1, 1, 100, 3, 60, 1);
    kv::srand(seed);
    int hits = 0;
    for (int i = 0; i < 60; ++i) hits += weapon_draws(100, 100, 0) ? 1 : 0;
    if (hits == 60) continue;
    kv::srand(seed);
    bs_port_bomb(view_, 3, 7, 0);
    EXPECT_EQ(+ship_data_get(1, 10).get_NOW_STEP(), static_cast<unsigned>(3000 - hits));
    EXPECT_EQ(+bs_data_get(7).ships_in_port, 1);
    return;
  }
  FAIL() << "no seed with a zero roll";
}

TEST_F(ShipBomb, PortSubmarineTakesTenTimesAndSinksBelow875) {
  struct Case {
    int weapon, size, sunk, step_after;
  };
  const Case cases[] = {{1, 100, 0, 90}, {2, 100, 1, 0}, {1, 10, 1, 0}};
  for (const Case& c : cases) {
    fx::empty_campaign();
    campaign().env.movies = 0;  // no clip draws
    fx::base(7, 1);
    fx::subm_class(1, 2, c.size);
    fx::ship(1, 20, KIND_SUBMARINE, 2).set_NOW_STEP(static_cast<unsigned>(c.size));
    ship_list_add(&bs_data_get(7).list_head[3], 20, 1);
    formation(c.weapon, 1, 100, 3, 1, 0);
    kv::srand(3);
    bs_port_bomb(view_, 3, 7, 0);
    const bool gone = list_count(bs_data_get(7).list_head[3], 1) == 0;
    EXPECT_EQ(gone ? 1 : 0, c.sunk) << c.weapon << "/" << c.size;
    if (!c.sunk) {
      EXPECT_EQ(+ship_data_get(1, 20).get_NOW_STEP(), static_cast<unsigned>(c.step_after));
    }
  }
}

TEST_F(ShipBomb, SearchPlanesAgainstASubmarine) {
  struct Case {
    int weapon, size, sunk, step_after;
  };
  const Case cases[] = {{1, 1000, 0, 995}, {2, 1000, 0, 980}, {2, 100, 1, 0}, {1, 5, 1, 0}};
  for (const Case& c : cases) {
    fx::empty_campaign();
    campaign().env.movies = 0;  // no clip draws
    fx::subfleet(1, 4);
    SUBM_CLASS& k = fx::subm_class(1, 2, c.size);
    k.evasion = -1;
    fx::ship(1, 20, KIND_SUBMARINE, 2).set_NOW_STEP(static_cast<unsigned>(c.size));
    ship_list_add(&campaign().sf[1][4].list_head, 20, 1);
    formation(c.weapon, 1, 100, 3, 1, 0);
    AF_DATA& af = campaign().af[0][3];
    kv::srand(11);
    sf_air_attack(view_, 0, 2, af_members(af), 4);
    const bool gone = list_count(campaign().sf[1][4].list_head, 1) == 0;
    EXPECT_EQ(gone ? 1 : 0, c.sunk) << c.weapon << "/" << c.size;
    if (!c.sunk) {
      EXPECT_EQ(+ship_data_get(1, 20).get_NOW_STEP(), static_cast<unsigned>(c.step_after));
    } else {
      EXPECT_EQ(+campaign().sunk_list[0], 20);
    }
    // One boat draw, then the weapon's three rolls.
    kv::srand(11);
    for (int i = 0; i < 4; ++i) kv::rand();
    const std::uint32_t expected = kv::rand_state();
    kv::srand(11);
    fx::empty_campaign();
    campaign().env.movies = 0;  // no clip draws
    fx::subfleet(1, 4);
    fx::subm_class(1, 2, c.size).evasion = -1;
    fx::ship(1, 20, KIND_SUBMARINE, 2).set_NOW_STEP(static_cast<unsigned>(c.size));
    ship_list_add(&campaign().sf[1][4].list_head, 20, 1);
    formation(c.weapon, 1, 100, 3, 1, 0);
    sf_air_attack(view_, 0, 2, af_members(campaign().af[0][3]), 4);
    EXPECT_EQ(kv::rand_state(), expected);
  }
}

}  // namespace
