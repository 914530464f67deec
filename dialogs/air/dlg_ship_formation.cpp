// The formation dialog for one ship of a fleet (WindowMFT / DlgMFT on
// IDD_AIR_FORMATION): the ship's stacks join the formation with the checks
// of the base dialog.
#include <algorithm>
#include <cstdio>

#include "ac_stack.h"
#include "af_form_rules.h"
#include "air_formation.h"
#include "campaign_state.h"
#include "dlg_fleet_sortie.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "formation_drawing.h"
#include "dlg_modal.h"
#include "dlg_formation_equipment.h"
#include "dlg_formation_details.h"
#include "formation_view.h"
#include "dlg_picture.h"
#include "resource_ids.h"
#include "weather.h"
#include "window_message.h"

namespace {

// Lives in WindowMFT's frame for the length of the modal run; DlgMFT reaches it through g_mft. pct
// is -1 for no percentage limit, candidate indexes rs->osa while ship is the number found there,
// and hover is a cell of the two columns (0-31) or -1.
struct MftState {
  int result = 0;
  int pct = -1;
  int candidate = -1;
  int ship = -1;
  rute_set_st* rs = nullptr;
  ClsPictureDlg picture;
  AC_STACK list[AC_STACK_MAX];
  int hover = -1;
};
MftState* g_mft = nullptr;
DlgPlaceMemory g_place;

AF_DATA& formation(const MftState& st) { return af_data_get(0, st.rs->organize_no); }
SHIP_DATA& ship(const MftState& st) { return ship_data_get(0, st.ship); }

void pack(MftState& st) { af_members_pack(st.rs->organize_no); }

void draw(MftState& st) {
  const rute_set_st* rs = st.rs;
  const SHIP_DATA& sh = ship(st);
  const AF_DATA& af = formation(st);
  // Rebuilt on each draw, and the hover and click tests read this same list. A change to the
  // formation without a draw after it would leave them testing old rows.
  af_ship_stack_list(st.list, rs->organize_no, st.ship);
  FORM_VIEW v;
  v.mission = rs->mission;
  v.weather = fleet_weather_get(0, rs->origin, rs->organize_kind == 2);
  v.level = weather_air_level(v.weather);
  v.route = af.full_range;
  long long group_aircraft[2];
  const int kind = static_cast<int>(sh.get_ship_type());
  form_view_rows(v, sh.ac, st.list, [rs, kind](int type, int k) { return mft_row_color(type, k, kind, rs); },
                 group_aircraft);
  int n = 0;
  const AF_MEMBER* m = af_member_array(af, &n);
  // Only this ship's entries are summed, since other ships may share the formation; the capacity
  // and gasoline figures below are the ship's own.
  const FORM_PART part = form_part(n, m, st.ship);
  const long long own = part.aircraft, own_gas = part.gas;
  v.crews_shown = campaign().level.aircrew == 1;
  form_view_ship_crews(v, group_aircraft, part);
  v.name = sh.name;
  const int cap = af_ship_capacity(st.ship);
  v.capacity[0] = cap;
  v.capacity[1] = own;
  v.capacity[2] = cap - own;
  v.gas_shown = campaign().level.supply == 1;
  v.gas[0] = sh.get_gasoline();
  v.gas[1] = own_gas;
  v.gas[2] = v.gas[0] - own_gas;
  v.aircraft = ac_stack_total(sh.ac);
  v.pct = st.pct == -1 ? 100 : st.pct;
  // The percentage rounds up, so 25 per cent of 10 aircraft gives (250 + 99) / 100 = 3, and the
  // ship's capacity caps the result. With pct -1 the full count is used.
  v.allowance = std::min<long long>(cap, st.pct == -1 ? v.aircraft : (v.aircraft * st.pct + 99) / 100);
  v.in_formation = own;
  v.allowance_left = v.allowance - own;
  form_view_paint(st.picture, v, st.hover);
}

void after_change(MftState& st) {
  pack(st);
  // The hovered cell may hold another stack or none after the change, so the mark is dropped until
  // the next mouse move finds a cell.
  st.hover = -1;
  draw(st);
}

// Both the sortie button and closing end here. The mark is worked out from the formation as it
// stands, so any clearing has to come first.
void decide(HWND dialog, MftState& st) {
  osa_mark(st.rs, st.candidate, af_ship_gives(formation(st), st.ship));
  st.result = 1;
  EndDialog(dialog, 1);
}

void on_click(HWND dialog, MftState& st, LPARAM lparam) {
  rute_set_st* rs = st.rs;
  // Only a filled stack of the left column, 0-15, goes on. A click on the right column has already
  // opened its data sheet and comes back as -1.
  const int cell = form_click_stack(dialog, lparam, ship(st).ac, st.list);
  if (cell < 0) return;
  const int type = ship(st).ac[cell].type;
  if (!af_target_check(rs, formation(st), true)) return;
  const int cat = af_category(type);
  // Carriers take just these four categories; other ship types skip this test.
  if (ship(st).get_ship_type() == KIND_CARRIER && !(cat == 2 || cat == 5 || cat == 7 || cat == 12)) {
    form_tell(dialog, "艦上機ではないので編成できません。");
    return;
  }
  if (const char* refusal = af_mission_refusal(rs->mission, type, formation(st))) {
    form_tell(dialog, refusal);
    return;
  }
  int n = 0;
  const AF_MEMBER* m = af_member_array(formation(st), &n);
  if (!af_type_room_chk(type, m, n)) {
    form_tell(dialog, "１６機種以上は設定できません。");
    return;
  }
  RunDlgCOM03EQU(dialog, rs, st.pct, cell, st.ship);
  after_change(st);
}

void on_auto(HWND dialog, MftState& st, int priority) {
  (void)dialog;
  rute_set_st* rs = st.rs;
  // The code is settled before anything is cleared: a negative one leaves the ship's present
  // entries alone.
  const int code = af_auto_code_checked(rs, formation(st));
  if (code < 0) return;
  af_ship_clear(formation(st), st.ship);
  pack(st);
  mft_auto_form(0, rs->organize_no, st.candidate, rs->osa, rs->ship_num, code, formation(st).full_range, st.pct,
                -1, priority);
  after_change(st);
}

INT_PTR CALLBACK DlgMFT(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (g_mft == nullptr) return FALSE;
  MftState& st = *g_mft;
  if (dlg_picture_message(dialog, msg, lparam, st.picture, &g_place)) return TRUE;
  switch (msg) {
    case WM_INITDIALOG: {
      // Tested before formation() and ship() are used, as both index by these values without a
      // check of their own.
      if (st.rs == nullptr || af_of(st.rs) == nullptr || st.ship < 0 || st.ship >= SHIP_MAX)
        return dlg_param_missing(dialog, "DlgMFT():WM_INITDIALOG", "lParam == NULL");
      st.result = 0;
      const SIZE size = st.picture.Open(dialog, "COM03F.bmp");
      g_place.Place(dialog, size);
      form_view_buttons(st.picture, dialog, ship(st).ac, st.rs->mission, "btn_decision01.BMP");
      char caption[96];
      std::snprintf(caption, sizeof caption, "第 %d 飛行隊編成 : %s ", st.rs->organize_no + 1, ship(st).name);
      SetWindowTextA(dialog, caption);
      st.hover = -1;
      draw(st);
      return TRUE;
    }
    case WM_MOUSEMOVE:
      if (form_hover_move(lparam, ship(st).ac, st.list, st.hover)) draw(st);
      return TRUE;
    case WM_LBUTTONUP:
      on_click(dialog, st, lparam);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_AF_DETAILS:
          pack(st);
          RunDlgCOM03FO(dialog, st.rs);
          return TRUE;
        case IDC_AF_CLEAR:
          af_ship_clear(formation(st), st.ship);
          after_change(st);
          return TRUE;
        case IDC_AF_SORTIE: {
          int n = 0;
          // n counts the whole formation, so a ship that gives nothing can still decide when
          // another ship has filled it.
          af_member_array(formation(st), &n);
          if (n == 0) {
            form_tell(dialog, "編隊が編成されていません。");
            return TRUE;
          }
          decide(dialog, st);
          return TRUE;
        }
        case IDC_AF_CLOSE:
        case IDCANCEL:
          // Sent on so that both controls take the same path as the window's own close.
          SendMessageA(dialog, WM_CLOSE, 0, 0);
          return TRUE;
        default: {
          const int priority = form_auto_priority(LOWORD(wparam));
          if (priority < 0) return FALSE;
          on_auto(dialog, st, priority);
          return TRUE;
        }
      }
    case WM_CLOSE:
      form_tell(dialog, "元に戻します。");
      af_ship_clear(formation(st), st.ship);
      pack(st);
      decide(dialog, st);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

// Returns 0 on every path; what the player did shows in the candidate's mark that decide sets.
int WindowMFT(HWND owner, int pct, rute_set_st* rs, int candidate) {
  if (rs == nullptr || rs->osa == nullptr || candidate < 0 || candidate >= rs->ship_num) return 0;
  MftState st;
  st.pct = pct;
  st.candidate = candidate;
  st.ship = rs->osa[candidate].ship;
  st.rs = rs;
  // 255 is the empty row, so a mouse message before the first draw finds nothing in the right
  // column.
  for (auto& s : st.list) s.type = 255;
  dlg_run_modal(g_mft, st, IDD_AIR_FORMATION, owner, DlgMFT);
  return 0;
}
