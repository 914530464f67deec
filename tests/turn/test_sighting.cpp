// Sighting and detection: the radii, the submarine detection roll with a
// scripted generator, the hunt for submarines, and the sighted bits of
// formations, task forces and bases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign_state.h"
#include "clock_fixture.h"
#include "random.h"
#include "sighting.h"
#include "support/model_fixtures.h"

namespace {

std::vector<std::string> told() { return clockfx::dialogs().told(); }

// The first draw (mod 10000) a seed gives.
int first_draw(std::uint32_t seed) {
  kv::srand(seed);
  return kv::rand() % 10000;
}
// The generator's state after n draws from a seed.
std::uint32_t state_after(std::uint32_t seed, int n) {
  kv::srand(seed);
  for (int i = 0; i < n; ++i) kv::rand();
  return kv::rand_state();
}
// A seed whose first draw is below p (hit) or not.
std::uint32_t seed_for(bool hit, int p) {
  for (std::uint32_t s = 1;; ++s)
    if ((first_draw(s) < p) == hit) return s;
}

// A flying search sector with the members.
SCOUT_SLOT& sector(SCOUT_SLOT& s, int radius, std::initializer_list<AF_MEMBER> ms) {
  s.state = 1;
  s.radius = static_cast<i16>(radius);
  s.count = static_cast<u16>(ms.size());
  s.oad = campaign().members.alloc(ms.size());
  AF_MEMBER* m = scout_members(s);
  for (const AF_MEMBER& e : ms) *m++ = e;
  return s;
}

class Sighting : public ::testing::Test {
 protected:
  void SetUp() override {
    fx::empty_campaign();
    sight_scenario_start();
    clockfx::dialogs().clear();
    clockfx::dialogs().defaults();
  }
  void radar(int side, int v) { campaign().tech.level[side][2] = static_cast<i16>(v); }
  void weather(int code) {
    campaign().level.weather = 1;
    for (auto& row : campaign().weather)
      for (auto& cell : row) cell = weather_code_put(cell, code);
  }
};

TEST_F(Sighting, DetectionRadiiGrowWithRadarUpTo500) {
  struct Case {
    int radar, air, tf, sub;
  } cases[] = {{0, 25, 20, 10}, {100, 50, 30, 20}, {499, 149, 69, 59}, {500, 150, 70, 60}, {900, 150, 70, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radar);
    radar(1, c.radar);
    EXPECT_EQ(sight_air_radius(1), c.air);
    EXPECT_EQ(sight_tf_radius(1), c.tf);
    EXPECT_EQ(sight_sub_radius(1), c.sub);
    EXPECT_EQ(sight_air_radius(0), 25);
  }
}

TEST_F(Sighting, SubmarineDetectionChance) {
  SCOUT_SLOT plain{}, radar_plane{};
  sector(plain, 300, {fx::member(12, {0, 0, 3, 0})});
  sector(radar_plane, 300, {fx::member(12, {0, 0, 3, 0}), fx::member(40, {0, 3, 0, 0})});
  fx::subfleet(0, 2);
  fx::subfleet(1, 3);
  struct Case {
    const char* what;
    int sub_side, distance, weather;  // weather -1: rule off over a fog grid
    int jp_radar, al_radar, snorkel;
    bool radar_member;
    int chance;
  } cases[] = {
      // G = 125, Q = (25 - 0 - 0) / 10 + 100 = 102, F = 2000.
      {"40 km in clear weather", 0, 40, 0, 0, 0, 0, false, 2550},
      {"nearer counts as 40", 0, 3, 0, 0, 0, 0, false, 2550},
      {"rain: a quarter", 0, 40, 1, 0, 0, 0, false, 637},
      {"squall: half", 0, 40, 3, 0, 0, 0, false, 1275},
      {"snow: an eighth", 0, 40, 5, 0, 0, 0, false, 318},
      {"storm: half", 0, 40, 8, 0, 0, 0, false, 1275},
      {"heavy rain", 0, 40, 2, 0, 0, 0, false, 0},
      {"fog", 0, 40, 4, 0, 0, 0, false, 0},
      {"blizzard", 0, 40, 6, 0, 0, 0, false, 0},
      {"typhoon", 0, 40, 7, 0, 0, 0, false, 0},
      {"weather rule off", 0, 40, -1, 0, 0, 0, false, 2550},
      // G = 5000 / 200 = 25; at 9000 km G would be 0 and counts as 1.
      {"200 km", 0, 200, 0, 0, 0, 0, false, 510},
      {"far", 0, 9000, 0, 0, 0, 0, false, 20},
      // Japanese boats: the Allied radar always counts. Q = (300 - 50 - 40) / 10 + 100 = 121.
      {"Allied radar against Japanese boats", 0, 40, 0, 100, 300, 40, false, 3025},
      // Allied boats: the Japanese radar only with a type-40 aircraft aboard.
      {"Allied boats, no radar plane", 1, 40, 0, 300, 100, 40, false, 2350},
      {"Allied boats, radar plane", 1, 40, 0, 300, 100, 40, true, 3025},
      // Q = (25 - 0 - 300) / 10 + 100 = 73.
      {"snorkel 300", 0, 40, 0, 0, 0, 300, false, 1825},
      {"snorkel above 300 counts as 300", 0, 40, 0, 0, 0, 999, false, 1825},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.weather >= 0) {
      weather(c.weather);
    } else {
      weather(4);
      campaign().level.weather = 0;
    }
    radar(0, c.jp_radar);
    radar(1, c.al_radar);
    for (int s = 0; s < 2; ++s) campaign().tech.level[s][4] = 0;
    campaign().tech.level[c.sub_side][4] = static_cast<i16>(c.snorkel);
    const int j = c.sub_side == 0 ? 2 : 3;
    EXPECT_EQ(sf_detect_chance(c.sub_side, c.distance, j, c.radar_member ? radar_plane : plain), c.chance);
  }
}

