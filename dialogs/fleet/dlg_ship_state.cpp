// The ship state window (IDD_SHIP_STATE) and the ship order menu
// (IDD_COM38).

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "dlg_modal.h"
#include "dlg_ship_data.h"
#include "fleet_dialogs.h"
#include "fleet_dlg.h"
#include "fleet_rules.h"
#include "fuel.h"
#include "helpers.h"
#include "map_render.h"
#include "names.h"
#include "resource_ids.h"
#include "strength.h"
#include "base_dialogs.h"
#include "dlg_carrier_aircraft.h"
#include "window_message.h"
#include "question.h"

namespace {

// Lists the ships of a base or fleet on four pages and carries out orders on the selected one; a
// smaller menu, WindowCOM38, offers ship orders and returns the chosen id without acting on it.
// WindowShipState fills the ship list before opening the dialog, and every order that removes a
// ship fills it again. The count left in the shared parameter is the return value, so 0 tells the
// caller that the unit is empty. Drawing, button states and commands depend on the list's first
// item plus the selected visible row.
struct SHIP_STATE_PARAM {
  int done;
  int side;
  int unit;
  int kind;
  int count;
  int ships[SHIP_MAX];
};

// Fills the list from the unit's ship lists; the holder and kind errors
// are boxed, and the count is 0 then.
int WindowShipStateSub(SHIP_STATE_PARAM* p) {
  std::vector<int> ships;
  const int error = ship_state_fill(p->side, p->unit, p->kind, &ships);
  // The count is cleared before the errors are looked at, so a refill that fails reads as an empty
  // list instead of keeping old entries.
  p->count = 0;
  if (error == 1) {
    MessageBoxA(nullptr, "根拠地を支配している陣営が違います", "WindowShipStateSub()", MB_OK);
    return 0;
  }
  if (error == 2) {
    char text[48];
    std::snprintf(text, sizeof text, "ERROR : kind = %d", p->kind);
    MessageBoxA(nullptr, text, "WindowShipStateSub()", MB_OK);
    return 0;
  }
  // The array has SHIP_MAX places, which is enough as long as the fill names no ship twice.
  for (int s : ships) p->ships[p->count++] = s;
  return p->count;
}


// selected counts visible rows, not ships: with First() at 12 and selected at 3, the ship is entry
// 15 of the list. Scrolling and page changes therefore drop the selection.
struct ShipStateState {
  SHIP_STATE_PARAM* param = nullptr;
  ClsPictureDlg picture;
  DlgRowList list;
  int page = 0;
  int selected = -1;  // visible row, -1 none
  kvCBitmapButton* page_button[4] = {};
};
ShipStateState* g_state = nullptr;
DlgPlaceMemory g_state_place;

int side_x(int side, int x0, int x1) { return side == 0 ? x0 : x1; }

// Draws the last three columns of one row for the current page. The enemy's columns lie 64 pixels
// further right, as the enemy list leaves more room for names.
void page_cells(HDC dc, const ShipStateState& st, int ship, int y, COLORREF colour) {
  const int side = st.param->side == 0 ? 0 : 1;
  const SHIP_DATA& s = ship_data_get(side, ship);
  const int kind = static_cast<int>(s.get_ship_type());
  const int state = static_cast<int>(s.get_STATE());
  const int cls = static_cast<int>(s.get_class());
  const bool sub = kind == KIND_SUBMARINE;
  const int c1 = side_x(side, 317, 381);
  const int c2 = side_x(side, 357, 421);
  const int c3 = side_x(side, 413, 477);
  const bool supply = campaign().level.supply != 0;
  const int pct = ship_state_factor(state);
  switch (st.page) {
    case 0: {
      // The mask keeps the index between 0 and 7.
      dlg_text(dc, ship_state_names[state & 7], 4, c1, y, side == 0 ? colour : kDlgWhite);
      // For the enemy only the state is shown; cargo and fuel stay hidden.
      if (side != 0) break;
      const int goods = s.cargo_goods();
      // Merchant ships show their cargo, but goods below GOODS_COMBAT only count under the supply
      // rule. Other ships use the same two columns for gasoline, if they hold any.
      if (kind == KIND_MERCHANT && goods != GOODS_NONE && (supply || goods >= GOODS_COMBAT)) {
        dlg_text(dc, goods_names[goods], 6, c2, y);
        dlg_num(dc, s.cargo, 6, c3, y);
      } else if (supply && kind != KIND_MERCHANT && s.get_gasoline() > 0) {
        dlg_text(dc, "ｶﾞｿﾘﾝ", 6, c2, y);
        dlg_num(dc, s.get_gasoline(), 6, c3, y);
      }
      break;
    }
    case 1: {
      int aa = 0, asw = 0, fire = 0;
      // Submarines keep zeros here, since their class number belongs to a separate table and must
      // not be looked up among the ship classes.
      if (!sub) {
        const SHIP_CLASS& k = ship_class_get(side, cls);
        const int type = static_cast<int>(k.get_ship_type());
        // The integer divisions run from left to right and each one drops the remainder. With pct
        // 50, a class value of 45 and a tech value of 12: 2250 / 100 = 22, 22 * 12 = 264, 264 / 10
        // = 26, where the exact result would be 27.
        aa = pct * static_cast<int>(k.get_aa()) / 100 * tech_level_value(1, side) / 10;
        const bool no_asw = type <= TYPE_ESCORT_CARRIER || type == TYPE_AVIATION_BATTLESHIP ||
                            type == TYPE_AVIATION_CRUISER;
        asw = no_asw ? 0 : pct * static_cast<int>(k.get_asw()) / 100 * tech_level_value(5, side) / 10;
        // Firepower is reduced by the ship's state but, unlike the two values above, takes no tech
        // factor.
        fire = k.firepower * pct / 100;
      }
      dlg_num(dc, aa, 4, c1, y);
      dlg_num(dc, asw, 6, c2, y);
      dlg_num(dc, fire, 6, c3, y);
      break;
    }
    case 2:
      dlg_num(dc, s.get_NOW_STEP(), 4, c1, y, colour);
      if (side != 0) break;
      // Whole thousands are shown, so 2999 appears as 2.
      if (supply) dlg_num(dc, s.heavy_oil / 1000, 6, c2, y);
      dlg_num(dc, s.range, 6, c3, y);
      break;
    case 3: {
      int aboard = 0;
      // Type 255 ends the list of aircraft stacks early; a full list ends at AC_STACK_MAX.
      for (int i = 0; i < AC_STACK_MAX && s.ac[i].type != 255; ++i) aboard += ac_stack_aircraft(s.ac[i]);
      const int most = sub ? static_cast<int>(subm_class_get(side, cls).get_ac_capacity())
                           : static_cast<int>(ship_class_get(side, cls).get_ac_capacity());
      dlg_num(dc, aboard, 3, c2, y);
      dlg_num(dc, most, 3, c3, y);
      break;
    }
    default: break;
  }
}

void ship_state_list_draw(ShipStateState& st) {
  const SIZE size = st.picture.PictureSize();
  // Clearing starts at y = 32 because the page buttons occupy y = 4 to 28 above it.
  dlg_panel_clear(st.picture, RECT{0, 32, size.cx, size.cy});
  {
    DlgBackCanvas dc(st.picture, false);
    if (!dc) return;
    const SHIP_STATE_PARAM& p = *st.param;
    const int side = p.side == 0 ? 0 : 1;
    std::string title;
    if (p.kind == SHIPS_BASE) title = field_text(bs_data_get(p.unit).name);
    if (p.kind == SHIPS_TF) title = field_text(campaign().tf[side][p.unit].name);
    if (p.kind == SHIPS_SF) title = field_text(campaign().sf[side][p.unit].name);
    dlg_text(dc, title.c_str(), 20, 29, 38);
    static const char* const kHead[4][3] = {{"状態", " 積荷 ", "積載量"},
                                             {"対空", " 対潜 ", " 対艦 "},
                                             {"規模", " 重油 ", "残航続"},
                                             {"　　", "現機数", "最大数"}};
    const ShipStateVisible vis = ship_state_visible(side);
    const int hx[3] = {side_x(side, 317, 381), side_x(side, 357, 421), side_x(side, 413, 477)};
    const int hc[3] = {4, 6, 6};
    for (int i = 0; i < 3; ++i) dlg_text(dc, kHead[st.page][i], hc[i], hx[i], 61);
    static const char* const kKind[4] = {"空母", "戦闘艦", "商船", "潜水艦"};
    // At most twelve rows are drawn, starting from the first visible item. The text at 80 + 18 * j
    // sits one pixel inside the rows set up in DlgShipState, which start at 79 and are 18 high.
    for (int j = 0; j < 12 && st.list.First() + j < p.count; ++j) {
      const int ship = p.ships[st.list.First() + j];
      const SHIP_DATA& s = ship_data_get(side, ship);
      const int kind = static_cast<int>(s.get_ship_type());
      const int y = 80 + 18 * j;
      const COLORREF colour = dlg_ship_colour(static_cast<int>(s.get_STATE()));
      const int cls = static_cast<int>(s.get_class());
      dlg_text(dc, kind <= 3 ? kKind[kind] : "", 6, 29, y);
      if (vis.type) {
        const char* type = kind == KIND_SUBMARINE ? "潜水艦"
                                                  : ship_type_names[ship_class_get(side, cls).get_ship_type() % 13];
        dlg_text(dc, type, 8, 85, y);
      }
      if (vis.cls) {
        // Submarines and other ships keep their class names in separate tables; the remainder
        // holds the index inside the table used.
        const CLASS_DOC& doc = kind == KIND_SUBMARINE ? campaign().subm_doc[side][cls % SUBM_CLASS_MAX]
                                                      : campaign().ship_doc[side][cls % SHIP_CLASS_MAX];
        dlg_text(dc, field_text(doc.name).c_str(), 12, 157, y);
      }
      if (vis.name) {
        if (side == 0) {
          dlg_text(dc, field_text(s.name).c_str(), 6, 261, y, colour);
        } else {
          dlg_text(dc, field_text(s.name).c_str(), 12, 277, y);
        }
      }
      if (vis.columns) page_cells(dc, st, ship, y, colour);
    }
    // The selection is inverted after all rows are drawn, so that its text is included.
    if (st.selected >= 0) dlg_invert(dc, st.list.RowRect(st.selected));
  }
  st.picture.Invalidate();
}

// Button 1059 exists only in scenarios of kind 2. In others the first call removes it, and later
// calls find no window and do nothing.
void ship_state_disable_all(HWND h) {
  for (int id = 1051; id <= 1059; ++id) fleet_enable(h, id, false);
  if (campaign().date.scn_kind != 2) {
    if (HWND b = GetDlgItem(h, 1059)) DestroyWindow(b);
  }
}

// Used whenever the rows may have changed their meaning: the selection is dropped and the order
// buttons are switched off until a ship is picked again.
void refresh(HWND h, ShipStateState& st) {
  st.selected = -1;
  ship_state_list_draw(st);
  ship_state_disable_all(h);
}

void select_row(HWND h, ShipStateState& st, int row) {
  st.selected = row;
  ship_state_list_draw(st);
  if (row < 0) {
    ship_state_disable_all(h);
    return;
  }
  const SHIP_STATE_PARAM& p = *st.param;
  // Bit 0 of the mask belongs to button 1051, bit 1 to 1052 and so on; button 1054 is on when bit
  // 3 is set.
  const unsigned on = ship_state_enable(p.side, p.kind, p.ships[st.list.First() + row]);
  for (int id = 1051; id <= 1059; ++id) fleet_enable(h, id, ((on >> (id - 1051)) & 1u) != 0);
}

// The list filled again after a ship left it; false when none is left
// (the window then closes).
bool refill(HWND h, ShipStateState& st, bool reset_fleet) {
  SHIP_STATE_PARAM& p = *st.param;
  // The fill writes into the same parameter that WindowShipState reads at the end, so its return
  // value follows each ship that leaves.
  WindowShipStateSub(&p);
  if (p.count > 0) {
    st.list.SetCount(h, p.count);
    refresh(h, st);
    return true;
  }
  WindowMessage("艦船がなくなりました。", 0, 1, nullptr, h);
  (void)reset_fleet;
  // A fleet that has lost its last ship may still be drawn on the map, which is why the map is
  // redrawn; a base needs no redraw.
  if (p.kind != SHIPS_BASE) map_redraw(0);
  p.done = 1;
  dlg_end_closed(h);
  return false;
}

// A fuel reload by the number input, from what the ship holds up to the
// range's maximum; `set` takes the amount decided.
void reload_by_number(HWND h, const ReloadRange& r, const std::function<void(int)>& set) {
  int value = r.current;
  if (fleet_number(h, r.current, r.maximum, &value)) set(value);
}

// Carries out one order button on the selected ship. Orders that take a ship out of the unit end
// with refill, those that change its load end with refresh, and the two information windows leave
// the list alone.
void ship_command(HWND h, ShipStateState& st, int id) {
  SHIP_STATE_PARAM& p = *st.param;
  // The visible row becomes a list entry here, and the entry is checked against the current count
  // before it is used.
  const int item = st.selected < 0 ? -1 : st.list.First() + st.selected;
  if (item < 0 || item >= p.count) {
    WindowMessage("艦船を選択してください。", 0, 1, nullptr, h);
    return;
  }
  const int ship = p.ships[item];
  const int side = p.side == 0 ? 0 : 1;
  SHIP_DATA& s = ship_data_get(side, ship);
  const bool sub = s.get_ship_type() == KIND_SUBMARINE;
  const int cls = static_cast<int>(s.get_class());
  // A negative base means the unit is not at a port that can serve the ship, and the orders that
  // need a port then do nothing.
  const int base = ship_state_port_base(p.unit, p.kind);
  switch (id) {
    case 1051: ship_sheet_open(h, side, sub ? 1 : 0, cls, ship); return;
    case 1052:
      if (WindowUNION(h, "自沈させますか？", nullptr, 1) != kUnionYes) return;
      ship_scuttle(p.unit, p.kind, ship);
      refill(h, st, false);
      return;
    case 1053: WindowCarryList(h, side, cls, ship, sub ? 1 : 0); return;
    case 1054:
      if (base < 0) return;
      ship_leave_fleet(p.unit, p.kind, ship);
      refill(h, st, true);
      return;
    case 1055:
      if (base < 0) return;
      if (WindowCOM60(h, &bs_data_get(base), &s) == 1) refresh(h, st);
      return;
    case 1056:
      if (base < 0) return;
      // The list is refreshed even if the input is cancelled, so the ship has to be selected again
      // either way.
      reload_by_number(h, ship_oil_range(ship, base), [&](int value) { ship_oil_set(ship, base, value); });
      refresh(h, st);
      return;
    case 1057:
      if (base < 0) return;
      reload_by_number(h, ship_gas_range(ship, base), [&](int value) { ship_gas_set(ship, base, value); });
      refresh(h, st);
      return;
    case 1058: {
      if (base < 0) return;
      // Whatever the goods dialogs return, the reload begun here must be finished with the saved
      // state; the result tells goods_reload_finish whether a choice was made.
      const GoodsReload saved = goods_reload_begin(base, ship);
      const int type = static_cast<int>(ship_class_get(0, cls).get_ship_type());
      int r = 0;
      if (type == TYPE_TRANSPORT) {
        r = WindowCOM27(h, ship, base, 0);
      } else if (type == TYPE_TANKER) {
        // Without the supply rule a tanker has nothing to choose, so the reload counts as decided
        // without a dialog. Types other than transport and tanker keep 0.
        r = campaign().level.supply != 0 ? WindowCOM30(h, ship, base, 0) : 1;
      }
      goods_reload_finish(saved, r);
      refresh(h, st);
      return;
    }
    case 1059: {
      // The yard is the button id from the menu, 1105 to 1108, and is passed on unchanged; closing
      // the menu gives -1 and sends no ship.
      const int yard = WindowCOM62(h);
      if (yard < 0) return;
      ship_send_home(ship, yard);
      refill(h, st, false);
      return;
    }
    default: return;
  }
}

// The pressed looks are updated even when the page stays the same, because a click on the current
// page's button must leave it pressed. The list is redrawn only for a real change.
void set_page(HWND h, ShipStateState& st, int page) {
  for (int i = 0; i < 4; ++i) {
    if (kvCBitmapButton* b = st.page_button[i]) {
      b->SetPressed(i == page ? 1 : 0);
      InvalidateRect(GetDlgItem(h, 1135 + i), nullptr, FALSE);
    }
  }
  if (page == st.page) return;
  st.page = page;
  refresh(h, st);
}

}  // namespace

