// Buttons, the combo box and popup menus, driven by scripted clicks and
// keys on the headless front end.

#include <string>

#include "ctl_fixture.h"

using namespace ctltest;

namespace {

constexpr int kOwnerDrawn = 1105;
constexpr int kRadio = 1135;
constexpr int kCheck = 1112;
constexpr int kCombo = 1220;

class ButtonTest : public CtlTest {
 protected:
  std::vector<int> codes(int id) {
    std::vector<int> out;
    for (const Note& n : g_host.of(WM_COMMAND))
      if (n.id == id) out.push_back(n.code);
    return out;
  }
};

TEST_F(ButtonTest, OwnerDrawnButtonsAreDrawnByTheirParentInEachState) {
  HWND b = child("Button", kOwnerDrawn, BS_OWNERDRAW | WS_TABSTOP, 20, 20, 96, 24);
  pump();
  auto drawn = g_host.of(WM_DRAWITEM);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().id, kOwnerDrawn);
  EXPECT_EQ(drawn.back().value, static_cast<int>(ODA_DRAWENTIRE));
  EXPECT_EQ(drawn.back().state, 0u);

  // Pressed: selected (and focused by the press); released: a click.
  g_host.notes.clear();
  backend_->mouse_down(30, 30);
  pump();
  EXPECT_EQ(g_host.of(WM_DRAWITEM).back().state, ODS_SELECTED | ODS_FOCUS);
  backend_->mouse_up(30, 30);
  pump();
  EXPECT_EQ(g_host.of(WM_DRAWITEM).back().state, static_cast<UINT>(ODS_FOCUS));
  EXPECT_EQ(codes(kOwnerDrawn), std::vector<int>{BN_CLICKED});

  // Released outside: no click.
  g_host.notes.clear();
  backend_->pause(1000);  // not a double click
  backend_->mouse_down(30, 30);
  pump();
  backend_->move(200, 200);
  backend_->mouse_up(200, 200);
  pump();
  EXPECT_TRUE(codes(kOwnerDrawn).empty());

  // A double click: one click, then BN_DOUBLECLICKED instead of a second.
  backend_->double_click(30, 30);
  pump();
  EXPECT_EQ(codes(kOwnerDrawn), (std::vector<int>{BN_CLICKED, BN_DOUBLECLICKED}));

  // Disabled: drawn so, and neither the mouse nor BM_CLICK click it.
  g_host.notes.clear();
  EnableWindow(b, FALSE);
  pump();
  EXPECT_NE(g_host.of(WM_DRAWITEM).back().state & ODS_DISABLED, 0u);
  backend_->click(30, 30);
  pump();
  SendMessageA(b, BM_CLICK, 0, 0);
  EXPECT_TRUE(codes(kOwnerDrawn).empty());
  EnableWindow(b, TRUE);
  SendMessageA(b, BM_CLICK, 0, 0);
  EXPECT_EQ(codes(kOwnerDrawn), std::vector<int>{BN_CLICKED});
}

