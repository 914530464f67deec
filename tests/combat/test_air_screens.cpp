// The air-battle screens headless: the common dialogs answer the
// narrations, messages and the loss summary. The panels against golden
// frames once the count-downs have ended (at the closing message or the
// summary), the exact texts, the music, the clicks that end a count-down,
// the interception's two phases, a missing picture or explosion strip, a
// null block and the launch records with the tactical switch on.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "air_screens.h"
#include "battle_fixtures.h"
#include "battle_frame.h"
#include "battle_log.h"
#include "battle_openers.h"
#include "screen_crops.h"
#include "platform/backend.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/host.h"
#include "platform/wm_host.h"
#include "resource_ids.h"
#include "ship_loss.h"
#include "support/dialog_fixtures.h"
#include "support/golden.h"
#include "support/temp_program.h"
#include "tac_window.h"

namespace {

using btlfx::air::AL;
using btlfx::air::BOMBER;
using btlfx::air::FIGHTER;
using btlfx::air::RECON;

using btlfx::Crop;
using btlfx::matches;

// The strips of the strike and interception screens.
constexpr Crop kTop{0, 0, 640, 23};
constexpr Crop kBottom{0, 503, 640, 23};

class AirScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::install_headless();
    platform::use_virtual_clock();
    platform::set_dialogs_interactive(false);
    platform::message_box_log_clear();
    fx::battle_campaign();
    dialogs_ = std::make_unique<dlgfx::CommonDialogs>();
    dialogs_->battle_open([this](int id, HWND h) {
      if (id == IDD_BAT06) screen_ = h;
      if (id == IDD_BAT09 && on_summary_) {
        // The panel under the summary, as it was before the summary opened.
        ShowWindow(h, SW_HIDE);
        on_summary_(screen_);
      }
    });
    dialogs_->before_answer([this](const dlgfx::Shown& s) {
      at_[s.text] = platform::clock_now();
      if (on_text_) on_text_(s.text, screen_);
    });
    tac_launch_record_reset();
    battle_screens_reset();
    battle_transcript_sink(&log_);
  }
  void TearDown() override {
    battle_transcript_sink(nullptr);
    dialogs_.reset();
  }
  bool logged(const std::string& line) const { return log_.find(line + "\n") != std::string::npos; }
  // Virtual milliseconds from one text shown to another.
  std::uint32_t between(const std::string& a, const std::string& b) { return at_.at(b) - at_.at(a); }

  testsupport::TempProgram program_;
  std::unique_ptr<dlgfx::CommonDialogs> dialogs_;
  std::string log_;
  HWND screen_ = nullptr;
  std::map<std::string, std::uint32_t> at_;
  std::function<void(const std::string&, HWND)> on_text_;
  std::function<void(HWND)> on_summary_;
};

// ---- base strikes -----------------------------------------------------------------------

struct StrikeCase {
  const char* name;
  void (*open)(int, int, int);
  const char* headline;
  bool summary;  // the ships in port end with the loss summary, the rest with the message
};

const StrikeCase kStrikes[] = {
    {"air_bat10_airfield", WindowBAT10, "Wake : 飛行場爆撃！", false},
    {"air_bat11_troops", WindowBAT11, "Wake : 部隊爆撃！", false},
    {"air_bat12_port", WindowBAT12, "Wake : 在泊艦船爆撃！", true},
    {"air_bat13_factory", WindowBAT13, "Wake : 工場爆撃！", false},
    {"air_bat14_defences", WindowBAT14, "Wake : 防御施設爆撃！", false},
};

