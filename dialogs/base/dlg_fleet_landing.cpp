// Landing a formation over its home fleet ship by ship (IDD_COM53,
// "着艦可能艦選択"): the fleet's ships that can take aircraft, coloured by
// room and damage, beside the formation's entries. A click on a ship lands
// entries on it (IDD_COM52); the button lands every entry on the ship it
// came from; ending, by the end button or the close box, gives up the
// aircraft still in the air, which are counted as lost.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ac_stack.h"
#include "formation_landing.h"
#include "air_formation.h"
#include "base_dialogs.h"
#include "campaign_state.h"
#include "carrier_rules.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "helpers.h"
#include "land_rows.h"
#include "names.h"
#include "resource_ids.h"
#include "window_message.h"
#include "question.h"

namespace {

// Lands a formation's aircraft on the ships of a fleet, one ship at a time or all on the ships
// they came from. WindowCOM53 builds the ship list and keeps it with the dialog state on its stack
// while the modal box runs. Both kinds of landing end in refresh, which counts the entries again,
// renews the full flags and closes the box when nothing is left in the air. The other way out is
// give_up, which asks first.
struct COM53_PARAM {
  int result;
  int formation;
  int kind;
  int fleet;
  // Not owned: it points at the vector in WindowCOM53, and refresh changes the full flags in it
  // directly.
  std::vector<LandingShip>* list;
};

struct Com53Dlg {
  ClsPictureDlg picture;
  COM53_PARAM* param = nullptr;
  // Two lists side by side, ships at x 22 to 210 and entries at x 230 to 426, each of 16 rows with
  // its own scroll bar.
  DlgRowList ships{DlgRowLayout{22, 25, 210, 18, 18, 16, IDC_LAND_SCROLL1}};
  DlgRowList entries{DlgRowLayout{230, 25, 426, 18, 18, 16, IDC_LAND_SCROLL2}};
};
Com53Dlg* g_dlg = nullptr;
DlgPlaceMemory g_place;

void paint(Com53Dlg& d) {
  {
    DlgBackCanvas dc(d.picture, true);
    if (!dc) return;
    const std::vector<LandingShip>& list = *d.param->list;
    for (int r = 0; r < 16 && d.ships.First() + r < static_cast<int>(list.size()); ++r) {
      const LandingShip& l = list[static_cast<std::size_t>(d.ships.First() + r)];
      const SHIP_DATA& s = ship_data_get(0, l.ship);
      const COLORREF colour = landing_row_colour(l.ship, l.full);
      const int y = 26 + 18 * r;
      if (s.get_ship_type() == KIND_SUBMARINE) {
        dlg_text(dc, "潜水艦", 6, 24, y, colour);
      } else {
        const int cls = static_cast<int>(s.get_class());
        // An unknown class or type falls back to type name 0 instead of reading past a table.
        const int type = cls < SHIP_CLASS_MAX ? static_cast<int>(ship_class_get(0, cls).get_ship_type()) : 0;
        dlg_text(dc, ship_type_names[type < 13 ? type : 0], 8, 24, y, colour);
      }
      dlg_text(dc, land_ship_name(l.ship), 6, 96, y, colour);
      char text[16];
      // Aircraft aboard over capacity, such as " 12/ 48": seven characters while both numbers stay
      // below 1000.
      std::snprintf(text, sizeof text, "%3d/%3d", ac_stack_total(s.ac), ship_aircraft_capacity(l.ship));
      dlg_text(dc, text, 7, 151, y, colour);
    }
    land_entry_rows(dc, d.param->formation, d.entries.First(), 233, 26, 336, 392);
    d.ships.DrawMark(dc);
  }
  d.picture.Invalidate();
}

// After a landing: the entries packed and their bar, the full flags, the
// screen; true when nothing is left in the air.
bool refresh(HWND h, Com53Dlg& d) {
  d.entries.SetCount(h, landing_entries(d.param->formation), true);
  // Every ship is checked again, as landing on the ships of origin can fill several at once.
  for (LandingShip& l : *d.param->list) l.full = carry_check(l.ship);
  d.ships.ForgetMark();
  // Painted before the message below, so the emptied list is already on the picture when the box
  // comes up.
  paint(d);
  if (landing_entries(d.param->formation) > 0) return false;
  WindowMessage("全機着艦しました。", 0, 1, nullptr, h);
  d.param->result = 1;
  // EndDialog only marks the box for closing, so d and its parameter stay valid until the message
  // has been handled.
  EndDialog(h, 1);
  return true;
}

void give_up(HWND h, Com53Dlg& d) {
  // Any answer but yes keeps the dialog open and the entries in the air.
  if (WindowUNION(h, "残機は失われます。よろしいですか？", nullptr, 1) != kUnionYes) return;
  landing_give_up(d.param->formation);
  d.param->result = 1;
  EndDialog(h, 1);
}

std::string fleet_title(int kind, int fleet) {
  const char* name = "ERROR";
  // Declared outside the branches because name points into its text, which has to last until the
  // return. A kind other than 0 or 1, or a fleet out of range, leaves the title at ERROR.
  std::string held;
  if (kind == 0 && fleet >= 0 && fleet < TF_MAX) {
    const TF_DATA& t = campaign().tf[0][fleet];
    held = field_text(t.name);
    name = held.c_str();
  } else if (kind == 1 && fleet >= 0 && fleet < SF_MAX) {
    const SF_DATA& t = campaign().sf[0][fleet];
    held = field_text(t.name);
    name = held.c_str();
  }
  return std::string(name) + " : 着艦";
}

}  // namespace

