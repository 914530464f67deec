// The regular sea transport IDD_COM41 ("定期海上輸送") of a base: the
// transport fleets whose order starts there, with their destinations; a
// line opens the fleet's order, the button asks for a new sea route. The
// window grows by one framed line per fleet beyond the first.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "grown_list.h"
#include "kv_error.h"
#include "map_render.h"
#include "res_path.h"
#include "resource_ids.h"
#include "transport_dialogs.h"
#include "transport_rules.h"
#include "window_message.h"

namespace {

// Shared by WindowCOM41 and the dialog procedure: base goes in, result comes out, and the fleet
// list is refreshed while the dialog runs. It lives on WindowCOM41's stack.
struct COM41_PARAM {
  int result;
  int count;
  int fleets[15];
  int base;
};

// Null when no dialog is running; the procedure then leaves all messages but WM_INITDIALOG to the
// default handling.
COM41_PARAM* g_param = nullptr;
kvCBitmap* g_source = nullptr;
// The picture shown on screen. The source stays unmarked, so this one can be laid afresh whenever
// the list changes.
kvCBitmap* g_composed = nullptr;
std::unique_ptr<kvCWindowRef> g_ref;
// The line now shown inverted, or -1 for none.
int g_hover = -1;
DlgPlaceMemory g_place;

constexpr int kLineTop = 50;
constexpr int kPitch = 18;

RECT line_rect(int k) { return RECT{5, kLineTop + kPitch * k, 299, kLineTop + kPitch * k + 18}; }

int com41_hit(POINT p) {
  if (!g_param || p.x < 5 || p.x > 298) return -1;
  for (int k = 0; k < g_param->count; ++k) {
    const RECT r = line_rect(k);
    if (p.y >= r.top && p.y < r.bottom) return k;
  }
  return -1;
}

void com41_fleets_set(COM41_PARAM& param) {
  const std::vector<int> fleets = com41_fleets_collect(param.base);
  param.count = 0;
  for (int f : fleets) param.fleets[param.count++] = f;
}

// Copies a fixed-size name field that may fill its whole length without a terminator.
std::string text_of(const char* field, int size) {
  int n = 0;
  while (n < size && field[n] != '\0') ++n;
  return std::string(field, static_cast<std::size_t>(n));
}

// Works on the composed picture, so a second call on the same line restores it. The window shows
// the change only after it is invalidated.
void invert_line(int k) {
  if (k < 0 || !g_composed) return;
  kvCMemDC mem(nullptr);
  HGDIOBJ old = mem.SelectObject(g_composed->GetHandle());
  const RECT r = line_rect(k);
  dlg_invert(mem, r);
  // The bitmap must be out of this DC before another can select it, as painting does.
  mem.SelectObject(old);
}

// The composed picture: the source, its line strip repeated once per
// further fleet and the rest below, then the lines.
void com41_compose(HWND h) {
  if (!g_source || !g_composed || !g_param) return;
  kvCMemDC mem(nullptr);
  HGDIOBJ old = mem.SelectObject(g_composed->GetHandle());
  grown_list_lay(mem, *g_source, g_composed->GetHeight(), kLineTop, kPitch, g_param->count);
  int line = 0;
  for (int k = 0; k < g_param->count; ++k) {
    const int fleet = g_param->fleets[k];
    const TRANS_ORDER* o = trans_order_of(fleet);
    if (!o || campaign().tf[0][fleet].exists != 1 || static_cast<int>(o->get_origin()) != g_param->base) continue;
    // Red marks a transport that is ordered to stop.
    const COLORREF colour = o->get_stop() ? kDlgRed : kDlgWhite;
    // A destination outside the base table gives an empty text instead of a read past the table.
    const std::string dest = o->dest < BASE_MAX ? text_of(bs_data_get(o->dest).name, sizeof(BS_DATA::name)) : "";
    const TF_DATA& f = campaign().tf[0][fleet];
    dlg_text(mem, dest.c_str(), 18, 12, 51 + kPitch * line, colour);
    dlg_text(mem, text_of(f.name, sizeof f.name).c_str(), 16, 164, 51 + kPitch * line, colour);
    ++line;
  }
  // The source picture already has one line, so an empty list still has room for this text.
  if (g_param->count == 0) {
    dlg_text(mem, "なし", 18, 12, 51);
    dlg_text(mem, "なし", 16, 164, 51);
  }
  mem.SelectObject(old);
  // The fresh picture has no inverted line. With the old value kept, the next mouse move would
  // invert a line that is plain.
  g_hover = -1;
  InvalidateRect(h, nullptr, FALSE);
  UpdateWindow(h);
}

// May run twice, after a failed WM_INITDIALOG and again at WM_DESTROY; the pointers are nulled,
// and deleting null does nothing.
void com41_free() {
  delete g_source;
  g_source = nullptr;
  delete g_composed;
  g_composed = nullptr;
  g_ref.reset();
}

}  // namespace

