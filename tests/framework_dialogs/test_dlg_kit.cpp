// The dialog kit: the row list's hit test, mark, scroll bar and wheel; the
// panel redraw; figures that do not fit; the missing parameter block; the
// Shift+Ctrl+Alt test at each mouse message; a close that the system menu
// forbids.

#include <string>
#include <vector>

#include "dlg_kit.h"
#include "dlg_test_fixture.h"
#include "platform/dlg_template.h"
#include "platform/rgb565.h"

namespace {

constexpr int kIddKit = 9001;
constexpr int kScroll = 1170;
constexpr int kClose = 1105;

const platform::DialogItemTemplate kKitItems[] = {
    {"ScrollBar", kScroll, "", WS_VISIBLE | WS_CHILD | SBS_VERT, 0, 0, 14, 90},
    {"Button", kClose, "閉じる", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 157, 250, 144, 24},
};
const auto kKit = platform::dialog_template(kIddKit, "kit", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0,
                                            0, 464, 282, nullptr, 0, kKitItems);
// Registered during static initialisation, so DialogBoxParamA finds id 9001 once a test runs. It
// stays below kKit and kKitItems because statics in one file are built from top to bottom.
const platform::DialogTemplateRegistrar kRegister(kKit);

// Columns 21 to 300, both inclusive, and five rows 18 pixels apart from y 25, so the pane covers y
// 25 to 114. The literals in paint() and in the tests repeat these numbers and have to change with
// them.
const DlgRowLayout kLayout{21, 25, 300, 18, 18, 5, kScroll};

// A small list on the kit: `count` rows "行N", the Shift+Ctrl+Alt state of
// every left release, the close forbidden when asked.
struct KitDialog {
  ClsPictureDlg picture;
  DlgRowList list{kLayout};
  // count and forbid_close are read once, in WM_INITDIALOG, so a test sets them before run().
  int count = 12;
  bool forbid_close = false;
  std::vector<bool> edit_keys;
  std::vector<int> chosen;

  void paint() {
    // Puts the picture back under all five rows first; otherwise the text of the former scroll
    // position would stay behind the new text. The right edge is 301 because a RECT excludes it.
    dlg_panel_clear(picture, RECT{21, 25, 301, 25 + 18 * 5});
    {
      DlgBackCanvas canvas(picture, false);
      for (int r = 0; r < 5 && list.First() + r < list.Count(); ++r)
        dlg_text(canvas, ("行" + std::to_string(list.First() + r)).c_str(), 8, 26, 26 + 18 * r);
      // Drawn last so that the mark lies over the new text; the clear above has wiped the old one.
      list.DrawMark(canvas);
    }
    picture.Invalidate();
  }
};
KitDialog* g_kit = nullptr;

INT_PTR CALLBACK DlgKit(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Tested before g_kit, since the test without a parameter block opens the dialog while g_kit is
  // null. In the other order the message box would not appear.
  if (msg == WM_INITDIALOG && lparam == 0) return dlg_param_missing(h, "DlgKit():WM_INITDIALOG");
  if (!g_kit) return FALSE;
  KitDialog& d = *g_kit;
  switch (msg) {
    case WM_INITDIALOG: {
      const SIZE size = d.picture.Open(h, "OCCUPY_INFO.bmp");
      dlg_centre(h, size.cx, size.cy);
      MoveWindow(GetDlgItem(h, kScroll), 6, 25, 14, 90, TRUE);
      if (d.forbid_close) EnableMenuItem(GetSystemMenu(h, FALSE), SC_CLOSE, MF_GRAYED);
      // Has to come before paint(), which takes its loop bound from the list. It also sets the
      // bar's range and page.
      d.list.SetCount(h, d.count);
      d.paint();
      return TRUE;
    }
    case WM_PAINT: d.picture.Paint(); return TRUE;
    case WM_MOUSEMOVE: d.list.MouseMove(d.picture, dlg_mouse_point(lparam)); return TRUE;
    case WM_LBUTTONUP:
      d.edit_keys.push_back(dlg_edit_keys_held());
      d.chosen.push_back(d.list.HitItem(dlg_mouse_point(lparam)));
      return TRUE;
    case WM_VSCROLL:
      if (d.list.OnVScroll(h, wparam)) d.paint();
      return TRUE;
    case WM_MOUSEWHEEL:
      if (d.list.OnWheel(h, wparam, lparam)) d.paint();
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == kClose) EndDialog(h, 7);
      if (LOWORD(wparam) == IDCANCEL) dlg_end_closed(h);
      return TRUE;
    case WM_DESTROY: d.picture.Close(nullptr); return TRUE;
    default: return FALSE;
  }
}

