// Drawing: the raster operations, blits, fills, frames, edges, shapes,
// lines and pixels. Every operation writes only inside the context's clip and
// reports what it changed through gdi_mark_dirty.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gdi/gdi_objects.h"
#include "gdi/pixel_rows.h"
#include "platform/pixel_fill.h"
#include "platform/win_user.h"
#include "wm/wm_bridge.h"

namespace platform {
namespace {

// The truth table of a ternary raster operation: bit (P << 2 | S << 1 | D).
using Rop = std::uint8_t;
Rop rop_code(DWORD rop) { return static_cast<Rop>((rop >> 16) & 0xFF); }
bool uses_pattern(Rop c) { return ((c >> 4) ^ c) & 0x0F; }
bool uses_source(Rop c) { return ((c >> 2) ^ c) & 0x33; }

// A pen's binary raster operation as the ternary one that ignores the source.
Rop rop_from_rop2(int rop2) {
  unsigned t = static_cast<unsigned>(rop2 - 1) & 15u;
  Rop c = 0;
  for (int i = 0; i < 8; ++i) {
    unsigned p = (i >> 2) & 1, d = i & 1;
    if ((t >> ((p << 1) | d)) & 1u) c = static_cast<Rop>(c | (1u << i));
  }
  return c;
}

std::uint16_t rop_generic(Rop c, std::uint16_t p, std::uint16_t s, std::uint16_t d) {
  unsigned r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!((c >> i) & 1)) continue;
    unsigned m = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    r |= m;
  }
  return static_cast<std::uint16_t>(r);
}

// dst[i] = op(pattern, source, dst[i]). `pat` null: the constant `pc`;
// `src` null: no source.
void apply_row(Rop c, const std::uint16_t* pat, std::uint16_t pc, const std::uint16_t* src,
               std::uint16_t* dst, int n) {
  if (n <= 0) return;
#define MORVEL_ROP_LOOP(expr)                                                   \
  for (int i = 0; i < n; ++i) {                                               \
    [[maybe_unused]] unsigned p = pat ? pat[i] : pc;                          \
    [[maybe_unused]] unsigned s = src ? src[i] : 0u;                          \
    [[maybe_unused]] unsigned d = dst[i];                                     \
    dst[i] = static_cast<std::uint16_t>(expr);                                \
  }                                                                           \
  return
  switch (c) {
    case 0xCC:
      if (src) {
        // A row of the same surface may overlap its source (a scroll);
        // others take memcpy, which the sanitizers' build does not copy
        // byte by byte as it does a memmove.
        const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(std::uint16_t);
        const auto s0 = reinterpret_cast<std::uintptr_t>(src), d0 = reinterpret_cast<std::uintptr_t>(dst);
        if (s0 + bytes <= d0 || d0 + bytes <= s0)
          std::memcpy(dst, src, bytes);
        else
          std::memmove(dst, src, bytes);
        return;
      }
      break;
    case 0xF0:
      if (!pat) {
        fill_pixels(dst, static_cast<std::size_t>(n), pc);
        return;
      }
      MORVEL_ROP_LOOP(p);
    case 0x00: fill_pixels(dst, static_cast<std::size_t>(n), 0); return;
    case 0xFF: fill_pixels(dst, static_cast<std::size_t>(n), 0xFFFF); return;
    case 0x88: MORVEL_ROP_LOOP(s & d);
    case 0xEE: MORVEL_ROP_LOOP(s | d);
    case 0x66: MORVEL_ROP_LOOP(s ^ d);
    case 0x44: MORVEL_ROP_LOOP(s & ~d);
    case 0x33: MORVEL_ROP_LOOP(~s);
    case 0x11: MORVEL_ROP_LOOP(~(s | d));
    case 0xC0: MORVEL_ROP_LOOP(p & s);
    case 0xBB: MORVEL_ROP_LOOP(~s | d);
    case 0x5A: MORVEL_ROP_LOOP(p ^ d);
    case 0x55: MORVEL_ROP_LOOP(~d);
    case 0xAA: return;
    default: break;
  }
  MORVEL_ROP_LOOP(rop_generic(c, static_cast<std::uint16_t>(p), static_cast<std::uint16_t>(s), static_cast<std::uint16_t>(d)));
#undef MORVEL_ROP_LOOP
}