TEST_F(Sighting, TheDetectionRollDrawsOnceAndMarksTheBoats) {
  SCOUT_SLOT s{};
  sector(s, 300, {fx::member(12, {0, 0, 3, 0})});
  fx::subfleet(0, 2);
  for (bool hit : {true, false}) {
    SCOPED_TRACE(hit);
    sf_sight_mask[0] = 0;
    const std::uint32_t seed = seed_for(hit, 2550);
    kv::srand(seed);
    EXPECT_EQ(sf_detect_roll(0, 40, 2, s), hit ? 1 : 0);
    EXPECT_EQ(kv::rand_state(), state_after(seed, 1));
    EXPECT_EQ(+sf_sight_mask[0], hit ? 1u << 2 : 0u);
  }
  // Nobody flies in fog: no draw, no detection.
  weather(4);
  kv::srand(7);
  EXPECT_EQ(sf_detect_roll(0, 40, 2, s), 0);
  EXPECT_EQ(kv::rand_state(), 7u);
}

// ---- the hunt for submarines -------------------------------------------------------

// An Allied patrol base 40 km west of two Japanese submarine fleets, its
// stack of type 17 armed on loadout 4 with a range of 300 (a third: 100).
class Hunt : public Sighting {
 protected:
  void SetUp() override {
    Sighting::SetUp();
    AC_TYPE& t = fx::ac_type(1, 17, 6, 1);
    t.eqd[4] = EQD{5, 2, 7, 300, 0, 0};
    BS_DATA& b = fx::base(3, 2, "patrol");
    b.x = 1000;
    b.y = 1000;
    fx::stack(b.ac[1], 17, 3);
    for (int u : {0, 1}) {
      SF_DATA& f = fx::subfleet(0, u);
      f.x = 1040;
      f.y = 1000;
    }
  }
};

