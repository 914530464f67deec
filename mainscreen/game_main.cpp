// GAME_MAIN: the screen that hosts a running campaign. Its timer drives the
// phase clock; its buttons and popup menus open the command and report
// screens; its map takes clicks by mode (normal, route input,
// reconnaissance display, target input).
#include "game_main.h"

#include <cstdio>
#include <cstring>

#include "bgm.h"
#include "campaign_state.h"
#include "dev_panel.h"
#include "dlg_base_list.h"
#include "dlg_situation_report.h"
#include "dlg_occupy_info.h"
#include "dlg_damage_report.h"
#include "fleet_lists.h"
#include "geometry.h"
#include "helpers.h"
#include "land_aftermath.h"
#include "land_battle.h"
#include "land_mask.h"
#include "land_trans.h"
#include "main_layout.h"
#include "main_pictures.h"
#include "map_render.h"
#include "map_units.h"
#include "map_view.h"
#include "narration.h"
#include "order_input.h"
#include "officer.h"
#include "overview.h"
#include "perf_tables.h"
#include "phase_clock.h"
#include "production_dialogs.h"
#include "popup_menu.h"
#include "random.h"
#include "resource_ids.h"
#include "route_record.h"
#include "base_dialogs.h"
#include "fleet_dialogs.h"
#include "shell_dialogs.h"
#include "turn_start.h"
#include "weather.h"
#include "window_message.h"
#include "question.h"