Rect surface_bounds(const DcState& dc) { return Rect(0, 0, dc.surface.width, dc.surface.height); }

template <class F>
void for_clip(const DcState& dc, const Rect& r, F&& f) {
  if (!dc.surface.pixels) return;
  Rect lim = r.intersect(surface_bounds(dc));
  if (lim.empty()) return;
  for (const Rect& c : dc.clip.rects()) {
    Rect i = c.intersect(lim);
    if (!i.empty()) f(i);
  }
}

void mark(DcState& dc, const Rect& r) {
  Rect i = r.intersect(surface_bounds(dc));
  if (!i.empty()) gdi_mark_dirty(dc, i.to_win());
}

// A brush given as a system colour index + 1 becomes a brush of that colour.
const BrushObj* resolve_brush(HBRUSH h, BrushObj& tmp) {
  if (const BrushObj* b = gdi_brush(h)) return b;
  std::uintptr_t v = reinterpret_cast<std::uintptr_t>(h);
  if (v >= 1 && v <= 31) {  // COLOR_SCROLLBAR + 1 up to the last system colour + 1
    tmp.sys_colour = static_cast<int>(v - 1);
    return &tmp;
  }
  return nullptr;
}

// Fills `r` (surface coordinates) with the brush through raster operation `c`.
void fill_rect(DcState& dc, const Rect& r, const BrushObj* brush, Rop c) {
  if (uses_pattern(c) && (!brush || brush->style == BS_NULL)) return;
  bool solid = !brush || brush->style != BS_PATTERN;
  std::uint16_t pc = brush && solid ? gdi_brush_pixel(dc, *brush, 0, 0) : 0;
  // Kept between calls, like the blit's rows: a fill allocates nothing once
  // it has grown.
  thread_local std::vector<std::uint16_t> row;
  // A solid colour over whatever was there: the rectangle at once.
  const bool plain = solid && (c == 0xF0 || c == 0x00 || c == 0xFF);
  const std::uint16_t plain_pixel = c == 0xF0 ? pc : c == 0x00 ? 0 : 0xFFFF;
  for_clip(dc, r, [&](const Rect& i) {
    if (plain) {
      fill_pixel_rows(dc.surface.row(i.top) + i.left, dc.surface.pitch, static_cast<std::size_t>(i.width()), i.height(),
                      plain_pixel);
      return;
    }
    if (!solid) row.resize(static_cast<std::size_t>(i.width()));
    for (int y = i.top; y < i.bottom; ++y) {
      if (!solid)
        for (int x = i.left; x < i.right; ++x) row[static_cast<std::size_t>(x - i.left)] = gdi_brush_pixel(dc, *brush, x, y);
      apply_row(c, solid ? nullptr : row.data(), pc, nullptr, dc.surface.row(y) + i.left, i.width());
    }
  });
  mark(dc, r);
}

Rect logical_rect(const DcState& dc, int l, int t, int r, int b) {
  return Rect(l, t, r, b).offset(dc.origin_x, dc.origin_y);
}

// How source pixels turn into destination pixels between colour and
// monochrome: monochrome 0 takes the destination's text colour and 1 its
// background colour; a colour pixel equal to the source's background colour
// becomes 1 in a monochrome destination, every other pixel 0.
struct SourceConv {
  enum { Raw, MonoToColour, ColourToMono } mode = Raw;
  std::uint16_t zero = 0, one = 0, bk = 0;
  SourceConv(const DcState& dst, const DcState& src) {
    if (src.mono && !dst.mono) {
      mode = MonoToColour;
      zero = gdi_rgb565(dst.text_colour);
      one = gdi_rgb565(dst.bk_colour);
    } else if (!src.mono && dst.mono) {
      mode = ColourToMono;
      bk = gdi_rgb565(src.bk_colour);
    }
  }
  std::uint16_t operator()(std::uint16_t v) const {
    switch (mode) {
      case MonoToColour: return v ? one : zero;
      case ColourToMono: return v == bk ? 0xFFFF : 0x0000;
      default: return v;
    }
  }
};