TEST_F(ButtonTest, SpaceClicksAndAutomaticButtonsKeepTheirChecks) {
  HWND push = child("Button", IDOK, BS_PUSHBUTTON | WS_TABSTOP, 300, 20, 80, 24, "決定");
  SetFocus(push);
  backend_->key_press(VK_SPACE);
  pump();
  EXPECT_EQ(codes(IDOK), std::vector<int>{BN_CLICKED});

  // Two groups of automatic radio buttons, 12 x 12 like the game's.
  HWND r[4];
  for (int i = 0; i < 4; ++i)
    r[i] = child("Button", kRadio + i, BS_AUTORADIOBUTTON | ((i == 0 || i == 3) ? WS_GROUP : 0u), 20 + 20 * i, 80,
                 12, 12);
  SendMessageA(r[3], BM_SETCHECK, BST_CHECKED, 0);
  backend_->click(20 + 20 * 1 + 6, 86);
  pump();
  EXPECT_EQ(SendMessageA(r[1], BM_GETCHECK, 0, 0), BST_CHECKED);
  backend_->click(20 + 20 * 2 + 6, 86);
  pump();
  EXPECT_EQ(SendMessageA(r[1], BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageA(r[2], BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageA(r[3], BM_GETCHECK, 0, 0), BST_CHECKED);  // the other group keeps its own
  EXPECT_EQ(codes(kRadio + 2), std::vector<int>{BN_CLICKED});

  HWND c = child("Button", kCheck, BS_AUTOCHECKBOX, 20, 110, 13, 13);
  backend_->click(26, 116);
  pump();
  EXPECT_EQ(IsDlgButtonChecked(host_, kCheck), static_cast<UINT>(BST_CHECKED));
  backend_->click(26, 116);
  pump();
  EXPECT_EQ(SendMessageA(c, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(ButtonTest, CheckBoxesAndRadiosTakeTheirBackgroundFromTheParent) {
  HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
  g_host.ctl_brush = green;
  child("Button", kCheck, BS_AUTOCHECKBOX, 20, 20, 60, 16, "");
  pump();
  EXPECT_EQ(pixel(20 + 40, 20 + 8), rgb(RGB(0, 128, 0)));
  // A hollow brush: the parent's picture stays beside the box.
  g_host.ctl_brush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  child("Button", kCheck + 1, BS_AUTORADIOBUTTON, 20, 60, 60, 16, "");
  pump();
  EXPECT_EQ(pixel(20 + 40, 60 + 8), sys(COLOR_BTNFACE));
  DeleteObject(green);
}

// ---- the combo box --------------------------------------------------------------

TEST_F(ButtonTest, ComboBoxDropsItsListAndChoosesARow) {
  HWND c = child("ComboBox", kCombo, CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_TABSTOP, 20, 20, 72, 20);
  for (const char* s : {"70", "140", "210"}) SendMessageA(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessageA(c, CB_SETCURSEL, 0, 0);
  pump();
  g_host.notes.clear();
  // Each click is delivered before the next is scripted, since input is
  // hit-tested when it is taken from the front end.
  backend_->click(40, 30);
  pump();
  EXPECT_TRUE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(codes(kCombo), (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN}));
  // The list hangs under the field (22 pixels: the 16-pixel font and its
  // frame), one pixel of border, 18-pixel rows.
  g_host.notes.clear();
  backend_->click(40, 20 + 22 + 1 + 18 * 2 + 9);
  pump();
  EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(codes(kCombo), (std::vector<int>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
  char buf[8] = {};
  SendMessageA(c, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(buf));
  EXPECT_STREQ(buf, "210");

  // Opened with F4, moved and dismissed with Escape: nothing changes.
  g_host.notes.clear();
  backend_->key_press(VK_F4);
  backend_->key_press(VK_UP);
  backend_->key_press(VK_ESCAPE);
  pump();
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(codes(kCombo), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
  // Closed, the arrows choose at once.
  g_host.notes.clear();
  backend_->key_press(VK_UP);
  pump();
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(codes(kCombo), std::vector<int>{CBN_SELCHANGE});
  // A press outside the open list dismisses it.
  backend_->click(40, 30);
  pump();
  backend_->click(400, 400);
  pump();
  EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 1);
}

// The template's height is the dropped height: closed, the field is one row
// of its font high, wherever the window is made or moved; open, the list
// hangs under the field with the rows that fit in that height (up to eight
// when the height leaves no room), and what lies under the closed field
// takes the clicks there.
TEST_F(ButtonTest, ComboBoxFieldIsOneRowAndItsListFitsTheTemplateHeight) {
  struct Case {
    int height;  // the template's (dropped) height
    int items;
    int rows;  // of the open list
  } cases[] = {{100, 3, 3}, {100, 10, 4}, {120, 10, 5}, {20, 10, 8}, {20, 2, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "height " << k.height << ", " << k.items << " items");
    HWND under = child("Button", kOwnerDrawn, BS_OWNERDRAW, 20, 50, 72, 20);
    HWND c = child("ComboBox", kCombo, CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_TABSTOP, 20, 20, 72, k.height);
    for (int i = 0; i < k.items; ++i) SendMessageA(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("零式"));
    RECT r{};
    GetWindowRect(c, &r);
    EXPECT_EQ(r.bottom - r.top, 22) << "made";
    MoveWindow(c, 20, 20, 72, k.height, TRUE);
    GetWindowRect(c, &r);
    EXPECT_EQ(r.bottom - r.top, 22) << "moved";
    EXPECT_EQ(r.right - r.left, 72);
    pump();
    g_host.notes.clear();
    backend_->click(40, 55);
    pump();
    EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0)) << "the field ends at its row";
    EXPECT_EQ(codes(kOwnerDrawn), std::vector<int>{BN_CLICKED});

    SendMessageA(c, CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = nullptr;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
      if (IsWindowVisible(w) && w != host_) list = w;
    ASSERT_NE(list, nullptr);
    RECT lr{};
    GetWindowRect(list, &lr);
    EXPECT_EQ(lr.top, 42);
    EXPECT_EQ(lr.bottom - lr.top, 2 + 18 * k.rows);
    if (k.height > 22) {
      EXPECT_LE(lr.bottom, 20 + k.height) << "within the template's height";
    }
    SendMessageA(c, CB_SHOWDROPDOWN, FALSE, 0);
    DestroyWindow(c);
    DestroyWindow(under);
    pump();
  }
}

// ---- popup menus --------------------------------------------------------------------

class MenuTest : public CtlTest {
 protected:
  void SetUp() override {
    CtlTest::SetUp();
    g_host.measured_width = 106;
    g_host.measured_height = 20;
    menu_ = CreatePopupMenu();
    AppendMenuA(menu_, MF_OWNERDRAW, 4000, "工場");
    AppendMenuA(menu_, MF_OWNERDRAW, 4001, "搭乗員");
    AppendMenuA(menu_, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu_, MF_STRING, 4002, "情勢");
  }
  void TearDown() override {
    DestroyMenu(menu_);
    CtlTest::TearDown();
  }
  // The menu opens at (100, 100) with a one-pixel border: item i of the
  // owner-drawn ones covers y 101 + 20 i to 121 + 20 i.
  static int item_y(int i) { return 101 + 20 * i + 10; }
  std::vector<int> commands() {
    std::vector<int> out;
    for (const Note& n : g_host.of(WM_COMMAND)) out.push_back(n.id);
    return out;
  }
  HMENU menu_ = nullptr;
};

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredDrawnAndChosen) {
  EXPECT_EQ(EnableMenuItem(menu_, 4001, MF_BYCOMMAND | MF_GRAYED), 0);
  backend_->move(150, item_y(1));
  backend_->click(150, item_y(1));  // grayed: cannot be chosen
  backend_->click(150, item_y(0));
  EXPECT_TRUE(TrackPopupMenu(menu_, TPM_LEFTBUTTON, 100, 100, 0, host_, nullptr));
  EXPECT_TRUE(g_host.of(WM_COMMAND).empty());  // posted, not sent
  pump();
  EXPECT_EQ(commands(), std::vector<int>{4000});

  auto measured = g_host.of(WM_MEASUREITEM);
  ASSERT_EQ(measured.size(), 2u);
  EXPECT_EQ(measured[0].state, static_cast<UINT>(ODT_MENU));
  EXPECT_EQ(measured[0].code, 4000);
  bool grayed_drawn = false, hot_drawn = false;
  for (const Note& n : g_host.of(WM_DRAWITEM)) {
    if (n.code == 4001 && (n.state & ODS_GRAYED) && (n.state & ODS_DISABLED)) grayed_drawn = true;
    if (n.code == 4000 && (n.state & ODS_SELECTED) && n.value == static_cast<int>(ODA_SELECT)) hot_drawn = true;
    // The item rectangle: the measured width plus the check-mark margin.
    if (n.code == 4000) {
      EXPECT_EQ(n.rc.left, 0);
      EXPECT_EQ(n.rc.right, 120);
      EXPECT_EQ(n.rc.bottom - n.rc.top, 20);
    }
  }
  EXPECT_TRUE(grayed_drawn);
  EXPECT_TRUE(hot_drawn);

  // Measured once per item, however often the menu opens.
  g_host.notes.clear();
  backend_->key_press(VK_ESCAPE);
  EXPECT_TRUE(TrackPopupMenu(menu_, TPM_LEFTBUTTON, 100, 100, 0, host_, nullptr));
  pump();
  EXPECT_TRUE(g_host.of(WM_MEASUREITEM).empty());
  EXPECT_TRUE(commands().empty());
}

TEST_F(MenuTest, ReturnCommandKeysAndDismissal) {
  // The string item lies under the two owner-drawn ones and the separator.
  backend_->click(150, 101 + 40 + 8 + 5);
  EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, 100, 100, 0, host_, nullptr), 4002);
  pump();
  EXPECT_TRUE(commands().empty());

  backend_->key_press(VK_DOWN);
  backend_->key_press(VK_DOWN);
  backend_->key_press(VK_RETURN);
  EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, 100, 100, 0, host_, nullptr), 4001);

  // A press outside dismisses; with nothing scripted it goes at once.
  backend_->click(500, 400);
  EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, 100, 100, 0, host_, nullptr), 0);
  EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, 100, 100, 0, host_, nullptr), 0);
  EXPECT_EQ(platform::wm_z_order().front(), host_);  // the menu window is gone
}

TEST_F(MenuTest, MenusAreCheckedHandles) {
  EXPECT_EQ(GetMenuItemCount(menu_), 4);
  EXPECT_EQ(GetMenuItemID(menu_, 3), 4002u);
  EXPECT_EQ(EnableMenuItem(menu_, 4999, MF_GRAYED), -1);
  EXPECT_EQ(EnableMenuItem(menu_, 1, MF_BYPOSITION | MF_GRAYED), 0);
  EXPECT_EQ(GetMenuState(menu_, 4001, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(EnableMenuItem(menu_, 4001, MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
  HMENU other = CreatePopupMenu();
  EXPECT_TRUE(DestroyMenu(other));
  EXPECT_FALSE(IsMenu(other));
  EXPECT_FALSE(AppendMenuA(other, MF_STRING, 1, "x"));
  EXPECT_FALSE(DestroyMenu(other));
  EXPECT_FALSE(TrackPopupMenu(other, 0, 0, 0, 0, host_, nullptr));
  EXPECT_FALSE(IsMenu(reinterpret_cast<HMENU>(host_)));  // a window is no menu
}

}  // namespace