class DlgKitTest : public dlgtest::CommonDialogTest {
 protected:
  // Opens the kit modally and returns the value it ended with. `shown` runs while the dialog is up
  // and has to end it, by kClose or SC_CLOSE. g_kit is set before the call because messages arrive
  // during creation, and cleared afterwards because d belongs to the test.
  INT_PTR run(KitDialog& d, std::function<void(HWND)> shown) {
    platform::DialogResponder r;
    r.template_id = kIddKit;
    r.on_shown = std::move(shown);
    platform::add_dialog_responder(r);
    g_kit = &d;
    const INT_PTR result = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kIddKit), nullptr, DlgKit, 1);
    g_kit = nullptr;
    return result;
  }
  static SCROLLINFO bar(HWND h) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(GetDlgItem(h, kScroll), SB_CTL, &si);
    return si;
  }
  static COLORREF pixel(HWND h, int x, int y) {
    HDC dc = GetDC(h);
    const COLORREF c = GetPixel(dc, x, y) & 0xFFFFFF;
    ReleaseDC(h, dc);
    return c;
  }
};

TEST(DlgRowList, RowsAreHitWithBothEdgesAndNoneBeyondTheCount) {
  DlgRowList list(kLayout);
  list.SetCount(nullptr, 3);
  // Row 0 takes y 25 to 42 and row 1 starts at 43. Row 2 ends at 78; y 79 and 114 lie in rows 3
  // and 4, which a count of 3 leaves empty.
  struct Case {
    int x, y, row;
  } cases[] = {{21, 25, 0}, {300, 42, 0}, {20, 25, -1}, {301, 30, -1}, {21, 24, -1}, {100, 43, 1},
               {100, 78, 2}, {100, 79, -1},  // row 3 is past the count
               {100, 114, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(list.HitRow(POINT{c.x, c.y}), c.row);
  }
  EXPECT_TRUE(list.OverRows(POINT{100, 100}));  // a row past the count is still over the pane
  EXPECT_FALSE(list.OverRows(POINT{100, 115}));
  const RECT r = list.RowRect(1);
  EXPECT_EQ(r.left, 21);
  EXPECT_EQ(r.top, 43);
  EXPECT_EQ(r.right, 301);
  EXPECT_EQ(r.bottom, 61);
}

TEST(DlgRowList, ScrollingIsClampedToTheLastFullPage) {
  DlgRowList list(kLayout);
  // 12 items on 5 rows leave 12 - 5 = 7 as the highest first item. The steps build on each other:
  // the second page down would reach 10 and stops at 7, the page up from 1 stops at 0.
  list.SetCount(nullptr, 12);
  struct Step {
    WPARAM code;
    int first;
  } steps[] = {{SB_LINEUP, 0},  {SB_PAGEDOWN, 5}, {SB_PAGEDOWN, 7},   {SB_LINEDOWN, 7},
               {SB_LINEUP, 6},  {SB_PAGEUP, 1},   {SB_PAGEUP, 0},     {MAKEWPARAM(SB_THUMBPOSITION, 100), 7},
               {MAKEWPARAM(SB_THUMBTRACK, 3), 3}, {SB_TOP, 0},        {SB_BOTTOM, 7}};
  for (const Step& s : steps) {
    list.OnVScroll(nullptr, s.code);
    EXPECT_EQ(list.First(), s.first) << LOWORD(s.code);
  }
  // The list stands at 7 when the count drops to 4, so First has to come back to 0 or the rows
  // would start past the end.
  list.SetCount(nullptr, 4);
  EXPECT_EQ(list.First(), 0);
  EXPECT_TRUE(list.AllFit());
  EXPECT_FALSE(list.OnVScroll(nullptr, SB_PAGEDOWN));
}

// Figures are right-aligned in their cells and the minus sign takes one: -5 fits three cells, -100
// needs four and becomes asterisks.
TEST(DlgKit, FiguresThatDoNotFitShowAsterisks) {
  struct Case {
    long long value;
    int cells;
    const char* text;
  } cases[] = {{123, 3, "123"}, {1234, 3, "***"}, {0, 5, "    0"}, {-5, 3, " -5"}, {-100, 3, "***"},
               {99999, 5, "99999"}, {100000, 5, "*****"}};
  for (const Case& c : cases) EXPECT_EQ(dlg_num_text(c.value, c.cells), c.text) << c.value;
  EXPECT_EQ(dlg_ship_colour(0), kDlgWhite);
  // COLORREF holds blue in its high byte, so this is cyan and the next one red.
  EXPECT_EQ(dlg_ship_colour(1), static_cast<COLORREF>(0xFFFF00));
  EXPECT_EQ(dlg_ship_colour(3), static_cast<COLORREF>(0x0000FF));
}

TEST_F(DlgKitTest, TheMarkFollowsTheMouseAndTheBarAndWheelScroll) {
  KitDialog d;
  std::vector<std::string> first_rows;
  const INT_PTR result = run(d, [&](HWND h) {
    // nMax is the last index, 12 - 1. With a page of 5 the thumb's last place is 11 - 5 + 1 = 7,
    // the same limit as the list's own.
    const SCROLLINFO si = bar(h);
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 11);
    EXPECT_EQ(si.nPage, 5u);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, kScroll)));
    const COLORREF before = pixel(h, 200, 50);
    dlgfx::DialogInput in(h);
    in.move(200, 50);  // row 1
    EXPECT_EQ(d.list.Mark(), 1);
    EXPECT_EQ(pixel(h, 200, 50), ~before & 0xFFFFFF);
    in.move(200, 200);  // below the pane: the row is restored
    EXPECT_EQ(d.list.Mark(), -1);
    EXPECT_EQ(pixel(h, 200, 50), before);
    in.wheel(200, 50, -120);  // towards the player: down one row
    EXPECT_EQ(d.list.First(), 1);
    in.wheel(200, 50, -240);  // one row per message
    EXPECT_EQ(d.list.First(), 2);
    in.wheel(200, 200, -120);  // not over the rows: nothing
    EXPECT_EQ(d.list.First(), 2);
    in.wheel(200, 50, 120);
    EXPECT_EQ(d.list.First(), 1);
    EXPECT_EQ(bar(h).nPos, 1);
    SendMessageA(h, WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(GetDlgItem(h, kScroll)));
    EXPECT_EQ(d.list.First(), 6);
    cell_log_on(true);
    d.paint();
    for (const CellLogEntry& e : cell_log()) first_rows.push_back(e.text + "@" + std::to_string(e.y));
    cell_log_on(false);
    in.click(200, 30);
    // The modifiers stay held until the next mods call. All three have to be down together: the
    // click with two of them is recorded as false.
    in.mods(true, true, true);
    in.click(200, 30);
    in.mods(true, true, false);
    in.click(200, 30);
    in.mods(false, false, false);
    in.click(200, 113);  // the last visible row: item 10
    in.right_click(5, 5);
    in.press(kClose);
  });
  EXPECT_EQ(result, 7);
  EXPECT_EQ(first_rows, (std::vector<std::string>{"行6@26", "行7@44", "行8@62", "行9@80", "行10@98"}));
  EXPECT_EQ(d.edit_keys, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(d.chosen, (std::vector<int>{6, 6, 6, 10}));
}

