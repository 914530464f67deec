/*
 * Builds the main screen and handles its map clicks while a route is being entered. Pictures live
 * in one shared MainPictures: the loaders fill it, drawing goes into its screen bitmap, and the
 * window is repainted from that. A route click adds a waypoint on trial, checks it, and then keeps
 * it, takes it back or asks about entering port or landing; yes posts the end of the route to the
 * input dialog. Questions disable that dialog while they are open. The mouse position and the unit
 * below it are written into the same screen bitmap.
 */
#include "main_layout.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "campaign_state.h"
#include "dlg_back.h"
#include "game_main.h"
#include "hit_list.h"
#include "kv_error.h"
#include "land_mask.h"
#include "main_pictures.h"
#include "map_render.h"
#include "map_units.h"
#include "map_view.h"
#include "narration.h"
#include "officer.h"
#include "overview.h"
#include "res_path.h"
#include "route_record.h"
#include "strength.h"
#include "ac_stack.h"
#include "unit_choice.h"
#include "window_message.h"
#include "question.h"

// -1 until map_bmps_load has run for the first time.
int g_map_loaded_class = -1;

MainPictures& main_pictures() {
  static MainPictures pictures;
  return pictures;
}

// Empties the pictures but keeps the object, so a later load can fill it again; world_maps_load
// notices the freed maps by IsValid.
void main_pictures_free() {
  MainPictures& p = main_pictures();
  for (kvCBitmap* b : {&p.screen, &p.surface, &p.flag, &p.marker, &p.weather, &p.map_wide, &p.map_mag}) b->Free();
  p.clean.reset();
  for (kvCBitmap& b : p.button) b.Free();
}

namespace {

// Places are pixels in the 1024 x 768 screen.
struct ButtonPlace {
  int id, x, y, w, h;
};
constexpr ButtonPlace kButtons[] = {
    {1105, 544, 40, 72, 32},   {1106, 544, 72, 72, 32},   {1107, 544, 104, 72, 32},  {1108, 544, 136, 72, 32},
    {1109, 632, 8, 64, 56},    {1110, 712, 8, 64, 56},    {1111, 792, 8, 64, 56},    {1112, 872, 8, 144, 32},
    {1113, 872, 40, 144, 32},  {1114, 872, 72, 144, 32},  {1115, 872, 104, 144, 32}, {1116, 872, 136, 144, 32},
    {1117, 872, 168, 144, 32}, {1118, 288, 168, 128, 32}, {1119, 432, 32, 64, 24},   {1120, 432, 80, 64, 24},
    {1121, 432, 128, 64, 48},
};

// The command buttons never show the keyboard focus (their pictures show
// only the toggles), so to the dialog manager they are no push buttons:
// Enter goes to the screen's default command, never to whichever button was
// clicked last (a second Enter after a message would start or stop a run),
// and Space, which a focused button takes as a press, presses nothing.
WNDPROC g_button_proc = nullptr;

LRESULT CALLBACK main_button_proc(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_GETDLGCODE) return DLGC_BUTTON;
  if ((msg == WM_KEYDOWN || msg == WM_KEYUP) && wparam == VK_SPACE) return 0;
  if (msg == WM_CHAR && wparam == ' ') return 0;
  return CallWindowProcA(g_button_proc, h, msg, wparam, lparam);
}

void main_button_subclass(HWND button) {
  const auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(button, GWLP_WNDPROC));
  // The layout may run again on the same buttons. Storing our own procedure as the former one
  // would make main_button_proc call itself without end.
  if (proc == main_button_proc) return;
  g_button_proc = proc;
  SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(main_button_proc));
}

void load_picture(kvCBitmap& bitmap, const char* name) {
  // The old picture goes first, so after a failed load the bitmap is empty rather than outdated.
  bitmap.Free();
  bitmap.Load(ClsResPath(name), 0);
}

