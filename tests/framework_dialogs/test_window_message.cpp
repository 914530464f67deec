// The message window: its layouts by text length and caption flag, the text
// on the picture, how it closes, and the self-closing rule of the timed
// messages (on, off, and with no main screen).

#include <string>

#include "dlg_test_fixture.h"
#include "window_message.h"

namespace {

using dlgtest::CommonDialogTest;

struct Layout {
  SIZE window{0, 0};
  RECT ok{};
  bool caption = false;
  long white_in_text = 0;  // white pixels in the text rectangle once painted
  long white_lines[3] = {0, 0, 0};  // in each of the first three lines' rows, above the OK button
};

class WindowMessageTest : public CommonDialogTest {
 protected:
  // Opens the window and reads its layout once it has painted; OK ends it.
  Layout open(const std::string& text, int multi, int caption_flag) {
    Layout got;
    platform::DialogResponder r;
    r.template_id = IDD_WIN_MSG;
    r.on_shown = [&](HWND h) {
      got.window = window_size(h);
      got.ok = child_rect(h, IDC_MSG_OK);
      got.caption = (GetWindowLongA(h, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
      HDC dc = GetDC(h);
      for (int y = 12; y < 40; ++y)
        for (int x = 12; x < 334; ++x) got.white_in_text += (GetPixel(dc, x, y) & 0xFFFFFF) == 0xFFFFFF;
      for (int i = 0; i < 3; ++i)
        for (int y = 12 + 14 * i; y < 12 + 14 * (i + 1) && y < got.ok.top; ++y)
          for (int x = 12; x < 334; ++x) got.white_lines[i] += (GetPixel(dc, x, y) & 0xFFFFFF) == 0xFFFFFF;
      ReleaseDC(h, dc);
    };
    r.steps.push_back({platform::DialogStep::Kind::Click, IDC_MSG_OK});
    platform::add_dialog_responder(r);
    EXPECT_EQ(WindowMessage(text.c_str(), multi, caption_flag, nullptr, nullptr), 1);
    return got;
  }
};

TEST_F(WindowMessageTest, LayoutsByLengthAndCaption) {
  const int frame_w = 2 * GetSystemMetrics(SM_CXDLGFRAME);
  const int frame_h = 2 * GetSystemMetrics(SM_CYDLGFRAME);
  const int cap = GetSystemMetrics(SM_CYCAPTION);
  struct Case {
    int bytes;
    int multi;
    int caption_flag;
    int client_h;  // window height without the frame and caption bar
    int ok_y;
  } cases[] = {
      // One line (the picture's size), with and without a title bar.
      {20, 0, 1, 98, 60},
      {20, 0, 0, 98, 60},
      // 83 bytes still fit the picture; 84 bytes are three lines of 14
      // pixels from y 12, whatever the caller asked, with the button 8
      // pixels under the last line and 10 above the bottom edge.
      {83, 0, 1, 98, 60},
      {84, 0, 1, 12 + 14 * 3 + 8 + 28 + 10, 12 + 14 * 3 + 8},
      {84, 0, 0, 12 + 14 * 3 + 8 + 28 + 10, 12 + 14 * 3 + 8},
      // Asked for several lines, a short text takes one line's height.
      {20, 1, 1, 12 + 14 + 8 + 28 + 10, 12 + 14 + 8},
      {200, 0, 1, 12 + 14 * 5 + 8 + 28 + 10, 12 + 14 * 5 + 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes << " bytes, multi " << c.multi << ", caption " << c.caption_flag);
    std::string text;
    while (static_cast<int>(text.size()) + 2 <= c.bytes) text += "報";
    if (static_cast<int>(text.size()) < c.bytes) text += "A";
    const Layout l = open(text, c.multi, c.caption_flag);
    EXPECT_EQ(l.caption, c.caption_flag == 1);
    EXPECT_EQ(l.window.cx, 346 + frame_w);
    // The caption bar is counted once, and only when it is there.
    EXPECT_EQ(l.window.cy, c.client_h + frame_h + (c.caption_flag ? cap : 0));
    EXPECT_EQ(l.ok.left, 100);
    EXPECT_EQ(l.ok.top, c.ok_y);
    EXPECT_EQ(l.ok.right - l.ok.left, 144);
    EXPECT_EQ(l.ok.bottom - l.ok.top, 28);
    EXPECT_GT(l.white_in_text, 20) << "the text is drawn in white";
  }
  EXPECT_TRUE(platform::message_box_log().empty());
}

// A long message of three lines shows each of them whole above the OK
// button, which sits under the last one.
TEST_F(WindowMessageTest, LongMessageEndsAboveItsButton) {
  const std::string text = "第一艦隊は敵艦隊と交戦しました\n第二艦隊は敵艦隊を追撃しました\n第三艦隊は港へ帰還しました";
  ASSERT_GE(text.size(), 84u);
  const Layout l = open(text, 0, 1);
  EXPECT_GE(l.ok.top, 12 + 14 * 3) << "the button starts under the third line";
  for (int i = 0; i < 3; ++i) EXPECT_GT(l.white_lines[i], 20) << "line " << i + 1;
}

TEST_F(WindowMessageTest, CentredTitledAndClosedByOkEnterCloseOrClick) {
  platform::DialogResponder r;
  r.template_id = IDD_WIN_MSG;
  POINT pos{};
  std::string title;
  r.on_open = [&](HWND h) {
    RECT w{};
    GetWindowRect(h, &w);
    pos = POINT{w.left, w.top};
    char buf[64] = {};
    GetWindowTextA(h, buf, sizeof buf);
    title = buf;
  };
  r.end_with = 1;
  platform::add_dialog_responder(r);
  EXPECT_EQ(WindowMessage("報告", 0, 1, "艦隊", nullptr), 1);
  const SIZE s{346 + 6, 98 + 6 + GetSystemMetrics(SM_CYCAPTION)};
  EXPECT_EQ(pos.x, (1024 - s.cx) / 2);
  EXPECT_EQ(pos.y, (768 - s.cy) / 2);
  EXPECT_EQ(title, "艦隊");

  // Without a caption text the template's title stays.
  platform::DialogResponder keep;
  keep.template_id = IDD_WIN_MSG;
  keep.on_open = [&](HWND h) {
    char buf[64] = {};
    GetWindowTextA(h, buf, sizeof buf);
    title = buf;
  };
  keep.end_with = 1;
  platform::add_dialog_responder(keep);
  WindowMessage("報告", 0, 1, nullptr, nullptr);
  EXPECT_EQ(title, "メッセージ確認");

  // Enter, the close box and a mouse release anywhere close it with 1;
  // Escape does not.
  const std::vector<platform::DialogResponder> ways = {
      platform::respond_keys(IDD_WIN_MSG, {VK_RETURN}),
      [] {
        platform::DialogResponder c;
        c.template_id = IDD_WIN_MSG;
        c.on_shown = [](HWND h) { PostMessageA(h, WM_CLOSE, 0, 0); };
        return c;
      }(),
      [] {
        platform::DialogResponder c;
        c.template_id = IDD_WIN_MSG;
        c.on_shown = [](HWND h) { PostMessageA(h, WM_RBUTTONUP, 0, MAKELPARAM(10, 10)); };
        return c;
      }(),
  };
  for (const auto& way : ways) {
    platform::add_dialog_responder(way);
    EXPECT_EQ(WindowMessage("報告", 0, 1, nullptr, nullptr), 1);
  }
  platform::add_dialog_responder(platform::respond_keys(IDD_WIN_MSG, {VK_ESCAPE}));
  EXPECT_EQ(WindowMessage("報告", 0, 1, nullptr, nullptr), -1);
  ASSERT_EQ(platform::dialog_failures().size(), 1u) << "Escape left it open";
}

TEST_F(WindowMessageTest, TimedCloseNeedsTheSwitchAndAMainScreen) {
  struct Case {
    int auto_close;
    bool main_screen;
    bool closes;
  } cases[] = {{1, true, true}, {0, true, false}, {1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "switch " << c.auto_close << ", main screen " << c.main_screen);
    platform::dialog_failures_clear();
    campaign().env.auto_close = static_cast<i16>(c.auto_close);
    if (c.main_screen) open_main_screen();
    // Nobody presses anything: the window waits for its own timer.
    platform::DialogResponder wait;
    wait.template_id = IDD_WIN_MSG;
    platform::add_dialog_responder(wait);
    const DWORD start = timeGetTime();
    const int result = WindowMessage("自動で閉じます", 0, 1, nullptr, nullptr);
    const DWORD took = timeGetTime() - start;
    if (c.closes) {
      EXPECT_EQ(result, 1);
      EXPECT_GT(took, 4000u);
      EXPECT_LT(took, 4500u);
      EXPECT_TRUE(platform::dialog_failures().empty());
    } else {
      // Still open after a virtual minute: the dialog manager gives up.
      EXPECT_EQ(result, -1);
      EXPECT_EQ(platform::dialog_failures().size(), 1u);
    }
    close_main_screen();
  }
}

TEST_F(WindowMessageTest, SpokenAnnouncementWithoutVoiceIsATimedMessage) {
  campaign().env.auto_close = 1;
  open_main_screen();
  platform::DialogResponder wait;
  wait.template_id = IDD_WIN_MSG;
  SIZE size{};
  RECT ok{};
  wait.on_open = [&](HWND h) {
    size = window_size(h);
    ok = child_rect(h, IDC_MSG_OK);
    EXPECT_STREQ(common_dialog_text(h), "上陸しました");
  };
  platform::add_dialog_responder(wait);
  const DWORD start = timeGetTime();
  WindowWinMsg("上陸しました", 0, 12, 1, nullptr);
  const DWORD took = timeGetTime() - start;
  EXPECT_GT(took, 4000u);
  EXPECT_LT(took, 4500u);
  EXPECT_EQ(size.cy, 98 + 6 + GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(ok.left, 100);
  EXPECT_EQ(ok.top, 60);
  EXPECT_TRUE(platform::message_box_log().empty()) << "no clip is looked for";
}

}  // namespace
