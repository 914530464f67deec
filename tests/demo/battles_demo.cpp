// morvel_battles_demo: the land, submarine, fleet and bombardment screens
// and the air battles' screens with a battle each on the SDL front end,
// written to <out>/<template id>_bat_<name>.png whenever a dialog over them
// has painted:
// the land battle's command dialog, the narrations and messages, the loss
// summary; and the air screens also while they count down and explode.
//
//   morvel_battles_demo <out folder>

#include <cstdio>
#include <cstring>
#include <string>

#include "air_screens.h"
#include "battle_openers.h"
#include "campaign_state.h"
#include "combat/battle_fixtures.h"
#include "demo_screen.h"
#include "platform/backend.h"
#include "platform/dialog_responders.h"
#include "platform/headless.h"
#include "platform/win32.h"
#include "resource_ids.h"
#include "support/screen_layout.h"

namespace {

std::string g_out;
std::string g_battle;
int g_shot = 0;

void shoot(int id, int close, bool click) {
  platform::DialogResponder r;
  r.template_id = id;
  r.once = false;
  r.on_shown = [close, click](HWND h) {
    screens::picture_and_faults(g_out, h, "bat_" + g_battle + "_" + std::to_string(++g_shot));
    if (click)
      PostMessageA(h, WM_LBUTTONUP, 0, 0);
    else
      PostMessageA(h, WM_COMMAND, static_cast<WPARAM>(close), 0);
  };
  platform::add_dialog_responder(r);
}

void start(const char* name) {
  g_battle = name;
  g_shot = 0;
}

// The battle screen's own procedure, wrapped: once a watched screen's
// first message has shown, every `g_every`-th paint of it (a count-down
// frame, an explosion) is a shot, five at most; a message starts them
// again.
DLGPROC g_screen_proc = nullptr;
HWND g_screen = nullptr;
int g_paints = 0;
int g_moving_shots = 0;
int g_every = 8;
int g_frame_shot = 0;

INT_PTR CALLBACK watched(HWND h, UINT m, WPARAM w, LPARAM l) {
  const INT_PTR r = g_screen_proc != nullptr ? g_screen_proc(h, m, w, l) : FALSE;
  if (m == WM_PAINT && h == g_screen && g_moving_shots > 0 && ++g_paints % g_every == 0) {
    screens::picture_and_faults(g_out, h, "bat_" + g_battle + "_frame" + std::to_string(++g_frame_shot));
    --g_moving_shots;
  }
  return r;
}

// From the next message on, five shots while the screen runs, one per
// `every` paints.
void watch_from_next_message(int every = 8) {
  g_moving_shots = -5;
  g_every = every;
  g_frame_shot = 0;
}


}  // namespace

