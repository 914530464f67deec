/*
 * Lets the player compose one search sector, either the whole of it from a base or a single ship's
 * part, with one template and one window procedure for both. The two Window functions fill a
 * Com03sState, and run hands it to Proc, which checks it before use. A click on a stack opens the
 * equipment dialog, which changes the sector's entries in place, and after_change then packs,
 * recounts and redraws. Since the edits are already in the record, closing without a decision has
 * to take them back.
 */
#include "dlg_search_sector.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ac_stack.h"
#include "af_equip_rules.h"
#include "af_form_rules.h"
#include "air_formation.h"
#include "campaign_state.h"
#include "dlg_common.h"
#include "formation_drawing.h"
#include "dlg_formation_equipment.h"
#include "formation_view.h"
#include "dlg_kit.h"
#include "dlg_picture.h"
#include "resource_ids.h"
#include "scout_form_rules.h"
#include "weather.h"
#include "window_message.h"

namespace {

// One sector's composition; `ship` -1 for a base.
struct Com03sState {
  int result = 0;
  int pct = 100;
  rute_set_st* rs = nullptr;
  // Index into the record's candidate list; it is used on deciding for a ship and stays -1 for a
  // base.
  int candidate = -1;
  bool by_ship = false;
  int ship = -1;
  int sector = -1;
  std::vector<AF_MEMBER> before;  // the ship's entries as the dialog opened
  ClsPictureDlg picture;
  AC_STACK list[AC_STACK_MAX];
  int hover = -1;
};
Com03sState* g_com03s = nullptr;
DlgPlaceMemory g_place;

bool from_ship(const Com03sState& st) { return st.by_ship; }
// The pointer is not tested here because valid refuses a sector without a slot before the dialog
// starts.
SCOUT_SLOT& slot(const Com03sState& st) { return *scout_slot_of(st.rs, st.sector); }
const AC_STACK* source(const Com03sState& st) {
  return from_ship(st) ? ship_data_get(0, st.ship).ac : bs_data_get(st.rs->origin).ac;
}

void rebuild(Com03sState& st) {
  int n = 0;
  AF_MEMBER* m = scout_entries(slot(st), &n);
  if (from_ship(st))
    oad_ship_stack_list(st.list, n, m, st.ship);
  else
    oad_stack_list(st.list, n, m);
}

// The part of the sector the dialog edits: all of it from a base, the
// ship's entries from a ship.
FORM_PART own_part(const Com03sState& st) {
  int n = 0;
  const AF_MEMBER* m = scout_entries(slot(st), &n);
  return form_part(n, m, from_ship(st) ? st.ship : -1);
}

void draw(Com03sState& st) {
  const rute_set_st* rs = st.rs;
  const AC_STACK* stacks = source(st);
  FORM_VIEW v;
  v.mission = rs->mission;
  // A fleet's flying level is worked out from its weather at each redraw. A base's is read from
  // flight_condition, which WindowCOM03S sets before the dialog runs.
  if (from_ship(st)) {
    v.weather = fleet_weather_get(0, rs->origin, rs->organize_kind == 2);
    v.level = weather_air_level(v.weather);
  } else {
    v.weather = bs_weather_get(rs->origin);
    v.level = rs->flight_condition;
  }
  long long group_aircraft[2];
  // Also fills group_aircraft, which the ship branch below needs, so this call has to come first.
  form_view_rows(v, stacks, st.list, [rs](int type, int k) { return af_row_color(type, k, rs); }, group_aircraft);
  const FORM_PART part = own_part(st);
  const long long in = part.aircraft, gas = part.gas;
  v.crews_shown = aircrew_on();
  v.gas_shown = supply_on();
  v.aircraft = ac_stack_total(stacks);
  v.in_formation = in;
  long long capacity = 0;
  if (from_ship(st)) {
    form_view_ship_crews(v, group_aircraft, part);
    const SHIP_DATA& sh = ship_data_get(0, st.ship);
    v.name = sh.name;
    capacity = af_ship_capacity(st.ship);
    v.cap_cells = 4;
    v.gas[0] = sh.get_gasoline();
    v.gas_cells = 5;
  } else {
    const BS_DATA& b = bs_data_get(rs->origin);
    int n = 0;
    const AF_MEMBER* m = scout_entries(slot(st), &n);
    form_view_base_crews(v, b, n, m);
    v.name = b.name;
    capacity = b.af_cap;
    // A stock below zero is shown as 0.
    v.gas[0] = std::max<long long>(b.stock[GOODS_GASOLINE], 0);
  }
  v.capacity[0] = capacity;
  v.capacity[1] = in;
  v.capacity[2] = capacity - in;
  v.gas[1] = gas;
  v.gas[2] = v.gas[0] - gas;
  v.pct = 100;
  // The allowance is limited by both room and aircraft. With a capacity of 60, 48 aircraft and 20
  // of them in the sector, 40 places are free, but the allowance is 48 and 28 of it is left.
  v.allowance = std::min(capacity, v.aircraft);
  v.allowance_left = v.allowance - in;
  form_view_paint(st.picture, v, st.hover);
}

void after_change(Com03sState& st) {
  // Packing goes first so that the stack list is counted from the packed entries. The hover is
  // dropped until the mouse moves again.
  scout_slot_pack(slot(st));
  rebuild(st);
  st.hover = -1;
  draw(st);
}

void end(HWND dialog, Com03sState& st, int result) {
  st.result = result;
  EndDialog(dialog, 1);
}

void on_click(HWND dialog, Com03sState& st, LPARAM lparam) {
  // The cell is an index into the stacks of the base or ship; a negative one means that no stack
  // was hit.
  const int cell = form_click_stack(dialog, lparam, source(st), st.list);
  if (cell < 0) return;
  const int type = source(st)[cell].type;
  if (st.rs->mission != MIS_SEARCH) return;
  const char* refusal = from_ship(st) ? com03_3s_click_refusal(st.rs, slot(st), type)
                                      : com03s_click_refusal(slot(st), type);
  if (refusal) {
    form_tell(dialog, refusal);
    return;
  }
  // For a base the ship is -1. The return value is not needed: the view is rebuilt even when the
  // equipment dialog refused to open.
  RunDlgCOM03SEQU(dialog, st.rs, st.sector, cell, st.ship);
  after_change(st);
}

void clear(Com03sState& st) {
  SCOUT_SLOT& s = slot(st);
  if (from_ship(st)) {
    // Takes out this ship's entries only; those of other ships in the same sector stay.
    scout_ship_clear(s, st.ship);
  } else {
    // A base owns the whole sector, so its member block is released. The handle and the count are
    // zeroed with it, or the slot would still refer to the released block.
    campaign().members.release(s.oad);
    s.oad = 0;
    s.count = 0;
  }
}

void on_command(HWND dialog, Com03sState& st, int id) {
  switch (id) {
    case IDC_COM03_CLEAR:
      clear(st);
      after_change(st);
      break;
    case IDC_COM03_DECIDE: {
      const char* refusal = from_ship(st) ? com03_3s_decide(st.rs, st.candidate, slot(st))
                                          : com03s_decide(st.rs->origin, st.sector);
      // A refusal keeps the dialog open with the entries as they are.
      if (refusal) {
        form_tell(dialog, refusal);
        return;
      }
      end(dialog, st, 1);
      break;
    }
    case IDC_COM03_CANCEL:
    case IDCANCEL:
      // Posted, not sent, so the closing starts only after this command has been handled.
      PostMessageA(dialog, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

// Closing without deciding: a base's sector is cleared; a ship's entries
// go back to what they were as the dialog opened.
void on_close(HWND dialog, Com03sState& st) {
  form_tell(dialog, "元に戻します。");
  if (from_ship(st)) {
    // Needs the copy that on_init took. Only the ship's own entries are put back, not the whole
    // sector.
    com03_3s_cancel(slot(st), st.ship, st.before);
    end(dialog, st, 1);
  } else {
    scout_slot_free(slot(st));
    end(dialog, st, 0);
  }
}

BOOL on_init(HWND dialog, Com03sState& st) {
  st.result = 0;
  // Type 255 marks each entry unused until rebuild fills the list.
  for (auto& s : st.list) ac_stack_clear(s), s.type = 255;
  if (HWND gone = GetDlgItem(dialog, IDC_COM03_GONE)) DestroyWindow(gone);
  const SIZE size = st.picture.Open(dialog, from_ship(st) ? "COM03F.bmp" : "COM03B.bmp");
  g_place.Place(dialog, size);
  // The copy has to be made before any edit, since on_close restores the ship's part from it.
  if (from_ship(st)) st.before = scout_ship_entries(slot(st), st.ship);
  rebuild(st);
  st.hover = -1;
  draw(st);
  st.picture.Button(IDC_COM03_CLEAR, "COM03F_BTN02.BMP", 360, 324, 96, 24);
  st.picture.Button(IDC_COM03_CANCEL, "btn_cancel01.BMP", 360, 356, 96, 24);
  st.picture.Button(IDC_COM03_DECIDE, "COM03F_BTN03.BMP", 360, 388, 96, 24);
  char caption[128];
  if (from_ship(st))
    std::snprintf(caption, sizeof caption, "第 %d 索敵飛行隊編成 : %s:%s ", st.sector + 1, rs_fleet_name(st.rs),
                  ship_data_get(0, st.ship).name);
  else
    std::snprintf(caption, sizeof caption, "第 %d 索敵編隊編成 : %s ", st.sector + 1, bs_data_get(st.rs->origin).name);
  SetWindowTextA(dialog, caption);
  return TRUE;
}

// Ties each variant to its kind of record: a ship needs a number inside the ship table and a
// record that is not a base's, while the base variant needs organize_kind 0.
bool valid(const Com03sState* st) {
  if (st == nullptr || st->rs == nullptr || scout_slot_of(st->rs, st->sector) == nullptr) return false;
  if (st->by_ship) return st->ship >= 0 && st->ship < SHIP_MAX && st->rs->organize_kind != 0;
  return st->rs->organize_kind == 0;
}

INT_PTR CALLBACK Proc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    auto* st = reinterpret_cast<Com03sState*>(lparam);
    if (!valid(st)) {
      const bool ship = st != nullptr && st->by_ship;
      return dlg_param_missing(dialog, ship ? "DlgCOM03_3S():WM_INITDIALOG" : "DlgCOM03S():WM_INITDIALOG");
    }
    // Set only once the state has passed the check; messages before WM_INITDIALOG find null and
    // get the default handling.
    g_com03s = st;
    return on_init(dialog, *st);
  }
  if (g_com03s == nullptr) return FALSE;
  Com03sState& st = *g_com03s;
  if (dlg_picture_message(dialog, msg, lparam, st.picture, &g_place)) return TRUE;
  switch (msg) {
    case WM_COMMAND:
      on_command(dialog, st, LOWORD(wparam));
      return TRUE;
    case WM_MOUSEMOVE:
      if (form_hover_move(lparam, source(st), st.list, st.hover)) draw(st);
      return TRUE;
    case WM_LBUTTONUP:
      on_click(dialog, st, lparam);
      return TRUE;
    case WM_CLOSE:
      on_close(dialog, st);
      return TRUE;
    default:
      return FALSE;
  }
}

// Runs the dialog over the state; the dialog's end value (0: it could not run).
INT_PTR run(HWND owner, Com03sState& st) {
  // The outer pointer is kept and put back, so a nested run does not leave g_com03s at a state
  // that has ended. It is null at the start so that early messages of the new window do not reach
  // the outer state.
  Com03sState* outer = g_com03s;
  g_com03s = nullptr;
  const INT_PTR r = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_COM03), owner, Proc, reinterpret_cast<LPARAM>(&st));
  g_com03s = outer;
  return r;
}

}  // namespace