namespace {

constexpr UINT_PTR kTimerId = 1;
// The run toggle, the one command that is still carried out as itself while the campaign runs.
constexpr int kRunButton = 1111;

// Where the left button went down. left_click acts only when the release is at the same point, so
// the end of a drag is not taken for a click.
POINT g_press{-1, -1};
UINT_PTR g_timer = 0;
// Negative: the clock seeds the generator. Zero or more: open and a successful save seed with this
// value.
int g_seed_fix = -1;

void button_repaint(HWND w, int id) {
  if (HWND b = GetDlgItem(w, id)) InvalidateRect(b, nullptr, FALSE);
}

// Clears the ship- and submarine-class data sheets of both sides.
void class_doc_clear() {
  CampaignState& c = campaign();
  std::memset(c.ship_doc, 0, sizeof c.ship_doc);
  std::memset(c.subm_doc, 0, sizeof c.subm_doc);
}

void stop_run(HWND w) {
  run_stop();
  button_repaint(w, kRunButton);
}

// The menu opens at the button's upper right corner, in screen coordinates.
void popup_at_button(HWND w, int menu, int id) {
  RECT r{};
  if (HWND b = GetDlgItem(w, id)) GetWindowRect(b, &r);
  popup_menu_track(w, menu, r.right, r.top);
}

// Every answer but yes, a closed question included, counts as no.
int ask(HWND w, const char* text, const char* caption) { return WindowUNION(w, text, caption, 1) == kUnionYes; }

void surrender(HWND w) {
  // The same command accepts a ceasefire once japan_kind2 has reached the scenario's limit and is
  // a surrender below it. In scenario 4 the limit is 10: a value of 10 asks about the ceasefire, 9
  // about surrender. Both end the game with the same code.
  const int scn = scn_no_get();
  const int limit = scn == 5 ? 12 : scn == 4 ? 10 : 5;
  const bool ceasefire = campaign().date.japan_kind2 >= limit;
  const bool yes = ceasefire ? ask(w, "停戦を受け入れますか？", "停戦確認") : ask(w, "本当に降伏しますか？", "降伏確認");
  if (!yes) return;
  end_code = game_end_code(1, 0);
  EndDialog(w, 1);
}

void interrupt(HWND w) {
  if (!ask(w, "本当にゲームを中断しますか？", "ゲーム中断")) return;
  game_main_interrupt(w);
}

// Brings the screen in line with a campaign just loaded. The map pictures come before map_view_set
// because loading them sets the view sizes, and the toggle buttons are repainted because they show
// settings that may have changed with the load.
void after_load(HWND w) {
  bgm_play(campaign().env.track);
  game_caption_set(w);
  map_bmps_load();
  g_map_org_x = g_map_org_y = 0;
  map_views_reset();
  map_view_set(g_map_zoom, 1);
  map_redraw(0);
  ceasefire_seen = 0;
  for (int id = 1119; id <= 1122; ++id) button_repaint(w, id);
}

// The own ship chosen in the list: its fleet's menu or its base's dialog.
void own_ship_open(HWND w, int slot) {
  if (slot < 0 || slot >= SHIP_MAX) return;
  const SHIP_DATA& s = campaign().ship[0][slot];
  // What BEL_VAL counts depends on get_BELONG: a fleet for 0 and 1, a submarine fleet for 2, a
  // base for 3. It is therefore checked against a different limit in each case.
  const int where = s.BEL_VAL;
  switch (s.get_BELONG()) {
    case 0:
    case 1:
      if (where < 0 || where >= TF_MAX) return;
      map_center_on_fleet(where, 0);
      fleet_menu_open(w, where, 0, &g_rute_set);
      break;
    case 2:
      if (where < 0 || where >= SF_MAX) return;
      map_center_on_fleet(where, 1);
      fleet_menu_open(w, where, 1, &g_rute_set);
      break;
    case 3:
      if (where < 0 || where >= BASE_MAX) return;
      map_center_on_bs(where);
      WindowBASE(w, where, &g_rute_set);
      break;
    default:
      break;
  }
}

INT_PTR command(HWND w, int id) {
  // While running every command but the toggle only stops the run.
  if (run_stopped == 0 && id != kRunButton) {
    stop_run(w);
    return 1;
  }
  // During a busy phase commands are dropped, so no dialog can change the campaign halfway through
  // it.
  if (phase_busy == 1) return 0;
  // While a route, a target or the reconnaissance display is active, the commands below 1119 are
  // swallowed. The map toggles from 1119 on stay usable, since the player may need them to find a
  // point.
  if ((main_mode & (MAIN_MODE_ROUTE | MAIN_MODE_RECON | MAIN_MODE_TARGET)) && id < 1119) return 1;
  switch (id) {
    case 1105: WindowDock(w, 0); break;
    case 1106: popup_at_button(w, 0, id); break;
    case 1107: popup_at_button(w, 1, id); break;
    case 1108: popup_at_button(w, 2, id); break;
    case 1109: run_request_turn(); break;
    case 1110: run_request_phase(); break;
    case 1111: run_request_toggle(); break;
    case 1112: {
      const int base = WindowBaseList(w);
      if (base < 0 || base >= BASE_MAX) break;
      map_center_on_bs(base);
      WindowBASE(w, base, &g_rute_set);
      break;
    }
    case 1113: {
      // One number covers both kinds of fleet: 0 to 14 are surface fleets, 15 and up submarine
      // fleets. An answer of 17 is submarine fleet 2; a negative one means that no fleet was
      // chosen.
      const int n = WindowICH03(w);
      if (n < 0) break;
      const int sub = n >= 15 ? 1 : 0;
      const int fleet = sub ? n - 15 : n;
      if (fleet >= (sub ? SF_MAX : TF_MAX)) break;
      map_center_on_fleet(fleet, sub);
      fleet_menu_open(w, fleet, sub, &g_rute_set);
      break;
    }
    case 1114: own_ship_open(w, WindowICH04(w)); break;
    case 1115: WindowICH05(w); break;
    case 1116: WindowICH07(w); break;
    case 1117: WindowICH08(w); break;
    case 1118: popup_at_button(w, 4, id); break;
    case 1119:
      // At zoom 0 the place-name button does nothing. At other zooms the setting changes, but only
      // zoom 1 has the map redrawn for it.
      if (g_map_zoom != 0) {
        map_place_names_set(g_map_place_names == 1 ? 0 : 1);
        if (g_map_zoom == 1) map_redraw(0);
        button_repaint(w, 1119);
      }
      break;
    case 1120:
      map_weather_shown_set(map_weather_shown_get() == 1 ? 0 : 1);
      map_redraw(0);
      button_repaint(w, 1120);
      break;
    case 1121:
      // From zoom 1 the button goes back to the wide view, from any other it zooms in. The
      // place-name button is repainted too, because it works only when the zoom is not 0.
      if (g_map_zoom == 1) {
        map_view_set(0, 0);
        map_redraw(0);
      } else {
        map_zoom_in();
      }
      button_repaint(w, 1119);
      button_repaint(w, 1121);
      break;
    case 1503: WindowOccupyInfo(w); break;
    case 1504: WindowDebug(w); break;
    case 4000: WindowAcPlant(w, 0, 0); break;
    case 4001: WindowPilot(w); break;
    case 4002: WindowCOM06(w); break;
    case 4003: surrender(w); break;
    case 4004: WindowSonngai(w); break;
    case 4005: WindowOccupyInfo(w); break;
    case 4006: WindowKAI02(w); break;
    case 4007: WindowAirDev(w); break;
    case 4014:
      if (WindowSaveGame(w) == 1) {
        game_caption_set(w);
        map_bmps_load();
        // With the mark cleared, an interruption right after this save no longer offers the save
        // list.
        unsaved_run = 0;
        map_redraw(0);
        ceasefire_seen = 0;
        // A scripted campaign reseeds where it saved, as a run loaded from
        // the save does when the screen opens: both go on alike.
        if (g_seed_fix >= 0) kv::srand(static_cast<std::uint32_t>(g_seed_fix));
      }
      break;
    case 4015:
      if (WindowLoadGame(w) == 1) after_load(w);
      break;
    case 4016: WindowLvSel(w, &campaign().level, 1); break;
    case 4017: WindowSystem(w, 1); break;
    case 4018: {
      // The dialog works on a local copy, and what it leaves there is stored in the campaign, from
      // where open and after_load start the music.
      i32 track = campaign().env.track;
      WindowBGMSEL(w, &track);
      campaign().env.track = track;
      break;
    }
    case 4019: interrupt(w); break;
    default: break;  // 4008-4013 and the rest: no action
  }
  return 1;
}

// A message of the target selection, with the screen and the input dialog
// disabled around it.
void target_message(const char* text) {
  rute_input_enable(&g_rute_set, false);
  WindowMessage(text, 0, 0, nullptr, game_main_window());
  rute_input_enable(&g_rute_set, true);
}

// Only asks the input dialog to close. The dialog then posts the same message to this screen,
// which handles it in order_input_message.
void target_end() {
  if (g_rute_set.hWndInput) SendMessageA(g_rute_set.hWndInput, BTMM_SET_TARGET_END, 0, 0);
}

// Reads the road list of the starting base only, so a link counts in the direction in which it is
// entered there.
bool road_linked(int from, int to) {
  if (from < 0 || from >= BASE_MAX) return false;
  for (u8 r : bs_data_get(from).road)
    if (r == to) return true;
  return false;
}

// Turns a click on a base into a land order. A refused target returns with the input still open,
// so that the player can click another base; once an order slot has been asked for, the input ends
// whether or not one was free.
void target_select(HWND w, int x, int y) {
  const int b = base_click_get(x, y);
  if (b < 0 || b >= BASE_MAX) return;
  rute_set_st& rs = g_rute_set;
  const int o = rs.origin;
  const BS_DATA& target = bs_data_get(b);
  char text[128];
  if (rs.organize_kind == RUTE_FROM_BASE) {
    if (b == o) return target_message("発令元の根拠地です。");
    if (target.nation == 0) return target_message("わが国の根拠地です。");
    if (!road_linked(o, b)) {
      std::snprintf(text, sizeof text, "%.16sとは道路が通じていません。", target.name);
      return target_message(text);
    }
    // Weather is tested for attacks overland only; landings and bombardments below do not look at
    // it.
    const int weather = bs_weather_get(b);
    if (weather == 2 || weather == 6 || weather == 7)
      return target_message("荒天のため陸上戦闘を行うことはできません。");
    // The last argument tells what o counts: 0 a base, 1 a fleet. WindowCOM10 gets the same value
    // and must agree with it.
    const int slot = land_order_alloc(o, b, 0, 0);
    if (slot < 0) target_message("次のターンまでこれ以上の陸戦命令は発令できません。");
    else WindowCOM10(w, slot, o, 0);
    target_end();
    return;
  }
  if (rs.organize_kind != RUTE_FROM_TF || o < 0 || o >= TF_MAX) return;
  if (target.nation == 0) return target_message("わが国の根拠地です。");
  TF_DATA& tf = campaign().tf[0][o];
  if (rs.mission == 0) {
    const int slot = land_order_alloc(o, b, 0, 1);
    if (slot < 0) target_message("次のターンまでこれ以上の陸戦命令は発令できません。");
    else WindowCOM10(w, slot, o, 1);
    target_end();
  } else if (rs.mission == 1) {
    // A distance of exactly 30 is still in range, 31 is not.
    if (dist_get(tf.x, tf.y, target.x, target.y) > 30) return target_message("射程外です。");
    // The order goes into the player's own table, as the fleet menu reads it.
    const int slot = land_order_alloc(o, b, 0, 1);
    if (slot < 0) {
      target_message("次のターンまでこれ以上の陸戦命令は発令できません。");
    } else {
      LAND_ORDER& order = campaign().land_order[0][slot];
      // An order already marked as a landing is not turned into a bombardment as well.
      if (order.get_landing()) {
        target_message("これ以上陸戦命令は発令できません。");
      } else {
        std::snprintf(text, sizeof text, "%.16sに艦砲射撃を実行！", target.name);
        // The input dialog stays disabled while the narration shows, so it cannot be closed or
        // clicked before the order is written.
        rute_input_enable(&rs, false);
        narration(24, text, w);
        rute_input_enable(&rs, true);
        order.set_in_use(1);
        order.set_bombard(1);
        // The fleet's planned waypoints are wiped once the bombardment is ordered.
        for (WAYPOINT& p : tf.way) p = WAYPOINT{-1, -1};
      }
    }
    target_end();
  }
}

void left_click(HWND w, int x, int y) {
  // Comes before every early return, so that a map-painting stroke ends with the button even when
  // the click itself is ignored.
  landmap_paint_end();
  if (run_stopped == 0) {
    stop_run(w);
    return;
  }
  // map_area_hit gives 0 for a point inside the map, so anything else is a click beside it.
  if (phase_busy == 1 || x != g_press.x || y != g_press.y || map_area_hit(x, y) != 0) return;
  if (main_mode == 0) {
    map_unit_click(x, y, &g_rute_set);
  } else if (main_mode & MAIN_MODE_ROUTE) {
    // Other kinds of order use the route mode without taking points from the map.
    if (g_rute_set.order_kind != RUTE_ORDER_ROUTE) return;
    if (g_rute_set.unit_kind == RUTE_UNIT_AF) click_rute_af(&g_rute_set, x, y);
    else click_rute_fleet(&g_rute_set, x, y);
  } else if (main_mode & MAIN_MODE_RECON) {
    // The reconnaissance display takes no clicks.
  } else if (main_mode & MAIN_MODE_TARGET) {
    target_select(w, x, y);
  }
}

INT_PTR right_click(HWND w, WPARAM keys) {
  // A right-button drag scrolled the map; its release must not remove a waypoint or end an input
  // too.
  if (map_drag_end()) return 1;
  if (run_stopped == 0) {
    stop_run(w);
    return 1;
  }
  rute_set_st& rs = g_rute_set;
  if (main_mode == MAIN_MODE_ROUTE) {
    rute_point_remove_last(&rs);
    // The pursuit goes with the point: neither the fleet nor the route
    // decided later keeps it.
    if (rs.unit_kind != RUTE_UNIT_AF) rs.follow_side = rs.follow_index = -1;
    // The fleet's own record holds the pursuit as well, and click_rute_fleet asks about it there;
    // left set, the next click would ask to give up a target already dropped.
    if (rs.unit_kind == RUTE_UNIT_TF && rs.organize_no >= 0 && rs.organize_no < TF_MAX) {
      TF_DATA& tf = campaign().tf[0][rs.organize_no];
      tf.pursue_side = tf.pursue_index = -1;
    } else if (rs.unit_kind == RUTE_UNIT_SF && rs.organize_no >= 0 && rs.organize_no < SF_MAX) {
      SF_DATA& sf = campaign().sf[0][rs.organize_no];
      sf.pursue_side = sf.pursue_index = -1;
    }
    rute_dist_check(&rs);
    map_redraw(0);
    if (rs.hWndInput) InvalidateRect(rs.hWndInput, nullptr, FALSE);
  }
  const bool shift = (keys & MK_SHIFT) != 0 || GetKeyState(VK_SHIFT) < 0;
  // The mouse message carries Shift and Ctrl but has no flag for Alt, so Alt is read from the key
  // state alone.
  const bool ctrl = (keys & MK_CONTROL) != 0 || GetKeyState(VK_CONTROL) < 0;
  if (main_mode == 0 && shift && ctrl && GetKeyState(VK_MENU) < 0) WindowINCHIKI(w);
  if (main_mode & MAIN_MODE_TARGET) target_end();
  return 1;
}

// Prepares the campaign screen, and the order matters. The window is registered first because the
// layout looks it up to place the buttons, the generator is seeded before turn_start so that a
// fixed seed covers its draws too, and the timer starts only after that, so no tick runs the clock
// during the start of the turn.
INT_PTR open(HWND w) {
  game_main_window_set(w);
  main_mode = 0;
  unsaved_run = 0;
  bgm_play(campaign().env.track);
  game_caption_set(w);
  if (g_seed_fix >= 0) kv::srand(static_cast<std::uint32_t>(g_seed_fix));
  else rand_reseed_sec();
  ceasefire_seen = 0;
  // The campaign opens standing still; the player starts the clock.
  run_stopped = 1;
  rute_set_reset(&g_rute_set);
  game_main_layout();
  map_redraw(1);
  ShowWindow(w, SW_SHOW);
  UpdateWindow(w);
  // A loaded game goes on exactly as it was saved.
  if (just_loaded != 1) turn_start();
  g_timer = SetTimer(w, kTimerId, 100, nullptr);
  if (g_timer == 0) {
    MessageBoxA(GetActiveWindow(), "タイマを設定することができません", "ERROR", MB_OK | MB_ICONWARNING);
    // The dialog closes with 0. WM_DESTROY still runs teardown, which skips KillTimer for a timer
    // of 0.
    EndDialog(w, 0);
    return 1;
  }
  phase_state_init();
  popup_menu_init(w);
  // The land battles' march is drawn on this screen's map.
  land_march_hook_set(map_march_anim);
  return 1;
}

// Undoes open: pictures and menus are freed, and the window and the march hook are unset, so that
// later code finds no screen to draw on.
void teardown(HWND w) {
  popup_menu_free();
  overview_free();
  main_pictures_free();
  class_doc_clear();
  GetSystemMenu(w, TRUE);
  if (g_timer) KillTimer(w, kTimerId);
  g_timer = 0;
  game_main_window_set(nullptr);
  land_march_hook_set(nullptr);
}

// Copies the ready-made picture to the window; all drawing happens in p.screen beforehand.
// BeginPaint and EndPaint run even without a picture, as otherwise Windows would send WM_PAINT
// again without end.
void paint(HWND w) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  MainPictures& p = main_pictures();
  if (p.screen.IsValid()) {
    BitmapDC screen(p.screen);
    BitBlt(dc, 0, 0, 1024, 768, screen, 0, 0, SRCCOPY);
  }
  EndPaint(w, &ps);
}

}  // namespace

