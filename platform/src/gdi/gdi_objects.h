// The GDI's object table and the objects behind its handles. Internal to the
// GDI sources; the text engine uses gdi_internal.h only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "gdi/gdi_internal.h"
#include "zeroed_pages.h"

namespace platform {

enum class GdiKind { Dc, Bitmap, Brush, Pen, Font, Region, Palette };

struct GdiObject {
  explicit GdiObject(GdiKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  GdiKind kind;
  bool stock = false;
  int selected = 0;             // how many contexts hold it now
  bool delete_pending = false;  // deleted while selected: goes when released
};

// The pixel layout of a DIB (a bitmap in memory in the device-independent
// format), parsed and checked.
struct DibFormat {
  int width = 0;
  int height = 0;  // rows, always positive
  bool top_down = false;
  int bpp = 0;
  std::uint32_t compression = BI_RGB;
  std::uint32_t masks[3] = {0, 0, 0};  // red, green, blue for 16 and 32 bits
  std::vector<RGBQUAD> palette;        // for 1, 4 and 8 bits
  std::size_t stride = 0;              // bytes per row, padded to 4
  std::size_t header_bytes = 0;        // header + masks + colour table
  std::size_t image_bytes() const { return stride * static_cast<std::size_t>(height); }
};

struct BitmapObj : GdiObject {
  BitmapObj() : GdiObject(GdiKind::Bitmap) {}
  int width = 0;
  int height = 0;
  bool mono = false;
  // The pixels, unless a native section holds them: zeroed pages (see
  // zeroed_store in gdi_bitmap.cpp), not written before the picture is.
  ZeroedArray<std::uint16_t> store;
  Surface16 surface;
  // DIB sections: the bits the program writes, in the section's format.
  bool section = false;
  bool section_native = false;  // 565 bits: `surface` points into them
  DibFormat dib;
  std::unique_ptr<std::uint8_t[]> bits;
  // Other sections: the bits as the last pull converted them, and the rows a
  // push rewrote since. A pull converts only the rows the program changed.
  std::vector<std::uint8_t> pulled;
  std::vector<bool> pushed;
};

struct BrushObj : GdiObject {
  BrushObj() : GdiObject(GdiKind::Brush) {}
  UINT style = BS_SOLID;
  COLORREF colour = 0;
  // Pattern brushes: a copy of the bitmap taken when the brush was made.
  int pat_w = 0;
  int pat_h = 0;
  bool pat_mono = false;
  std::vector<std::uint16_t> pattern;
  int sys_colour = -1;  // a system-colour brush (COLOR_x + 1 given as a brush)
};

struct PenObj : GdiObject {
  PenObj() : GdiObject(GdiKind::Pen) {}
  UINT style = PS_SOLID;
  int width = 1;
  COLORREF colour = 0;
};

struct FontObj : GdiObject {
  FontObj() : GdiObject(GdiKind::Font) {}
  LOGFONTA lf{};
};

struct RegionObj : GdiObject {
  RegionObj() : GdiObject(GdiKind::Region) {}
  Region region;  // logical coordinates
};

struct PaletteObj : GdiObject {
  PaletteObj() : GdiObject(GdiKind::Palette) {}
  std::vector<PALETTEENTRY> entries;
};

struct SavedDc {
  DcState state;
};

struct DcObj : GdiObject {
  DcObj() : GdiObject(GdiKind::Dc) {}
  DcState state;
  std::vector<DcState> saved;  // SaveDC stack
};

// Lookup by handle value; null for a stale handle or another kind.
GdiObject* gdi_object(const void* handle);
template <class T>
T* gdi_get(const void* handle, GdiKind kind) {
  GdiObject* o = gdi_object(handle);
  return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
inline BitmapObj* gdi_bitmap(HBITMAP h) { return gdi_get<BitmapObj>(h, GdiKind::Bitmap); }
inline BrushObj* gdi_brush(HBRUSH h) { return gdi_get<BrushObj>(h, GdiKind::Brush); }
inline PenObj* gdi_pen(HPEN h) { return gdi_get<PenObj>(h, GdiKind::Pen); }
inline RegionObj* gdi_region(HRGN h) { return gdi_get<RegionObj>(h, GdiKind::Region); }
DcObj* gdi_dc_obj(HDC dc);
// Adds an object to the table; the handle, or null when the table is full.
void* gdi_add(std::unique_ptr<GdiObject> object);

// Bitmaps.
BitmapObj* gdi_new_bitmap(int width, int height, bool mono, HBITMAP& out);
// Brings a non-565 DIB section's pixels into its surface / its bits.
void gdi_section_pull(BitmapObj& bm);
void gdi_section_push(BitmapObj& bm, const Rect& r);
// Parses the header of a DIB in memory (`BITMAPINFOHEADER` and its larger
// forms, or `BITMAPCOREHEADER`), with its masks and colour table. `available`
// bounds what may be read. False for what cannot be drawn or is inconsistent.
bool gdi_parse_dib(const void* header, std::size_t available, UINT usage, DibFormat& out);
// Converts DIB rows to RGB565: `rows` rows starting at DIB scanline
// `first_scan` are written to the matching rows of `dst` (which has the
// DIB's width and height).
void gdi_dib_to_565(const DibFormat& f, const std::uint8_t* bits, int first_scan, int rows,
                    const Surface16& dst);

// The brush pixel at surface position (x, y) in this context.
std::uint16_t gdi_brush_pixel(const DcState& dc, const BrushObj& brush, int x, int y);

}  // namespace platform
