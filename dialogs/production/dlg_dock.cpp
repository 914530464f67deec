// The shipyard screen IDD_DOCK and its order screens: the warship or
// merchant choice IDD_DOC08, the ship lists of new construction, repair and
// refit IDD_DOC05, the buildable classes IDD_DOC09 and the merchant types
// IDD_DOC07.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "cell_mark.h"
#include "choice_list.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "dlg_ship_data.h"
#include "helpers.h"
#include "names.h"
#include "narration.h"
#include "production_dialogs.h"
#include "production_rules.h"
#include "resource_ids.h"
#include "screen_endings.h"
#include "strength.h"
#include "window_message.h"
#include "name_input.h"
#include "question.h"

namespace {


// The list screens' shared run: a state object reached through one pointer
// while its dialog runs.
template <typename State>
int run_list(State*& slot, State& st, int template_id, HWND owner, DLGPROC proc) {
  dlg_run_modal(slot, st, template_id, owner, proc, 1);
  // The state belongs to the caller's stack frame, so the result the dialog left in it can still
  // be read once the modal run is over.
  return st.result;
}

// ---- the yard screen ------------------------------------------------------------

struct DockDlg {
  int result = 0;
  int yard = 0;
  // Index of the marked dock within the yard, 0 to 7, or -1 for none.
  int selected = -1;
  ClsPictureDlg picture;
  CellMark mark;
  std::vector<HotCell> rows;
};
DockDlg* g_dock = nullptr;
DlgPlaceMemory g_dock_place;

// Button states depend on both the yard and the selected dock, so this has to follow each change
// of either.
void dock_buttons_set(HWND h, const DockDlg& d) {
  const DockButtons b = dock_buttons(d.yard, d.selected);
  EnableWindow(GetDlgItem(h, IDC_DOCK_NEW), b.build ? TRUE : FALSE);
  EnableWindow(GetDlgItem(h, IDC_DOCK_REFIT), b.refit ? TRUE : FALSE);
  EnableWindow(GetDlgItem(h, IDC_DOCK_REPAIR), b.repair ? TRUE : FALSE);
  EnableWindow(GetDlgItem(h, IDC_DOCK_SCRAP), b.scrap ? TRUE : FALSE);
}

void dock_draw(DockDlg& d) {
  const CampaignState& c = campaign();
  const DOCK_DATA& y = c.jp_dock[d.yard];
  // A base number of BASE_MAX or more falls back to base 0, which keeps the lookup below from
  // running past the table's end.
  const int base = y.base < BASE_MAX ? y.base : 0;
  const BS_DATA& b = c.base[base];
  {
    DlgBackCanvas dc(d.picture, true);
    if (!dc) return;
    dlg_text(dc, field_text(b.name).c_str(), 16, 84, 5);
    // The iron stock appears only when supply is switched on and the scenario kind is not 2;
    // otherwise its place stays blank.
    if (c.date.scn_kind != 2 && c.level.supply == 1) dlg_num(dc, b.stock[GOODS_IRON], 7, 408, 27);
    // A capacity of -1 means unlimited, so both the total and the remainder read 無限 and no
    // subtraction is made. Otherwise the second figure is the capacity less bs_durability_get: 500
    // and 120 show 500 and 380.
    if (b.port_cap == -1) {
      dlg_text(dc, "無限", 4, 432, 46);
      dlg_text(dc, "無限", 4, 432, 65);
    } else {
      dlg_num(dc, b.port_cap, 5, 424, 46);
      dlg_num(dc, b.port_cap - bs_durability_get(base, 0), 5, 424, 65);
    }
    for (int k = 0; k < 8; ++k) {
      const int row_y = 47 + 18 * k;
      if (k >= yard_docks(d.yard)) {
        dlg_text(dc, "--------", 8, 28, row_y);
        dlg_text(dc, "------------", 12, 108, row_y);
        dlg_text(dc, "------", 6, 220, row_y);
        dlg_text(dc, "---", 3, 284, row_y);
        dlg_text(dc, "---", 3, 316, row_y);
        continue;
      }
      const int ship = y.ship[k];
      // A ship number outside the table means an empty dock. Its line stays blank, unlike the
      // dashes of a dock the yard does not have.
      if (ship < 0 || ship >= SHIP_MAX) continue;
      const SHIP_DATA& s = ship_data_get(0, ship);
      dlg_text(dc, dock_kind_text(ship).c_str(), 8, 28, row_y);
      dlg_text(dc, dock_class_text(ship).c_str(), 12, 108, row_y);
      dlg_text(dc, field_text(s.name).c_str(), 6, 220, row_y);
      dlg_num(dc, y.work[k], 3, 284, row_y);
      dlg_num(dc, ship_full_size(ship), 3, 316, row_y);
    }
  }
  // The old mark is dropped first, then set again on the selected row, so the selection survives a
  // redraw.
  d.mark.Forget();
  if (d.selected >= 0) d.mark.Move(d.picture, d.rows, d.selected);
  d.picture.Invalidate();
}

// Switches the screen to another yard. The selection is cleared first because a dock index means
// nothing in a different yard, and the buttons and the drawing both read the new values. New
// construction and refit are hidden altogether where the yard does not build; repair and scrapping
// stay visible.
void dock_show_yard(HWND h, DockDlg& d, int yard) {
  d.yard = yard;
  d.selected = -1;
  const int show = yard_builds(yard) ? SW_SHOW : SW_HIDE;
  ShowWindow(GetDlgItem(h, IDC_DOCK_NEW), show);
  ShowWindow(GetDlgItem(h, IDC_DOCK_REFIT), show);
  dock_buttons_set(h, d);
  dock_draw(d);
}

// Rows beyond the yard's dock count do not count as hits, so the dashed lines cannot be selected.
int dock_hit(const DockDlg& d, POINT p) {
  return CellMark::Hit(d.rows, p, [&](int k) { return k < yard_docks(d.yard); });
}

// Once an order has gone through, the dock's contents have changed, so the selection is dropped
// before the buttons and table are refreshed.
void dock_after_order(HWND h, DockDlg& d) {
  d.selected = -1;
  dock_buttons_set(h, d);
  dock_draw(d);
}

// Runs the order screen for the selected dock. The order windows return 1 when an order was placed
// and 0 when it was not, and only 1 refreshes the yard; a cancelled order leaves the selection as
// it was.
void dock_command(HWND h, DockDlg& d, int id) {
  if (d.selected < 0) return;
  const int dock = d.selected;
  int done = 0;
  switch (id) {
    case IDC_DOCK_NEW: {
      // New construction asks for the kind of ship first. Closing that choice returns -1, which
      // matches neither test, so done stays 0.
      const int kind = WindowDOC08(h);
      if (kind == IDC_DOC08_WARSHIP) done = WindowDOC05(h, kDockNew, d.yard, dock);
      if (kind == IDC_DOC08_MERCHANT) done = WindowDOC07(h, d.yard, dock);
      break;
    }
    case IDC_DOCK_REPAIR: done = WindowDOC05(h, kDockRepair, d.yard, dock); break;
    case IDC_DOCK_REFIT: done = WindowDOC05(h, kDockRefit, d.yard, dock); break;
    case IDC_DOCK_SCRAP: {
      const int ship = campaign().jp_dock[d.yard].ship[dock];
      // An empty dock has nothing to scrap, and its number must not reach the ship table.
      if (ship < 0 || ship >= SHIP_MAX) return;
      const SHIP_DATA& s = ship_data_get(0, ship);
      char text[96];
      std::snprintf(text, sizeof text, "「%s」を廃棄しますか？", field_text(s.name).c_str());
      // Any answer but yes leaves before dock_scrap, so the ship is removed only after a
      // confirmation.
      if (WindowUNION(h, text, nullptr, 1) != kUnionYes) return;
      dock_scrap(d.yard, dock);
      done = 1;
      break;
    }
    default: return;
  }
  if (done == 1) dock_after_order(h, d);
}

INT_PTR CALLBACK DlgDock(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_dock) return dlg_param_missing(h, "DlgDock():WM_INITDIALOG");
    DockDlg& d = *g_dock;
    HWND combo = GetDlgItem(h, IDC_DOCK_COMBO);
    MoveWindow(combo, 84, 2, 160, 20, TRUE);
    const std::vector<int> listed = yard_listed();
    // The first listed yard is the default, and the yard asked for replaces it if it is in the
    // list. With yards {2, 5} and 5 requested, shown becomes 5 and chosen 1; with 3 requested,
    // yard 2 is shown at position 0. An empty list shows yard 0 with nothing selected in the box.
    int shown = listed.empty() ? 0 : listed.front();
    int chosen = 0;
    for (std::size_t i = 0; i < listed.size(); ++i) {
      const BS_DATA& b = bs_data_get(campaign().jp_dock[listed[i]].base);
      SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(field_text(b.name).c_str()));
      // The box position is not the yard number, so the number travels as item data and is read
      // back on a selection change. Using i as the index relies on the box keeping insertion
      // order.
      SendMessageA(combo, CB_SETITEMDATA, i, listed[i]);
      if (listed[i] == d.yard) {
        shown = d.yard;
        chosen = static_cast<int>(i);
      }
    }
    if (!listed.empty()) SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    g_dock_place.Place(h, d.picture.Open(h, "DOC02N.bmp"));
    d.picture.Button(IDC_DOCK_NEW, "DOC02N_BTN01.BMP", 364, 88, 96, 24);
    d.picture.Button(IDC_DOCK_REFIT, "DOC02N_BTN03.BMP", 364, 114, 96, 24);
    d.picture.Button(IDC_DOCK_REPAIR, "DOC02N_BTN02.BMP", 364, 140, 96, 24);
    d.picture.Button(IDC_DOCK_SCRAP, "DOC02N_BTN04.BMP", 364, 166, 96, 24);
    d.picture.Button(IDC_DOCK_CLOSE, "BTN_CLOSE01.BMP", 364, 192, 96, 24);
    // These hit areas follow the text lines of dock_draw, one pixel above them with the same step
    // of 18: row 2 spans y 82 to 100 around text at 83. Change both together.
    for (int k = 0; k < 8; ++k) d.rows.push_back({21, 46 + 18 * k, 348, 64 + 18 * k});
    // Comes last because it switches the buttons, and draws into the picture, that the lines above
    // have set up.
    dock_show_yard(h, d, shown);
    return TRUE;
  }
  if (!g_dock) return FALSE;
  DockDlg& d = *g_dock;
  // The shared handler sees each message first; the switch below gets only what it did not take.
  if (production_screen_message(h, msg, wparam, lparam, d.picture, g_dock_place, {IDC_DOCK_CLOSE, IDCANCEL}, &d.result, 0))
    return TRUE;
  switch (msg) {
    case WM_LBUTTONDOWN:
      // A click off the rows yields a negative index, which clears the selection, and the buttons
      // follow.
      d.selected = dock_hit(d, dlg_mouse_point(lparam));
      d.mark.Move(d.picture, d.rows, d.selected);
      dock_buttons_set(h, d);
      return TRUE;
    // Windows sends the first press of a double click as WM_LBUTTONDOWN, so the row is already
    // selected when its ship sheet opens. Empty docks are ignored.
    case WM_LBUTTONDBLCLK: {
      const int k = dock_hit(d, dlg_mouse_point(lparam));
      if (k < 0) return TRUE;
      const int ship = campaign().jp_dock[d.yard].ship[k];
      if (ship < 0 || ship >= SHIP_MAX) return TRUE;
      const SHIP_DATA& s = ship_data_get(0, ship);
      ship_sheet_open(h, 0, s.get_ship_type() == KIND_SUBMARINE ? 1 : 0, static_cast<int>(s.get_class()), -1);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_DOCK_COMBO:
          // Other notifications of the box are swallowed without effect. A negative CB_GETCURSEL
          // result means no selection, and the yard then stays as it is.
          if (HIWORD(wparam) == CBN_SELCHANGE) {
            HWND combo = GetDlgItem(h, IDC_DOCK_COMBO);
            const LRESULT sel = SendMessageA(combo, CB_GETCURSEL, 0, 0);
            if (sel >= 0) dock_show_yard(h, d, static_cast<int>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(sel), 0)));
          }
          return TRUE;
        case IDC_DOCK_NEW:
        case IDC_DOCK_REPAIR:
        case IDC_DOCK_REFIT:
        case IDC_DOCK_SCRAP: dock_command(h, d, LOWORD(wparam)); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

