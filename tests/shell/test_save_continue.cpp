// A campaign saved, loaded into a fresh program and run on plays as if it
// had never stopped: N turns from a fixed seed, save, load, reseed, N more
// turns, against the same 2N turns without the save.
//
// What a load resets is reset in both runs at the point of saving, before
// the save (load_resets below), so that the save and the load meet the same
// state:
//   - free search slots: no members, a base's slot search radius 0, a
//     fleet's -1 (the running game leaves -1 in both);
//   - the air-raid-reported byte of every fleet 0, the ship cargo kinds
//     repaired;
//   - the diplomacy state outside the tables: a new program starts with 0,
//     the load sets "last probability 0, last war flags as loaded";
//   - the run control, as the main screen leaves it when it opens.
// Not compared: the time of saving in the head, the member-array handles in
// the records (the arrays themselves are compared, through the save image)
// and the program folder's name in the messages.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "diplomacy.h"
#include "events.h"
#include "land_trans.h"
#include "map_view.h"
#include "officer.h"
#include "options.h"
#include "phase_clock.h"
#include "save_game.h"
#include "sighting.h"
#include "sighting_save.h"
#include "support/scn_fixtures.h"
#include "support/turn_driver.h"

namespace {

constexpr int kTurns = 10;
constexpr std::uint32_t kSeedFirst = 20261216;
constexpr std::uint32_t kSeedSecond = 4111;

// Everything a save holds or a load resets, as at program start.
void fresh_program() {
  campaign().reset();
  ClsGroundTransList().Clear();
  sight_save_set(SIGHT_SAVE{});
  std::memset(bs_seen_mask, 0, sizeof bs_seen_mask);
  event_count_clear();
  scn_kept() = SCN_KEPT{};
  g_map_place_names = 0;
  g_map_zoom = 0;
  g_map_org_x = 0;
  g_map_org_y = 0;
  g_map_weather_shown = 0;
  start_bonus_set(0, 0);
  start_bonus_set(1, 0);
  diplo_state_reset();
  scn_no_set(0);
}

std::string save_image(std::vector<std::size_t>* sizes = nullptr) {
  std::string s;
  for (const auto& b : save_blocks_build(SAVE_VERSION)) {
    s.append(b.begin(), b.end());
    if (sizes) sizes->push_back(b.size());
  }
  if (s.size() >= sizeof(SAVE_HEAD)) std::memset(&s[2], 0, 18);  // the time of saving
  return s;
}

// The tables with every member-array handle cleared.
std::string table_image() {
  auto t = std::make_unique<CampaignTables>(static_cast<const CampaignTables&>(campaign()));
  for (auto& b : t->base)
    for (auto& s : b.scout) s.oad = 0;
  for (int side = 0; side < SIDES; ++side) {
    for (auto& f : t->tf[side])
      for (auto& s : f.scout) s.oad = 0;
    for (auto& a : t->af[side]) a.oad = 0;
  }
  return std::string(reinterpret_cast<const char*>(t.get()), sizeof *t);
}

// Names the first differing offsets of two images; for save images also
// the block and the offset inside it (`blocks`: the block sizes of `a`).
::testing::AssertionResult same_bytes(const std::string& a, const std::string& b,
                                      const std::vector<std::size_t>& blocks = {}) {
  if (a == b) return ::testing::AssertionSuccess();
  auto r = ::testing::AssertionFailure();
  r << "sizes " << a.size() << " / " << b.size() << "; differ at";
  int shown = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()) && shown < 10; ++i)
    if (a[i] != b[i]) {
      r << ' ' << i;
      std::size_t start = 0;
      for (std::size_t k = 0; k < blocks.size(); start += blocks[k], ++k)
        if (i < start + blocks[k]) {
          r << " [block " << k << " +" << i - start << ']';
          break;
        }
      r << " (" << +static_cast<unsigned char>(a[i]) << "->" << +static_cast<unsigned char>(b[i]) << ')';
      ++shown;
    }
  return r;
}

// One of each thing a save keeps that the fixture campaign has none of by
// now: a search slot and an air formation with their members, a land
// transport under way, sighted bits, the map view, the start bonuses and
// fire counters.
void add_what_the_fixture_lacks() {
  CampaignState& c = campaign();
  SCOUT_SLOT& slot = c.base[1].scout[2];
  slot.state = 1;
  slot.radius = 600;
  slot.count = 2;
  slot.oad = c.members.alloc(2);
  scout_members(slot)[0].type = 0;
  scout_members(slot)[0].total = 3;
  AF_DATA& af = c.af[0][7];
  af.exists = 1;
  af.member_count = 1;
  af.oad = c.members.alloc(1);
  af_members(af)[0].type = 0;
  af_members(af)[0].total = 9;
  af_members(af)[0].by_class[1] = 9;
  TRANS_ROUTE r{};
  r.in_use = 1;
  r.from = 0;
  r.to = 2;
  r.at = 0;
  r.troops[0] = 2;
  r.goods[GOODS_FOOD] = 300;
  {
    ClsGroundTransList list;
    list.SetData(list.AddNew(0), &r);
  }
  SIGHT_SAVE sight{};
  sight_save_get(&sight);
  sight.af[1][1] |= 0x10u;
  sight.tf[1] |= 0x4u;
  sight_save_set(sight);
  g_map_place_names = 1;
  g_map_zoom = 1;
  g_map_org_x = 640;
  g_map_org_y = 96;
  g_map_weather_shown = 1;
  start_bonus_set(0, 50);
  start_bonus_set(1, 100);
  turn_event_count().Add(3, 1);
  diplo_event_count().Add(2, 1);
}

