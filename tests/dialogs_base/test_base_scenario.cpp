// The base command dialog on scenario 00 as the player reaches it: a click
// on a home port of the running main screen opens it; its pages are looked
// at, orders given from it go to the map and the dialog comes back when
// the input ends; what the orders wrote is read back from the tables.
// Then the turn driver runs phases in which the innings ask the player the
// base-target, ship-target and stance questions and land a carrier
// formation, answered by clicks in those dialogs.
#include <algorithm>
#include <string>
#include <vector>

#include "ac_stack.h"
#include "air_formation.h"
#include "base_pages.h"
#include "base_rules.h"
#include "air_ratings.h"
#include "carrier_rules.h"
#include "dialogs_transport/transport_fixture.h"
#include "diplomacy.h"
#include "dlg_back.h"
#include "dlg_carrier_aircraft.h"
#include "number_input.h"
#include "fleet_ops.h"
#include "list_rules.h"
#include "mainscreen/game_main_fixture.h"
#include "route_record.h"
#include "ship_list.h"
#include "support/battles_fought.h"
#include "support/turn_driver.h"
#include "target_rules.h"
#include "transport_dialogs.h"
#include "transport_rules.h"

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
  // What the base dialog showed when it came back after a step (the map
  // input cancelled, the transport list closed, a route ended): the base
  // marked on the map and whether it opened on its aircraft tab. The
  // dialog is closed with OK.
  struct BaseBack {
    bool shown = false;
    int mark = -1;
    bool air_tab = false;
  };
  BaseBack base_back(const std::function<void()>& step) {
    static BaseBack seen;
    seen = {};
    on_base([](HWND d) {
      seen = {true, map_mark_base, IsWindowVisible(air_page(d)) != FALSE};
      press(d, IDOK);
    });
    step();
    pump();
    return seen;
  }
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
      EXPECT_EQ(cell(256, 53), text_of(first.name, sizeof first.name));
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
    EXPECT_TRUE(base_back([&] { press(in, IDC_COM04_CANCEL); }).air_tab);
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

