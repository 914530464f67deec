// The main campaign screen on the headless front end, as its tests open
// it: scenario 00 loaded, the screen's pictures installed, the clock and
// the stand-ins' records cleared; run() opens the screen and runs a body on
// it once it has painted.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "game_main.h"
#include "hit_list.h"
#include "main_layout.h"
#include "map_render.h"
#include "map_units.h"
#include "map_view.h"
#include "phase_clock.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "resource_ids.h"
#include "scn_load.h"
#include "fleet_dialogs.h"
#include "fleet_rules.h"
#include "transport_dialogs.h"
#include "support/dialog_fixtures.h"
#include "support/scn_fixtures.h"
#include "support/shell_pictures.h"
#include "support/temp_program.h"
#include "support/turn_driver.h"

namespace gmfx {

namespace fs = std::filesystem;

// The main screen's pictures from the game folder, beside the scenario.
inline void install_screen_pictures(const testsupport::TempProgram& prog) {
  const std::string game = std::string(MORVEL_GAME_DIR) + "/";
  for (const char* f : {"battle/map.bmp", "battle/map_MAG.bmp", "battle/map_hq.bmp", "battle/layout.bmp",
                        "battle/flag.bmp", "battle/marker.bmp", "battle/weather.bmp", "battle/landmap0.dat"}) {
    if (!fs::exists(game + f)) continue;
    fs::create_directories(fs::path(prog.dir() + f).parent_path());
    fs::copy_file(game + f, prog.dir() + f, fs::copy_options::overwrite_existing);
  }
  if (fs::exists(game + "battle/button"))
    fs::copy(game + "battle/button", prog.dir() + "battle/button",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // The pictures of the command dialogs a click opens.
  for (const char* folder : {"bmp/back", "bmp/button"}) {
    if (!fs::exists(game + folder)) continue;
    fs::create_directories(prog.dir() + folder);
    fs::copy(game + folder, prog.dir() + folder, fs::copy_options::recursive | fs::copy_options::skip_existing);
  }
}

// How the command dialogs the screen opens are answered, and what they saw.
// The fleet command menu presses `menu_press` (its close button unless a
// test says otherwise), the land-battle force is cancelled, the transport
// order presses its execute button (`com34_stop`: its stop button). The
// responders outlive a test, so the record is a static.
struct OrderDialogs {
  int menu_press = IDC_COMSHIP_CLOSE;
  std::vector<std::string> menus;  // titles of the fleet menus shown
  int land_forces = 0;
  bool com34_stop = false;
  int com34_calls = 0;
};
inline OrderDialogs& order_dialogs() {
  static OrderDialogs record;
  return record;
}
inline std::string window_text(HWND h) {
  char buf[128] = {};
  GetWindowTextA(h, buf, sizeof buf);
  return buf;
}
inline void answer_order_dialogs() {
  order_dialogs() = OrderDialogs{};
  platform::DialogResponder menu;
  menu.template_id = IDD_COM_SHIP;
  menu.once = false;
  menu.on_open = [](HWND d) {
    order_dialogs().menus.push_back(window_text(d));
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(order_dialogs().menu_press, BN_CLICKED), 0);
  };
  platform::add_dialog_responder(std::move(menu));
  platform::DialogResponder force;
  force.template_id = IDD_COM10;
  force.once = false;
  force.on_open = [](HWND d) {
    ++order_dialogs().land_forces;
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(1106, BN_CLICKED), 0);
  };
  platform::add_dialog_responder(std::move(force));
  platform::DialogResponder order;
  order.template_id = IDD_COM34;
  order.once = false;
  order.on_shown = [](HWND d) {
    ++order_dialogs().com34_calls;
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(order_dialogs().com34_stop ? IDC_TRANS_B2 : IDC_TRANS_B1, BN_CLICKED), 0);
  };
  platform::add_dialog_responder(std::move(order));
}

class GameMainFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::install_headless();
    platform::message_box_log_clear();
    platform::dialog_failures_clear();
    dialogs_.clear();
    ASSERT_TRUE(scnfx::install_scenario00(prog_, std::string(MORVEL_GAME_DIR) + "/"));
    install_screen_pictures(prog_);
    testsupport::install_shell_pictures(prog_);
    dialogs_.clear();
    ASSERT_TRUE(scn_load("scenario/SC_00.DAT", 2));
    turndrv::reset_clock();
    game_main_seed_fix(7);
    game_main_reset();
    answer_order_dialogs();
    g_map_zoom = 0;
    map_place_names_set(1);
    map_weather_shown_set(0);
    platform::message_box_log_clear();
    dialogs_.clear();
  }
  void TearDown() override { game_main_seed_fix(-1); }

  // Opens the screen, runs `body` on it once it has painted and closes it
  // (unless the body closed it). The dialog's result.
  INT_PTR run(std::function<void(HWND)> body) {
    platform::DialogResponder r;
    r.template_id = IDD_GAME_MAIN;
    r.on_shown = [body](HWND h) {
      body(h);
      // Unless the body ended the campaign, the screen closes here.
      if (end_code == -1) EndDialog(h, 99);
    };
    platform::add_dialog_responder(r);
    dialogs_.clear();
    return game_main_run(nullptr);
  }
  static void command(HWND h, int id) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  static void click(HWND h, int x, int y, WPARAM keys = 0) {
    SendMessageA(h, WM_LBUTTONDOWN, keys | MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(h, WM_LBUTTONUP, keys, MAKELPARAM(x, y));
  }
  std::vector<std::string> told() const { return dialogs_.told(); }

  testsupport::TempProgram prog_;
  // Registered afresh: a test of the program with a CommonDialogs of its
  // own (the route record's) cleared the answers at its close.
  dlgfx::CommonDialogs& dialogs_ = turndrv::dialogs_afresh();
};

// The screen point of a base on the current view.
inline POINT base_point(int b) {
  int sx = bs_data_get(b).x, sy = bs_data_get(b).y;
  world_to_screen(&sx, &sy, g_map_zoom);
  return POINT{sx + 32, sy + 208};
}

// A base of the scenario held by the Allies, road-linked to a Japanese
// base, both on the screen.
inline bool find_road_pair(int* jp, int* allied) {
  for (int a = 0; a < BASE_ON_MAP; ++a) {
    if (!base_in_scenario(a, -1) || bs_data_get(a).nation != 0) continue;
    for (u8 r : bs_data_get(a).road) {
      if (r >= BASE_ON_MAP || bs_data_get(r).nation == 0 || !base_in_scenario(r, -1)) continue;
      const POINT p = base_point(r);
      if (map_area_hit(p.x, p.y) != 0) continue;
      CLICK_UNIT_LIST l;
      const bool alone = map_units_at(p.x, p.y, 0, &l, -1, -1) == 1;
      click_unit_list_free(&l);
      if (!alone) continue;
      *jp = a;
      *allied = r;
      return true;
    }
  }
  return false;
}

}  // namespace gmfx
