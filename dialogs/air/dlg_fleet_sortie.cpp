/*
 * Runs the modal dialog in which a fleet's formation is put together ship by ship, then launched
 * or given up. WindowCOM46 has the candidate ships listed, keeps a Com46State on its stack and
 * runs DlgCOM46, which reaches that state through g_com46. A click on a row opens WindowMFT, after
 * which rebuild46 recounts the formation's stacks and redraws. A launch leaves result 1 and the
 * record keeps its candidates; otherwise WindowCOM46 frees them. The outcome travels in the
 * state's result, not in the value given to EndDialog.
 */
#include "dlg_fleet_sortie.h"

#include <cstdio>

#include "ac_stack.h"
#include "af_form_rules.h"
#include "air_formation.h"
#include "campaign_state.h"
#include "dlg_common.h"
#include "formation_drawing.h"
#include "dlg_kit.h"
#include "dlg_formation_equipment.h"
#include "dlg_formation_details.h"
#include "formation_view.h"
#include "dlg_picture.h"
#include "map_render.h"
#include "narration.h"
#include "resource_ids.h"
#include "dlg_aircraft_data.h"
#include "battle_clips.h"
#include "weather.h"
#include "window_message.h"

namespace {

constexpr int kRows = 16;

// A submarine is told by the ship's own type before the class is looked up; other ships take their
// type from their class. The names must stay in the order of the class's type values, since the
// type is the index. A class at or above SHIP_CLASS_MAX gives -1 and so an empty name.
const char* ship_type_name(int ship) {
  static const char* const names[SHIP_TYPE_COUNT] = {"装甲空母", "正規空母", "軽空母", "護衛空母", "戦艦",
                                                     "航空戦艦", "重巡洋艦", "軽巡洋艦", "航空巡洋艦", "駆逐艦",
                                                     "海防艦", "輸送船", "油槽船"};
  const SHIP_DATA& sh = ship_data_get(0, ship);
  if (sh.get_ship_type() == KIND_SUBMARINE) return "潜水艦";
  const int cls = static_cast<int>(sh.get_class());
  const int t = cls < SHIP_CLASS_MAX ? static_cast<int>(ship_class_get(0, cls).get_ship_type()) : -1;
  return t >= 0 && t < SHIP_TYPE_COUNT ? names[t] : "";
}

}  // namespace

bool com46_candidates(HWND owner, rute_set_st* rs, const char* caller) {
  if (rs == nullptr) return false;
  if (rs->order_kind == 0 && rs->organize_kind == 0) {
    MessageBoxA(owner, "rute_set_st->organize_kind == 0", caller, MB_OK);
    return false;
  }
  return WindowCOM46subCOM(rs) != 0;
}

DlgRowLayout com46_row_layout() { return DlgRowLayout{22, 25, 320, 18, 18, kRows, IDC_COM46_SCROLL}; }

// Row 2 without offset is (22, 61, 320, 78): 17 pixels high at a step of 18, so neighbouring rows
// do not touch when one is inverted.
RECT com46_row_rect(int row, int ox, int oy) { return RECT{ox + 22, oy + 25 + 18 * row, ox + 320, oy + 42 + 18 * row}; }

void com46_draw(HDC dc, const rute_set_st* rs, int first, const AC_STACK* list, int pct, int route) {
  const int weather = fleet_weather_get(0, rs->origin, rs->organize_kind == 2);
  af_heading(dc, rs->mission, weather, weather_air_level(weather));
  af_num(dc, route, 5, 360, 3);
  af_num(dc, pct, 3, 440, 3);
  // Stops at the window's sixteen rows or at the last candidate, whichever comes first: with 20
  // candidates scrolled to 10, rows 0 to 9 are drawn and the rest stay empty.
  for (int r = 0; r < kRows && first + r < rs->ship_num; ++r) {
    const OSA_ENTRY& e = rs->osa[first + r];
    const COLORREF c = com46_state_color(e.state);
    af_text(dc, ship_type_name(e.ship), 10, 26, 26 + 18 * r, c);
    af_text(dc, ship_data_get(0, e.ship).name, 20, 112, 26 + 18 * r, c);
  }
  for (int k = 0; k < AC_STACK_MAX; ++k) {
    // Type 255 marks an unused entry. Its line stays blank, because y comes from the entry's index
    // and the later stacks do not move up.
    if (list[k].type == 255) continue;
    const int y = 25 + 11 * k;
    dlg_text(dc, ac_name(list[k].type), 12, 330, y, kDlgWhite, 12);
    dlg_num(dc, ac_stack_count(list[k]), 4, 438, y, kDlgWhite, 12);
  }
}

