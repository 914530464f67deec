// The single-line edit and the trackbar, driven by scripted keys, typing,
// clicks and drags on the headless front end.

#include <string>

#include "ctl_fixture.h"

using namespace ctltest;

namespace {

constexpr int kEdit = 102;
constexpr int kTrack = 1165;

class EditTest : public CtlTest {
 protected:
  HWND make_edit(DWORD style = ES_AUTOHSCROLL, int width = 200) {
    HWND e = child("Edit", kEdit, WS_BORDER | WS_TABSTOP | style, 10, 10, width, 22);
    SetFocus(e);
    pump();
    g_host.notes.clear();
    return e;
  }
  static std::string text(HWND e) {
    char buf[64] = {};
    GetWindowTextA(e, buf, sizeof buf);
    return buf;
  }
  static std::pair<DWORD, DWORD> sel(HWND e) {
    DWORD a = 0, b = 0;
    SendMessageA(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    return {a, b};
  }
  int count(int code) {
    int n = 0;
    for (const Note& x : g_host.of(WM_COMMAND))
      if (x.id == kEdit && x.code == code) ++n;
    return n;
  }
};

TEST_F(EditTest, DoubleByteCharactersAreTypedDeletedAndLimitedWhole) {
  HWND e = make_edit();
  SendMessageA(e, EM_LIMITTEXT, 6, 0);
  backend_->type_text("ab日本c");
  pump();
  EXPECT_EQ(text(e), "ab日本");  // "c" would pass the six bytes
  EXPECT_EQ(count(EN_MAXTEXT), 1);
  EXPECT_EQ(count(EN_CHANGE), 4);
  backend_->key_press(VK_BACK);
  backend_->type_text("語x");
  pump();
  EXPECT_EQ(text(e), "ab日語");
  EXPECT_EQ(sel(e), (std::pair<DWORD, DWORD>{6, 6}));
  // With five bytes used a double-byte character does not fit: refused whole.
  backend_->key_press(VK_BACK);
  backend_->type_text("a");
  pump();
  EXPECT_EQ(text(e), "ab日a");
  backend_->type_text("本");
  pump();
  EXPECT_EQ(text(e), "ab日a");

  // The caret steps over characters; Shift selects; Delete takes the
  // selection.
  backend_->key_press(VK_LEFT);
  backend_->key_press(VK_LEFT);
  pump();
  EXPECT_EQ(sel(e), (std::pair<DWORD, DWORD>{2, 2}));
  backend_->key_down(VK_SHIFT);
  backend_->key_press(VK_RIGHT);
  backend_->key_up(VK_SHIFT);
  pump();
  EXPECT_EQ(sel(e), (std::pair<DWORD, DWORD>{2, 4}));
  backend_->key_press(VK_DELETE);
  pump();
  EXPECT_EQ(text(e), "aba");

  // EM_SETSEL inside a double-byte character snaps to its start.
  SetWindowTextA(e, "日本語");
  SendMessageA(e, EM_SETSEL, 3, 5);
  EXPECT_EQ(sel(e), (std::pair<DWORD, DWORD>{2, 4}));
  SendMessageA(e, EM_SETSEL, 0, -1);
  EXPECT_EQ(sel(e), (std::pair<DWORD, DWORD>{0, 6}));
  // A replacement that passes the limit is cut between characters.
  SendMessageA(e, EM_SETSEL, 4, 6);
  SendMessageA(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("x日本"));
  EXPECT_EQ(text(e), "日本x");
}

TEST_F(EditTest, SelectionAndCaretAreDrawnAndFiltersApply) {
  HWND e = make_edit();
  SetWindowTextA(e, "ABCD");
  SendMessageA(e, EM_SETSEL, 0, 2);
  pump();
  // Client area from (11, 11); text from x 1, 16 pixels high, centred.
  EXPECT_EQ(pixel(11 + 1 + 4, 11 + 2), sys(COLOR_HIGHLIGHT));
  EXPECT_EQ(pixel(11 + 60, 11 + 10), sys(COLOR_WINDOW));
  // A click puts the caret between characters (8 pixels each).
  backend_->click(11 + 1 + 8 * 3 + 2, 20);
  pump();
  EXPECT_EQ(sel(e), (std::pair<DWORD, DWORD>{3, 3}));
  EXPECT_EQ(pixel(11 + 1 + 8 * 3, 11 + 2), sys(COLOR_WINDOWTEXT));

  HWND n = child("Edit", kEdit + 1, ES_NUMBER | ES_AUTOHSCROLL, 10, 40, 100, 20);
  SetFocus(n);
  backend_->type_text("1a2");
  pump();
  EXPECT_EQ(text(n), "12");
  SendMessageA(n, EM_SETREADONLY, TRUE, 0);
  backend_->type_text("3");
  backend_->key_press(VK_BACK);
  pump();
  EXPECT_EQ(text(n), "12");

  // Without ES_AUTOHSCROLL the field's width is the limit.
  HWND w = child("Edit", kEdit + 2, 0, 10, 70, 36, 20);
  SetFocus(w);
  backend_->type_text("abcdefgh");
  pump();
  EXPECT_EQ(text(w), "abcd");
}

// ---- the trackbar -------------------------------------------------------------

class TrackbarTest : public CtlTest {
 protected:
  // The number input's trackbar: (8, 6), 168 x 38.
  HWND make_track(int max) {
    InitCommonControls();
    HWND t = child(TRACKBAR_CLASSA, kTrack, WS_TABSTOP, 8, 6, 168, 38);
    SendMessageA(t, TBM_SETRANGE, TRUE, MAKELPARAM(0, static_cast<WORD>(max)));
    SetFocus(t);
    pump();
    g_host.notes.clear();
    return t;
  }
  std::vector<std::pair<int, int>> told() {
    std::vector<std::pair<int, int>> out;
    for (const Note& n : g_host.of(WM_HSCROLL)) out.emplace_back(n.code, n.value);
    return out;
  }
  static int pos(HWND t) { return static_cast<int>(SendMessageA(t, TBM_GETPOS, 0, 0)); }
};

TEST_F(TrackbarTest, KeysMoveItAndTellTheParent) {
  HWND t = make_track(25000);
  SendMessageA(t, TBM_SETPOS, TRUE, 100);
  EXPECT_EQ(pos(t), 100);
  EXPECT_TRUE(g_host.notes.empty());  // set by the program: nothing told
  backend_->key_press(VK_RIGHT);
  pump();
  EXPECT_EQ(pos(t), 101);
  EXPECT_EQ(told(), (std::vector<std::pair<int, int>>{{TB_LINEDOWN, 0}, {TB_ENDTRACK, 0}}));
  EXPECT_EQ(g_host.of(WM_HSCROLL)[0].from, t);
  g_host.notes.clear();
  backend_->key_press(VK_END);
  backend_->key_press(VK_NEXT);  // already at the end: only the end of the key
  pump();
  EXPECT_EQ(pos(t), 25000);
  EXPECT_EQ(told(), (std::vector<std::pair<int, int>>{{TB_BOTTOM, 0}, {TB_ENDTRACK, 0}, {TB_ENDTRACK, 0}}));
  SendMessageA(t, TBM_SETPOS, TRUE, 99999);
  EXPECT_EQ(pos(t), 25000);
  EXPECT_EQ(SendMessageA(t, TBM_GETRANGEMAX, 0, 0), 25000);
  EXPECT_EQ(SendMessageA(t, TBM_GETPAGESIZE, 0, 0), 5000);
}

TEST_F(TrackbarTest, DragClickAndWheel) {
  HWND t = make_track(100);
  RECT th{};
  SendMessageA(t, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&th));
  int tx = 8 + (th.left + th.right) / 2, ty = 6 + (th.top + th.bottom) / 2;
  // The press is delivered first: input is hit-tested when it is taken from
  // the front end, and the drag goes on through the capture.
  backend_->mouse_down(tx, ty);
  pump();
  backend_->move(tx + 60, ty);
  pump();
  backend_->move(8 + 168 + 40, ty);
  backend_->mouse_up(8 + 168 + 40, ty);
  pump();
  auto notes = told();
  ASSERT_GE(notes.size(), 3u);
  EXPECT_EQ(notes.front().first, TB_THUMBTRACK);
  EXPECT_EQ(notes[notes.size() - 2], (std::pair<int, int>{TB_THUMBPOSITION, 100}));
  EXPECT_EQ(notes.back().first, TB_ENDTRACK);
  EXPECT_EQ(pos(t), 100);
  // A click on the channel left of the thumb pages towards it.
  g_host.notes.clear();
  backend_->click(8 + 20, ty);
  pump();
  EXPECT_EQ(pos(t), 80);
  EXPECT_EQ(told(), (std::vector<std::pair<int, int>>{{TB_PAGEUP, 0}, {TB_ENDTRACK, 0}}));
  // The wheel towards the user moves it up the range by a line per notch.
  g_host.notes.clear();
  backend_->wheel(tx, ty, -2 * WHEEL_DELTA);
  pump();
  EXPECT_EQ(pos(t), 82);
  // The thumb is drawn at its place in the button-face colour.
  SendMessageA(t, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&th));
  pump();
  EXPECT_EQ(pixel(8 + (th.left + th.right) / 2, 6 + (th.top + th.bottom) / 2), sys(COLOR_BTNFACE));
}

}  // namespace
