// The fleet command menu (IDD_COM_SHIP), the transport-fleet menu
// (IDD_COM01_2), the enemy fleet window (IDD_COM45) and the repair-yard
// choice (IDD_COM62).

#include <cstdio>
#include <string>

#include "campaign_state.h"
#include "dlg_modal.h"
#include "helpers.h"
#include "number_input.h"
#include "fleet_dialogs.h"
#include "fleet_dlg.h"
#include "fleet_rules.h"
#include "game_main.h"
#include "map_render.h"
#include "resource_ids.h"
#include "route_dialogs.h"
#include "route_record.h"
#include "ship_list.h"
#include "dlg_enemy_search.h"
#include "transport_dialogs.h"
#include "window_message.h"
#include "question.h"

// Runs the two fleet menus, the enemy fleet window and the repair-yard choice, and holds small
// helpers that other fleet dialogs share. The Window functions keep their state on the stack, open
// a modal dialog that finds it through a global pointer, and read the result once the dialog has
// ended. An order command fills the caller's rute_set_st and closes the menu; a follow-up window
// then runs on the main window, and the menu opens again unless that window returns 1. Commands
// such as refuelling or splitting act at once and keep the menu open.
bool fleet_number(HWND owner, int start, int maximum, int* value) {
  ClsDlgSuujiInp number;
  int v = start;
  // The input takes an unsigned limit, so a negative maximum goes in as 0; a plain cast would turn
  // -1 into about four billion. On a return other than 1, *value keeps what the caller put there.
  if (WindowSuujiInp(&number, owner, &v, static_cast<unsigned>(maximum < 0 ? 0 : maximum)) != 1) return false;
  *value = v < 0 ? 0 : (v > maximum ? maximum : v);
  return true;
}

// Handles the two drawing messages of a picture dialog and tells the caller whether the message is
// used up. Dialog procedures call it before their own switch, which therefore has no cases for
// these messages.
bool fleet_paint_message(HWND dialog, UINT msg, LPARAM lparam, ClsPictureDlg& picture) {
  switch (msg) {
    case WM_DRAWITEM: dlg_draw_item(dialog, lparam); return true;
    case WM_PAINT: picture.Paint(); return true;
    default: return false;
  }
}

// Serves menus whose buttons just return their id. Ids from first to last, both included, end the
// dialog with the id in *result; the close button, Esc and WM_CLOSE give -1. WM_COMMAND counts as
// handled even for an unknown id. WM_DESTROY does not, so the caller must still close its picture.
bool fleet_menu_message(HWND dialog, UINT msg, WPARAM wparam, int first, int last, int close, int* result) {
  switch (msg) {
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      if (id >= first && id <= last) {
        *result = id;
        EndDialog(dialog, id);
      } else if (id == close || id == IDCANCEL) {
        *result = -1;
        dlg_end_closed(dialog);
      }
      return true;
    }
    case WM_CLOSE:
      *result = -1;
      dlg_end_closed(dialog);
      return true;
    default: return false;
  }
}

// The slot receives the plain result, which the Window function reads afterwards; EndDialog gets
// kDlgClosed in place of 0.
void fleet_end(HWND dialog, int* slot, int result) {
  *slot = result;
  EndDialog(dialog, result == 0 ? kDlgClosed : result);
}

