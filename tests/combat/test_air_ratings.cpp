#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "air_ratings.h"
#include "campaign_state.h"
#include "random.h"
#include "ship_list.h"
#include "support/model_fixtures.h"

namespace {

// The generator state after `draws` draws from `seed`.
std::uint32_t state_after(std::uint32_t seed, int draws) {
  kv::srand(seed);
  for (int i = 0; i < draws; ++i) kv::rand();
  return kv::rand_state();
}

AF_MEMBER member(int type, int equip, int c0, int c1, int c2, int c3) {
  return AF_MEMBER{static_cast<i16>(type), static_cast<i16>(equip), {c0, c1, c2, c3}, c0 + c1 + c2 + c3, -1};
}

class AirCombat : public ::testing::Test {
 protected:
  void SetUp() override {
    fx::empty_campaign();
    // type 1: fighter, category 0, attack 6 / 2, defence 12 / 3, no weapon
    AC_TYPE& f = fx::ac_type(0, 1, 0, 0);
    f.set_atk_fighter(6);
    f.set_atk_bomber(2);
    f.set_defence1(12);
    f.set_defence2(3);
    // type 2: bomber, category 4, attack 1 / 3, defence 4 / 9; loadout 1 carries 5 x 2
    AC_TYPE& b = fx::ac_type(0, 2, 4, 1);
    b.set_atk_fighter(1);
    b.set_atk_bomber(3);
    b.set_defence1(4);
    b.set_defence2(9);
    b.eqd[1].weapon = 5;
    b.eqd[1].weapon_count = 2;
  }
  AF_MEMBER* formation(int idx, std::vector<AF_MEMBER> ms) {
    CampaignState& c = campaign();
    AF_DATA& af = c.af[0][idx];
    af.exists = 1;
    af.member_count = static_cast<u16>(ms.size());
    af.oad = c.members.alloc(ms.size());
    AF_MEMBER* m = af_members(af);
    for (std::size_t i = 0; i < ms.size(); ++i) m[i] = ms[i];
    return m;
  }
  const LOSS_STAT& month() { return campaign().loss[0][0]; }
  const LOSS_STAT& war() { return campaign().loss[0][1]; }
};

TEST_F(AirCombat, CountsPowerAndStrikeLoad) {
  formation(0, {member(1, 0, 1, 2, 0, 3), member(-1, 1, 9, 9, 9, 9), member(2, 1, 4, 0, 1, 0),
                member(2, 0, 0, 2, 0, 0)});
  EXPECT_EQ(af_ac_count(0, 0, 0), 6);
  EXPECT_EQ(af_ac_count(0, 1, 0), 7);
  EXPECT_EQ(af_ac_count(0, 2, 0), 5);  // only the bombers with loadout 1
  EXPECT_EQ(af_ac_count(0, 3, 0), 0);
  // fighters: (6+1)*1 + (6+2)*2 + (6+4)*3 = 53; against bombers (2+c+1): 3+8+18 = 29
  EXPECT_EQ(af_air_power(0, 0, 0, 0), 53);
  EXPECT_EQ(af_air_power(0, 0, 1, 0), 29);
  // bombers without the skill bonus: 1 * 7, 3 * 7
  EXPECT_EQ(af_air_power(0, 1, 0, 0), 7);
  EXPECT_EQ(af_air_power(0, 1, 1, 0), 21);
  EXPECT_EQ(af_air_power(0, 2, 0, 0), 0);
  const int counts[4] = {1, 0, 0, 2};  // bombers with the bonus here: (3+1)*1 + (3+4)*2
  EXPECT_EQ(oad_air_power(2, 1, counts, 0), 18);
  EXPECT_EQ(af_strike_power(0, 0), 5 * 2 * 5);
  EXPECT_EQ(af_ac_count(63, 0, 0), 0);  // a formation without members
}

// Seed 1 gives 41, 18467, 6334, 26500, 19169, 15724, ...
TEST_F(AirCombat, ExchangeDrawsInOrder) {
  AF_MEMBER* m = formation(2, {member(1, 0, 1, 0, 0, 2), member(2, 1, 3, 0, 0, 0)});
  kv::srand(1);
  std::vector<AIR_LOSS_ROW> table;
  // Mode 0, hit 50. Fighter class 0 (T = 12+2 = 14): 41 hits, 18467 % 40 = 27 > 14: lost.
  // Class 3 (T = 12+8 = 20): 6334 % 100 = 34 hits, 26500 % 40 = 20: survives;
  // 19169 % 100 = 69: a miss, no second draw. The bombers are not rolled.
  EXPECT_EQ(air_combat_calc(2, 50, 0, 0, table), 1);
  EXPECT_EQ(kv::rand(), 15724);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].type, 1);
  EXPECT_EQ(table[0].before, 3);
  EXPECT_EQ(table[0].lost, 1);
  EXPECT_EQ(table[1].type, 2);
  EXPECT_EQ(table[1].before, 3);
  EXPECT_EQ(table[1].lost, 0);
  EXPECT_EQ(table[1].equip, 1);
  EXPECT_EQ(+m[0].by_class[0], 0);
  EXPECT_EQ(+m[0].by_class[3], 2);
  EXPECT_EQ(+m[0].total, 2);
  EXPECT_EQ(+m[1].total, 3);
  for (const LOSS_STAT* st : {&month(), &war()}) {
    EXPECT_EQ(+st->aircraft[0], 1);
    EXPECT_EQ(+st->fighter_crew[0], 1);
    EXPECT_EQ(+st->bomber_crew[0], 0);
  }
}

