// The land-battle force (IDD_COM10) and the base information dialog
// (IDD_COM19).

#include <algorithm>
#include <string>

#include "air_ratings.h"
#include "campaign_state.h"
#include "dlg_aircraft_data.h"
#include "dlg_modal.h"
#include "fleet_dialogs.h"
#include "fleet_dlg.h"
#include "fleet_rules.h"
#include "game_main.h"
#include "helpers.h"
#include "land_aftermath.h"
#include "names.h"
#include "resource_ids.h"
#include "ship_list.h"
#include "weather.h"
#include "window_message.h"

namespace {


// Travels to the dialog as the WM_INITDIALOG parameter. `units`, `ammo` and `food` are what the
// source can give, read once at opening. The amounts the player enters are not kept here but go
// straight into the land order of `slot`.
struct COM10_PARAM {
  int result;
  int slot;
  int source;
  int kind;
  int units;
  int ammo;
  int food;
};
struct Com10State {
  // Null until WM_INITDIALOG has stored the caller's record; the procedure tests it before it
  // handles other messages.
  COM10_PARAM* param = nullptr;
  ClsPictureDlg picture;
  DlgRowList cells{DlgRowLayout{6, 27, 192, 18, 18, 3, 0}};
};
Com10State* g_com10 = nullptr;
DlgPlaceMemory g_com10_place;

// Redraws the whole panel: the order's amounts on the left, the available ones beside them, then
// the weather and name of the target. The inner block ends the canvas before the picture is
// invalidated.
void com10_draw(Com10State& st) {
  const SIZE size = st.picture.PictureSize();
  dlg_panel_clear(st.picture, RECT{0, 0, size.cx, size.cy});
  {
    DlgBackCanvas dc(st.picture, false);
    if (!dc) return;
    const COM10_PARAM& p = *st.param;
    const LAND_ORDER& o = campaign().land_order[0][p.slot];
    dlg_num(dc, o.troops, 6, 86, 28);
    // Troops are stored in a u8, so a force of 300 is shown as 255, the same limit that the number
    // input uses.
    dlg_num(dc, std::min(p.units, 255), 6, 142, 28);
    // Without the supply rule the ammunition and food rows stay blank, and clicks on them are
    // ignored as well.
    if (campaign().level.supply != 0) {
      dlg_num(dc, o.ammo, 6, 86, 46);
      dlg_num(dc, p.ammo, 6, 142, 46);
      dlg_num(dc, o.supplies, 6, 86, 64);
      dlg_num(dc, p.food, 6, 142, 64);
    }
    const int target = static_cast<int>(o.get_target());
    // The order may have no valid target yet. Weather and name are looked up by base number, so
    // both need this check; with a target of -1 the weather reads "オフ" and the name is left out.
    const bool base_ok = target >= 0 && target < BASE_MAX;
    const char* weather = campaign().level.weather == 1 && base_ok ? weather_names[bs_weather_get(target) % 9] : "オフ";
    dlg_text(dc, weather, 4, 62, 89);
    if (base_ok) dlg_text(dc, field_text(bs_data_get(target).name).c_str(), 16, 62, 108);
    st.cells.DrawMark(dc);
  }
  st.picture.Invalidate();
}

}  // namespace

