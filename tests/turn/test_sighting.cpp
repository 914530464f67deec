// Sighting and detection: the radii, the submarine detection roll with a
// scripted generator, the hunt for submarines, and the sighted bits of
// formations, task forces and bases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign_state.h"
#include "clock_fixture.h"
#include "geometry.h"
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

// The bases seen by a pass are those some Japanese task force or submarine
// fleet is within 5 of, by the game's 16-bit distance, whichever order the
// fleets stand in and however far apart the points are (a distance past
// the 16 bits wraps): every pass is compared with every base against every
// fleet.
TEST_F(Sighting, BasesSeenAreThoseAFleetIsWithinFiveOfWhereverTheyStand) {
  campaign().level.fog = 1;
  kv::srand(4711);
  struct Layout {
    const char* what;
    int lo, hi;  // coordinates drawn in [lo, hi]
  };
  const Layout layouts[] = {
      {"a crowded strait", 1000, 1030},
      {"a wide ocean", 0, 16000},
      {"points far enough apart to wrap", -32000, 32000},
  };
  auto draw = [](const Layout& l) { return static_cast<i16>(l.lo + kv::rand() * (l.hi - l.lo) / 32767); };
  for (const Layout& l : layouts) {
    for (int round = 0; round < 20; ++round) {
      for (auto& w : bs_seen_mask) w = 0;
      for (int b = 0; b < 60; ++b) {
        BS_DATA& base = fx::base(b, b % 5 == 0 ? 0 : 2);
        base.x = draw(l);
        base.y = draw(l);
      }
      std::vector<WAYPOINT> at;
      for (int f = 0; f < TF_COMBAT_MAX; ++f) {
        TF_DATA& tf = fx::fleet(0, f);
        tf.exists = kv::rand() % 3 != 0;
        tf.x = draw(l);
        tf.y = draw(l);
      }
      for (int f = 0; f < SF_MAX; ++f) {
        SF_DATA& sf = fx::subfleet(0, f);
        sf.exists = kv::rand() % 2;
        sf.x = draw(l);
        sf.y = draw(l);
      }
      // A few fleets right beside bases, at the edge of the five.
      for (int k = 0; k < 4; ++k) {
        const BS_DATA& base = campaign().base[1 + 3 * k];
        TF_DATA& tf = campaign().tf[0][k];
        tf.exists = 1;
        tf.x = static_cast<i16>(base.x + (k % 2 ? 5 : -4));
        tf.y = static_cast<i16>(base.y + (k < 2 ? 0 : 3));
      }
      for (const TF_DATA& tf : campaign().tf[0])
        if (&tf - campaign().tf[0] < TF_COMBAT_MAX && tf.exists) at.push_back({tf.x, tf.y});
      for (const SF_DATA& sf : campaign().sf[0])
        if (sf.exists) at.push_back({sf.x, sf.y});
      bs_seen_chk();
      for (int b = 0; b < 60; ++b) {
        const BS_DATA& base = campaign().base[b];
        bool near = false;
        for (const WAYPOINT& p : at)
          near = near || (!dist_beyond(p.x, p.y, base.x, base.y, 5) && dist_get(p.x, p.y, base.x, base.y) <= 5);
        EXPECT_EQ(bs_seen(b), base.nation != 0 && near) << l.what << ", round " << round << ", base " << b;
      }
    }
  }
}

// Of several detectors that find a task force the first in table order
// reports it: the bases in base order, then the task forces.
TEST_F(Sighting, TheFirstDetectorInTableOrderReportsATaskForce) {
  struct Case {
    const char* what;
    std::vector<int> bases;   // Japanese bases 10 km from it
    std::vector<int> fleets;  // Japanese task forces 10 km from it
    const char* report;
  };
  const Case cases[] = {
      {"two bases", {40, 7}, {}, "b7 より入電、\n敵艦隊発見！"},
      {"a base and a task force", {90}, {2}, "b90 より入電、\n敵艦隊発見！"},
      {"task forces only", {}, {9, 3}, "f3 より入電、\n敵艦隊発見！"},
  };
  for (const Case& c : cases) {
    fx::empty_campaign();
    sight_scenario_start();
    campaign().level.fog = 1;
    TF_DATA& enemy = fx::fleet(1, 4, "enemy");
    enemy.x = enemy.y = 3000;
    // An Allied base between them never reports to the player.
    fx::base(5, 2, "allied").x = 3005;
    for (int b : c.bases) {
      BS_DATA& base = fx::base(b, 0, ("b" + std::to_string(b)).c_str());
      base.x = static_cast<i16>(3000 - (b % 3));
      base.y = 3010;
    }
    for (int f : c.fleets) {
      TF_DATA& tf = fx::fleet(0, f, ("f" + std::to_string(f)).c_str());
      tf.x = 2990;
      tf.y = static_cast<i16>(3000 + f % 2);
    }
    clockfx::dialogs().clear();
    tf_detect();
    EXPECT_EQ(+tf_sight_mask[1], 1u << 4) << c.what;
    ASSERT_EQ(told().size(), 1u) << c.what;
    EXPECT_EQ(told()[0], c.report) << c.what;
  }
}

// A formation is sighted by each kind of detector alone: a base's or task
// force's search sector reaching it, a submarine fleet's radius.
TEST_F(Sighting, FormationsAreSightedByEachKindOfDetectorAlone) {
  enum Kind { BaseSector, FleetSector, Submarine };
  struct Case {
    Kind kind;
    int index;
    int dx;  // of the formation from the detector
    bool seen;
  };
  const Case cases[] = {
      {BaseSector, 37, 60, true},  {BaseSector, 37, 90, false}, {FleetSector, 11, 60, true},
      {FleetSector, 11, 90, false}, {Submarine, 6, 24, true},    {Submarine, 6, 25, false},
  };
  for (const Case& c : cases) {
    fx::empty_campaign();
    sight_scenario_start();
    campaign().level.fog = 1;
    fx::formation(0, 20, 2000 + c.dx, 2000, {fx::member(3, {2, 0, 0, 0})});
    // Allied detectors that never see it: a base and a task force far off,
    // each with a sector of the same reach.
    sector(fx::base(3, 2, "far").scout[0], 80, {fx::member(12, {1, 0, 0, 0})});
    sector(fx::fleet(1, 1, "far").scout[0], 80, {fx::member(12, {1, 0, 0, 0})});
    campaign().base[3].x = campaign().tf[1][1].x = 9000;
    switch (c.kind) {
      case BaseSector: {
        BS_DATA& b = fx::base(c.index, 2, "allied");
        b.x = b.y = 2000;
        sector(b.scout[3], 80, {fx::member(12, {1, 0, 0, 0})});  // east (bearing 90)
        break;
      }
      case FleetSector: {
        TF_DATA& f = fx::fleet(1, c.index, "allied");
        f.x = f.y = 2000;
        sector(f.scout[3], 80, {fx::member(12, {1, 0, 0, 0})});
        break;
      }
      case Submarine: {
        SF_DATA& sf = fx::subfleet(1, c.index);
        sf.x = sf.y = 2000;
        break;
      }
    }
    af_sight_all();
    EXPECT_EQ(af_sighted(0, 20), c.seen) << "detector kind " << c.kind << ", " << c.dx << " away";
  }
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