// A small picture's rows lie in lines of their own, far apart in a large
// surface: the lines are asked for before the rest of the set-up, so that
// they are on their way while it runs.
void prefetch_rows(const DcState& d, const Rect& r) {
  const Rect in = r.intersect(Rect(0, 0, d.surface.width, d.surface.height));
  if (in.empty() || in.height() > 32 || !d.surface.pixels) return;
  for (int y = in.top; y < in.bottom; ++y) __builtin_prefetch(d.surface.row(y) + in.left, 1);
}

// A copy of a source area, taken when source and destination share pixels.
struct Snapshot {
  std::vector<std::uint16_t> px;
  Surface16 s;
  int ox = 0, oy = 0;  // source surface position of the copy's (0, 0)
};

// The source surface to read from; a snapshot when it overlaps the target.
Surface16 source_view(const DcState& dst, const DcState& src, const Rect& src_rect, Snapshot& snap, int& ox,
                      int& oy) {
  ox = 0;
  oy = 0;
  if (dst.surface.pixels != src.surface.pixels) return src.surface;
  Rect r = src_rect.intersect(Rect(0, 0, src.surface.width, src.surface.height));
  snap.px.resize(static_cast<std::size_t>(std::max(r.width(), 0)) * static_cast<std::size_t>(std::max(r.height(), 0)));
  snap.s = Surface16{snap.px.data(), r.width(), r.height(), r.width()};
  for (int y = r.top; y < r.bottom; ++y) std::copy_n(src.surface.row(y) + r.left, r.width(), snap.s.row(y - r.top));
  ox = r.left;
  oy = r.top;
  return snap.s;
}

// The nearest-pixel column (or row) map of a stretch: for destination index
// i of n, the source index of m, mirrored when asked.
int stretch_index(int i, int n, int m, bool mirror) {
  int j = static_cast<int>((static_cast<std::int64_t>(2 * i + 1) * m) / (2 * static_cast<std::int64_t>(n)));
  return mirror ? m - 1 - j : j;
}