// Pictures of the main screen; a missing one is reported by the loader and
// leaves that picture empty.
void load_reported(kvCBitmap& bitmap, const char* name) {
  try {
    load_picture(bitmap, name);
  } catch (kvCError* e) {
    e->Report(GetActiveWindow(), nullptr);
    // The error is thrown as a pointer, and whoever catches it has to delete it.
    delete e;
  }
}

// The routed fleet's pursuit pair.
i16* pursuit_of(const rute_set_st* rs) {
  // Gives the address of pursue_side, and callers reach the index as element 1, so the two fields
  // must stay next to each other. Air formations and numbers out of range give null.
  if (rs->unit_kind == RUTE_UNIT_TF && rs->organize_no >= 0 && rs->organize_no < TF_MAX)
    return &campaign().tf[0][rs->organize_no].pursue_side;
  if (rs->unit_kind == RUTE_UNIT_SF && rs->organize_no >= 0 && rs->organize_no < SF_MAX)
    return &campaign().sf[0][rs->organize_no].pursue_side;
  return nullptr;
}

void message(const rute_set_st* rs, const char* text) {
  rute_input_enable(rs, false);
  WindowMessage(text, 0, 0, nullptr, game_main_window());
  rute_input_enable(rs, true);
}

bool ask(const rute_set_st* rs, const char* text, const char* caption) {
  rute_input_enable(rs, false);
  // A question with a caption passes 1 as the last argument, one without passes 0.
  const bool yes = WindowUNION(game_main_window(), text, caption, caption ? 1 : 0) == kUnionYes;
  rute_input_enable(rs, true);
  return yes;
}

void post_route_end(const rute_set_st* rs) {
  // Posted, not sent: the click handler finishes its repaint and frees its list before the dialog
  // acts on the end of the route.
  if (rs->hWndInput) PostMessageA(rs->hWndInput, BTMM_SET_RUTE_END, 0, 0);
}

void route_repaint(const rute_set_st* rs) {
  map_redraw(0);
  if (rs->hWndInput) InvalidateRect(rs->hWndInput, nullptr, FALSE);
}

// The fleet's size in port units: the class sizes of its ships.
int fleet_size(const rute_set_st* rs) {
  return rs->unit_kind == RUTE_UNIT_SF ? sf_durability_get(rs->organize_no, 0) : tf_durability_get(rs->organize_no, 0);
}

u8* fleet_dest(const rute_set_st* rs) {
  // Does not check organize_no; click_rute_fleet has already done so through pursuit_of.
  if (rs->unit_kind == RUTE_UNIT_TF) return &campaign().tf[0][rs->organize_no].dest;
  return &campaign().sf[0][rs->organize_no].dest;
}

// A Japanese base clicked as a fleet's waypoint: the port questions.
void fleet_port_entry(rute_set_st* rs, int base) {
  const BS_DATA& b = bs_data_get(base);
  // Fleets from TF_COMBAT_MAX on are transport fleets, with a transport order each.
  const bool transport = rs->unit_kind == RUTE_UNIT_TF && rs->organize_no >= TF_COMBAT_MAX;
  char text[128];
  if (transport && rs->origin == base) {
    message(rs, "輸送元根拠地です。他の根拠地を指定してください。");
    rute_error_msg(rs, 0);
    return;
  }
  // A port_cap of -1 sets no limit. With 10, a fleet of size 10 may enter and one of 12 may not. 0
  // is tested on its own so that a fleet of size 0 is refused there too.
  if (b.port_cap != -1 && (b.port_cap == 0 || b.port_cap < fleet_size(rs))) {
    std::snprintf(text, sizeof text, "艦隊が大きすぎて%.16sには入港できません。", b.name);
    message(rs, text);
    return;
  }
  std::snprintf(text, sizeof text, "%.16sに入港しますか？", b.name);
  if (!ask(rs, text, nullptr)) {
    *fleet_dest(rs) = 255;
    // The waypoint stays on the route, only without a port as its destination, and the input goes
    // on.
    return;
  }
  *fleet_dest(rs) = static_cast<u8>(base);
  if (transport) {
    // Transport orders count from the first transport fleet: fleet TF_COMBAT_MAX has order 0.
    TRANS_ORDER& o = campaign().trans_order[0][rs->organize_no - TF_COMBAT_MAX];
    o.dest = static_cast<u8>(base);
    o.set_origin(rs->origin);
  }
  post_route_end(rs);
}

