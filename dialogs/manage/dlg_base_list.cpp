/*
 * Lists the bases of one side in a modal dialog, with the selected base's aircraft, ships and
 * details in three lower panes. WindowBaseList builds the list into a BASE_LIST_PARAM, and
 * DlgBaseList turns mouse, scroll and button messages into changes of the shared BaseListState,
 * followed by a repaint of the panes concerned. The selection is kept as a base number, not a row,
 * so it survives scrolling and sorting; a change of side rebuilds the list and drops it. The
 * result travels back through param.chosen, which is set before EndDialog.
 */
#include <cstring>
#include "dlg_base_list.h"

#include <cstdio>
#include <string>

#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_aircraft_data.h"
#include "dlg_kit.h"
#include "dlg_ship_data.h"
#include "helpers.h"
#include "list_rules.h"
#include "names.h"
#include "resource_ids.h"
#include "scout.h"
#include "sheet_rules.h"
#include "sighting.h"

namespace {

// The panes have to agree with the row lists in BaseListState: the main pane is the header strip
// (34 to 53) plus eight rows of 18 pixels, 53 + 144 = 197, and the aircraft and ship panes hold
// five rows, 236 + 90 = 326.
constexpr RECT kMainPane{22, 34, 666, 197};
constexpr RECT kAcPane{23, 236, 168, 326};
constexpr RECT kShipPane{217, 236, 508, 326};
constexpr RECT kDetail{520, 220, 665, 333};

// Lives on WindowBaseList's stack for one modal run. In sort_column and selected, -1 stands for
// none.
struct BaseListState {
  BASE_LIST_PARAM* param = nullptr;
  ClsPictureDlg picture;
  kvCBitmapButton* tabs[5] = {};
  int tab = 0;
  int sort_column = -1;
  int sort_direction = 0;
  int selected = -1;
  // Visible row at the moment of the click. Later code only compares it with -1, and it does not
  // follow scrolling or sorting, so take the base from selected, not from here.
  int selection_flag = -1;
  DlgRowList main{DlgRowLayout{22, 53, 665, 18, 18, 8, IDC_BL_SCROLL_MAIN}};
  DlgRowList ac{DlgRowLayout{23, 236, 167, 18, 18, 5, IDC_BL_SCROLL_AC}};
  DlgRowList ships{DlgRowLayout{217, 236, 507, 18, 18, 5, IDC_BL_SCROLL_SHIP}};
};
BaseListState* g_bl = nullptr;
DlgPlaceMemory g_place;

// First index the tab, second the column less one: column 0, the base name, has no entry, which is
// why paint_main starts at column 1.
const char* const kHeaders[5][9] = {
    {" 食料 ", "自給度", " 原油 ", "鉄鉱石", "ﾎﾞｰｷｻｲﾄ", " 石炭 ", " 弾薬 ", "  鉄  ", "アルミ"},
    {"戦闘部隊", "設営部隊", "整備部隊", "飛行場", "ｶﾞｿﾘﾝ ", "戦闘機", "Ｆ搭乗", "爆撃機", "Ｂ搭乗"},
    {"戦闘艦", " 空母 ", " 商船 ", "潜水艦", "総規模", " 泊地 ", "泊地残", " 重油 ", " ｶﾞｿﾘﾝ "},
    {"稼動機", " 1:100", " 2: 81", " 3: 62", " 4: 50", " 5: 37", " 6: 25", " 全機 ", "整備力"},
    {"練1(戦)", "練2(戦)", "練3(戦)", "練4(戦)", "練1(爆)", "練2(爆)", "練3(爆)", "練4(爆)", "合計"},
};

// Left edge of the figures in columns 1 to 9. Column 1 starts at 168 and column 9 at 616, six
// pixels inside the header cells that header_rect places at 162 and 610.
int column_x(int c) { return 168 + 56 * (c - 1); }
RECT header_rect(int c) {
  if (c == 0) return RECT{22, 34, 162, 53};
  const int x = 162 + 56 * (c - 1);
  return RECT{x, 34, x + 56, 53};
}
// The longer labels get a smaller type to fit their 56-pixel cell, for example the four-character
// unit names in the first three columns of tab 1. paint_main moves these labels two pixels further
// down.
int header_height(int tab, int c) {
  if ((tab == 0 && c == 5) || (tab == 4 && c <= 8)) return 14;
  if (tab == 1 && c <= 3) return 12;
  return 16;
}

// One bit per base, sixteen bases to a mask word: base 37 is bit 5 of word 2.
bool sighted(int base) { return (bs_seen_mask[base / 16] >> (base % 16)) & 1u; }
// The Allied view shows the figures of a sighted base only.
bool shows_figures(const BaseListState& st, int base) { return st.param->side == 0 || sighted(base); }

// The crew counts sit unaligned in the packed base record: copied out first.
long long crew_sum(const void* counts) {
  i32 c[4];
  std::memcpy(c, counts, sizeof c);
  long long s = 0;
  for (int i = 0; i < 4; ++i) s += c[i];
  return s;
}

// Fills columns 1 to 9 of one row for the current tab. The column order here has to match
// kHeaders, since nothing else ties a figure to its label.
void draw_row_figures(HDC dc, const BaseListState& st, int base, int y) {
  const BS_DATA& b = bs_data_get(base);
  auto num = [&](int c, long long v) { dlg_num(dc, v, 6, column_x(c), y); };
  switch (st.tab) {
    case 0: {
      // With supply off the stocks have no meaning as figures, so a single "無限" in column 2
      // replaces the whole row.
      if (!supply_on()) {
        dlg_text(dc, "無限", 4, 240, y);
        break;
      }
      num(1, b.stock[4]);
      const SELF_SUPPLY s = base_self_supply(base);
      if (s.kind == 1) {
        dlg_text(dc, "自給", 4, 240, y);
      } else if (s.kind == 2) {
        dlg_text(dc, "無限", 4, 240, y);
      } else {
        num(2, s.value);
      }
      // Columns 3 to 9 do not follow the stock order: column 5 (bauxite) reads stock[3] and column
      // 6 (coal) stock[2]. Food, stock[4], was already written in column 1.
      static const int kStock[7] = {0, 1, 3, 2, 7, 5, 6};
      for (int c = 3; c <= 9; ++c) num(c, b.stock[kStock[c - 3]]);
      break;
    }
    case 1:
      num(1, b.troops[0]);
      num(2, b.troops[1]);
      num(3, b.troops[2]);
      num(4, b.af_cap);
      if (supply_on()) num(5, b.stock[9]);
      num(6, base_aircraft_of_group(base, 0));
      num(8, base_aircraft_of_group(base, 1));
      // Columns 7 and 9 depend on the crew rule; without it they show dashes, at the same x as
      // column_x(7) and column_x(9).
      if (aircrew_on()) {
        num(7, crew_sum(b.fighter_crew));
        num(9, crew_sum(b.bomber_crew));
      } else {
        dlg_text(dc, "  ----", 6, 504, y);
        dlg_text(dc, "  ----", 6, 616, y);
      }
      break;
    case 2: {
      const BASE_SHIPS s = base_ship_summary(base, st.param->side);
      num(1, s.warships);
      num(2, s.carriers);
      num(3, s.merchants);
      num(4, s.submarines);
      num(5, s.size);
      // A capacity of -1 means no limit. It has to be caught before the subtraction below, which
      // would otherwise print a meaningless remainder.
      if (b.port_cap == -1) {
        dlg_text(dc, "無限", 4, 464, y);
        dlg_text(dc, "無限", 4, 520, y);
      } else {
        // For example, a capacity of 50 with a ship size of 60 in port prints 50 and then -10.
        dlg_num(dc, b.port_cap, 6, 448, y);
        // More ship size in port than room: the remainder is shown signed.
        dlg_num(dc, b.port_cap - s.size, 6, 504, y);
      }
      if (supply_on()) {
        num(8, b.stock[8]);
        num(9, b.stock[9]);
      }
      break;
    }
    case 3:
      for (int c = 1; c <= 7; ++c) num(c, base_aircraft_count(base, c - 1));
      num(8, base_aircraft_count(base, 7));
      num(9, bs_repair_budget_get(base));
      break;
    default:
      if (!aircrew_on()) {
        for (int c = 1; c <= 9; ++c) dlg_text(dc, "  ----", 6, column_x(c), y);
        break;
      }
      for (int c = 1; c <= 4; ++c) num(c, b.fighter_crew[c - 1]);
      // Column 5 is bomber_crew[0], column 8 is bomber_crew[3]; the total in column 9 adds both
      // groups.
      for (int c = 5; c <= 8; ++c) num(c, b.bomber_crew[c - 5]);
      num(9, crew_sum(b.fighter_crew) + crew_sum(b.bomber_crew));
      break;
  }
}

// Redraws headers and visible rows from scratch. A base whose figures are withheld still gets its
// name.
void paint_main(BaseListState& st) {
  dlg_panel_clear(st.picture, kMainPane);
  {
    DlgBackCanvas dc(st.picture, false);
    if (!dc) return;
    for (int c = 1; c <= 9; ++c) {
      const RECT r = header_rect(c);
      const int h = header_height(st.tab, c);
      dlg_text(dc, kHeaders[st.tab][c - 1], 7, r.left, r.top + (h == 16 ? 1 : 3), kDlgWhite, h);
    }
    for (int r = 0; r < 8 && st.main.First() + r < st.param->count; ++r) {
      const int base = st.param->bases[st.main.First() + r];
      const BS_DATA& b = bs_data_get(base);
      const int y = 54 + 18 * r;
      dlg_text(dc, field_text(b.name).c_str(), 16, 26, y, b.kind == 1 ? kDlgMajor : kDlgWhite);
      if (shows_figures(st, base)) draw_row_figures(dc, st, base, y);
    }
    // Inversion comes after the text so that it covers the finished header and row.
    if (st.sort_column >= 0) dlg_invert(dc, header_rect(st.sort_column));
    // The selected base is looked up by number among the visible rows, so the highlight follows it
    // after a sort and disappears while it is scrolled out of view.
    for (int r = 0; r < 8 && st.selected >= 0; ++r) {
      const int i = st.main.First() + r;
      if (i < st.param->count && st.param->bases[i] == st.selected) dlg_invert(dc, st.main.RowRect(r));
    }
  }
  st.picture.Invalidate();
}

// Common condition for the aircraft and ship panes, their item counts and the clicks that open
// data sheets, so that a base without visible figures gives nothing away through these.
bool selection_shown(const BaseListState& st) { return st.selected >= 0 && shows_figures(st, st.selected); }

void paint_aircraft(BaseListState& st) {
  dlg_panel_clear(st.picture, kAcPane);
  {
    DlgBackCanvas dc(st.picture, false);
    if (!dc) return;
    if (selection_shown(st)) {
      const BS_DATA& b = bs_data_get(st.selected);
      for (int r = 0; r < 5; ++r) {
        const int slot = st.ac.First() + r;
        // Rows stand for stack slots, not for a packed list: a slot of type 255 is empty and
        // leaves its row blank. Types from AC_TYPE_MAX up are skipped too, before ac_type_get
        // would be asked for them.
        if (slot >= AC_STACK_MAX || b.ac[slot].type == 255 || b.ac[slot].type >= AC_TYPE_MAX) continue;
        const AC_TYPE& t = ac_type_get(st.param->side, b.ac[slot].type);
        dlg_text(dc, field_text(t.name).c_str(), 12, 27, 237 + 18 * r);
        dlg_num(dc, t.repair_work, 4, 132, 237 + 18 * r);
      }
    }
    st.ac.DrawMark(dc);
  }
  st.picture.Invalidate();
}

void paint_ships(BaseListState& st) {
  dlg_panel_clear(st.picture, kShipPane);
  {
    DlgBackCanvas dc(st.picture, false);
    if (!dc) return;
    static const char* const kKind[4] = {"空母", "戦闘艦", "商船", "潜水艦"};
    const int side = st.param->side;
    for (int r = 0; selection_shown(st) && r < 5 && st.ships.First() + r < st.param->ship_count; ++r) {
      const int ship = st.param->ships[st.ships.First() + r];
      const SHIP_DATA& s = ship_data_get(side, ship);
      const int kind = static_cast<int>(s.get_ship_type());
      const int cls = static_cast<int>(s.get_class());
      const COLORREF colour = dlg_ship_colour(static_cast<int>(s.get_STATE()));
      const int y = 237 + 18 * r;
      dlg_text(dc, kind < 4 ? kKind[kind] : "", 6, 221, y, colour);
      // Submarines keep this fixed label. Other ships take their type name from the class record;
      // a class number out of range becomes type 13, one past the last name, and prints blank.
      const char* type = "潜水艦";
      if (kind != KIND_SUBMARINE) {
        const unsigned t = cls < SHIP_CLASS_MAX ? ship_class_get(side, cls).get_ship_type() : 13;
        type = t < 13 ? ship_type_names[t] : "";
      }
      dlg_text(dc, type, 8, 280, y, colour);
      dlg_text(dc, field_text(class_doc_get(side, kind == KIND_SUBMARINE ? 3 : 0, cls).name).c_str(), 13, 352, y,
               colour);
      dlg_text(dc, field_text(s.name).c_str(), 6, 456, y, colour);
    }
    st.ships.DrawMark(dc);
  }
  st.picture.Invalidate();
}

void paint_detail(BaseListState& st) {
  dlg_panel_clear(st.picture, kDetail);
  {
    DlgBackCanvas dc(st.picture, false);
    if (!dc || st.selected < 0) return;
    const BS_DATA& b = bs_data_get(st.selected);
    static const char* const kKinds[3] = {"根拠地", "重要根拠地", "出現根拠地"};
    if (b.kind < 3) dlg_text(dc, kKinds[b.kind], 10, 520, 220, b.kind == 1 ? kDlgMajor : kDlgWhite);
    dlg_text(dc, b.factory < 9 ? factory_names[b.factory] : "", 8, 582, 267);
    // Factory kinds 0 and 7 get no capacity line. For the others the current capacity turns red
    // while below its maximum, so 30 of 50 shows a red 30.
    if (b.factory != 0 && b.factory != 7) {
      dlg_num(dc, b.factory_cap, 4, 582, 282, b.factory_cap < b.factory_cap_max ? kDlgRed : kDlgWhite, 14);
      dlg_text(dc, "/", 1, 614, 282, kDlgWhite, 14);
      dlg_num(dc, b.factory_cap_max, 4, 622, 282, kDlgWhite, 14);
    }
    static const char* const kRaw[5] = {"原油", "鉄鉱石", "石炭", "ﾎﾞｰｷｻｲﾄ", "食料"};
    // Raw goods 13 means none: it prints "なし" and suppresses the output figure below. Other
    // numbers from 5 up print an empty name.
    const char* raw = b.raw_goods < 5 ? kRaw[b.raw_goods] : b.raw_goods == 13 ? "なし" : "";
    dlg_text(dc, raw, 8, 582, 297);
    if (b.raw_goods != 13) dlg_num(dc, b.raw_output, 7, 582, 312);
  }
  st.picture.Invalidate();
}

void paint_all(BaseListState& st) {
  paint_main(st);
  paint_aircraft(st);
  paint_ships(st);
  paint_detail(st);
}

// Presses the button of st.tab and releases the others, so it has to run after st.tab changes. A
// tab whose button pointer is null is skipped.
void press_tabs(BaseListState& st) {
  for (int t = 0; t < 5; ++t) {
    if (!st.tabs[t]) continue;
    st.tabs[t]->SetPressed(t == st.tab ? 1 : 0);
    st.tabs[t]->InvalidateRect(nullptr, FALSE);
  }
}

// Used when no base is selected and the two small lists have nothing to scroll.
void disable_small_bars(HWND h) {
  EnableWindow(GetDlgItem(h, IDC_BL_SCROLL_AC), FALSE);
  EnableWindow(GetDlgItem(h, IDC_BL_SCROLL_SHIP), FALSE);
}

// Makes the base in a visible row the selection. The row counts from the top of the window, so
// with First() at 16 row 3 means bases[19].
void select_base(HWND h, BaseListState& st, int row) {
  BASE_LIST_PARAM& p = *st.param;
  st.selected = p.bases[st.main.First() + row];
  st.selection_flag = row;
  const std::vector<int> ships = base_ship_numbers(st.selected, p.side);
  // The ship numbers are copied into the parameter block because paint_ships and on_left_up read
  // them from there.
  p.ship_count = static_cast<i32>(ships.size());
  for (std::size_t i = 0; i < ships.size() && i < SHIP_MAX; ++i) p.ships[i] = ships[i];
  p.stack_count = base_stacks_occupied(st.selected);
  // If the base's figures are withheld, both lists get a count of 0, although stack_count and
  // ship_count hold the real numbers.
  const bool shown = selection_shown(st);
  st.ac.SetCount(h, shown ? p.stack_count : 0);
  st.ships.SetCount(h, shown ? p.ship_count : 0);
  paint_all(st);
  EnableWindow(GetDlgItem(h, IDC_BL_GO), TRUE);
}

// Called after param->side changes. The old selection is dropped together with the small lists,
// because it came from the other side's list.
void rebuild(HWND h, BaseListState& st) {
  base_list_build(&st.param->count, st.param->bases, st.param->side);
  st.main.SetCount(h, st.param->count);
  st.selected = -1;
  st.selection_flag = -1;
  st.ac.SetCount(h, 0);
  st.ships.SetCount(h, 0);
  disable_small_bars(h);
}

void on_left_up(HWND h, BaseListState& st, POINT p) {
  // HitItem's result indexes ac[] and ships[] directly, whereas HitRow's is relative to the window
  // and gets First() added in select_base.
  const int ac_item = st.ac.HitItem(p);
  const int ship_item = st.ships.HitItem(p);
  // A sheet opens only if an item is marked as well as hit; otherwise the click is tried as a main
  // row. The sheet is modal, so this call returns after it closes.
  if (st.ac.Mark() >= 0 && ac_item >= 0 && selection_shown(st)) {
    const AC_STACK& stack = bs_data_get(st.selected).ac[ac_item];
    if (stack.type != 255) WindowDAT03(h, st.param->side, stack.type, 0);
  } else if (st.ships.Mark() >= 0 && ship_item >= 0 && selection_shown(st)) {
    const int ship = st.param->ships[ship_item];
    const SHIP_DATA& s = ship_data_get(st.param->side, ship);
    ship_sheet_open(h, st.param->side, s.get_ship_type() == KIND_SUBMARINE ? 1 : 0, static_cast<int>(s.get_class()),
                    ship);
  } else if (const int row = st.main.HitRow(p); row >= 0) {
    select_base(h, st, row);
  }
  // Sorting by header is offered in the Japanese view only.
  if (st.param->side != 0) return;
  for (int c = 0; c <= 9; ++c) {
    const RECT r = header_rect(c);
    // Right and bottom edges are excluded, so x 162 belongs to column 1 alone and not to the name
    // column as well.
    if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) continue;
    // A new column starts with direction 0 and a repeated click flips it: column 3 clicked three
    // times gives 0, 1, 0.
    st.sort_direction = c == st.sort_column && st.sort_direction == 0 ? 1 : 0;
    st.sort_column = c;
    if (base_sort_allowed(st.tab, c))
      base_list_sort(st.param->count, st.param->bases, st.tab, c, st.sort_direction);
    paint_main(st);
    break;
  }
}

