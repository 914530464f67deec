// What the rest of the layer (the GDI, the text engine, the dialog manager)
// needs from the window manager and what it lends back. Internal to the
// layer: game code never includes this.
//
// Coordinates here are screen pixels unless a name says client. Regions are
// sets of screen pixels; a window's visible region is its part of the screen
// that no window above it covers, clipped by its ancestors' client areas,
// minus its children when it has WS_CLIPCHILDREN and minus overlapping
// siblings above it when it has WS_CLIPSIBLINGS (top-level windows always
// clip each other).
#pragma once

#include "platform/backend.h"
#include "platform/region.h"
#include "platform/win_types.h"
#include "platform/win_user.h"

namespace platform {

// Where a window device context draws.
struct PaintTarget {
  Surface16* surface = nullptr;  // the screen frame buffer
  int origin_x = 0;              // screen position of the DC's (0, 0):
  int origin_y = 0;              //   the client origin, or the window origin
  Region clip;                   // visible pixels, screen coordinates
  Rect bounds;                   // the client (or window) rectangle, screen coordinates
};

// False for a stale handle. `whole_window` chooses the window rectangle
// (GetWindowDC) instead of the client area (GetDC, BeginPaint). A hidden
// window, or one under a minimised front end, gets an empty clip.
bool wm_paint_target(HWND hwnd, bool whole_window, PaintTarget& out);

// BeginPaint's half: sends WM_NCPAINT first when the frame is due, then hands
// over the update region (client coordinates, clipped to the client area)
// and validates the window. `erase` tells whether WM_ERASEBKGND is due; the
// caller sends it with its DC. False for a stale handle (out stays empty).
bool wm_take_update_region(HWND hwnd, Region& out_client, bool& erase);

// A window's whole paint in one colour, without a device context: takes the
// update region as BeginPaint does (WM_NCPAINT first when the frame is due;
// no WM_ERASEBKGND, which the caller answers itself) and fills its visible
// part with `pixel`. False for a stale handle.
bool wm_paint_solid(HWND hwnd, std::uint16_t pixel);

// Screen pixels changed: they are shown at the next present.
void wm_mark_dirty(const Rect& screen_rect);

// Drawing that needs a device context, lent by the GDI and the text engine
// at start-up. Every pointer may stay null: the window manager then leaves
// that part undrawn.
struct WmDrawHooks {
  // DefWindowProc's WM_ERASEBKGND: fills the DC's clip with the class brush
  // (a brush handle, or a system colour index + 1). Returns nonzero when it
  // erased.
  LRESULT (*erase_background)(HWND hwnd, HDC dc, HBRUSH class_brush) = nullptr;
  // The caption text of a framed window, drawn into `caption` (screen
  // coordinates, the part of the caption bar left of the close box) on
  // `target`, whose pixel (0, 0) is the screen's (origin_x, origin_y):
  // the glyphs' pixels only, clipped to `caption` and the target. `active`
  // chooses the active caption colours.
  void (*draw_caption_text)(Surface16& target, int origin_x, int origin_y, const char* text, const Rect& caption,
                            bool active) = nullptr;
  // DefWindowProc's WM_PAINT: a BeginPaint/EndPaint pair, so that a window
  // without a painter still gets its background erased. Without it the
  // update region is only validated.
  void (*default_paint)(HWND hwnd) = nullptr;
  // The pixels of a region handle (InvalidateRgn, ValidateRgn,
  // RedrawWindow); false when the handle is no region.
  bool (*region_of)(HRGN region, Region& out) = nullptr;
  // Called once before the first class lookup, so that the system classes
  // ("Button", "Edit", "Static", "#32770", ...) are registered by then.
  void (*register_system_classes)() = nullptr;
};
WmDrawHooks& wm_draw_hooks();

// Moves on whenever the window manager forgets classes (wm_reset, a class
// unregistered), so that a part of the layer registers its own classes once
// and again only after that.
std::uint64_t wm_classes_epoch();

// The colour of a system colour index as RGB565 (what the frame and the
// desktop use; GetSysColor gives the same colours as COLORREF).
std::uint16_t wm_sys_color565(int index);

// The class brush of a window (for WM_ERASEBKGND defaults and WM_CTLCOLOR*).
HBRUSH wm_class_brush(HWND hwnd);

}  // namespace platform
