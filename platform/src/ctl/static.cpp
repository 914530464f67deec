// The static control ("Static"): text (SS_LEFT, SS_CENTER, SS_RIGHT with
// word breaks, SS_LEFTNOWORDWRAP and SS_SIMPLE on one line, SS_CENTERIMAGE
// centred vertically), pictures (SS_BITMAP with STM_SETIMAGE: the control
// takes the picture's size unless SS_REALSIZECONTROL), rectangles and
// frames, and owner-drawn statics (WM_DRAWITEM, ODT_STATIC). Background and
// text colour come from WM_CTLCOLORSTATIC. Clicks pass through to the parent
// unless SS_NOTIFY, which sends STN_CLICKED and STN_DBLCLK.

#include <algorithm>

#include "ctl_internal.h"
#include "wm/wm_bridge.h"

namespace platform::ctl {
namespace {

struct Static {
  FontSlot font;
  HANDLE image = nullptr;
};

StateMap<Static>& statics() {
  static StateMap<Static> m;
  return m;
}

DWORD kind(HWND h) { return style_of(h) & SS_TYPEMASK; }

LRESULT CALLBACK static_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

// The system colour a rectangle static of kind `k` is filled with, or -1
// for any other kind.
int rect_colour(DWORD k) {
  switch (k) {
    case SS_BLACKRECT: return COLOR_WINDOWFRAME;
    case SS_GRAYRECT: return COLOR_BTNSHADOW;
    case SS_WHITERECT: return COLOR_WINDOW;
    default: return -1;
  }
}

// The same for a plain rectangle only: -1 for one with an edge as well.
int solid_colour(DWORD style) { return (style & SS_SUNKEN) ? -1 : rect_colour(style & SS_TYPEMASK); }

void paint(HWND h, Static& s) {
  // A plain rectangle is erased and painted in one step, without a device
  // context, while its procedure is the class's own: its WM_ERASEBKGND draws
  // nothing, so no message of it is lost, and the fill covers the same
  // pixels as FillRect over the client area would.
  if (const int colour = solid_colour(style_of(h));
      colour >= 0 && GetWindowLongPtrA(h, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&static_proc)) {
    wm_paint_solid(h, wm_sys_color565(colour));
    return;
  }
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT rc;
  GetClientRect(h, &rc);
  DWORD k = kind(h);
  switch (k) {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT: fill_sys(dc, rc, rect_colour(k)); break;
    case SS_BLACKFRAME: FrameRect(dc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME)); break;
    case SS_GRAYFRAME: FrameRect(dc, &rc, GetSysColorBrush(COLOR_BTNSHADOW)); break;
    case SS_WHITEFRAME: FrameRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW)); break;
    case SS_ETCHEDFRAME: DrawEdge(dc, &rc, EDGE_ETCHED, BF_RECT); break;
    case SS_OWNERDRAW: {
      DRAWITEMSTRUCT d{};
      d.CtlType = ODT_STATIC;
      d.CtlID = static_cast<UINT>(id_of(h));
      d.itemAction = ODA_DRAWENTIRE;
      d.itemState = IsWindowEnabled(h) ? 0u : ODS_DISABLED;
      d.hwndItem = h;
      d.hDC = dc;
      d.rcItem = rc;
      if (HWND parent = GetParent(h)) SendMessageA(parent, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
      break;
    }
    case SS_BITMAP: {
      fill(dc, rc, control_colours(h, dc, WM_CTLCOLORSTATIC));
      BITMAP bm{};
      if (s.image && GetObjectA(s.image, sizeof bm, &bm)) {
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, s.image);
        int x = 0, y = 0;
        if (style_of(h) & SS_CENTERIMAGE) {
          x = (rc.right - bm.bmWidth) / 2;
          y = (rc.bottom - bm.bmHeight) / 2;
        }
        BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
      }
      break;
    }
    case SS_ICON: break;
    default: {
      HBRUSH brush = control_colours(h, dc, WM_CTLCOLORSTATIC);
      fill(dc, rc, brush);
      std::string t = text_of(h);
      if (t.empty()) break;
      UINT f = (style_of(h) & SS_NOPREFIX) ? DT_NOPREFIX : 0u;
      if (k == SS_CENTER)
        f |= DT_CENTER | DT_WORDBREAK;
      else if (k == SS_RIGHT)
        f |= DT_RIGHT | DT_WORDBREAK;
      else if (k == SS_LEFT)
        f |= DT_LEFT | DT_WORDBREAK;
      else
        f |= DT_LEFT | DT_SINGLELINE;
      if (style_of(h) & SS_CENTERIMAGE) f = (f & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE | DT_VCENTER;
      HGDIOBJ old = use_font(dc, s.font.font);
      int mode = SetBkMode(dc, TRANSPARENT);
      if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      DrawTextA(dc, t.c_str(), static_cast<int>(t.size()), &rc, f);
      SetBkMode(dc, mode);
      restore_font(dc, old);
      break;
    }
  }
  if (style_of(h) & SS_SUNKEN) DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT);
  EndPaint(h, &ps);
}

void fit_to_image(HWND h, const Static& s) {
  BITMAP bm{};
  if (!s.image || (style_of(h) & SS_REALSIZECONTROL) || !GetObjectA(s.image, sizeof bm, &bm)) return;
  SetWindowPos(h, nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK static_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Static* sp = statics().for_message(h, msg);
  if (!sp) return DefWindowProcA(h, msg, wp, lp);
  Static& s = *sp;
  if (LRESULT answer = 0; s.font.handle(h, msg, wp, lp, answer)) return answer;
  switch (msg) {
    case WM_NCDESTROY: statics().drop(h); break;
    case WM_PAINT: paint(h, s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCHITTEST:
      if (!(style_of(h) & SS_NOTIFY)) return HTTRANSPARENT;
      break;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProcA(h, msg, wp, lp);
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case WM_LBUTTONUP:
      if (style_of(h) & SS_NOTIFY) notify_parent(h, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (style_of(h) & SS_NOTIFY) notify_parent(h, STN_DBLCLK);
      return 0;
    case STM_SETIMAGE: {
      if (wp != IMAGE_BITMAP) return 0;
      HANDLE old = s.image;
      s.image = reinterpret_cast<HANDLE>(lp);
      if (kind(h) == SS_BITMAP) fit_to_image(h, s);
      InvalidateRect(h, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE: return wp == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(s.image) : 0;
    default: break;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

void register_statics() { register_class("Static", static_proc, CS_DBLCLKS | CS_PARENTDC); }

}  // namespace platform::ctl
