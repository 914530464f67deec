// The gallery: every base and carrier dialog opened once on scenario 00 as
// the build compiled it, each written as one PNG into
// <build>/gallery/ for a person to look at, and
// measured as drawn (support/screen_check.h).
#include <filesystem>
#include <functional>
#include <string>

#include "ac_stack.h"
#include "air_formation.h"
#include "base_dialogs.h"
#include "dlg_carrier_aircraft.h"
#include "route_record.h"
#include "base_fixture.h"
#include "ship_list.h"
#include "officer.h"
#include "platform/headless.h"
#include "platform/wm_host.h"
#include "game_main.h"
#include "scn_load.h"
#include "support/scn_fixtures.h"
#include "support/screen_check.h"
#include "target_dialogs.h"

namespace {

class Gallery : public bsfx::BaseDialogTest {
 protected:
  void SetUp() override {
    BaseDialogTest::SetUp();
    const std::string game = std::string(MORVEL_GAME_DIR) + "/";
    ASSERT_TRUE(scnfx::install_scenario00(prog_, game));
    dlgfx::install_pictures(bsfx::base_pictures());
    dlgfx::install_pictures(bsfx::base_strips());
    scn_no_set(0);
    ASSERT_TRUE(scn_load("scenario/SC_00.DAT", 2));
  }
  // Once dialog `id` has painted: `act`, then "<name>.png" is written and
  // `close` ends it.
  void shoot(int id, const char* name, std::function<void(HWND)> act, std::function<void(HWND)> close) {
    on_screen(id, [this, name, act, close](HWND h) {
      if (act) act(h);
      dump(name, h);
      close(h);
    });
  }
  // The screen into "<name>.png" with only `dialog` on it: the plain screen
  // behind is painted black first, as nothing repaints it when an earlier
  // dialog closes, then the dialog with its pages and frame is painted anew.
  void dump(const char* name, HWND dialog) {
    if (HWND main = game_main_window()) {
      HDC dc = GetDC(main);
      RECT r{};
      GetClientRect(main, &r);
      FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      ReleaseDC(main, dc);
    }
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    platform::wm_present_all();
    ++shots_;
    screens::look(dialog, name);
  }
  int shots_ = 0;
};

// The first Japanese base with a carrier and aircraft in port, and the
// first Allied base with ships.
int carrier_port() {
  for (int b = 0; b < campaign().base_count; ++b) {
    const BS_DATA& base = bs_data_get(b);
    if (base.nation == 0 && base.list_head[KIND_CARRIER] != -1 && base.ac[0].type != 255) return b;
  }
  return -1;
}

TEST_F(Gallery, EachDialogOnScenario00) {
  const int port = carrier_port();
  ASSERT_GE(port, 0);
  int enemy = -1;
  for (int b = 0; b < campaign().base_count && enemy < 0; ++b)
    if (bs_data_get(b).nation != 0 && bs_data_get(b).factory != 0) enemy = b;
  ASSERT_GE(enemy, 0);
  const int carrier = bs_data_get(port).list_head[KIND_CARRIER];
  // A formation of the base's first type, bound for the carrier.
  AF_MEMBER m = fx::member(bs_data_get(port).ac[0].type, {0, 0, 0, 6});
  m.belong_ship_val = static_cast<i16>(carrier);
  AF_DATA& af = fx::formation(0, 9, 0, 0, {m});
  af.trans_cap = 12;
  shoot(IDD_BASE_BOM, "base_bom", [](HWND h) { press(h, 1027); }, [](HWND h) { press(h, IDOK); });
  WindowBaseBom(9, enemy);
  int fleet = -1;
  for (int f = 0; f < TF_MAX && fleet < 0; ++f)
    if (campaign().tf[1][f].exists == 1) fleet = f;
  if (fleet >= 0) {
    shoot(IDD_SHIP_BOM, "ship_bom", nullptr, [](HWND h) { press(h, IDOK); });
    WindowShipbom(fleet, 1, 0);
  }
  int own_tf = -1;
  for (int f = 0; f < TF_COMBAT_MAX && own_tf < 0; ++f)
    if (campaign().tf[0][f].exists == 1) own_tf = f;
  ASSERT_GE(own_tf, 0);
  shoot(IDD_SHIP_ATK, "ship_attack", nullptr, [](HWND h) { press(h, IDOK); });
  WindowShipAttack(own_tf);
  shoot(IDD_COM07, "com07_crews", nullptr, [](HWND h) { press(h, IDC_BASE_DECIDE); });
  WindowCOM07(nullptr, 9, port);
  // Landing: the fleet of the first Japanese carrier at sea, if any, else
  // a fleet made of the port's carrier.
  TF_DATA& t = fx::fleet(0, 14, "第一機動部隊");
  list_unlink(&bs_data_get(port).list_head[KIND_CARRIER], carrier, 0);
  ship_list_add(&t.list_head[KIND_CARRIER], carrier, 0);
  shoot(IDD_COM52, "com52_ship", nullptr, [](HWND h) { press(h, IDC_LAND_END); });
  shoot(IDD_COM53, "com53_landing", [](HWND h) { dlgfx::DialogInput(h).click(100, 30); },
        [](HWND h) { EndDialog(h, 1); });
  WindowCOM53(nullptr, 9, 0, 14);
  // Seventeen types to cut to sixteen.
  AC_STACK work[32];
  for (auto& w : work) ac_stack_clear(w);
  for (int i = 0; i < 17; ++i) fx::stack(work[i], i, 10 + i);
  AC_STACK out[AC_STACK_MAX];
  shoot(IDD_COMNEW1, "comnew1_delete", [](HWND h) { dlgfx::DialogInput(h).click(180, 70); },
        [](HWND h) { press(h, IDC_BASE_DECIDE); });
  WindowCOMNEW1(work, out, nullptr);
  EXPECT_EQ(shots_, fleet >= 0 ? 7 : 6);
}

// The base dialog's three pages at the carrier's port, the ship page in
// its aircraft view, the carrier's carried-aircraft list and its aircraft
// setting.
TEST_F(Gallery, TheBaseDialogOnScenario00) {
  const int port = carrier_port();
  ASSERT_GE(port, 0);
  const int carrier = bs_data_get(port).list_head[KIND_CARRIER];
  rute_set_st rs{};
  rute_set_init(&rs);
  on_screen(IDD_BASE, [this](HWND h) {
    dump("base_status", h);
    press(h, 1020);
    dump("base_aircraft", h);
    press(h, 1021);
    dump("base_ships", h);
    for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (GetDlgItem(c, IDC_BASE_SCROLL)) press(c, IDC_BASE_VIEW1 + 3);
    dump("base_ships_aircraft", h);
    press(h, IDOK);
  });
  WindowBASE(nullptr, port, &rs);
  rute_set_free(&rs);
  shoot(IDD_SHIP_CARRY_LIST, "carry_list", nullptr, [](HWND h) { SendMessageA(h, WM_RBUTTONUP, 0, 0); });
  WindowCarryList(nullptr, 0, static_cast<int>(ship_data_get(0, carrier).get_class()), carrier, 0);
  shoot(IDD_COM60, "com60_carrier", nullptr, [](HWND h) { press(h, IDCANCEL); });
  WindowCOM60(nullptr, &bs_data_get(port), &ship_data_get(0, carrier));
  EXPECT_EQ(shots_, 6);
  EXPECT_TRUE(told().empty()) << told().front();
}

}  // namespace
