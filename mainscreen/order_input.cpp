// The main screen's end of the route, target and display inputs: the mode
// flags, the route written back or given up, and the reopening of the base,
// fleet or formation dialog that gave the order.
#include "order_input.h"

#include "air_formation.h"
#include "campaign_state.h"
#include "fleet_ops.h"
#include "fleet_reset.h"
#include "game_main.h"
#include "map_render.h"
#include "map_units.h"
#include "route_record.h"
#include "startup.h"
#include "dlg_fleet_sortie.h"
#include "dlg_base_formation.h"
#include "base_dialogs.h"

namespace {

bool base_ok(int b) { return b >= 0 && b < BASE_MAX; }

// The base command dialog of the origin, as a base reopens.
void reopen_base(HWND w, const rute_set_st& rs, rute_set_st* ctx) {
  if (base_ok(rs.origin)) WindowBASE(w, rs.origin, ctx);
}

// A fleet's command menu; a move order chosen there starts the route input
// again.
void reopen_fleet(HWND w, int fleet, int sub, rute_set_st* rs) {
  if (fleet < 0 || fleet >= (sub ? SF_MAX : TF_MAX)) return;
  fleet_menu_open(w, fleet, sub, rs);
}

// The dialog of the unit that gave the order, after a target or display
// input: a base, a task force or (displays only) a submarine fleet.
void reopen_origin(HWND w, rute_set_st* rs, bool submarines) {
  switch (rs->organize_kind) {
    case RUTE_FROM_BASE: reopen_base(w, *rs, rs); break;
    case RUTE_FROM_TF: reopen_fleet(w, rs->origin, 0, rs); break;
    case RUTE_FROM_SF:
      if (submarines) reopen_fleet(w, rs->origin, 1, rs);
      break;
    default: break;
  }
}

bool fleet_ok(const rute_set_st& rs) {
  if (rs.unit_kind == RUTE_UNIT_TF) return rs.organize_no >= 0 && rs.organize_no < TF_MAX;
  if (rs.unit_kind == RUTE_UNIT_SF) return rs.organize_no >= 0 && rs.organize_no < SF_MAX;
  if (rs.unit_kind == RUTE_UNIT_AF) return rs.organize_no >= 0 && rs.organize_no < AF_MAX;
  return false;
}

void route_decided(HWND w, rute_set_st* rs) {
  main_mode &= ~MAIN_MODE_ROUTE;
  rs->flag = 1;
  if (!fleet_ok(*rs)) return;
  switch (rs->unit_kind) {
    case RUTE_UNIT_AF:
      if (rs->organize_kind == RUTE_FROM_BASE) {
        WindowMFB(w, -1, rs);
        map_redraw(0);
        if (base_ok(rs->origin)) base_window_open(rs->origin, 0, rs);
      } else if (WindowCOM46(w, rs, 100) == 1) {
        rute_set_free(rs);
        rs->ship_num = 0;
        map_redraw(0);
        reopen_fleet(w, rs->origin, rs->organize_kind == RUTE_FROM_SF ? 1 : 0, rs);
      } else {
        map_redraw(0);
      }
      break;
    case RUTE_UNIT_TF:
      map_mark_base = -1;
      map_redraw(0);
      if (rs->organize_no >= TF_COMBAT_MAX) reopen_base(w, *rs, rs);
      else reopen_fleet(w, rs->organize_no, 0, rs);
      break;
    case RUTE_UNIT_SF:
      map_mark_base = -1;
      map_redraw(0);
      reopen_fleet(w, rs->organize_no, 1, rs);
      break;
    default: break;
  }
}

// A task force's or submarine fleet's route, destination and pursuit back
// to what they were when the route input began.
template <class Fleet>
void route_give_back(Fleet& fleet, const rute_set_st& rs) {
  for (int k = 0; k < RUTE_POINTS; ++k) fleet.way[k] = rs.saved_route[k];
  fleet.dest = static_cast<u8>(rs.saved_dest & 0xFF);
  fleet.pursue_side = rs.saved_pursue_side;
  fleet.pursue_index = rs.saved_pursue_index;
}

void route_cancelled(HWND w, rute_set_st* rs) {
  main_mode &= ~MAIN_MODE_ROUTE;
  rs->flag = 0;
  if (!fleet_ok(*rs)) return;
  CampaignState& c = campaign();
  const int n = rs->organize_no;
  switch (rs->unit_kind) {
    case RUTE_UNIT_AF: {
      AF_DATA& af = c.af[0][n];
      for (int k = 0; k < RUTE_POINTS; ++k) af.way[k] = rs->saved_route[k];
      if (rs->organize_kind == RUTE_FROM_BASE) {
        map_redraw(0);
        if (base_ok(rs->origin)) base_window_open(rs->origin, 0, rs);
      } else {
        af_reset(n, 0);
        map_redraw(0);
        reopen_fleet(w, rs->origin, rs->organize_kind == RUTE_FROM_SF ? 1 : 0, rs);
      }
      break;
    }
    case RUTE_UNIT_TF: {
      route_give_back(c.tf[0][n], *rs);
      if (n >= TF_COMBAT_MAX) {
        // A transport fleet made for this route goes back into its base.
        if (base_ok(rs->origin)) tf_disband_to_base(rs->origin, n, 0);
        tf_reset(n, 0);
        rs->flag = 1;
        map_redraw(0);
        reopen_base(w, *rs, rs);
      } else {
        map_mark_base = -1;
        map_redraw(0);
        reopen_fleet(w, n, 0, rs);
      }
      break;
    }
    case RUTE_UNIT_SF: {
      route_give_back(c.sf[0][n], *rs);
      map_mark_base = -1;
      map_redraw(0);
      reopen_fleet(w, n, 1, rs);
      break;
    }
    default: break;
  }
}

}  // namespace