// Saves the end point of leg 9 before a waypoint is added on trial, so that rute_point_give_back
// can restore it. Must be called before rute_point_add.
void remember_leg9(const rute_set_st* rs, i16 saved[2]) {
  saved[0] = rs->leg[9][2];
  saved[1] = rs->leg[9][3];
}

// Asked after a trial waypoint. If leg 9 is still empty the callers refuse with rute_error_msg,
// otherwise they restore the saved end point.
bool leg9_free(const rute_set_st* rs) { return rs->leg[9][2] == -1; }

void air_range_refused() { narration(10, "航続距離が足りません。", game_main_window()); }

// A map point too far for the formation's range: the route input stays
// closed while the player is told, and the waypoint is removed again.
void map_point_out_of_range(rute_set_st* rs) {
  rute_input_enable(rs, false);
  air_range_refused();
  rute_input_enable(rs, true);
  rute_error_msg(rs, 0);
}

}  // namespace

bool main_buttons_load() {
  MainPictures& p = main_pictures();
  // File numbers start at 1 and the array at 0: M_BUT01.bmp goes into button[0].
  for (int n = 1; n <= MAIN_BUTTON_PICTURES; ++n) {
    char name[40];
    std::snprintf(name, sizeof name, "battle/button/M_BUT%02d.bmp", n);
    load_reported(p.button[n - 1], name);
  }
  return true;
}

namespace {

// The maps are the same files in every campaign and are only drawn from:
// decoded once (a load after a load keeps them), again after the screen
// freed them or when one could not be read. Read ahead of the screen, a
// map that cannot be read is left to the screen's own load to report.
void world_maps_load(bool report) {
  MainPictures& p = main_pictures();
  for (auto [map, name] : {std::pair{&p.map_wide, "battle/map.bmp"}, std::pair{&p.map_mag, "battle/map_MAG.bmp"}}) {
    // A map already decoded is kept, which makes repeated calls cheap.
    if (map->IsValid()) continue;
    if (report) {
      load_reported(*map, name);
      continue;
    }
    try {
      load_picture(*map, name);
    } catch (kvCError* e) {
      // Dropped without a message; the picture stays empty, so the next reporting load tries it
      // again.
      delete e;
    }
  }
}

}  // namespace

void world_maps_prepare() { world_maps_load(false); }

void world_maps_release() {
  MainPictures& p = main_pictures();
  p.map_wide.Free();
  p.map_mag.Free();
}

// Without an open screen there is nothing to restore; the maps then load when it next opens.
void world_maps_restore() {
  if (game_main_window()) world_maps_load(true);
}

bool map_bmps_load() {
  MainPictures& p = main_pictures();
  world_maps_load(true);
  // The view sizes follow the pictures. If one failed to load, its view keeps the size it had.
  if (p.map_wide.IsValid()) view_size_set(VIEW_WIDE, p.map_wide.GetWidth(), p.map_wide.GetHeight());
  if (p.map_mag.IsValid()) view_size_set(VIEW_MAG, p.map_mag.GetWidth(), p.map_mag.GetHeight());
  landmap_load(0);
  g_map_loaded_class = 2;
  return true;
}

