// The carried-aircraft list IDD_SHIP_CARRY_LIST ("搭載機リスト") of one
// Japanese ship: its stacks in use, one picture band per stack. A click
// opens the type's data sheet, or with the reorder switch on puts the stack
// first: the automatic composition takes a ship's aircraft in stack order.
#include <cstdio>
#include <cstring>
#include <string>

#include "ac_stack.h"
#include "base_dialogs.h"
#include "base_rules.h"
#include "campaign_state.h"
#include "carrier_rules.h"
#include "dlg_common.h"
#include "dlg_aircraft_data.h"
#include "dlg_kit.h"
#include "grown_list.h"
#include "helpers.h"
#include "kv_error.h"
#include "res_path.h"
#include "resource_ids.h"

namespace {

// Lists a ship's aircraft stacks in a modal dialog whose height follows the number of stacks.
// WindowCarryList keeps both the parameter block and the CarryDlg on its stack, and messages find
// them through g_dlg. Drawing goes into the work bitmap, which WM_PAINT puts on the window, so
// every change of order or hover has to call carry_list_draw. The stack count is taken once at
// opening, and layout, drawing and hit test all rely on it.
struct CARRY_PARAM {
  int result;
  int side;
  int ship;
  int submarine;
  int stacks;
};

// Control id of the reorder check box. WM_COMMAND does nothing with it, as the box is asked for
// its state when a row is clicked.
constexpr int kSwitch = 1;

struct CarryDlg {
  CARRY_PARAM* param = nullptr;
  // Both bitmaps are owned: picture is the background loaded from file, work the composed client
  // area. carry_free deletes them and sets them to null, so it can run twice.
  kvCBitmap* picture = nullptr;
  kvCBitmap* work = nullptr;
  int hover = -1;
  HWND reorder = nullptr;
};
CarryDlg* g_dlg = nullptr;
DlgPlaceMemory g_place;

// Each rectangle is 19 high at a step of 18, so the hover mark of one row reaches one line into
// the next.
RECT row_rect(int k) { return RECT{5, 62 + 18 * k, 467, 81 + 18 * k}; }

}  // namespace

void carry_list_draw(HWND h, CarryDlg& d) {
  // Without the background picture there is no work bitmap either, and the dialog stays open with
  // nothing drawn.
  if (!d.picture || !d.work) return;
  const int n = d.param->stacks;
  kvCMemDC mem(nullptr);
  // The former object is selected back at the end: GDI lets a bitmap be in only one device context
  // at a time and won't delete one that is still selected.
  HGDIOBJ old = mem.SelectObject(d.work->GetHandle());
  grown_list_lay(mem, *d.picture, d.work->GetHeight(), 62, 18, n);
  const SHIP_DATA& s = ship_data_get(0, d.param->ship);
  int sum = 0;
  for (int k = 0; k < n; ++k) {
    const AC_STACK st = s.ac[k];
    const int y = 63 + 18 * k;
    const int total = ac_stack_count(st);
    // A stack whose type lies outside the table still counts in the sum, though its name and
    // repair work are left out.
    sum += total;
    if (st.type < AC_TYPE_MAX) {
      const AC_TYPE& t = ac_type_get(0, st.type);
      dlg_text(mem.GetHandle(), field_text(t.name).c_str(), 12, 8, y);
      dlg_num(mem.GetHandle(), t.repair_work, 4, 108, y);
    }
    for (int c = 0; c < 7; ++c) dlg_num(mem.GetHandle(), st.count[c], 4, 152 + 40 * c, y);
    dlg_num(mem.GetHandle(), total, 4, 432, y);
  }
  if (n == 0) dlg_text(mem.GetHandle(), "搭載機なし", 12, 8, 63);
  const int cls = static_cast<int>(s.get_class());
  // The class's figure at +28 (its submarine class's i16 at +18), shown as
  // the class data sheet shows it.
  int figure = 0;
  if (d.param->submarine && cls < SUBM_CLASS_MAX) {
    const SUBM_CLASS& c = subm_class_get(0, cls);
    // Two bytes, low one first, read as a signed number: 0x2C, 0x01 gives 300 and 0xFF, 0xFF gives
    // -1.
    figure = static_cast<i16>(c.carried18[0] | (c.carried18[1] << 8));
  } else if (!d.param->submarine && cls < SHIP_CLASS_MAX) {
    figure = ship_class_get(0, cls).repair_capacity;
  }
  dlg_num(mem.GetHandle(), sum, 3, 120, 5);
  dlg_num(mem.GetHandle(), ship_aircraft_capacity(d.param->ship), 3, 152, 5);
  dlg_num(mem.GetHandle(), figure, 4, 368, 5);
  dlg_num(mem.GetHandle(), s.get_gasoline(), 4, 232, 5);
  if (d.hover >= 0) dlg_invert(mem.GetHandle(), row_rect(d.hover));
  mem.SelectObject(old);
  InvalidateRect(h, nullptr, FALSE);
}