INT_PTR CALLBACK DlgShipState(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_state) return dlg_param_missing(h, "DlgShipState():WM_INITDIALOG");
    ShipStateState& st = *g_state;
    st.param = reinterpret_cast<SHIP_STATE_PARAM*>(lparam);
    const int side = st.param->side == 0 ? 0 : 1;
    g_state_place.Place(h, st.picture.Open(h, side == 0 ? "com02.bmp" : "com02e.bmp"));
    for (int i = 0; i < 4; ++i) {
      char strip[32];
      std::snprintf(strip, sizeof strip, "COM02_BTN%02d.BMP", i + 1);
      st.page_button[i] = st.picture.Button(1135 + i, strip, 4 + 100 * i, 4, 96, 24);
    }
    const int x = side == 0 ? 496 : 560;
    for (int n = 0; n < 9; ++n) {
      char strip[32];
      // The ninth button's strip name has no number field, so the extra argument is ignored. The
      // others run from 05 for n = 0 to 12 for n = 7, after the four page strips.
      std::snprintf(strip, sizeof strip, n < 8 ? "COM02_BTN%02d.BMP" : "COM02e_BTN13.BMP", n + 5);
      st.picture.Button(1051 + n, strip, x, 21 + 28 * n, 96, 24);
    }
    st.picture.Button(IDC_SHIPSTATE_CLOSE, "BTN_CLOSE01.BMP", x, 272, 96, 24);
    // The bar is 216 pixels high, exactly twelve rows of 18, and starts level with the first row.
    MoveWindow(GetDlgItem(h, IDC_FLEET_SCROLL), 6, 79, 15, 216, TRUE);
    st.list.SetLayout(DlgRowLayout{22, 79, side == 0 ? 466 : 530, 18, 18, 12, IDC_FLEET_SCROLL});
    st.list.SetCount(h, st.param->count);
    st.page = 0;
    // The page is already 0, so this call only sets the pressed button and returns; the list and
    // the order buttons therefore need the separate calls that follow.
    set_page(h, st, 0);
    ship_state_list_draw(st);
    ship_state_disable_all(h);
    SetWindowTextA(h, st.param->kind == SHIPS_BASE ? "停泊艦一覧" : "艦隊状況報告");
    return TRUE;
  }
  if (!g_state || !g_state->param) return FALSE;
  ShipStateState& st = *g_state;
  if (fleet_paint_message(h, msg, lparam, st.picture)) return TRUE;
  switch (msg) {
    case WM_LBUTTONUP: {
      const int row = st.list.HitRow(dlg_mouse_point(lparam));
      // A click on the selected row changes nothing, while a click outside the rows clears the
      // selection.
      if (row != st.selected) select_row(h, st, row);
      return TRUE;
    }
    case WM_VSCROLL:
      // The list reports whether the position moved; without a move the selection and the picture
      // stay.
      if (st.list.OnVScroll(h, wparam)) refresh(h, st);
      return TRUE;
    case WM_MOUSEWHEEL:
      if (st.list.OnWheel(h, wparam, lparam)) refresh(h, st);
      return TRUE;
    case WM_MOUSEMOVE:
      // Windows sends wheel messages to the window with the focus, and unhandled ones go on to its
      // parent, so a focused page button lets them reach this dialog.
      if (HWND b = GetDlgItem(h, 1135 + st.page)) SetFocus(b);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      if (id >= 1051 && id <= 1059) ship_command(h, st, id);
      if (id >= 1135 && id <= 1138) set_page(h, st, id - 1135);
      // Posting WM_CLOSE lets the button's command finish first and brings every way of closing to
      // the same case below.
      if (id == IDC_SHIPSTATE_CLOSE || id == IDCANCEL) PostMessageA(h, WM_CLOSE, 0, 0);
      return TRUE;
    }
    case WM_CLOSE:
    case WM_RBUTTONUP:
      st.param->done = 1;
      dlg_end_closed(h);
      return TRUE;
    case WM_DESTROY: st.picture.Close(&g_state_place); return TRUE;
    default: return FALSE;
  }
}