INT_PTR CALLBACK DlgCOM10(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_com10) return dlg_param_missing(h, "DlgCOM10():WM_INITDIALOG");
    Com10State& st = *g_com10;
    st.param = reinterpret_cast<COM10_PARAM*>(lparam);
    g_com10_place.Place(h, st.picture.Open(h, "com10.bmp"));
    fleet_buttons(st.picture,
                  {{1105, "BTN_PRACTICE01.BMP", 4, 132, 96, 24}, {1106, "BTN_STOP01.BMP", 104, 132, 96, 24}});
    st.cells.SetCount(h, 3);
    const COM10_PARAM& p = *st.param;
    // `source` is a task force number when `kind` is 1, otherwise a base number.
    SetWindowTextA(h, p.kind == 1 ? fleet_name(p.source, FLEET_TF).c_str()
                                  : field_text(bs_data_get(p.source).name).c_str());
    com10_draw(st);
    return TRUE;
  }
  // Windows sends some messages, WM_SETFONT among them, before WM_INITDIALOG, when `param` is
  // still null.
  if (!g_com10 || !g_com10->param) return FALSE;
  Com10State& st = *g_com10;
  COM10_PARAM& p = *st.param;
  if (fleet_paint_message(h, msg, lparam, st.picture)) return TRUE;
  // This is the campaign's own order, not a copy: each accepted amount is in force at once. That
  // is why leaving without the decide button has to clear the order.
  LAND_ORDER& o = campaign().land_order[0][p.slot];
  switch (msg) {
    case WM_MOUSEMOVE: st.cells.MouseMove(st.picture, dlg_mouse_point(lparam)); return TRUE;
    case WM_LBUTTONUP: {
      const int cell = st.cells.HitRow(dlg_mouse_point(lparam));
      const bool supply = campaign().level.supply != 0;
      int value = 0;
      // The limit of 255 keeps the cast to u8 from cutting the number.
      if (cell == 0 && fleet_number(h, 0, std::min(p.units, 255), &value)) o.troops = static_cast<u8>(value);
      if (cell == 1 && supply && fleet_number(h, 0, p.ammo, &value)) o.ammo = value;
      if (cell == 2 && supply && fleet_number(h, 0, p.food, &value)) o.supplies = value;
      if (cell >= 0) {
        // The mark is dropped first because com10_draw ends by drawing whatever mark the list
        // still holds.
        st.cells.ForgetMark();
        com10_draw(st);
      }
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case 1105:
          // An incomplete order leaves the dialog open with the amounts kept, so the player can go
          // on filling it in.
          if (!com10_complete(p.slot)) {
            WindowMessage("攻撃部隊は不完全です。", 0, 1, nullptr, h);
            return TRUE;
          }
          land_order_issue(p.slot, 0);
          p.result = 1;
          EndDialog(h, 1);
          return TRUE;
        case 1106:
        case IDCANCEL:
          // Cancelling discards the whole order of this slot, not just the amounts entered since
          // the dialog opened.
          land_order_clear(p.slot, 0);
          p.result = 0;
          dlg_end_closed(h);
          return TRUE;
        default: return TRUE;
      }
    case WM_CLOSE:
      land_order_clear(p.slot, 0);
      p.result = 0;
      dlg_end_closed(h);
      return TRUE;
    case WM_DESTROY: st.picture.Close(&g_com10_place); return TRUE;
    default: return FALSE;
  }
}

// Returns 1 when the order was issued and 0 otherwise. The result starts at 0, which also covers a
// slot out of range or a dialog that never ran. `param` and `st` may live on this stack because
// the call is modal.
int WindowCOM10(HWND owner, int slot, int source, int kind) {
  if (slot < 0 || slot >= LAND_ORDER_MAX) return 0;
  const LandForce f = com10_available(source, kind);
  COM10_PARAM param{0, slot, source, kind, f.units, f.ammo, f.food};
  Com10State st;
  dlg_run_modal(g_com10, st, IDD_COM10, owner, DlgCOM10, reinterpret_cast<LPARAM>(&param));
  return param.result;
}

// ---- base information ----------------------------------------------------------------

// The base information dialog's object (one per opening).
class ClsDlgCOM19 {
 public:
  // Points into the picture that is local to Execute, so it must not be used once Execute has
  // returned.
  ClsDlgBack* background = nullptr;
  HWND owner = nullptr;
  int result = 0;
  int base = -1;
  // The cell drawn inverted under the pointer, in the numbering of com19_cell_rect; -1 for none.
  int hover = -1;
  // The campaign's own record, so a redraw shows its present values.
  BS_DATA* record = nullptr;
  // Read once at opening; when 0, the panel shows dashes for the hidden figures and no cell reacts
  // to the mouse.
  i16 reconnoitred = 0;