namespace {

// Lives on com_ship_run's stack and reaches the dialog through lparam, so it is valid only while
// the modal dialog runs. rute belongs to the caller and outlives the menu, which is how an order
// gets to the follow-up window.
struct COM_SHIP_PARAM {
  int result;
  i16 fleet;
  i16 kind;
  rute_set_st* rute;
};

// The figures of a task force (transport fleets too) or submarine fleet.
void com_ship_panel_draw(ClsPictureDlg& picture, int fleet, int kind) {
  const SIZE size = picture.PictureSize();
  dlg_panel_clear(picture, RECT{0, 0, size.cx, size.cy});
  // The figures are worked out afresh on each call, so a command that changes the fleet but keeps
  // the menu open calls this function again.
  const ComShipFigures f = com_ship_figures(fleet, kind);
  {
    DlgBackCanvas dc(picture, false);
    if (!dc) return;
    dlg_num(dc, f.warships, 3, 64, 12);
    dlg_num(dc, f.carriers, 3, 64, 30);
    dlg_num(dc, f.transports, 3, 64, 48);
    dlg_num(dc, f.submarines, 3, 64, 66);
    // The field has room for five digits: 99999 is still drawn as a number, 100000 becomes stars.
    if (f.durability > 99999) {
      dlg_text(dc, "*****", 5, 156, 12);
    } else {
      dlg_num(dc, f.durability, 5, 156, 12);
    }
    dlg_num(dc, f.fire, 5, 156, 29);
    dlg_num(dc, f.asw, 5, 156, 46);
    dlg_num(dc, f.aa, 5, 156, 63);
    dlg_num(dc, f.torpedo, 5, 156, 80);
    dlg_num(dc, f.aircraft, 5, 156, 97);
    dlg_num(dc, f.range, 5, 156, 114);
  }
  picture.Invalidate();
}

// Raises flag from 0 to 1 for unit kinds 1 and 2; another kind or a flag already set stays as it
// is, and a null pointer is accepted. Both fleet menus run it while they open, before a command
// can write an order.
void rute_flag_fix(rute_set_st* rs) {
  if (rs && rs->flag == 0 && (rs->unit_kind == 1 || rs->unit_kind == 2)) rs->flag = 1;
}

struct ComShipState {
  COM_SHIP_PARAM* param = nullptr;
  ClsPictureDlg picture;
};
ComShipState* g_ship = nullptr;
DlgPlaceMemory g_ship_place;

void com_ship_end(HWND h, int result) { fleet_end(h, &g_ship->param->result, result); }

// Carries out one button. A branch that calls com_ship_end hands its id to the switch in
// WindowComShip, so an id that ends the menu needs a case there as well; other branches return
// with the menu still open.
void com_ship_command(HWND h, int id) {
  ComShipState& st = *g_ship;
  COM_SHIP_PARAM& p = *st.param;
  const int fleet = p.fleet;
  const int kind = p.kind;
  switch (id) {
    case COM_SHIP_CMD_MOVE:
      com_ship_move_order(p.rute, fleet, kind);
      com_ship_end(h, id);
      return;
    case COM_SHIP_CMD_LEAVE:
      com_ship_leave_port(p.rute, fleet, kind);
      com_ship_end(h, id);
      return;
    case COM_SHIP_CMD_REFUEL: {
      const RefuelOutcome r = com_ship_refuel_all(fleet, kind);
      // Oil and gasoline are checked separately, so one refuelling can show both messages, one
      // after the other.
      if (r.oil_short) WindowMessage(kRefuelOilShort, 0, 1, nullptr, h);
      if (r.gas_short) WindowMessage(kRefuelGasShort, 0, 1, nullptr, h);
      com_ship_panel_draw(st.picture, fleet, kind);
      return;
    }
    case COM_SHIP_CMD_STATE:
      // The ship lists number their kinds one above the fleet kinds, hence kind + 1. A return of 0
      // means no ships are left in the fleet, so the menu has nothing to command and closes.
      if (WindowShipState(h, 0, fleet, kind + 1) == 0) {
        com_ship_end(h, 0);
      } else {
        com_ship_panel_draw(st.picture, fleet, kind);
      }
      return;
    case COM_SHIP_CMD_AIR_MOVE:
    case COM_SHIP_CMD_AIR_BOMB:
    case COM_SHIP_CMD_AIR_RECON: {
      const FleetRefusal r = com_ship_air_check(fleet, kind);
      // A refusal is shown before an order is made, and the menu stays open for another choice.
      if (r) {
        fleet_refusal_show(r, nullptr);
        return;
      }
      // The offset from the first air command tells the three missions apart, starting with 0 for
      // the move. A negative return means no order was made, so the menu stays.
      if (com_ship_air_order(p.rute, fleet, kind, id - COM_SHIP_CMD_AIR_MOVE) < 0) return;
      com_ship_end(h, id);
      return;
    }
    case COM_SHIP_CMD_SEARCH: {
      const FleetRefusal r = com_ship_search_check(fleet);
      if (r) {
        fleet_refusal_show(r, nullptr);
        return;
      }
      com_ship_search_order(p.rute, fleet, kind);
      com_ship_end(h, id);
      return;
    }
    case COM_SHIP_CMD_LANDING: {
      // The check fills in the slot; it is used as an index only after the check has found no
      // reason to refuse.
      int slot = -1;
      const FleetRefusal r = com_ship_landing_check(fleet, kind, &slot);
      if (r) {
        fleet_refusal_show(r, nullptr);
        return;
      }
      // The landing flag is set before WindowCOM10 opens on the same slot, and the menu stays open
      // behind it.
      campaign().land_order[0][slot].set_landing(1);
      WindowCOM10(h, slot, fleet, 1);
      return;
    }
    case COM_SHIP_CMD_BOMB_FIELD:
    case COM_SHIP_CMD_BOMB_TROOPS: {
      // The bombardment is ordered first and questioned afterwards. old_target keeps the earlier
      // target, so an answer other than yes can put it back and leave the menu open.
      const BombardOutcome b = com_ship_bombard(p.rute, fleet, kind, id);
      if (b.refusal) {
        fleet_refusal_show(b.refusal, b.refusal.narration ? nullptr : h);
        return;
      }
      if (b.ask &&
          WindowUNION(game_main_window(), com_ship_bombard_question(b.old_target).c_str(), "確認", 1) != kUnionYes) {
        com_ship_bombard_undo(fleet, b.old_target);
        return;
      }
      com_ship_end(h, id);
      return;
    }
    case COM_SHIP_CMD_SPLIT: {
      const int r = WindowCOM21(h, fleet, kind);
      com_ship_panel_draw(st.picture, fleet, kind);
      // The button mask is worked out only when the menu opens, so after a successful split of a
      // task force the merge button has to be switched on by hand.
      if (r == 1 && kind == FLEET_TF) fleet_enable(h, COM_SHIP_CMD_MERGE, true);
      return;
    }
    case COM_SHIP_CMD_MERGE: com_ship_end(h, id); return;
    case COM_SHIP_CMD_DISBAND:
      // The menu closes only if the fleet was really disbanded; otherwise it stays as it was.
      if (com_ship_disband(fleet, kind)) com_ship_end(h, id);
      return;
    case IDC_COMSHIP_CLOSE:
    case IDCANCEL: com_ship_end(h, 0); return;
    default: return;
  }
}

}  // namespace