TEST_F(BaseScenario, AMoveFormationGoesFromTheAircraftTabThroughItsCompositionBack) {
  ASSERT_GE(port_, 0);
  // Another Japanese base alone at its point on the screen: where it lands.
  int dest = -1;
  for (int b = 0; b < BASE_ON_MAP && dest < 0; ++b) {
    if (b == port_ || !base_in_scenario(b, -1) || bs_data_get(b).nation != 0 || bs_data_get(b).af_cap_full == 0)
      continue;
    const POINT p = base_point(b);
    CLICK_UNIT_LIST l;
    if (map_area_hit(p.x, p.y) == 0 && map_units_at(p.x, p.y, UNITS_OWN | UNITS_ALLIED, &l, -1, -1) == 1) dest = b;
    click_unit_list_free(&l);
  }
  ASSERT_GE(dest, 0);
  const BS_DATA& b = bs_data_get(port_);
  const long long at_base = ac_stack_total(b.ac);
  run([&](HWND h) {
    on_base([](HWND d) {
      press(d, BASE_BTN_AIR);
      press(d, BASE_CMD1);
    });
    click_port(h);
    rute_set_st& rs = g_rute_set;
    ASSERT_NE(rs.hWndInput, nullptr);
    const int k = rs.organize_no;
    ASSERT_GE(k, 0);
    // The landing base clicked and confirmed; the composition made by the
    // dialog's own choice and launched; the base dialog back on its
    // aircraft tab.
    dialogs_.answer_yes(true);
    dialogs_.list_answer_once(IDD_AIR_FORMATION, [](HWND f) {
      press(f, IDC_AF_AUTO);
      press(f, IDC_AF_SORTIE);
    });
    const POINT p = base_point(dest);
    EXPECT_TRUE(base_back([&] { click(h, p.x, p.y); }).air_tab);
    EXPECT_EQ(rs.hWndInput, nullptr);
    const AF_DATA& af = af_data_get(0, k);
    EXPECT_EQ(+af.exists, 1);
    EXPECT_EQ(+af.mission, 0);
    EXPECT_EQ(+af.home_kind, 0);
    EXPECT_EQ(+af.home_index, dest);
    EXPECT_EQ(+af.way[0].x, +bs_data_get(dest).x);
    EXPECT_EQ(+af.way[0].y, +bs_data_get(dest).y);
    const long long flying = af_member_total(af.member_count, af_member_array(af_data_get(0, k), nullptr));
    EXPECT_GT(flying, 0);
    EXPECT_EQ(ac_stack_total(b.ac), at_base - flying);
  });
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(BaseScenario, ARegularSeaTransportIsOrganisedForItsRouteAndGivenBackWhenCancelled) {
  ASSERT_GE(port_, 0);
  BS_DATA& b = bs_data_get(port_);
  const int merchant = b.list_head[KIND_MERCHANT];
  ASSERT_GE(merchant, 0);
  const std::vector<int> merchants = list_ships(merchant, 0);
  tpfx::cargo_answer_install(dialogs_);
  tpfx::cargo_answer().kind = trans_ship_type(merchant) == TYPE_TANKER ? GOODS_HEAVY_OIL : GOODS_FOOD;
  tpfx::cargo_answer().amount = 100;
  const std::vector<COM28_ENTRY> candidates = com28_candidates(COM28_TRANSPORT, port_);
  int row = -1;
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (candidates[i].ship == merchant) row = static_cast<int>(i);
  ASSERT_GE(row, 0);
  ASSERT_LT(row, 8);
  run([&](HWND h) {
    platform::DialogResponder list;
    list.template_id = IDD_COM41;
    list.once = true;
    list.on_shown = [](HWND d) { press(d, IDC_TRANS_B1); };  // a new sea route
    platform::add_dialog_responder(std::move(list));
    platform::DialogResponder organise;
    organise.template_id = IDD_COM28;
    organise.once = true;
    organise.on_shown = [row](HWND d) {
      dlgfx::DialogInput(d).click(100, 71 + 18 * row);
      press(d, IDC_TRANS_B1);
    };
    platform::add_dialog_responder(std::move(organise));
    on_base([](HWND d) { press(d, BASE_CMD4); });
    click_port(h);
    rute_set_st& rs = g_rute_set;
    ASSERT_NE(rs.hWndInput, nullptr);
    EXPECT_EQ(rs.order_kind, RUTE_ORDER_ROUTE);
    EXPECT_EQ(rs.unit_kind, RUTE_UNIT_TF);
    EXPECT_EQ(rs.origin, port_);
    const int fleet = rs.organize_no;
    ASSERT_GE(fleet, TF_COMBAT_MAX);
    ASSERT_LT(fleet, TF_MAX);
    // The fleet holds the merchant ship, its order starts here.
    const TF_DATA& tf = campaign().tf[0][fleet];
    EXPECT_EQ(+tf.exists, 1);
    EXPECT_EQ(list_ships(tf.list_head[KIND_MERCHANT], 0), std::vector<int>{merchant});
    EXPECT_NE(+b.list_head[KIND_MERCHANT], merchant);
    EXPECT_EQ(static_cast<int>(campaign().trans_order[0][fleet - TF_COMBAT_MAX].get_origin()), port_);
    EXPECT_EQ(map_mark_base, port_);
    // Cancelled on the map: the ship lies in the port again, the fleet is
    // gone and the base dialog comes back.
    EXPECT_EQ(base_back([&] { press(rs.hWndInput, IDC_COM04_CANCEL); }).mark, port_);
    EXPECT_EQ(rs.hWndInput, nullptr);
    EXPECT_EQ(+campaign().tf[0][fleet].exists, 0);
    std::vector<int> back = list_ships(b.list_head[KIND_MERCHANT], 0);
    std::vector<int> before = merchants;
    std::sort(back.begin(), back.end());
    std::sort(before.begin(), before.end());
    EXPECT_EQ(back, before);
  });
  EXPECT_TRUE(platform::dialog_failures().empty());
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
    EXPECT_EQ(base_back([&] { press(list, IDC_COM40_CLOSE); }).mark, port_);
    EXPECT_EQ(com40_window(), nullptr);
  });
}