INT_PTR CALLBACK DlgCOM53(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_dlg) return dlg_param_missing(h, "DlgCOM53():WM_INITDIALOG");
    Com53Dlg& d = *g_dlg;
    d.param = reinterpret_cast<COM53_PARAM*>(lparam);
    fonts_create();
    g_place.Place(h, d.picture.Open(h, "com53.bmp"));
    d.picture.Button(IDC_LAND_END, "btn_end02.bmp", 260, 322, 144, 24);
    d.picture.Button(IDC_LAND_ORIGIN, "com53_btn01.bmp", 44, 322, 144, 24);
    // The automatic button has no use in this dialog, so it is removed if the template brings one.
    if (HWND automatic = GetDlgItem(h, IDC_LAND_AUTO)) DestroyWindow(automatic);
    d.ships.SetCount(h, static_cast<int>(d.param->list->size()));
    d.entries.SetCount(h, landing_entries(d.param->formation));
    // The button is enabled only if landing_origin_listed accepts this list for the formation.
    EnableWindow(GetDlgItem(h, IDC_LAND_ORIGIN), landing_origin_listed(*d.param->list, d.param->formation));
    SetWindowTextA(h, fleet_title(d.param->kind, d.param->fleet).c_str());
    paint(d);
    return TRUE;
  }
  if (!g_dlg || !g_dlg->param) return FALSE;
  Com53Dlg& d = *g_dlg;
  switch (msg) {
    case WM_DRAWITEM: return dlg_draw_item(h, lparam);
    case WM_PAINT: dlg_obj_back_paint(&d.picture.Back(), h); return TRUE;
    case WM_MOUSEMOVE: d.ships.MouseMove(d.picture, dlg_mouse_point(lparam)); return TRUE;
    case WM_VSCROLL: {
      // For a scroll bar control lparam carries its window handle; anything but the second bar
      // moves the ships.
      DlgRowList& list = reinterpret_cast<HWND>(lparam) == GetDlgItem(h, IDC_LAND_SCROLL2) ? d.entries : d.ships;
      if (list.OnVScroll(h, wparam)) {
        // Only the ship list follows the mouse, so it alone has a mark to drop, whichever list was
        // scrolled.
        d.ships.ForgetMark();
        paint(d);
      }
      return TRUE;
    }
    case WM_MOUSEWHEEL:
      // The ships get the wheel first; the entries are asked only when the ships did not take it.
      if (d.ships.OnWheel(h, wparam, lparam) || d.entries.OnWheel(h, wparam, lparam)) {
        d.ships.ForgetMark();
        paint(d);
      }
      return TRUE;
    case WM_LBUTTONUP: {
      const int k = d.ships.HitItem(dlg_mouse_point(lparam));
      if (k < 0) return TRUE;
      const int ship = (*d.param->list)[static_cast<std::size_t>(k)].ship;
      // Compares by the order of the states: medium damage and everything ranked above it refuse
      // the landing before IDD_COM52 opens.
      if (ship_data_get(0, ship).get_STATE() >= ST_MEDIUM) {
        WindowMessage("中破以上の損害を受けている艦船には着艦できません。", 0, 1, nullptr, h);
        return TRUE;
      }
      WindowCOM52(h, d.param->kind, ship, d.param->formation);
      // The result of WindowCOM52 is not needed: refresh works from the formation's entries, so it
      // also fits when nothing was landed.
      refresh(h, d);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_LAND_ORIGIN:
          af_ship_land(0, d.param->formation);
          refresh(h, d);
          return TRUE;
        // Escape arrives as IDCANCEL, so it too asks before the remaining aircraft are given up.
        case IDC_LAND_END:
        case IDCANCEL: give_up(h, d); return TRUE;
        default: return FALSE;
      }
    // The close box asks the same question and, as the end button, counts
    // the aircraft given up as lost.
    case WM_CLOSE: give_up(h, d); return TRUE;
    case WM_DESTROY: d.picture.Close(&g_place); return TRUE;
    default: return FALSE;
  }
}

int WindowCOM53(HWND owner, int formation, int kind, int fleet) {
  if (formation < 0 || formation >= AF_MAX) return 0;
  landing_entries(formation);
  std::vector<LandingShip> list = landing_ship_list(kind, fleet);
  // The result starts at 0 and the list is passed by address, so the vector must stay in place
  // until the box has closed.
  COM53_PARAM p{0, formation, kind, fleet, &list};
  Com53Dlg d;
  dlg_run_modal(g_dlg, d, IDD_COM53, owner, DlgCOM53, reinterpret_cast<LPARAM>(&p));
  return 0;
}
