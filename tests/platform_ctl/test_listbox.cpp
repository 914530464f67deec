// The list box and the scroll bar, driven by scripted clicks, keys and the
// wheel on the headless front end.

#include <string>

#include "ctl_fixture.h"

using namespace ctltest;

namespace {

constexpr int kList = 100;
constexpr int kBar = 101;

// A 200 x 74 list with a border at (10, 10): a 198 x 72 client area, four
// rows of 18 pixels (a line of the 16-pixel font), its own scroll bar at
// the right.
class ListBoxTest : public CtlTest {
 protected:
  HWND make_list(DWORD extra = 0) {
    HWND l = child("ListBox", kList, WS_BORDER | WS_VSCROLL | LBS_NOTIFY | extra, 10, 10, 200, 74);
    for (const char* s : {"戦艦大和", "空母赤城", "重巡高雄", "軽巡川内", "駆逐艦雪風", "潜水艦伊号", "輸送船"})
      SendMessageA(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    pump();
    return l;
  }
  static int row_y(int row) { return 11 + 18 * row + 9; }
  std::string text(HWND l, int i) {
    char buf[64] = {};
    SendMessageA(l, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
    return buf;
  }
  std::vector<int> commands(int code) {
    std::vector<int> out;
    for (const Note& n : g_host.of(WM_COMMAND))
      if (n.code == code) out.push_back(n.id);
    return out;
  }
};

TEST_F(ListBoxTest, ItemsAreAddedInsertedDeletedAndCarryData) {
  HWND l = make_list();
  EXPECT_EQ(SendMessageA(l, LB_GETCOUNT, 0, 0), 7);
  EXPECT_EQ(SendMessageA(l, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("戦艦長門")), 1);
  EXPECT_EQ(text(l, 1), "戦艦長門");
  EXPECT_EQ(text(l, 2), "空母赤城");
  EXPECT_EQ(SendMessageA(l, LB_GETTEXTLEN, 1, 0), 8);
  EXPECT_EQ(SendMessageA(l, LB_SETITEMDATA, 2, 4711), TRUE);
  EXPECT_EQ(SendMessageA(l, LB_GETITEMDATA, 2, 0), 4711);
  EXPECT_EQ(SendMessageA(l, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("輸送船")), 7);
  EXPECT_EQ(SendMessageA(l, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("駆逐")), 5);
  SendMessageA(l, LB_SETCURSEL, 3, 0);
  EXPECT_EQ(SendMessageA(l, LB_DELETESTRING, 1, 0), 7);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 2);  // the selection moves with its item
  EXPECT_EQ(SendMessageA(l, LB_GETTEXT, 9, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(l, LB_SETCURSEL, 99, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), LB_ERR);
  SendMessageA(l, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(l, LB_GETCOUNT, 0, 0), 0);
  // Messages from the program tell the parent nothing.
  EXPECT_TRUE(g_host.of(WM_COMMAND).empty());
}

TEST_F(ListBoxTest, SortedListsKeepTheirOrder) {
  HWND l = child("ListBox", kList, LBS_SORT | LBS_HASSTRINGS, 10, 10, 100, 64);
  for (const char* s : {"delta", "Alpha", "charlie", "bravo"}) SendMessageA(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  EXPECT_EQ(text(l, 0), "Alpha");
  EXPECT_EQ(text(l, 1), "bravo");
  EXPECT_EQ(text(l, 3), "delta");
}

TEST_F(ListBoxTest, ClicksKeysAndDoubleClicksSelectAndNotify) {
  HWND l = make_list();
  backend_->click(50, row_y(2));
  pump();
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(GetFocus(), l);
  EXPECT_EQ(commands(LBN_SELCHANGE), std::vector<int>{kList});
  // The selected row is drawn in the highlight colour.
  EXPECT_EQ(pixel(12, 11 + 18 * 2 + 1), sys(COLOR_HIGHLIGHT));
  EXPECT_EQ(pixel(12, 11 + 18 * 1 + 1), sys(COLOR_WINDOW));

  // Clicking the selected row again tells again, as Windows does.
  backend_->click(50, row_y(2));
  pump();
  EXPECT_EQ(commands(LBN_SELCHANGE).size(), 2u);

  g_host.notes.clear();
  backend_->double_click(50, row_y(1));
  pump();
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(commands(LBN_DBLCLK), std::vector<int>{kList});

  g_host.notes.clear();
  for (int k = 0; k < 4; ++k) backend_->key_press(VK_DOWN);
  pump();
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 5);
  EXPECT_EQ(commands(LBN_SELCHANGE).size(), 4u);
  // Moving past the last visible row scrolls it into view.
  EXPECT_EQ(SendMessageA(l, LB_GETTOPINDEX, 0, 0), 2);
  backend_->key_press(VK_END);
  backend_->key_press(VK_END);  // already there: no notification
  pump();
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 6);
  EXPECT_EQ(commands(LBN_SELCHANGE).size(), 5u);
  EXPECT_EQ(SendMessageA(l, LB_GETTOPINDEX, 0, 0), 3);

  // A click below the last row changes nothing.
  SendMessageA(l, LB_RESETCONTENT, 0, 0);
  SendMessageA(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("一"));
  g_host.notes.clear();
  backend_->click(50, row_y(3));
  pump();
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_TRUE(commands(LBN_SELCHANGE).empty());
}

TEST_F(ListBoxTest, ItsScrollBarFollowsTheRowsAndScrollsThem) {
  HWND l = make_list();
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(l, SB_VERT, &si));
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, 6);
  EXPECT_EQ(si.nPage, 4u);
  EXPECT_EQ(si.nPos, 0);
  // The rows leave room for the bar.
  RECT r{};
  SendMessageA(l, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.right, 198 - GetSystemMetrics(SM_CXVSCROLL));