// ---- warship or merchant ship ---------------------------------------------------

struct Doc08Dlg {
  // Either the id of the chosen button or -1 for no choice. It starts at -1, so a dialog that ends
  // without an answer counts as none.
  int result = -1;
  ClsPictureDlg picture;
};
Doc08Dlg* g_doc08 = nullptr;
DlgPlaceMemory g_doc08_place;

INT_PTR CALLBACK DlgDOC08(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_doc08) return dlg_param_missing(h, "DlgDOC08():WM_INITDIALOG");
    Doc08Dlg& d = *g_doc08;
    g_doc08_place.Place(h, d.picture.Open(h, "doc08.bmp"));
    d.picture.Button(IDC_DOC08_WARSHIP, "doc08_btn01.bmp", 4, 4, 96, 24);
    d.picture.Button(IDC_DOC08_MERCHANT, "doc08_btn02.bmp", 4, 28, 96, 24);
    d.picture.Button(IDC_DOC08_CLOSE, "btn_close01.bmp", 4, 52, 96, 24);
    return TRUE;
  }
  if (!g_doc08) return FALSE;
  Doc08Dlg& d = *g_doc08;
  switch (msg) {
    case WM_DRAWITEM: return dlg_draw_item(h, lparam);
    case WM_PAINT: d.picture.Paint(); return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      // Only the three buttons and IDCANCEL end the dialog. The last two both turn into -1.
      if (id != IDC_DOC08_WARSHIP && id != IDC_DOC08_MERCHANT && id != IDC_DOC08_CLOSE && id != IDCANCEL) return FALSE;
      d.result = id == IDC_DOC08_WARSHIP || id == IDC_DOC08_MERCHANT ? id : -1;
      dlg_end_closed(h);
      return TRUE;
    }
    case WM_CLOSE:
      d.result = -1;
      dlg_end_closed(h);
      return TRUE;
    case WM_DESTROY: d.picture.Close(&g_doc08_place); return TRUE;
    default: return FALSE;
  }
}