void game_main_seed_fix(int seed) { g_seed_fix = seed; }

void game_main_interrupt(HWND w) {
  // The save list is an offer: the screen closes whatever the player does there.
  if (unsaved_run == 1) WindowSaveGame(w);
  EndDialog(w, 1);
  // EndDialog only marks the dialog for closing, so the code is set before the caller of the modal
  // dialog can read it.
  end_code = 7;
  land_trans_clear();
}

INT_PTR CALLBACK DlgGameMain(HWND w, UINT msg, WPARAM wparam, LPARAM lparam) {
  // The casts keep the sign: a point left of or above the window arrives as 0xFFFF, for example,
  // and must become -1, not 65535.
  const int x = static_cast<short>(LOWORD(lparam));
  const int y = static_cast<short>(HIWORD(lparam));
  switch (msg) {
    case WM_INITDIALOG:
      return open(w);
    case WM_DESTROY:
      teardown(w);
      return 1;
    case WM_PAINT:
      paint(w);
      return 1;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      // Menu items and buttons share this message; popup_menu_draw returns false for what is not
      // its own, which is then drawn as a button.
      if (!popup_menu_draw(item)) toggle_button_draw(item, (item->itemState & ODS_SELECTED) ? 1 : 0);
      return 1;
    }
    case WM_MEASUREITEM:
      popup_menu_measure(reinterpret_cast<MEASUREITEMSTRUCT*>(lparam));
      return 1;
    case WM_CLOSE:
      return 1;  // the screen cannot be closed from its frame
    case WM_COMMAND:
      return command(w, LOWORD(wparam));
    case WM_TIMER:
      phase_proc(w);
      return 1;
    case WM_MOUSEMOVE: {
      const auto keys = static_cast<unsigned>(wparam);
      const bool painting = g_land_map.PaintFlags() != 0;
      if (painting) landmap_paint_move(keys, x, y);
      // overview_drag stands first so that it is called during painting too. Either one redraws
      // the whole map; otherwise the move may scroll the map and updates the cursor line.
      if (overview_drag(keys, x, y) || painting) {
        map_redraw(0);
      } else {
        map_drag_move(keys, x, y);
        map_cursor_info(x, y);
      }
      return 1;
    }
    case WM_LBUTTONDOWN:
      g_press = POINT{x, y};
      landmap_paint_start(static_cast<unsigned>(wparam), x, y);
      if (overview_press(x, y)) map_redraw(0);
      return 0;
    case WM_LBUTTONUP:
      left_click(w, x, y);
      return 1;
    case WM_RBUTTONDOWN:
      map_drag_start(x, y);
      return 1;
    case WM_RBUTTONUP:
      return right_click(w, wparam);
    case WM_LAND_INNING_RESUME:
      return land_inning_resume(w, msg, lparam);
    case WM_LAND_ORDER_BATTLE:
      return land_order_battle(w, msg, lparam);
    case WM_PHASE_END:
      return phase_end_proc(w, msg, wparam, lparam);
    default:
      // The BTMM_* messages of the route, target and display inputs.
      return order_input_message(w, msg, &g_rute_set) ? 1 : 0;
  }
}

INT_PTR game_main_run(HWND owner) {
  return DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_GAME_MAIN), owner, DlgGameMain, 0);
}