TEST_F(BaseScenario, AnInputStartedFromTheBaseListKeepsItsBaseMarked) {
  ASSERT_GE(port_, 0);
  // The port's row in the base list: own bases in table order.
  static int bases[BASE_MAX];
  int count = 0;
  base_list_build(&count, bases, 0);
  const int row = static_cast<int>(std::find(bases, bases + count, port_) - bases);
  ASSERT_LT(row, count);
  run([&](HWND h) {
    // The list scrolled to the port's row, eight rows a page, and the row
    // chosen.
    const int first = std::min(row, std::max(0, count - 8));
    dialogs_.list_answer_once(IDD_BASE_LIST, [row, first](HWND l) {
      HWND bar = GetDlgItem(l, IDC_BL_SCROLL_MAIN);
      SendMessageA(l, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, first), reinterpret_cast<LPARAM>(bar));
      SendMessageA(l, WM_LBUTTONUP, 0, MAKELPARAM(100, 53 + 18 * (row - first) + 5));
      press(l, IDC_BL_GO);
    });
    // The first dialog goes to the list; the second, of the base chosen
    // there, starts a land transport.
    on_base([this](HWND d) {
      on_base([](HWND d2) { press(d2, BASE_CMD2); });
      press(d, BASE_BTN_LIST);
    });
    click_port(h);
    HWND list = com40_window();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(g_rute_set.origin, port_);
    EXPECT_EQ(map_mark_base, port_);  // kept while the transport list runs
    EXPECT_EQ(base_back([&] { press(list, IDC_COM40_CLOSE); }).mark, port_);
    EXPECT_EQ(map_mark_base, -1);
  });
  EXPECT_TRUE(platform::dialog_failures().empty());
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

// ---- the questions of the innings ------------------------------------------------------

// Scenario 00 run by the turn driver, the weather rule off so that every
// crew flies and every fleet may fight; the base dialogs' pictures beside it.
class BaseInnings : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::install_headless();
    campaign().reset();
    campaign().level.weather = 0;
    diplo_state_reset();
    run_.seed(23);
    ASSERT_TRUE(run_.load_scenario00(std::string(MORVEL_GAME_DIR) + "/"));
    gmfx::install_screen_pictures(run_.program());
    turndrv::dialogs().clear();
    // The computer side does not think (the developer panel's switch), so
    // that only the forces a test sets up go out.
    think_all_off = 1;
  }
  static void press(HWND h, int id) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Surface ships: the war's losses of a side, the lists of a base.
  static int ships_lost(int side) {
    int n = 0;
    for (int k = 0; k < SHIP_TYPE_COUNT; ++k) n += campaign().loss[side][1].ships[k];
    return n;
  }
  static int aircraft_lost(int side) {
    int n = 0;
    for (int k = 0; k < 13; ++k) n += campaign().loss[side][1].aircraft[k];
    return n;
  }
  static int ships_in(const BS_DATA& b, int side) {
    int n = 0;
    for (int k : {KIND_CARRIER, KIND_WARSHIP, KIND_MERCHANT}) n += list_count(b.list_head[k], side);
    return n;
  }
  static int fleet_ships(int side, int tf) {
    const TF_DATA& f = campaign().tf[side][tf];
    if (f.exists != 1) return 0;
    int n = 0;
    for (int k = 0; k < 3; ++k) n += list_count(f.list_head[k], side);
    return n;
  }
  // A free Japanese formation slot.
  static int free_af() {
    for (int k = 0; k < AF_MAX; ++k)
      if (campaign().af[0][k].exists == 0) return k;
    return -1;
  }
  // A Japanese stack whose aircraft carry a weapon: the base, the stack
  // and the loadout, or base -1.
  struct Armed {
    int base = -1;
    int stack = -1;
    int equip = 0;
  };
  static Armed armed_stack() {
    for (int b = 0; b < BASE_ON_MAP; ++b) {
      const BS_DATA& bs = bs_data_get(b);
      if (!base_in_scenario(b, -1) || bs.nation != 0) continue;
      for (int k = 0; k < AC_STACK_MAX; ++k) {
        if (bs.ac[k].type == 255 || bs.ac[k].count[0] < 6) continue;
        for (int e = 0; e < 4; ++e) {
          const AF_MEMBER m = fx::member(bs.ac[k].type, {0, 0, 0, 6}, e);
          if (oad_ac_count(0, 1, &m, 2) > 0) return Armed{b, k, e};
        }
      }
    }
    return Armed{};
  }
  // Formation `k` of six of the armed stack's aircraft (taken from the
  // base), at (x, y) with the route `way`, coming home to the base.
  static AF_DATA& strike(int k, const Armed& a, int x, int y, std::initializer_list<WAYPOINT> way) {
    BS_DATA& b = bs_data_get(a.base);
    const AF_MEMBER m = fx::member(b.ac[a.stack].type, {0, 0, 0, 6}, a.equip);
    b.ac[a.stack].count[0] -= 6;
    AF_DATA& af = fx::formation(0, k, x, y, {m});
    af.home_kind = 0;
    af.home_index = static_cast<u8>(a.base);
    af.range_left = af.full_range = 30000;
    int n = 0;
    for (const WAYPOINT& w : way) af.way[n++] = w;
    return af;
  }

  turndrv::Driver run_;
  btlfx::BattleRecorder battles_;
};