INT_PTR CALLBACK DlgComShip(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_ship) return dlg_param_missing(h, "DlgComShip():WM_INITDIALOG");
    ComShipState& st = *g_ship;
    st.param = reinterpret_cast<COM_SHIP_PARAM*>(lparam);
    const int fleet = st.param->fleet;
    const int kind = st.param->kind;
    // Open comes first because its return value is the size that Place needs.
    g_ship_place.Place(h, st.picture.Open(h, "com01.bmp"));
    for (int i = 0; i < COM_SHIP_CMD_COUNT; ++i) {
      char strip[32];
      std::snprintf(strip, sizeof strip, "com01_btn%02d.bmp", i + 1);
      // The first eleven buttons fill rows of four, and the rest start a new row under them. Index
      // 10 lands at x = 244 + 40 * 2 = 324, y = 4 + 26 * 2 = 56; index 11 lands at x = 244, y = 4
      // + 26 * 3 = 82.
      st.picture.Button(COM_SHIP_CMD_MOVE + i, strip, 244 + 40 * (i < 11 ? i % 4 : (i - 11)),
                        4 + 26 * (i < 11 ? i / 4 : 3), 40, 24);
    }
    st.picture.Button(IDC_COMSHIP_LIST, "com02_btn13.bmp", 212, 114, 96, 24);
    ShowWindow(GetDlgItem(h, IDC_COMSHIP_LIST), SW_HIDE);
    const unsigned on = com_ship_enabled(fleet, kind);
    // The loop relies on the command ids being consecutive from move to disband, as does the
    // button loop above.
    for (int id = COM_SHIP_CMD_MOVE; id <= COM_SHIP_CMD_DISBAND; ++id) fleet_enable(h, id, com_ship_on(on, id));
    SetWindowTextA(h, fleet_name(fleet, kind).c_str());
    com_ship_panel_draw(st.picture, fleet, kind);
    rute_flag_fix(st.param->rute);
    st.picture.Button(IDC_COMSHIP_CLOSE, "btn_close01.bmp", 308, 114, 96, 24);
    return TRUE;
  }
  // Windows sends messages such as WM_SETFONT before WM_INITDIALOG, when param is still null; they
  // must not reach the code below.
  if (!g_ship || !g_ship->param) return FALSE;
  if (fleet_paint_message(h, msg, lparam, g_ship->picture)) return TRUE;
  switch (msg) {
    case WM_COMMAND: com_ship_command(h, LOWORD(wparam)); return TRUE;
    case WM_CLOSE:
    case WM_RBUTTONUP: com_ship_end(h, 0); return TRUE;
    case WM_DESTROY: g_ship->picture.Close(&g_ship_place); return TRUE;
    default: return FALSE;
  }
}