TEST_F(DlgKitTest, AListThatFitsHasItsBarDisabled) {
  KitDialog d;
  d.count = 5;
  run(d, [&](HWND h) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, kScroll)));
    dlgfx::DialogInput in(h);
    in.wheel(200, 50, -120);
    EXPECT_EQ(d.list.First(), 0);
    in.press(kClose);
  });
}

TEST_F(DlgKitTest, PanelsRestoreTheCleanPictureExceptItsKeyColour) {
  KitDialog d;
  run(d, [&](HWND h) {
    // Key colour painted into the clean copy at (290, 100): after the panel
    // redraw the button face shows there; the other pixels are the picture.
    kvCBitmap* clean = d.picture.Back().GetClean();
    {
      kvCClientDC client(h);
      kvCMemDC mem(client);
      HGDIOBJ old = mem.SelectObject(clean->GetHandle());
      SetPixel(mem.GetHandle(), 290, 100, kDlgKey);
      // Selected out again before the panel redraw, because GDI lets a bitmap be in only one
      // memory DC at a time.
      mem.SelectObject(old);
    }
    const COLORREF picture = pixel(h, 291, 100);
    dlg_panel_clear(d.picture, RECT{21, 25, 301, 115});
    d.picture.Invalidate();
    UpdateWindow(h);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The expected colour goes through 16-bit 5-6-5 and back, since the low bits lost there would
    // upset a direct comparison. The unpacked value has red in its high byte, so RGB below puts it
    // in COLORREF order.
    const std::uint32_t face565 =
        platform::rgb565_unpack(platform::rgb565_pack(GetRValue(face), GetGValue(face), GetBValue(face)));
    EXPECT_EQ(pixel(h, 290, 100), RGB((face565 >> 16) & 0xFF, (face565 >> 8) & 0xFF, face565 & 0xFF));
    EXPECT_EQ(pixel(h, 291, 100), picture);
    dlgfx::DialogInput(h).press(kClose);
  });
}

