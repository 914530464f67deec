// The event dialog: its text rows and changes on the picture, its place and
// button, and closing it in any way applies the changes exactly once.

#include <string>
#include <vector>

#include "event_dialog.h"
#include "evt_fixture.h"

namespace {

using evtfx::EventScreenTest;

// Checks the event dialog at three points: how its text is cut into rows, what it paints, and how
// it changes the technology levels. Execute blocks until the dialog has closed, so responders look
// at the open dialog and the levels are checked afterwards. The changes are applied on closing,
// once however it is closed, and even when the dialog cannot open.
class EventDialogTest : public EventScreenTest {};

TEST_F(EventDialogTest, TextRowsOfThirtyBytesNeverSplitACharacter) {
  std::string fw20;
  // Each character takes two bytes, so this string has 40 bytes, and doubled it fills rows of 30,
  // 30 and 20. With one byte in front, 14 characters end at byte 29, and the remaining 6 make a
  // row of 12.
  for (int i = 0; i < 20; ++i) fw20 += "報";
  std::string full256(256, 'x');
  struct Case {
    std::string text;
    std::vector<std::size_t> lengths;
  } cases[] = {
      {std::string(95, 'a'), {30, 30, 30, 5}},
      {fw20 + fw20, {30, 30, 20}},
      {"a" + fw20, {29, 12}},  // the 15th character would end at byte 31
      {full256, {30, 30, 30, 30, 30, 30, 30, 30, 16}},  // a full slot without its zero
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The length is passed along because a text that fills its slot has no closing zero to stop
    // at.
    const auto rows = event_text_rows(c.text.data(), c.text.size());
    std::vector<std::size_t> lengths;
    std::string joined;
    for (const auto& r : rows) {
      lengths.push_back(r.size());
      joined += r;
    }
    EXPECT_EQ(lengths, c.lengths);
    // Joining the rows must give the text back, so a cut may neither drop nor repeat a byte.
    EXPECT_EQ(joined, c.text);
  }
}

TEST_F(EventDialogTest, OpensCentredWithItsTextChangesAndButton) {
  EVENT_DATA e = evtfx::event(13, 0, 999, 100, "大本営より感状が授与された。技術陣の士気が上がる。");
  e.tech[0] = 5;
  e.tech[5] = -3;
  std::string title;
  std::string text;
  RECT window{};
  RECT close{};
  int white_text = 0;
  int white_change0 = 0;
  int white_change1 = 0;
  on_shown(IDD_EVENT, [&](HWND h) {
    title = this->title(h);
    text = common_dialog_text(h);
    GetWindowRect(h, &window);
    close = child_rect(h, IDC_EVENT_CLOSE);
    white_text = white_in(h, RECT{8, 8, 248, 40});
    white_change0 = white_in(h, RECT{101, 94, 125, 110});    // "  5"
    white_change1 = white_in(h, RECT{101, 113, 125, 129});   // "  0"
    PostMessageA(h, WM_COMMAND, IDC_EVENT_CLOSE, 0);
  });
  ClsDlgEvent dialog(nullptr);
  EXPECT_EQ(dialog.Execute(e), 0);
  EXPECT_EQ(title, "イベント");
  EXPECT_EQ(text, e.text);
  const int w = window.right - window.left;
  const int h = window.bottom - window.top;
  EXPECT_GT(w, 280);  // the picture plus the frame
  EXPECT_GT(h, 200);
  // Centred on a screen of 1024 by 768, measured with the frame: a window 286 wide would start at
  // x 369.
  EXPECT_EQ(window.left, (1024 - w) / 2);
  EXPECT_EQ(window.top, (768 - h) / 2);
  // Child positions count from the picture's corner: a button 96 wide in a picture 280 wide starts
  // at x 92.
  EXPECT_EQ(close.left, (280 - 96) / 2);
  EXPECT_EQ(close.top, 200 - 24);
  EXPECT_EQ(close.right - close.left, 96);
  EXPECT_GT(white_text, 100);  // two rows of white text
  EXPECT_GT(white_change0, 5);
  EXPECT_GT(white_change1, 5);
  EXPECT_EQ(+campaign().tech.level[0][0], 5);
  EXPECT_TRUE(platform::dialog_failures().empty());
  EXPECT_TRUE(platform::message_box_log().empty());
}

TEST_F(EventDialogTest, EveryWayOfClosingAppliesTheChangesOnce) {
  struct Case {
    const char* what;
    std::function<void(HWND)> close;
  } cases[] = {
      {"button", [](HWND h) { press(h, IDC_EVENT_CLOSE); }},
      {"button twice", [](HWND h) {
         press(h, IDC_EVENT_CLOSE);
         press(h, IDC_EVENT_CLOSE);
       }},
      {"close box", [](HWND h) { SendMessageA(h, WM_CLOSE, 0, 0); }},
      {"Escape", [](HWND h) { press(h, IDCANCEL); }},
      {"Enter", [](HWND h) { press(h, IDOK); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    campaign().tech.level[0][2] = 100;
    campaign().tech.level[0][6] = 10;
    EVENT_DATA e = evtfx::event(13, 0, 999, 100, "電波兵器の研究");
    e.tech[2] = 7;
    e.tech[6] = 1;  // applied, though not shown
    bool applied_while_open = true;
    on_open(IDD_EVENT, [&](HWND h) {
      // Noted before the closing action, to show that opening alone changes no level.
      applied_while_open = ClsDlgEvent::Instance()->Applied();
      c.close(h);
    });
    EXPECT_EQ(ClsDlgEvent(nullptr).Execute(e), 0);
    EXPECT_FALSE(applied_while_open);
    // A second application, as the double press might cause, would give 114 here and 12 below.
    EXPECT_EQ(+campaign().tech.level[0][2], 107);
    EXPECT_EQ(+campaign().tech.level[0][6], 11);
  }
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(EventDialogTest, LevelsAtTheirBoundsAreToldWhileTheDialogIsOpen) {
  CampaignState& c = campaign();
  // Levels are held between 0 and 999. 980 + 50 stops at 999 but has still risen, so nothing is
  // told; 999 cannot rise and brings the one message; 20 - 30 stops at 0 without a message.
  c.tech.level[0][0] = 980;
  c.tech.level[0][1] = 999;
  c.tech.level[0][4] = 20;
  EVENT_DATA e = evtfx::event(13, 0, 999, 100, "技術");
  e.tech[0] = 50;
  e.tech[1] = 50;
  e.tech[4] = -30;
  bool open_when_told = false;
  // The fixture has already registered a responder for the message window. It is removed so that
  // this one answers and can note whether the event dialog is still open. The responder for the
  // event dialog must be added after this call.
  platform::clear_dialog_responders();
  platform::DialogResponder msg;
  msg.template_id = IDD_WIN_MSG;
  msg.once = false;
  msg.on_open = [&](HWND h) {
    open_when_told = ClsDlgEvent::Instance() != nullptr && IsWindow(ClsDlgEvent::Instance()->GetHwnd());
    messages_.push_back(common_dialog_text(h));
    EndDialog(h, 1);
  };
  platform::add_dialog_responder(msg);
  on_open(IDD_EVENT, [](HWND h) { press(h, IDC_EVENT_CLOSE); });
  ClsDlgEvent(nullptr).Execute(e);
  EXPECT_EQ(+c.tech.level[0][0], 999);
  EXPECT_EQ(+c.tech.level[0][1], 999);
  EXPECT_EQ(+c.tech.level[0][4], 0);
  EXPECT_EQ(messages_, std::vector<std::string>{"我が国のVTﾋｭｰｽﾞ技術は上昇しませんでした。"});
  EXPECT_TRUE(open_when_told);
}

TEST_F(EventDialogTest, ARewardIsAppliedEvenWhenTheDialogCannotOpen) {
  // No responder for the event dialog: in a run without a player it fails.
  EVENT_DATA e = evtfx::event(13, 0, 999, 100, "報奨");
  e.tech[3] = 4;
  ClsDlgEvent(nullptr).Execute(e);
  // The failed opening is still recorded, though the reward below is paid.
  EXPECT_EQ(platform::dialog_failures().size(), 1u);
  EXPECT_EQ(+campaign().tech.level[0][3], 4);
  platform::dialog_failures_clear();
}

}  // namespace