namespace {

// Each run gets a fresh parameter and state, so a reopened menu reads the fleet again and starts
// with result 0.
int com_ship_run(HWND owner, int fleet, int kind, rute_set_st* rs) {
  COM_SHIP_PARAM param{0, static_cast<i16>(fleet), static_cast<i16>(kind), rs};
  ComShipState st;
  dlg_run_modal(g_ship, st, IDD_COM_SHIP, owner, DlgComShip, reinterpret_cast<LPARAM>(&param));
  return param.result;
}

// The pair of -1 means that no fleet is marked; the redraw is needed to take the old mark off the
// map.
void mark_clear() {
  map_mark_fleet = {-1, -1};
  map_redraw(0);
}

}  // namespace

// Shows the menu again and again until an order is completed or the player closes it. A nonzero
// sub picks the submarine fleets. The return is COM_SHIP_MOVE after leaving port,
// COM_SHIP_DISBANDED after disbanding, and 0 otherwise.
int WindowComShip(HWND owner, int fleet, int sub, rute_set_st* rs, int mode) {
  (void)mode;
  // Surface fleets from TF_COMBAT_MAX up are transport fleets and have their own menu, which
  // checks the upper limit itself.
  if (fleet >= TF_COMBAT_MAX && sub == 0) return WindowCOM01_2(owner, fleet, rs);
  const int kind = sub ? FLEET_SF : FLEET_TF;
  if (fleet < 0 || (kind == FLEET_SF ? fleet >= SF_MAX : fleet >= TF_MAX)) return 0;
  // The pass limit makes sure the loop ends even if a follow-up window keeps failing.
  for (int guard = 0; guard < 10000; ++guard) {
    // The mark is set again on each pass, since a follow-up window may have run in between. Its
    // kind is one above the fleet kind.
    map_mark_fleet = {kind + 1, fleet};
    map_redraw(0);
    const int result = com_ship_run(owner, fleet, kind, rs);
    switch (result) {
      case 0: mark_clear(); return 0;
      case COM_SHIP_CMD_MOVE:
      case COM_SHIP_CMD_AIR_MOVE:
      case COM_SHIP_CMD_AIR_BOMB:
      case COM_SHIP_CMD_AIR_RECON:
        // A return of 1 finishes the order; any other value breaks out of the switch and brings
        // the menu back.
        if (WindowCOM04(game_main_window(), rs) == 1) return 0;
        break;
      case COM_SHIP_CMD_LEAVE: return COM_SHIP_MOVE;
      case COM_SHIP_CMD_SEARCH:
        if (WindowSearchEnemy(game_main_window(), rs) == 1) return 0;
        break;
      case COM_SHIP_CMD_BOMB_FIELD:
      case COM_SHIP_CMD_BOMB_TROOPS:
        if (WindowCOM25(game_main_window(), rs) == 1) return 0;
        break;
      case COM_SHIP_CMD_MERGE:
        // -1 means the merge did not go through, so the map is redrawn and the menu returns.
        if (WindowCOM61(fleet) == -1) {
          map_redraw(0);
          break;
        }
        mark_clear();
        return 0;
      case COM_SHIP_CMD_DISBAND: mark_clear(); return COM_SHIP_DISBANDED;
      default: mark_clear(); return 0;
    }
  }
  mark_clear();
  return 0;
}

// ---- the transport-fleet menu ------------------------------------------------------

namespace {

// The transport menu's counterpart of COM_SHIP_PARAM, without a kind because these fleets are
// always FLEET_TF.
struct COM01_2_PARAM {
  int result;
  i16 fleet;
  rute_set_st* rute;
};
struct Com01bState {
  COM01_2_PARAM* param = nullptr;
  ClsPictureDlg picture;
};
Com01bState* g_com01b = nullptr;
DlgPlaceMemory g_com01b_place;

void com01b_end(HWND h, int result) { fleet_end(h, &g_com01b->param->result, result); }

}  // namespace