  int Execute(HWND owner_window, int base_number);
  static ClsDlgCOM19* instance;
  static INT_PTR CALLBACK Proc(HWND h, UINT msg, WPARAM wparam, LPARAM lparam);
};
ClsDlgCOM19* ClsDlgCOM19::instance = nullptr;

namespace {

ClsPictureDlg* g_com19_picture = nullptr;
DlgPlaceMemory g_com19_place;

// Cells 0-15 are the aircraft rows. The rest serve the editor: 16 is the airfield figure, 17-20
// the defences and the three troop counts, 21-36 the name part and 37-52 the number part of the
// sixteen aircraft rows. Cell 18, for example, is the second of its four lines and spans y 122 to
// 137.
RECT com19_cell_rect(int cell) {
  if (cell < 16) return RECT{170, 57 + 18 * cell, 325, 74 + 18 * cell};
  if (cell == 16) return RECT{12, 39, 159, 54};
  if (cell <= 20) return RECT{12, 106 + 16 * (cell - 17), 159, 121 + 16 * (cell - 17)};
  if (cell <= 36) return RECT{170, 57 + 18 * (cell - 21), 265, 74 + 18 * (cell - 21)};
  return RECT{288, 57 + 18 * (cell - 37), 325, 74 + 18 * (cell - 37)};
}

// The row of stack i on the panel (empty stacks take no row, an empty first
// stack leaves the first row blank); -1 when the stack has no row.
int stack_row(const BS_DATA& b, int i) {
  if (b.ac[i].type == 255) return -1;
  int row = 0;
  // Counts the rows taken before stack i; stack 0 counts even when empty. With stacks 0 and 2
  // empty and 1 and 3 used, stack 1 gets row 1 and stack 3 gets row 2.
  for (int k = 0; k < i; ++k)
    if (b.ac[k].type != 255 || k == 0) ++row;
  return row;
}

// The cell under the point: aircraft cells normally, the editor cells with
// Shift+Ctrl+Alt held; -1 for none.
int com19_cell_at(const ClsDlgCOM19& d, POINT p, bool editor) {
  if (!d.reconnoitred) return -1;
  // The two ranges are never searched together, because cells 21-52 lie on top of the aircraft
  // cells 0-15.
  const int first = editor ? 16 : 0;
  const int last = editor ? 52 : 15;
  for (int c = first; c <= last; ++c) {
    const RECT r = com19_cell_rect(c);
    // The right and bottom edges are outside. Row 0 covers y 57 to 73 and row 1 starts at 75, so y
    // 74 between them hits nothing.
    if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) continue;
    if (c < 16 && d.record->ac[c].type == 255) return -1;
    return c;
  }
  return -1;
}