TEST_F(AirScreens, BaseStrikesCountDownToTheirFinalPanels) {
  for (const StrikeCase& c : kStrikes) {
    SCOPED_TRACE(c.name);
    fx::battle_campaign();
    dialogs_->clear();
    log_.clear();
    btlfx::air_raid_on(1);
    const int base = btlfx::air_allied_base();
    if (c.summary) btlfx::air_ships_in_port(base);
    const BS_DATA& b = bs_data_get(base);
    const int troops = b.troops[0] + b.troops[1] + b.troops[2];
    bool shot = false;
    const auto shoot = [&, c](HWND h) {
      RECT r{};
      GetClientRect(h, &r);
      EXPECT_EQ(r.right, 640);
      EXPECT_EQ(r.bottom, 526);
      EXPECT_TRUE(matches(h, {kTop, kBottom}, c.name));
      shot = true;
    };
    on_text_ = [&](const std::string& text, HWND h) {
      if (text == "　爆撃終了！") shoot(h);
    };
    on_summary_ = shoot;
    kv::srand(1941);
    c.open(0, base, 0);
    on_text_ = nullptr;
    on_summary_ = nullptr;
    EXPECT_TRUE(shot);
    const std::vector<std::string> texts = dialogs_->texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), c.headline);
    if (c.summary) {
      EXPECT_EQ(dialogs_->summaries(), 1);
    } else {
      EXPECT_EQ(texts.back(), "　爆撃終了！");
    }
    EXPECT_TRUE(logged("  music 8")) << log_;
    EXPECT_EQ(log_.substr(log_.size() - 10), "  music 3\n") << log_;  // the campaign's track at the close
    EXPECT_TRUE(platform::message_box_log().empty()) << platform::message_box_log()[0].text;
    if (c.open == WindowBAT11) {
      EXPECT_LT(b.troops[0] + b.troops[1] + b.troops[2], troops);
    }
  }
}

TEST_F(AirScreens, AClickInTheCountDownJumpsToTheFinalValues) {
  const auto run = [&](bool click) {
    fx::battle_campaign();
    dialogs_->clear();
    btlfx::air_raid_on(1);
    const int base = btlfx::air_allied_base();
    on_text_ = [&, click](const std::string& text, HWND h) {
      // Waits in the queue until the count-down reads the mouse.
      if (click && text == "Wake : 飛行場爆撃！") PostMessageA(h, WM_LBUTTONUP, 0, 0);
      if (text == "　爆撃終了！") {
        EXPECT_TRUE(matches(h, {kTop, kBottom}, "air_bat10_airfield"));
      }
    };
    kv::srand(1941);
    WindowBAT10(0, base, 0);
    on_text_ = nullptr;
    return between("Wake : 飛行場爆撃！", "　爆撃終了！");
  };
  const std::uint32_t whole = run(false);
  const std::uint32_t clicked = run(true);
  // Loops A and B together run many 48 ms frames; the click leaves at most
  // a frame of each.
  EXPECT_GT(whole, 10u * kBattleFrameMs);
  EXPECT_LT(clicked, 3u * kBattleFrameMs);
}

TEST_F(AirScreens, TheFactoryTrimRunsAfterTheScreenAndTheTablesChange) {
  btlfx::air_raid_on(1);
  const int base = btlfx::air_allied_base();
  kv::srand(1941);
  WindowBAT13(0, base, 0);
  EXPECT_LT(+bs_data_get(base).factory_cap, 80);
  EXPECT_TRUE(logged("WindowBAT13 formation 0 base 20 side 0")) << log_;
}

// ---- the fleet attack and the search planes ----------------------------------------------

TEST_F(AirScreens, FleetAttackPanelAndTheSummary) {
  btlfx::air_raid_on(1);
  btlfx::air_target_fleet();
  bool shot = false;
  on_summary_ = [&](HWND h) {
    // The fleet table and the formation list with its four numbers.
    EXPECT_TRUE(matches(h, {{80, 95, 160, 197}, {280, 270, 40, 20}, {365, 268, 267, 200}}, "air_bat06_fleet"));
    shot = true;
  };
  kv::srand(1941);
  WindowBAT06(0, 2, 0);
  on_summary_ = nullptr;
  EXPECT_TRUE(shot);
  EXPECT_EQ(dialogs_->summaries(), 1);
  EXPECT_TRUE(logged("WindowBAT06 formation 0 tf 2 side 0")) << log_;
  EXPECT_TRUE(logged("  music 8")) << log_;
  EXPECT_EQ(log_.substr(log_.size() - 10), "  music 3\n") << log_;
  EXPECT_TRUE(platform::message_box_log().empty());
}

TEST_F(AirScreens, AnAttackWithoutBombsShowsTheLastHitChanceUntilANewCampaign) {
  const auto attack = [&](bool bombs) {
    fx::battle_campaign();
    btlfx::air_raid_on(1);
    if (!bombs) fx::formation(0, 0, 0, 0, {fx::member(FIGHTER, {3, 1})}).condition = 2;
    btlfx::air_target_fleet();
    log_.clear();
    kv::srand(1941);
    WindowBAT06(0, 2, 0);
    const std::size_t at = log_.find("FLEET STRIKE");
    return at == std::string::npos ? std::string() : log_.substr(at, log_.find('\n', at) - at);
  };
  EXPECT_EQ(attack(true), "FLEET STRIKE formation 0 tf 2 side 0 w 14 aa 75 h 10");
  EXPECT_EQ(attack(false), "FLEET STRIKE formation 0 tf 2 side 0 w 0 aa 75 h 10");
  battle_screens_reset();
  EXPECT_EQ(attack(false), "FLEET STRIKE formation 0 tf 2 side 0 w 0 aa 75 h 0");
}