INT_PTR CALLBACK DlgCOM01_2(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_com01b) return dlg_param_missing(h, "DlgCOM01_2():WM_INITDIALOG");
    Com01bState& st = *g_com01b;
    st.param = reinterpret_cast<COM01_2_PARAM*>(lparam);
    const int fleet = st.param->fleet;
    g_com01b_place.Place(h, st.picture.Open(h, "com01b.bmp"));
    fleet_buttons(st.picture, {{1105, "com01b_btn01.bmp", 212, 12, 96, 24},
                               {1106, "com01b_btn02.bmp", 212, 44, 96, 24},
                               {1107, "com01b_btn03.bmp", 212, 76, 96, 24},
                               {1108, "btn_close01.bmp", 212, 108, 96, 24}});
    // Of the four buttons only the search depends on the fleet's condition; it is decided once,
    // when the menu opens.
    fleet_enable(h, 1106, com_ship_search_enable(fleet));
    com_ship_panel_draw(st.picture, fleet, FLEET_TF);
    rute_flag_fix(st.param->rute);
    SetWindowTextA(h, fleet_name(fleet, FLEET_TF).c_str());
    return TRUE;
  }
  if (!g_com01b || !g_com01b->param) return FALSE;
  Com01bState& st = *g_com01b;
  if (fleet_paint_message(h, msg, lparam, st.picture)) return TRUE;
  const int fleet = st.param->fleet;
  switch (msg) {
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case 1105:
          // A return of 0 means the fleet has no ships left, so this menu closes too.
          if (WindowShipState(h, 0, fleet, SHIPS_TF) == 0) com01b_end(h, 0);
          return TRUE;
        case 1106:
          // The search order is written before the menu ends, because WindowSearchEnemy receives
          // the same record right afterwards. The origin is the fleet number, and organize_kind
          // says that it counts task forces.
          if (rute_set_st* rs = st.param->rute) {
            rs->order_kind = RUTE_ORDER_SEARCH;
            rs->flag = 1;
            rs->unit_kind = RUTE_UNIT_AF;
            rs->organize_no = -1;
            rs->organize_kind = RUTE_FROM_TF;
            rs->origin = fleet;
          }
          com01b_end(h, 1106);
          return TRUE;
        case 1107:
          // After -1 the map is redrawn and the menu closes; with any other return the fleet can
          // still be commanded here.
          if (WindowCOM34(h, fleet, 0) == -1) {
            map_redraw(0);
            com01b_end(h, 0);
          }
          return TRUE;
        case 1108:
        case IDCANCEL: com01b_end(h, 0); return TRUE;
        default: return TRUE;
      }
    case WM_CLOSE: com01b_end(h, 0); return TRUE;
    case WM_DESTROY: st.picture.Close(&g_com01b_place); return TRUE;
    default: return FALSE;
  }
}

// Accepts only fleet numbers from TF_COMBAT_MAX to just below TF_MAX and always returns 0. Result
// 1106 starts the search, and a search that does not return 1 opens the menu again.
int WindowCOM01_2(HWND owner, int fleet, rute_set_st* rs) {
  if (fleet < TF_COMBAT_MAX || fleet >= TF_MAX) return 0;
  for (int guard = 0; guard < 10000; ++guard) {
    COM01_2_PARAM param{0, static_cast<i16>(fleet), rs};
    Com01bState st;
    dlg_run_modal(g_com01b, st, IDD_COM01_2, owner, DlgCOM01_2, reinterpret_cast<LPARAM>(&param));
    if (param.result == 0) return 0;
    if (param.result == 1106 && WindowSearchEnemy(game_main_window(), rs) == 1) return 0;
  }
  return 0;
}

// ---- the enemy fleet -----------------------------------------------------------------

namespace {

struct Com45State {
  int fleet = -1;
  ClsPictureDlg picture;
};
Com45State* g_com45 = nullptr;
DlgPlaceMemory g_com45_place;

// A negative head stands for an empty list, so it counts as 0 without a walk through the ships.
int count_of(int head) { return head < 0 ? 0 : list_count(head, 1); }

}  // namespace

