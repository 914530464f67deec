// The base command dialog on scenario 00 as the player reaches it: a click
// on a home port of the running main screen opens it; its pages are looked
// at, orders given from it go to the map and the dialog comes back when
// the input ends; what the orders wrote is read back from the tables.
#include <algorithm>
#include <string>
#include <vector>

#include "ac_stack.h"
#include "air_formation.h"
#include "base_pages.h"
#include "base_rules.h"
#include "carrier_rules.h"
#include "dlg_back.h"
#include "dlg_com60.h"
#include "dlg_suuji_inp.h"
#include "fleet_ops.h"
#include "mainscreen/game_main_fixture.h"
#include "rute_set.h"
#include "transport_dialogs.h"

namespace {

using gmfx::base_point;

class BaseScenario : public gmfx::GameMainFixture {
 protected:
  void SetUp() override {
    GameMainFixture::SetUp();
    just_loaded = 1;
    campaign().level.weather = 0;
    // A Japanese port with warships, a carrier and aircraft, alone at its
    // point on the screen, with a Japanese neighbour by road.
    for (int b = 0; b < BASE_ON_MAP && port_ < 0; ++b) {
      const BS_DATA& base = bs_data_get(b);
      if (!base_in_scenario(b, -1) || base.nation != 0 || base.port_cap == 0) continue;
      if (base.list_head[KIND_WARSHIP] < 0 || base.list_head[KIND_CARRIER] < 0 || base.ac[0].type == 255) continue;
      if (bs_road_links(b).own == 0) continue;
      const POINT p = base_point(b);
      if (map_area_hit(p.x, p.y) != 0) continue;
      CLICK_UNIT_LIST l;
      if (map_units_at(p.x, p.y, UNITS_OWN | UNITS_ALLIED, &l, -1, -1) == 1) port_ = b;
      click_unit_list_free(&l);
    }
    cell_log_on(true);
  }
  void TearDown() override {
    cell_log_on(false);
    GameMainFixture::TearDown();
  }

  // The next base dialog is answered by `act` once it has painted.
  void on_base(std::function<void(HWND)> act) { dialogs_.shown_answer_once(IDD_BASE, std::move(act)); }
  // The player clicks the port on the map.
  void click_port(HWND h) {
    const POINT p = base_point(port_);
    click(h, p.x, p.y);
  }
  static void press(HWND h, int id) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  static void pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  // The base dialog's aircraft and ship pages.
  static HWND page_with(HWND h, int id) {
    for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (GetDlgItem(c, id)) return c;
    return nullptr;
  }
  static HWND air_page(HWND h) { return page_with(h, IDC_BASE_REORDER); }
  static HWND sea_page(HWND h) { return page_with(h, IDC_BASE_SCROLL); }
  // The text last drawn at (x, y) without its leading blanks.
  static std::string cell(int x, int y) {
    const auto& log = cell_log();
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->x == x && it->y == y) {
        const auto first = it->text.find_first_not_of(' ');
        return first == std::string::npos ? it->text : it->text.substr(first);
      }
    return "(none)";
  }
  static std::string text_of(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }
  // The ships lying in the port, in the ship page's order.
  std::vector<int> port_ships() const {
    SHIP_ROSTER r{};
    r.side = 0;
    r.index = port_;
    r.kind = 0;
    WindowBaseSeasubCOM(&r);
    return std::vector<int>(r.ships, r.ships + r.count);
  }

  int port_ = -1;
};