// ---- the ship list of an order --------------------------------------------------

struct Doc05Dlg {
  int result = 0;
  int mode = 0;
  int yard = 0;
  int dock = 0;
  // List item i stands for ship number ships[i]; painting and choosing both translate through it.
  std::vector<int> ships;
  ClsPictureDlg picture;
  DlgRowList list;
};
Doc05Dlg* g_doc05 = nullptr;
DlgPlaceMemory g_doc05_place;

// Any mode other than repair and refit reads as new construction.
const char* order_word(int mode) { return mode == kDockRepair ? "修理" : mode == kDockRefit ? "改装" : "新造"; }

void doc05_paint(Doc05Dlg& d) {
  // Eight rows of 18 pixels, y 46 to 190. The callback draws one row, with the item number already
  // adjusted by the list.
  choice_list_paint(d.picture, d.list, RECT{22, 46, 324, 46 + 18 * 8}, 8, [&](HDC dc, int item, int y) {
    const SHIP_DATA& s = ship_data_get(0, d.ships[static_cast<std::size_t>(item)]);
    const bool sub = s.get_ship_type() == KIND_SUBMARINE;
    const int cls = static_cast<int>(s.get_class());
    // Submarines have their own class table, so the class number is looked up in ship_class_get
    // only for surface ships, and the class document comes from subm_doc or ship_doc accordingly.
    // The remainders keep odd values inside the tables.
    dlg_text(dc, sub ? "潜水艦" : ship_type_names[ship_class_get(0, cls).get_ship_type() % SHIP_TYPE_COUNT], 8, 29, y);
    const CLASS_DOC& doc = sub ? campaign().subm_doc[0][cls % SUBM_CLASS_MAX] : campaign().ship_doc[0][cls % SHIP_CLASS_MAX];
    dlg_text(dc, field_text(doc.name).c_str(), 8, 109, y);
    dlg_text(dc, field_text(s.name).c_str(), 6, 221, y);
    const int state = static_cast<int>(s.get_STATE());
    // A ship not yet begun has no condition to report and shows 計画. For repair and refit the state
    // picks name and colour: 0 white, 1 cyan, 2 and above red. The mask keeps the name index
    // within 0..7.
    if (d.mode == kDockNew)
      dlg_text(dc, "計画", 4, 285, y);
    else
      dlg_text(dc, ship_state_names[state & 7], 4, 285, y, state >= 2 ? kDlgRed : state == 1 ? kDlgCyan : kDlgWhite);
  });
}