// The general blit: destination rectangle (surface coordinates, normalised)
// from a source rectangle, stretched and mirrored as given, with an optional
// colour key (source pixels of the key are skipped).
bool blit(DcState& d, const Rect& D, bool mirror_x, bool mirror_y, DcState* s, const Rect& S, Rop c,
          const std::uint16_t* key) {
  if (D.empty()) return true;
  const BrushObj* brush = uses_pattern(c) ? gdi_brush(d.brush) : nullptr;
  if (uses_pattern(c) && (!brush || brush->style == BS_NULL)) return true;
  if (!s || !uses_source(c)) {
    fill_rect(d, D, brush, c);
    return true;
  }
  if (S.empty()) return true;
  const int dw = D.width(), dh = D.height(), sw = S.width(), sh = S.height();
  bool solid = !brush || brush->style != BS_PATTERN;
  std::uint16_t pc = brush && solid && uses_pattern(c) ? gdi_brush_pixel(d, *brush, 0, 0) : 0;
  SourceConv conv(d, *s);
  // Row buffers kept between calls: once grown, a blit allocates nothing
  // (unless it copies within one surface).
  thread_local std::vector<std::uint16_t> srow, prow;
  if (dw == sw && dh == sh && !mirror_x && !mirror_y) {
    // One source pixel per destination pixel: rows are copied straight.
    const int shift_x = S.left - D.left, shift_y = S.top - D.top;
    Rect valid = D.intersect(Rect(0, 0, s->surface.width, s->surface.height).offset(-shift_x, -shift_y));
    if (valid.empty()) return true;
    Snapshot snap;
    int ox, oy;
    Surface16 src = source_view(d, *s, valid.offset(shift_x, shift_y), snap, ox, oy);
    for_clip(d, valid, [&](const Rect& i) {
      const int n = i.width();
      if (key && c == 0xCC && conv.mode == SourceConv::Raw) {
        keyed_rows(src.row(i.top + shift_y - oy) + (i.left + shift_x - ox), src.pitch, d.surface.row(i.top) + i.left,
                   d.surface.pitch, n, i.height(), *key);
        return;
      }
      if (conv.mode != SourceConv::Raw) srow.resize(static_cast<std::size_t>(n));
      if (!solid) prow.resize(static_cast<std::size_t>(n));
      for (int y = i.top; y < i.bottom; ++y) {
        const std::uint16_t* in = src.row(y + shift_y - oy) + (i.left + shift_x - ox);
        std::uint16_t* out = d.surface.row(y) + i.left;
        if (key) {
          const std::uint16_t k = *key;
          if (c == 0xCC) {
            for (int x = 0; x < n; ++x)
              if (in[x] != k) out[x] = conv(in[x]);
            continue;
          }
        }
        const std::uint16_t* from = in;
        if (conv.mode != SourceConv::Raw) {
          for (int x = 0; x < n; ++x) srow[static_cast<std::size_t>(x)] = conv(in[x]);
          from = srow.data();
        }
        if (!solid)
          for (int x = i.left; x < i.right; ++x) prow[static_cast<std::size_t>(x - i.left)] = gdi_brush_pixel(d, *brush, x, y);
        apply_row(c, solid ? nullptr : prow.data(), pc, from, out, n);
      }
    });
    mark(d, valid);
    return true;
  }
  // Source columns and rows for every destination column and row; -1 where
  // the source lies outside its surface.
  thread_local std::vector<int> xs, ys;
  xs.resize(static_cast<std::size_t>(dw));
  ys.resize(static_cast<std::size_t>(dh));
  int vx0 = dw, vx1 = 0, vy0 = dh, vy1 = 0;
  for (int i = 0; i < dw; ++i) {
    int sx = S.left + stretch_index(i, dw, sw, mirror_x);
    xs[static_cast<std::size_t>(i)] = sx;
    if (sx >= 0 && sx < s->surface.width) {
      vx0 = std::min(vx0, i);
      vx1 = std::max(vx1, i + 1);
    }
  }
  for (int i = 0; i < dh; ++i) {
    int sy = S.top + stretch_index(i, dh, sh, mirror_y);
    ys[static_cast<std::size_t>(i)] = sy;
    if (sy >= 0 && sy < s->surface.height) {
      vy0 = std::min(vy0, i);
      vy1 = std::max(vy1, i + 1);
    }
  }
  if (vx0 >= vx1 || vy0 >= vy1) return true;
  Rect valid(D.left + vx0, D.top + vy0, D.left + vx1, D.top + vy1);
  Snapshot snap;
  int ox, oy;
  Surface16 src = source_view(d, *s, S, snap, ox, oy);
  for_clip(d, valid, [&](const Rect& i) {
    srow.resize(static_cast<std::size_t>(i.width()));
    if (!solid) prow.resize(static_cast<std::size_t>(i.width()));
    for (int y = i.top; y < i.bottom; ++y) {
      const std::uint16_t* in = src.row(ys[static_cast<std::size_t>(y - D.top)] - oy);
      std::uint16_t* out = d.surface.row(y) + i.left;
      for (int x = i.left; x < i.right; ++x) srow[static_cast<std::size_t>(x - i.left)] = in[xs[static_cast<std::size_t>(x - D.left)] - ox];
      if (!solid)
        for (int x = i.left; x < i.right; ++x) prow[static_cast<std::size_t>(x - i.left)] = gdi_brush_pixel(d, *brush, x, y);
      if (key) {
        for (int x = 0; x < i.width(); ++x) {
          std::uint16_t v = srow[static_cast<std::size_t>(x)];
          if (v == *key) continue;
          std::uint16_t cv = conv(v);
          apply_row(c, solid ? nullptr : prow.data() + x, pc, &cv, out + x, 1);
        }
      } else {
        if (conv.mode != SourceConv::Raw)
          for (auto& v : srow) v = conv(v);
        apply_row(c, solid ? nullptr : prow.data(), pc, srow.data(), out, i.width());
      }
    }
  });
  mark(d, valid);
  return true;
}

