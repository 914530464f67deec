// The computer side's sea routes: the lanes keep off land on the game's land
// mask, every route-table entry of scenario 00 reaches its target by sea,
// and the route writers fill the fleets' waypoints by the rules.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "fleet_forming.h"
#include "fleet_mission.h"
#include "fleet_plans.h"
#include "transcript.h"
#include "routes.h"
#include "campaign_state.h"
#include "land_mask.h"
#include "officer.h"
#include "platform/host.h"
#include "random.h"
#include "scn_load.h"
#include "support/model_fixtures.h"
#include "support/temp_program.h"

namespace {

const std::string kGame = std::string(MORVEL_GAME_DIR) + "/";

bool sea_leg(WAYPOINT a, WAYPOINT b) { return (land_between_chk(a.x, a.y, b.x, b.y) & LAND_MET) == 0; }

// The program folder with scenario 00 and the land mask the build made.
class Routes00 : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    for (const char* f : {"scenario/SC_00.DAT", "scenario/BASE_00.DAT", "AC_00.DAT", "SHIP_00.DAT", "SUBM_00.DAT",
                          "ACD_00.DAT", "SHIPD_00.DAT", "SUBMD_00.DAT", "battle/landmap0.dat"}) {
      ASSERT_TRUE(fs::exists(kGame + f)) << f;
      fs::create_directories(fs::path(prog_.dir() + f).parent_path());
      fs::copy_file(kGame + f, prog_.dir() + f, fs::copy_options::overwrite_existing);
    }
    fx::empty_campaign();
    scn_no_set(1);
    ASSERT_TRUE(scn_load("scenario/SC_00.DAT", 2));
    ASSERT_TRUE(landmap_load(0));
  }
  void TearDown() override {
    static const std::uint8_t sea[LANDMAP_BYTES] = {};
    g_land_map.SetGrid(sea, LANDMAP_BYTES);
    scn_no_set(0);
  }
  testsupport::TempProgram prog_;
};

}  // namespace

TEST_F(Routes00, EveryLaneKeepsOffLand) {
  int n = 0;
  const SeaLane* lanes = sea_lanes(&n);
  ASSERT_GT(n, 0);
  for (int i = 0; i < n; ++i) {
    const SeaLane& l = lanes[i];
    ASSERT_GE(l.count, 1);
    ASSERT_LE(l.count, LANE_POINTS_MAX);
    for (int k = 0; k < l.count; ++k) EXPECT_EQ(pos_land_chk(l.way[k].x, l.way[k].y), 0) << l.name << " point " << k;
    for (int k = 0; k + 1 < l.count; ++k) EXPECT_TRUE(sea_leg(l.way[k], l.way[k + 1])) << l.name << " leg " << k;
  }
}

// Every entry of the scenario's table: the lane, its approach point on a sea
// cell reached from the lane's end across open sea, and the target in open
// sea from the approach point (ports lie on sea cells; only bases without a
// port may lie inland).
TEST_F(Routes00, EveryEntryReachesItsTargetBySea) {
  const int kind = campaign().date.scn_kind;
  for (int r = 0; r < route_rows(kind); ++r)
    for (int c = 0; c < route_cols(kind); ++c) {
      const ROUTE_ENTRY e = route_entry_get(kind, r, c);
      if (e.target == -1) continue;
      const BS_DATA& t = bs_data_get(e.target);
      const std::string what = std::to_string(e.target) + " " + std::string(t.name, strnlen(t.name, 17));
      const int n = route_entry_way_count(e);
      if (n == 0) {
        ADD_FAILURE() << what << ": no lane";
        continue;
      }
      const WAYPOINT app{e.app_x, e.app_y};
      EXPECT_EQ(pos_land_chk(app.x, app.y), 0) << what;
      EXPECT_TRUE(sea_leg(e.way[n - 1], app)) << what << " lane end to approach";
      if (t.port_cap != 0) {
        EXPECT_TRUE(sea_leg(app, WAYPOINT{t.x, t.y})) << what << " approach to port";
      }
    }
}

