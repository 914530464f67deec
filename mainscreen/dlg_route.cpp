// The route dialog IDD_COM04: modeless beside the map while the player
// enters a unit's waypoints. It saves the unit's route when it opens, so
// that a cancel can put it back, and writes the entered route into the
// unit when the route is decided.

#include <cstdio>
#include <cstring>

#include "campaign_state.h"
#include "dlg_back.h"
#include "dlg_common.h"
#include "dlg_picture.h"
#include "game_main.h"
#include "map_render.h"
#include "order_input.h"
#include "resource_ids.h"
#include "route_dialogs.h"
#include "route_record.h"
#include "transport_dialogs.h"
#include "window_message.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

struct Com04State {
  rute_set_st* rs = nullptr;
  ClsPictureDlg picture;
  POINT start{-1, -1};  // leg 0's start, which the clear button keeps
};
int g_com04_result = 0;
// Where the dialog was last closed; the first opening is at (522, 30).
POINT g_com04_pos{522, 30};

bool is_transport(const rute_set_st& rs) { return rs.unit_kind == RUTE_UNIT_TF && rs.organize_no >= TF_COMBAT_MAX; }

WAYPOINT* unit_route(const rute_set_st& rs) {
  CampaignState& c = campaign();
  switch (rs.unit_kind) {
    case RUTE_UNIT_AF: return c.af[0][rs.organize_no].way;
    case RUTE_UNIT_TF: return c.tf[0][rs.organize_no].way;
    case RUTE_UNIT_SF: return c.sf[0][rs.organize_no].way;
    default: return nullptr;
  }
}

void pursuit_clear(rute_set_st& rs) {
  rs.follow_side = rs.follow_index = -1;
  if (rs.unit_kind == RUTE_UNIT_TF) {
    TF_DATA& tf = campaign().tf[0][rs.organize_no];
    tf.pursue_side = tf.pursue_index = -1;
  } else if (rs.unit_kind == RUTE_UNIT_SF) {
    SF_DATA& sf = campaign().sf[0][rs.organize_no];
    sf.pursue_side = sf.pursue_index = -1;
  }
}

// The route as it stands goes into the unit: a last point that lies on the
// fleet being followed is dropped (the pursuit takes the unit there), then
// the end points of legs 0-9 become the unit's ten waypoints.
void route_write(rute_set_st& rs) {
  if (rs.unit_kind != RUTE_UNIT_AF && rs.follow_side >= 0 && rs.follow_index >= 0 && rs.follow_index < TF_MAX) {
    const TF_DATA& followed = campaign().tf[side_of(rs.follow_side)][rs.follow_index];
    int last = RUTE_LEGS - 1;
    while (last >= 0 && rs.leg[last][2] == -1) --last;
    if (last >= 0 && rs.leg[last][2] == followed.x && rs.leg[last][3] == followed.y) {
      rs.leg[last][2] = rs.leg[last][3] = -1;
      if (rs.count > 0) --rs.count;
    }
  }
  WAYPOINT* way = unit_route(rs);
  if (!way) return;
  for (int k = 0; k < RUTE_POINTS; ++k) way[k] = WAYPOINT{rs.leg[k][2], rs.leg[k][3]};
  if (rs.unit_kind == RUTE_UNIT_TF) {
    TF_DATA& tf = campaign().tf[0][rs.organize_no];
    if (is_transport(rs)) {
      TRANS_ORDER& o = campaign().trans_order[0][rs.organize_no - TF_COMBAT_MAX];
      for (int k = 0; k < RUTE_POINTS; ++k) o.route[k] = way[k];
    }
    tf.pursue_side = rs.follow_side;
    tf.pursue_index = rs.follow_index;
  } else if (rs.unit_kind == RUTE_UNIT_SF) {
    SF_DATA& sf = campaign().sf[0][rs.organize_no];
    sf.pursue_side = rs.follow_side;
    sf.pursue_index = rs.follow_index;
  }
}