TEST_F(Hunt, OneAlliedPatrolAttackEndsTheHuntForThePhase) {
  const std::uint32_t seed = seed_for(true, 2550);
  kv::srand(seed);
  sf_detect();
  EXPECT_EQ(kv::rand_state(), state_after(seed, 1));  // the second fleet is not searched for
  EXPECT_EQ(+sf_sight_mask[0], 0u);
  EXPECT_EQ(+sf_sight_mask[1], 0u);

  // Missed: the second fleet gets its roll too.
  const std::uint32_t miss = seed_for(false, 2550);
  kv::srand(miss);
  sf_detect();
  EXPECT_EQ(kv::rand_state(), state_after(miss, 2));
}

TEST_F(Hunt, APatrolNeedsThreeArmedAircraftWithTheRangeAndFlyingWeather) {
  struct Case {
    const char* what;
    int ready, range, weapon, weather;
    bool rolls;
  } cases[] = {
      {"a patrol", 3, 300, 5, 0, true},
      {"two ready aircraft", 2, 300, 5, 0, false},
      {"out of range (a third of 120 is 40)", 3, 120, 5, 0, false},
      {"unarmed loadout", 3, 300, 0, 0, false},
      {"snow: level 3", 3, 300, 5, 5, false},
      {"rain: level 2", 3, 300, 5, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fx::stack(campaign().base[3].ac[1], 17, c.ready);
    ac_type_get(1, 17).eqd[4].range = static_cast<i16>(c.range);
    ac_type_get(1, 17).eqd[4].weapon = static_cast<u16>(c.weapon);
    weather(c.weather);
    kv::srand(11);
    sf_detect();
    EXPECT_EQ(kv::rand_state() != 11u, c.rolls);
  }
}

TEST_F(Sighting, JapaneseSectorsFindAlliedSubmarines) {
  BS_DATA& b = fx::base(5, 0, "base");
  b.x = 1000;
  b.y = 1000;
  sector(b.scout[3], 200, {fx::member(12, {0, 0, 5, 0})});  // bearings 90-119
  SF_DATA& sub = fx::subfleet(1, 4);
  sub.x = 1100;  // due east, 100 km: G = 50, Q = 102, P = 1020
  sub.y = 1000;
  EXPECT_EQ(sf_detect_chance(1, 100, 4, b.scout[3]), 1020);
  kv::srand(seed_for(true, 1020));
  sf_detect();
  ASSERT_EQ(told().size(), 1u);
  EXPECT_EQ(told()[0], "base：第4索敵編隊より入電、\n敵潜水艦発見！");
  EXPECT_EQ(+sf_sight_mask[1], 0u);  // cleared at the end

  // Out of the sector's radius: no roll.
  b.scout[3].radius = 99;
  clockfx::dialogs().clear();
  kv::srand(3);
  sf_detect();
  EXPECT_EQ(kv::rand_state(), 3u);
  EXPECT_TRUE(told().empty());
}

// ---- task forces, formations, bases ----------------------------------------------

TEST_F(Sighting, TaskForcesAreFoundDirectlyOrBySectorAndReportedOnce) {
  campaign().level.fog = 1;
  BS_DATA& b = fx::base(5, 0, "base");
  b.x = 1000;
  b.y = 1000;
  TF_DATA& al = fx::fleet(1, 2, "enemy");
  al.x = 1020;  // 20 km: direct with radar 0
  al.y = 1000;
  tf_detect();
  EXPECT_EQ(+tf_sight_mask[1], 1u << 2);
  ASSERT_EQ(told().size(), 1u);
  EXPECT_EQ(told()[0], "base より入電、\n敵艦隊発見！");
  tf_detect();
  EXPECT_EQ(told().size(), 1u);  // still in sight: no new report

  al.x = 1150;  // beyond 20 km: only a sector finds it
  tf_detect();
  EXPECT_EQ(+tf_sight_mask[1], 0u);
  sector(b.scout[3], 150, {fx::member(12, {0, 1, 0, 0})});
  clockfx::dialogs().clear();
  tf_detect();
  EXPECT_EQ(+tf_sight_mask[1], 1u << 2);
  ASSERT_EQ(told().size(), 1u);
  EXPECT_EQ(told()[0], "base：第4索敵編隊より入電、\n敵艦隊発見！");

  // A Japanese task force found by an Allied submarine fleet (below 10 km),
  // without a report.
  TF_DATA& jp = fx::fleet(0, 6);
  jp.x = 5000;
  jp.y = 5000;
  SF_DATA& sub = fx::subfleet(1, 0);
  sub.x = 5009;
  sub.y = 5000;
  clockfx::dialogs().clear();
  tf_detect();
  EXPECT_EQ(+tf_sight_mask[0], 1u << 6);
  sub.x = 5010;
  tf_detect();
  EXPECT_EQ(+tf_sight_mask[0], 0u);
  EXPECT_TRUE(told().empty());

  campaign().level.fog = 0;
  tf_detect();
  EXPECT_EQ(+tf_sight_mask[0], 0xFFFFu);
  EXPECT_EQ(+tf_sight_mask[1], 0xFFFFu);
}

TEST_F(Sighting, FormationsAreSightedNearEnemyUnitsOrUnderTheirSectors) {
  campaign().level.fog = 1;
  BS_DATA& b = fx::base(5, 2, "allied");
  b.x = 1000;
  b.y = 1000;
  AF_DATA& af = fx::formation(0, 33, 1024, 1000, {fx::member(3, {2, 0, 0, 0})});
  af_sight_all();
  EXPECT_TRUE(af_sighted(0, 33));
  EXPECT_EQ(+af_sight_mask[0][1], 1u << 1);
  af.x = 1025;  // radius 25 reached: not inside
  af_sight_all();
  EXPECT_FALSE(af_sighted(0, 33));
  sector(b.scout[3], 30, {fx::member(12, {1, 0, 0, 0})});
  af_sight_all();
  EXPECT_TRUE(af_sighted(0, 33));
  af.exists = 0;
  af_sight_all();
  EXPECT_FALSE(af_sighted(0, 33));
  campaign().level.fog = 0;
  af_sight_all();
  EXPECT_TRUE(af_sighted(1, 63));
  EXPECT_EQ(+af_sight_mask[0][0], 0xFFFFFFFFu);
}

TEST_F(Sighting, BasesAreSeenFromFiveKilometres) {
  campaign().level.fog = 1;
  for (auto& w : bs_seen_mask) w = 0;
  BS_DATA& al = fx::base(20, 2);
  al.x = al.y = 100;
  fx::base(21, 0);
  bs_seen_mark(21);
  TF_DATA& f = fx::fleet(0, 1);
  f.x = 106;
  f.y = 100;
  bs_seen_chk();
  EXPECT_FALSE(bs_seen(20));
  EXPECT_FALSE(bs_seen(21));  // Japanese-held: cleared
  f.x = 105;
  bs_seen_chk();
  EXPECT_TRUE(bs_seen(20));
  EXPECT_EQ(+bs_seen_mask[1], 1u << 4);
  campaign().level.fog = 0;
  bs_seen_chk();
  EXPECT_TRUE(bs_seen(21));
  EXPECT_EQ(+bs_seen_mask[11], 0xFFFFu);
}

TEST_F(Sighting, ScenarioStartAndFogOff) {
  tf_sight_mask[0] = trans_sight_mask[1] = sf_sight_mask[0] = 5;
  af_sight_mask[1][1] = 9;
  for (auto& w : bs_seen_mask) w = 0;
  sight_scenario_start();
  EXPECT_EQ(+tf_sight_mask[0], 0u);
  EXPECT_EQ(+trans_sight_mask[1], 0u);
  EXPECT_EQ(+sf_sight_mask[0], 0u);
  EXPECT_EQ(+af_sight_mask[1][1], 0u);
  EXPECT_TRUE(bs_seen(169));
  trans_sight_mask[0] = 3;
  sight_reveal_all();
  EXPECT_EQ(+tf_sight_mask[1], 0xFFFFu);
  EXPECT_EQ(+trans_sight_mask[0], 0u);
}

}  // namespace
