// Campaign battles fought tactically: with the tactical-battle switch on,
// the openers of an air strike on a fleet, a submarine attack, a fleet
// battle and an interception hand their battle to the tactical game on the
// build's battle maps; it is skipped and its outcome written back into the
// campaign tables. A base strike keeps its screen; with the switch off the
// tactical game is never offered a battle.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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

// What write-back reaches: both sides' ships, the loss statistics, the
// sunk list and the members of the two formations, as bytes.
std::vector<std::uint8_t> written_tables() {
  std::vector<std::uint8_t> out;
  auto add = [&out](const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  };
  for (int side = 0; side < 2; ++side) {
    add(&ship_data_get(side, 0), sizeof(SHIP_DATA) * SHIP_MAX);
    add(&campaign().loss[side][0], sizeof(LOSS_STAT) * 2);
  }
  add(campaign().sunk_list, sizeof campaign().sunk_list);
  add(campaign().sunk_side, sizeof campaign().sunk_side);
  for (const auto& [side, f] : {std::pair{0, 2}, std::pair{1, 4}}) {
    int n = 0;
    const AF_MEMBER* m = af_member_array(af_data_get(side, f), &n);
    if (m) add(m, sizeof(AF_MEMBER) * static_cast<std::size_t>(n));
  }
  return out;
}

TEST_F(TacCampaign, EachKindOfBattleGivesTheSameTablesTwiceFromOneSeed) {
  for (const Opener& o : openers()) {
    SCOPED_TRACE(o.name);
    std::vector<std::uint8_t> result[2];
    for (int run = 0; run < 2; ++run) {
      forces();
      kv::srand(23);
      tacwin::respond_skip();
      o.open();
      result[run] = written_tables();
    }
    EXPECT_EQ(result[0], result[1]);
  }
}

// The unit of a side whose slot 0 holds that campaign ship or formation
// member.
TAC_UNIT* unit_with(int side, int kind, int index) {
  for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
    TAC_UNIT* u = tac_unit(i);
    if (!u->type || static_cast<int>(u->side()) != side || static_cast<int>(u->kind()) != kind) continue;
    for (int j = 0; j < TAC_SUB_MAX; ++j) {
      const TAC_SLOT& sl = u->slot[j];
      if (tac_slot_occupied(sl) && (kind == TK_AIR ? sl.member : sl.index) == index) return u;
    }
  }
  return nullptr;
}
TAC_SLOT* ship_slot(TAC_UNIT* u, int ship) {
  for (int j = 0; u && j < TAC_SUB_MAX; ++j)
    if (tac_slot_occupied(u->slot[j]) && u->slot[j].index == ship) return &u->slot[j];
  return nullptr;
}

// A known air strike on a fleet: while the battle waits paused at its
// start, the test gives its units the strengths they end with and runs the
// clock out; the pause lifted, the battle ends by time (the forces are
// still far apart, so the last step fires no shot) and the campaign carries
// exactly those losses.
TEST_F(TacCampaign, AKnownAirStrikeOnAFleetWritesItsLossesIntoTheCampaign) {
  forces();
  kv::srand(11);
  const auto before_copy = std::make_unique<CampaignTables>(campaign());
  const CampaignTables& before = *before_copy;
  bool set = false;
  tacwin::play({{100, [&set] {
    TAC_UNIT* torpedo = unit_with(0, TK_AIR, 0);  // 12 aircraft, crew level 1
    TAC_UNIT* fighter = unit_with(0, TK_AIR, 1);  // 6 aircraft, crew level 2
    TAC_UNIT* destroyers = unit_with(1, TK_SHIP, 1);
    TAC_UNIT* carrier = unit_with(1, TK_SHIP, 12);
    if (!torpedo || !fighter || !ship_slot(destroyers, 1) || !ship_slot(carrier, 12)) return;
    torpedo->slot[0].strength = static_cast<u16>(torpedo->slot[0].full - 5 * torpedo->slot[0].one);
    // Half an aircraft's strength more is no further aircraft lost.
    fighter->slot[0].strength = static_cast<u16>(fighter->slot[0].full - 4 * fighter->slot[0].one - fighter->slot[0].one / 2);
    ship_slot(destroyers, 1)->strength = 0;
    TAC_SLOT* cv = ship_slot(carrier, 12);
    cv->strength = static_cast<u16>(cv->full * 700 / 1000);
    TacSession& s = tac_session();
    s.clock.step_count = s.clock.step_limit;
    set = true;
  }}, tacwin::press_step(3)});
  WindowBAT06(2, 1, 0);
  ASSERT_TRUE(set);
  ASSERT_EQ(+tac_last_launch().kind, 1);
  const CampaignTables& after = campaign();

  // Aircraft: five torpedo planes at level 1, four fighters at level 2.
  int n = 0;
  const AF_MEMBER* m = af_member_array(af_data_get(0, 2), &n);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(+m[0].by_class[1], 7);
  EXPECT_EQ(+m[0].total, 7);
  EXPECT_EQ(+m[1].by_class[2], 2);
  EXPECT_EQ(+m[1].total, 2);
  for (int r = 0; r < 2; ++r) {
    SCOPED_TRACE(r ? "whole war" : "month");
    const LOSS_STAT &b = before.loss[0][r], &a = after.loss[0][r];
    EXPECT_EQ(a.bomber_crew[1] - b.bomber_crew[1], 5);
    EXPECT_EQ(a.fighter_crew[2] - b.fighter_crew[2], 4);
    EXPECT_EQ(a.aircraft[3] - b.aircraft[3], 5);  // the torpedo plane's category
    EXPECT_EQ(a.aircraft[0] - b.aircraft[0], 4);
    // The destroyer sunk is the Allied side's loss.
    EXPECT_EQ(after.loss[1][r].ships[TYPE_DESTROYER] - before.loss[1][r].ships[TYPE_DESTROYER], 1);
  }

  // Ships: the destroyer sunk and out of its fleet, the carrier at 700 per
  // mille of its size (the lower of that and what it had), in state 2; the
  // others as they were.
  EXPECT_EQ(+after.ship[1][1].get_NOW_STEP(), 0);
  EXPECT_EQ(+after.ship[1][1].get_STATE(), ST_SUNK);
  // The build's ship templates send a sunk ship to its side's own list.
  EXPECT_EQ(+after.sunk_side[1][0], 1);
  EXPECT_EQ(+after.sunk_side[1][1], -1);
  EXPECT_EQ(+after.sunk_list[0], -1);
  std::vector<int> in_fleet;
  for (int k = 0; k < 2; ++k)
    for (int i = after.tf[1][1].list_head[k]; i >= 0; i = after.link[1][i].next) in_fleet.push_back(i);
  EXPECT_EQ(in_fleet, (std::vector<int>{12, 2, 3, 4}));
  EXPECT_EQ(+after.ship[1][12].get_NOW_STEP(), 350);
  EXPECT_EQ(+after.ship[1][12].get_STATE(), 2);
  for (int i : {2, 3, 4}) {
    EXPECT_EQ(+after.ship[1][i].get_NOW_STEP(), 100) << i;
    EXPECT_EQ(+after.ship[1][i].get_STATE(), 0) << i;
  }
  // A strike on a fleet writes no Japanese ship back.
  for (int i : {0, 1, 2, 10}) EXPECT_EQ(+after.ship[0][i].get_NOW_STEP(), +before.ship[0][i].get_NOW_STEP()) << i;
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