// The unit's position, or that of the unit that gave the order.
POINT unit_pos(int kind, int index) {
  CampaignState& c = campaign();
  switch (kind) {
    case RUTE_FROM_BASE:
      if (index >= 0 && index < BASE_MAX) return POINT{c.base[index].x, c.base[index].y};
      break;
    case RUTE_FROM_TF:
      if (index >= 0 && index < TF_MAX) return POINT{c.tf[0][index].x, c.tf[0][index].y};
      break;
    case RUTE_FROM_SF:
      if (index >= 0 && index < SF_MAX) return POINT{c.sf[0][index].x, c.sf[0][index].y};
      break;
    default: break;
  }
  return POINT{-1, -1};
}

void draw_texts(Com04State& st) {
  rute_set_st& rs = *st.rs;
  {
    DlgBackCanvas canvas(st.picture, true);
    if (!canvas) return;
    kvCDC* dc = canvas.Dc();
    const HFONT font = font_14.GetFont();
    char caption[64] = {};
    GetWindowTextA(st.picture.Hwnd(), caption, sizeof caption);
    dc->DrawString(8, 4, caption, kWhite, font);
    char line[96];
    if (rs.unit_kind == RUTE_UNIT_AF) {
      std::snprintf(line, sizeof line, "%5dkm 残り：%dp", static_cast<int>(campaign().af[0][rs.organize_no].full_range),
                    rute_points_left(&rs));
    } else {
      std::snprintf(line, sizeof line, "残り：%5dkm 残り：%dp", static_cast<int>(rs.range_left), rute_points_left(&rs));
    }
    dc->DrawString(8, 24, line, kWhite, font);
  }
}

bool unit_ok(const rute_set_st& rs) {
  switch (rs.unit_kind) {
    case RUTE_UNIT_AF: return rs.organize_no >= 0 && rs.organize_no < AF_MAX;
    case RUTE_UNIT_TF: return rs.organize_no >= 0 && rs.organize_no < TF_MAX;
    case RUTE_UNIT_SF: return rs.organize_no >= 0 && rs.organize_no < SF_MAX;
    default: return false;
  }
}