int WindowShipState(HWND owner, int side, int unit, int kind) {
  // The parameter holds SHIP_MAX ship numbers, so it is kept off the stack; make_unique also sets
  // done and count to 0.
  auto param = std::make_unique<SHIP_STATE_PARAM>();
  param->side = side == 0 ? 0 : 1;
  param->unit = unit;
  param->kind = kind;
  // An empty unit never opens the window. For a base that is an ordinary message, for a fleet it
  // is reported as an error.
  if (WindowShipStateSub(param.get()) == 0) {
    if (kind == SHIPS_BASE) {
      WindowMessage("停泊中の艦船はありません。", 0, 1, nullptr, owner);
    } else {
      MessageBoxA(owner, "艦隊に艦船が存在しません！！", "WindowShipState():ERROR", MB_OK);
    }
    return 0;
  }
  ShipStateState st;
  dlg_run_modal(g_state, st, IDD_SHIP_STATE, owner, DlgShipState, reinterpret_cast<LPARAM>(param.get()));
  // Returns how many ships the unit still has after the orders given in the window.
  return param->count;
}

// ---- the ship order menu -------------------------------------------------------------

namespace {

// The result starts at -1 in WindowCOM38 and becomes a button id from 1105 to 1113 once an order
// is chosen.
struct COM38_PARAM {
  int result;
  int list_kind;
  int can_load;
  SHIP_DATA* ship;
};
struct Com38State {
  COM38_PARAM* param = nullptr;
  int ship = -1;
  ClsPictureDlg picture;
};
Com38State* g_com38 = nullptr;
DlgPlaceMemory g_com38_place;

}  // namespace