// Pens.
struct PenDraw {
  DcState& dc;
  std::uint16_t colour = 0;
  int width = 1;
  Rop rop;
  bool none = false;
  Rect dirty;
  explicit PenDraw(DcState& d) : dc(d), rop(rop_from_rop2(d.rop2)) {
    const PenObj* p = gdi_pen(d.pen);
    if (!p || p->style == PS_NULL) {
      none = true;
      return;
    }
    colour = gdi_dc_pixel(d, p->colour);
    width = std::max(p->width, 1);
  }
  void plot(int x, int y) {  // surface coordinates
    int x0 = x - width / 2, y0 = y - width / 2;
    Rect r = Rect::sized(x0, y0, width, width);
    for_clip(dc, r, [&](const Rect& i) {
      for (int yy = i.top; yy < i.bottom; ++yy) apply_row(rop, nullptr, colour, nullptr, dc.surface.row(yy) + i.left, i.width());
    });
    dirty = dirty.bound(r);
  }
  // Bresenham, the end point excluded.
  void line(int x0, int y0, int x1, int y1) {
    if (none) return;
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
      plot(x0, y0);
      int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }
  ~PenDraw() {
    if (!dirty.empty()) mark(dc, dirty);
  }
};

// Fills spans of the current brush with the pen's raster operation.
void brush_span(DcState& dc, int y, int x0, int x1, Rop c) {
  if (x1 <= x0) return;
  BrushObj tmp;
  const BrushObj* b = resolve_brush(dc.brush, tmp);
  if (!b || b->style == BS_NULL) return;
  fill_rect(dc, Rect(x0, y, x1, y + 1), b, c);
}

bool has_null_pen(const DcState& dc) {
  const PenObj* p = gdi_pen(dc.pen);
  return !p || p->style == PS_NULL;
}

void draw_edge_line(DcState& dc, const Rect& r, int colour_index) {
  BrushObj b;
  b.sys_colour = colour_index;
  fill_rect(dc, r, &b, 0xF0);
}

// The rectangle a corner and a signed extent span, whichever way they run.
Rect spanned(int x, int y, int width, int height) {
  return Rect(std::min(x, x + width), std::min(y, y + height), std::max(x, x + width), std::max(y, y + height));
}

// The contexts a blit reads and writes: the source only where the operation
// uses it (a pattern-only blit takes any source handle). False where one
// needed is not a context.
bool blit_contexts(HDC dst, HDC src, Rop c, DcState*& d, DcState*& s) {
  d = gdi_dc(dst);
  s = nullptr;
  if (!d) return false;
  if (uses_source(c)) {
    s = gdi_dc(src);
    if (!s) return false;
  }
  return true;
}

}  // namespace
}  // namespace platform