void on_command(HWND h, BaseListState& st, int id) {
  if (id >= IDC_BL_TAB_FIRST && id < IDC_BL_TAB_FIRST + 5) {
    st.tab = id - IDC_BL_TAB_FIRST;
    press_tabs(st);
    // The marks are dropped before paint_all, whose pane painters call DrawMark again.
    st.ac.ForgetMark();
    st.ships.ForgetMark();
    if (st.selected < 0) disable_small_bars(h);
    paint_all(st);
  } else if (id == IDC_BL_GO) {
    // Without a selection the command does nothing and the dialog stays open.
    if (st.selection_flag != -1) {
      st.param->chosen = st.selected;
      EndDialog(h, 1);
    }
  } else if (id == IDC_BL_ALLIED) {
    // After the switch the button's caption names the side it would lead to next, not the one on
    // view.
    st.param->side = st.param->side == 0 ? 1 : 0;
    rebuild(h, st);
    HWND go = GetDlgItem(h, IDC_BL_GO);
    if (st.param->side == 1) {
      ShowWindow(go, SW_HIDE);
      SetDlgItemTextA(h, IDC_BL_ALLIED, "日本軍情報");
    } else {
      // The button comes back disabled because rebuild has just cleared the selection; select_base
      // enables it again.
      ShowWindow(go, SW_SHOW);
      EnableWindow(go, FALSE);
      SetDlgItemTextA(h, IDC_BL_ALLIED, "連合軍情報");
    }
    paint_all(st);
  } else if (id == IDCANCEL) {
    dlg_end_closed(h);
  }
}

