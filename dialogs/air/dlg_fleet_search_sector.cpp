/*
 * Composes the three-aircraft search formation of one sector from the ships of a task force.
 * WindowCOM46S gathers the candidate ships, has com46s_open fill a snapshot of the sector and runs
 * the modal dialog on a state that g_com46s points to. A click on a ship opens its aircraft
 * choice, after which draw rebuilds the rows from the slot. The sortie button settles the
 * formation through com46s_decide, while closing hands the snapshot to com46s_close.
 */
#include "dlg_fleet_search_sector.h"

#include <cstdio>

#include "ac_stack.h"
#include "af_equip_rules.h"
#include "af_form_rules.h"
#include "campaign_state.h"
#include "dlg_search_sector.h"
#include "dlg_fleet_sortie.h"
#include "dlg_common.h"
#include "formation_view.h"
#include "dlg_kit.h"
#include "dlg_picture.h"
#include "resource_ids.h"
#include "scout_form_rules.h"
#include "window_message.h"

namespace {

// Lives on the stack of WindowCOM46S for one run of the dialog. snap is what the cancel path
// restores from.
struct Com46sState {
  int result = 0;
  rute_set_st* rs = nullptr;
  int sector = -1;
  SCOUT_SNAPSHOT snap;
  ClsPictureDlg picture;
  DlgRowList rows{com46_row_layout()};
  AC_STACK list[AC_STACK_MAX];
};
Com46sState* g_com46s = nullptr;
DlgPlaceMemory g_place;

// Dereferences without a test; WM_INITDIALOG has already refused a record or sector that yields no
// slot.
SCOUT_SLOT& slot(const Com46sState& st) { return *scout_slot_of(st.rs, st.sector); }

// The list is rebuilt from the slot's entries each time, so changes made in the ship's dialog show
// without further bookkeeping.
void draw(Com46sState& st) {
  int n = 0;
  AF_MEMBER* m = scout_entries(slot(st), &n);
  oad_stack_list(st.list, n, m);
  {
    DlgBackCanvas dc(st.picture, true);
    if (!dc) return;
    com46_draw(dc, st.rs, st.rows.First(), st.list, 100, 0);
    st.rows.DrawMark(dc);
  }
  st.picture.Invalidate();
}

bool ship_gives(const Com46sState& st, int ship) { return !scout_ship_entries(slot(st), ship).empty(); }

long long sector_total(const Com46sState& st) {
  int n = 0;
  const AF_MEMBER* m = scout_entries(slot(st), &n);
  long long total = 0;
  for (int i = 0; i < n; ++i)
    if (m[i].type != -1) total += m[i].total;
  return total;
}

void on_click(HWND dialog, Com46sState& st, POINT p) {
  const int cand = st.rows.HitItem(p);
  if (cand < 0 || cand >= st.rs->ship_num || st.rs->mission != MIS_SEARCH) return;
  // A ship already giving aircraft can always be reopened to change its share; another ship only
  // while the total is not 3. With 2 from one ship and 1 from a second, a third ship is refused,
  // but either of the two still opens.
  if (ship_gives(st, st.rs->osa[cand].ship) || sector_total(st) != 3) {
    st.rs->flight_condition = 4;
    WindowCOM03_3S(dialog, st.rs, cand, st.sector);
  } else {
    form_tell(dialog, "偵察は３機編成です。");
  }
  st.rows.ForgetMark();
  draw(st);
}

BOOL on_init(HWND dialog, Com46sState& st) {
  const SIZE size = st.picture.Open(dialog, "com46.bmp");
  g_place.Place(dialog, size);
  // This control of the shared template has no use here and is removed if present.
  if (HWND gone = GetDlgItem(dialog, IDC_COM46_DETAILS)) DestroyWindow(gone);
  st.rows.SetCount(dialog, st.rs->ship_num);
  st.picture.Button(IDC_COM46_SORTIE, "com03b_btn03.bmp", 346, 283, 96, 24);
  st.picture.Button(IDC_COM46_STOP, "btn_cancel01.bmp", 346, 249, 96, 24);
  char caption[96];
  std::snprintf(caption, sizeof caption, "%s 索敵飛行隊編成", rs_fleet_name(st.rs));
  SetWindowTextA(dialog, caption);
  draw(st);
  return TRUE;
}

INT_PTR CALLBACK DlgCOM46S(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    auto* st = reinterpret_cast<Com46sState*>(lparam);
    if (st == nullptr || st->rs == nullptr || scout_slot_of(st->rs, st->sector) == nullptr)
      return dlg_param_missing(dialog, "DlgCOM46S():WM_INITDIALOG");
    g_com46s = st;
    return on_init(dialog, *st);
  }
  if (g_com46s == nullptr) return FALSE;
  Com46sState& st = *g_com46s;
  if (msg == WM_RBUTTONUP) return TRUE;  // only "中止" and the close box give up
  if (dlg_picture_message(dialog, msg, lparam, st.picture, &g_place)) return TRUE;
  if (dlg_list_message(dialog, msg, wparam, lparam, st.picture, st.rows, [&st] { draw(st); })) return TRUE;
  switch (msg) {
    case WM_LBUTTONUP:
      on_click(dialog, st, dlg_mouse_point(lparam));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_COM46_SORTIE: {
          if (st.rs->mission != MIS_SEARCH) return TRUE;
          // A returned text is the reason for refusal; the dialog then stays open and the snapshot
          // is kept.
          if (const char* refusal = com46s_decide(st.rs, st.sector)) {
            form_tell(dialog, refusal);
            return TRUE;
          }
          // The formation now stands, so the saved state is no longer needed.
          st.snap = SCOUT_SNAPSHOT{};
          st.result = 1;
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IDC_COM46_STOP:
        case IDCANCEL:
          PostMessageA(dialog, WM_CLOSE, 0, 0);
          return TRUE;
        default:
          return FALSE;
      }
    // The stop button and IDCANCEL post this message, so giving up has a single path that restores
    // the sector before the dialog ends.
    case WM_CLOSE:
      form_tell(dialog, "元に戻します。");
      com46s_close(st.rs, st.sector, st.snap);
      st.result = 0;
      EndDialog(dialog, 1);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int WindowCOM46S(HWND owner, rute_set_st* rs, int sector) {
  if (!com46_candidates(owner, rs, "WindowCOM46S()")) return 0;
  if (rs->ship_num == 0) {
    char text[96];
    std::snprintf(text, sizeof text, "%sからは索敵できません。", rs_fleet_name(rs));
    WindowMessage(text, 0, 1, nullptr, owner);
    rute_set_free(rs);
    return 0;
  }
  Com46sState st;
  st.rs = rs;
  st.sector = sector;
  // 255 marks a stack as empty, so the list holds no aircraft before the first draw.
  for (auto& s : st.list) s.type = 255;
  if (com46s_open(rs, sector, st.snap)) {
    Com46sState* outer = g_com46s;
    // Null until WM_INITDIALOG stores the new state, so early messages of the new dialog cannot
    // act on an outer one. The outer pointer is put back after the dialog ends.
    g_com46s = nullptr;
    const INT_PTR r =
        DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_COM46), owner, DlgCOM46S, reinterpret_cast<LPARAM>(&st));
    g_com46s = outer;
    // A dialog that could not run leaves the sector as it found it.
    if (r == 0 || r == -1) com46s_close(rs, sector, st.snap);
  }
  rute_set_free(rs);
  return 0;
}
