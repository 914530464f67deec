// The unit choice IDD_COM47: no dialog for a single unit, the pick among
// several, cancelling and closing, the bombing-target and anchored-fleet
// captions, and the layout on its picture; the list as drawn, for the
// gallery.

#include <string>
#include <vector>

#include "orders_fixture.h"
#include "support/screen_check.h"
#include "unit_choice.h"

namespace {

class UnitChoiceTest : public ordfx::OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    fx::base(12, 0, "トラック");
    fx::fleet(0, 3, "第一機動部隊");
    fx::fleet(1, 4, "米第十六任務部隊");
    fx::subfleet(0, 2, "第六潜水戦隊");
  }
  void TearDown() override {
    click_unit_list_free(&list_);
    OrdersTest::TearDown();
  }
  void add(int side, int kind, int index) { click_unit_list_add(&list_, side, kind, index); }
  // Picks row `row` as a player would: the selection moves, then OK.
  static void pick(HWND h, int row) {
    HWND box = GetDlgItem(h, IDC_COM47_LIST);
    SendMessageA(box, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_COM47_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
    press(h, IDOK);
  }
  static std::vector<std::string> rows(HWND h) {
    HWND box = GetDlgItem(h, IDC_COM47_LIST);
    std::vector<std::string> out;
    const int n = static_cast<int>(SendMessageA(box, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char buf[64] = {};
      SendMessageA(box, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
      out.push_back(buf);
    }
    return out;
  }

  CLICK_UNIT_LIST list_;
};

TEST_F(UnitChoiceTest, OneUnitActsAtOnceWithoutADialog) {
  EXPECT_EQ(WindowCOM47(&list_), 0);
  add(0, CLICK_BASE, 12);
  EXPECT_EQ(WindowCOM47(&list_), 0);
  EXPECT_EQ(WindowCOM47_2(&list_, 0), 0);
  click_unit_list_free(&list_);
  EXPECT_EQ(WindowCOM47_2(&list_, 0), -1);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(UnitChoiceTest, SeveralUnitsOpenTheListAndTheChoiceComesBack) {
  add(0, CLICK_BASE, 12);
  add(0, CLICK_TF, 3);
  add(1, CLICK_TF, 4);
  add(0, CLICK_SF, 2);
  std::vector<std::string> shown;
  std::string caption;
  int selected = -2;
  RECT list_rect{};
  SIZE size{};
  on_open(IDD_COM47, [&](HWND h) {
    shown = rows(h);
    caption = text_of(h);
    selected = static_cast<int>(SendDlgItemMessageA(h, IDC_COM47_LIST, LB_GETCURSEL, 0, 0));
    list_rect = child_rect(h, IDC_COM47_LIST);
    RECT c{};
    GetClientRect(h, &c);
    size = SIZE{c.right, c.bottom};
    pick(h, 2);
  });
  EXPECT_EQ(WindowCOM47(&list_), 2);
  EXPECT_EQ(shown, (std::vector<std::string>{"トラック", "第一機動部隊", "米第十六任務部隊", "第六潜水戦隊"}));
  EXPECT_EQ(caption, "操作対象選択");
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(list_rect.left, 17);
  EXPECT_EQ(list_rect.top, 16);
  EXPECT_EQ(list_rect.right - list_rect.left, 242);
  EXPECT_EQ(list_rect.bottom - list_rect.top, 84);
  EXPECT_EQ(size.cx, 276);
  EXPECT_EQ(size.cy, 137);

  // OK without moving the selection takes the first entry; a double click
  // takes the selection too.
  on_open(IDD_COM47, [](HWND h) { press(h, IDOK); });
  EXPECT_EQ(WindowCOM47(&list_), 0);
  on_open(IDD_COM47, [](HWND h) {
    HWND box = GetDlgItem(h, IDC_COM47_LIST);
    SendMessageA(box, LB_SETCURSEL, 1, 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_COM47_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_COM47_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(box));
  });
  EXPECT_EQ(WindowCOM47(&list_), 1);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(UnitChoiceTest, CancelAndTheCloseBoxGiveNoChoice) {
  add(0, CLICK_BASE, 12);
  add(0, CLICK_TF, 3);
  on_open(IDD_COM47, [](HWND h) { press(h, IDCANCEL); });
  EXPECT_EQ(WindowCOM47(&list_), -1);
  on_open(IDD_COM47, [](HWND h) { SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0); });
  EXPECT_EQ(WindowCOM47(&list_), -1);
  on_open(IDD_COM47, [](HWND h) {
    ASSERT_NE(ClsDlgCOM47::current(), nullptr);
    ClsDlgCOM47::current()->Cancel(h);
  });
  EXPECT_EQ(WindowCOM47Anchored(nullptr, &list_), -1);
  EXPECT_EQ(ClsDlgCOM47::current(), nullptr);
}

TEST_F(UnitChoiceTest, TheBombingTargetAndAnchoredFleetChoicesHaveTheirCaptions) {
  add(0, CLICK_BASE, 12);
  add(1, CLICK_TF, 4);
  std::string caption;
  on_open(IDD_COM47, [&](HWND h) {
    caption = text_of(h);
    pick(h, 1);
  });
  EXPECT_EQ(WindowCOM47_2(&list_, 2), 1);
  EXPECT_EQ(caption, "第 3 飛行隊編 爆撃目標選択");

  // The anchored fleets open the list even for one fleet.
  click_unit_list_free(&list_);
  add(0, CLICK_TF, 3);
  on_open(IDD_COM47, [&](HWND h) {
    caption = text_of(h);
    press(h, IDOK);
  });
  EXPECT_EQ(WindowCOM47Anchored(nullptr, &list_), 0);
  EXPECT_EQ(caption, "停泊艦隊選択");
  EXPECT_EQ(list_.count, 1);  // the caller keeps the list
}

// Four units under the click, as the player meets the list: written into
// the gallery and measured.
TEST_F(UnitChoiceTest, GalleryOfTheList) {
  add(0, CLICK_BASE, 12);
  add(0, CLICK_TF, 3);
  add(1, CLICK_TF, 4);
  add(0, CLICK_SF, 2);
  platform::add_dialog_responder(screens::shoot(IDD_COM47, "four_units"));
  WindowCOM47(&list_);
}

}  // namespace