INT_PTR CALLBACK DlgCOM38(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_com38) return dlg_param_missing(h, "DlgCOM38():WM_INITDIALOG");
    Com38State& st = *g_com38;
    st.param = reinterpret_cast<COM38_PARAM*>(lparam);
    // Bit 0 of this mask belongs to button 1105, so bit 7 says whether button 1112 is offered;
    // that also decides the height of the menu.
    const unsigned on = com38_enable(st.param->list_kind, st.ship);
    const bool home = ((on >> (1112 - 1105)) & 1u) != 0;
    const SIZE frame = st.picture.Open(h, "bg_command.bmp");
    const SIZE pic = st.picture.PictureSize();
    const int client_h = home ? 244 : 220;
    // The frame's own height is the window height minus the picture height, and the wanted client
    // height is added to it. With 290 and 260 and button 1112 present, the window becomes 30 + 244
    // = 274 high.
    g_com38_place.Place(h, SIZE{frame.cx, frame.cy - pic.cy + client_h});
    // Screen order, not id order: 1113 stands third. The strip number follows the position, so
    // 1113 uses strip 07.
    static const int kOrder[10] = {1105, 1106, 1113, 1107, 1108, 1109, 1110, 1111, 1112, 1114};
    for (int n = 0; n < 10; ++n) {
      char strip[24];
      if (kOrder[n] == 1114) {
        std::snprintf(strip, sizeof strip, "BTN_CLOSE01.BMP");
      } else {
        std::snprintf(strip, sizeof strip, n < 8 ? "COM02_BTN%02d.BMP" : "COM02e_BTN13.BMP", n + 5);
      }
      int y = 4 + 24 * n;
      // Without button 1112 the close button moves up into its place: 4 + 24 * 8 = 196 instead of
      // 220. Its lower edge is then 220, the smaller client height chosen above.
      if (kOrder[n] == 1114 && !home) y = 196;
      st.picture.Button(kOrder[n], strip, 4, y, 96, 24);
    }
    if (!home) {
      if (HWND b = GetDlgItem(h, 1112)) DestroyWindow(b);
    }
    for (int id = 1105; id <= 1113; ++id) fleet_enable(h, id, ((on >> (id - 1105)) & 1u) != 0);
    return TRUE;
  }
  if (!g_com38 || !g_com38->param) return FALSE;
  Com38State& st = *g_com38;
  if (fleet_paint_message(h, msg, lparam, st.picture)) return TRUE;
  // Scuttling is asked once more before it ends the menu.
  if (msg == WM_COMMAND && LOWORD(wparam) == 1106 && WindowUNION(h, "自沈させますか？", nullptr, 1) != kUnionYes)
    return TRUE;
  // This menu carries out no order itself; the chosen id goes back to WindowCOM38's caller.
  if (fleet_menu_message(h, msg, wparam, 1105, 1113, 1114, &st.param->result)) return TRUE;
  if (msg != WM_DESTROY) return FALSE;
  st.picture.Close(&g_com38_place);
  return TRUE;
}

// Returns the chosen order's button id, or -1 if the menu was closed or the ship number is out of
// range.
int WindowCOM38(HWND owner, int list_kind, int ship) {
  if (ship < 0 || ship >= SHIP_MAX) return -1;
  COM38_PARAM param{-1, list_kind, 0, &ship_data_get(0, ship)};
  param.can_load = ((com38_enable(list_kind, ship) >> (1108 - 1105)) & 1u) != 0;
  Com38State st;
  // The dialog needs the ship number for its button mask while it opens, so it is stored before
  // the modal run.
  st.ship = ship;
  dlg_run_modal(g_com38, st, IDD_COM38, owner, DlgCOM38, reinterpret_cast<LPARAM>(&param));
  return param.result;
}