HWND order_input_create(int id, HWND owner, DLGPROC proc, rute_set_st* rs, const char* text, const char* caption) {
  HWND main = game_main_window();
  HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(id), main ? main : owner, proc, reinterpret_cast<LPARAM>(rs));
  if (!dialog || !IsWindow(dialog)) return nullptr;
  if (rs && dialog != rs->hWndInput) MessageBoxA(owner, text, caption, MB_OK);
  modeless_dialog_set(dialog);
  return dialog;
}

POINT order_input_destroyed(HWND dialog, rute_set_st* rs) {
  RECT r{};
  GetWindowRect(dialog, &r);
  if (rs && rs->hWndInput == dialog) rs->hWndInput = nullptr;
  if (modeless_dialog_get() == dialog) modeless_dialog_set(nullptr);
  return POINT{r.left, r.top};
}

bool order_input_message(HWND w, UINT message, rute_set_st* rs) {
  switch (message) {
    case BTMM_SET_TARGET_END:
      main_mode &= ~MAIN_MODE_TARGET;
      OutputDebugStringA("BTMM_SET_TARGET_END\n");
      rs->flag = 1;
      reopen_origin(w, rs, false);
      return true;
    case BTMM_SET_TARGET_START:
      main_mode |= MAIN_MODE_TARGET;
      OutputDebugStringA("BTMM_SET_TARGET_START\n");
      return true;
    case BTMM_DISP_RECONNOIT_END:
      main_mode &= ~MAIN_MODE_RECON;
      OutputDebugStringA("BTMM_DISP_RECONNOIT_END\n");
      map_redraw(0);
      rs->flag = 1;
      reopen_origin(w, rs, true);
      return true;
    case BTMM_DISP_RECONNOIT_START:
      main_mode |= MAIN_MODE_RECON;
      OutputDebugStringA("BTMM_DISP_RECONNOIT_START\n");
      return true;
    case BTMM_SET_RUTE_START:
      main_mode |= MAIN_MODE_ROUTE;
      return true;
    case BTMM_SET_RUTE_END:
      route_decided(w, rs);
      return true;
    case BTMM_SET_RUTE_CANCEL:
      route_cancelled(w, rs);
      return true;
    default:
      return false;
  }
}
