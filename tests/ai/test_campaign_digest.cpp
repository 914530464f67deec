// A hundred turns of scenario 00 as a new campaign (event files read, the
// computer side thinking, every dialog answered: OK, and no to questions)
// from one seed. After each turn the tables must hold what every turn keeps
// (support/table_invariants.h), and a digest of every table, the number of draws
// the turn took and everything the player was told are compared with the
// expected file, so that a change of behaviour names its turn and its table.
// MORVEL_UPDATE_GOLDENS=1 rewrites the expected file; review its diff.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "diplomacy.h"
#include "events.h"
#include "land_trans.h"
#include "platform/frontend.h"
#include "platform/host.h"
#include "random.h"
#include "sighting.h"
#include "support/sanitized.h"
#include "support/scn_fixtures.h"
#include "support/table_invariants.h"
#include "support/turn_driver.h"

namespace {

// The sanitizer build plays the first twenty turns against the same file:
// the faults it looks for show in any turn, and the default build compares
// all hundred.
constexpr bool kShort = testsupport::kSanitized;
constexpr int kTurns = kShort ? 20 : 100;
constexpr std::uint32_t kSeed = 20251;
constexpr const char* kExpected = "digest_scenario00_100turns.txt";

// FNV-1a, 64 bits.
std::uint64_t fnv(const void* data, std::size_t n, std::uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

std::string hex(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// One line per table, "  <name> <digest>"; each member is hashed on its own,
// so the padding between members never counts. The air formations carry
// their members, which live in the pool beside the tables.
void table_lines(std::ostringstream& out) {
  const CampaignState& c = campaign();
#define MORVEL_PART(m) out << "  " #m " " << hex(fnv(&c.m, sizeof c.m)) << "\n"
  MORVEL_PART(ship);
  MORVEL_PART(link);
  MORVEL_PART(ship_class);
  MORVEL_PART(subm_class);
  MORVEL_PART(ship_doc);
  MORVEL_PART(subm_doc);
  MORVEL_PART(ac_type);
  MORVEL_PART(base);
  MORVEL_PART(tf);
  MORVEL_PART(sf);
  {
    std::uint64_t h = fnv(&c.af, sizeof c.af);
    for (const auto& side : c.af)
      for (const AF_DATA& af : side) {
        if (!af.exists) continue;
        const std::size_t n = c.members.size(af.oad);
        const AF_MEMBER* m = c.members.get(af.oad);
        if (m != nullptr && n > 0) h = fnv(m, n * sizeof(AF_MEMBER), h);
      }
    out << "  af " << hex(h) << "\n";
  }
  MORVEL_PART(tf_mission);
  MORVEL_PART(sf_mission);
  MORVEL_PART(date);
  MORVEL_PART(scn_title);
  MORVEL_PART(env);
  MORVEL_PART(level);
  MORVEL_PART(plant);
  MORVEL_PART(jp_dock);
  MORVEL_PART(al_dock);
  MORVEL_PART(loss);
  MORVEL_PART(news);
  MORVEL_PART(tech);
  MORVEL_PART(dev);
  MORVEL_PART(crew_pool);
  MORVEL_PART(trans_route);
  MORVEL_PART(supply_route);
  MORVEL_PART(land_route);
  MORVEL_PART(trans_order);
  MORVEL_PART(land_order);
  MORVEL_PART(sunk_list);
  MORVEL_PART(sunk_side);
  MORVEL_PART(merchant);
  MORVEL_PART(first_merchant_class);
  MORVEL_PART(weather);
  MORVEL_PART(officer);
  MORVEL_PART(scn_no);
  MORVEL_PART(base_count);
#undef MORVEL_PART
}

std::string one_line(const std::string& cp932) {
  std::string s = platform::cp932_to_utf8(cp932), out;
  for (char ch : s) {
    if (ch == '\n') out += "\\n";
    else if (ch != '\r') out += ch;
  }
  return out;
}

// The run, one block a turn: "turn <n> <y>/<m>/<d> draws <k>", the tables,
// then "  told <caption>: <text>" for each message of the turn.
std::vector<std::string> play() {
  // A new campaign: the tables, the member pool, the sighting bits,
  // diplomacy, the event counters and the land transports afresh.
  campaign().reset();
  sight_scenario_start();
  diplo_state_reset();
  event_count_clear();
  land_trans_clear();
  turndrv::Driver drv;
  const std::string game_dir = std::string(MORVEL_GAME_DIR) + "/";
  EXPECT_TRUE(scnfx::install_scenario00(drv.program(), game_dir));
  EXPECT_TRUE(scnfx::install_events(drv.program(), game_dir));
  turndrv::dialogs().clear();
  drv.seed(kSeed);
  std::vector<std::string> blocks;
  if (!drv.load_installed(0, true)) {
    ADD_FAILURE() << "scenario 00 did not load";
    return blocks;
  }
  std::size_t told = 0;
  for (int t = 0; t < kTurns && !game_ended; ++t) {
    const std::uint64_t before = kv::rand_draws();
    drv.turns(1);
    const GAME_DATE& d = campaign().date;
    for (const std::string& breach : invariants::check(campaign()))
      ADD_FAILURE() << "after turn " << d.turn << " (run turn " << t + 1 << "): " << breach;
    std::ostringstream out;
    out << "turn " << d.turn << " " << +d.year << "/" << +d.month << "/" << +d.day << " draws "
        << (kv::rand_draws() - before) << "\n";
    table_lines(out);
    const auto texts = turndrv::dialogs().told();
    const auto captions = turndrv::dialogs().told_captions();
    for (; told < texts.size(); ++told) out << "  told " << one_line(captions[told]) << ": " << one_line(texts[told]) << "\n";
    blocks.push_back(out.str());
  }
  return blocks;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The expected file cut into its turn blocks.
std::vector<std::string> split_blocks(const std::string& text) {
  std::vector<std::string> blocks;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("turn ", 0) == 0 || blocks.empty()) blocks.emplace_back();
    blocks.back() += line + "\n";
  }
  return blocks;
}

std::vector<std::string> lines_of(const std::string& block) {
  std::vector<std::string> v;
  std::istringstream in(block);
  std::string line;
  while (std::getline(in, line)) v.push_back(line);
  return v;
}

// What differs between two blocks of one turn, line by line.
std::string block_diff(const std::string& want, const std::string& got) {
  const auto a = lines_of(want), b = lines_of(got);
  std::string out;
  const std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::string x = i < a.size() ? a[i] : "(nothing)";
    const std::string y = i < b.size() ? b[i] : "(nothing)";
    if (x != y) out += "    expected: " + x + "\n    actual:   " + y + "\n";
  }
  return out;
}

TEST(CampaignDigest, HundredTurnsOfScenario00) {
  const std::vector<std::string> got = play();
  const std::string path = std::string(MORVEL_AI_EXPECTED_DIR) + "/" + kExpected;
  const char* update = std::getenv("MORVEL_UPDATE_GOLDENS");
  // Only the whole run rewrites the file.
  if (!kShort && update != nullptr && std::string(update) == "1") {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& b : got) out << b;
  }
  std::vector<std::string> want = split_blocks(read_file(path));
  ASSERT_FALSE(want.empty()) << path << " is missing; MORVEL_UPDATE_GOLDENS=1 writes it";
  if (want.size() > static_cast<std::size_t>(kTurns)) want.resize(static_cast<std::size_t>(kTurns));
  int differing = 0;
  std::string first;
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "";
    const std::string g = i < got.size() ? got[i] : "";
    if (w == g) continue;
    if (differing++ == 0)
      first = "first difference after turn " + std::to_string(i + 1) + " of the run:\n" + block_diff(w, g);
  }
  EXPECT_EQ(differing, 0) << first << differing << " of " << std::max(want.size(), got.size())
                          << " turns differ (MORVEL_UPDATE_GOLDENS=1 rewrites " << path << "; review its diff)";
}

}  // namespace
