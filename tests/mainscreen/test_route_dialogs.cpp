// The route and target dialogs over the running main screen, reached as the
// player reaches them: the fleet list, the fleet's move order (the menu's
// stand-in fills the record), clicks on the map, the dialogs' buttons; the
// main screen's end of the input and the reopened dialog of the origin.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game_main_fixture.h"
#include "land_mask.h"
#include "order_input.h"
#include "platform/backend.h"
#include "platform/wm_host.h"
#include "route_dialogs.h"
#include "route_record.h"
#include "startup.h"
#include "support/screen_check.h"

namespace {

using gmfx::base_point;

std::string text_of(HWND w) {
  char buf[128] = {};
  GetWindowTextA(w, buf, sizeof buf);
  return buf;
}

class RouteDialogs : public gmfx::GameMainFixture {
 protected:
  void SetUp() override {
    GameMainFixture::SetUp();
    just_loaded = 1;
    campaign().level.fog = 0;
    CampaignState& c = campaign();
    for (auto& side : c.tf)
      for (TF_DATA& f : side) f.exists = 0;
    for (auto& side : c.sf)
      for (SF_DATA& f : side) f.exists = 0;
    // A Japanese base on the screen with nothing else under it: the port.
    for (int b = 0; b < BASE_ON_MAP && port_ < 0; ++b) {
      if (!base_in_scenario(b, -1) || bs_data_get(b).nation != 0) continue;
      const POINT p = base_point(b);
      if (map_area_hit(p.x, p.y) != 0) continue;
      CLICK_UNIT_LIST l;
      if (map_units_at(p.x, p.y, 0, &l, -1, -1) == 1) port_ = b;
      click_unit_list_free(&l);
    }
  }

  // Own task force `n` lying in the port, with a long range.
  TF_DATA& fleet_in_port(int n, const char* name = "第一艦隊") {
    TF_DATA& tf = fx::fleet(0, n, name);
    tf.port = static_cast<i16>(port_);
    tf.x = bs_data_get(port_).x;
    tf.y = bs_data_get(port_).y;
    tf.range = 32000;
    return tf;
  }
  // The map all sea, as the screen has opened.
  static void sea_only() {
    std::vector<std::uint8_t> sea(LANDMAP_BYTES, 0);
    g_land_map.SetGrid(sea.data(), LANDMAP_BYTES);
  }
  // The player opens the fleet list and picks its first row; the menu gives
  // the move order once, and closes when it is opened again.
  void move_order(HWND h, int command_id = COM_SHIP_MOVE) {
    dialogs_.list_answer_once(IDD_ICH03, [](HWND d) { SendMessageA(d, WM_LBUTTONUP, 0, MAKELPARAM(100, 30)); });
    gmfx::order_dialogs().menu_press = command_id;
    command(h, 1113);
    gmfx::order_dialogs().menu_press = IDC_COMSHIP_CLOSE;
    // The fixture's fleets have no ships, so leaving port recomputed their
    // range as nothing: give it back before the route is drawn.
    for (TF_DATA& tf : campaign().tf[0])
      if (tf.exists) tf.range = 32000;
  }
  // `n` free points at sea in a row from (x, y), `step` apart.
  static std::vector<POINT> free_points(int n, int x = 120, int y = 260, int step = 24) {
    std::vector<POINT> out;
    for (; static_cast<int>(out.size()) < n && y < 740; x += step) {
      if (x > 980) {
        x = 120;
        y += step;
      }
      CLICK_UNIT_LIST l;
      if (map_units_at(x, y, UNITS_OWN | UNITS_ALLIED, &l, -1, -1) == 0) out.push_back(POINT{x, y});
      click_unit_list_free(&l);
    }
    return out;
  }
  static void pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  static void press(HWND dialog, int id) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Writes the whole screen beside the build for a look, and into the
  // gallery with the dialog's layout measured.
  static void shot(HWND dialog, const char* name) {
    UpdateWindow(dialog);
    platform::wm_present_all();
    std::filesystem::create_directories(MORVEL_SHOT_DIR);
    auto& b = static_cast<platform::HeadlessBackend&>(platform::backend());
    std::string error;
    EXPECT_TRUE(b.dump_png(std::string(MORVEL_SHOT_DIR) + "/" + name + ".png", &error)) << error;
    screens::look(dialog, name);
  }

