/*
 * Runs the modal dialog in which a formation is composed from a base's aircraft and then launched
 * or discarded. WindowMFB puts the state on its stack and starts the dialog, and DlgMFB passes
 * each message to a handler. Changes go to the campaign's formation itself; after one, the members
 * are packed, the displayed stacks rebuilt and the picture drawn, in that order. Every way of
 * closing except a launch discards the formation.
 */
#include "dlg_base_formation.h"

#include <algorithm>
#include <cstdio>

#include "ac_stack.h"
#include "af_form_rules.h"
#include "air_formation.h"
#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "formation_drawing.h"
#include "dlg_modal.h"
#include "dlg_formation_equipment.h"
#include "dlg_formation_details.h"
#include "formation_view.h"
#include "dlg_picture.h"
#include "resource_ids.h"
#include "base_dialogs.h"
#include "battle_clips.h"
#include "weather.h"
#include "window_message.h"

namespace {

// Lives in WindowMFB for one run of the dialog. The list is a display copy of the formation's
// members as stacks and has to be rebuilt whenever they change; hover is -1 when no cell is
// marked.
struct MfbState {
  MFB_PARAM* param = nullptr;
  ClsPictureDlg picture;
  AC_STACK list[AC_STACK_MAX];
  int hover = -1;
};
MfbState* g_mfb = nullptr;
DlgPlaceMemory g_place;
// Set just before the sortie, because the transport callback has no window parameter of its own.
HWND g_dialog = nullptr;

// The aircrew transport, owned by the formation dialog.
int crew_transport(int formation, int base) { return WindowCOM07(g_dialog, formation, base); }

// Neither this nor origin checks its index; both rely on the tests made at WM_INITDIALOG.
AF_DATA& formation(const MfbState& st) { return af_data_get(0, st.param->rs->organize_no); }
BS_DATA& origin(const MfbState& st) { return bs_data_get(st.param->rs->origin); }

void rebuild(MfbState& st) { af_stack_list(st.list, 0, st.param->rs->organize_no); }

void draw(MfbState& st) {
  rute_set_st* rs = st.param->rs;
  const BS_DATA& b = origin(st);
  AF_DATA& af = formation(st);
  int n = 0;
  const AF_MEMBER* m = af_member_array(af, &n);
  FORM_VIEW v;
  v.mission = rs->mission;
  v.weather = bs_weather_get(rs->origin);
  v.level = rs->flight_condition;
  v.route = af.full_range;
  // The colours are worked out again at each drawing, so a changed target or stock shows at the
  // next one.
  form_view_rows(v, b.ac, st.list, [rs](int type, int k) { return af_row_color(type, k, rs); });
  v.crews_shown = campaign().level.aircrew == 1;
  form_view_base_crews(v, b, n, m);
  v.name = b.name;
  v.name_cells = 16;
  const long long in = af_member_total(n, m);
  v.capacity[0] = b.af_cap;
  v.capacity[1] = in;
  v.capacity[2] = b.af_cap - in;
  v.gas_shown = campaign().level.supply == 1;
  v.gas[0] = std::max<long long>(b.stock[GOODS_GASOLINE], 0);
  v.gas[1] = af_gas_need(n, m);
  v.gas[2] = v.gas[0] - v.gas[1];
  v.aircraft = ac_stack_total(b.ac);
  // Without a percentage the picture shows 100, while the allowance is computed from the untouched
  // -1, which means no scaling.
  v.pct = st.param->pct == -1 ? 100 : st.param->pct;
  v.allowance = af_allowance(b.af_cap, static_cast<int>(v.aircraft), st.param->pct);
  v.in_formation = in;
  // With an allowance of 30 and 24 aircraft in the formation, 6 are left. The figure is not
  // clamped and can go below 0.
  v.allowance_left = v.allowance - in;
  form_view_paint(st.picture, v, st.hover);
}

void after_change(MfbState& st) {
  AF_DATA& af = formation(st);
  int n = 0;
  AF_MEMBER* m = af_member_array(af, &n);
  // Packing has to come first: the rebuild reads the formation by its number and needs the new
  // count.
  af.member_count = static_cast<u16>(af_entry_pack(n, m));
  rebuild(st);
  // The cells may now hold other stacks, so the old mark no longer fits.
  st.hover = -1;
  draw(st);
}

void clear_members(MfbState& st) {
  AF_DATA& af = formation(st);
  campaign().members.release(af.oad);
  af.oad = 0;
  af.member_count = 0;
}

void on_auto(HWND dialog, MfbState& st, int priority) {
  rute_set_st* rs = st.param->rs;
  // The checks come before the clearing, so a refused press leaves the present composition alone.
  const int code = af_auto_code_checked(rs, formation(st));
  if (code < 0) return;
  clear_members(st);
  // The -1 after the percentage switches off the cap of three aircraft.
  mfb_auto_form(0, rs->organize_no, rs->origin, formation(st).full_range, rs->flight_condition, code,
                st.param->pct, -1, priority);
  after_change(st);
  (void)dialog;
}

void on_click(HWND dialog, MfbState& st, LPARAM lparam) {
  rute_set_st* rs = st.param->rs;
  const int cell = form_click_stack(dialog, lparam, origin(st).ac, st.list);
  if (cell < 0) return;
  // The cell serves directly as the number of the base's stack.
  const int type = origin(st).ac[cell].type;
  if (!af_target_check(rs, formation(st), true)) return;
  if (const char* refusal = af_mission_refusal(rs->mission, type, formation(st))) {
    form_tell(dialog, refusal);
    return;
  }
  RunDlgCOM03EQU(dialog, rs, st.param->pct, cell, -1);
  // Done whatever the equipment dialog answered, so the picture follows any change it made.
  after_change(st);
}

void end(HWND dialog, MfbState& st, int result) {
  st.param->result = result;
  // The outcome travels in param->result. EndDialog gets 1 in either case, because WindowMFB takes
  // a 0 from the dialog for a failure to open.
  EndDialog(dialog, 1);
}

BOOL on_init(HWND dialog, MfbState& st) {
  rute_set_st* rs = st.param->rs;
  // Stands as the answer until a sortie sets it to 1.
  st.param->result = 0;
  for (auto& s : st.list) ac_stack_clear(s), s.type = 255;
  // The picture is opened first because its size decides the placing of the dialog.
  const SIZE size = st.picture.Open(dialog, "COM03B.bmp");
  g_place.Place(dialog, size);
  rebuild(st);
  st.hover = -1;
  char caption[96];
  std::snprintf(caption, sizeof caption, "第 %d 飛行隊編成 : %s ", rs->organize_no + 1, origin(st).name);
  SetWindowTextA(dialog, caption);
  form_view_buttons(st.picture, dialog, origin(st).ac, rs->mission, "btn_decision01.BMP");
  draw(st);
  return TRUE;
}

void on_command(HWND dialog, MfbState& st, int id) {
  rute_set_st* rs = st.param->rs;
  switch (id) {
    case IDC_AF_DETAILS:
      RunDlgCOM03FO(dialog, rs);
      break;
    case IDC_AF_CLEAR:
      clear_members(st);
      after_change(st);
      break;
    case IDC_AF_SORTIE: {
      g_dialog = dialog;
      const char* refusal = mfb_sortie(rs, crew_transport);
      // Only null closes the dialog. After a refusal, even an empty one, it stays open with the
      // members kept.
      if (refusal == nullptr) {
        end(dialog, st, 1);
        return;
      }
      form_tell(dialog, refusal);
      break;
    }
    case IDC_AF_CLOSE:
    // Windows sends IDCANCEL for the Escape key, so that discards the formation too.
    case IDCANCEL:
      mfb_discard(rs);
      end(dialog, st, 0);
      break;
    default:
      // Identifiers that belong to no automatic button give a negative priority and are ignored.
      if (const int priority = form_auto_priority(id); priority >= 0) on_auto(dialog, st, priority);
      break;
  }
}

}  // namespace

