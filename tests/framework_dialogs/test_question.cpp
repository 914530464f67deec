// The yes/no question: its answers through the buttons, Enter, Escape and
// the close box, its title and its layout with and without the title bar.

#include <string>
#include <vector>

#include "dlg_test_fixture.h"
#include "question.h"

namespace {

using dlgtest::CommonDialogTest;

class WindowUnionTest : public CommonDialogTest {};

// The responder carries no steps, so act itself has to post the message that ends the dialog.
platform::DialogResponder after_paint(std::function<void(HWND)> act) {
  platform::DialogResponder r;
  r.template_id = IDD_UNION;
  r.on_shown = std::move(act);
  return r;
}

TEST_F(WindowUnionTest, AnswersByButtonKeyAndCloseBox) {
  struct Case {
    const char* what;
    platform::DialogResponder answer;
    int result;
  } cases[] = {
      {"yes button", platform::respond_click(IDD_UNION, IDC_UNION_YES), kUnionYes},
      {"no button", platform::respond_click(IDD_UNION, IDC_UNION_NO), kUnionNo},
      {"Enter", platform::respond_keys(IDD_UNION, {VK_RETURN}), kUnionYes},
      {"Escape", platform::respond_keys(IDD_UNION, {VK_ESCAPE}), kUnionNo},
      {"Tab to no, Space", platform::respond_keys(IDD_UNION, {VK_TAB, VK_SPACE}), kUnionNo},
      {"close box", after_paint([](HWND h) { PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0); }), kUnionNo},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The responder must be in place before the call, because WindowUNION returns only once its
    // dialog has ended.
    platform::add_dialog_responder(c.answer);
    EXPECT_EQ(WindowUNION(nullptr, "降伏しますか？", nullptr, 1), c.result);
  }
  EXPECT_TRUE(platform::dialog_failures().empty());
  EXPECT_TRUE(platform::message_box_log().empty());
}

// Runs four combinations, two caption flags by two titles. Everything is measured inside the
// dialog's callback, while the window exists, and compared after WindowUNION has returned.
TEST_F(WindowUnionTest, TitleTextAndLayout) {
  const int cap = GetSystemMetrics(SM_CYCAPTION);
  for (int caption_flag : {1, 0}) {
    SCOPED_TRACE(caption_flag);
    // The cast gives both elements the type const char*, without which the braced list has no
    // common type to deduce.
    for (const char* caption : {static_cast<const char*>(nullptr), "停戦"}) {
      std::string title;
      std::string text;
      SIZE size{};
      RECT yes{};
      RECT no{};
      bool has_caption = false;
      long white = 0;
      auto r = after_paint([&](HWND h) {
        char buf[64] = {};
        GetWindowTextA(h, buf, sizeof buf);
        title = buf;
        text = common_dialog_text(h);
        size = window_size(h);
        yes = child_rect(h, IDC_UNION_YES);
        no = child_rect(h, IDC_UNION_NO);
        // WS_CAPTION is made of two style bits, so the whole mask is compared: a border alone
        // would pass a nonzero test.
        has_caption = (GetWindowLongA(h, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
        HDC dc = GetDC(h);
        // Rows 12 to 59 stop just above the buttons, whose top is 60, so white on a button is not
        // counted as text.
        for (int y = 12; y < 60; ++y)
          for (int x = 12; x < 334; ++x) white += (GetPixel(dc, x, y) & 0xFFFFFF) == 0xFFFFFF;
        ReleaseDC(h, dc);
        // Posted rather than sent, so the callback finishes before the dialog handles the answer.
        PostMessageA(h, WM_COMMAND, IDC_UNION_YES, 0);
      });
      platform::add_dialog_responder(r);
      // A question too long for the rectangle is cut there; the dialog
      // keeps its size.
      std::string question;
      for (int i = 0; i < 60; ++i) question += "問";
      EXPECT_EQ(WindowUNION(nullptr, question.c_str(), caption, caption_flag), kUnionYes);
      EXPECT_EQ(title, caption ? caption : "確認・選択");
      // The control still holds all 60 characters; only the drawing is cut.
      EXPECT_EQ(text, question);
      EXPECT_EQ(has_caption, caption_flag == 1);
      EXPECT_EQ(size.cx, 346 + 6);
      // Without a title bar this is 98 + 6 = 104; with one, the bar's height is added.
      EXPECT_EQ(size.cy, 98 + 6 + (caption_flag ? cap : 0));
      EXPECT_EQ(yes.left, 48);
      EXPECT_EQ(no.left, 192);
      EXPECT_EQ(yes.top, 60);
      EXPECT_EQ(no.top, 60);
      EXPECT_EQ(yes.right - yes.left, 104);
      EXPECT_EQ(no.bottom - no.top, 28);
      EXPECT_GT(white, 20);
    }
  }
}

}  // namespace