// Opening; false when the dialog cannot serve the record.
bool com04_init(HWND dialog, Com04State& st) {
  rute_set_st& rs = *st.rs;
  CampaignState& c = campaign();
  // A record that names no unit of ours cannot be routed.
  if (!unit_ok(rs)) {
    MessageBoxA(dialog, "[ERROR] organize_no == NG !! \n", "DlgCOM04():WM_INITDIALOG", MB_OK);
    return false;
  }
  fonts_create();
  // The route is ended by its buttons only: the Close command is greyed.
  EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  const SIZE size = st.picture.Open(dialog, "bg_dialog.bmp");
  MoveWindow(dialog, g_com04_pos.x, g_com04_pos.y, size.cx, size.cy, FALSE);
  SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font_14.GetFont()), FALSE);

  char caption[64] = {};
  if (rs.unit_kind == RUTE_UNIT_AF) {
    std::snprintf(caption, sizeof caption, "第 %d 飛行隊", rs.organize_no + 1);
  } else if (rs.unit_kind == RUTE_UNIT_TF) {
    std::snprintf(caption, sizeof caption, "%.*s", static_cast<int>(sizeof c.tf[0][0].name), c.tf[0][rs.organize_no].name);
  } else {
    std::snprintf(caption, sizeof caption, "%.*s", static_cast<int>(sizeof c.sf[0][0].name), c.sf[0][rs.organize_no].name);
  }
  SetWindowTextA(dialog, caption);
  rs.hWndInput = dialog;

  int pursue_side = -1, pursue_index = -1;
  if (rs.unit_kind == RUTE_UNIT_AF) {
    for (WAYPOINT& w : rs.saved_route) w = WAYPOINT{-1, -1};
    for (auto& leg : rs.leg)
      for (std::int16_t& v : leg) v = -1;
  } else {
    const WAYPOINT* way = unit_route(rs);
    for (int k = 0; k < RUTE_POINTS; ++k) rs.saved_route[k] = way[k];
    if (rs.unit_kind == RUTE_UNIT_TF) {
      const TF_DATA& tf = c.tf[0][rs.organize_no];
      rs.saved_dest = tf.dest;
      pursue_side = tf.pursue_side;
      pursue_index = tf.pursue_index;
    } else {
      const SF_DATA& sf = c.sf[0][rs.organize_no];
      rs.saved_dest = sf.dest;
      pursue_side = sf.pursue_side;
      pursue_index = sf.pursue_index;
    }
    rs.saved_pursue_side = static_cast<std::int16_t>(pursue_side);
    rs.saved_pursue_index = static_cast<std::int16_t>(pursue_index);
    // The pursuit shown as the last leg stays when the route is decided
    // unchanged: it is the follow target until cleared or replaced.
    if (rs.follow_side < 0 && pursue_side >= 0 && pursue_index >= 0) {
      rs.follow_side = static_cast<std::int16_t>(pursue_side);
      rs.follow_index = static_cast<std::int16_t>(pursue_index);
    }
  }

  // The display legs from the saved route, and one more to the pursued
  // fleet.
  rs.count = 0;
  for (auto& leg : rs.leg)
    for (std::int16_t& v : leg) v = -1;
  for (int k = 0; k < RUTE_POINTS; ++k) {
    if (k > 0) {
      rs.leg[k][0] = rs.saved_route[k - 1].x;
      rs.leg[k][1] = rs.saved_route[k - 1].y;
    }
    rs.leg[k][2] = rs.saved_route[k].x;
    rs.leg[k][3] = rs.saved_route[k].y;
    if (rs.leg[k][2] != -1) ++rs.count;
  }
  if (rs.unit_kind != RUTE_UNIT_AF && pursue_side >= 0 && pursue_index >= 0 && pursue_index < TF_MAX) {
    const TF_DATA& pursued = c.tf[side_of(pursue_side)][pursue_index];
    const int n = rs.count;
    if (n > 0) {
      rs.leg[n][0] = rs.leg[n - 1][2];
      rs.leg[n][1] = rs.leg[n - 1][3];
    }
    rs.leg[n][2] = pursued.x;
    rs.leg[n][3] = pursued.y;
    ++rs.count;
  }

  // Leg 0 starts at the unit, or at the unit that gave the order.
  POINT start{-1, -1};
  if (rs.organize_kind == -1) {
    if (rs.unit_kind == RUTE_UNIT_AF) {
      MessageBoxA(dialog, "[ERROR] organize_no == NG && kind == 0 !! \n", "DlgCOM04():WM_INITDIALOG", MB_OK);
      return false;
    }
    start = unit_pos(rs.unit_kind, rs.organize_no);
  } else if (rs.unit_kind != RUTE_UNIT_AF) {
    if (rs.origin < 0 || rs.origin >= c.base_count) {
      char text[48];
      std::snprintf(text, sizeof text, "organize_no = %d ", rs.origin);
      MessageBoxA(dialog, text, "DlgCOM04():WM_INITDIALOG", MB_OK);
    } else {
      start = unit_pos(RUTE_FROM_BASE, rs.origin);
    }
  } else {
    start = unit_pos(rs.organize_kind, rs.origin);
  }
  if (start.x != -1) {
    rs.leg[0][0] = static_cast<std::int16_t>(start.x);
    rs.leg[0][1] = static_cast<std::int16_t>(start.y);
  }
  st.start = start;

  // A formation's route, and a transport fleet's, is decided from the map.
  if (rs.unit_kind == RUTE_UNIT_AF || is_transport(rs)) EnableWindow(GetDlgItem(dialog, IDC_COM04_DECIDE), FALSE);

  rute_dist_check(&rs);
  SendMessageA(game_main_window(), BTMM_SET_RUTE_START, 0, 0);
  InvalidateRect(dialog, nullptr, FALSE);
  map_redraw(0);
  g_com04_result = 1;

  st.picture.Button(IDC_COM04_DECIDE, "btn_decision.bmp", 6, 58, 104, 28);
  st.picture.Button(IDC_COM04_CLEAR, "btn_clear.bmp", 118, 58, 104, 28);
  st.picture.Button(IDC_COM04_CANCEL, "btn_cancel.bmp", 230, 58, 104, 28);
  return true;
}