using namespace platform;

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop) {
  Rop c = rop_code(rop);
  DcState *d, *s;
  if (!blit_contexts(dst, src, c, d, s)) return FALSE;
  if (width <= 0 || height <= 0) return TRUE;
  Rect D = Rect::sized(x + d->origin_x, y + d->origin_y, width, height);
  Rect S = s ? Rect::sized(src_x + s->origin_x, src_y + s->origin_y, width, height) : Rect();
  return blit(*d, D, false, false, s, S, c, nullptr) ? TRUE : FALSE;
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_w,
                int src_h, DWORD rop) {
  Rop c = rop_code(rop);
  DcState *d, *s;
  if (!blit_contexts(dst, src, c, d, s)) return FALSE;
  if (width == 0 || height == 0) return TRUE;
  // Negative extents run the other way; opposite signs mirror.
  bool mx = (width < 0) != (src_w < 0), my = (height < 0) != (src_h < 0);
  Rect D = spanned(x, y, width, height).offset(d->origin_x, d->origin_y);
  Rect S;
  if (s) {
    if (src_w == 0 || src_h == 0) return TRUE;
    S = spanned(src_x, src_y, src_w, src_h).offset(s->origin_x, s->origin_y);
  }
  return blit(*d, D, mx, my, s, S, c, nullptr) ? TRUE : FALSE;
}

BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_w,
                    int src_h, UINT key) {
  DcState* d = gdi_dc(dst);
  if (!d) return FALSE;
  Rect D = Rect::sized(x + d->origin_x, y + d->origin_y, width, height);
  prefetch_rows(*d, D);
  DcState* s = gdi_dc(src);
  if (!s || width < 0 || height < 0 || src_w < 0 || src_h < 0) return FALSE;
  if (width == 0 || height == 0 || src_w == 0 || src_h == 0) return TRUE;
  std::uint16_t k = gdi_dc_pixel(*s, key);
  Rect S = Rect::sized(src_x + s->origin_x, src_y + s->origin_y, src_w, src_h);
  return blit(*d, D, false, false, s, S, rop_code(SRCCOPY), &k) ? TRUE : FALSE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  DcState* d = gdi_dc(dc);
  Rop c = rop_code(rop);
  if (!d || uses_source(c)) return FALSE;
  fill_rect(*d, spanned(x, y, width, height).offset(d->origin_x, d->origin_y), gdi_brush(d->brush), c);
  return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DcState* d = gdi_dc(dc);
  BrushObj tmp;
  const BrushObj* b = resolve_brush(brush, tmp);
  if (!d || !rect || !b) return 0;
  fill_rect(*d, logical_rect(*d, rect->left, rect->top, rect->right, rect->bottom), b, 0xF0);
  return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DcState* d = gdi_dc(dc);
  BrushObj tmp;
  const BrushObj* b = resolve_brush(brush, tmp);
  if (!d || !rect || !b) return 0;
  Rect r = logical_rect(*d, rect->left, rect->top, rect->right, rect->bottom);
  if (r.empty()) return 1;
  fill_rect(*d, Rect(r.left, r.top, r.right, r.top + 1), b, 0xF0);
  fill_rect(*d, Rect(r.left, r.bottom - 1, r.right, r.bottom), b, 0xF0);
  fill_rect(*d, Rect(r.left, r.top, r.left + 1, r.bottom), b, 0xF0);
  fill_rect(*d, Rect(r.right - 1, r.top, r.right, r.bottom), b, 0xF0);
  return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
  DcState* d = gdi_dc(dc);
  if (!d || !rect) return FALSE;
  fill_rect(*d, logical_rect(*d, rect->left, rect->top, rect->right, rect->bottom), nullptr, 0x55);
  return TRUE;
}

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
  DcState* d = gdi_dc(dc);
  if (!d || !rect) return FALSE;
  Rect r = logical_rect(*d, rect->left, rect->top, rect->right, rect->bottom);
  // Outer then inner border: top-left colour first, bottom-right over it.
  struct Pass {
    UINT raised, sunken;
    int raised_tl, raised_br, sunken_tl, sunken_br;
  };
  const Pass passes[2] = {
      {BDR_RAISEDOUTER, BDR_SUNKENOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
      {BDR_RAISEDINNER, BDR_SUNKENINNER, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
  };
  for (const Pass& p : passes) {
    if (r.empty()) break;
    int tl, br;
    if (edge & p.raised) {
      tl = p.raised_tl;
      br = p.raised_br;
    } else if (edge & p.sunken) {
      tl = p.sunken_tl;
      br = p.sunken_br;
    } else {
      continue;
    }
    if (flags & BF_TOP) draw_edge_line(*d, Rect(r.left, r.top, r.right, r.top + 1), tl);
    if (flags & BF_LEFT) draw_edge_line(*d, Rect(r.left, r.top, r.left + 1, r.bottom), tl);
    if (flags & BF_BOTTOM) draw_edge_line(*d, Rect(r.left, r.bottom - 1, r.right, r.bottom), br);
    if (flags & BF_RIGHT) draw_edge_line(*d, Rect(r.right - 1, r.top, r.right, r.bottom), br);
    if (flags & BF_TOP) r.top++;
    if (flags & BF_LEFT) r.left++;
    if (flags & BF_BOTTOM) r.bottom--;
    if (flags & BF_RIGHT) r.right--;
  }
  if ((flags & BF_MIDDLE) && !r.empty()) draw_edge_line(*d, r, COLOR_BTNFACE);
  if (flags & BF_ADJUST) *rect = r.offset(-d->origin_x, -d->origin_y).to_win();
  return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  DcState* d = gdi_dc(dc);
  if (!d) return FALSE;
  Rect r = logical_rect(*d, std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom));
  Rop c = rop_from_rop2(d->rop2);
  if (has_null_pen(*d)) {
    // Without a pen the filled area is one pixel smaller each way.
    for (int y = r.top; y < r.bottom - 1; ++y) brush_span(*d, y, r.left, r.right - 1, c);
    return TRUE;
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) brush_span(*d, y, r.left + 1, r.right - 1, c);
  if (r.width() < 1 || r.height() < 1) return TRUE;
  PenDraw pen(*d);
  int l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1;
  pen.line(l, t, rr, t);
  pen.line(rr, t, rr, b);
  pen.line(rr, b, l, b);
  pen.line(l, b, l, t);
  if (rr == l && b == t) pen.plot(l, t);
  return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  DcState* d = gdi_dc(dc);
  if (!d) return FALSE;
  Rect r = logical_rect(*d, std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom));
  bool no_pen = has_null_pen(*d);
  if (no_pen) {
    r.right--;
    r.bottom--;
  }
  if (r.empty()) return TRUE;
  const int h = r.height();
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double rx = r.width() / 2.0, ry = h / 2.0;
  // The span of each row: pixel centres inside the ellipse.
  std::vector<int> x0(static_cast<std::size_t>(h)), x1(static_cast<std::size_t>(h));
  for (int i = 0; i < h; ++i) {
    double dy = (r.top + i + 0.5 - cy) / ry;
    double dx = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
    x0[static_cast<std::size_t>(i)] = static_cast<int>(std::lround(cx - dx));
    x1[static_cast<std::size_t>(i)] = static_cast<int>(std::lround(cx + dx));
    if (x1[static_cast<std::size_t>(i)] <= x0[static_cast<std::size_t>(i)]) {
      x0[static_cast<std::size_t>(i)] = static_cast<int>(std::floor(cx));
      x1[static_cast<std::size_t>(i)] = x0[static_cast<std::size_t>(i)] + 1;
    }
  }
  Rop c = rop_from_rop2(d->rop2);
  PenDraw pen(*d);
  for (int i = 0; i < h; ++i) {
    int y = r.top + i;
    std::size_t k = static_cast<std::size_t>(i);
    if (no_pen) {
      brush_span(*d, y, x0[k], x1[k], c);
      continue;
    }
    // Interior: inside this row and both neighbours; the rest is outline.
    int in0 = x0[k] + 1, in1 = x1[k] - 1;
    if (i == 0 || i == h - 1) {
      in0 = in1;
    } else {
      in0 = std::max({in0, x0[k - 1] + 1, x0[k + 1] + 1});
      in1 = std::min({in1, x1[k - 1] - 1, x1[k + 1] - 1});
    }
    if (in1 > in0) brush_span(*d, y, in0, in1, c);
    for (int x = x0[k]; x < x1[k]; ++x)
      if (x < in0 || x >= std::max(in1, in0)) pen.plot(x, y);
  }
  return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
  DcState* d = gdi_dc(dc);
  if (!d) return FALSE;
  if (previous) *previous = d->position;
  d->position = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  DcState* d = gdi_dc(dc);
  if (!d) return FALSE;
  {
    PenDraw pen(*d);
    pen.line(d->position.x + d->origin_x, d->position.y + d->origin_y, x + d->origin_x, y + d->origin_y);
  }
  d->position = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT out) {
  DcState* d = gdi_dc(dc);
  if (!d || !out) return FALSE;
  *out = d->position;
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  DcState* d = gdi_dc(dc);
  if (!d || !points || count < 2) return FALSE;
  PenDraw pen(*d);
  for (int i = 0; i + 1 < count; ++i)
    pen.line(points[i].x + d->origin_x, points[i].y + d->origin_y, points[i + 1].x + d->origin_x,
             points[i + 1].y + d->origin_y);
  return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  DcState* d = gdi_dc(dc);
  if (!d || !points || count < 2) return FALSE;
  // Interior by the alternate (even-odd) rule over pixel centres.
  int top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    top = std::min<int>(top, points[i].y);
    bottom = std::max<int>(bottom, points[i].y);
  }
  Rop c = rop_from_rop2(d->rop2);
  std::vector<double> xs;
  for (int y = top; y < bottom; ++y) {
    double yc = y + 0.5;
    xs.clear();
    for (int i = 0; i < count; ++i) {
      const POINT& a = points[i];
      const POINT& b = points[(i + 1) % count];
      if ((a.y <= yc) == (b.y <= yc)) continue;
      xs.push_back(a.x + (yc - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
      int xa = static_cast<int>(std::ceil(xs[k] - 0.5)), xb = static_cast<int>(std::ceil(xs[k + 1] - 0.5));
      brush_span(*d, y + d->origin_y, xa + d->origin_x, xb + d->origin_x, c);
    }
  }
  PenDraw pen(*d);
  for (int i = 0; i < count; ++i) {
    const POINT& a = points[i];
    const POINT& b = points[(i + 1) % count];
    pen.line(a.x + d->origin_x, a.y + d->origin_y, b.x + d->origin_x, b.y + d->origin_y);
  }
  return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
  DcState* d = gdi_dc(dc);
  if (!d) return CLR_INVALID;
  int sx = x + d->origin_x, sy = y + d->origin_y;
  if (!surface_bounds(*d).contains(sx, sy) || !d->clip.contains(sx, sy)) return CLR_INVALID;
  std::uint16_t v = gdi_dc_pixel(*d, colour);
  d->surface.row(sy)[sx] = v;
  mark(*d, Rect(sx, sy, sx + 1, sy + 1));
  return gdi_colorref(v);
}

COLORREF GetPixel(HDC dc, int x, int y) {
  DcState* d = gdi_dc(dc);
  if (!d) return CLR_INVALID;
  int sx = x + d->origin_x, sy = y + d->origin_y;
  if (!surface_bounds(*d).contains(sx, sy) || !d->clip.contains(sx, sy)) return CLR_INVALID;
  return gdi_colorref(d->surface.row(sy)[sx]);
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
  DcState* d = gdi_dc(dc);
  RegionObj* r = gdi_region(region);
  BrushObj tmp;
  const BrushObj* b = resolve_brush(brush, tmp);
  if (!d || !r || !b) return FALSE;
  for (const Rect& rc : r->region.rects()) fill_rect(*d, rc.offset(d->origin_x, d->origin_y), b, 0xF0);
  return TRUE;
}