// Rebuilds the whole panel from the record. Without reconnaissance the current figures become
// dashes, while the full airfield size, the port capacity, the factory and the raw goods are shown
// in either case.
void com19_draw(ClsDlgCOM19& d) {
  ClsPictureDlg& pic = *g_com19_picture;
  const SIZE size = pic.PictureSize();
  dlg_panel_clear(pic, RECT{0, 0, size.cx, size.cy});
  {
    DlgBackCanvas dc(pic, false);
    if (!dc) return;
    const BS_DATA& b = *d.record;
    const bool seen = d.reconnoitred != 0;
    const int port = b.port_cap;
    if (seen) {
      dlg_num(dc, b.af_cap, 5, 61, 39);
    } else {
      dlg_text(dc, "----", 5, 61, 39, kDlgWhite, 14);
    }
    dlg_num(dc, b.af_cap_full, 5, 61, 54);
    if (seen && port != 0) {
      const int sum = bs_ship_size_sum(d.base);
      // 65535 is the largest sum printed as a number; from 65536 on the field shows stars.
      if (sum >= 65536) {
        dlg_text(dc, "*****", 5, 61, 69);
      } else {
        dlg_num(dc, sum, 5, 61, 69);
      }
    } else {
      dlg_text(dc, com19_port_dashes(port), 5, 61, 69, kDlgWhite, 14);
    }
    // -1 stands for a port without limit and 0 for no port; other values are printed as the
    // capacity.
    if (port == -1) {
      dlg_text(dc, "無限", 5, 109, 69);
    } else if (port == 0) {
      dlg_text(dc, "なし", 5, 109, 69);
    } else {
      dlg_num(dc, port, 5, 109, 69);
    }
    // Same order as the editor cells 17-20, whose rectangles lie on these lines.
    const int values[4] = {b.defences, b.troops[0], b.troops[1], b.troops[2]};
    for (int i = 0; i < 4; ++i) {
      if (seen) {
        dlg_num(dc, values[i], 4, 77, 106 + 16 * i);
      } else {
        dlg_text(dc, "----", 4, 77, 106 + 16 * i, kDlgWhite, 14);
      }
    }
    if (seen) {
      dlg_num(dc, bs_aa_get(d.base), 4, 77, 170);
    } else {
      dlg_text(dc, "----", 4, 77, 170, kDlgWhite, 14);
    }
    // The panel's lines do not follow the order of the record's lists: the first line counts list
    // 1, the second list 0, then 3 and 2.
    const int lists[4] = {1, 0, 3, 2};
    for (int i = 0; i < 4; ++i) {
      const int head = b.list_head[lists[i]];
      if (seen) {
        // A negative head means an empty list, so it is shown as 0 without walking the list.
        dlg_num(dc, head < 0 ? 0 : list_count(head, 1), 4, 77, 207 + 16 * i);
      } else {
        dlg_text(dc, "----", 4, 77, 207 + 16 * i, kDlgWhite, 14);
      }
    }
    dlg_text(dc, factory_names[b.factory % 9], 8, 77, 276);
    // Factory kinds 0 and 7 are shown without a capacity.
    if (b.factory != 0 && b.factory != 7) dlg_num(dc, b.factory_cap, 4, 77, 292);
    dlg_text(dc, b.raw_goods == GOODS_NONE ? "なし" : goods_names[b.raw_goods % 13], 8, 77, 308);
    if (b.raw_goods != GOODS_NONE) dlg_num(dc, b.raw_output, 6, 77, 324);
    // An unseen base gets dashes in all the rows, so the panel does not give away how many stacks
    // it holds.
    for (int i = 0; i < AC_STACK_MAX; ++i) {
      if (!seen) {
        dlg_text(dc, "------------", 12, 170, 57 + 18 * i, kDlgWhite, 14);
        dlg_text(dc, "----", 4, 290, 57 + 18 * i, kDlgWhite, 14);
        continue;
      }
      const int row = stack_row(b, i);
      if (row < 0) continue;
      const AC_TYPE& t = ac_type_get(1, b.ac[i].type);
      dlg_text(dc, field_text(t.name).c_str(), 12, 170, 57 + 18 * row);
      dlg_num(dc, ac_stack_aircraft(b.ac[i]), 4, 290, 57 + 18 * row);
    }
    // Comes last, because it inverts the text already drawn in the cell.
    if (d.hover >= 0) dlg_invert(dc, com19_cell_rect(d.hover));
  }
  pic.Invalidate();
}

}  // namespace