void route_clear(HWND dialog, Com04State& st) {
  rute_set_st& rs = *st.rs;
  if (WAYPOINT* way = unit_route(rs))
    for (int k = 0; k < RUTE_POINTS; ++k) way[k] = WAYPOINT{-1, -1};
  rs.count = 0;
  for (auto& leg : rs.leg)
    for (std::int16_t& v : leg) v = -1;
  rs.leg[0][0] = static_cast<std::int16_t>(st.start.x);
  rs.leg[0][1] = static_cast<std::int16_t>(st.start.y);
  pursuit_clear(rs);
  rute_dist_check(&rs);
  InvalidateRect(dialog, nullptr, FALSE);
  map_redraw(0);
}

// The route decided from the map: a transport fleet first gets its
// transport order, which may stop or dissolve it instead.
void decide_from_map(HWND dialog, Com04State& st) {
  rute_set_st& rs = *st.rs;
  g_com04_result = 0;
  if (is_transport(rs)) {
    HWND main = game_main_window();
    if (main) EnableWindow(main, FALSE);
    const int r = WindowCOM34(dialog, rs.organize_no, 0);
    if (main) EnableWindow(main, TRUE);
    if (r == 1 || r == -1) {
      PostMessageA(main, BTMM_SET_RUTE_CANCEL, 0, 0);
      DestroyWindow(dialog);
      return;
    }
  }
  route_write(rs);
  g_rute_marker = POINT{-1, -1};
  map_redraw(0);
  PostMessageA(game_main_window(), BTMM_SET_RUTE_END, 0, 0);
  DestroyWindow(dialog);
}

INT_PTR CALLBACK DlgCOM04(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    auto* st = order_input_begin<Com04State>(dialog, lparam, "DlgCOM04()");
    if (st && !com04_init(dialog, *st)) DestroyWindow(dialog);
    return TRUE;
  }
  auto* st = order_input_state<Com04State>(dialog);
  if (!st) return FALSE;
  switch (msg) {
    case WM_DRAWITEM:
      return dlg_draw_item(dialog, lparam);
    case WM_PAINT:
      draw_texts(*st);
      st->picture.Paint();
      return TRUE;
    case BTMM_SET_RUTE_END:
      decide_from_map(dialog, *st);
      return TRUE;
    case WM_COMMAND:
      g_rute_marker = POINT{-1, -1};
      switch (LOWORD(wparam)) {
        case IDC_COM04_DECIDE:
          g_com04_result = 1;
          if (is_transport(*st->rs)) {
            WindowMessage("入港する根拠地が設定されていません。", 0, 0, nullptr, dialog);
            return TRUE;
          }
          route_write(*st->rs);
          PostMessageA(game_main_window(), BTMM_SET_RUTE_END, 0, 0);
          DestroyWindow(dialog);
          return TRUE;
        case IDC_COM04_CLEAR:
          g_com04_result = 2;
          route_clear(dialog, *st);
          return TRUE;
        case IDC_COM04_CANCEL:
          g_com04_result = 3;
          PostMessageA(game_main_window(), BTMM_SET_RUTE_CANCEL, 0, 0);
          DestroyWindow(dialog);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DESTROY:
      g_com04_pos = order_input_end(dialog, st);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int WindowCOM04(HWND owner, rute_set_st* rs) {
  if (rs && rs->unit_kind == RUTE_UNIT_AF) {
    const POINT p = unit_pos(rs->organize_kind, rs->origin);
    g_rute_marker = p;
  }
  order_input_create(IDD_COM04, owner, DlgCOM04, rs, "hDlg != rute_set_st->imp_hWnd", "WindowCOM04()");
  return g_com04_result;
}
