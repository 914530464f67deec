// Campaign battles fought tactically: with the tactical-battle switch on,
// the openers of an air strike on a fleet, a submarine attack, a fleet
// battle and an interception hand their battle to the tactical game on the
// build's battle maps; it is skipped and its outcome written back into the
// campaign tables. A base strike keeps its screen; with the switch off the
// tactical game is never offered a battle.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "air_formation.h"
#include "battle_openers.h"
#include "random.h"
#include "ship_list.h"
#include "support/dialog_fixtures.h"
#include "support/tac_window_fixtures.h"
#include "tac_forces.h"
#include "tac_test.h"
#include "tac_window.h"
#include "platform/wm_host.h"

namespace fs = std::filesystem;

namespace {

class TacCampaign : public TacTest {
 protected:
  void SetUp() override {
    TacTest::SetUp();
    platform::install_headless();
    platform::set_dialogs_interactive(false);
    platform::dialog_failures_clear();
    dialogs_ = std::make_unique<dlgfx::CommonDialogs>();
    tacwin::copy_pictures(prog);
    // The build's templates and battle maps.
    const fs::path from = fs::path(MORVEL_GAME_DIR) / "tactics";
    std::error_code ec;
    for (const char* f : {"TacAir.dat", "TacShipClas.dat", "TacSubmClas.dat"})
      fs::copy_file(from / f, fs::path(prog.dir()) / "tactics" / f, fs::copy_options::overwrite_existing, ec);
    fs::copy(from / "map", fs::path(prog.dir()) / "tactics" / "map",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    tac_launch_record_reset();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::dialog_failures().empty()) << platform::dialog_failures().front().message;
    dialogs_.reset();
    platform::clear_dialog_responders();
    platform::wm_reset();
    TacTest::TearDown();
  }
  // The fixture campaign with the switch on.
  static void forces() {
    campaign_forces();
    campaign().env.tactical = 1;
    campaign().env.track = 3;
  }
  std::unique_ptr<dlgfx::CommonDialogs> dialogs_;
};

struct Snapshot {
  std::vector<SHIP_DATA> ships[2];
  int aircraft[2] = {0, 0};
  int ships_lost[2] = {0, 0};
  int aircraft_lost[2] = {0, 0};
};

int formation_total(int side, int f) {
  AF_DATA& af = af_data_get(side, f);
  int n = 0, total = 0;
  const AF_MEMBER* m = af_member_array(af, &n);
  for (int i = 0; i < n; ++i)
    for (int l = 0; l < 4; ++l) total += std::max(0, static_cast<int>(m[i].by_class[l]));
  return total;
}

Snapshot snapshot() {
  Snapshot s;
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < SHIP_MAX; ++i) s.ships[side].push_back(ship_data_get(side, i));
    for (int t = 0; t < SHIP_TYPE_COUNT; ++t) s.ships_lost[side] += campaign().loss[side][1].ships[t];
    s.ships_lost[side] += campaign().loss[side][1].submarines;
    for (int c = 0; c < 13; ++c) s.aircraft_lost[side] += campaign().loss[side][1].aircraft[c];
  }
  s.aircraft[0] = formation_total(0, 2);
  s.aircraft[1] = formation_total(1, 4);
  return s;
}