// A refused ship brings up the reason and leaves the list open for another choice. An accepted one
// is ordered at once, and result 1 tells the yard screen to refresh.
void doc05_choose(HWND h, Doc05Dlg& d, int item) {
  const int ship = d.ships[static_cast<std::size_t>(item)];
  const std::string refusal = doc05_refusal(d.mode, d.yard, ship);
  if (!refusal.empty()) {
    WindowMessage(refusal.c_str(), 0, 1, nullptr, h);
    return;
  }
  doc05_order(d.mode, d.yard, d.dock, ship);
  d.result = 1;
  dlg_end_closed(h);
}

INT_PTR CALLBACK DlgDOC05(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_doc05) return dlg_param_missing(h, "DlgDOC05():WM_INITDIALOG");
    Doc05Dlg& d = *g_doc05;
    g_doc05_place.Place(h, d.picture.Open(h, "doc05.bmp"));
    SetWindowTextA(h, (std::string(order_word(d.mode)) + "艦船一覧").c_str());
    {
      // The prompt goes into the picture once, at setup; doc05_paint repaints the rows and does
      // not draw it again.
      DlgBackCanvas dc(d.picture, false);
      dlg_text(dc, (std::string(order_word(d.mode)) + "する艦船を選択してください。  ").c_str(), 40, 5, 5);
    }
    d.picture.Button(IDC_DOC05_CANCEL, "BTN_CANCEL02.BMP", 8, 200, 144, 24);
    d.picture.Button(IDC_DOC05_CLASSES, "DOC05_BTN01.BMP", 180, 200, 144, 24);
    // The way to the class list is open only for new construction, and only when the level setting
    // yard_list is 1.
    EnableWindow(GetDlgItem(h, IDC_DOC05_CLASSES), d.mode == kDockNew && campaign().level.yard_list == 1 ? TRUE : FALSE);
    MoveWindow(GetDlgItem(h, IDC_LIST_SCROLL), 6, 46, 15, 144, TRUE);
    // Start, row step and row count must agree with the rectangle in doc05_paint, or clicks would
    // land on a different row than the one drawn.
    d.list.SetLayout(DlgRowLayout{22, 46, 323, 18, 18, 8, IDC_LIST_SCROLL});
    d.list.SetCount(h, static_cast<int>(d.ships.size()));
    doc05_paint(d);
    return TRUE;
  }
  if (!g_doc05) return FALSE;
  Doc05Dlg& d = *g_doc05;
  if (msg == WM_COMMAND && LOWORD(wparam) == IDC_DOC05_CLASSES) {
    // A ship laid down from the class list already fills this dock, so this list closes too and
    // passes the 1 on. If the class list was cancelled, this one stays open.
    if (WindowDOC09(h, d.yard, d.dock) == 1) {
      d.result = 1;
      dlg_end_closed(h);
    }
    return TRUE;
  }
  return choice_list_message(
             h, msg, wparam, lparam, d, g_doc05_place, {IDC_DOC05_CANCEL, IDCANCEL}, true,
             [&] { doc05_paint(d); }, [&](int i) { doc05_choose(h, d, i); })
             ? TRUE
             : FALSE;
}