INT_PTR CALLBACK DlgCOM45(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_com45) return dlg_param_missing(h, "DlgCOM45():WM_INITDIALOG");
    Com45State& st = *g_com45;
    // Side 1 is the enemy. The fleet number comes from the state, which WindowCOM45 fills in
    // before the dialog starts, not from lparam.
    const TF_DATA& tf = campaign().tf[1][st.fleet];
    g_com45_place.Place(h, st.picture.Open(h, "com45.bmp"));
    st.picture.Button(1105, "com45_btn01.bmp", 16, 74, 96, 24);
    const SIZE size = st.picture.PictureSize();
    dlg_panel_clear(st.picture, RECT{0, 0, size.cx, size.cy});
    {
      DlgBackCanvas dc(st.picture, false);
      // Without a canvas the three counts are left out, but the window still opens with its title
      // and button.
      if (dc) {
        dlg_num(dc, count_of(tf.list_head[1]), 3, 85, 13);
        dlg_num(dc, count_of(tf.list_head[0]), 3, 85, 31);
        dlg_num(dc, count_of(tf.list_head[2]), 3, 85, 49);
      }
    }
    st.picture.Invalidate();
    SetWindowTextA(h, field_text(tf.name).c_str());
    return TRUE;
  }
  if (!g_com45) return FALSE;
  if (fleet_paint_message(h, msg, lparam, g_com45->picture)) return TRUE;
  switch (msg) {
    case WM_COMMAND:
      if (LOWORD(wparam) == 1105) WindowShipState(h, 1, g_com45->fleet, SHIPS_TF);
      if (LOWORD(wparam) == IDCANCEL) dlg_end_closed(h);
      return TRUE;
    case WM_CLOSE:
    case WM_RBUTTONUP: dlg_end_closed(h); return TRUE;
    case WM_DESTROY: g_com45->picture.Close(&g_com45_place); return TRUE;
    default: return FALSE;
  }
}

int WindowCOM45(int fleet) {
  if (fleet < 0 || fleet >= TF_MAX) return 0;
  Com45State st;
  st.fleet = fleet;
  int result = 0;
  // The dialog only tests that this pointer is not null and writes nothing through it; the address
  // serves to pass the parameter check.
  dlg_run_modal(g_com45, st, IDD_COM45, game_main_window(), DlgCOM45, reinterpret_cast<LPARAM>(&result));
  return result;
}

// ---- the repair-yard choice -------------------------------------------------------

namespace {

// The result starts at -1, the same value that closing gives, so callers can treat a negative
// result as no choice.
struct Com62State {
  int result = -1;
  ClsPictureDlg picture;
};
Com62State* g_com62 = nullptr;
DlgPlaceMemory g_com62_place;

}  // namespace

INT_PTR CALLBACK DlgCOM62(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_com62) return dlg_param_missing(h, "DlgCOM62():WM_INITDIALOG");
    Com62State& st = *g_com62;
    g_com62_place.Place(h, st.picture.Open(h, "com62.bmp"));
    fleet_buttons(st.picture, {{1105, "com62_btn01.bmp", 4, 4, 96, 24},
                               {1106, "com62_btn02.bmp", 4, 28, 96, 24},
                               {1107, "com62_btn03.bmp", 4, 52, 96, 24},
                               {1108, "com62_btn04.bmp", 4, 76, 96, 24},
                               {1109, "btn_close01.bmp", 4, 100, 96, 24}});
    return TRUE;
  }
  if (!g_com62) return FALSE;
  if (fleet_paint_message(h, msg, lparam, g_com62->picture)) return TRUE;
  // Buttons 1105 to 1108 are the choices and 1109 closes. The chosen button id itself becomes the
  // result, not an index from 0.
  if (fleet_menu_message(h, msg, wparam, 1105, 1108, 1109, &g_com62->result)) return TRUE;
  if (msg != WM_DESTROY) return FALSE;
  g_com62->picture.Close(&g_com62_place);
  return TRUE;
}

int WindowCOM62(HWND owner) {
  Com62State st;
  dlg_run_modal(g_com62, st, IDD_COM62, owner, DlgCOM62, reinterpret_cast<LPARAM>(&st.result));
  return st.result;
}