int main(int argc, char** argv) {
  g_out = argc > 1 ? argv[1] : ".";
  demo::start_in_game_folder("morvel_battles_demo");
  fx::empty_campaign();
  CampaignState& c = campaign();
  c.env.voice = 0;
  c.env.movies = 0;
  c.env.tactical = 0;

  platform::DialogResponder run;
  run.template_id = IDD_BAT06;
  run.once = false;
  run.on_open = [](HWND h) {
    g_screen = h;
    g_screen_proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(h, DWLP_DLGPROC));
    SetWindowLongPtrA(h, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(&watched));
  };
  platform::add_dialog_responder(run);
  // The first message of a watched screen starts its shots.
  platform::DialogResponder first;
  first.template_id = IDD_WIN_MSG;
  first.once = false;
  first.on_shown = [](HWND h) {
    screens::picture_and_faults(g_out, h, "bat_" + g_battle + "_" + std::to_string(++g_shot));
    if (g_moving_shots < 0) {
      g_moving_shots = -g_moving_shots;
      g_paints = 0;
    } else if (g_every < 8) {
      // The interception: each phase's count-down follows a message.
      g_moving_shots = 3;
      g_paints = 0;
    }
    PostMessageA(h, WM_COMMAND, static_cast<WPARAM>(IDC_MSG_OK), 0);
  };
  platform::add_dialog_responder(first);
  shoot(IDD_BTLCOM, IDC_BTLCOM_GO, false);
  shoot(IDD_BAT09, 0, true);
  // The sortie clips play in the movie window: the first is looked at,
  // each is closed once it shows.
  platform::DialogResponder clip;
  clip.template_id = IDD_OPENING;
  clip.once = false;
  clip.on_shown = [](HWND h) {
    static bool seen = false;
    if (!seen) screens::picture_and_faults(g_out, h, "bat_sortie_clip");
    seen = true;
    PostMessageA(h, WM_COMMAND, IDOK, 0);
  };
  platform::add_dialog_responder(clip);

  // Fleet battle: a battleship and two destroyers against a cruiser and
  // four destroyers.
  start("fleet");
  btlfx::war_class(0, 0, TYPE_BATTLESHIP, 1200, 180, 60, 0, 0, 26, 4);
  btlfx::war_class(0, 1, TYPE_DESTROYER, 120, 14, 8, 60, 4, 35, 8);
  btlfx::war_class(1, 2, TYPE_HEAVY_CRUISER, 600, 60, 30, 0, 2, 32, 20);
  btlfx::war_class(1, 3, TYPE_DESTROYER, 110, 12, 8, 40, 5, 36, 21);
  fx::fleet(0, 0, "第一艦隊").stance = 6;
  fx::fleet(1, 1, "TF-16").stance = 7;
  btlfx::fleet_ship(0, 0, 0, 0, ST_INTACT, "大和");
  btlfx::fleet_ship(0, 0, 1, 1, ST_INTACT, "雪風");
  btlfx::fleet_ship(0, 0, 2, 1, ST_LIGHT, "磯風");
  btlfx::fleet_ship(1, 1, 100, 2, ST_INTACT, "Portland");
  for (int i = 0; i < 4; ++i) btlfx::fleet_ship(1, 1, 101 + i, 3, ST_INTACT, "DD");
  kv::srand(8);
  WindowBAT08(0, 1, 0);

  // Submarine battle: three Japanese boats against an Allied convoy.
  start("sub");
  btlfx::convoy_under_attack();
  kv::srand(5);
  WindowBAT07(3, 2, 0);

  // Bombardment of an Allied airfield.
  start("bombard");
  btlfx::war_class(0, 5, TYPE_BATTLESHIP, 1000, 120, 60, 0, 0, 26, 5);
  fx::fleet(0, 4, "第三戦隊").target = 2;
  btlfx::fleet_ship(0, 4, 20, 5, ST_INTACT, "金剛");
  btlfx::fleet_ship(0, 4, 21, 5, ST_INTACT, "榛名");
  BS_DATA& base = fx::base(20, 2, "ガダルカナル");
  base.defences = 20;
  base.af_cap = 60;
  base.troops[0] = 12;
  base.troops[1] = 4;
  base.troops[2] = 3;
  fx::ac_type(1, 3, 0, 0);
  std::snprintf(c.ac_type[1][3].name, sizeof c.ac_type[1][3].name, "F4F-4");
  fx::stack(base.ac[0], 3, 24);
  kv::srand(2);
  WindowBAT17(4, 20, 0);

  // Land battle over a second-class road.
  start("land");
  btlfx::land_attack(10, "ブナ", 180, 30, "ポートモレスビー", 120, 60, 1);
  kv::srand(4);
  WindowBAT05(0, 0);

  // The air battles: a Japanese raid on the Allied base "Wake" and its
  // fleet, an Allied raid met by Japanese fighters, Allied search planes
  // over Japanese boats.
  const auto raid = [&] {
    fx::empty_campaign();
    fx::idle_production();
    c.env.voice = 0;
    c.env.movies = 0;
    c.env.tactical = 0;
    btlfx::air_raid_on(1);
    const int b = btlfx::air_allied_base();
    btlfx::air_ships_in_port(b);
    return b;
  };
  const std::pair<const char*, void (*)(int, int, int)> strikes[] = {
      {"air_airfield", WindowBAT10}, {"air_troops", WindowBAT11}, {"air_port", WindowBAT12},
      {"air_factory", WindowBAT13},  {"air_defences", WindowBAT14}};
  for (const auto& [name, open] : strikes) {
    start(name);
    const int b = raid();
    watch_from_next_message();
    kv::srand(1941);
    open(0, b, 0);
  }
  start("air_fleet");
  raid();
  btlfx::air_target_fleet();
  kv::srand(1941);
  WindowBAT06(0, 2, 0);

  start("air_intercept");
  fx::empty_campaign();
  btlfx::air_raid_on(0);
  fx::formation(0, 5, 0, 0, {fx::member(btlfx::air::FIGHTER, {6, 4, 2, 0})});
  watch_from_next_message(2);
  kv::srand(1941);
  WindowBAT15(5, 0, 0, 0);

  start("air_search");
  fx::empty_campaign();
  btlfx::air_hunted_boats();
  AF_MEMBER m[2] = {fx::member(btlfx::air::RECON, {2}), fx::member(btlfx::air::BOMBER, {2, 2, 1, 0})};
  kv::srand(1941);
  WindowBAT20(1, 2, m, 3);
  return 0;
}
