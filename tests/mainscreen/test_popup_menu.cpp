// The main screen's popup menus: every item reaches its command, "搭乗員"
// is drawn from the disabled column and cannot be chosen without the
// aircrew option, the items' size, other owner-drawn items left alone, and
// a golden frame of the open system menu.

#include <vector>

#include "campaign_state.h"
#include "orders_fixture.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "popup_menu.h"
#include "support/golden.h"

namespace {

// The main screen as the menus see it: it measures and draws their items
// and collects the commands; when asked, it keeps a copy of the screen once
// "ロード" has been drawn under the mouse.
struct Host {
  std::vector<int> commands;
  std::vector<std::pair<int, UINT>> drawn;  // item id, state
  bool snap = false;
  platform::Image16 shot;
};
Host g_host;

LRESULT CALLBACK host_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MEASUREITEM:
      popup_menu_measure(reinterpret_cast<MEASUREITEMSTRUCT*>(lp));
      return TRUE;
    case WM_DRAWITEM: {
      auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      if (popup_menu_draw(d)) g_host.drawn.emplace_back(static_cast<int>(d->itemID), d->itemState);
      if (g_host.snap && d->itemID == 4015 && (d->itemState & ODS_SELECTED)) {
        g_host.snap = false;
        g_host.shot = platform::copy_surface(platform::screen());
      }
      return TRUE;
    }
    case WM_COMMAND:
      g_host.commands.push_back(LOWORD(wp));
      return 0;
    default:
      return DefWindowProcA(h, msg, wp, lp);
  }
}

class PopupMenuTest : public ordfx::OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    backend_ = &platform::install_headless();
    g_host = Host{};
    WNDCLASSA wc{};
    wc.lpfnWndProc = host_proc;
    wc.hbrBackground = CreateSolidBrush(RGB(0, 64, 0));
    wc.lpszClassName = "MenuHost";
    RegisterClassA(&wc);
    host_ = CreateWindowExA(0, "MenuHost", "GAME_MAIN", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr,
                            nullptr, nullptr);
    UpdateWindow(host_);
    popup_menu_init(host_);
  }
  void TearDown() override {
    popup_menu_free();
    DestroyWindow(host_);
    OrdersTest::TearDown();
  }
  void pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  // Opens menu `menu` at (x, y) and clicks its row `row` (20 pixels a row
  // inside the one-pixel border).
  void choose(int menu, int row, int x = 300, int y = 100) {
    backend_->move(x + 60, y + 1 + 20 * row + 10);
    backend_->click(x + 60, y + 1 + 20 * row + 10);
    popup_menu_track(host_, menu, x, y);
    pump();
  }

  platform::HeadlessBackend* backend_ = nullptr;
  HWND host_ = nullptr;
};

TEST_F(PopupMenuTest, EveryItemReachesItsCommand) {
  campaign().level.aircrew = 1;
  const int rows[POPUP_MENUS] = {2, 4, 2, 6, 6};
  std::vector<int> want;
  for (int m = 0; m < POPUP_MENUS; ++m) {
    for (int r = 0; r < rows[m]; ++r) {
      choose(m, r);
      want.push_back(static_cast<int>(GetMenuItemID(popup_menu_get(m), r)));
    }
  }
  EXPECT_EQ(g_host.commands, want);
  std::vector<int> all;
  for (int id = POPUP_FIRST_ID; id <= POPUP_LAST_ID; ++id) all.push_back(id);
  EXPECT_EQ(want, all);
}

TEST_F(PopupMenuTest, AircrewIsGreyedAndCannotBeChosenWithoutItsOption) {
  campaign().level.aircrew = 0;
  choose(0, 1);
  EXPECT_TRUE(g_host.commands.empty());
  bool greyed = false;
  for (const auto& [id, state] : g_host.drawn)
    if (id == 4001 && (state & ODS_DISABLED)) greyed = true;
  EXPECT_TRUE(greyed);
  campaign().level.aircrew = 1;
  choose(0, 1);
  EXPECT_EQ(g_host.commands, std::vector<int>{4001});
}

TEST_F(PopupMenuTest, ItemsMeasureTheirWidthFromTheScreensDpiAndOtherItemsAreLeftAlone) {
  MEASUREITEMSTRUCT mi{};
  mi.CtlType = ODT_MENU;
  mi.itemID = 4000;
  popup_menu_measure(&mi);
  EXPECT_EQ(mi.itemWidth, 106u);  // 120 - (96 x 0.125 + 2)
  EXPECT_EQ(mi.itemHeight, 20u);
  DRAWITEMSTRUCT other{};
  other.CtlType = ODT_BUTTON;
  other.itemID = 4000;
  EXPECT_EQ(popup_menu_draw(&other), 0);
  other.CtlType = ODT_MENU;
  other.itemID = 1119;
  EXPECT_EQ(popup_menu_draw(&other), 0);
}

TEST_F(PopupMenuTest, TheOpenSystemMenuMatchesItsGoldenFrame) {
  // Opened at button 1118's right edge and top, the mouse on "ロード".
  g_host.snap = true;
  backend_->move(416 + 60, 168 + 1 + 30);
  backend_->key_press(VK_ESCAPE);
  popup_menu_track(host_, 4, 416, 168);
  pump();
  EXPECT_TRUE(g_host.commands.empty());
  ASSERT_EQ(g_host.shot.width, 1024);
  platform::Surface16 frame = g_host.shot.surface();
  EXPECT_TRUE(testsupport::MatchesGolden(frame, 416, 168, 122, 122, "popup_menu_system"));
}

}  // namespace