TEST_F(AirScreens, SearchPlanesPanelAndTheSummary) {
  btlfx::air_hunted_boats();
  AF_MEMBER m[2] = {fx::member(RECON, {2}), fx::member(BOMBER, {2, 2, 1, 0})};
  bool shot = false;
  on_summary_ = [&](HWND h) {
    // The submarine list with the boats left, and the aircraft list with
    // its three numbers.
    EXPECT_TRUE(matches(h, {{35, 95, 260, 191}, {364, 267, 268, 200}}, "air_bat20_search"));
    shot = true;
  };
  kv::srand(1941);
  WindowBAT20(1, 2, m, 3);
  on_summary_ = nullptr;
  EXPECT_TRUE(shot);
  EXPECT_EQ(dialogs_->summaries(), 1);
  EXPECT_TRUE(logged("  music 9")) << log_;
  EXPECT_EQ(log_.substr(log_.size() - 10), "  music 3\n") << log_;
  // Unarmed search planes open no screen.
  log_.clear();
  AF_MEMBER recon[1] = {fx::member(RECON, {2})};
  WindowBAT20(1, 1, recon, 3);
  EXPECT_EQ(log_, "");
  EXPECT_EQ(dialogs_->summaries(), 1);
}

// ---- interception -------------------------------------------------------------------------

TEST_F(AirScreens, InterceptionShowsBothPhasesAndEachCountsDownAfterAClick) {
  const auto run = [&](bool click, std::uint32_t seed) {
    fx::battle_campaign();
    dialogs_->clear();
    log_.clear();
    btlfx::air_raid_on(0);  // an Allied raid met by Japanese fighters
    fx::formation(0, 5, 0, 0, {fx::member(FIGHTER, {6, 4, 2, 0})});
    on_text_ = [&, click](const std::string& text, HWND h) {
      if (click && text == "迎撃機　対　護衛機  開始！") PostMessageA(h, WM_LBUTTONUP, 0, 0);
      if (text == "迎撃機　対　護衛機  終了！") {
        EXPECT_TRUE(matches(h, {kTop, kBottom}, "air_bat15_escorts"));
      }
      if (text == "迎撃機　対　爆撃機  終了！") {
        EXPECT_TRUE(matches(h, {kTop, kBottom}, "air_bat15_bombers"));
      }
    };
    kv::srand(seed);
    WindowBAT15(5, 0, 0, 0);
    on_text_ = nullptr;
    EXPECT_EQ(dialogs_->texts(),
              (std::vector<std::string>{"迎撃機　対　護衛機  開始！", "迎撃機　対　護衛機  終了！",
                                        "迎撃機　対　爆撃機  開始！", "迎撃機　対　爆撃機  終了！"}));
    return std::pair{between("迎撃機　対　護衛機  開始！", "迎撃機　対　護衛機  終了！"),
                     between("迎撃機　対　爆撃機  開始！", "迎撃機　対　爆撃機  終了！")};
  };
  // The seed: losses in both phases, so both count down.
  constexpr std::uint32_t kSeed = 4;
  const auto whole = run(false, kSeed);
  EXPECT_GT(whole.first, kBattleFrameMs) << log_;
  EXPECT_GT(whole.second, kBattleFrameMs) << log_;
  EXPECT_TRUE(logged("WindowBAT15 interceptors 5 raid 0 code 0 side 0")) << log_;
  EXPECT_TRUE(logged("  music 8")) << log_;
  const auto clicked = run(true, kSeed);
  EXPECT_LT(clicked.first, whole.first);
  // The skip flag is cleared before the second phase: it counts down whole.
  EXPECT_EQ(clicked.second, whole.second);
}

// ---- failures ---------------------------------------------------------------------------

TEST_F(AirScreens, AMissingPictureIsReportedAndTheStrikeStillFought) {
  btlfx::air_raid_on(1);
  const int base = btlfx::air_allied_base();
  std::filesystem::remove(program_.dir() + "bmp/back/U_BUTAI.BMP");
  kv::srand(1941);
  WindowBAT11(0, base, 0);
  EXPECT_FALSE(platform::message_box_log().empty());
  EXPECT_TRUE(dialogs_->texts().empty());
  EXPECT_NE(log_.find("STRIKE kind 3 formation 0 base 20 side 0"), std::string::npos) << log_;
  const BS_DATA& b = bs_data_get(base);
  EXPECT_LT(b.troops[0] + b.troops[1] + b.troops[2], 12 + 3 + 4);
}

