// The developer panels: the refills of the Japanese bases, the cheat
// panel's toggles and captions, its bombs, the panels' layout and place,
// the debug dialog's kept values, and the three as drawn, for the gallery.

#include <string>
#include <vector>

#include "campaign_state.h"
#include "dev_panel.h"
#include "dev_refill.h"
#include "orders_fixture.h"
#include "phase_clock.h"
#include "support/screen_check.h"
#include "think.h"

namespace {

// The panels' switches are globals that outlast a test, so each test starts from the values set
// here and has to set any other state it needs itself.
class DevPanelTest : public ordfx::OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    jp_auto_recover = 0;
    think_all_off = 0;
    think_air_on = think_fleet_on = think_land_on = 1;
    show_allied_fleets = 0;
    map_base_icons = 1;
  }
  void TearDown() override {
    // The call is virtual and lands on this class's SetUp, so the campaign is emptied and dialogs_
    // replaced once more before OrdersTest::TearDown releases it.
    SetUp();  // the switches back as a program starts
    OrdersTest::TearDown();
  }
};

// Each amount starts either below or above its floor: gasoline goes from 5 up to 20000, while food
// at 50000 must not be pulled down.
TEST_F(DevPanelTest, DopingFillsTheJapaneseBasesAndRaisesOnlyWhatIsLower) {
  BS_DATA& jp = fx::base(10, 0, "japan");
  BS_DATA& al = fx::base(11, 2, "allied");
  jp.stock[GOODS_FOOD] = 50000;
  jp.stock[GOODS_GASOLINE] = 5;
  jp.troops[0] = 40;
  jp.troops[1] = 5;
  // The airfield is raised to the base's own full capacity, not to a fixed figure: 20 becomes 300
  // because af_cap_full is 300.
  jp.af_cap_full = 300;
  jp.af_cap = 20;
  jp.ac[9].type = 3;
  jp.ac[9].count[0] = 7;
  al.stock[GOODS_FOOD] = 5;
  campaign().tech.level[0][0] = 1200;
  // Index 6 lies past the levels that are raised: it keeps 10, while index 5 reaches 999.
  campaign().tech.level[0][6] = 10;
  // Any turn but the first keeps the first-phase marks out of this test, so the Allied af_sent
  // must stay 0.
  campaign().date.turn = 5;
  jp_bs_doping();

  // Entry s is the aircraft type expected in stack s, so the order matters.
  const int types[8] = {26, 25, 37, 76, 64, 6, 58, 12};
  for (int s = 0; s < 8; ++s) {
    EXPECT_EQ(jp.ac[s].type, types[s]);
    // The unary plus passes a promoted copy of the count, so the macro's reference parameter never
    // has to bind to the field itself.
    EXPECT_EQ(+jp.ac[s].count[0], 4000);
  }
  EXPECT_EQ(jp.ac[9].type, 3);  // the last eight stacks stay
  EXPECT_EQ(+jp.ac[9].count[0], 7);
  // The got values are copied when the array is initialised, so the table has to stand after
  // jp_bs_doping().
  struct Case {
    const char* what;
    long got, want;
  } cases[] = {
      {"food kept above", jp.stock[GOODS_FOOD], 50000},   {"gasoline", jp.stock[GOODS_GASOLINE], 20000},
      {"ammunition", jp.stock[GOODS_AMMO], 10000},       {"heavy oil", jp.stock[GOODS_HEAVY_OIL], 200000},
      {"combat troops kept", jp.troops[0], 40},           {"construction", jp.troops[1], 10},
      {"maintenance", jp.troops[2], 10},                  {"defences", jp.defences, 255},
      {"airfield", jp.af_cap, 300},                       {"fighter crews", jp.fighter_crew[3], 1000},
      {"bomber crews", jp.bomber_crew[0], 1000},          {"allied food", al.stock[GOODS_FOOD], 5},
      {"technology kept above", campaign().tech.level[0][0], 1200},
      {"technology", campaign().tech.level[0][5], 999}, {"seventh technology", campaign().tech.level[0][6], 10},
      {"no turn-1 marks", al.af_sent, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(DevPanelTest, DopingAtTheFirstPhaseMarksTheOtherBases) {
  fx::base(10, 0, "japan");
  BS_DATA& al = fx::base(11, 2, "allied");
  campaign().date.turn = 1;
  campaign().date.phase = 0;
  jp_bs_doping();
  EXPECT_EQ(al.af_sent, 1);
  EXPECT_EQ(campaign().base[10].af_sent, 0);
  // Base 100 was not set up by this test, so the marking is shown to reach beyond the two bases
  // made above.
  EXPECT_EQ(campaign().base[100].raid_reported, 1);
}

// Stack 0 holds a type and is refilled from 1 to 4000; stack 1 has type 255, the empty mark, and
// must gain neither type nor aircraft.
TEST_F(DevPanelTest, RecoverRunsOnlyWithItsSwitchAndLeavesEmptyStacksEmpty) {
  BS_DATA& jp = fx::base(10, 0, "japan");
  jp.ac[0].type = 5;
  jp.ac[0].count[0] = 1;
  jp.ac[1].type = 255;
  jp.stock[GOODS_IRON] = 7;
  // With the switch still off from SetUp, this first call must change nothing; the same call is
  // repeated once it is on.
  jp_bs_recover();
  EXPECT_EQ(+jp.ac[0].count[0], 1);
  jp_auto_recover = 1;
  jp_bs_recover();
  EXPECT_EQ(+jp.ac[0].count[0], 4000);
  EXPECT_EQ(jp.ac[1].type, 255);
  EXPECT_EQ(+jp.ac[1].count[0], 0);
  EXPECT_EQ(+jp.fighter_crew[0], 9999);
  EXPECT_EQ(+jp.stock[GOODS_IRON], 5000);
  EXPECT_EQ(+jp.stock[GOODS_HEAVY_OIL], 20000);
  EXPECT_EQ(jp.troops[1], 10);
}

TEST_F(DevPanelTest, TogglesShowTheirSwitchesStatesAndTheTemplatesSwappedCaptionsAreMended) {
  std::vector<std::string> at_open, after;
  on_open(IDD_INCHIKI, [&](HWND h) {
    for (int id : {1106, 1107, 1108, 1109, 1110, 1114}) at_open.push_back(item_text(h, id));
    // 1107 is listed twice, so it flips and flips back, while the others change once. Its variable
    // is inverted against its caption: think_all_off 0 reads ON.
    for (int id : {1106, 1107, 1107, 1108, 1109, 1110, 1114}) press(h, id);
    for (int id : {1106, 1107, 1108, 1109, 1110, 1114}) after.push_back(item_text(h, id));
    EndDialog(h, IDOK);
  });
  WindowINCHIKI(nullptr);
  EXPECT_EQ(at_open, (std::vector<std::string>{"日本軍自動回復 : OFF", "連合軍全思考 : ON", "連合軍航空思考 : ON",
                                               "連合軍艦隊思考 : ON", "連合軍陸戦思考 : ON",
                                               "連合軍艦隊強制表示:OFF"}));
  EXPECT_EQ(after, (std::vector<std::string>{"日本軍自動回復 : ON", "連合軍全思考 : ON", "連合軍航空思考 : OFF",
                                             "連合軍艦隊思考 : OFF", "連合軍陸戦思考 : OFF",
                                             "連合軍艦隊強制表示:ON"}));
  EXPECT_EQ(jp_auto_recover, 1);
  EXPECT_EQ(think_all_off, 0);  // pressed twice
  EXPECT_EQ(think_air_on, 0);
  EXPECT_EQ(think_fleet_on, 0);
  EXPECT_EQ(think_land_on, 0);
  EXPECT_EQ(show_allied_fleets, 1);
}

TEST_F(DevPanelTest, TheBombsFallExceptInAScenarioOfKindTwo) {
  for (int kind : {2, 0}) {
    SCOPED_TRACE(kind);
    // The record is emptied on each pass, so the count below covers this kind's narration only.
    dialogs_->clear();
    // The port is filled again on each pass: kind 2 must leave the 3 ships, kind 0 must bring them
    // to 0.
    fx::base(82, 0, "nagoya").ships_in_port = 3;
    campaign().date.scn_kind = static_cast<u8>(kind);
    on_open(IDD_INCHIKI, [](HWND h) {
      press(h, 1116);
      EndDialog(h, IDOK);
    });
    WindowINCHIKI(nullptr);
    EXPECT_EQ(campaign().base[82].ships_in_port, kind == 2 ? 3 : 0);
    EXPECT_EQ(dialogs_->told().size(), kind == 2 ? 0u : 1u);  // the bomb's narration
  }
}

TEST_F(DevPanelTest, PanelsStackTheirButtonsInTheFontAndReopenWhereTheyWereClosed) {
  TEXTMETRICA tm{};
  HDC dc = GetDC(nullptr);
  // The expected sizes are measured from the font itself, so they follow whatever font is
  // installed; the old font goes back before the DC is released.
  HGDIOBJ old = SelectObject(dc, font_16.GetFont());
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  const int w = 17 * tm.tmMaxCharWidth, h = tm.tmHeight + 6;
  POINT first{}, second{};
  on_open(IDD_SECHECK, [&](HWND d) {
    const RECT b0 = child_rect(d, 1105), b8 = child_rect(d, 1113);
    EXPECT_EQ(b0.left, 4);
    EXPECT_EQ(b0.top, 4);
    EXPECT_EQ(b0.right - b0.left, w);
    // Button 1113 is the ninth, eight rows below the first: with a row height of 22 its top is 4 +
    // 8 * 22 = 180, and the client area ends at 4 + 9 * 22 + 4 = 206.
    EXPECT_EQ(b8.top, 4 + 8 * h);
    RECT c{};
    GetClientRect(d, &c);
    EXPECT_EQ(c.right, w + 8);
    EXPECT_EQ(c.bottom, 4 + 9 * h + 4);
    press(d, 1105);  // does nothing
    first = window_pos(d);
    // The panel is moved before WM_CLOSE so that the position remembered at closing differs from
    // the first one.
    SetWindowPos(d, nullptr, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageA(d, WM_CLOSE, 0, 0);
  });
  WindowSECHECK(nullptr);
  on_open(IDD_SECHECK, [&](HWND d) {
    second = window_pos(d);
    EndDialog(d, IDOK);
  });
  WindowSECHECK(nullptr);
  SIZE size{};
  EXPECT_EQ(second.x, 100);
  EXPECT_EQ(second.y, 120);
  (void)size;
  // This holds only if no earlier opening in the same process has left a remembered place at x 100
  // or less.
  EXPECT_GT(first.x, 100);  // centred the first time
}

TEST_F(DevPanelTest, TheDebugDialogKeepsItsValuesAndIgnoresEnterAndEscape) {
  std::vector<std::string> seen;
  on_open(IDD_DEBUG, [&](HWND d) {
    seen.push_back(item_text(d, IDC_DEBUG_X));
    seen.push_back(item_text(d, IDC_DEBUG_Y));
    seen.push_back(std::to_string(SendDlgItemMessageA(d, IDC_DEBUG_OFFSET, BM_GETCHECK, 0, 0)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_DEBUG_OCCUPY_INFO)));
    // Enter and Escape reach a dialog as IDOK and IDCANCEL, so sending both commands stands for
    // the keys; only WM_CLOSE below ends it.
    press(d, IDOK);
    press(d, IDCANCEL);
    EXPECT_TRUE(IsWindow(d));
    SetDlgItemTextA(d, IDC_DEBUG_X, "12");
    SetDlgItemTextA(d, IDC_DEBUG_Y, "-3");
    SendDlgItemMessageA(d, IDC_DEBUG_OFFSET, BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageA(d, WM_CLOSE, 0, 0);
  });
  WindowDebug(nullptr);
  on_open(IDD_DEBUG, [&](HWND d) {
    seen.push_back(item_text(d, IDC_DEBUG_X));
    seen.push_back(item_text(d, IDC_DEBUG_Y));
    seen.push_back(std::to_string(SendDlgItemMessageA(d, IDC_DEBUG_OFFSET, BM_GETCHECK, 0, 0)));
    SendMessageA(d, WM_CLOSE, 0, 0);
  });
  WindowDebug(nullptr);
  // The first three entries are the defaults from the first opening, the last three what was typed
  // and unchecked there, read back by the second.
  EXPECT_EQ(seen, (std::vector<std::string>{"0", "0", "1", "12", "-3", "0"}));
  // The values outlive the dialog, so they are reset here for later tests that expect the
  // defaults.
  debug_values() = DEBUG_VALUES{};
}

// The cheat panel, the sound-check panel and the debug dialog as a
// developer opens them, written into the gallery and measured.
TEST_F(DevPanelTest, GalleryOfTheDeveloperPanels) {
  // Each shot is registered before its window opens, because the opening call returns only after
  // the dialog has been answered and closed.
  platform::add_dialog_responder(screens::shoot(IDD_INCHIKI, "cheat_panel", {}, IDOK));
  WindowINCHIKI(nullptr);
  platform::add_dialog_responder(screens::shoot(IDD_SECHECK, "sound_check", {}, IDOK));
  WindowSECHECK(nullptr);
  platform::add_dialog_responder(screens::shoot(IDD_DEBUG, "debug"));
  WindowDebug(nullptr);
}

}  // namespace
