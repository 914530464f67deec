// The base dialog's ship page IDD_BASE_SEA ("停泊艦一覧"): the ships lying
// in the base in four views (condition and cargo, combat values, size and
// fuel, aircraft), 15 rows with a scroll bar. A click opens the ship's
// order menu and carries out what it chose for a ship in port.
#include <cstring>
#include <memory>
#include <string>

#include "ac_stack.h"
#include "base_dialogs.h"
#include "base_pages.h"
#include "base_rules.h"
#include "campaign_state.h"
#include "carrier_rules.h"
#include "dlg_carrier_aircraft.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "dlg_ship_data.h"
#include "helpers.h"
#include "number_input.h"
#include "fleet_dialogs.h"
#include "fleet_rules.h"
#include "names.h"
#include "sheet_rules.h"
#include "resource_ids.h"
#include "window_message.h"

namespace {

// Lists the ships in a base in four column views and carries out the order chosen for a clicked
// ship. The page fills a roster of its own from the head of the base dialog's roster, and drawing
// and clicks take their ships from that copy. Whatever changes which ships lie in port must
// therefore call rebuild before base_sea_draw. A single SeaPage behind g_page lives from
// WM_INITDIALOG to WM_DESTROY.
constexpr int kRows = 15;

struct SeaPage {
  ClsPictureDlg picture;
  // Not owned: it arrives as the dialog parameter and must outlive the page, which reads side,
  // index and kind from it and writes only closed.
  SHIP_ROSTER* source = nullptr;  // the base dialog's roster
  std::unique_ptr<SHIP_ROSTER> roster = std::make_unique<SHIP_ROSTER>();
  int view = 0;
  // Rows start at y 52 with a step of 18, so 15 of them take 270 pixels, the height the scroll bar
  // gets in WM_INITDIALOG.
  DlgRowList rows{DlgRowLayout{22, 52, 472, 18, 18, kRows, IDC_BASE_SCROLL}};
  kvCBitmapButton* views[4] = {nullptr, nullptr, nullptr, nullptr};
};
SeaPage* g_page = nullptr;


void set_views(SeaPage& p) {
  // Leaves just the current view's button pressed; a button that is null is skipped.
  for (int v = 0; v < 4; ++v)
    if (p.views[v]) {
      p.views[v]->SetPressed(v == p.view ? 1 : 0);
      InvalidateRect(p.views[v]->GetHwnd(), nullptr, FALSE);
    }
}

// The common columns, then the view's, each a blank cell apart: a type
// name or a class name may fill its column to the last cell.
void draw_row(HDC dc, const SeaPage& p, int ship, int y) {
  const int side = p.roster->side;
  const SHIP_DATA& s = ship_data_get(side, ship);
  const int kind = static_cast<int>(s.get_ship_type());
  const int state = static_cast<int>(s.get_STATE());
  const COLORREF colour = dlg_ship_colour(state);
  const int cls = static_cast<int>(s.get_class());
  const bool sub = kind == KIND_SUBMARINE;
  dlg_text(dc, ship_list_kind_name(kind), 6, 24, y);
  // The class number is checked before the class table is read and the type before the name table;
  // if either is out of range, name 0 is shown.
  const int type = !sub && cls < SHIP_CLASS_MAX ? static_cast<int>(ship_class_get(side, cls).get_ship_type()) : 0;
  dlg_text(dc, sub ? "潜水艦" : ship_type_names[type < 13 ? type : 0], 8, 80, y);
  // Class names are looked up by group and number together: submarines under group 3, other ships
  // under their own kind.
  dlg_text(dc, field_text(class_doc_get(side, sub ? 3 : kind, cls).name).c_str(), 12, 152, y);
  dlg_text(dc, field_text(s.name).c_str(), 6, 256, y, colour);
  const bool supply = supply_set();
  switch (p.view) {
    case 0: {
      dlg_text(dc, ship_state_names[state], 4, 320, y, colour);
      const int goods = s.cargo_goods();
      // Ships other than merchants show gasoline, and only with supply on. Merchants show their
      // cargo; with supply off, only goods from GOODS_COMBAT upward appear.
      if (supply && kind != KIND_MERCHANT && s.get_gasoline() > 0) {
        dlg_text(dc, "ｶﾞｿﾘﾝ", 6, 360, y);
        dlg_num(dc, s.get_gasoline(), 6, 416, y);
      } else if (kind == KIND_MERCHANT && goods != GOODS_NONE && (supply || goods >= GOODS_COMBAT)) {
        dlg_text(dc, goods_names[goods], 6, 360, y);
        dlg_num(dc, s.cargo, 6, 416, y);
      }
      break;
    }
    case 1: {
      const ShipValues v = ship_page_values(side, ship);
      dlg_num(dc, v.aa, 4, 320, y);
      dlg_num(dc, v.asw, 6, 360, y);
      dlg_num(dc, v.atk, 6, 416, y);
      break;
    }
    case 2:
      dlg_num(dc, s.get_NOW_STEP(), 4, 320, y, colour);
      // Shown in thousands: 25000 appears as 25.
      if (supply) dlg_num(dc, s.heavy_oil / 1000, 6, 360, y);
      dlg_num(dc, s.range, 6, 416, y);
      break;
    default:
      // Under the last two headers (the first is blank in this view).
      dlg_num(dc, ship_page_aircraft(s), 3, 384, y);
      dlg_num(dc, ship_aircraft_capacity(ship), 3, 440, y);
      break;
  }
}

void base_sea_draw(SeaPage& p) {
  {
    DlgBackCanvas dc(p.picture, true);
    if (!dc) return;
    static const char* const kHeads[4][3] = {{"状態", " 積荷 ", "積載量"},
                                             {"対空", " 対潜 ", " 対艦 "},
                                             {"規模", " 重油 ", "残航続"},
                                             {"　　", "現機数", "最大数"}};
    for (int c = 0; c < 3; ++c) dlg_text(dc, kHeads[p.view][c], 6, c == 0 ? 320 : c == 1 ? 360 : 416, 35, kDlgWhite, 12);
    // Stops at the screen's rows or the roster's end, whichever comes first: with 20 ships
    // scrolled to 10, rows 0 to 9 are drawn.
    for (int r = 0; r < kRows && p.rows.First() + r < p.roster->count; ++r)
      draw_row(dc, p, p.roster->ships[p.rows.First() + r], 53 + 18 * r);
    p.rows.DrawMark(dc);
  }
  p.picture.Invalidate();
}

void rebuild(HWND h, SeaPage& p) {
  // Only the head is copied and the count starts at 0; WindowBaseSeasubCOM then fills in the
  // ships, and the scroll bar is set from the new count.
  p.roster->side = p.source->side;
  p.roster->index = p.source->index;
  p.roster->kind = p.source->kind;
  p.roster->count = 0;
  WindowBaseSeasubCOM(p.roster.get());
  p.rows.SetCount(h, p.roster->count);
}

// A number input over a ship's fuel: the present value and the largest
// the base allows.
void reload(HWND h, int ship, int base, bool oil) {
  const ReloadRange r = oil ? ship_oil_range(ship, base) : ship_gas_range(ship, base);
  ClsDlgSuujiInp number;
  int value = r.current;
  // A negative maximum is raised to 0 first, because cast to unsigned, -1 would become 4294967295.
  // Any result but 1 leaves the fuel as it was.
  if (WindowSuujiInp(&number, h, &value, static_cast<unsigned>(r.maximum < 0 ? 0 : r.maximum)) != 1) return;
  if (oil)
    ship_oil_set(ship, base, value);
  else
    ship_gas_set(ship, base, value);
}

void order(HWND h, SeaPage& p, int ship) {
  const int side = p.roster->side;
  const int base = p.roster->index;
  const int result = WindowCOM38(h, p.roster->kind, ship);
  // The menu opens for every roster kind, but its result is carried out only for kind 0; for
  // others nothing is redrawn either.
  if (p.roster->kind != 0) return;
  const SHIP_DATA& s = ship_data_get(side, ship);
  const bool sub = s.get_ship_type() == KIND_SUBMARINE;
  const int cls = static_cast<int>(s.get_class());
  switch (result) {
    case 1105: ship_sheet_open(h, side, sub ? 1 : 0, cls, ship); break;
    case 1106:
      ship_scuttle(base, SHIPS_BASE, ship);
      // The ship has left the base, so the roster must be refilled before the redraw below, or its
      // row would still be listed.
      rebuild(h, p);
      if (p.roster->count == 0) WindowMessage("艦船がなくなりました。", 0, 1, nullptr, h);
      break;
    case 1108:
      WindowCOM60(h, &bs_data_get(base), &ship_data_get(side, ship));
      break;
    case 1109: reload(h, ship, base, true); break;
    case 1110: reload(h, ship, base, false); break;
    case 1112: {
      // Offered only for ships lying in base 27, whose list it leaves.
      if (base != 27) break;
      const int yard = WindowCOM62(h);
      // A negative yard or a refused transfer leaves the roster unchanged.
      if (yard < 0 || !ship_send_home(ship, yard)) break;
      rebuild(h, p);
      if (p.roster->count == 0) WindowMessage("艦船がなくなりました。", 0, 1, nullptr, h);
      break;
    }
    case 1113: WindowCarryList(h, side, cls, ship, sub ? 1 : 0); break;
    default: break;
  }
  // The order may have shortened the list, so the old row mark is dropped before drawing.
  p.rows.ForgetMark();
  base_sea_draw(p);
}

}  // namespace

