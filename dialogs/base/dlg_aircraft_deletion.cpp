// The deletion of aircraft types (IDD_COMNEW1, "航空機削除"): two stack
// lists merged into more than 16 types; the player marks types until at
// most 16 are kept. Marked aircraft are discarded.
#include <cstring>

#include "ac_stack.h"
#include "campaign_state.h"
#include "carrier_rules.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "helpers.h"
#include "resource_ids.h"
#include "window_message.h"

namespace {

// Carries the list in and the verdict out by way of lparam. The result stays 0 until finish
// accepts the list, so 0 after the modal run means that no choice was made.
struct COMNEW1_PARAM {
  int result;
  int count;
  COMNEW1_ITEM item[32];
};

struct ComNew1Dlg {
  ClsPictureDlg picture;
  COMNEW1_PARAM* param = nullptr;
  // The entry under the mouse, or -1; paint inverts it only when it is 0 or more.
  int hover = -1;
};
ComNew1Dlg* g_dlg = nullptr;
DlgPlaceMemory g_place;

// Entries fill the left column before the right one. Entry 17 gives c = 1 and r = 1, so its
// rectangle runs from 171, 82 to 328, 100.
RECT item_rect(int j) {
  const int c = j / 16, r = j % 16;
  return RECT{c == 0 ? 6 : 171, 64 + 18 * r, c == 0 ? 163 : 328, 82 + 18 * r};
}

int hit(const ComNew1Dlg& d, POINT p) {
  for (int j = 0; j < d.param->count; ++j) {
    const RECT r = item_rect(j);
    // The right and bottom edges are excluded: row 0 ends at y 82 where row 1 begins, and a point
    // there must belong to row 1 alone.
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return j;
  }
  return -1;
}

void paint(ComNew1Dlg& d) {
  {
    DlgBackCanvas dc(d.picture, true);
    if (!dc) return;
    for (int j = 0; j < d.param->count; ++j) {
      const COMNEW1_ITEM& it = d.param->item[j];
      const int c = j / 16, r = j % 16;
      const COLORREF colour = it.deleted ? kDlgRed : kDlgWhite;
      const AC_STACK stack = it.stack;
      const AC_TYPE& t = ac_type_get(0, stack.type);
      dlg_text(dc, field_text(t.name).c_str(), 12, 12 + 165 * c, 65 + 18 * r, colour);
      dlg_num(dc, ac_stack_count(stack), 4, 124 + 165 * c, 65 + 18 * r, colour);
    }
    // Counted anew from the flags at each paint, so the number needs no upkeep when a click
    // changes a flag. It is red as long as finish would refuse.
    const int kept = comnew1_kept(d.param->item, d.param->count);
    dlg_num(dc, kept, 2, 60, 43, kept > 16 ? kDlgRed : kDlgWhite, 12);
    if (d.hover >= 0) dlg_invert(dc, item_rect(d.hover));
  }
  d.picture.Invalidate();
}

// Every way of ending the dialog by hand passes through here. With 20 entries at least 4 must be
// marked; marking more, even all, is accepted.
void finish(HWND h, ComNew1Dlg& d) {
  if (comnew1_kept(d.param->item, d.param->count) > 16) {
    WindowMessage("１６機種以下になるまで削除してください。", 0, 1, nullptr, h);
    return;
  }
  d.param->result = 1;
  EndDialog(h, 1);
}

}  // namespace

INT_PTR CALLBACK DlgCOMNEW1(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_dlg) return dlg_param_missing(h, "DlgCOMNEW1():WM_INITDIALOG");
    ComNew1Dlg& d = *g_dlg;
    d.param = reinterpret_cast<COMNEW1_PARAM*>(lparam);
    fonts_create();
    g_place.Place(h, d.picture.Open(h, "comnew1.bmp"));
    d.picture.Button(IDC_BASE_DECIDE, "btn_end02.bmp", 96, 356, 144, 24);
    EnableMenuItem(GetSystemMenu(h, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    paint(d);
    return TRUE;
  }
  // Windows sends some messages before WM_INITDIALOG, when param is still null; the handlers below
  // all rely on it.
  if (!g_dlg || !g_dlg->param) return FALSE;
  ComNew1Dlg& d = *g_dlg;
  switch (msg) {
    case WM_DRAWITEM: return dlg_draw_item(h, lparam);
    case WM_PAINT: dlg_obj_back_paint(&d.picture.Back(), h); return TRUE;
    case WM_MOUSEMOVE: {
      const int j = hit(d, dlg_mouse_point(lparam));
      if (j != d.hover) {
        d.hover = j;
        paint(d);
      }
      return TRUE;
    }
    case WM_LBUTTONUP: {
      const int j = hit(d, dlg_mouse_point(lparam));
      if (j >= 0) {
        // A second click takes the mark back; nothing is discarded until the dialog has ended.
        d.param->item[j].deleted = d.param->item[j].deleted ? 0 : 1;
        paint(d);
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDC_BASE_DECIDE || LOWORD(wparam) == IDCANCEL) {
        finish(h, d);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE: finish(h, d); return TRUE;
    case WM_DESTROY: d.picture.Close(&g_place); return TRUE;
    default: return FALSE;
  }
}

void WindowCOMNEW1(AC_STACK* work, AC_STACK* out, HWND owner) {
  // With either pointer null the out list is left as it was.
  if (!work || !out) return;
  COMNEW1_PARAM p{};
  p.count = comnew1_items(work, p.item);
  ComNew1Dlg d;
  dlg_run_modal(g_dlg, d, IDD_COMNEW1, owner, DlgCOMNEW1, reinterpret_cast<LPARAM>(&p));
  // A dialog that could not run keeps the first 16 types.
  if (p.result != 1)
    for (int j = 16; j < p.count; ++j) p.item[j].deleted = 1;
  // Runs whether or not the dialog was accepted, so out is rewritten in both cases.
  comnew1_write(p.item, p.count, out);
}
