// The target dialog IDD_COM25: modeless beside the map while the player
// clicks the base a land attack, a landing or a bombardment is aimed at.
// The main screen carries out the clicked target; every way of ending the
// input tells it so.

#include <cstdio>
#include <cstring>
#include <string>

#include "campaign_state.h"
#include "dlg_back.h"
#include "dlg_common.h"
#include "dlg_picture.h"
#include "game_main.h"
#include "helpers.h"
#include "order_input.h"
#include "resource_ids.h"
#include "route_dialogs.h"
#include "route_record.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

struct Com25State {
  rute_set_st* rs = nullptr;
  ClsPictureDlg picture;
};
// Where the dialog was last closed, in which display mode; the first
// opening, and the first after a display-mode change, is at (522, 30).
POINT g_com25_pos{522, 30};
long g_com25_mode = -1;

const char* order_text(const rute_set_st& rs) {
  if (rs.organize_kind == RUTE_FROM_BASE) return "陸戦";
  if (rs.organize_kind != RUTE_FROM_TF) return "ERROR";
  switch (rs.mission) {
    case 0: return "上陸戦";
    case 1: return "艦砲射撃";
    default: return "ERROR";
  }
}

std::string origin_name(const rute_set_st& rs) {
  CampaignState& c = campaign();
  if (rs.organize_kind == RUTE_FROM_BASE) {
    if (rs.origin >= 0 && rs.origin < BASE_MAX) return field_text(c.base[rs.origin].name);
  } else if (rs.organize_kind == RUTE_FROM_TF) {
    if (rs.origin >= 0 && rs.origin < TF_MAX) return field_text(c.tf[0][rs.origin].name);
  } else if (rs.origin >= 0 && rs.origin < SF_MAX) {
    return field_text(c.sf[0][rs.origin].name);
  }
  return std::string();
}

void draw_text(Com25State& st) {
  DlgBackCanvas canvas(st.picture, true);
  if (!canvas) return;
  canvas.Dc()->DrawString(4, 16, "マップ上の目標をクリックして選択してください。", kWhite, font_14.GetFont());
}

// The input ends: the main screen hears of it, the dialog goes.
void target_end(HWND dialog) {
  PostMessageA(game_main_window(), BTMM_SET_TARGET_END, 0, 0);
  DestroyWindow(dialog);
}

INT_PTR CALLBACK DlgCOM25(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    auto* st = order_input_begin<Com25State>(dialog, lparam, "DlgCOM25()");
    if (!st) return TRUE;
    fonts_create();
    ShowWindow(GetDlgItem(dialog, IDOK), SW_HIDE);
    const SIZE size = st->picture.Open(dialog, "bg_dialog.bmp");
    if (g_com25_mode != dlg_display_mode()) g_com25_pos = POINT{522, 30};
    MoveWindow(dialog, g_com25_pos.x, g_com25_pos.y, size.cx, size.cy, FALSE);
    st->rs->hWndInput = dialog;
    st->picture.Button(IDCANCEL, "btn_cancel02.bmp", 103, 64, 144, 24);
    SendMessageA(game_main_window(), BTMM_SET_TARGET_START, 0, 0);
    char caption[96];
    std::snprintf(caption, sizeof caption, "%s目標選択 : %s", order_text(*st->rs), origin_name(*st->rs).c_str());
    SetWindowTextA(dialog, caption);
    draw_text(*st);
    return TRUE;
  }
  auto* st = order_input_state<Com25State>(dialog);
  if (!st) return FALSE;
  switch (msg) {
    case WM_DRAWITEM:
      return dlg_draw_item(dialog, lparam);
    case WM_PAINT:
      st->picture.Paint();
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDCANCEL) {
        target_end(dialog);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
    case WM_RBUTTONUP:
    case BTMM_SET_TARGET_END:
      target_end(dialog);
      return TRUE;
    case WM_DESTROY:
      g_com25_pos = order_input_end(dialog, st);
      g_com25_mode = dlg_display_mode();
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int WindowCOM25(HWND owner, rute_set_st* rs) {
  order_input_create(IDD_COM25, owner, DlgCOM25, rs, "hDlg != rute_set_st->hWndInput", "WindowCOM25()");
  return 0;
}