bool game_main_layout() {
  // The screen draws its lines in the game's fonts, also where start-up has
  // not run (tests, tools).
  fonts_create();
  HWND main = game_main_window();
  // Without a window the placing is skipped, but the pictures still load.
  if (main) {
    MoveWindow(main, 0, 0, 1024, 768, FALSE);
    for (const ButtonPlace& b : kButtons) {
      if (HWND h = GetDlgItem(main, b.id)) {
        MoveWindow(h, b.x, b.y, b.w, b.h, FALSE);
        main_button_subclass(h);
      }
    }
    // These two are hidden although command still answers their numbers.
    for (int id : {1503, 1504})
      if (HWND h = GetDlgItem(main, id)) ShowWindow(h, SW_HIDE);
  }
  main_buttons_load();
  map_bmps_load();
  MainPictures& p = main_pictures();
  // The layout picture is loaded several times on purpose: screen is drawn over, while clean stays
  // untouched and serves to wipe old text from screen.
  load_reported(p.screen, "battle/layout.bmp");
  load_reported(p.surface, "battle/layout.bmp");
  map_screen_hooks_set(MapScreenHooks{map_redraw, af_mark_draw, date_disp, inning_disp});
  p.clean.reset();
  try {
    p.clean = kvCBitmap().LoadShared(ClsResPath("battle/layout.bmp"), 0);
  } catch (kvCError* e) {
    e->Report(GetActiveWindow(), nullptr);
    delete e;
  }
  load_reported(p.flag, "battle/flag.bmp");
  load_reported(p.marker, "battle/marker.bmp");
  load_reported(p.weather, "battle/weather.bmp");
  // The view is set last, since it needs the sizes that map_bmps_load has taken from the pictures.
  g_map_org_x = g_map_org_y = 0;
  overview_prepare();
  map_view_set(g_map_zoom, 1);
  return true;
}

// Returns 0 for inside and -1 for outside. The right and bottom edges still count as inside,
// unlike in map_cursor_info.
int map_area_hit(int x, int y) {
  return MAP_AREA_X <= x && x <= MAP_AREA_X + MAP_AREA_W && MAP_AREA_Y <= y && y <= MAP_AREA_Y + MAP_AREA_H ? 0 : -1;
}

int af_land_question(HWND owner, const CLICK_UNIT& unit) {
  char text[96];
  if (unit.kind == CLICK_BASE) {
    std::snprintf(text, sizeof text, "%.16sに着陸させますか？", bs_data_get(unit.index).name);
  } else if (unit.kind == CLICK_TF) {
    std::snprintf(text, sizeof text, "%.20sに着艦させますか？", campaign().tf[side_of(unit.side)][unit.index].name);
  } else {
    std::snprintf(text, sizeof text, "%.20sに着艦させますか？", campaign().sf[0][unit.index].name);
  }
  // 0 means yes; any other answer gives 6.
  return WindowUNION(owner, text, nullptr, 0) == kUnionYes ? 0 : 6;
}