  // Its lower arrow is at the bottom of the list's right edge.
  int bar_x = 11 + 198 - GetSystemMetrics(SM_CXVSCROLL) / 2 - 1;
  backend_->click(bar_x, 11 + 72 - 3);
  pump();
  EXPECT_EQ(SendMessageA(l, LB_GETTOPINDEX, 0, 0), 1);
  EXPECT_EQ(GetScrollPos(l, SB_VERT), 1);
  // The bar's messages stay inside the list.
  EXPECT_TRUE(g_host.of(WM_VSCROLL).empty());

  // The wheel (it goes to the focus) scrolls three rows per notch (towards
  // the user: down), within the rows there are.
  SetFocus(l);
  backend_->wheel(50, row_y(1), -WHEEL_DELTA);
  pump();
  EXPECT_EQ(SendMessageA(l, LB_GETTOPINDEX, 0, 0), 3);
  backend_->wheel(50, row_y(1), 2 * WHEEL_DELTA);
  pump();
  EXPECT_EQ(SendMessageA(l, LB_GETTOPINDEX, 0, 0), 0);

  // Selecting a row out of view scrolls to it.
  SendMessageA(l, LB_SETCURSEL, 6, 0);
  EXPECT_EQ(SendMessageA(l, LB_GETTOPINDEX, 0, 0), 3);

  // Four rows or fewer need no bar.
  for (int k = 0; k < 3; ++k) SendMessageA(l, LB_DELETESTRING, 0, 0);
  pump();
  SendMessageA(l, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.right, 198);
  EXPECT_EQ(SendMessageA(l, LB_GETTOPINDEX, 0, 0), 0);
}