// The routes the forming writes: from the start base of the navy and of the
// army through every waypoint to the target, each leg across open sea (the
// landing leg too, when the target is a port).
TEST_F(Routes00, OutboundRoutesFromTheStartBasesKeepOffLand) {
  const int kind = campaign().date.scn_kind;
  fx::fleet(1, 0);
  TF_DATA& f = campaign().tf[1][0];
  int routes = 0;
  for (int r = 0; r < route_rows(kind); ++r)
    for (int c = 0; c < route_cols(kind); ++c) {
      const int target = route_target_get(kind, r, c);
      if (target == -1) continue;
      const BS_DATA& t = bs_data_get(target);
      for (int nation : {2, 3}) {
        const int h = near_app_bs_1(target, nation);
        if (h == -1 || h == target) continue;
        const std::string what = std::to_string(target) + " " + std::string(t.name, strnlen(t.name, 17)) +
                                 " from " + std::to_string(h);
        ASSERT_GT(tf_line_set(0, h, target, 1), 0) << what;
        ++routes;
        WAYPOINT at{bs_data_get(h).x, bs_data_get(h).y};
        const int n = waypoints_held(f.way);
        ASSERT_GE(n, 2) << what;
        EXPECT_EQ(+f.way[n - 1].x, +t.x) << what;
        for (int k = 0; k < n; ++k) {
          const bool landing_leg = k == n - 1;
          if (!landing_leg || t.port_cap != 0) {
            EXPECT_TRUE(sea_leg(at, f.way[k])) << what << " leg " << k;
          }
          at = f.way[k];
        }
      }
    }
  EXPECT_GT(routes, 50);
}

// Six phases of fleet planning on scenario 00: no internal error, every
// Allied fleet's route keeps off land, and the same seed gives the same
// fleets and missions.
TEST_F(Routes00, SixPhasesOfFleetPlanningOnScenario00) {
  auto run = [] {
    platform::message_box_log_clear();
    kv::srand(7);
    std::string transcript;
    ai_transcript_sink(&transcript);
    for (int phase = 0; phase < 6; ++phase) {
      campaign().date.phase = static_cast<u8>(phase);
      tf_operation_think();
    }
    ai_transcript_sink(nullptr);
    EXPECT_TRUE(platform::message_box_log().empty());
    return transcript;
  };
  const std::string first = run();
  // The patrols are manned and the scenario's station forces look for prey.
  EXPECT_NE(first.find("2 SF 4 patrol 0\n"), std::string::npos);
  EXPECT_NE(first.find(" pursue "), std::string::npos);
  const auto after_ptr = std::make_unique<CampaignTables>(campaign());
  const CampaignTables& after = *after_ptr;
  for (int i = 0; i < TF_COMBAT_MAX; ++i) {
    const TF_DATA& f = campaign().tf[1][i];
    if (f.exists == 0) continue;
    WAYPOINT at{f.x, f.y};
    for (int k = 0; k < waypoints_held(f.way); ++k) {
      const bool last = k + 1 == waypoints_held(f.way);
      const int dest = tf_mission_arg1_get(i);
      const bool landing = last && (tf_mission_kind_get(i) == MISSION_LANDING) && dest < BASE_MAX &&
                           bs_data_get(dest).port_cap == 0;
      if (!landing) {
        EXPECT_TRUE(sea_leg(at, f.way[k])) << "task force " << i << " leg " << k;
      }
      at = f.way[k];
    }
  }

  fx::empty_campaign();
  scn_no_set(1);
  ASSERT_TRUE(scn_load("scenario/SC_00.DAT", 2));
  EXPECT_EQ(run(), first);
  const CampaignTables& again = campaign();
  EXPECT_EQ(std::memcmp(&after.tf, &again.tf, sizeof after.tf), 0);
  EXPECT_EQ(std::memcmp(&after.sf, &again.sf, sizeof after.sf), 0);
  EXPECT_EQ(std::memcmp(&after.tf_mission, &again.tf_mission, sizeof after.tf_mission), 0);
  EXPECT_EQ(std::memcmp(&after.sf_mission, &again.sf_mission, sizeof after.sf_mission), 0);
  EXPECT_EQ(std::memcmp(&after.ship, &again.ship, sizeof after.ship), 0);
}