// A fleet's route click. A unit under the mouse becomes a waypoint with port entry or pursuit,
// empty map a plain point. Every point must pass the land check first and the range check second;
// both look at the whole route, which is why the point is added before they run.
void click_rute_fleet(rute_set_st* rs, int x, int y) {
  i16* pursuit = pursuit_of(rs);
  if (!pursuit) return;
  if (pursuit[0] != -1 || pursuit[1] != -1) {
    if (!ask(rs, "航路を再設定すると現在の追尾目標は解除されます。続けますか？", "確認")) return;
    // The last waypoint stood for the pursued target and goes with it: with count 3, leg[2] loses
    // its end point and count becomes 2.
    if (rs->count > 0) {
      rs->count -= 1;
      rs->leg[rs->count][2] = rs->leg[rs->count][3] = -1;
    }
    pursuit[0] = pursuit[1] = -1;
  }
  CLICK_UNIT_LIST list;
  const bool transport = rs->unit_kind == RUTE_UNIT_TF && rs->organize_no >= TF_COMBAT_MAX;
  if (map_units_at(x, y, UNITS_OWN | UNITS_ALLIED, &list, rs->unit_kind, rs->organize_no) > 0) {
    // A single unit is taken without a question. A cancelled choice gives -1, which leaves the
    // route as it was.
    const int choice = WindowCOM47(&list);
    if (choice >= 0 && choice < list.count) {
      CLICK_UNIT unit = list.click_unit[choice];
      i16 saved[2];
      remember_leg9(rs, saved);
      // 0 means that no point was added, so there is nothing to check or repaint; the list still
      // has to be freed.
      if (rute_point_add(rs, &unit) == 0) {
        click_unit_list_free(&list);
        return;
      }
      if (route_leg_check(rs->leg, 0) == -1) {
        if (leg9_free(rs)) rute_error_msg(rs, 3);
        else rute_point_give_back(rs, saved);
      } else if (rute_dist_check(rs) == 0) {
        if (leg9_free(rs)) rute_error_msg(rs, 1);
        else rute_point_give_back(rs, saved);
      } else if (unit.kind == CLICK_BASE) {
        // The trial point is taken back and entered again for good, now that the checks have
        // passed.
        rute_point_give_back(rs, saved);
        rute_point_add(rs, &unit);
        // The port questions come only at own bases (nation 0); another base remains a plain
        // waypoint.
        if (bs_data_get(unit.index).nation == 0) fleet_port_entry(rs, unit.index);
      } else if (unit.kind == CLICK_TF) {
        rute_point_give_back(rs, saved);
        rute_point_add(rs, &unit);
        // A "no" to following leaves the waypoint and goes on with the route.
        if (unit.kind == CLICK_TF && !transport) post_route_end(rs);
      }
    }
  } else if (x < MAP_AREA_X + MAP_AREA_W && y > MAP_AREA_Y - 1) {
    // The map area's corner is subtracted first: the conversion expects a point within the map
    // view.
    const POINT w = map_point_to_world(POINT{x - MAP_AREA_X, y - MAP_AREA_Y});
    if (rute_point_enter(rs, w.x, w.y)) {
      if (route_leg_check(rs->leg, 0) == -1) {
        message(rs, "航路上に陸地があります(通過不可)");
        rute_error_msg(rs, 0);
      } else if (rute_dist_check(rs) == 0) {
        map_point_out_of_range(rs);
      }
    }
  }
  route_repaint(rs);
  click_unit_list_free(&list);
}

// An air formation's route click. It works like the fleet's, but without a land check, since
// aircraft cross land, and without a pursuit. The route ends when the player agrees to land on the
// clicked base or fleet.
void click_rute_af(rute_set_st* rs, int x, int y) {
  const int af = rs->organize_no;
  if (af < 0 || af >= AF_MAX) return;
  AF_DATA& formation = campaign().af[0][af];
  CLICK_UNIT_LIST list;
  if (map_units_at(x, y, UNITS_OWN | UNITS_ALLIED, &list, -1, -1) > 0) {
    const int choice = WindowCOM47(&list);
    if (choice >= 0 && choice < list.count) {
      CLICK_UNIT unit = list.click_unit[choice];
      i16 saved[2];
      remember_leg9(rs, saved);
      if (rute_point_add(rs, &unit) != 0) {
        if (rute_dist_check(rs) == 0) {
          if (leg9_free(rs)) {
            rute_error_msg(rs, 1);
          } else {
            rute_point_give_back(rs, saved);
            air_range_refused();
          }
        } else {
          rute_point_give_back(rs, saved);
          rute_point_add(rs, &unit);
          // Asks about landing with the route input disabled. Only a yes changes the formation:
          // kind is 0 for a base, 1 for a fleet, 2 for a submarine fleet, and tells what
          // home_index counts. A no keeps the waypoint and the old home.
          auto land_on = [&](int kind, int mask) {
            rute_input_enable(rs, false);
            const bool yes = af_land_question(game_main_window(), unit) == 0;
            rute_input_enable(rs, true);
            if (!yes) return;
            formation.home_index = static_cast<u8>(unit.index);
            formation.home_kind = static_cast<u8>(kind);
            formation.land_mask = static_cast<u8>(mask);
            post_route_end(rs);
          };
          if (unit.kind == CLICK_BASE) {
            // An own base takes every aircraft, hence the full mask 255; at other bases no
            // question is asked.
            if (bs_data_get(unit.index).nation == 0) land_on(0, 255);
          } else if (unit.kind == CLICK_TF && unit.side == 0) {
            // Transport fleets count as having no landing kinds. With 0 the fleet is only a
            // waypoint.
            const int kinds = unit.index < TF_COMBAT_MAX ? tf_landing_kinds(0, unit.index) : 0;
            if (kinds != 0) land_on(1, kinds);
          } else if (unit.kind == CLICK_SF) {
            const int kinds = sf_landing_kinds(0, unit.index);
            if (kinds != 0) land_on(2, kinds);
          }
        }
      }
    }
  } else if (x < MAP_AREA_X + MAP_AREA_W && y >= MAP_AREA_Y) {
    const POINT w = map_point_to_world(POINT{x - MAP_AREA_X, y - MAP_AREA_Y});
    if (rute_point_enter(rs, w.x, w.y) && rute_dist_check(rs) == 0) map_point_out_of_range(rs);
  }
  route_repaint(rs);
  click_unit_list_free(&list);
}