// A row is never lower than a line of the list's font (its characters and
// a pixel above and below), whatever the owner measures or sets, so that
// the glyphs of neighbouring rows never touch; taller rows stay as asked.
TEST_F(ListBoxTest, RowsAreAtLeastALineOfTheirFont) {
  struct Case {
    const char* what;
    bool owner_drawn;
    UINT measured;  // the owner's answer to WM_MEASUREITEM (0: none)
    int set;        // LB_SETITEMHEIGHT (0: none)
    int font_px;
    int row;
  } cases[] = {
      {"plain", false, 0, 0, 16, 18},
      {"set as high as the font", false, 0, 16, 16, 18},
      {"set higher", false, 0, 24, 16, 24},
      {"measured as high as the font", true, 16, 0, 16, 18},
      {"measured a picture's height", true, 36, 0, 16, 36},
      {"set for a small font", false, 0, 12, 12, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_host.measured_height = c.measured;
    HFONT font = CreateFontA(-c.font_px, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH, "");
    HWND l = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS | (c.owner_drawn ? LBS_OWNERDRAWFIXED : 0u),
                             10, 10, 120, 80, host_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kList)), nullptr, nullptr);
    SendMessageA(l, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (c.set) SendMessageA(l, LB_SETITEMHEIGHT, 0, c.set);
    EXPECT_EQ(SendMessageA(l, LB_GETITEMHEIGHT, 0, 0), c.row);
    for (const char* s : {"一", "二"}) SendMessageA(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    RECT r{};
    SendMessageA(l, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.top, c.row);
    EXPECT_EQ(r.bottom - r.top, c.row);
    DestroyWindow(l);
    DeleteObject(font);
  }
}

TEST_F(ListBoxTest, OwnerDrawnRowsAreMeasuredOnceAndDrawnByTheParent) {
  g_host.measured_height = 20;
  HWND l = child("ListBox", kList, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, 10, 10, 120, 60);
  auto measured = g_host.of(WM_MEASUREITEM);
  ASSERT_EQ(measured.size(), 1u);
  EXPECT_EQ(measured[0].id, kList);
  EXPECT_EQ(measured[0].state, static_cast<UINT>(ODT_LISTBOX));
  EXPECT_EQ(SendMessageA(l, LB_GETITEMHEIGHT, 0, 0), 20);
  for (const char* s : {"一", "二", "三", "四"}) SendMessageA(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessageA(l, LB_SETITEMDATA, 1, 77);
  g_host.notes.clear();
  pump();
  // Painting draws the three rows that fit, whole.
  auto drawn = g_host.of(WM_DRAWITEM);
  ASSERT_EQ(drawn.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(drawn[static_cast<std::size_t>(i)].code, i);
    EXPECT_EQ(drawn[static_cast<std::size_t>(i)].value, static_cast<int>(ODA_DRAWENTIRE));
  }
  // A new selection redraws the old and the new row at once.
  SendMessageA(l, LB_SETCURSEL, 0, 0);
  g_host.notes.clear();
  SendMessageA(l, LB_SETCURSEL, 1, 0);
  drawn = g_host.of(WM_DRAWITEM);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].code, 0);
  EXPECT_EQ(drawn[0].value, static_cast<int>(ODA_SELECT));
  EXPECT_EQ(drawn[0].state & ODS_SELECTED, 0u);
  EXPECT_EQ(drawn[1].code, 1);
  EXPECT_NE(drawn[1].state & ODS_SELECTED, 0u);
  // A click on the third row (y 40-59) selects it and tells the parent.
  g_host.notes.clear();
  backend_->click(20, 10 + 45);
  pump();
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 2);
  bool focus_state = false;
  for (const Note& n : g_host.of(WM_DRAWITEM))
    if (n.code == 2 && (n.state & ODS_FOCUS)) focus_state = true;
  EXPECT_TRUE(focus_state);
}

TEST_F(ListBoxTest, AHollowBrushFromTheParentLeavesItsBackground) {
  g_host.ctl_brush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  g_host.ctl_text = RGB(255, 255, 255);
  HWND l = child("ListBox", kList, 0, 10, 10, 120, 64);
  SendMessageA(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("あ"));
  InvalidateRect(host_, nullptr, TRUE);
  pump();
  // Below the one row the host's own background shows.
  EXPECT_EQ(pixel(60, 10 + 40), sys(COLOR_BTNFACE));
}

// ---- the scroll bar control -----------------------------------------------