// Puts the state into its starting form: first tab, no selection, no sort mark. Painting can
// precede the creation of the buttons because it draws into the back picture and does not use
// them.
BOOL base_list_init(HWND h, BaseListState& st) {
  const SIZE size = st.picture.Open(h, "new_base_list.bmp");
  g_place.Place(h, size);
  MoveWindow(GetDlgItem(h, IDC_BL_SCROLL_MAIN), 6, 52, 15, 145, TRUE);
  MoveWindow(GetDlgItem(h, IDC_BL_SCROLL_AC), 7, 235, 15, 91, TRUE);
  MoveWindow(GetDlgItem(h, IDC_BL_SCROLL_SHIP), 201, 235, 15, 91, TRUE);
  ShowWindow(GetDlgItem(h, IDC_BL_ALLIED), SW_HIDE);
  st.tab = 0;
  st.main.SetCount(h, st.param->count);
  st.ac.SetCount(h, 0);
  st.ships.SetCount(h, 0);
  st.selected = -1;
  st.selection_flag = -1;
  st.sort_column = -1;
  paint_all(st);
  // Strip 05 belongs to the "直行" button created below, so the fifth tab uses 06. The tabs stand 96
  // pixels apart, at x 4, 100, 196, 292 and 388.
  static const char* const kTabStrips[5] = {"new_base_list_btn01.bmp", "new_base_list_btn02.bmp",
                                            "new_base_list_btn03.bmp", "new_base_list_btn04.bmp",
                                            "new_base_list_btn06.bmp"};
  for (int t = 0; t < 5; ++t)
    st.tabs[t] = st.picture.Button(IDC_BL_TAB_FIRST + t, kTabStrips[t], 4 + 96 * t, 4, 96, 24);
  press_tabs(st);
  st.picture.Button(IDC_BL_GO, "new_base_list_btn05.bmp", 530, 4, 96, 24);
  EnableWindow(GetDlgItem(h, IDC_BL_GO), FALSE);
  SetWindowTextA(h, "根拠地一覧");
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK DlgBaseList(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_bl) return dlg_param_missing(h, "DlgBaseList():WM_INITDIALOG", "lParam == NULL");
    g_bl->param = reinterpret_cast<BASE_LIST_PARAM*>(lparam);
    return base_list_init(h, *g_bl);
  }
  // Messages can arrive before WM_INITDIALOG has attached param; the handlers below use it without
  // a test of their own.
  if (!g_bl || !g_bl->param) return FALSE;
  BaseListState& st = *g_bl;
  switch (msg) {
    case WM_DRAWITEM: return dlg_draw_item(h, lparam);
    case WM_PAINT: st.picture.Paint(); return TRUE;
    case WM_MOUSEMOVE: {
      const POINT p = dlg_mouse_point(lparam);
      st.ac.MouseMove(st.picture, p);
      st.ships.MouseMove(st.picture, p);
      return TRUE;
    }
    case WM_LBUTTONUP: on_left_up(h, st, dlg_mouse_point(lparam)); return TRUE;
    case WM_LBUTTONDBLCLK:
      // The first click's button-up has already selected the base through on_left_up, so a
      // double-click on a row only has to confirm it.
      if (st.param->side == 0 && st.selection_flag != -1 && st.main.HitRow(dlg_mouse_point(lparam)) >= 0) {
        st.param->chosen = st.selected;
        EndDialog(h, 1);
      }
      return TRUE;
    case WM_RBUTTONUP: dlg_end_closed(h); return TRUE;
    case WM_VSCROLL: {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lparam));
      // Marks are cleared before the lists move, since other items then come to stand under the
      // marked rows.
      st.ac.ClearMark(st.picture);
      st.ships.ClearMark(st.picture);
      // A main scroll repaints all panes, whereas the small bars repaint just their own.
      if (id == IDC_BL_SCROLL_MAIN && st.main.OnVScroll(h, wparam)) paint_all(st);
      if (id == IDC_BL_SCROLL_AC && st.ac.OnVScroll(h, wparam)) paint_aircraft(st);
      if (id == IDC_BL_SCROLL_SHIP && st.ships.OnVScroll(h, wparam)) paint_ships(st);
      return TRUE;
    }
    case WM_MOUSEWHEEL:
      st.ac.ClearMark(st.picture);
      st.ships.ClearMark(st.picture);
      // The wheel message is offered to all three lists, and a list that reports a change is
      // repainted.
      if (st.main.OnWheel(h, wparam, lparam)) paint_all(st);
      if (st.ac.OnWheel(h, wparam, lparam)) paint_aircraft(st);
      if (st.ships.OnWheel(h, wparam, lparam)) paint_ships(st);
      return TRUE;
    case WM_COMMAND: on_command(h, st, LOWORD(wparam)); return TRUE;
    case WM_DESTROY: st.picture.Close(&g_place); return TRUE;
    default: return FALSE;
  }
}

int WindowBaseList(HWND owner) {
  static BASE_LIST_PARAM param;  // large: kept off the stack
  // The block is static, so it still holds the previous opening's values and has to be reset. It
  // also means that two base lists cannot be open at once without sharing it.
  param = BASE_LIST_PARAM{};
  base_list_build(&param.count, param.bases, 0);
  param.chosen = -1;
  BaseListState st;
  dlg_run_modal(g_bl, st, IDD_BASE_LIST, owner, DlgBaseList, reinterpret_cast<LPARAM>(&param));
  // The modal result is ignored: chosen stays -1 unless the button or a double-click stored a
  // base.
  return param.chosen;
}