namespace {

void carry_free(CarryDlg& d) {
  delete d.picture;
  d.picture = nullptr;
  delete d.work;
  d.work = nullptr;
}

}  // namespace

// Returns the stack under the point, or -1 for none or while no dialog is up. The list is redrawn
// only when the row changes, so moving within a row costs no drawing.
int carry_hover(HWND h, int x, int y) {
  if (!g_dlg || !g_dlg->param) return -1;
  CarryDlg& d = *g_dlg;
  const int k = carry_hit_test(x, y, d.param->stacks);
  if (k != d.hover) {
    d.hover = k;
    carry_list_draw(h, d);
  }
  return k;
}

INT_PTR CALLBACK DlgCarryList(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    // g_dlg must be set before the box opens; only param is filled in here, and until then the
    // test below turns other messages away.
    if (lparam == 0 || !g_dlg) return dlg_param_missing(h, "DlgCarryList():WM_INITDIALOG");
    CarryDlg& d = *g_dlg;
    d.param = reinterpret_cast<CARRY_PARAM*>(lparam);
    fonts_create();
    try {
      d.picture = new kvCBitmap(ClsResPath(ClsResPath::kBack, "ship_carry.bmp"));
    } catch (kvCError* e) {
      // The error arrives as a pointer and is deleted after the report. The dialog goes on without
      // a picture, with the fallback sizes 472 and 84 below.
      e->Report(h, nullptr);
      delete e;
      carry_free(d);
    }
    const int w = d.picture ? d.picture->GetWidth() : 472;
    const int ch = carry_client_height(d.picture ? d.picture->GetHeight() : 84, d.param->stacks);
    const SIZE frame = dlg_frame_extra(h);
    g_place.Place(h, SIZE{w + frame.cx, ch + frame.cy});
    if (d.picture) {
      HDC screen = GetDC(nullptr);
      // Made after the height is known, as it must cover the whole grown client area; the borrowed
      // screen DC has to be given back.
      d.work = new kvCBitmap(screen, w, ch);
      ReleaseDC(nullptr, screen);
    }
    const SHIP_DATA& s = ship_data_get(0, d.param->ship);
    char caption[64];
    std::snprintf(caption, sizeof caption, "「%s」データ", field_text(s.name).c_str());
    SetWindowTextA(h, caption);
    // The automatic style lets the box flip its own tick, so the code only ever reads it.
    d.reorder = CreateWindowExA(WS_EX_TRANSPARENT, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 416, 5, 13, 13,
                                h, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSwitch)), nullptr, nullptr);
    SendMessageA(d.reorder, WM_SETFONT, reinterpret_cast<WPARAM>(font_12.GetFont()), FALSE);
    d.hover = -1;
    carry_list_draw(h, d);
    return TRUE;
  }
  if (!g_dlg || !g_dlg->param) return FALSE;
  CarryDlg& d = *g_dlg;
  switch (msg) {
    case WM_PAINT: grown_list_paint(h, d.work); return TRUE;
    case WM_MOUSEMOVE: {
      const POINT p = dlg_mouse_point(lparam);
      carry_hover(h, p.x, p.y);
      return TRUE;
    }
    case WM_LBUTTONUP: {
      const POINT p = dlg_mouse_point(lparam);
      const int k = carry_hit_test(p.x, p.y, d.param->stacks);
      if (k < 0) return TRUE;
      SHIP_DATA& s = ship_data_get(0, d.param->ship);
      if (SendMessageA(d.reorder, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        ac_stack_to_top(s.ac, k);
        d.hover = k;
        carry_list_draw(h, d);
      } else {
        WindowDAT03(h, d.param->side, s.ac[k].type, 0);
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDCANCEL) {
        d.param->result = 0;
        EndDialog(h, kDlgClosed);
      }
      return TRUE;
    case WM_CLOSE:
    case WM_RBUTTONUP:
      d.param->result = 0;
      EndDialog(h, kDlgClosed);
      return TRUE;
    case WM_DESTROY:
      // The place is remembered here, while the window still exists.
      g_place.Remember(h);
      carry_free(d);
      return TRUE;
    default: return FALSE;
  }
}

int WindowCarryList(HWND owner, int side, int cls, int ship, int submarine) {
  (void)cls;
  // Only side 0 is accepted, since the dialog reads its ship and type data for side 0 throughout.
  if (side != 0 || ship < 0 || ship >= SHIP_MAX) return 0;
  CARRY_PARAM p{0, side, ship, submarine, carry_stack_count(ship_data_get(0, ship))};
  CarryDlg d;
  dlg_run_modal(g_dlg, d, IDD_SHIP_CARRY_LIST, owner, DlgCarryList, reinterpret_cast<LPARAM>(&p));
  return p.result;
}