class ScrollBarTest : public CtlTest {
 protected:
  // A vertical bar 15 x 145 at (6, 25): arrows of 15 pixels, a track of 115.
  HWND make_bar() {
    HWND b = child("ScrollBar", kBar, SBS_VERT, 6, 25, 15, 145);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 19, 8, 0, 0};
    SetScrollInfo(b, SB_CTL, &si, TRUE);
    pump();
    return b;
  }
  std::vector<int> codes() {
    std::vector<int> out;
    for (const Note& n : g_host.of(WM_VSCROLL)) out.push_back(n.code);
    return out;
  }
};

TEST_F(ScrollBarTest, PositionStaysWithinTheRangeLessThePage) {
  HWND b = make_bar();
  EXPECT_EQ(SetScrollPos(b, SB_CTL, 100, TRUE), 0);
  EXPECT_EQ(GetScrollPos(b, SB_CTL), 12);  // 19 - (8 - 1)
  EXPECT_EQ(SendMessageA(b, SBM_SETPOS, static_cast<WPARAM>(-5), TRUE), 12);
  EXPECT_EQ(GetScrollPos(b, SB_CTL), 0);
  int lo = -1, hi = -1;
  EXPECT_TRUE(GetScrollRange(b, SB_CTL, &lo, &hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 19);
  // A window without bars of its own keeps the numbers (range 0-100 at first).
  EXPECT_EQ(GetScrollPos(host_, SB_VERT), 0);
  SetScrollRange(host_, SB_VERT, 0, 50, FALSE);
  SetScrollPos(host_, SB_VERT, 70, FALSE);
  EXPECT_EQ(GetScrollPos(host_, SB_VERT), 50);
  EXPECT_FALSE(GetScrollInfo(nullptr, SB_CTL, nullptr));
}

TEST_F(ScrollBarTest, ArrowsTrackAndThumbTellTheOwnerWithoutMoving) {
  HWND b = make_bar();
  backend_->click(13, 25 + 140);  // lower arrow
  pump();
  EXPECT_EQ(codes(), (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}));
  EXPECT_EQ(g_host.notes[0].from, b);
  EXPECT_EQ(GetScrollPos(b, SB_CTL), 0);  // the owner moves it, not the bar

  g_host.notes.clear();
  backend_->click(13, 25 + 5);  // upper arrow
  backend_->click(13, 25 + 120);  // the track below the thumb
  pump();
  EXPECT_EQ(codes(), (std::vector<int>{SB_LINEUP, SB_ENDSCROLL, SB_PAGEDOWN, SB_ENDSCROLL}));

  // The thumb is 115 * 8 / 20 = 46 pixels at the top of the track; dragging
  // it to the bottom tracks up to the largest position.
  g_host.notes.clear();
  backend_->drag(13, 25 + 15 + 20, 13, 25 + 140, 6);
  pump();
  auto notes = g_host.of(WM_VSCROLL);
  ASSERT_GE(notes.size(), 3u);
  EXPECT_EQ(notes[0].code, SB_THUMBTRACK);
  EXPECT_EQ(notes[notes.size() - 3].code, SB_THUMBTRACK);
  EXPECT_EQ(notes[notes.size() - 3].value, 12);
  EXPECT_EQ(notes[notes.size() - 2].code, SB_THUMBPOSITION);
  EXPECT_EQ(notes[notes.size() - 2].value, 12);
  EXPECT_EQ(notes.back().code, SB_ENDSCROLL);

  // The thumb is drawn where the position is: face colour in the track at
  // its place, the track colour below it.
  SetScrollPos(b, SB_CTL, 12, TRUE);
  pump();
  EXPECT_EQ(pixel(13, 25 + 145 - 15 - 20), sys(COLOR_BTNFACE));
  EXPECT_EQ(pixel(13, 25 + 15 + 20), sys(COLOR_SCROLLBAR));

  // A disabled bar tells nothing.
  EnableWindow(b, FALSE);
  g_host.notes.clear();
  backend_->click(13, 25 + 140);
  pump();
  EXPECT_TRUE(g_host.of(WM_VSCROLL).empty());
}

}  // namespace
