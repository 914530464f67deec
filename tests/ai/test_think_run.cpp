// One phase of Allied thinking on the fixture scenario, compared line by
// line with the expected transcript; the same run twice leaves the same
// tables. MORVEL_UPDATE_GOLDENS=1 rewrites the expected file for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ai_fixtures.h"
#include "diplomacy.h"
#include "events.h"
#include "land_trans.h"
#include "sighting.h"
#include "platform/dialog_responders.h"
#include "platform/host.h"
#include "random.h"
#include "scn_load.h"
#include "support/scn_fixtures.h"
#include "support/temp_program.h"
#include "support/turn_driver.h"

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Compares the text with the expected file of that name; with
// MORVEL_UPDATE_GOLDENS=1 the file is written first.
void expect_file(const std::string& got, const char* name) {
  const std::string path = std::string(MORVEL_AI_EXPECTED_DIR) + "/" + name;
  const char* update = std::getenv("MORVEL_UPDATE_GOLDENS");
  if (update != nullptr && std::string(update) == "1") std::ofstream(path, std::ios::binary) << got;
  EXPECT_EQ(got, read_file(path)) << "MORVEL_UPDATE_GOLDENS=1 writes " << path;
}

// Loads the fixture, brings it into contact, seeds and thinks one phase;
// returns the transcript.
std::string think_one_phase(std::string* tables) {
  testsupport::TempProgram prog;
  scnfx::Folders folders;
  scnfx::install_fixture(prog);
  platform::set_dialogs_interactive(false);
  platform::message_box_log_clear();
  campaign().reset();  // the member pool's handles start afresh
  EXPECT_TRUE(scn_load("scenario/SC_00.DAT", 2));
  aifx::fixture_in_contact();
  kv::srand(1234);
  aifx::Transcript t;
  think_phase();
  EXPECT_TRUE(platform::message_box_log().empty());
  const CampaignTables& c = campaign();
  *tables = std::string(reinterpret_cast<const char*>(&c), sizeof c);
  return t.text();
}

TEST(AiThinkRun, OnePhaseOnTheFixture) {
  std::string tables1, tables2;
  const std::string got = think_one_phase(&tables1);
  expect_file(got, "think_phase_fixture.txt");

  // What the transcript says is in the tables.
  const CampaignState& c = campaign();
  EXPECT_EQ(+c.af[1][0].exists, 1);
  EXPECT_EQ(+c.af[1][0].home_kind, 1);
  EXPECT_EQ(+c.tf[1][0].acted, 1);
  EXPECT_EQ(tf_mission_kind_get(8), 11u);

  EXPECT_EQ(think_one_phase(&tables2), got);
  EXPECT_TRUE(tables1 == tables2) << "the same run left different tables";
}

// Three turns of scenario 00 from its start, every phase thought through
// by the computer side; the transcript of all its decisions.
std::string scenario00_three_turns(std::string* tables) {
  // A new campaign: the tables, the member pool's handles, the sighting
  // bits, diplomacy, the event counters and the land transports afresh.
  campaign().reset();
  sight_scenario_start();
  diplo_state_reset();
  event_count_clear();
  land_trans_clear();
  turndrv::Driver run;
  run.seed(4321);  // the first turn start draws the weather
  EXPECT_TRUE(run.load_scenario00(std::string(MORVEL_GAME_DIR) + "/"));
  aifx::Transcript t;
  EXPECT_EQ(run.turns(3), 18);
  *tables = turndrv::Driver::table_bytes();
  return t.text();
}

TEST(AiThinkRun, ThreeTurnsOfScenario00) {
  std::string tables1, tables2;
  const std::string got = scenario00_three_turns(&tables1);
  EXPECT_NE(got.find(" strike-"), std::string::npos) << "no air strike in three turns";
  expect_file(got, "think_scenario00_3turns.txt");
  EXPECT_EQ(scenario00_three_turns(&tables2), got);
  EXPECT_TRUE(tables1 == tables2) << "the same run left different tables";
  std::ofstream("/tmp/aistrike_t1.bin", std::ios::binary) << tables1;
  std::ofstream("/tmp/aistrike_t2.bin", std::ios::binary) << tables2;
}

}  // namespace