int WindowCOM03S(HWND owner, rute_set_st* rs, int sector) {
  if (rs == nullptr || rs->mission != MIS_SEARCH) return 0;
  // Has to be set before run, because draw shows it as the base's flying level.
  rs->flight_condition = weather_air_level(bs_weather_get(rs->origin));
  Com03sState st;
  st.rs = rs;
  st.sector = sector;
  if (run(owner, st) == 0) {
    MessageBoxA(owner, "DialogBox(COM03S) == FALSE", "WindowCOM03S()", MB_OK);
    return 0;
  }
  return st.result == 1 ? 1 : 0;
}

int WindowCOM03_3S(HWND owner, rute_set_st* rs, int candidate, int sector) {
  Com03sState st;
  st.rs = rs;
  st.by_ship = true;
  st.candidate = candidate;
  st.sector = sector;
  // A candidate outside the list leaves the ship at -1, which valid then refuses.
  if (rs != nullptr && rs->osa != nullptr && candidate >= 0 && candidate < rs->ship_num)
    st.ship = rs->osa[candidate].ship;
  if (run(owner, st) == 0) MessageBoxA(owner, "DialogBox(COM03_3S) == FALSE", "WindowCOM03_3S()", MB_OK);
  // Deciding and closing look the same to the caller; the outcome is in the record's sector.
  return 0;
}
