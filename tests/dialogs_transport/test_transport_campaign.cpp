// Scenario 00 as a headless campaign: a transport fleet organised, routed,
// given both legs and started through the dialogs, carried out by the turn
// engine until it has been out and back, then stopped; a one-shot land
// transport and a standing route set through the route list and the goods
// dialog and started at the turn end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "campaign_state.h"
#include "fleet_ops.h"
#include "land_trans.h"
#include "platform/frontend.h"
#include "route_record.h"
#include "ship_list.h"
#include "support/scn_fixtures.h"
#include "support/turn_driver.h"
#include "transport_dialogs.h"
#include "transport_fixture.h"
#include "transport_rules.h"

namespace {

void on_screen(int id, std::function<void(HWND)> act) {
  platform::DialogResponder r;
  r.template_id = id;
  r.once = true;
  r.on_shown = std::move(act);
  platform::add_dialog_responder(r);
}
void press(HWND h, int id) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
void pump_all() {
  MSG m;
  for (int guard = 0; guard < 10000 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

// The Japanese base with merchant ships in port, and the nearest other
// Japanese base with a port.
struct Ports {
  int home = -1;
  int dest = -1;
};
Ports ports() {
  Ports p;
  for (int b = 0; b < campaign().base_count && p.home < 0; ++b) {
    const BS_DATA& base = bs_data_get(b);
    if (base.nation == 0 && base.list_head[KIND_MERCHANT] != -1 && base.list_head[KIND_WARSHIP] != -1) p.home = b;
  }
  if (p.home < 0) return p;
  const BS_DATA& h = bs_data_get(p.home);
  double best = 1e18;
  for (int b = 0; b < campaign().base_count; ++b) {
    const BS_DATA& base = bs_data_get(b);
    if (b == p.home || base.nation != 0 || base.port_cap == 0 || base.kind == 0) continue;
    const double d = std::hypot(base.x - h.x, base.y - h.y);
    if (d < best) {
      best = d;
      p.dest = b;
    }
  }
  return p;
}

TEST(TransportCampaign, SeaAndLandTransportsOnScenario00) {
  platform::install_headless();
  campaign().reset();
  land_trans_clear();
  turndrv::Driver drv;
  ASSERT_TRUE(drv.load_scenario00(std::string(MORVEL_GAME_DIR) + "/"));
  dlgfx::install_pictures(tpfx::transport_pictures());
  tpfx::cargo_answer_install(turndrv::dialogs());
  drv.seed(31);
  const Ports p = ports();
  ASSERT_GE(p.home, 0);
  ASSERT_GE(p.dest, 0);

  // ---- organised at the home port, as the base dialog does ----
  const int fleet = fleet_new(nullptr, FLEET_NEW_TRANSPORT);
  ASSERT_GE(fleet, TF_COMBAT_MAX);
  const int merchant = bs_data_get(p.home).list_head[KIND_MERCHANT];
  std::vector<COM28_ENTRY> candidates = com28_candidates(COM28_TRANSPORT, p.home);
  int row = -1;
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (candidates[i].ship == merchant) row = static_cast<int>(i);
  ASSERT_GE(row, 0);
  tpfx::cargo_answer().kind = trans_ship_type(merchant) == TYPE_TANKER ? GOODS_HEAVY_OIL : GOODS_FOOD;
  tpfx::cargo_answer().amount = 1000;
  const int goods = tpfx::cargo_answer().kind;
  const int count = static_cast<int>(candidates.size());
  on_screen(IDD_COM28, [row, count](HWND h) {
    // The merchant ship scrolled into view, then clicked.
    const int first = std::min(row, std::max(0, count - 8));
    SendMessageA(h, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, first), 0);
    dlgfx::DialogInput(h).click(100, 71 + 18 * (row - first));
    press(h, IDC_TRANS_B1);
  });
  ASSERT_EQ(RunDlgCOM28(nullptr, fleet, COM28_TRANSPORT, p.home), 1);
  TF_DATA& f = campaign().tf[0][fleet];
  ASSERT_EQ(tpfx::ships_of(f.list_head[KIND_MERCHANT]), std::vector<int>{merchant});
  TRANS_ORDER& o = campaign().trans_order[0][fleet - TF_COMBAT_MAX];
  o.set_origin(p.home);
  // The route as the route input leaves it: straight to the destination.
  for (int k = 0; k < WAYPOINT_MAX; ++k) f.way[k] = o.route[k] = WAYPOINT{-1, -1};
  f.way[0] = o.route[0] = WAYPOINT{bs_data_get(p.dest).x, bs_data_get(p.dest).y};
  f.dest = o.dest = static_cast<u8>(p.dest);

  // ---- both legs, then started ----
  on_screen(IDD_COM31, [](HWND h) {
    dlgfx::DialogInput(h).click(100, 71);
    press(h, IDC_TRANS_B1);
  });
  on_screen(IDD_COM31, [goods](HWND h) {
    tpfx::cargo_answer().kind = goods;
    tpfx::cargo_answer().amount = 500;
    dlgfx::DialogInput(h).click(100, 71);
    press(h, IDC_TRANS_B1);
  });
  on_screen(IDD_COM34, [](HWND h) {
    press(h, IDC_TRANS_B3);
    press(h, IDC_TRANS_B4);
    press(h, IDC_TRANS_B1);
  });
  ASSERT_EQ(WindowCOM34(nullptr, fleet, 0), COM34_RUNS);
  const SHIP_DATA& s = ship_data_get(0, merchant);
  EXPECT_EQ(+s.out_goods, goods);
  EXPECT_EQ(+s.out_amount, 1000);
  EXPECT_EQ(+s.ret_goods, goods);
  EXPECT_EQ(+s.ret_amount, 500);
  EXPECT_EQ(o.get_active(), 1u);

  // ---- out and back: it unloads, loads the return leg and sails home,
  // unloads and loads again and sails out ----
  bool homeward = false;
  bool out_again = false;
  for (int phase = 0; phase < 80 && !out_again && !game_ended; ++phase) {
    drv.phases(1);
    if (f.dest == p.home) homeward = true;
    if (homeward && (o.get_wait_origin() || f.dest == p.dest)) out_again = true;
  }
  EXPECT_TRUE(homeward);
  EXPECT_TRUE(out_again);
  EXPECT_EQ(f.exists, 1);

  // ---- stopped: it ends at its origin with its ships in the base ----
  on_screen(IDD_COM34, [](HWND h) { press(h, IDC_TRANS_B2); });
  EXPECT_EQ(WindowCOM34(nullptr, fleet, 0), COM34_STOPPED);
  EXPECT_EQ(o.get_stop(), 1u);
  for (int phase = 0; phase < 120 && f.exists && !game_ended; ++phase) drv.phases(1);
  EXPECT_EQ(f.exists, 0);
  EXPECT_EQ(o.get_active(), 0u);
  EXPECT_EQ(s.get_BELONG(), static_cast<unsigned>(BEL_BASE));
  EXPECT_EQ(s.BEL_VAL, p.home);
  const std::vector<int> in_port = tpfx::ships_of(bs_data_get(p.home).list_head[KIND_MERCHANT]);
  EXPECT_NE(std::find(in_port.begin(), in_port.end(), merchant), in_port.end());

  // ---- land: a one-shot order and a standing route from the home port ----
  // To the farthest base the roads reach, so that the transports are still
  // under way after one turn.
  const std::vector<int> reach = com40_reachable_bases(p.home);
  ASSERT_FALSE(reach.empty());
  const int far_line = static_cast<int>(reach.size()) - 1;
  const int far = reach.back();
  ROAD_PATH path{0, nullptr};
  ASSERT_EQ(road_path_get(p.home, far, &path), 1);
  const int hops = path.count - 1;
  delete[] path.bases;
  auto choose_line = [](int line) {
    HWND h = com40_window();
    HWND list = GetDlgItem(h, IDC_COM40_LIST);
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_COM40_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  };
  rute_set_st rs{};
  rute_set_init(&rs);
  rs.origin = p.home;
  turndrv::dialogs().number_answer_value(700);
  on_screen(IDD_COM29, [](HWND h) {
    dlgfx::DialogInput(h).click(150, 56);  // food
    press(h, COM29_SET);
  });
  ASSERT_EQ(RunDlgCOM40(nullptr, &rs, 0), -1);
  choose_line(far_line);
  SendMessageA(com40_window(), WM_CLOSE, 0, 0);
  pump_all();
  const int order = com40_find_key(p.home, far, 0);
  ASSERT_GE(order, 0);
  EXPECT_EQ(+campaign().trans_route[order].goods[GOODS_FOOD], 700);

  turndrv::dialogs().number_answer_value(300);
  on_screen(IDD_COM29, [](HWND h) {
    dlgfx::DialogInput(h).click(150, 56 + 15 * 8);  // iron
    press(h, COM29_SET);
  });
  ASSERT_EQ(RunDlgCOM40(nullptr, &rs, 1), -1);
  choose_line(far_line);
  SendMessageA(com40_window(), WM_CLOSE, 0, 0);
  pump_all();
  ASSERT_EQ(com40_find_key(p.home, far, 1), 0);
  const TRANS_ROUTE standing = land_route_slots(p.home)[0];
  EXPECT_EQ(standing.in_use, 1);
  EXPECT_EQ(standing.land_slot, 1);
  EXPECT_EQ(+standing.goods[GOODS_IRON], 300);
  rute_set_free(&rs);

  // The turn end starts both: the order is cleared, the route stays, and
  // two transports are under way with their goods.
  drv.turns(1);
  EXPECT_EQ(campaign().trans_route[order].in_use, 0);
  EXPECT_EQ(land_route_slots(p.home)[0].in_use, 1);
  ClsGroundTransList view;
  int food = 0;
  int iron = 0;
  for (int pos = 0; pos < view.Count(); ++pos) {
    TRANS_ROUTE t;
    view.GetDataAt(pos, &t);
    if (t.from != p.home || t.to != far) continue;
    food += t.goods[GOODS_FOOD];
    iron += t.goods[GOODS_IRON];
  }
  ASSERT_GT(hops, 1);
  EXPECT_EQ(food, 700);
  EXPECT_EQ(iron, 300);
  // Another turn starts the standing route again.
  drv.turns(1);
  EXPECT_EQ(land_route_slots(p.home)[0].in_use, 1);
}

}  // namespace