TEST_F(AirCombat, DrawsPerAircraftByHitChance) {
  struct Case {
    int hit, mode, draws;
  };
  // 6 fighters and 3 bombers; the bombers' defence 4 gives T = 8 in mode 2.
  const Case cases[] = {{0, 0, 6}, {100, 0, 12}, {0, 2, 3}, {100, 2, 6}, {100, 3, 6}, {100, 7, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "hit " << k.hit << " mode " << k.mode);
    SetUp();
    formation(1, {member(1, 0, 2, 0, 4, 0), member(2, 1, 0, 3, 0, 0)});
    kv::srand(77);
    std::vector<AIR_LOSS_ROW> table;
    const int lost = air_combat_calc(1, k.hit, k.mode, 0, table);
    EXPECT_EQ(kv::rand_state(), state_after(77, k.draws));
    if (k.hit == 0) {
      EXPECT_EQ(lost, 0);
    }
    EXPECT_EQ(table.size(), 2u);
  }
}

TEST_F(AirCombat, WipedOutMemberKeepsItsRow) {
  // Mode 3 rolls the weapon carriers with twice the first defence value:
  // the bomber's T = 8; the fighter (no weapon) is spared.
  AF_MEMBER* m = formation(4, {member(2, 1, 0, 0, 0, 1), member(1, 0, 5, 0, 0, 0)});
  bool gone = false;
  for (std::uint32_t seed = 1; seed < 200 && !gone; ++seed) {
    m[0] = member(2, 1, 0, 0, 0, 1);
    kv::srand(seed);
    std::vector<AIR_LOSS_ROW> table{{9, 9, 9, 9}};  // the previous table is replaced
    const int lost = air_combat_calc(4, 100, 3, 0, table);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].lost, 0);
    EXPECT_EQ(+m[1].total, 5);
    if (lost == 1) {
      gone = true;
      EXPECT_EQ(+m[0].type, -1);
      EXPECT_EQ(table[0].type, 2);
      EXPECT_EQ(table[0].before, 1);
      EXPECT_EQ(table[0].lost, 1);
      EXPECT_EQ(table[0].equip, 1);
      EXPECT_EQ(+war().aircraft[4], 1);
      EXPECT_EQ(+war().bomber_crew[3], 1);
    }
  }
  EXPECT_TRUE(gone);
}