TEST_F(AirScreens, AMissingExplosionStripIsReportedOnceAndTheCountDownEnds) {
  btlfx::air_raid_on(1);
  const int base = btlfx::air_allied_base();
  std::filesystem::remove(program_.dir() + "tactics/effect/explode_4.bmp");
  std::filesystem::remove(program_.dir() + "tactics/effect/explode_2.bmp");
  // The strips reported missing are the screens' program-wide state, which
  // SetUp reset as a new campaign does: an earlier test of this program
  // may have reported them already.
  const auto& boxes = platform::message_box_log();
  for (int strike = 0; strike < 2; ++strike) {
    SCOPED_TRACE(strike);
    kv::srand(1941);
    WindowBAT14(0, base, 0);
    // Once for each strip at the first strike, not again at the second.
    EXPECT_EQ(boxes.size(), 2u);
    ASSERT_FALSE(dialogs_->texts().empty());
    EXPECT_EQ(dialogs_->texts().back(), "　爆撃終了！");
  }
  // A new campaign reports them again.
  battle_screens_reset();
  WindowBAT14(0, base, 0);
  EXPECT_EQ(boxes.size(), 4u);
}

INT_PTR CALLBACK null06(HWND h, UINT m, WPARAM w, LPARAM l) { return DlgBAT06(h, m, w, l); }
INT_PTR CALLBACK null11(HWND h, UINT m, WPARAM w, LPARAM l) { return DlgBAT11(h, m, w, l); }
INT_PTR CALLBACK null15(HWND h, UINT m, WPARAM w, LPARAM l) { return DlgBAT15(h, m, w, l); }
INT_PTR CALLBACK null20(HWND h, UINT m, WPARAM w, LPARAM l) { return DlgBAT20(h, m, w, l); }

TEST_F(AirScreens, ANullBlockEndsTheScreen) {
  const std::pair<DLGPROC, const char*> procs[] = {
      {null06, "DlgBAT06()"}, {null11, "DlgBAT11()"}, {null15, "DlgBAT15()"}, {null20, "DlgBAT20()"}};
  for (const auto& [proc, name] : procs) {
    platform::message_box_log_clear();
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_BAT06), nullptr, proc, 0), 0);
    ASSERT_EQ(platform::message_box_log().size(), 1u) << name;
    EXPECT_EQ(platform::message_box_log()[0].text, "lParam = NULL");
    EXPECT_EQ(platform::message_box_log()[0].caption, std::string(name) + ":WM_INITDIALOG");
  }
}

// ---- the tactical hand-off ------------------------------------------------------------------

TEST_F(AirScreens, TheBaseStrikesOfferKindFourAndStillShow) {
  campaign().env.tactical = 1;
  const std::pair<void (*)(int, int, int), int> codes[] = {
      {WindowBAT10, 0}, {WindowBAT11, 4}, {WindowBAT12, 3}, {WindowBAT13, 1}, {WindowBAT14, 2}};
  int calls = 0;
  for (const auto& [open, code] : codes) {
    SCOPED_TRACE(code);
    fx::battle_campaign();
    campaign().env.tactical = 1;
    dialogs_->clear();
    btlfx::air_raid_on(1);
    const int base = btlfx::air_allied_base();
    if (code == 3) btlfx::air_ships_in_port(base);
    kv::srand(1941);
    open(0, base, 0);
    ASSERT_EQ(tac_launch_calls(), ++calls);
    const TAC_LAUNCH& l = tac_last_launch();
    EXPECT_EQ(+l.kind, 4);
    EXPECT_EQ(+l.map_no, base);
    EXPECT_EQ(+l.map_switch, 0);
    EXPECT_EQ(+l.force_a.attack_code, code);
    EXPECT_EQ(+l.force_a.unit, 0);
    EXPECT_EQ(+l.force_b.unit, base);
    ASSERT_FALSE(dialogs_->texts().empty());
    if (code == 3) {
      EXPECT_EQ(dialogs_->summaries(), 1);
    } else {
      EXPECT_EQ(dialogs_->texts().back(), "　爆撃終了！");
    }
  }
}

}  // namespace