INT_PTR CALLBACK DlgCOM41(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0) return dlg_param_missing(h, "DlgCOM41():WM_INITDIALOG");
    g_param = reinterpret_cast<COM41_PARAM*>(lparam);
    fonts_create();
    try {
      g_source = new kvCBitmap(ClsResPath(ClsResPath::kBack, "com41.bmp"));
    } catch (kvCError* e) {
      e->Report(h, nullptr);
      // The exception is thrown as a pointer, so the handler has to delete it.
      delete e;
      com41_free();
      return TRUE;
    }
    if (!g_source->IsValid()) {
      com41_free();
      return TRUE;
    }
    const int w = g_source->GetWidth();
    // Fixed at opening from the number of fleets at that moment; later changes to the list don't
    // resize the window.
    const int client_h = com41_height(g_source->GetHeight(), g_param->count);
    // The picture fills the client area, while the window is placed by its outer size, so the
    // frame is added.
    const SIZE frame = dlg_frame_extra(h);
    g_place.Place(h, SIZE{w + frame.cx, client_h + frame.cy});
    HDC screen = GetDC(nullptr);
    // Made from the screen DC for its colour format; a new memory DC would give a monochrome
    // bitmap.
    g_composed = new kvCBitmap(screen, w, client_h);
    ReleaseDC(nullptr, screen);
    com41_compose(h);
    g_ref = std::make_unique<kvCWindowRef>(h);
    dlg_bitmap_button(g_ref.get(), IDC_TRANS_B1, "com41_btn01.bmp", 80, 4, 144, 24);
    return TRUE;
  }
  if (!g_param) return FALSE;
  switch (msg) {
    case WM_PAINT: grown_list_paint(h, g_composed); return TRUE;
    case WM_DRAWITEM: dlg_draw_item(h, lparam); return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDC_TRANS_B1) {
        // -1 means an empty merchant list at the base. The dialog then stays open after the
        // message.
        if (bs_data_get(g_param->base).list_head[KIND_MERCHANT] == -1) {
          WindowMessage("商船が在泊していません。", 0, 1, nullptr, h);
        } else {
          // The new route isn't set up here; result 1 tells the caller that it was asked for.
          g_param->result = 1;
          EndDialog(h, 1);
        }
        return TRUE;
      }
      if (LOWORD(wparam) == IDCANCEL) {
        g_param->result = 0;
        EndDialog(h, kDlgClosed);
        return TRUE;
      }
      return FALSE;
    case WM_LBUTTONUP: {
      const int k = com41_hit(dlg_mouse_point(lparam));
      if (k < 0) return TRUE;
      // The order dialog is modal, and it may have changed or dissolved the fleet. The list is
      // therefore collected and drawn again whatever it returned, the map only after a
      // dissolution.
      if (WindowCOM34(h, g_param->fleets[k], 0) == COM34_DISBANDED) map_redraw(0);
      com41_fleets_set(*g_param);
      com41_compose(h);
      return TRUE;
    }
    case WM_MOUSEMOVE: {
      const int k = com41_hit(dlg_mouse_point(lparam));
      // Redraws only when the mouse enters another line: the old one is turned back, the new one
      // inverted, and -1 is ignored by invert_line.
      if (k != g_hover) {
        invert_line(g_hover);
        invert_line(k);
        g_hover = k;
        InvalidateRect(h, nullptr, FALSE);
      }
      return TRUE;
    }
    case WM_CLOSE:
      g_param->result = 0;
      EndDialog(h, kDlgClosed);
      return TRUE;
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED: return static_cast<INT_PTR>(dlg_palette_message(h));
    case WM_DESTROY:
      g_place.Remember(h);
      g_param = nullptr;
      com41_free();
      return TRUE;
    default: return FALSE;
  }
}

int WindowCOM41(HWND owner, int base) {
  if (base < 0 || base >= BASE_MAX) return 0;
  COM41_PARAM param{};
  param.base = base;
  com41_fleets_set(param);
  // WM_DESTROY nulls g_param, so the outer value is put back afterwards for a dialog this one may
  // have been opened over.
  COM41_PARAM* outer = g_param;
  DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_COM41), owner, DlgCOM41, reinterpret_cast<LPARAM>(&param));
  g_param = outer;
  return param.result;
}