// ---- the fleet sortie dialog -------------------------------------------------------

namespace {

struct Com46State {
  int result = 0;
  rute_set_st* rs = nullptr;
  int pct = 100;
  ClsPictureDlg picture;
  AC_STACK list[AC_STACK_MAX];
  DlgRowList rows{com46_row_layout()};
  int hover = -1;
};
Com46State* g_com46 = nullptr;
DlgPlaceMemory g_place46;

void draw46(Com46State& st) {
  {
    // The inner block ends the canvas before the picture is invalidated. The hovered row is
    // inverted last, over the finished text.
    DlgBackCanvas dc(st.picture, true);
    if (!dc) return;
    const AF_DATA* af = af_of(st.rs);
    com46_draw(dc, st.rs, st.rows.First(), st.list, st.pct, af ? af->full_range : 0);
    if (st.hover >= 0) af_invert(dc, com46_row_rect(st.hover, 0, 0));
  }
  st.picture.Invalidate();
}

void rebuild46(Com46State& st) {
  // Packing has to come before the count, as both work on the same members; a search record is not
  // packed here.
  if (st.rs->mission != MIS_SEARCH) af_members_pack(st.rs->organize_no);
  af_stack_list(st.list, 0, st.rs->organize_no);
  st.hover = -1;
  draw46(st);
}

void give_up(HWND dialog, Com46State& st) {
  com46_give_up(st.rs);
  st.result = 0;
  EndDialog(dialog, 1);
}

// After the list scrolled: no row under the mouse until it moves.
void scrolled(Com46State& st) {
  st.hover = -1;
  draw46(st);
}

INT_PTR CALLBACK DlgCOM46(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Messages that arrive while no state is set are left to the default handling.
  if (g_com46 == nullptr) return FALSE;
  Com46State& st = *g_com46;
  if (dlg_picture_message(dialog, msg, lparam, st.picture, &g_place46)) return TRUE;
  switch (msg) {
    case WM_INITDIALOG: {
      // Later handlers use the record and its formation without asking again, so a record lacking
      // either is turned away here.
      if (st.rs == nullptr || af_of(st.rs) == nullptr) return dlg_param_missing(dialog, "DlgCOM46():WM_INITDIALOG");
      const SIZE size = st.picture.Open(dialog, "com46.bmp");
      g_place46.Place(dialog, size);
      st.rows.SetCount(dialog, st.rs->ship_num);
      st.picture.Button(IDC_COM46_SORTIE, "com46_btn03.bmp", 328, 288, 144, 24);
      st.picture.Button(IDC_COM46_STOP, "com46_btn02.bmp", 328, 252, 144, 24);
      st.picture.Button(IDC_COM46_DETAILS, "com46_btn01.bmp", 328, 216, 144, 24);
      const char* form = st.rs->mission == MIS_SEARCH      ? "%s 索敵飛行隊編成"
                         : st.rs->mission == MIS_INTERCEPT ? "%s 迎撃飛行隊編成"
                                                           : "%s 飛行隊編成";
      char caption[96];
      std::snprintf(caption, sizeof caption, form, rs_fleet_name(st.rs));
      SetWindowTextA(dialog, caption);
      rebuild46(st);
      return TRUE;
    }
    case WM_MOUSEMOVE: {
      const int row = st.rows.HitRow(dlg_mouse_point(lparam));
      // The hover is a row on the screen, not a candidate number, and only a change of row causes
      // a redraw.
      if (row != st.hover) {
        st.hover = row;
        draw46(st);
      }
      return TRUE;
    }
    case WM_LBUTTONUP: {
      // Unlike the hover, this is an index into the whole candidate list, with the scroll position
      // already counted in.
      const int cand = st.rows.HitItem(dlg_mouse_point(lparam));
      if (cand < 0) return TRUE;
      const AF_DATA& af = *af_of(st.rs);
      int n = 0;
      const AF_MEMBER* m = af_member_array(af, &n);
      // Reconnaissance takes three aircraft at most. With three in the formation a further ship is
      // refused, but a ship that already gives some still opens, so that its share can be changed.
      if (st.rs->mission == MIS_RECON && !af_ship_gives(af, st.rs->osa[cand].ship) && af_member_total(n, m) >= 3) {
        form_tell(dialog, "偵察は３機編成です。");
        return TRUE;
      }
      st.rs->flight_condition = 4;
      WindowMFT(dialog, st.pct, st.rs, cand);
      rebuild46(st);
      return TRUE;
    }
    case WM_MOUSEWHEEL:
      if (st.rows.OnWheel(dialog, wparam, lparam)) scrolled(st);
      return TRUE;
    case WM_VSCROLL:
      if (st.rows.OnVScroll(dialog, wparam)) scrolled(st);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_COM46_SORTIE: {
          if (st.rs->mission == MIS_SEARCH) return TRUE;
          // Read before com46_sortie, so the narration goes by the mission as it stood before the
          // launch.
          const bool intercept = st.rs->mission == MIS_INTERCEPT;
          const char* refusal = com46_sortie(st.rs);
          // A refusal leaves the dialog open, so the formation can be corrected and launched
          // again.
          if (refusal != nullptr) {
            form_tell(dialog, refusal);
            return TRUE;
          }
          if (intercept) narration(61, "迎撃を開始します！", dialog);
          st.result = 1;
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IDC_COM46_STOP:
          give_up(dialog, st);
          map_mark_fleet = MAP_MARK_FLEET{-1, -1};
          map_redraw(0);
          return TRUE;
        case IDC_COM46_DETAILS:
          RunDlgCOM03FO(dialog, st.rs);
          return TRUE;
        case IDCANCEL:
          // Escape takes the route of the close box, so it gives the formation up in the same way.
          SendMessageA(dialog, WM_CLOSE, 0, 0);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_CLOSE:
      give_up(dialog, st);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int WindowCOM46(HWND owner, rute_set_st* rs, int pct) {
  if (!com46_candidates(owner, rs, "WindowCOM46()")) return 0;
  int result = 0;
  if (rs->ship_num > 0) {
    Com46State st;
    st.rs = rs;
    // A pct of -1 stands for no given share and counts as the full 100.
    st.pct = pct == -1 ? 100 : pct;
    // Marks the whole list unused, so that com46_draw has no stack to show until rebuild46 has
    // filled it.
    for (auto& s : st.list) s.type = 255;
    dlg_run_modal(g_com46, st, IDD_COM46, owner, DlgCOM46);
    result = st.result;
    // The fleet's mark on the map goes whenever the dialog ends; the fleet
    // menu sets it again when it reopens.
    map_mark_fleet = MAP_MARK_FLEET{-1, -1};
    map_redraw(0);
    if (result == 1) {
      if (campaign().env.movies != 0) sally_movie_play(owner, rs->mission, rs->organize_kind);
      return 1;
    }
    // Also reached when the dialog refused its parameters, since result is then still 0.
    rute_set_free(rs);
    return 0;
  }
  char text[96];
  // No ship can take part. Missions 0 to 2, and an interception with organize_kind 1, get a
  // message naming the fleet; an interception of another kind shows the value in a box, and other
  // missions end without a word. The list is freed in each case.
  if (rs->mission >= 0 && rs->mission <= 2) {
    std::snprintf(text, sizeof text, "%sからは発進できません。", rs_fleet_name(rs));
    WindowMessage(text, 0, 1, nullptr, owner);
  } else if (rs->mission == MIS_INTERCEPT && rs->organize_kind == 1) {
    std::snprintf(text, sizeof text, "%sからは発進できません。", rs_fleet_name(rs));
    WindowMessage(text, 0, 1, nullptr, owner);
  } else if (rs->mission == MIS_INTERCEPT) {
    std::snprintf(text, sizeof text, "rute_set_st->organize_kind = %d", rs->organize_kind);
    MessageBoxA(owner, text, "WindowCOM46()", MB_OK);
  }
  rute_set_free(rs);
  return 0;
}