TEST_F(BaseScenario, AClickOnAHomePortOpensItsPages) {
  ASSERT_GE(port_, 0);
  const BS_DATA& b = bs_data_get(port_);
  const PortCount in_port = bs_port_count(port_);
  const std::vector<int> ships = port_ships();
  ASSERT_FALSE(ships.empty());
  bool opened = false;
  run([&](HWND h) {
    on_base([&](HWND d) {
      opened = true;
      EXPECT_EQ(map_mark_base, port_);
      EXPECT_EQ(gmfx::window_text(d).rfind(text_of(b.name, sizeof b.name), 0), 0u);
      // The status page.
      EXPECT_EQ(cell(73, 26), std::to_string(b.af_cap));
      EXPECT_EQ(cell(73, 41), std::to_string(b.af_cap_full));
      EXPECT_EQ(cell(238, 99), std::to_string(in_port.warships));
      EXPECT_EQ(cell(238, 114), std::to_string(in_port.carriers));
      EXPECT_EQ(cell(238, 26), std::to_string(b.troops[0]));
      EXPECT_FALSE(IsWindowVisible(air_page(d)));
      // The aircraft page: a row per stack.
      press(d, BASE_BTN_AIR);
      EXPECT_TRUE(IsWindowVisible(air_page(d)));
      EXPECT_FALSE(IsWindowVisible(sea_page(d)));
      const AC_TYPE& t = ac_type_get(0, b.ac[0].type);
      EXPECT_EQ(cell(8, 40), text_of(t.name, sizeof t.name));
      EXPECT_EQ(cell(153, 40), std::to_string(b.ac[0].count[0]));
      // The ship page: the ships in port, in four views.
      press(d, BASE_BTN_SEA);
      HWND sea = sea_page(d);
      EXPECT_TRUE(IsWindowVisible(sea));
      EXPECT_FALSE(IsWindowVisible(air_page(d)));
      EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, BASE_CMD4)));
      const SHIP_DATA& first = ship_data_get(0, ships[0]);
      EXPECT_EQ(cell(232, 53), text_of(first.name, sizeof first.name));
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(sea, IDC_BASE_SCROLL)) != FALSE, ships.size() > 15);
      for (int v = 3; v >= 0; --v) {
        press(sea, IDC_BASE_VIEW1 + v);
        EXPECT_EQ(base_sea_view(), v);
      }
      // The base list button ends the dialog with the base list.
      press(d, BASE_BTN_LIST);
    });
    click_port(h);
    EXPECT_EQ(map_mark_base, -1);
  });
  EXPECT_TRUE(opened);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(BaseScenario, AMoveFormationWhoseRouteIsCancelledReopensOnTheAircraftTab) {
  ASSERT_GE(port_, 0);
  run([&](HWND h) {
    on_base([](HWND d) {
      press(d, BASE_BTN_AIR);
      press(d, BASE_CMD1);
    });
    click_port(h);
    rute_set_st& rs = g_rute_set;
    HWND in = rs.hWndInput;
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(rs.unit_kind, RUTE_UNIT_AF);
    EXPECT_EQ(rs.origin, port_);
    EXPECT_EQ(rs.mission, 0);
    ASSERT_GE(rs.organize_no, 0);
    EXPECT_EQ(+af_data_get(0, rs.organize_no).mission, 0);
    EXPECT_EQ(map_mark_base, port_);  // kept while the route is drawn
    static bool air_tab = false;
    air_tab = false;
    on_base([](HWND d) {
      air_tab = IsWindowVisible(air_page(d)) != FALSE;
      press(d, IDOK);
    });
    press(in, IDC_COM04_CANCEL);
    pump();
    EXPECT_TRUE(air_tab);
    EXPECT_EQ(rs.hWndInput, nullptr);
    EXPECT_EQ(map_mark_base, -1);
    // Closed, the next opening shows the status tab.
    static bool status_tab = false;
    on_base([](HWND d) {
      status_tab = !IsWindowVisible(air_page(d)) && !IsWindowVisible(sea_page(d));
      press(d, IDOK);
    });
    click_port(h);
    EXPECT_TRUE(status_tab);
  });
}

TEST_F(BaseScenario, ALandTransportListComesBackToTheBase) {
  ASSERT_GE(port_, 0);
  run([&](HWND h) {
    on_base([](HWND d) { press(d, BASE_CMD2); });
    click_port(h);
    HWND list = com40_window();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(g_rute_set.hWndInput, list);
    EXPECT_EQ(g_rute_set.origin, port_);
    static int reopened = -1;
    reopened = -1;
    on_base([](HWND d) {
      reopened = map_mark_base;
      press(d, IDOK);
    });
    press(list, IDC_COM40_CLOSE);
    pump();
    EXPECT_EQ(com40_window(), nullptr);
    EXPECT_EQ(reopened, port_);
  });
}

TEST_F(BaseScenario, ANewTaskForceGoesToItsRoute) {
  ASSERT_GE(port_, 0);
  const int ship = bs_data_get(port_).list_head[KIND_CARRIER];
  run([&](HWND h) {
    platform::DialogResponder organise;
    organise.template_id = IDD_COM28;
    organise.once = true;
    organise.on_shown = [](HWND d) {
      dlgfx::DialogInput(d).click(100, 71);  // the first ship in port
      press(d, IDC_TRANS_B1);
    };
    platform::add_dialog_responder(std::move(organise));
    on_base([](HWND d) {
      press(d, BASE_BTN_SEA);
      press(d, BASE_CMD1);
    });
    click_port(h);
    rute_set_st& rs = g_rute_set;
    ASSERT_NE(rs.hWndInput, nullptr);
    EXPECT_EQ(rs.unit_kind, RUTE_UNIT_TF);
    EXPECT_EQ(rs.origin, port_);
    const int fleet = rs.organize_no;
    ASSERT_GE(fleet, 0);
    ASSERT_LT(fleet, TF_COMBAT_MAX);
    const TF_DATA& tf = campaign().tf[0][fleet];
    EXPECT_EQ(+tf.exists, 1);
    EXPECT_EQ(+tf.list_head[KIND_CARRIER], ship);
    EXPECT_NE(+bs_data_get(port_).list_head[KIND_CARRIER], ship);
    on_base([](HWND d) { press(d, IDOK); });
    press(rs.hWndInput, IDC_COM04_CANCEL);
    pump();
    EXPECT_EQ(rs.hWndInput, nullptr);
  });
}