// Ship by ship: a ship never gains durability; a sunk one is out of its
// fleet's lists and counted in its side's losses; the others are still in
// them. Aircraft: what the formations lost is what the statistics count.
void expect_written_back(const Snapshot& before, const Snapshot& after, bool air_battle) {
  for (int side = 0; side < 2; ++side) {
    int sunk = 0;
    for (int i = 0; i < SHIP_MAX; ++i) {
      const SHIP_DATA& b = before.ships[side][static_cast<std::size_t>(i)];
      const SHIP_DATA& a = after.ships[side][static_cast<std::size_t>(i)];
      if (b.get_ship_type() == 7) continue;
      SCOPED_TRACE("side " + std::to_string(side) + " ship " + std::to_string(i));
      EXPECT_LE(+a.get_NOW_STEP(), +b.get_NOW_STEP());
      if (a.get_STATE() == ST_SUNK && b.get_STATE() != ST_SUNK) ++sunk;
      EXPECT_EQ(std::string(a.name), std::string(b.name));
      EXPECT_EQ(+a.get_class(), +b.get_class());
    }
    EXPECT_EQ(after.ships_lost[side] - before.ships_lost[side], sunk) << side;
  }
  if (air_battle) {
    for (int side = 0; side < 2; ++side) EXPECT_LE(after.aircraft[side], before.aircraft[side]) << side;
  }
  const int lost = (before.aircraft[0] - after.aircraft[0]) + (before.aircraft[1] - after.aircraft[1]);
  const int counted = (after.aircraft_lost[0] - before.aircraft_lost[0]) + (after.aircraft_lost[1] - before.aircraft_lost[1]);
  EXPECT_EQ(counted, lost);
}

struct Opener {
  const char* name;
  int kind;
  bool air;
  std::function<void()> open;
};

const std::vector<Opener>& openers() {
  static const std::vector<Opener> v = {
      {"air strike on a fleet", 1, true, [] { WindowBAT06(2, 1, 0); }},
      {"submarine attack", 2, false, [] { WindowBAT07(1, 0, 0); }},
      {"fleet battle", 3, false, [] { WindowBAT08(0, 1, 0); }},
      {"interception", 5, true, [] { WindowBAT15(4, 2, 0, 1); }},
  };
  return v;
}

TEST_F(TacCampaign, EachOpenerHandsItsBattleToTheTacticalGameAndTheOutcomeIsWrittenBack) {
  for (const Opener& o : openers()) {
    SCOPED_TRACE(o.name);
    forces();
    tac_launch_record_reset();
    dialogs_->clear();
    kv::srand(11);
    const Snapshot before = snapshot();
    bool window = false;
    tacwin::play({{100, [&] { window = tac_dialog() != nullptr; }}, tacwin::press_step(3), tacwin::press_step(0)});
    o.open();
    EXPECT_TRUE(window);
    ASSERT_EQ(tac_launch_calls(), 1);
    EXPECT_EQ(+tac_last_launch().kind, o.kind);
    // The battle screen never opened: no loss summary, and the end message
    // is the tactical game's.
    EXPECT_EQ(dialogs_->summaries(), 0);
    const auto texts = dialogs_->texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().rfind("戦闘終了！", 0), 0u) << texts.back();
    expect_written_back(before, snapshot(), o.air);
  }
}

TEST_F(TacCampaign, TheSameSeedGivesTheSameTablesTwice) {
  std::vector<std::uint8_t> result[2];
  for (int run = 0; run < 2; ++run) {
    forces();
    kv::srand(23);
    tacwin::respond_skip();
    WindowBAT08(0, 1, 0);
    const std::uint8_t* p = reinterpret_cast<const std::uint8_t*>(&ship_data_get(0, 0));
    result[run].assign(p, p + sizeof(SHIP_DATA) * SHIP_MAX);
    const std::uint8_t* q = reinterpret_cast<const std::uint8_t*>(&ship_data_get(1, 0));
    result[run].insert(result[run].end(), q, q + sizeof(SHIP_DATA) * SHIP_MAX);
  }
  EXPECT_EQ(result[0], result[1]);
}

TEST_F(TacCampaign, ABaseStrikeKeepsItsScreenAndTheSwitchOffOffersNothing) {
  forces();
  fx::base(30, 2, "target");
  WindowBAT13(2, 30, 0);
  ASSERT_EQ(tac_launch_calls(), 1);
  EXPECT_EQ(+tac_last_launch().kind, 4);
  EXPECT_EQ(tac_dialog(), nullptr);
  forces();
  campaign().env.tactical = 0;
  tac_launch_record_reset();
  kv::srand(5);
  WindowBAT08(0, 1, 0);
  EXPECT_EQ(tac_launch_calls(), 0);
}

}  // namespace