void map_cursor_info(int x, int y) {
  if (!(MAP_AREA_X < x && x < MAP_AREA_X + MAP_AREA_W && MAP_AREA_Y < y && y < MAP_AREA_Y + MAP_AREA_H)) return;
  MainPictures& p = main_pictures();
  if (!p.screen.IsValid() || !p.clean) return;
  char name[32] = "";
  // Room for one entry is enough: the line shows a single name, and the first match in table order
  // wins. Bases go before fleets and fleets before submarines, because each later search runs only
  // while the list is still empty.
  ClsHitList hit(1);
  hit.Bases(x, y);
  if (hit.Length() == 1) {
    std::snprintf(name, sizeof name, "%.16s", bs_data_get(hit.Item(0)[1]).name);
  } else {
    hit.Fleets(x, y, 3);
    if (hit.Length() == 1) {
      std::snprintf(name, sizeof name, "%.20s", campaign().tf[side_of(hit.Item(0)[0])][hit.Item(0)[1]].name);
    } else {
      hit.Subs(x, y, 1);
      if (hit.Length() == 1) std::snprintf(name, sizeof name, "%.20s", campaign().sf[0][hit.Item(0)[1]].name);
    }
  }
  int wx = x - MAP_AREA_X, wy = y - MAP_AREA_Y;
  view_to_world(&wx, &wy, g_map_zoom);
  {
    BitmapDC dc(p.screen);
    BitmapDC clean(p.clean->GetHandle());
    if (!dc || !clean) return;
    // The old name is wiped with the clean background even when no unit is hit, so that it
    // disappears once the mouse has left the unit.
    BitBlt(dc, 542, 186, 200, 12, clean, 542, 186, SRCCOPY);
    draw_text_cells(dc, name, 25, 542, 186, RGB(255, 255, 255), 0, 12, TRANSPARENT);
    BitBlt(dc, 48, 176, 140, 14, clean, 48, 176, SRCCOPY);
    char coords[32];
    // The fixed width of five keeps the numbers from jumping: 123 is written with two leading
    // spaces.
    std::snprintf(coords, sizeof coords, "X:%5d, Y:%5d", wx, wy);
    HGDIOBJ old = SelectObject(dc, font_14.GetFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutA(dc, 48, 176, coords, static_cast<int>(std::strlen(coords)));
    // The shared font must be out of the context before the context goes.
    SelectObject(dc, old);
  }
  if (HWND main = game_main_window()) {
    const RECT rects[3] = {{680, 176, 880, 192}, {542, 186, 742, 198}, {48, 176, 188, 190}};
    for (const RECT& r : rects) InvalidateRect(main, &r, FALSE);
    // Repaints at once, so the text keeps up with the mouse instead of waiting until the message
    // queue is empty.
    UpdateWindow(main);
  }
}