TEST_F(DlgKitTest, AForbiddenCloseKeepsTheDialogOpen) {
  KitDialog d;
  d.forbid_close = true;
  bool open_after = false;
  const INT_PTR result = run(d, [&](HWND h) {
    dlgfx::DialogInput in(h);
    SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
    in.mods(false, false, true);
    SendMessageA(h, WM_SYSKEYDOWN, VK_F4, 1 << 29);  // Alt+F4
    in.mods(false, false, false);
    static_cast<platform::HeadlessBackend&>(platform::backend()).close_window();  // the window's close
    dlgfx::DialogInput::pump();
    // EndDialog hides the window at once but leaves its destruction to the dialog loop, so
    // IsWindow alone would not show that the dialog had ended.
    open_after = IsWindow(h) && IsWindowVisible(h);
    in.press(kClose);
  });
  EXPECT_TRUE(open_after);
  EXPECT_EQ(result, 7);
  // Allowed again, the close box ends it as closed by the player: never 0.
  KitDialog e;
  EXPECT_EQ(run(e, [](HWND h) { SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0); }), kDlgClosed);
}

TEST_F(DlgKitTest, AMissingParameterBlockIsReportedAndEndsWithZero) {
  // Not through run(), which would pass 1 and set g_kit. The dialog ends while it handles
  // WM_INITDIALOG.
  const INT_PTR result = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kIddKit), nullptr, DlgKit, 0);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(platform::message_box_log().size(), 1u);
  EXPECT_EQ(platform::message_box_log()[0].caption, "DlgKit():WM_INITDIALOG");
  EXPECT_EQ(platform::message_box_log()[0].text, "lParam = NULL");
}

}  // namespace