// ---- the buildable classes ------------------------------------------------------

struct Doc09Dlg {
  int result = 0;
  int yard = 0;
  int dock = 0;
  // The free ship slot WindowDOC09 found before opening the dialog; doc09_lay_down puts the new
  // ship there.
  int slot = -1;
  std::vector<BuildClass> classes;
  ClsPictureDlg picture;
  DlgRowList list;
};
Doc09Dlg* g_doc09 = nullptr;
DlgPlaceMemory g_doc09_place;

void doc09_paint(Doc09Dlg& d) {
  choice_list_paint(d.picture, d.list, RECT{22, 29, 219, 29 + 18 * 12}, 12, [&](HDC dc, int item, int y) {
    const BuildClass& k = d.classes[static_cast<std::size_t>(item)];
    // Kind 3 is a submarine and gets a fixed label; the other kinds take their name from the type.
    dlg_text(dc, k.kind == 3 ? "潜水艦" : ship_type_names[k.type % SHIP_TYPE_COUNT], 8, 29, y);
    const CLASS_DOC& doc = build_class_doc(k);
    dlg_text(dc, field_text(doc.name).c_str(), 14, 101, y);
  });
}

// Lays down a ship of the chosen class after the player has named it. The serial is fetched once
// and serves both the proposed name and the laying down, so the two agree.
void doc09_choose(HWND h, Doc09Dlg& d, int item) {
  const BuildClass k = d.classes[static_cast<std::size_t>(item)];
  const int serial = doc09_serial(k);
  char name[24] = {};
  const std::string proposed = doc09_proposed_name(k, serial);
  // The proposal is cut to fit the 24-byte buffer and is always terminated, and the input window
  // then edits it in place.
  std::snprintf(name, sizeof name, "%s", proposed.c_str());
  // Cancelling the name lays nothing down and returns to the class list.
  if (WindowMojiInp(h, name, 6, 6) != 1) return;
  doc09_lay_down(d.yard, d.dock, d.slot, k, name, serial);
  d.result = 1;
  dlg_end_closed(h);
}