// The state a load leaves of what the file does not carry as it lies.
void load_resets() {
  CampaignState& c = campaign();
  auto free_slots = [](SCOUT_SLOT* slots, i16 radius) {
    for (int k = 0; k < SCOUT_SLOT_MAX; ++k)
      if (slots[k].state == -1) {
        slots[k].count = 0;
        slots[k].radius = radius;
      }
  };
  for (auto& b : c.base) free_slots(b.scout, 0);
  for (int s = 0; s < SIDES; ++s)
    for (auto& f : c.tf[s]) {
      free_slots(f.scout, -1);
      f.raid_reported = 0;
    }
  ship_rec_check();
  diplo_state_reset();
  diplo_last_set(0, c.news.war_flags);
  turndrv::reset_clock();
}

// The messages with the throw-away program folder's name taken out.
std::vector<std::string> without_folder(std::vector<std::string> told) {
  static const std::string folder = "morvel-test-";  // then six letters or digits
  for (std::string& t : told)
    for (std::size_t at = t.find(folder); at != std::string::npos; at = t.find(folder, at + 1))
      t.erase(at + folder.size(), std::min<std::size_t>(6, t.size() - at - folder.size()));
  return told;
}

struct RunResult {
  std::string save;      // the save image after 2N turns
  std::vector<std::size_t> blocks;  // its block sizes
  std::string tables;    // the tables after 2N turns
  std::vector<std::string> told;  // what the player was told in the second N turns
  std::string first_save, second_save;  // the two files of the run with the save
};

// A scenario put into a program folder: the compiled test fixture, or a
// program folder of the build holding a scenario 00.
using Install = void (*)(const testsupport::TempProgram&);

RunResult run(Install install, bool via_save) {
  RunResult out;
  fresh_program();
  turndrv::Driver drv;
  drv.answer_yes(false);
  install(drv.program());
  EXPECT_TRUE(scnfx::install_events(drv.program(), std::string(MORVEL_GAME_DIR) + "/"));
  drv.seed(kSeedFirst);  // the first turn start draws as the main screen opens
  EXPECT_TRUE(drv.load_installed(0, true));
  drv.turns(kTurns);
  add_what_the_fixture_lacks();
  load_resets();
  if (via_save) {
    EXPECT_TRUE(game_save("SAVE01.DAT"));
    out.first_save = drv.program().read("save/SAVE01.DAT");
    fresh_program();
    EXPECT_TRUE(game_load("SAVE01.DAT"));
    just_loaded = 1;  // as the title flow leaves it
    turndrv::Driver::open_main_screen();
    EXPECT_TRUE(game_save("SAVE02.DAT"));
    out.second_save = drv.program().read("save/SAVE02.DAT");
  }
  const std::size_t told_before = turndrv::Driver::messages().size();
  drv.seed(kSeedSecond);
  drv.turns(kTurns);
  const auto told = turndrv::Driver::messages();
  out.told = without_folder(std::vector<std::string>(told.begin() + static_cast<std::ptrdiff_t>(told_before), told.end()));
  out.save = save_image(&out.blocks);
  out.tables = table_image();
  EXPECT_EQ(+campaign().date.turn, 1 + 2 * kTurns);
  return out;
}

void expect_continues(Install install) {
  const RunResult plain = run(install, false);
  const RunResult saved = run(install, true);
  // A save of the freshly loaded game is the first save again.
  ASSERT_GT(saved.first_save.size(), sizeof(SAVE_HEAD));
  std::string second = saved.second_save;
  if (second.size() == saved.first_save.size()) std::memcpy(&second[2], &saved.first_save[2], 18);
  EXPECT_TRUE(same_bytes(saved.first_save, second));
  // The game goes on as without the save.
  EXPECT_TRUE(same_bytes(plain.save, saved.save, plain.blocks));
  EXPECT_TRUE(same_bytes(plain.tables, saved.tables));
  EXPECT_EQ(plain.told, saved.told);
}

TEST(SaveContinue, FixtureScenarioPlaysOnAsWithoutTheSave) {
  expect_continues([](const testsupport::TempProgram& prog) { scnfx::install_fixture(prog); });
}

// The campaign's scenario 00 as the build wrote it: the main file, its
// bases and its side files.
bool game_scenario_built() {
  return std::filesystem::exists(std::filesystem::path(MORVEL_GAME_DIR) / "scenario" / "SC_00.DAT");
}

void install_game_scenario(const testsupport::TempProgram& prog) {
  const std::filesystem::path game(MORVEL_GAME_DIR);
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string main = read(game / "scenario" / "SC_00.DAT");
  ASSERT_GE(main.size(), sizeof(scnfx::Main));
  auto m = std::make_unique<scnfx::Main>();
  std::memcpy(static_cast<void*>(m.get()), main.data(), sizeof *m);
  prog.write("scenario/SC_00.DAT", main);
  for (int i = 0; i < 7; ++i) {
    std::string name(m->names[i], strnlen(m->names[i], SCN_NAME_LEN));
    for (char& ch : name)
      if (ch == '\\') ch = '/';
    const std::string rel = i == 6 ? "scenario/" + name : name;
    ASSERT_TRUE(std::filesystem::exists(game / rel)) << rel;
    prog.write(rel, read(game / rel));
  }
}

TEST(SaveContinue, Scenario00PlaysOnAsWithoutTheSave) {
  if (!game_scenario_built()) GTEST_SKIP() << "scenario 00 is not part of this build";
  expect_continues(install_game_scenario);
}

}  // namespace
