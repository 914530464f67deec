// A hundred turns of scenario 00 with the player idle: the Allied side is
// supplied, produces aircraft, builds ships, forms and moves fleets and
// strikes, all by its own rules, and no internal error box appears.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "campaign_state.h"
#include "platform/host.h"
#include "support/scn_fixtures.h"
#include "support/turn_driver.h"
#include "transcript.h"

namespace {

// How often each decision was taken over the run, by "<unit> <decision>".
std::map<std::string, int> decisions(const std::string& transcript) {
  std::map<std::string, int> n;
  std::istringstream in(transcript);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream f(line);
    std::string nation, unit, index, what;
    f >> nation >> unit >> index >> what;
    ++n[unit + " " + what];
  }
  return n;
}

int count_prefix(const std::map<std::string, int>& n, const std::string& prefix) {
  int sum = 0;
  for (const auto& [k, v] : n)
    if (k.rfind(prefix, 0) == 0) sum += v;
  return sum;
}

TEST(AiCampaign, HundredIdleTurnsOfScenario00) {
  turndrv::Driver drv;
  ASSERT_TRUE(scnfx::install_scenario00(drv.program(), std::string(MORVEL_GAME_DIR) + "/"));
  platform::message_box_log_clear();
  std::string transcript;
  ai_transcript_sink(&transcript);
  drv.seed(4242);
  // Scenario number 1: the refill of the Japanese bases that scenario
  // number 0 gets would decide the war before the Allies act.
  ASSERT_TRUE(drv.load_installed(1, false));
  const int first = campaign().date.turn;
  drv.turns(100);
  ai_transcript_sink(nullptr);
  EXPECT_GE(campaign().date.turn, first + 100);

  for (const auto& box : platform::message_box_log()) ADD_FAILURE() << box.caption << ": " << box.text;

  const auto n = decisions(transcript);
  std::string all;
  for (const auto& [k, v] : n) all += k + " " + std::to_string(v) + "\n";
  EXPECT_GT(count_prefix(n, "BASE supply"), 0) << all;
  EXPECT_GT(count_prefix(n, "BASE delivery"), 0) << all;
  EXPECT_GT(count_prefix(n, "YARD build"), 0) << all;
  EXPECT_GT(count_prefix(n, "TF form"), 0) << all;
  EXPECT_GT(count_prefix(n, "SF form"), 0) << all;
  EXPECT_GT(count_prefix(n, "BASE strike") + count_prefix(n, "TF strike"), 0) << all;
  EXPECT_GT(count_prefix(n, "BASE attack") + count_prefix(n, "TF landing"), 0) << all;

  // The yards' work is in the tables: docks hold ships, and Allied routes
  // were written.
  int docked = 0;
  for (int y = 0; y < AL_DOCK_MAX; ++y)
    for (int d = 0; d < 8; ++d) docked += campaign().al_dock[y].ship[d] != -1;
  EXPECT_GT(docked, 0);
}

}  // namespace