INT_PTR CALLBACK DlgDOC09(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_doc09) return dlg_param_missing(h, "DlgDOC09():WM_INITDIALOG");
    Doc09Dlg& d = *g_doc09;
    g_doc09_place.Place(h, d.picture.Open(h, "doc09.bmp"));
    SetWindowTextA(h, "建造可能クラス");
    d.picture.Button(IDC_DOC09_CANCEL, "BTN_CANCEL02.BMP", 40, 256, 144, 24);
    MoveWindow(GetDlgItem(h, IDC_LIST_SCROLL), 5, 28, 16, 218, TRUE);
    d.list.SetLayout(DlgRowLayout{22, 29, 218, 18, 18, 12, IDC_LIST_SCROLL});
    d.list.SetCount(h, static_cast<int>(d.classes.size()));
    doc09_paint(d);
    return TRUE;
  }
  if (!g_doc09) return FALSE;
  Doc09Dlg& d = *g_doc09;
  // A right click counts as leaving without an order, so the result is cleared before the shared
  // handler sees the message.
  if (msg == WM_RBUTTONUP) d.result = 0;
  return choice_list_message(
             h, msg, wparam, lparam, d, g_doc09_place, {IDC_DOC09_CANCEL, IDCANCEL}, true,
             [&] { doc09_paint(d); }, [&](int i) { doc09_choose(h, d, i); })
             ? TRUE
             : FALSE;
}

// ---- the merchant types ---------------------------------------------------------

struct Doc07Dlg {
  int result = 0;
  int yard = 0;
  int dock = 0;
  ClsPictureDlg picture;
  DlgRowList list;
};
Doc07Dlg* g_doc07 = nullptr;
DlgPlaceMemory g_doc07_place;