INT_PTR CALLBACK ClsDlgCOM19::Proc(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  ClsDlgCOM19* d = instance;
  // Execute sets both pointers before the dialog is created, so even WM_INITDIALOG finds them and
  // no parameter has to be passed.
  if (!d || !g_com19_picture) return FALSE;
  ClsPictureDlg& pic = *g_com19_picture;
  if (msg == WM_INITDIALOG) {
    g_com19_place.Place(h, pic.Open(h, "COM19N.bmp"));
    d->background = &pic.Back();
    pic.Button(1105, "COM19N_BTN01.BMP", 96, 6, 144, 24);
    pic.Button(1106, "btn_close02.bmp", 96, 352, 144, 24);
    const BS_DATA& b = *d->record;
    bool ships = false;
    for (int k = 0; k < 4; ++k) ships = ships || b.list_head[k] >= 0;
    // The ship list button needs reconnaissance, a port and at least one of the four ship lists
    // that is not empty.
    fleet_enable(h, 1105, d->reconnoitred && b.port_cap != 0 && ships);
    std::string title = field_text(b.name);
    if (b.kind == 1) title += " : 重要根拠地";
    if (b.kind == 2) title += " : 出現根拠地";
    SetWindowTextA(h, title.c_str());
    d->hover = -1;
    com19_draw(*d);
    return TRUE;
  }
  if (fleet_paint_message(h, msg, lparam, pic)) return TRUE;
  switch (msg) {
    case WM_MOUSEMOVE: {
      const int cell = com19_cell_at(*d, dlg_mouse_point(lparam), dlg_edit_keys_held());
      // The whole panel is redrawn for a new mark, so this is done only when the pointer enters
      // another cell or leaves them all.
      if (cell != d->hover) {
        d->hover = cell;
        com19_draw(*d);
      }
      return TRUE;
    }
    case WM_LBUTTONUP: {
      const int cell = com19_cell_at(*d, dlg_mouse_point(lparam), dlg_edit_keys_held());
      if (cell < 0) return TRUE;
      if (cell < 16) {
        WindowDAT03(h, 1, d->record->ac[cell].type, 0);
        return TRUE;
      }
      // Cells from 16 up can only be hit with the editor keys held. The range comes from the
      // campaign by base and cell, and a confirmed number goes back the same way.
      const ReloadRange r = com19_cell_range(d->base, cell);
      int value = r.current;
      if (fleet_number(h, r.current, r.maximum, &value)) com19_cell_set(d->base, cell, value);
      d->hover = -1;
      com19_draw(*d);
      return TRUE;
    }
    case WM_RBUTTONUP: SendMessageA(h, WM_CLOSE, 0, 0); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case 1105:
          if (!d->reconnoitred) {
            WindowMessage("偵察されていません。", 0, 1, nullptr, h);
          } else if (d->record->port_cap == 0) {
            WindowMessage("泊地はありません。", 0, 1, nullptr, h);
          } else {
            WindowShipState(h, 1, d->base, SHIPS_BASE);
          }
          return TRUE;
        case 1106:
        case IDCANCEL: SendMessageA(h, WM_CLOSE, 0, 0); return TRUE;
        default: return TRUE;
      }
    case WM_CLOSE:
      d->result = 0;
      dlg_end_closed(h);
      return TRUE;
    case WM_DESTROY: pic.Close(&g_com19_place); return TRUE;
    default: return FALSE;
  }
}

int ClsDlgCOM19::Execute(HWND owner_window, int base_number) {
  owner = owner_window;
  base = base_number;
  record = &bs_data_get(base_number);
  reconnoitred = com19_reconnoitred(base_number) ? 1 : 0;
  ClsPictureDlg picture;
  // The previous dialog and picture are kept and put back afterwards. If an information dialog is
  // opened while another is still up, the outer one gets its messages with its own data again once
  // the inner one closes.
  ClsDlgCOM19* outer = instance;
  ClsPictureDlg* outer_picture = g_com19_picture;
  instance = this;
  g_com19_picture = &picture;
  DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_COM19), owner, Proc, 0);
  instance = outer;
  g_com19_picture = outer_picture;
  return result;
}

// Turns away a base number out of range before Execute looks up its record. The result is 0 in
// every case.
int RunDlgCOM19(int base) {
  if (base < 0 || base >= BASE_MAX) return 0;
  ClsDlgCOM19 dlg;
  dlg.Execute(game_main_window(), base);
  return 0;
}