TEST_F(AirCombat, EmptyFormationLosesNothing) {
  std::vector<AIR_LOSS_ROW> table{{1, 2, 3, 4}};
  kv::srand(5);
  EXPECT_EQ(air_combat_calc(9, 100, 0, 0, table), 0);
  EXPECT_TRUE(table.empty());
  EXPECT_EQ(kv::rand_state(), 5u);
}

TEST_F(AirCombat, EngagedCountsBoundTheRolls) {
  // Seed 1 again: the bomber member meets the enemy with 1 of class 0 and
  // 1 of class 2 (second defence 9: T = 11 and 15); hit 50.
  // Class 0: 41 hits, 27 > 11: lost. Class 2: 34 hits, 20 > 15: lost.
  AF_MEMBER* m = formation(3, {member(1, 0, 4, 0, 0, 0), member(2, 1, 2, 0, 1, 0)});
  int engaged[2][4] = {{0, 0, 0, 0}, {1, 0, 1, 0}};
  kv::srand(1);
  std::vector<AIR_LOSS_ROW> table;
  EXPECT_EQ(air_combat_calc_engaged(3, 50, 1, 2, engaged, 0, table), 2);
  EXPECT_EQ(kv::rand(), 19169);
  EXPECT_EQ(engaged[1][0], 0);
  EXPECT_EQ(engaged[1][2], 0);
  EXPECT_EQ(+m[0].total, 4);
  EXPECT_EQ(+m[1].by_class[0], 1);
  EXPECT_EQ(+m[1].by_class[2], 0);
  EXPECT_EQ(+m[1].total, 1);
  EXPECT_EQ(table[1].lost, 2);
  EXPECT_EQ(+war().bomber_crew[0], 1);
  EXPECT_EQ(+war().bomber_crew[2], 1);
  EXPECT_EQ(+war().aircraft[4], 2);

  // An engaged count above the aircraft there rolls only those aircraft.
  int over[2][4] = {{9, 0, 0, 0}, {0, 0, 0, 0}};
  kv::srand(3);
  air_combat_calc_engaged(3, 0, 0, 2, over, 0, table);
  EXPECT_EQ(kv::rand_state(), state_after(3, 4));
}

TEST(AntiAircraft, ShipsTroopsAndStates) {
  fx::empty_campaign();
  SHIP_CLASS& dd = fx::ship_class(1, 1, TYPE_DESTROYER, 20);
  dd.set_aa(3);
  SHIP_CLASS& ca = fx::ship_class(1, 2, TYPE_HEAVY_CRUISER, 50);
  ca.set_aa(10);
  fx::subm_class(1, 1, 10);
  BS_DATA& b = fx::base(12, 3);
  b.troops[0] = 5;
  struct Ship {
    int idx, kind, cls, state, list;
  };
  const Ship ships[] = {{1, KIND_WARSHIP, 1, ST_INTACT, 1}, {2, KIND_WARSHIP, 1, ST_LIGHT, 1},
                        {3, KIND_WARSHIP, 2, ST_HEAVY, 1},  {4, KIND_SUBMARINE, 2, ST_INTACT, 3},
                        {5, KIND_WARSHIP, 2, ST_SUNK, 1}};
  for (const Ship& s : ships) {
    fx::ship(1, s.idx, s.kind, s.cls, s.state);
    ship_list_add(&b.list_head[s.list], s.idx, 1);
  }
  // 3 + 3*75/100 (2) + 10*25/100 (2); the submarine and the sunk ship add nothing
  EXPECT_EQ(anchor_aa_get(12, 1), 7);
  EXPECT_EQ(bs_aa_get(12), 7 + 8 * 5);
  b.nation = 0;  // now read with the Japanese tables: no ships there
  EXPECT_EQ(bs_aa_get(12), 40);
}

}  // namespace