INT_PTR CALLBACK DlgDOC07(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_doc07) return dlg_param_missing(h, "DlgDOC07():WM_INITDIALOG");
    Doc07Dlg& d = *g_doc07;
    g_doc07_place.Place(h, d.picture.Open(h, "DOC07.bmp"));
    d.picture.Button(IDC_DOC07_CLOSE, "btn_close01.bmp", 14, 108, 96, 24);
    // Four fixed rows fit without scrolling, hence 0 where the other lists give their scroll bar.
    d.list.SetLayout(DlgRowLayout{6, 25, 117, 18, 18, 4, 0});
    d.list.SetCount(h, 4);
    return TRUE;
  }
  if (!g_doc07) return FALSE;
  Doc07Dlg& d = *g_doc07;
  // The row index is passed on as the merchant type. A negative return means the merchant limit is
  // reached: the player is told and the result is 0. Unlike a refusal in doc05_choose, this closes
  // the dialog as well.
  const auto choose = [&](int t) {
    if (doc07_lay_down(d.yard, d.dock, t) < 0) {
      WindowMessage("商船は２５０隻以上建造できません。", 0, 1, nullptr, h);
      d.result = 0;
    } else {
      d.result = 1;
    }
    dlg_end_closed(h);
  };
  // The paint callback is empty because this dialog draws no rows of its own.
  return choice_list_message(h, msg, wparam, lparam, d, g_doc07_place, {IDC_DOC07_CLOSE, IDCANCEL}, false, [] {}, choose)
             ? TRUE
             : FALSE;
}

}  // namespace

void WindowDock(HWND owner, int yard) {
  // With no yard in Japanese hands the screen is replaced by a narration, except in scenario kind
  // 2, where it opens regardless.
  if (campaign().date.scn_kind != 2 && !yard_any_japanese()) {
    narration(41, "連合軍占領中！", owner);
    return;
  }
  DockDlg d;
  // Only a wish: the dialog falls back to the first listed yard when this one is not in its list.
  d.yard = yard;
  run_list(g_dock, d, IDD_DOCK, owner, DlgDock);
}

int WindowDOC08(HWND owner) {
  Doc08Dlg d;
  return run_list(g_doc08, d, IDD_DOC08, owner, DlgDOC08);
}

int WindowDOC05(HWND owner, int mode, int yard, int dock) {
  Doc05Dlg d;
  d.mode = mode;
  d.yard = yard;
  d.dock = dock;
  d.ships = doc05_ships(mode, yard);
  // An empty list normally ends here with a message and 0, meaning no order. New construction with
  // the class list enabled still opens, since its button offers classes even when no planned ship
  // is left.
  if (d.ships.empty() && !(mode == kDockNew && campaign().level.yard_list == 1)) {
    WindowMessage(doc05_empty_text(mode), 0, 1, nullptr, owner);
    return 0;
  }
  return run_list(g_doc05, d, IDD_DOC05, owner, DlgDOC05);
}

int WindowDOC09(HWND owner, int yard, int dock) {
  Doc09Dlg d;
  d.yard = yard;
  d.dock = dock;
  // The slot is checked before the classes, so a full ship table is reported first. Either refusal
  // returns 0 without opening the dialog.
  d.slot = doc09_free_slot();
  if (d.slot < 0) {
    WindowMessage("戦闘艦は950隻以上建造する事はできません。", 0, 1, nullptr, owner);
    return 0;
  }
  d.classes = doc09_classes();
  if (d.classes.empty()) {
    WindowMessage("量産可能なクラスはありません。", 0, 1, nullptr, owner);
    return 0;
  }
  return run_list(g_doc09, d, IDD_DOC09, owner, DlgDOC09);
}

int WindowDOC07(HWND owner, int yard, int dock) {
  Doc07Dlg d;
  d.yard = yard;
  d.dock = dock;
  return run_list(g_doc07, d, IDD_DOC07, owner, DlgDOC07);
}