TEST_F(BaseScenario, FuelAndAircraftGoToAShipInPort) {
  ASSERT_GE(port_, 0);
  campaign().level.supply = 1;
  campaign().level.aircrew = 1;
  BS_DATA& b = bs_data_get(port_);
  const std::vector<int> ships = port_ships();
  // The first warship's oil: its row on the ship page.
  int row = -1;
  for (std::size_t i = 0; i < ships.size() && row < 0; ++i)
    if (ship_data_get(0, ships[i]).get_ship_type() == KIND_WARSHIP) row = static_cast<int>(i);
  ASSERT_GE(row, 0);
  ASSERT_LT(row, 15);
  const int warship = ships[static_cast<std::size_t>(row)];
  const int carrier = ships[0];
  ASSERT_EQ(ship_data_get(0, carrier).get_ship_type(), KIND_CARRIER);
  SHIP_DATA& w = ship_data_get(0, warship);
  w.heavy_oil = 0;
  b.stock[GOODS_HEAVY_OIL] = 900;
  const ReloadRange oil = ship_oil_range(warship, port_);
  const int load = oil.maximum / 2;
  ASSERT_GT(load, 0);
  // The carrier empty, the base's first stack of carrier aircraft that fit.
  SHIP_DATA& cv = ship_data_get(0, carrier);
  for (AC_STACK& s : cv.ac) ac_stack_clear(s);
  int stack = -1;
  for (int k = 0; k < AC_STACK_MAX && stack < 0; ++k)
    if (b.ac[k].type != 255 && b.ac[k].count[0] > 0 && com60_fits(b.ac[k].type, KIND_CARRIER) &&
        !com60_needs_crew(b.ac[k].type, KIND_CARRIER))
      stack = k;
  ASSERT_GE(stack, 0);
  ASSERT_LT(stack, 4);
  const int type = b.ac[stack].type;
  const int at_base = b.ac[stack].count[0];
  const int moved = std::min({at_base, ship_aircraft_capacity(carrier), 3});
  // The ship order menu: heavy oil for the warship, then aircraft for the
  // carrier.
  for (int answer : {1109, 1108}) {
    platform::DialogResponder menu;
    menu.template_id = IDD_COM38;
    menu.once = true;
    menu.on_open = [answer](HWND d) { press(d, answer); };
    platform::add_dialog_responder(std::move(menu));
  }
  run([&](HWND h) {
    on_base([&](HWND d) {
      press(d, BASE_BTN_SEA);
      HWND sea = sea_page(d);
      dialogs_.number_answer_value(load);
      SendMessageA(sea, WM_LBUTTONUP, 0, MAKELPARAM(100, 53 + 18 * row + 5));
      dialogs_.number_answer_value(moved);
      platform::DialogResponder setting;
      setting.template_id = IDD_COM60;
      setting.once = true;
      setting.on_shown = [stack](HWND s) {
        dlgfx::DialogInput(s).click(129 + 10, 68 + 140 + 17 * stack + 5);
        press(s, IDOK);
      };
      platform::add_dialog_responder(std::move(setting));
      SendMessageA(sea, WM_LBUTTONUP, 0, MAKELPARAM(100, 53 + 5));
      press(d, IDOK);
    });
    click_port(h);
  });
  EXPECT_EQ(+w.heavy_oil, load * 1000);
  EXPECT_EQ(+b.stock[GOODS_HEAVY_OIL], 900 - load);
  EXPECT_EQ(+cv.ac[0].type, type);
  EXPECT_EQ(+cv.ac[0].count[0], moved);
  EXPECT_EQ(ac_stack_total(cv.ac), moved);
  int left = 0;
  for (const AC_STACK& s : b.ac)
    if (s.type == type) left += s.count[0];
  EXPECT_EQ(left, at_base - moved);
}

}  // namespace
