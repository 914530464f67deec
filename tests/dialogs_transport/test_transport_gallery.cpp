// The gallery: every transport dialog opened once (the route list
// modeless) on scenario 00 as the
// build compiled it, each written as one PNG into
// <build>/gallery/ for a person to look at, and
// measured as drawn (support/screen_check.h).
#include <filesystem>
#include <functional>
#include <string>

#include "game_main.h"
#include "officer.h"
#include "platform/headless.h"
#include "route_record.h"
#include "scn_load.h"
#include "ship_list.h"
#include "support/scn_fixtures.h"
#include "support/screen_check.h"
#include "transport_dialogs.h"
#include "transport_fixture.h"
#include "transport_rules.h"

namespace {

class Gallery : public tpfx::TransportTest {
 protected:
  void SetUp() override {
    TransportTest::SetUp();
    const std::string game = std::string(MORVEL_GAME_DIR) + "/";
    ASSERT_TRUE(scnfx::install_scenario00(prog_, game));
    scn_no_set(0);
    ASSERT_TRUE(scn_load("scenario/SC_00.DAT", 2));
  }
  // Once dialog `id` has painted: `act` (clicks), then "<name>.png" is
  // written and `close` ends it.
  void shoot(int id, const char* name, std::function<void(HWND)> act, std::function<void(HWND)> close) {
    platform::DialogResponder r;
    r.template_id = id;
    r.once = true;
    r.on_shown = [this, name, act, close](HWND h) {
      ++shots_;
      if (act) act(h);
      screens::look(h, name);
      close(h);
    };
    platform::add_dialog_responder(r);
  }
  static void press(HWND h, int id) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  int shots_ = 0;
};

// The first Japanese base with merchant ships and other ships in port.
int busy_port() {
  for (int b = 0; b < campaign().base_count; ++b) {
    const BS_DATA& base = bs_data_get(b);
    if (base.nation == 0 && base.list_head[KIND_MERCHANT] != -1 && base.list_head[KIND_WARSHIP] != -1) return b;
  }
  return -1;
}

TEST_F(Gallery, EachDialogOnScenario00) {
  const int base = busy_port();
  ASSERT_GE(base, 0);
  tpfx::cargo_answer().kind = GOODS_FOOD;
  tpfx::cargo_answer().amount = 1000;
  constexpr int kFleet = 20;
  std::strncpy(campaign().tf[0][kFleet].name, "第六輸送艦隊", 20);
  // Organisation: the first warship and the first merchant ship joined.
  std::vector<COM28_ENTRY> candidates = com28_candidates(COM28_TRANSPORT, base);
  int merchant_row = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (candidates[i].ship == bs_data_get(base).list_head[KIND_MERCHANT]) merchant_row = static_cast<int>(i);
  const int warship_row = merchant_row == 0 ? 1 : 0;
  shoot(IDD_COM28, "com28_organise", [merchant_row, warship_row](HWND h) {
    dlgfx::DialogInput in(h);
    in.click(100, 71 + 18 * (warship_row % 8));
    in.click(100, 71 + 18 * (merchant_row % 8));
  }, [](HWND h) { press(h, IDC_TRANS_B1); });
  EXPECT_EQ(RunDlgCOM28(nullptr, kFleet, COM28_TRANSPORT, base), 1);
  // The order from the base to another Japanese base, on its way out.
  int dest = -1;
  for (int b = 0; b < campaign().base_count && dest < 0; ++b)
    if (b != base && bs_data_get(b).nation == 0 && bs_data_get(b).port_cap != 0) dest = b;
  ASSERT_GE(dest, 0);
  TRANS_ORDER& o = campaign().trans_order[0][kFleet - 15];
  o.set_origin(base);
  o.dest = static_cast<u8>(dest);
  o.set_active(1);
  campaign().tf[0][kFleet].dest = static_cast<u8>(dest);
  tpfx::cargo_answer().kind = GOODS_IRON;
  tpfx::cargo_answer().amount = 4000;
  shoot(IDD_COM31, "com31_leg", [](HWND h) { dlgfx::DialogInput(h).click(100, 71 + 18); },
        [](HWND h) { press(h, IDC_TRANS_B1); });
  shoot(IDD_COM34, "com34_order", [](HWND h) { press(h, IDC_TRANS_B4); }, [](HWND h) { press(h, IDC_TRANS_B1); });
  WindowCOM34(nullptr, kFleet, 0);
  // The sea transport list of the base, with this fleet.
  shoot(IDD_COM41, "com41_sea", nullptr, [](HWND h) { SendMessageA(h, WM_CLOSE, 0, 0); });
  WindowCOM41(nullptr, base);
  // The goods of a new one-shot land transport to a road neighbour.
  int road = bs_data_get(base).road[0];
  if (road == 255) road = dest;
  shoot(IDD_COM29, "com29_goods", nullptr, [](HWND h) { press(h, COM29_CANCEL); });
  RunDlgCOM29(nullptr, base, road, -1, ROUTE_ORDER);
  EXPECT_EQ(shots_, 5);
  // The land-transport route list of the base, modeless over the main
  // screen: looked at as it opens, then closed.
  HWND main = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr, nullptr,
                              nullptr);
  InvalidateRect(main, nullptr, TRUE);
  UpdateWindow(main);
  game_main_window_set(main);
  rute_set_st rs{};
  rute_set_init(&rs);
  rs.origin = base;
  ASSERT_EQ(RunDlgCOM40(nullptr, &rs, 0), -1);
  ASSERT_NE(com40_window(), nullptr);
  screens::look(com40_window(), "com40_land_routes");
  DestroyWindow(com40_window());
  rute_set_free(&rs);
  game_main_window_set(nullptr);
  DestroyWindow(main);
}

}  // namespace
