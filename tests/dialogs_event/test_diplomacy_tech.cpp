// The technology grant of a diplomacy event: the levels it shows, the
// asked row, the grant's limits through the number input, deciding (the
// offered gains) and stopping (every level back as it was).

#include <string>
#include <vector>

#include "diplo_tech_dialog.h"
#include "diplomacy.h"
#include "dlg_diplomacy_tech.h"
#include "number_input.h"
#include "evt_fixture.h"
#include "random.h"
#include "question.h"

namespace {

using evtfx::EventScreenTest;

// Runs the technology grant dialog without a player and checks what it does to the campaign's
// technology levels. Responders are queued before the dialog runs; once it opens they click the
// asked row, answer the number input and press a button. A grant leaves the level as soon as the
// number input is answered, so the tests read the state both inside the responder and after Run
// returns. The mission built here offers no gains until a test fills in its tech entries.
DIPLO_EVENT mission(int asked) {
  DIPLO_EVENT e{};
  e.scenario = 13;
  e.last_turn = 999;
  e.probability = 100;
  e.asked = static_cast<u8>(asked);
  std::strcpy(e.text, "ドイツ技術団が来訪しました。");
  return e;
}

class Kai02Test : public EventScreenTest {
 protected:
  void SetUp() override {
    EventScreenTest::SetUp();
    diplo_state_reset();
  }
  // A click on technology i's row.
  static void click_row(HWND h, int i) {
    // Aims at the middle of the row. SendMessageA returns only when the dialog has handled the
    // click, including the number input opened by it, so a caller can read the new level on the
    // next line.
    const kvCRect r = ClsDlgKAI02::RowRect(i);
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  }
  // The number input's next answer: `keys` pressed (digits, MAX), then OK
  // or cancel; its maximum is noted.
  void number_answer(std::vector<int> keys, bool ok) {
    // Each call serves one opening of the number input, and several calls are used up in the order
    // they were made. The keys are captured by value because the responder runs long after this
    // method has returned.
    on_open(INPUT_NUM, [this, keys, ok](HWND h) {
      // Read before the keys are pressed, and recorded even when the input is then cancelled.
      maxima_.push_back(static_cast<int>(ClsDlgSuujiInp::Instance()->Maximum()));
      for (int k : keys) press(h, k);
      press(h, ok ? IDOK : IDCANCEL);
    });
  }
  static bool decide_enabled(HWND h) { return IsWindowEnabled(GetDlgItem(h, IDC_KAI02_DECIDE)) != FALSE; }

  // One entry for each opening of the number input, oldest first, so its size also tells how many
  // clicks opened it.
  std::vector<int> maxima_;
};

TEST_F(Kai02Test, OpensWithTheLevelsAndTheAskedRowMarked) {
  CampaignState& c = campaign();
  for (int i = 0; i < 7; ++i) {
    c.tech.level[0][i] = static_cast<i16>(100 + i);
    c.tech.level[1][i] = static_cast<i16>(120 + i);
    c.tech.research[0][i] = 1;
  }
  std::string title;
  std::string text;
  bool decide = true;
  int light_asked = 0;
  int light_other = 0;
  on_shown(IDD_KAI02, [&](HWND h) {
    title = this->title(h);
    text = common_dialog_text(h);
    decide = decide_enabled(h);
    HDC dc = GetDC(h);
    // Light pixels in the row's margin left of its label.
    auto light = [&](int row) {
      const kvCRect r = ClsDlgKAI02::RowRect(row);
      int n = 0;
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.left + 4; ++x) {
          const COLORREF p = GetPixel(dc, x, y);
          // Blue is ignored, so white and yellow both count as light.
          n += GetRValue(p) > 150 && GetGValue(p) > 150;
        }
      return n;
    };
    light_asked = light(2);
    light_other = light(4);
    ReleaseDC(h, dc);
    // Posted, not sent: the dialog closes only after this responder has returned and its readings
    // are complete.
    PostMessageA(h, WM_COMMAND, IDC_KAI02_STOP, 0);
  });
  // WindowDiploTech is handed no event, so the mission has to be in the event table before the
  // call.
  event_tables().diplo[0] = mission(2);
  EXPECT_EQ(WindowDiploTech(nullptr), 0);
  EXPECT_EQ(title, "外交イベント");
  EXPECT_EQ(text, "何ポイント供与しますか？");
  EXPECT_FALSE(decide);  // nothing granted yet
  const kvCRect row = ClsDlgKAI02::RowRect(2);
  // The strip measured is 4 pixels wide, so a marked row must be light over its full height and an
  // unmarked one not at all.
  EXPECT_EQ(light_asked, 4 * row.Height());
  EXPECT_EQ(light_other, 0);
  EXPECT_TRUE(platform::dialog_failures().empty());
  EXPECT_TRUE(platform::message_box_log().empty());
}

