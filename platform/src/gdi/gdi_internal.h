// The device-context state of the software GDI, shared with the text engine.
//
// Every device context draws into one RGB565 surface: the screen for window
// contexts, the selected bitmap's pixels for memory contexts. Coordinates a
// caller passes are logical; adding `origin_x`/`origin_y` gives surface
// coordinates. `clip` is the set of surface pixels the context may touch (the
// window's visible area or the bitmap's extent, intersected with the
// caller's clip region); nothing may be written outside it.
//
// Colours: a COLORREF becomes RGB565 by rounding each channel to nearest,
// c5 = (c * 31 + 127) / 255 and c6 = (c * 63 + 127) / 255; the top byte
// (palette-relative and palette-index flags) is ignored. Reading a pixel back
// widens each channel to nearest again, (c5 * 255 + 15) / 31 and
// (c6 * 255 + 31) / 63, so a 565 value survives the round trip exactly.
//
// Monochrome bitmaps hold one 16-bit word per pixel as well: 0x0000 for a 0
// bit (black), 0xFFFF for a 1 bit (white), so the raster operations work on
// them unchanged. A context with a monochrome bitmap selected has `mono` set
// and takes its colours through gdi_dc_pixel().
#pragma once

#include <cstdint>
#include <optional>

#include "platform/backend.h"
#include "platform/region.h"
#include "platform/rgb565.h"
#include "platform/win_types.h"
#include "platform/win_gdi.h"

namespace platform {

enum class DcKind {
  Memory,  // CreateCompatibleDC: draws into the selected bitmap
  Window,  // GetDC / GetWindowDC / BeginPaint of a window: draws on the screen
  Screen,  // GetDC(nullptr): the whole screen
};

struct DcState {
  DcKind kind = DcKind::Memory;
  HWND window = nullptr;
  bool paint = false;  // made by BeginPaint

  Surface16 surface;   // the pixels drawn into (empty: nothing is drawn)
  int origin_x = 0;    // surface position of logical (0, 0)
  int origin_y = 0;
  Region visible;      // surface pixels the context owns
  std::optional<Region> user_clip;  // SelectClipRgn & co., in surface coordinates
  Region clip;         // visible ∩ user_clip: what drawing may touch
  bool mono = false;   // a monochrome bitmap is selected
  // The selected bitmap is a DIB section whose bits are not RGB565: they are
  // read into the surface before drawing and written back after it.
  bool foreign_section = false;

  HBITMAP bitmap = nullptr;
  HFONT font = nullptr;
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HPALETTE palette = nullptr;

  COLORREF text_colour = RGB(0, 0, 0);
  COLORREF bk_colour = RGB(255, 255, 255);
  int bk_mode = OPAQUE;
  UINT text_align = TA_LEFT | TA_TOP;
  POINT position{0, 0};
  int rop2 = R2_COPYPEN;
  int stretch_mode = BLACKONWHITE;
};

// The state behind a device-context handle; null for a stale or foreign
// handle. When the context draws into a DIB section whose bits are not RGB565,
// the section's bits are read into the surface first, so whatever the program
// wrote there is seen.
DcState* gdi_dc(HDC dc);
// The description of a font handle (stock fonts included); null when `font`
// is no font.
const LOGFONTA* gdi_font(HFONT font);
// COLORREF to RGB565 by the rounding rule above (inline: the blits and the
// picture reader call it per pixel).
inline std::uint16_t gdi_rgb565(COLORREF c) {
  return rgb565_pack(c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu);
}
// RGB565 back to COLORREF.
COLORREF gdi_colorref(std::uint16_t pixel);
// The pixel value a colour has in this context (0x0000 or 0xFFFF in a
// monochrome one: colours at least half as bright as white become 1).
std::uint16_t gdi_dc_pixel(const DcState& dc, COLORREF colour);
// Reports that drawing changed `surface_rect` (surface coordinates, right and
// bottom exclusive) of the context's surface: a window context tells the
// window manager, a DIB section's bits are brought up to date.
void gdi_mark_dirty(DcState& dc, const RECT& surface_rect);
// Recomputes `clip` after `visible` or `user_clip` changed.
void gdi_update_clip(DcState& dc);

}  // namespace platform