// This and base_sea_first answer 0 while no page is open, the same as for the first view and an
// unscrolled list.
int base_sea_view() { return g_page ? g_page->view : 0; }
int base_sea_first() { return g_page ? g_page->rows.First() : 0; }

INT_PTR CALLBACK DlgBaseSea(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0) {
      dlg_param_missing(h, "DlgBaseSea():WM_INITDIALOG");
      DestroyWindow(h);
      return FALSE;
    }
    delete g_page;
    g_page = new SeaPage;
    SeaPage& p = *g_page;
    p.source = reinterpret_cast<SHIP_ROSTER*>(lparam);
    const SIZE size = p.picture.Open(h, "base03.bmp");
    const SIZE frame = dlg_frame_extra(h);
    MoveWindow(h, 0, 0, size.cx - frame.cx, size.cy - frame.cy, FALSE);
    for (int v = 0; v < 4; ++v) {
      char strip[32];
      // View 0 loads BASE03_BTN01.BMP at x 4 and view 3 loads BASE03_BTN04.BMP at x 304. The
      // control ids run on from IDC_BASE_VIEW1, which WM_COMMAND relies on to get the view back.
      std::snprintf(strip, sizeof strip, "BASE03_BTN%02d.BMP", v + 1);
      p.views[v] = p.picture.Button(IDC_BASE_VIEW1 + v, strip, 4 + 100 * v, 4, 96, 24);
    }
    set_views(p);
    MoveWindow(GetDlgItem(h, IDC_BASE_SCROLL), 6, 52, 15, 270, FALSE);
    SetWindowTextA(h, "停泊艦一覧");
    // The roster has to be filled before the first drawing, which takes count and ships from it.
    rebuild(h, p);
    base_sea_draw(p);
    return TRUE;
  }
  if (!g_page) return FALSE;
  SeaPage& p = *g_page;
  switch (msg) {
    case WM_PAINT: dlg_obj_back_paint(&p.picture.Back(), h); return TRUE;
    case WM_DRAWITEM: return dlg_draw_item(h, lparam);
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      if (id >= IDC_BASE_VIEW1 && id < IDC_BASE_VIEW1 + 4) {
        if (p.view != id - IDC_BASE_VIEW1) {
          p.view = id - IDC_BASE_VIEW1;
          set_views(p);
          base_sea_draw(p);
        }
      }
      return TRUE;
    }
    case WM_VSCROLL:
      if (p.rows.OnVScroll(h, wparam)) {
        p.rows.ForgetMark();
        base_sea_draw(p);
      }
      return TRUE;
    case WM_MOUSEWHEEL:
      if (p.rows.OnWheel(h, wparam, lparam)) {
        p.rows.ForgetMark();
        base_sea_draw(p);
      }
      return TRUE;
    case WM_MOUSEMOVE: {
      // Windows sends wheel messages to the window with the focus, which passes unhandled ones to
      // its parent, so the focus is kept on one of the page's own controls. With no focus window
      // GetParent gives null, which differs from h, and the focus is taken too.
      HWND focus = GetFocus();
      const int id = focus ? GetDlgCtrlID(focus) : 0;
      if (GetParent(focus) != h || (id != IDC_BASE_SCROLL && id != IDC_BASE_FOCUS && (id < IDC_BASE_VIEW1 || id > IDC_BASE_VIEW1 + 3)))
        SetFocus(GetDlgItem(h, IDC_BASE_FOCUS));
      p.rows.MouseMove(p.picture, dlg_mouse_point(lparam));
      return TRUE;
    }
    case WM_LBUTTONUP: {
      const int k = p.rows.HitItem(dlg_mouse_point(lparam));
      // HitItem's number indexes the roster directly, without adding First(); the upper bound
      // rejects rows below the last ship.
      if (k >= 0 && k < p.roster->count) order(h, p, p.roster->ships[k]);
      return TRUE;
    }
    case WM_RBUTTONUP:
      // Set before the parent is told, since SendMessageA returns only after the parent has
      // handled WM_CLOSE. The page may be gone by then, so p is not touched afterwards.
      p.source->closed = 1;
      SendMessageA(GetParent(h), WM_CLOSE, 0, 0);
      return TRUE;
    case WM_CLOSE: p.source->closed = 1; return TRUE;
    case kBaseRedraw:
      // The mark is cleared while the old rows still stand; after rebuild its row may hold another
      // ship or none.
      p.rows.ClearMark(p.picture);
      rebuild(h, p);
      base_sea_draw(p);
      return TRUE;
    case WM_DESTROY:
      p.picture.Close(nullptr);
      delete g_page;
      g_page = nullptr;
      return TRUE;
    default: return FALSE;
  }
}
