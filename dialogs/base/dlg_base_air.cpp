// The base dialog's aircraft page IDD_BASE_AIR: one row per stack of the
// base (type, repair work per aircraft, the seven counts), the repair work
// needed and the capacity to do it. A click opens the type's data sheet, or
// with the reorder switch on moves the stack to the top: the automatic
// composition takes a base's aircraft in stack order.
#include <cstring>
#include <string>

#include "ac_stack.h"
#include "base_pages.h"
#include "base_rules.h"
#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_aircraft_data.h"
#include "dlg_kit.h"
#include "helpers.h"
#include "resource_ids.h"
#include "scout.h"

namespace {

// Shows the aircraft stacks of one base and reacts to hovering and clicking on them. WM_INITDIALOG
// creates the single AirPage behind g_page, base_air_draw fills its back picture, WM_PAINT puts
// that picture on the window, and WM_DESTROY frees the page. Screen row k is stack slot k, so
// drawing, hit test, hover mark and reordering share one index.
struct AirPage {
  ClsPictureDlg picture;
  int base = -1;
  int hover = -1;
};
AirPage* g_page = nullptr;

// Rows are 18 pixels high at a step of 17, so neighbours share a line: y 56 lies in rows 0 and 1,
// and hit gives it to row 0.
RECT row_rect(int k) { return RECT{5, 39 + 17 * k, 429, 57 + 17 * k}; }

int hit(const AirPage& p, POINT pt) {
  for (int k = 0; k < AC_STACK_MAX; ++k) {
    const RECT r = row_rect(k);
    // Type 255 marks an empty slot; pointing at one counts as no row.
    if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom)
      return bs_data_get(p.base).ac[k].type != 255 ? k : -1;
  }
  return -1;
}

void base_air_draw(AirPage& p) {
  {
    // The inner block ends the canvas's life before the picture is invalidated.
    DlgBackCanvas dc(p.picture, true);
    if (!dc) return;
    const BS_DATA& b = bs_data_get(p.base);
    for (int k = 0; k < AC_STACK_MAX; ++k) {
      const AC_STACK s = b.ac[k];
      // A type past the table must not index it; the row stays blank but keeps its place.
      if (s.type == 255 || s.type >= AC_TYPE_MAX) continue;
      const AC_TYPE& t = ac_type_get(0, s.type);
      const int y = 40 + 17 * k;
      dlg_text(dc, field_text(t.name).c_str(), 12, 8, y);
      dlg_num(dc, t.repair_work, 4, 112, y);
      for (int c = 0; c < 7; ++c) dlg_num(dc, s.count[c], 4, 153 + 40 * c, y);
    }
    dlg_num(dc, bs_repair_work(p.base), 9, 94, 320);
    dlg_num(dc, bs_repair_budget_get(p.base), 6, 264, 320);
    if (p.hover >= 0) dlg_invert(dc, row_rect(p.hover));
  }
  p.picture.Invalidate();
}

}  // namespace

INT_PTR CALLBACK DlgBaseAir(HWND h, UINT msg, WPARAM, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    // The parameter is the base index itself, so 0 is a valid base and only the range can be
    // tested.
    if (lparam < 0 || lparam >= BASE_ON_MAP) {
      dlg_param_missing(h, "DlgBaseAir():WM_INITDIALOG");
      DestroyWindow(h);
      return FALSE;
    }
    delete g_page;
    g_page = new AirPage;
    g_page->base = static_cast<int>(lparam);
    const SIZE size = g_page->picture.Open(h, "base02.bmp");
    const SIZE frame = dlg_frame_extra(h);
    MoveWindow(h, 0, 0, size.cx - frame.cx, size.cy - frame.cy, FALSE);
    MoveWindow(GetDlgItem(h, IDC_BASE_REORDER), 361, 320, 13, 13, FALSE);
    base_air_draw(*g_page);
    return TRUE;
  }
  if (!g_page) return FALSE;
  AirPage& p = *g_page;
  switch (msg) {
    case WM_PAINT: dlg_obj_back_paint(&p.picture.Back(), h); return TRUE;
    case WM_MOUSEMOVE: {
      const int k = hit(p, dlg_mouse_point(lparam));
      if (k != p.hover) {
        p.hover = k;
        base_air_draw(p);
      }
      return TRUE;
    }
    case WM_LBUTTONUP: {
      const int k = hit(p, dlg_mouse_point(lparam));
      if (k < 0) return TRUE;
      BS_DATA& b = bs_data_get(p.base);
      if (IsDlgButtonChecked(h, IDC_BASE_REORDER) == BST_CHECKED) {
        ac_stack_to_top(b.ac, k);
        base_air_draw(p);
      } else {
        WindowDAT03(h, 0, b.ac[k].type, 0);
      }
      return TRUE;
    }
    case WM_RBUTTONUP: SendMessageA(GetParent(h), WM_CLOSE, 0, 0); return TRUE;
    case kBaseRedraw: base_air_draw(p); return TRUE;
    // Returning TRUE keeps the dialog's default handling of WM_CLOSE away; the page goes only when
    // it is destroyed.
    case WM_CLOSE:
    case WM_COMMAND: return TRUE;
    // p refers into *g_page, so it must not be used after the delete.
    case WM_DESTROY:
      p.picture.Close(nullptr);
      delete g_page;
      g_page = nullptr;
      return TRUE;
    default: return FALSE;
  }
}