  rute_set_st& rs_ = g_rute_set;
  int port_ = -1;
};

TEST_F(RouteDialogs, TenPointsTheTenthTakenBackAndEnteredAgainThenDecidedByButton) {
  ASSERT_GE(port_, 0);
  TF_DATA& tf = fleet_in_port(0);
  run([&](HWND h) {
    move_order(h);
    HWND d = rs_.hWndInput;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(modeless_dialog_get(), d);
    EXPECT_EQ(main_mode, MAIN_MODE_ROUTE);
    EXPECT_EQ(text_of(d), "第一艦隊");
    EXPECT_EQ(rs_.leg[0][0], +bs_data_get(port_).x);  // from the former base
    EXPECT_EQ(+tf.port, -1);
    sea_only();
    const std::vector<POINT> pts = free_points(10);
    ASSERT_EQ(pts.size(), 10u);
    for (const POINT& p : pts) click(h, p.x, p.y);
    EXPECT_EQ(rute_points_left(&rs_), 0);
    EXPECT_EQ(rs_.count, 9);
    const i16 tenth[2] = {rs_.leg[9][2], rs_.leg[9][3]};
    ASSERT_NE(tenth[0], -1);
    SendMessageA(h, WM_RBUTTONUP, 0, MAKELPARAM(pts[9].x, pts[9].y));
    EXPECT_EQ(rs_.leg[9][2], -1);
    EXPECT_EQ(rute_points_left(&rs_), 1);
    click(h, pts[9].x, pts[9].y);
    EXPECT_EQ(rs_.leg[9][2], tenth[0]);
    EXPECT_EQ(rs_.leg[9][3], tenth[1]);
    shot(d, "route_dialog_ten_points");
    // The main screen's own buttons below 1119 wait while the route is
    // entered.
    bool listed = false;
    dialogs_.list_answer_once(IDD_ICH03, [&](HWND l) {
      listed = true;
      SendMessageA(l, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    command(h, 1113);
    EXPECT_FALSE(listed);
    dialogs_.defaults();
    press(d, IDC_COM04_DECIDE);
    EXPECT_EQ(rs_.hWndInput, nullptr);
    EXPECT_EQ(modeless_dialog_get(), nullptr);
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(+tf.way[k].x, rs_.leg[k][2]) << k;
      EXPECT_EQ(+tf.way[k].y, rs_.leg[k][3]) << k;
    }
    const std::size_t menus = gmfx::order_dialogs().menus.size();
    pump();
    EXPECT_EQ(main_mode, 0);
    EXPECT_EQ(rs_.flag, 1);
    // The fleet's menu again.
    ASSERT_EQ(gmfx::order_dialogs().menus.size(), menus + 1);
    EXPECT_NE(gmfx::order_dialogs().menus.back().find("第一艦隊"), std::string::npos);
  });
}

TEST_F(RouteDialogs, AClickOnAnOwnBaseAsksForThePortAndDecidesFromTheMap) {
  ASSERT_GE(port_, 0);
  TF_DATA& tf = fleet_in_port(0);
  // Another Japanese base alone on the screen: the destination.
  int dest = -1;
  for (int b = 0; b < BASE_ON_MAP && dest < 0; ++b) {
    if (b == port_ || !base_in_scenario(b, -1) || bs_data_get(b).nation != 0) continue;
    const POINT p = base_point(b);
    CLICK_UNIT_LIST l;
    if (map_area_hit(p.x, p.y) == 0 && map_units_at(p.x, p.y, 0, &l, -1, -1) == 1) dest = b;
    click_unit_list_free(&l);
  }
  ASSERT_GE(dest, 0);
  bs_data_get(dest).port_cap = -1;
  run([&](HWND h) {
    move_order(h);
    ASSERT_NE(rs_.hWndInput, nullptr);
    sea_only();
    dialogs_.clear();
    const POINT p = base_point(dest);
    click(h, p.x, p.y);
    ASSERT_EQ(dialogs_.texts().size(), 1u);
    EXPECT_NE(dialogs_.texts()[0].find("に入港しますか？"), std::string::npos);
    pump();  // the dialog decides, then the main screen
    EXPECT_EQ(rs_.hWndInput, nullptr);
    EXPECT_EQ(main_mode, 0);
    EXPECT_EQ(+tf.dest, dest);
    EXPECT_EQ(+tf.way[0].x, +bs_data_get(dest).x);
    EXPECT_EQ(+tf.way[1].x, -1);
  });
}

TEST_F(RouteDialogs, ClearThenCancelPutsBackWaypointsDestinationAndPursuit) {
  ASSERT_GE(port_, 0);
  TF_DATA& tf = fleet_in_port(0);
  tf.way[0] = WAYPOINT{tf.x, static_cast<i16>(tf.y + 40)};
  tf.way[1] = WAYPOINT{static_cast<i16>(tf.x + 40), static_cast<i16>(tf.y + 40)};
  tf.dest = 7;
  TF_DATA& enemy = fx::fleet(1, 3, "米艦隊");
  enemy.x = static_cast<i16>(tf.x + 80);
  enemy.y = static_cast<i16>(tf.y + 80);
  tf.pursue_side = 1;
  tf.pursue_index = 3;
  tf.port = -1;  // at sea, so the move order keeps its destination
  run([&](HWND h) {
    move_order(h, COM_SHIP_CMD_MOVE);
    HWND d = rs_.hWndInput;
    ASSERT_NE(d, nullptr);
    // Two waypoints and the leg to the pursued fleet.
    EXPECT_EQ(rs_.count, 3);
    EXPECT_EQ(rs_.leg[2][0], +tf.way[1].x);
    EXPECT_EQ(rs_.leg[2][2], +enemy.x);
    press(d, IDC_COM04_CLEAR);
    EXPECT_EQ(rs_.hWndInput, d);
    EXPECT_EQ(rs_.count, 0);
    EXPECT_EQ(rs_.leg[0][0], +bs_data_get(port_).x);
    EXPECT_EQ(rs_.leg[1][0], -1);
    EXPECT_EQ(+tf.way[0].x, -1);
    EXPECT_EQ(+tf.pursue_side, -1);
    press(d, IDC_COM04_CANCEL);
    pump();
    EXPECT_EQ(rs_.hWndInput, nullptr);
    EXPECT_EQ(main_mode, 0);
    // The cancel clears the flag; the fleet menu it reopens sets it again.
    EXPECT_EQ(rs_.flag, 1);
    ASSERT_FALSE(gmfx::order_dialogs().menus.empty());
    EXPECT_EQ(+tf.way[1].x, tf.x + 40);
    EXPECT_EQ(+tf.way[2].x, -1);
    EXPECT_EQ(+tf.dest, 7);
    EXPECT_EQ(+tf.pursue_side, 1);
    EXPECT_EQ(+tf.pursue_index, 3);
  });
}

TEST_F(RouteDialogs, AFollowedFleetIsAskedForOnceAndEndsTheRouteAsItsPursuit) {
  ASSERT_GE(port_, 0);
  TF_DATA& tf = fleet_in_port(0);
  run([&](HWND h) {
    move_order(h);
    ASSERT_NE(rs_.hWndInput, nullptr);
    sea_only();
    const std::vector<POINT> pts = free_points(2);
    ASSERT_EQ(pts.size(), 2u);
    click(h, pts[0].x, pts[0].y);
    // Own fleet 4 at sea at the second point.
    TF_DATA& other = fx::fleet(0, 4, "第二艦隊");
    const POINT w = map_point_to_world(POINT{pts[1].x - 32, pts[1].y - 208});
    other.x = static_cast<i16>(w.x);
    other.y = static_cast<i16>(w.y);
    dialogs_.clear();
    click(h, pts[1].x, pts[1].y);
    EXPECT_EQ(dialogs_.texts(), (std::vector<std::string>{"この部隊に追従しますか？"}));
    pump();
    EXPECT_EQ(rs_.hWndInput, nullptr);
    // The point on the followed fleet is left to the pursuit.
    EXPECT_EQ(+tf.way[0].x, rs_.leg[0][2]);
    EXPECT_EQ(+tf.way[1].x, -1);
    EXPECT_EQ(+tf.pursue_side, 0);
    EXPECT_EQ(+tf.pursue_index, 4);
  });
}

TEST_F(RouteDialogs, ATransportFleetIsDecidedFromTheMapOnlyAndDissolvedWhenCancelled) {
  ASSERT_GE(port_, 0);
  struct Case {
    const char* name;
    int com34;     // what the transport order answers
    bool cancel;   // the cancel button instead of the map
    bool kept;     // the fleet still exists afterwards
    bool routed;   // its route was written
  } cases[] = {
      {"confirmed", 0, false, true, true},
      {"stopped", 1, false, false, false},
      {"cancel button", 0, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TF_DATA& tf = fleet_in_port(16, "輸送船団");
    tf.port = -1;
    gmfx::order_dialogs().com34_stop = c.com34 == 1;
    for (WAYPOINT& w : campaign().trans_order[0][1].route) w = WAYPOINT{-1, -1};
    run([&](HWND h) {
      // The base dialog makes the fleet and starts its route.
      rute_set_reset(&rs_);
      rs_.order_kind = RUTE_ORDER_ROUTE;
      rs_.unit_kind = RUTE_UNIT_TF;
      rs_.organize_no = 16;
      rs_.organize_kind = RUTE_FROM_BASE;
      rs_.origin = port_;
      WindowCOM04(h, &rs_);
      HWND d = rs_.hWndInput;
      ASSERT_NE(d, nullptr);
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_COM04_DECIDE)));
      dialogs_.clear();
      press(d, IDC_COM04_DECIDE);
      EXPECT_EQ(dialogs_.texts(), (std::vector<std::string>{"入港する根拠地が設定されていません。"}));
      EXPECT_EQ(rs_.hWndInput, d);
      sea_only();
      const std::vector<POINT> pts = free_points(1);
      click(h, pts[0].x, pts[0].y);
      const std::size_t bases = dialogs_.base_dialogs().size();
      const int orders = gmfx::order_dialogs().com34_calls;
      if (c.cancel) press(d, IDC_COM04_CANCEL);
      else PostMessageA(d, BTMM_SET_RUTE_END, 0, 0);  // as the map's click on a base does
      pump();
      EXPECT_EQ(rs_.hWndInput, nullptr);
      EXPECT_EQ(main_mode, 0);
      EXPECT_EQ(rs_.flag, 1);
      EXPECT_EQ(campaign().tf[0][16].exists == 1, c.kept);
      EXPECT_EQ(campaign().trans_order[0][1].route[0].x != -1, c.routed);
      // The origin base's dialog reopens either way.
      EXPECT_EQ(dialogs_.base_dialogs().size() - bases, 1u);
      EXPECT_EQ(gmfx::order_dialogs().com34_calls - orders, c.cancel ? 0 : 1);
    });
  }
}

TEST_F(RouteDialogs, TargetInputEndsEveryWayAndReopensTheOrigin) {
  int jp = -1, allied = -1;
  ASSERT_TRUE(gmfx::find_road_pair(&jp, &allied));
  fx::fleet(0, 2, "第二艦隊");
  enum How { kClick, kMapRight, kCancel, kClose, kDialogRight };
  struct Case {
    const char* name;
    How how;
    int kind;      // the origin: 0 base jp, 1 task force 2
    int mission;
    const char* caption;
  } cases[] = {
      {"land attack on a base", kClick, 0, 0, "陸戦目標選択 : "},
      {"right click on the map", kMapRight, 0, 0, "陸戦目標選択 : "},
      {"cancel button", kCancel, 1, 0, "上陸戦目標選択 : 第二艦隊"},
      {"close box", kClose, 1, 1, "艦砲射撃目標選択 : 第二艦隊"},
      {"right click on the dialog", kDialogRight, 0, 0, "陸戦目標選択 : "},
  };
  const std::string jp_name(bs_data_get(jp).name, strnlen(bs_data_get(jp).name, sizeof bs_data_get(jp).name));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run([&](HWND h) {
      rute_set_reset(&rs_);
      rs_.organize_kind = c.kind;
      rs_.origin = c.kind == 0 ? jp : 2;
      rs_.mission = c.mission;
      WindowCOM25(h, &rs_);
      HWND d = rs_.hWndInput;
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(main_mode, MAIN_MODE_TARGET);
      EXPECT_EQ(text_of(d), std::string(c.caption) + (c.kind == 0 ? jp_name : ""));
      if (c.how == kClick) shot(d, "target_dialog");
      const std::size_t bases = dialogs_.base_dialogs().size();
      const std::size_t menus = gmfx::order_dialogs().menus.size();
      const int forces = gmfx::order_dialogs().land_forces;
      const POINT t = base_point(allied);
      switch (c.how) {
        case kClick: click(h, t.x, t.y); break;
        case kMapRight: SendMessageA(h, WM_RBUTTONUP, 0, MAKELPARAM(t.x, t.y)); break;
        case kCancel: press(d, IDCANCEL); break;
        case kClose: SendMessageA(d, WM_CLOSE, 0, 0); break;
        case kDialogRight: SendMessageA(d, WM_RBUTTONUP, 0, MAKELPARAM(10, 10)); break;
      }
      EXPECT_EQ(rs_.hWndInput, nullptr);
      pump();
      EXPECT_EQ(main_mode, 0);
      EXPECT_EQ(rs_.flag, 1);
      EXPECT_EQ(dialogs_.base_dialogs().size() - bases, c.kind == 0 ? 1u : 0u);
      EXPECT_EQ(gmfx::order_dialogs().menus.size() - menus, c.kind == 1 ? 1u : 0u);
      EXPECT_EQ(gmfx::order_dialogs().land_forces - forces, c.how == kClick ? 1 : 0);
    });
  }
}

}  // namespace
