// One phase of Allied thinking on the fixture scenario, compared line by
// line with the expected transcript; the same run twice leaves the same
// tables. MORVEL_UPDATE_GOLDENS=1 rewrites the expected file for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ai_fixtures.h"
#include "platform/dialog_responders.h"
#include "platform/host.h"
#include "random.h"
#include "scn_load.h"
#include "support/scn_fixtures.h"
#include "support/temp_program.h"

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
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
  const std::string path = std::string(MORVEL_AI_EXPECTED_DIR) + "/think_phase_fixture.txt";
  const char* update = std::getenv("MORVEL_UPDATE_GOLDENS");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << got;
  }
  EXPECT_EQ(got, read_file(path)) << "MORVEL_UPDATE_GOLDENS=1 writes " << path;

  // What the transcript says is in the tables.
  const CampaignState& c = campaign();
  EXPECT_EQ(+c.af[1][0].exists, 1);
  EXPECT_EQ(+c.af[1][0].home_kind, 1);
  EXPECT_EQ(+c.tf[1][0].acted, 1);
  EXPECT_EQ(tf_mission_kind_get(8), 11u);

  EXPECT_EQ(think_one_phase(&tables2), got);
  EXPECT_TRUE(tables1 == tables2) << "the same run left different tables";
}

}  // namespace