INT_PTR CALLBACK DlgMFB(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    auto* param = reinterpret_cast<MFB_PARAM*>(lparam);
    // Everything after this indexes the formation and the base without further tests, so a bad
    // record has to be stopped here.
    if (param == nullptr || param->rs == nullptr || af_of(param->rs) == nullptr ||
        param->rs->origin < 0 || param->rs->origin >= BASE_MAX)
      return dlg_param_missing(dialog, "DlgMFB:WM_INITDIALOG", "lParam == NULL");
    g_mfb->param = param;
    return on_init(dialog, *g_mfb);
  }
  // Some messages reach a dialog before WM_INITDIALOG, when param is not yet set; they are left to
  // the default handling.
  if (g_mfb == nullptr || g_mfb->param == nullptr) return FALSE;
  MfbState& st = *g_mfb;
  if (dlg_picture_message(dialog, msg, lparam, st.picture, &g_place)) return TRUE;
  switch (msg) {
    case WM_COMMAND:
      on_command(dialog, st, LOWORD(wparam));
      return TRUE;
    case WM_MOUSEMOVE:
      // Redraws only when the marked cell changes, not at every movement of the mouse.
      if (form_hover_move(lparam, origin(st).ac, st.list, st.hover)) draw(st);
      return TRUE;
    case WM_LBUTTONUP:
      on_click(dialog, st, lparam);
      return TRUE;
    case WM_CLOSE:
      mfb_discard(st.param->rs);
      end(dialog, st, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

int WindowMFB(HWND owner, int pct, rute_set_st* rs) {
  if (rs == nullptr) return 0;
  // Taken from the weather at each opening, since the row colours, the crew check and the
  // automatic composition all read the level from the record.
  rs->flight_condition = weather_air_level(bs_weather_get(rs->origin));
  MFB_PARAM param{0, static_cast<i16>(pct), rs};
  MfbState st;
  const INT_PTR r = dlg_run_modal(g_mfb, st, IDD_AIR_FORMATION, owner, DlgMFB, reinterpret_cast<LPARAM>(&param));
  if (r == 0) {
    MessageBoxA(owner, "DialogBox(MFB) == FALSE", "WindowMFB()", MB_OK);
    return 0;
  }
  // The film follows a launch only, and only when films are turned on.
  if (param.result == 1 && campaign().env.movies != 0) sally_movie_play(owner, rs->mission, rs->organize_kind);
  return param.result == 1 ? 1 : 0;
}