TEST_F(Kai02Test, TheGrantIsAtMostTenAndAtMostTheLevel) {
  struct Case {
    int level;
    // The greatest grant is the smaller of 10 and the level: level 4 allows 4, level 50 allows 10.
    // At level 0 the MAX key can enter only 0, and the decision button stays disabled.
    int greatest;
  } cases[] = {{4, 4}, {10, 10}, {50, 10}, {0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    // All cases share one fixture object, so the maximum of the case before must go first.
    maxima_.clear();
    campaign().tech.level[0][5] = static_cast<i16>(k.level);
    int level_open = -1;
    bool decide = false;
    number_answer({IDC_NUM_MAX}, true);
    on_open(IDD_KAI02, [&](HWND h) {
      click_row(h, 5);
      level_open = campaign().tech.level[0][5];
      decide = decide_enabled(h);
      press(h, IDC_KAI02_STOP);
    });
    ClsDlgKAI02 dialog(mission(5));
    EXPECT_EQ(dialog.Run(nullptr), 0);
    EXPECT_EQ(maxima_, std::vector<int>{k.greatest});
    EXPECT_EQ(level_open, k.level - k.greatest);  // the grant is taken while the dialog is open
    EXPECT_EQ(decide, k.greatest > 0);
    EXPECT_EQ(+campaign().tech.level[0][5], k.level);  // stopping gives it back
  }
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(Kai02Test, ClickingAgainStartsFromTheGrantAndCancelTakesItBack) {
  campaign().tech.level[0][1] = 30;
  std::vector<int> levels;
  std::vector<int> points;
  std::vector<bool> decide;
  // Four answers for the four clicks on row 1. The clicks on rows 0 and 6 come earlier and must
  // not open the input, or they would use up answers and shift the lists below.
  number_answer({IDC_NUM_DIGIT0 + 5}, true);
  number_answer({IDC_NUM_DIGIT0 + 2}, true);
  number_answer({}, false);
  number_answer({IDC_NUM_DIGIT0 + 0}, true);
  on_open(IDD_KAI02, [&](HWND h) {
    click_row(h, 0);  // another technology's row: nothing
    click_row(h, 6);
    for (int i = 0; i < 4; ++i) {
      click_row(h, 1);
      levels.push_back(campaign().tech.level[0][1]);
      points.push_back(ClsDlgKAI02::Instance()->Points());
      decide.push_back(decide_enabled(h));
    }
    press(h, IDC_KAI02_DECIDE);  // disabled in effect: no grant to decide
    press(h, IDCANCEL);
  });
  ClsDlgKAI02 dialog(mission(1));
  EXPECT_EQ(dialog.Run(nullptr), 0);
  // A new answer replaces the grant instead of adding to it: from 30, granting 5 leaves 25, then
  // granting 2 leaves 28, not 23. Cancel returns to 30, and so does a grant of 0.
  EXPECT_EQ(levels, (std::vector<int>{25, 28, 30, 30}));
  EXPECT_EQ(points, (std::vector<int>{5, 2, 0, 0}));
  EXPECT_EQ(decide, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(maxima_.size(), 4u);  // only the asked row opened the number input
  EXPECT_EQ(+campaign().tech.level[0][1], 30);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(Kai02Test, StopAndCloseBoxPutEveryLevelBack) {
  for (bool close_box : {false, true}) {
    SCOPED_TRACE(close_box);
    CampaignState& c = campaign();
    for (int i = 0; i < 7; ++i) c.tech.level[0][i] = static_cast<i16>(40 + i);
    // A copy of the whole structure, so the comparison below covers the levels of both sides and
    // the research fields, not just the row clicked.
    const TECH_LEVEL before = c.tech;
    number_answer({IDC_NUM_DIGIT0 + 3}, true);
    int result_open = -1;
    on_open(IDD_KAI02, [&](HWND h) {
      click_row(h, 3);
      result_open = ClsDlgKAI02::Instance()->Result();
      if (close_box)
        SendMessageA(h, WM_CLOSE, 0, 0);
      else
        press(h, IDC_KAI02_STOP);
    });
    DIPLO_EVENT e = mission(3);
    // An offered gain, which would show in the comparison if stopping paid it out.
    e.tech[0] = 10;
    ClsDlgKAI02 dialog(e);
    EXPECT_EQ(dialog.Run(nullptr), 0);
    // With a grant made, the result is already 1 while the dialog is open; stopping must turn it
    // back to the 0 that Run returns.
    EXPECT_EQ(result_open, 1);
    EXPECT_EQ(std::memcmp(&c.tech, &before, sizeof before), 0);
  }
}

TEST_F(Kai02Test, DecidingTradesThePointsAndTheMessageNamesTheLastGain) {
  CampaignState& c = campaign();
  fx::base(38, 0, "撫順");
  c.base[38].factory_cap = 100;
  c.base[38].factory_cap_max = 100;
  c.tech.level[0][1] = 200;
  c.tech.level[0][3] = 50;
  DIPLO_EVENT& e = event_tables().diplo[0];
  e = mission(3);
  e.tech[1] = 10;
  e.tech[3] = 20;
  kv::srand(5);
  std::vector<int> draws;
  for (int i = 0; i < 4; ++i) draws.push_back(kv::rand());
  // Seeding again with 5 rewinds the generator, so the event draws the same four numbers just
  // noted. One more draw, or another order of draws, in the tested code would break the expected
  // gains.
  kv::srand(5);
  // The question comes before the grant dialog, and only its yes leads on to the grant.
  on_open(IDD_UNION, [](HWND h) { press(h, IDC_UNION_YES); });
  number_answer({IDC_NUM_DIGIT0 + 3}, true);
  on_open(IDD_KAI02, [&](HWND h) {
    click_row(h, 3);
    press(h, IDC_KAI02_DECIDE);
  });
  diplo_event_ask();
  // Each offered gain grows by 1 plus 1 for each even number of its two draws, so 10 becomes 11 to
  // 13. The draws go in order of technology: the first pair to 1, the second to 3.
  const int gain1 = 10 + 1 + (draws[0] % 2 == 0) + (draws[1] % 2 == 0);
  const int gain3 = 20 + 1 + (draws[2] % 2 == 0) + (draws[3] % 2 == 0);
  EXPECT_EQ(+c.tech.level[0][1], 200 + gain1);
  EXPECT_EQ(+c.tech.level[0][3], 50 - 3 + gain3);
  // The capacity of base 38 follows the net change of technology 3: with a gain of 21 and 3 points
  // granted it goes from 100 to 118.
  EXPECT_EQ(+c.base[38].factory_cap, 100 + gain3 - 3);
  // Technology 1 rises too but gets no message, and the number told is the full gain, without the
  // 3 points taken off.
  EXPECT_EQ(messages_, std::vector<std::string>{"我が国の人造石油技術が" + std::to_string(gain3) + "Ｐ上昇しました。"});
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(Kai02Test, ADialogThatCannotOpenGrantsNothingAndKeepsTheLevels) {
  // No responder: in a run without a player the dialog fails at once.
  campaign().tech.level[0][2] = 77;
  campaign().tech.level[1][2] = 55;
  const TECH_LEVEL before = campaign().tech;
  EXPECT_EQ(ClsDlgKAI02(mission(2)).Run(nullptr), 0);
  EXPECT_EQ(platform::dialog_failures().size(), 1u);
  EXPECT_EQ(std::memcmp(&campaign().tech, &before, sizeof before), 0);
  // This failure was expected, so it is not left in the list for a later check to find.
  platform::dialog_failures_clear();
}

TEST_F(Kai02Test, ReopensWhereItWasClosed) {
  POINT first{};
  POINT second{};
  // Two responders for the same template: the first run takes this one, the second run the next.
  // Each run has its own dialog object, so the position must outlive the object.
  on_open(IDD_KAI02, [&](HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    first = POINT{r.left, r.top};
    SetWindowPos(h, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    press(h, IDC_KAI02_STOP);
  });
  on_open(IDD_KAI02, [&](HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    second = POINT{r.left, r.top};
    press(h, IDC_KAI02_STOP);
  });
  ClsDlgKAI02(mission(0)).Run(nullptr);
  ClsDlgKAI02(mission(0)).Run(nullptr);
  // Shows that the usual place is not already x 30; otherwise the next check would prove nothing.
  EXPECT_NE(first.x, 30);
  EXPECT_EQ(second.x, 30);
  EXPECT_EQ(second.y, 40);
}

}  // namespace
