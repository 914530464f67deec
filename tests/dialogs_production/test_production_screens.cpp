// The production screens by scripted clicks and keys: each refusal with its
// text and nothing changed, the plant's output by Shift and by
// Shift+Ctrl+Alt, lines opened and abolished, the comparison accepted and
// refused, the research switches and the cancel, the aircrew tabs; the
// tables after each compared with the expected change.

#include <cstring>
#include <string>
#include <vector>

#include "production.h"
#include "production_dialogs.h"
#include "production_fixture.h"
#include "production_rules.h"
#include "resource_ids.h"
#include "support/shown_ink.h"

namespace {

using mgfx::cell;
using mgfx::cell_colour;

// The screens are modal, so a script is registered with on_screen before the window is opened and
// runs once it shows. The cases answer questions through yes_ and number inputs through numbers_,
// then check the messages in told_ and the offered limits in maxima_.
class PlantScreen : public prodfx::ProductionScreens {};

// Row r's cells of the plant screen (click points).
constexpr int kMakerX = 40, kTypeX = 150, kPlannedX = 240, kOutputX = 300;
// Rows are 18 pixels apart and 70 is a click point inside row 0. The row's text is logged 6 pixels
// higher, hence row_y(r) - 6 in the cell checks.
int row_y(int r) { return 70 + 18 * r; }

TEST_F(PlantScreen, BothHomeBasesLostGivesOnlyTheNarration) {
  bs_data_get(kNavyHome).nation = 1;
  bs_data_get(kArmyHome).nation = 1;
  // A snapshot of the tables taken after the test's own changes, so the later comparison shows
  // only what the screen did.
  const auto before = tables();
  WindowAcPlant(nullptr, 0, 0);
  EXPECT_EQ(told_, (std::vector<std::string>{"連合軍占領中！"}));
  EXPECT_EQ(tables(), before);
}

TEST_F(PlantScreen, OneHomeBaseLostShowsTheOtherPlantAndTheComboListsOne) {
  bs_data_get(kNavyHome).nation = 1;
  on_screen(IDD_AC_PLANT, [&](HWND h) {
    EXPECT_EQ(title(h), "海軍／陸軍航空機生産計画");
    EXPECT_EQ(SendDlgItemMessageA(h, IDC_ACP_COMBO, CB_GETCOUNT, 0, 0), 1);
    // The navy plant was asked for but its base is lost, so the capability shown is that of the
    // army plant.
    EXPECT_EQ(cell(cell_log(), 99, 6), "  60");  // the army plant's capability
    EXPECT_FALSE(visible(h, IDC_ACP_CAPACITY));
    press(h, IDOK);
  });
  WindowAcPlant(nullptr, 0, 0);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(PlantScreen, LinesOpenAtTheCountAndAbolishKeepingTheOrder) {
  // Three scripts for the same dialog are used up in the order they were added. Buttons +2 and +5
  // stand for makers 2 and 7, and +6 closes the choice.
  on_screen(IDD_ACP06, [&](HWND h) { press(h, IDC_ACP06_FIRST + 2); });  // 愛知
  on_screen(IDD_ACP06, [&](HWND h) { press(h, IDC_ACP06_FIRST + 5); });  // 昭和
  on_screen(IDD_ACP06, [&](HWND h) { press(h, IDC_ACP06_FIRST + 6); });  // close: no line
  on_screen(IDD_AC_PLANT, [&](HWND h) {
    dlgfx::DialogInput in(h);
    // Row 9 is clicked while no line exists. The new line goes to the first free row, not to the
    // row clicked.
    in.click(kMakerX, row_y(9));  // an empty row: line 0 appended
    in.click(kMakerX, row_y(9));  // line 1
    // The third script closes the maker choice, and the count must still be 2 afterwards.
    in.click(kMakerX, row_y(9));  // the maker choice closed
    EXPECT_EQ(+campaign().plant[0].lines, 2);
    EXPECT_EQ(cell(cell_log(), 12, row_y(0) - 6), "愛知");
    EXPECT_EQ(cell(cell_log(), 12, row_y(1) - 6), "昭和");
    yes_ = false;
    in.click(kMakerX, row_y(0));  // abolish? no
    EXPECT_EQ(+campaign().plant[0].lines, 2);
    yes_ = true;
    // The same row is clicked with the answer changed to yes, so the question is recorded twice
    // while one line is removed.
    in.click(kMakerX, row_y(0));  // yes
    press(h, IDOK);
  });
  WindowAcPlant(nullptr, 0, 0);
  ASSERT_EQ(told_.size(), 2u);
  // The line has no type yet, so the question shows a placeholder where the aircraft's name would
  // be.
  EXPECT_EQ(told_[0], "愛知工場  ( 生産機名  )\n廃止しますか？");
  EXPECT_EQ(+campaign().plant[0].lines, 1);
  // Maker 7 moved up from row 1, and row 1 went back to the unused mark.
  EXPECT_EQ(+line(0, 0).maker, 7);
  EXPECT_EQ(static_cast<i16>(line(0, 1).maker), -1);
}

// The materials' figures of a line end clear of the list's frame (its
// right edge at x 695), the last column's too.
TEST_F(PlantScreen, TheMaterialFiguresEndClearOfTheListFrame) {
  CampaignState& c = campaign();
  // Supply on and scenario kind 0 are needed for the material columns to be drawn at all.
  c.level.supply = 1;
  c.date.scn_kind = 0;
  bs_data_get(kNavyHome).stock[GOODS_IRON] = 999999;
  bs_data_get(kNavyHome).stock[GOODS_ALUMINIUM] = 999999;
  // 99 aircraft at 96 aluminium each make 9504.
  type(0, 0, 0, "零戦").aluminium = 96;  // 9504 a turn: a 4 fills its cell to the right
  plant_line_open(0, 0);
  line(0, 0).type = 0;
  line(0, 0).next_type = 255;
  line(0, 0).this_turn = 99;
  on_screen(IDD_AC_PLANT, [&](HWND h) {
    RECT client{};
    GetClientRect(h, &client);
    const RECT ink = testsupport::shown_ink(h, RECT{600, 60, client.right, 82}, RGB(255, 255, 255));
    // The lower bound is needed because a missing figure would also satisfy the upper one.
    EXPECT_GT(ink.right, 680) << "the last column's figure is not shown";
    // 4 + 692 - 2 = 694, one short of the frame's edge at 695.
    EXPECT_LE(ink.right, 4 + 692 - 2) << "the figure reaches the frame";
    press(h, IDOK);
  });
  WindowAcPlant(nullptr, 0, 0);
}

TEST_F(PlantScreen, OutputByKeysAndTheRefusalsOfANegativeFreeCapacity) {
  plant_line_open(0, 0);
  plant_line_open(0, 1);
  line(0, 0).output = 90;  // free 10
  // Answers for two number inputs, used in order: 4 for the plain click and 10 for the click with
  // all three keys.
  numbers_ = {4, 10};
  on_screen(IDD_AC_PLANT, [&](HWND h) {
    dlgfx::DialogInput in(h);
    in.click(kOutputX, row_y(1));  // plain: 0..10, 4 added
    EXPECT_EQ(+line(0, 1).output, 4);
    // The modifiers stay in force until they are set again, so each group of clicks is followed by
    // a reset. The order is Shift, Ctrl, Alt.
    in.mods(true, false, false);
    for (int k = 0; k < 8; ++k) in.click(kOutputX, row_y(1));  // Shift: one each, past the capacity
    EXPECT_EQ(+line(0, 1).output, 12);
    // Eight Shift clicks take the line from 4 to 12, so 90 + 12 = 102 of 100 are in use.
    EXPECT_EQ(ac_plant_cap_left(0), -2);
    EXPECT_EQ(cell(cell_log(), 198, 6), "-2");
    in.mods(false, false, false);
    const auto before = tables();
    in.click(kOutputX, row_y(1));  // plain with no free capacity: refused
    EXPECT_EQ(tables(), before);
    in.mods(true, true, true);
    // Free capacity plus current output is -2 + 12 = 10. The typed 10 replaces the 12, it is not
    // added to it.
    in.click(kOutputX, row_y(1));  // all three: set, at most free + current = 10
    EXPECT_EQ(+line(0, 1).output, 10);
    in.mods(false, false, false);
    press(h, IDOK);
  });
  WindowAcPlant(nullptr, 0, 0);
  // Just two limits were offered: neither the Shift clicks nor the refused plain click opened a
  // number input.
  EXPECT_EQ(maxima_, (std::vector<long long>{10, 10}));
  EXPECT_EQ(told_, (std::vector<std::string>{"生産力が足りません。"}));
}

TEST_F(PlantScreen, PlannedCountRefusalsAndTheInputsMaximum) {
  plant_line_open(0, 0);
  line(0, 0).output = 10;
  numbers_ = {4000};
  on_screen(IDD_AC_PLANT, [&](HWND h) {
    dlgfx::DialogInput in(h);
    const auto before = tables();
    in.click(kPlannedX, row_y(0));  // no type
    line(0, 0).type = 1;
    line(0, 0).change_turns = 3;
    // A second snapshot is taken because the test itself has just changed the line; comparing with
    // the first would fail even for a correct refusal.
    const auto changing = tables();
    in.click(kPlannedX, row_y(0));  // changing
    EXPECT_EQ(tables(), changing);
    line(0, 0).change_turns = 0;
    in.click(kPlannedX, row_y(0));
    // The third click finds a type and no change in progress, so the input opens and the tables do
    // change.
    EXPECT_NE(tables(), before);
    press(h, IDOK);
  });
  WindowAcPlant(nullptr, 0, 0);
  EXPECT_EQ(told_, (std::vector<std::string>{"生産機種が設定されていません。", "生産機種変更中です。"}));
  // A single entry shows that the two refusals came before any number input.
  EXPECT_EQ(maxima_, (std::vector<long long>{4000}));
  EXPECT_EQ(+line(0, 0).planned, 4000);
}

TEST_F(PlantScreen, TheComparisonRefusedKeepsTheListAndAcceptedWritesTheChange) {
  type(1, 0, 1, "零戦");
  type(2, 0, 2, "雷電").eqd[0].range = 900;
  type(1, 0, 1, "零戦").eqd[0].range = 800;
  AC_PLANT& p = campaign().plant[0];
  // Types 1 and 2 are both developed by the line's maker. Type 1 is the line's own, so the list
  // offers type 2 alone, in its first row.
  p.maker[0].maker = 0;
  p.maker[0].type_flag[0][0] = 1;  p.maker[0].type_flag[0][1] = 1;
  p.maker[0].type_flag[1][0] = 2;  p.maker[0].type_flag[1][1] = 1;
  plant_line_open(0, 0);
  line(0, 0).type = 1;
  line(0, 0).planned = 10;
  std::strcpy(line(0, 0).name, "零戦");
  int comparisons = 0;
  platform::DialogResponder r;
  r.template_id = IDD_ABILITY_CHECK;
  // This responder stays registered after its first use, since the comparison opens twice within
  // one visit to the list.
  r.once = false;
  r.on_shown = [&](HWND h) {
    ++comparisons;
    EXPECT_EQ(title(h), "性能比較表");
    // Range 900 against 800 is drawn in cyan, while a row with equal values stays white.
    EXPECT_EQ(cell_colour(cell_log(), 190, 277 + 48), kDlgCyan);  // the longer range
    EXPECT_EQ(cell_colour(cell_log(), 190, 87 + 48), kDlgWhite);
    // The first comparison is cancelled and the second accepted, so one responder serves both
    // halves of the case.
    press(h, comparisons == 1 ? IDCANCEL : IDOK);
  };
  platform::add_dialog_responder(r);
  bool list_open_after_refusal = false;
  on_screen(IDD_ACP04, [&](HWND h) {
    EXPECT_EQ(cell(cell_log(), 34, 28), "雷電");
    dlgfx::DialogInput in(h);
    const auto before = tables();
    in.click(100, 30);  // refused
    // The state of the window is kept in a variable because the second click ends the list, after
    // which it could not be checked any more.
    list_open_after_refusal = IsWindow(h) != FALSE;
    EXPECT_EQ(tables(), before);
    in.click(100, 30);  // accepted: the screen ends
  });
  on_screen(IDD_AC_PLANT, [&](HWND h) {
    // This click opens the type list, whose script runs inside it. When click returns, the change
    // has been written and the plant row redrawn.
    dlgfx::DialogInput(h).click(kTypeX, row_y(0));
    EXPECT_EQ(cell(cell_log(), 102, row_y(0) - 6), "雷電");
    // The status cell turns red because the line now has turns of change left.
    EXPECT_EQ(cell_colour(cell_log(), 54, row_y(0) - 6), kDlgRed);
    press(h, IDOK);
  });
  WindowAcPlant(nullptr, 0, 0);
  EXPECT_EQ(comparisons, 2);
  EXPECT_TRUE(list_open_after_refusal);
  // The old type stays until the change is over; the new one is pending in next_type.
  EXPECT_EQ(+line(0, 0).type, 1);
  EXPECT_EQ(+line(0, 0).next_type, 2);
  EXPECT_EQ(+line(0, 0).change_turns, 10);  // another family of the line's maker
  EXPECT_STREQ(line(0, 0).name, "雷電");
}

TEST_F(PlantScreen, TheStopAsksWithTheBonusAndAnEmptyListSaysSo) {
  type(1, 0, 1, "零戦");
  AC_PLANT& p = campaign().plant[0];
  p.maker[0].maker = 0;
  p.maker[0].type_flag[0][0] = 1;
  p.maker[0].type_flag[0][1] = 1;
  p.maker[0].type_flag[1][0] = 3;
  p.maker[0].type_flag[1][1] = 1;
  // A second developed type keeps the list from being empty, so the screen opens and its stop
  // button can be pressed.
  type(3, 1, 3, "隼");
  plant_line_open(0, 0);
  line(0, 0).type = 1;
  line(0, 0).output = 59;
  line(0, 0).planned = 5;
  on_screen(IDD_ACP04, [&](HWND h) { press(h, IDC_ACP04_STOP); });
  WindowACP04(nullptr, 0, 0);
  // Output 59 gives 59 / 20 = 2 points, the figure quoted in the question.
  EXPECT_EQ(told_, (std::vector<std::string>{"生産停止します。（開発ボーナスは 2 ポイント）\nよろしいですか？"}));
  EXPECT_EQ(+line(0, 0).type, 255);
  EXPECT_EQ(+line(0, 0).planned, 0);
  // The output survives the stop, so the idle line keeps the capacity on which the bonus is based.
  EXPECT_EQ(+line(0, 0).output, 59);
  // Only its own type developed: nothing to offer.
  p.maker[0].type_flag[1][1] = 0;
  // The stop cleared the type. It has to be set again, or type 1 would no longer be left out and
  // the list would have an entry.
  line(0, 0).type = 1;
  told_.clear();
  // No script is registered for this call: the message is given instead of the list.
  WindowACP04(nullptr, 0, 0);
  EXPECT_EQ(told_, (std::vector<std::string>{"開発の終了している機種はありません。"}));
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(PlantScreen, TheArmyMakerChoiceHasFiveButtons) {
  on_screen(IDD_ACP06, [&](HWND h) {
    // The army plant has makers 0, 1, 5, 6 and the closing button, at positions 0 to 4. The two
    // positions left over from the navy's seven are hidden, and position 3 returns maker 6.
    EXPECT_FALSE(visible(h, IDC_ACP06_FIRST + 5));
    EXPECT_FALSE(visible(h, IDC_ACP06_FIRST + 6));
    press(h, IDC_ACP06_FIRST + 3);
  });
  EXPECT_EQ(WindowACP06(nullptr, 1), 6);
}

// ---- research -------------------------------------------------------------------

class ResearchScreen : public prodfx::ProductionScreens {};

TEST_F(ResearchScreen, SwitchesWithinTheLimitAndTheCancelPutsEverythingBack) {
  CampaignState& c = campaign();
  // One switch may be on at a time, and switch 2 already is, so the counter starts at 0 left.
  c.level.research = 1;
  c.tech.research[0][2] = 1;
  fx::base(38, 0).factory_cap = 10;
  // The snapshot comes after all set-up, including base 38, so the cancel is checked against the
  // complete starting state.
  const auto before = tables();
  std::vector<std::string> left;
  numbers_ = {40};
  on_screen(IDD_KAI02, [&](HWND h) {
    EXPECT_EQ(title(h), "科学技術開発");
    dlgfx::DialogInput in(h);
    // The counter's text is collected at three moments and compared after the screen has closed: 0
    // with switch 2 on, 1 after it goes off, 0 when switch 4 goes on.
    left.push_back(cell(cell_log(), 23, 28));
    // Rows start at y 50 and are 18 apart; the extra 5 puts the click inside the row.
    in.click(50, 50 + 18 * 4 + 5);  // switch 4: over the limit, nothing
    EXPECT_EQ(+c.tech.research[0][4], 0);
    in.click(50, 50 + 18 * 2 + 5);  // switch 2 off
    left.push_back(cell(cell_log(), 23, 28));
    in.click(50, 50 + 18 * 4 + 5);  // switch 4 on
    left.push_back(cell(cell_log(), 23, 28));
    in.click(130, 50 + 18 * 3 + 5);  // a level without the keys: nothing
    in.mods(true, true, true);
    // x 130 lies in the level columns, where a click acts only with all three keys held. The same
    // click without them, just before, used no typed number.
    in.click(130, 50 + 18 * 3 + 5);  // Japanese synthetic oil typed: 40
    in.mods(false, false, false);
    EXPECT_EQ(+c.tech.level[0][3], 40);
    // Typing the oil level also writes the capacity of base 38, which is why the cancel has more
    // than the research table to put back.
    EXPECT_EQ(+bs_data_get(38).factory_cap, 40);
    press(h, IDC_KAI02_STOP);
  });
  WindowKAI02(nullptr);
  EXPECT_EQ(left, (std::vector<std::string>{"残り:0", "残り:1", "残り:0"}));
  EXPECT_EQ(maxima_, (std::vector<long long>{1500}));
  EXPECT_EQ(tables(), before);  // base 38 too
  // A second visit starts from the restored tables, with switch 2 on again. Leaving by the other
  // button must keep the change.
  on_screen(IDD_KAI02, [&](HWND h) {
    dlgfx::DialogInput(h).click(50, 50 + 18 * 2 + 5);
    press(h, IDC_KAI02_DECIDE);
  });
  WindowKAI02(nullptr);
  EXPECT_EQ(+c.tech.research[0][2], 0);
}

// The question at (8, 8), sixteen characters of 16 pixels, is shown whole
// and clear of the panel's frame.
TEST_F(ResearchScreen, TheQuestionIsShownWholeInsideThePanel) {
  on_screen(IDD_KAI02, [&](HWND h) {
    RECT client{};
    GetClientRect(h, &client);
    const RECT ink = testsupport::shown_ink(h, RECT{4, 4, client.right - 4, 26}, RGB(255, 255, 255));
    EXPECT_GE(ink.left, 8);
    // The sixteenth character starts at 8 + 15 x 16 = 248, so ink reaching that far means it was
    // drawn.
    EXPECT_GE(ink.right, 8 + 15 * 16) << "the last character is not shown";
    EXPECT_LE(ink.right, client.right - 8);
    press(h, IDC_KAI02_DECIDE);
  });
  WindowKAI02(nullptr);
}

// ---- aircrews -------------------------------------------------------------------

class CrewScreen : public prodfx::ProductionScreens {
 protected:
  void SetUp() override {
    ProductionScreens::SetUp();
    campaign().level.aircrew = 1;
    // The thirteen bases that can take crews all start in other hands. Each case hands over those
    // it needs, and the first case uses the state as it is.
    for (int b : {16, 28, 38, 57, 78, 81, 82, 85, 128, 129, 135, 140, 141}) fx::base(b, 1);
  }
};

TEST_F(CrewScreen, OffOrNoBaseOpensNothing) {
  // With the aircrew rule on but no base held, a message explains why nothing opens.
  WindowPIL02(nullptr, 1);
  EXPECT_EQ(told_, (std::vector<std::string>{"搭乗員配置可能な日本軍根拠地がありません。"}));
  campaign().level.aircrew = 0;
  told_.clear();
  // With the rule off the call returns without a message and without a screen.
  WindowPilot(nullptr);
  EXPECT_TRUE(told_.empty());
}

TEST_F(CrewScreen, TheInstructorScreenOfTheTurnStart) {
  CampaignState& c = campaign();
  // Creating base 16 again with nation 0 makes it the one row of the list, so there is nothing to
  // scroll and the scroll bar is disabled.
  fx::base(16, 0, "霞ヶ浦").fighter_crew[3] = 300;
  c.crew_pool[0] = 100;
  c.date.turn = 120;
  numbers_ = {250};
  on_screen(IDD_PIL02, [&](HWND h) {
    EXPECT_EQ(title(h), "教官数設定");
    EXPECT_EQ(cell(cell_log(), 261, 12), "教官数");
    EXPECT_EQ(cell(cell_log(), 29, 50), "霞ヶ浦");
    EXPECT_EQ(cell(cell_log(), 165, 50), " 300");
    EXPECT_FALSE(enabled(h, IDC_LIST_SCROLL));
    // The cell holds 300 and the pool 100, so up to 400 may be typed. 250 goes into the base and
    // 400 - 250 = 150 stays in the pool.
    dlgfx::DialogInput(h).click(180, 55);
    EXPECT_EQ(cell(cell_log(), 253, 69), " 150");  // counted, in red
    EXPECT_EQ(cell_colour(cell_log(), 253, 69), kDlgRed);
    press(h, IDC_PIL_CLOSE);
  });
  WindowPIL02(nullptr, 1);
  EXPECT_EQ(maxima_, (std::vector<long long>{400}));
  EXPECT_EQ(+c.crew_pool[0], 150);
  // Turn 120 is a multiple of 60, so the second pool figure follows the first and the screen shows
  // it in red.
  EXPECT_EQ(+c.crew_pool[2], 150);
  EXPECT_EQ(+bs_data_get(16).fighter_crew[3], 250);
}

TEST_F(CrewScreen, ThePilotScreenTabsAndScrolling) {
  CampaignState& c = campaign();
  // All thirteen bases are handed over, more than the list can show, which enables the scroll bar.
  for (int b : {16, 28, 38, 57, 78, 81, 82, 85, 128, 129, 135, 140, 141}) bs_data_get(b).nation = 0;
  bs_data_get(28).bomber_crew[0] = 7;
  c.crew_pool[5] = 20;
  numbers_ = {5};
  on_screen(IDD_PILOT, [&](HWND h) {
    EXPECT_EQ(title(h), "搭乗員");
    EXPECT_TRUE(enabled(h, IDC_LIST_SCROLL));
    dlgfx::DialogInput in(h);
    // The second row belongs to base 28, the second in the list. Its 7 bomber crews become 12 and
    // the pool drops from 20 to 15.
    in.click(220, 80 + 18 + 5);  // base 28's bomber cell: 5 new crews
    EXPECT_EQ(+bs_data_get(28).bomber_crew[0], 12);
    EXPECT_EQ(+c.crew_pool[5], 15);
    press(h, IDC_PIL_TAB_INSTRUCTOR);
    EXPECT_EQ(cell(cell_log(), 261, 42), "教官数");
    // Five rows are visible, so the last valid position is 8. The ninth base in the list, 128,
    // must then stand in the top row although 20 was asked for.
    SendMessageA(h, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 20), 0);  // held at 13 - 5
    EXPECT_EQ(cell(cell_log(), 29, 80), std::string(bs_data_get(128).name));
    // The column heading follows the tab, so reading it back shows that the screen left the
    // instructor view.
    press(h, IDC_PIL_TAB_NEW);
    EXPECT_EQ(cell(cell_log(), 261, 42), "新卒者");
    press(h, IDC_PIL_CLOSE);
  });
  WindowPilot(nullptr);
  EXPECT_EQ(maxima_, (std::vector<long long>{20}));
  EXPECT_TRUE(platform::dialog_failures().empty());
}

}  // namespace

// ---- shipyards ------------------------------------------------------------------

namespace {

// Adds seven named yards on bases 20 to 26 with a port capacity of 100, one buildable destroyer
// class and one planned ship in slot 9, which the orders below pick up.
class DockScreen : public prodfx::ProductionScreens {
 protected:
  void SetUp() override {
    ProductionScreens::SetUp();
    CampaignState& c = campaign();
    const char* names[kYardCount] = {"横須賀", "呉", "佐世保", "舞鶴", "大湊", "高雄", "昭南"};
    for (int y = 0; y < kYardCount; ++y) {
      c.jp_dock[y].base = static_cast<u8>(20 + y);
      fx::base(20 + y, 0, names[y]).port_cap = 100;
    }
    fx::ship_class(0, 0, TYPE_DESTROYER, 30).buildable = 1;
    // 255 means no refit class, so nothing can be refitted unless a case changes this.
    for (int k = 0; k < 2; ++k) ship_class_get(0, k).refit_class = 255;
    std::strcpy(c.ship_doc[0][0].name, "睦月型");
    fx::ship(0, 9, KIND_WARSHIP, 0, ST_PLANNED, "計画艦");
  }
  // A click point inside the row of dock d. The row's text is logged 3 pixels higher, at 47 + 18 *
  // d.
  static int dock_y(int d) { return 50 + 18 * d; }
};

TEST_F(DockScreen, NoJapaneseYardGivesTheNarrationExceptInKind2) {
  for (int y = 0; y < kYardCount; ++y) bs_data_get(20 + y).nation = 1;
  WindowDock(nullptr, 0);
  EXPECT_EQ(told_, (std::vector<std::string>{"連合軍占領中！"}));
  // In kind 2 the window opens even with no yard held: the yard list is empty, yet the first
  // yard's name is still shown.
  campaign().date.scn_kind = 2;
  bool opened = false;
  on_screen(IDD_DOCK, [&](HWND h) {
    opened = true;
    EXPECT_EQ(SendDlgItemMessageA(h, IDC_DOCK_COMBO, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(cell(cell_log(), 84, 5), "横須賀");
    press(h, IDC_DOCK_CLOSE);
  });
  WindowDock(nullptr, 0);
  // The checks sit inside the script, so without this flag the case would pass even if the window
  // never opened.
  EXPECT_TRUE(opened);
}

TEST_F(DockScreen, TheComboChangesYardsAndTheButtonsFollowTheSelection) {
  bs_data_get(20).nation = 1;
  bs_data_get(21).nation = 1;
  // A port capacity of -1 is shown as unlimited. The iron cell reads the same here, where the
  // supply rule has not been switched on.
  bs_data_get(22).port_cap = -1;
  campaign().jp_dock[5].ship[1] = 9;
  on_screen(IDD_DOCK, [&](HWND h) {
    EXPECT_EQ(title(h), "造船所ドック一覧");
    EXPECT_EQ(cell(cell_log(), 84, 5), "佐世保");  // yards 0 and 1 lost: yard 2
    EXPECT_EQ(cell(cell_log(), 432, 46), "無限");
    EXPECT_EQ(cell(cell_log(), 432, 65), "無限");
    EXPECT_FALSE(enabled(h, IDC_DOCK_NEW));
    dlgfx::DialogInput in(h);
    in.click(100, dock_y(0));
    EXPECT_TRUE(enabled(h, IDC_DOCK_NEW));
    EXPECT_TRUE(enabled(h, IDC_DOCK_REFIT));
    EXPECT_TRUE(enabled(h, IDC_DOCK_REPAIR));
    EXPECT_FALSE(enabled(h, IDC_DOCK_SCRAP));
    // y 200 lies below the eighth row, and a click there drops the selection, so the repair button
    // goes off again.
    in.click(100, 200);  // outside every row: the selection cleared
    EXPECT_FALSE(enabled(h, IDC_DOCK_REPAIR));
    // The fourth item is yard 5.
    SendDlgItemMessageA(h, IDC_DOCK_COMBO, CB_SETCURSEL, 3, 0);
    // Setting a combo box's selection by message does not notify its parent, so the change notice
    // has to be sent by hand. The list holds yards 2 to 6, which makes item 3 yard 5.
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_DOCK_COMBO, CBN_SELCHANGE), 0);
    EXPECT_EQ(cell(cell_log(), 84, 5), "高雄");
    // A small yard hides the buttons for building and refitting instead of just disabling them.
    EXPECT_FALSE(visible(h, IDC_DOCK_NEW));
    EXPECT_FALSE(visible(h, IDC_DOCK_REFIT));
    // Yard 5 has four docks, so the rows from dock 4 on are drawn as dashes.
    EXPECT_EQ(cell(cell_log(), 28, 47 + 18 * 5), "--------");
    EXPECT_EQ(cell(cell_log(), 220, 47 + 18), "計画艦");
    in.click(100, dock_y(1));
    EXPECT_TRUE(enabled(h, IDC_DOCK_SCRAP));
    in.click(100, dock_y(6));  // docks 4-7 of yards 4-6 cannot be selected
    // Clicking a row without a dock also clears the earlier selection of dock 1, so scrapping is
    // disabled again.
    EXPECT_FALSE(enabled(h, IDC_DOCK_SCRAP));
    press(h, IDC_DOCK_CLOSE);
  });
  WindowDock(nullptr, 0);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

// The yard's iron and port figures end clear of their panel's frame (its
// right edge at x 467), seven and five places full.
TEST_F(DockScreen, TheYardFiguresEndClearOfThePanelFrame) {
  CampaignState& c = campaign();
  // The supply rule must be on for the iron figure to be a number instead of the word for
  // unlimited.
  c.level.supply = 1;
  c.date.scn_kind = 0;
  bs_data_get(20).stock[GOODS_IRON] = 9999999;
  // Two passes: the widest number for the port, and -1, which is drawn as a word of different
  // width.
  for (const int cap : {99999, -1}) {
    bs_data_get(20).port_cap = cap;
    // The script is added inside the loop because one registration serves one opening of the
    // window.
    on_screen(IDD_DOCK, [&](HWND h) {
      const RECT ink = testsupport::shown_ink(h, RECT{362, 24, 480, 84}, RGB(255, 255, 255));
      EXPECT_GT(ink.right, 450) << "port capacity " << cap << ": no figure shown";
      // 360 + 108 - 2 = 466, one short of the frame's edge at 467.
      EXPECT_LE(ink.right, 360 + 108 - 2) << "port capacity " << cap << ": a figure reaches the frame";
      press(h, IDC_DOCK_CLOSE);
    });
    WindowDock(nullptr, 0);
  }
}

TEST_F(DockScreen, NewConstructionOfAPlannedShipAndScrappingIt) {
  CampaignState& c = campaign();
  c.level.supply = 1;
  bs_data_get(20).stock[GOODS_IRON] = 100;
  // The button for new construction first asks for the kind of ship and then shows the list. Both
  // inner scripts are registered before the yard window opens, since they run while its own script
  // is still busy.
  on_screen(IDD_DOC08, [&](HWND h) { press(h, IDC_DOC08_WARSHIP); });
  on_screen(IDD_DOC05, [&](HWND h) {
    EXPECT_EQ(title(h), "新造艦船一覧");
    EXPECT_EQ(cell(cell_log(), 285, 47), "計画");
    EXPECT_FALSE(enabled(h, IDC_DOC05_CLASSES));  // free construction off
    // The click on the planned ship is the order itself; the list closes and the dock is filled.
    dlgfx::DialogInput(h).click(100, 50);
  });
  on_screen(IDD_DOCK, [&](HWND h) {
    dlgfx::DialogInput in(h);
    in.click(100, dock_y(2));
    press(h, IDC_DOCK_NEW);
    EXPECT_FALSE(enabled(h, IDC_DOCK_SCRAP));  // the selection cleared after the order
    EXPECT_EQ(cell(cell_log(), 220, 47 + 36), "計画艦");
    // Work of 37 is written directly so that scrapping has something to return: 37 x 100 = 3700
    // iron on top of 100.
    c.jp_dock[0].work[2] = 37;
    yes_ = false;
    in.click(100, dock_y(2));
    const auto before = tables();
    press(h, IDC_DOCK_SCRAP);  // no
    EXPECT_EQ(tables(), before);
    yes_ = true;
    // The selection survives a refused question, so the button can be pressed again without
    // another click on the row.
    press(h, IDC_DOCK_SCRAP);
    press(h, IDC_DOCK_CLOSE);
  });
  WindowDock(nullptr, 0);
  // The text appears twice, once for the no and once for the yes.
  EXPECT_EQ(told_, (std::vector<std::string>{"「計画艦」を廃棄しますか？", "「計画艦」を廃棄しますか？"}));
  EXPECT_EQ(+c.jp_dock[0].ship[2], -1);
  EXPECT_EQ(+bs_data_get(20).stock[GOODS_IRON], 3800);
  EXPECT_EQ(ship_data_get(0, 9).get_STATE(), static_cast<unsigned>(ST_SUNK));
}

TEST_F(DockScreen, OrderRefusalsAndTheBuildableClassWithItsName) {
  CampaignState& c = campaign();
  // Sinking the planned ship empties the list for new construction. No ship is linked to the base
  // either, so all three lists are empty and each call gives its own message.
  ship_data_get(0, 9).set_STATE(ST_SUNK);
  WindowDOC05(nullptr, kDockNew, 0, 0);
  WindowDOC05(nullptr, kDockRepair, 0, 0);
  WindowDOC05(nullptr, kDockRefit, 0, 0);
  EXPECT_EQ(told_, (std::vector<std::string>{"新造可能な艦船はありません。", "修理の必要な艦はありません。",
                                             "改装可能な艦船はありません。"}));
  // Free construction: the empty list opens and leads to the classes.
  c.level.yard_list = 1;
  int named = 0;
  platform::DialogResponder name;
  name.template_id = IDD_MOJIINP;
  // The responder must answer twice: the first name is cancelled, the second confirmed.
  name.once = false;
  name.on_open = [&](HWND h) {
    ++named;
    char text[32] = {};
    GetDlgItemTextA(h, IDC_MOJI_EDIT, text, sizeof text);
    // The proposal is the class name cut to two characters plus serial 01, and it is the same both
    // times because cancelling uses up no serial.
    EXPECT_STREQ(text, "睦月01");
    press(h, named == 1 ? IDCANCEL : IDOK);
  };
  platform::add_dialog_responder(name);
  // The class list is scripted before the ship list that opens it. Its second click ends both
  // screens, and the outer call reports the order by returning 1.
  on_screen(IDD_DOC09, [&](HWND h) {
    EXPECT_EQ(cell(cell_log(), 101, 30), "睦月型");
    dlgfx::DialogInput in(h);
    in.click(100, 35);  // the name cancelled: the list stays
    EXPECT_TRUE(IsWindow(h));
    in.click(100, 35);
  });
  on_screen(IDD_DOC05, [&](HWND h) {
    EXPECT_TRUE(enabled(h, IDC_DOC05_CLASSES));
    press(h, IDC_DOC05_CLASSES);
  });
  EXPECT_EQ(WindowDOC05(nullptr, kDockNew, 1, 3), 1);
  EXPECT_EQ(named, 2);
  // The new ship takes the highest warship slot, the first one free when counting from the top.
  const int slot = WARSHIP_SLOTS - 1;
  EXPECT_EQ(+c.jp_dock[1].ship[3], slot);
  EXPECT_STREQ(ship_data_get(0, slot).name, "睦月01");
  EXPECT_EQ(+c.ship_doc[0][0].carried27[21], 1);
}

TEST_F(DockScreen, AMerchantShipFromItsRow) {
  campaign().first_merchant_class[0] = 1;
  // The third row is merchant type 2. With the side's merchant classes starting at 1, the ship
  // gets class 1 + 2 = 3.
  on_screen(IDD_DOC07, [&](HWND h) { dlgfx::DialogInput(h).click(50, 25 + 18 * 2 + 5); });
  EXPECT_EQ(WindowDOC07(nullptr, 0, 4), 1);
  EXPECT_EQ(+campaign().jp_dock[0].ship[4], WARSHIP_SLOTS);
  EXPECT_EQ(ship_data_get(0, WARSHIP_SLOTS).get_class(), 3u);  // type 2 of the side's merchant classes
}

// ---- aircraft development -------------------------------------------------------

class DevScreen : public prodfx::ProductionScreens {
 protected:
  // Searches the whole log. Both pages draw at the same coordinates, so a text may have been drawn
  // and then followed by another at the same place; this still finds it.
  static bool drawn(const std::string& text, int x, int y) {
    for (const CellLogEntry& e : cell_log())
      if (e.x == x && e.y == y && e.text == text) return true;
    return false;
  }
};

TEST_F(DevScreen, TheTwoPagesTheirTabsAndTheBonusCell) {
  CampaignState& c = campaign();
  DEV_ROW& navy0 = dev_page_row(0, 0);
  navy0.type = 5;
  navy0.maker = 1;
  // work is the total and progress the part done, so this row stands at half, 44 of 88.
  navy0.work = 88;
  navy0.progress = 44;
  std::strcpy(navy0.name, "天山");
  DEV_ROW& army0 = dev_page_row(1, 0);
  army0.type = 6;
  army0.maker = 5;
  army0.work = 0;  // a total of 0: no bar
  army0.progress = 3;
  std::strcpy(army0.name, "飛燕");
  // An idle line of maker 1 with output 45 gives that maker 45 / 20 = 2 points of bonus capacity.
  plant_line_open(0, 1);
  line(0, 0).output = 45;
  numbers_ = {3, 60};
  on_screen(IDD_AIR_DEV, [&](HWND h) {
    EXPECT_EQ(title(h), "航空機開発");
    HWND navy = air_dev_page(0);
    HWND army = air_dev_page(1);
    ASSERT_TRUE(navy && army);
    EXPECT_TRUE(IsWindowVisible(navy));
    EXPECT_FALSE(IsWindowVisible(army));
    // Both pages drew at the start (the army page last).
    EXPECT_TRUE(drawn("飛燕", 278, 78));
    // The input goes to the page window and not to the dialog, because the cells belong to the
    // page.
    dlgfx::DialogInput in(navy);
    in.click(210, 80);  // bonus wanted: 3, granted 2; the navy page redrawn
    EXPECT_EQ(cell(cell_log(), 118, 23), " 2");  // 中島: 45 / 20
    EXPECT_EQ(cell(cell_log(), 278, 78), "天山");
    EXPECT_EQ(cell(cell_log(), 278, 96), "開発終了");
    // The wish and the grant are stored apart: 3 is kept as wanted while 2 is what the maker can
    // give.
    EXPECT_EQ(+navy0.bonus_cap, 3);
    EXPECT_EQ(+navy0.bonus, 2);
    in.click(210, 100);  // a finished row: nothing
    in.click(390, 80);   // progress without the keys: nothing
    in.mods(true, true, true);
    // The typed progress is limited by the row's total, so the maximum offered is 88.
    in.click(390, 80);   // typed: 60
    in.mods(false, false, false);
    EXPECT_EQ(+navy0.progress, 60);
    press(h, IDC_DEV_TAB_ARMY);
    EXPECT_FALSE(IsWindowVisible(navy));
    EXPECT_TRUE(IsWindowVisible(army));
    // The close button is pressed on the page now showing, and that has to end the whole dialog.
    press(army, IDC_DEV_CLOSE);
  });
  WindowAirDev(nullptr);
  // Two limits for four clicks: the finished row and the progress cell without the keys opened no
  // input.
  EXPECT_EQ(maxima_, (std::vector<long long>{3, 88}));
  // The page handle is reset once the dialog has ended, so no stale window can be reached through
  // it.
  EXPECT_EQ(air_dev_page(0), nullptr);
  EXPECT_TRUE(platform::dialog_failures().empty());
  (void)c;
}

// A bar of 88 pixels (progress at its total) ends clear of the list's frame:
// between its end and the frame the list's own colour shows.
TEST_F(DevScreen, AFullBarEndsClearOfTheFrame) {
  DEV_ROW& row = dev_page_row(0, 0);
  row.type = 5;
  row.maker = 1;
  // Progress equal to the total gives 300 x 88 / 300 = 88 pixels, the longest bar.
  row.work = 300;
  row.progress = 300;
  std::strcpy(row.name, "二式大艇");
  on_screen(IDD_AIR_DEV, [&](HWND h) {
    HWND navy = air_dev_page(0);
    ASSERT_NE(navy, nullptr);
    const int y = 78 + 13;
    // The pixels are read from the shown picture, so it has to be brought up to date first.
    testsupport::show_now(h);
    const std::uint16_t fill = testsupport::shown_colour(RGB(0x0c, 0x1c, 0x34));
    // The bar starts at x 462, so its last pixel is 549. It must differ from the list's colour, or
    // the gap measured next would prove nothing.
    EXPECT_NE(testsupport::shown_pixel(navy, 462 + 87, y), fill) << "no full bar";
    int clear = 0;
    // Counts pixels of the list's colour from x 550 until the first other colour, which is the
    // frame.
    for (int x = 462 + 88; testsupport::shown_pixel(navy, x, y) == fill; ++x) ++clear;
    EXPECT_GE(clear, 4);
    press(navy, IDC_DEV_CLOSE);
  });
  WindowAirDev(nullptr);
}

}  // namespace