TEST_F(BaseInnings, AFormationOverAnAlliedPortIsAskedItsTargetThenItsShips) {
  int target = -1;
  for (int b = 0; b < BASE_ON_MAP && target < 0; ++b) {
    const BS_DATA& bs = bs_data_get(b);
    if (base_in_scenario(b, -1) && bs.nation != 0 && bs.port_cap != 0 && bs.list_head[KIND_WARSHIP] != -1) target = b;
  }
  ASSERT_GE(target, 0);
  const Armed a = armed_stack();
  ASSERT_GE(a.base, 0);
  const BS_DATA& t = bs_data_get(target);
  const WAYPOINT over{t.x, t.y};
  const WAYPOINT home{bs_data_get(a.base).x, bs_data_get(a.base).y};
  const int k = free_af();
  ASSERT_GE(k, 0);
  strike(k, a, t.x, t.y, {over, home});
  const int ships_before = ships_in(t, 1);
  const int lost_before = ships_lost(1);
  static bool asked_target = false, asked_ships = false;
  asked_target = asked_ships = false;
  // The player bombs the ships in port, the warships first.
  turndrv::dialogs().shown_answer_once(IDD_BASE_BOM, [k](HWND h) {
    asked_target = true;
    press(h, BOM_RADIO_SHIPS);
    EXPECT_EQ(+af_data_get(0, k).base_target, BOM_SHIPS);
    press(h, IDOK);
  });
  turndrv::dialogs().shown_answer_once(IDD_SHIP_BOM, [](HWND h) {
    asked_ships = true;
    press(h, IDC_TGT_RADIO1 + 2);
    press(h, IDOK);
  });
  run_.phases(1);
  EXPECT_TRUE(asked_target);
  EXPECT_TRUE(asked_ships);
  // The port strike was flown with that target; every ship gone from the
  // port is among the Allied war losses (nothing else sinks Allied surface
  // ships in this phase).
  const std::vector<BattleOpened> fought = battles_.fought();
  EXPECT_NE(std::find(fought.begin(), fought.end(), BattleOpened{"WindowBAT12", k, target, 0}), fought.end());
  EXPECT_EQ(ships_before - ships_in(t, 1), ships_lost(1) - lost_before);
  const AF_DATA& af = af_data_get(0, k);
  if (af.exists == 1) {
    EXPECT_EQ(+af.flight_state, 1);
    EXPECT_EQ(+af.base_target, BOM_SHIPS);
    EXPECT_EQ(+af.ship_target, 2);
  }
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(BaseInnings, ATaskForceMeetingAnAlliedFleetIsAskedItsStance) {
  // An Allied task force, and a Japanese one with ships put beside it at sea.
  int al = -1, jp = -1;
  for (int f = 0; f < TF_COMBAT_MAX && al < 0; ++f)
    if (fleet_ships(1, f) > 0 && campaign().tf[1][f].port == -1) al = f;
  for (int f = 0; f < TF_COMBAT_MAX && al < 0; ++f)
    if (fleet_ships(1, f) > 0) al = f;
  for (int f = 0; f < TF_COMBAT_MAX && jp < 0; ++f)
    if (fleet_ships(0, f) > 0 && campaign().tf[0][f].list_head[KIND_WARSHIP] != -1) jp = f;
  ASSERT_GE(al, 0);
  ASSERT_GE(jp, 0);
  TF_DATA& enemy = campaign().tf[1][al];
  TF_DATA& own = campaign().tf[0][jp];
  for (TF_DATA* f : {&enemy, &own}) {
    f->port = -1;
    f->dest = 255;
    f->pursue_side = f->pursue_index = -1;
    for (auto& w : f->way) w = WAYPOINT{-1, -1};
  }
  own.x = static_cast<i16>(enemy.x + 10);
  own.y = enemy.y;
  const u8 target_before = own.target;
  static int asked = 0;
  asked = 0;
  // The player fights defensively against the largest warship.
  turndrv::dialogs().shown_answer_once(IDD_SHIP_ATK, [jp](HWND h) {
    ++asked;
    const TF_DATA& t = campaign().tf[0][jp];
    EXPECT_EQ(+t.stance, 6);  // written as the dialog opened
    EXPECT_EQ(+t.target, 0);
    press(h, IDC_ATK_STANCE1 + 1);
    press(h, IDC_ATK_TARGET1 + 1);
    EXPECT_EQ(+t.stance, 7);
    EXPECT_EQ(+t.target, 1);
    SendMessageA(h, WM_CLOSE, 0, 0);  // no way out but the decision
    EXPECT_TRUE(IsWindow(h));
    press(h, IDOK);
  });
  run_.phases(1);
  EXPECT_EQ(asked, 1);
  bool fought = false;
  for (const BattleOpened& b : battles_.fought()) fought = fought || (b.screen == "WindowBAT08" && b.a == jp);
  EXPECT_TRUE(fought);
  // The stance stays with the fleet; its own target byte comes back.
  if (own.exists == 1) {
    EXPECT_EQ(+own.stance, 7);
    EXPECT_EQ(+own.target, +target_before);
  }
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(BaseInnings, ACarrierFormationComingHomeLandsShipByShip) {
  // A Japanese task force with a carrier that has aircraft aboard.
  int jp = -1, carrier = -1;
  for (int f = 0; f < TF_COMBAT_MAX && jp < 0; ++f) {
    const TF_DATA& t = campaign().tf[0][f];
    if (t.exists != 1) continue;
    for (int s : list_ships(t.list_head[KIND_CARRIER], 0))
      if (carrier < 0 && ship_data_get(0, s).ac[0].type != 255 && ship_data_get(0, s).ac[0].count[0] >= 3 &&
          ship_data_get(0, s).get_STATE() < ST_MEDIUM) {
        carrier = s;
        jp = f;
      }
  }
  ASSERT_GE(jp, 0);
  TF_DATA& tf = campaign().tf[0][jp];
  SHIP_DATA& cv = ship_data_get(0, carrier);
  const int aboard = ac_stack_total(cv.ac);
  const int type = cv.ac[0].type;
  // Three of its aircraft in the air over the fleet, on their way home.
  cv.ac[0].count[0] -= 3;
  AF_MEMBER m = fx::member(type, {0, 0, 0, 3});
  m.belong_ship_val = static_cast<i16>(carrier);
  const int k = free_af();
  ASSERT_GE(k, 0);
  AF_DATA& af = fx::formation(0, k, tf.x, tf.y, {m});
  af.home_kind = 1;
  af.home_index = static_cast<u8>(jp);
  af.range_left = af.full_range = 1000;
  af.flight_state = 1;
  af.way[0] = WAYPOINT{tf.x, tf.y};
  const std::vector<LandingShip> ships = landing_ship_list(0, jp);
  int row = -1;
  for (std::size_t i = 0; i < ships.size(); ++i)
    if (ships[i].ship == carrier) row = static_cast<int>(i);
  ASSERT_GE(row, 0);
  ASSERT_LT(row, 16);
  const int lost_before = aircraft_lost(0);
  static int left_in_air = -1;
  left_in_air = -1;
  // The player picks the carrier and lands the three there.
  turndrv::dialogs().shown_answer_once(IDD_COM53, [row, k](HWND h) {
    platform::DialogResponder ship;
    ship.template_id = IDD_COM52;
    ship.once = true;
    ship.on_shown = [](HWND s) {
      turndrv::dialogs().number_answer_value(3);
      dlgfx::DialogInput(s).click(200, 50);  // the one entry
    };
    platform::add_dialog_responder(std::move(ship));
    dlgfx::DialogInput(h).click(100, 25 + 18 * row + 5);
    left_in_air = landing_entries(k);  // none left: the dialog ends by itself
  });
  run_.phases(1);
  EXPECT_EQ(left_in_air, 0);
  EXPECT_EQ(ac_stack_total(cv.ac), aboard);
  EXPECT_EQ(aircraft_lost(0), lost_before);
  EXPECT_EQ(+af_data_get(0, k).exists, 0);
  const std::vector<std::string> told = run_.messages();
  EXPECT_NE(std::find(told.begin(), told.end(), "全機着艦しました。"), told.end());
  EXPECT_TRUE(platform::dialog_failures().empty());
}
