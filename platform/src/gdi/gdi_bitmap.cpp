// Bitmaps: device bitmaps, monochrome bitmaps, DIB sections, the conversion
// between device-independent bitmaps and RGB565, and the bitmap-file reader
// behind LoadImageA.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "gdi/gdi_objects.h"
#include "platform/win_kernel.h"

namespace platform {
namespace {

// Larger pictures than this are refused as absurd rather than allocated.
constexpr int kMaxSide = 16384;
// 33554432 pixels. One side may reach 16384, but not both: 16384 x 16384 is eight times this
// limit. At two bytes a pixel, the largest RGB565 store is 64 MiB.
constexpr std::uint64_t kMaxPixels = 32ull * 1024 * 1024;
// LoadImageA compares the file's length with this before it makes room for the contents.
constexpr std::uint64_t kMaxFileBytes = 128ull * 1024 * 1024;

// rd16 and rd32 build little-endian values byte by byte, so the pointer needs no alignment and the
// host's byte order does not matter.
std::uint16_t rd16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t rd32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Takes 64-bit sides so that a caller can negate a 32-bit height first: -2147483648 becomes
// 2147483648 and is refused. The sides are tested before the product, which therefore cannot
// overflow.
bool sane_size(std::int64_t w, std::int64_t h) {
  return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide &&
         static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) <= kMaxPixels;
}

// One colour channel described by a bit mask.
struct Channel {
  int shift = 0;
  std::uint32_t max = 0;  // largest value after the shift; 0 for an empty mask
  // Expects the mask to be one run of set bits: 0x07E0 gives shift 5 and max 63. An empty mask
  // leaves early, because the loop would not end on 0, and both conversions then return 0.
  explicit Channel(std::uint32_t mask) {
    if (!mask) return;
    while (!(mask & 1u)) {
      mask >>= 1;
      ++shift;
    }
    max = mask;
  }
  // Scales the field to 0..255 with rounding: a 5-bit field of 16 gives (16 * 255 + 15) / 31 =
  // 132.
  unsigned to8(std::uint32_t px) const {
    if (!max) return 0;
    std::uint32_t v = (px >> shift) & max;
    return static_cast<unsigned>((static_cast<std::uint64_t>(v) * 255u + max / 2) / max);
  }
  // The reverse of to8: 132 in a 5-bit field gives (132 * 31 + 127) / 255 = 16, moved to the
  // mask's place. `c` must not exceed 255, or the result spills over the neighbouring field.
  std::uint32_t from8(unsigned c) const {
    if (!max) return 0;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(c) * max + 127u) / 255u) << shift;
  }
};

// The rounding rule of rgb565_pack, one table per channel: the picture
// reader packs every pixel through it.
struct PackTables {
  std::uint16_t r[256], g[256], b[256];
  constexpr PackTables() : r(), g(), b() {
    for (unsigned v = 0; v < 256; ++v) {
      r[v] = rgb565_pack(v, 0, 0);
      g[v] = rgb565_pack(0, v, 0);
      b[v] = rgb565_pack(0, 0, v);
    }
  }
};
// Being constexpr, the tables are filled at compile time and are ready for code that runs during
// static initialisation.
constexpr PackTables kPack;

// The entries can be joined with OR because each was packed with the other two channels at 0.
inline std::uint16_t pack565(unsigned r, unsigned g, unsigned b) {
  return static_cast<std::uint16_t>(kPack.r[r & 0xFFu] | kPack.g[g & 0xFFu] | kPack.b[b & 0xFFu]);
}

// Tells whether the DIB's pixels already have the surface's layout. If so they are copied bit for
// bit, and make_section lets the surface use the section's bits directly.
bool is565(const DibFormat& f) {
  return f.bpp == 16 && f.masks[0] == 0xF800 && f.masks[1] == 0x07E0 && f.masks[2] == 0x001F;
}

// Finds the bytes of a picture row counted from the top. A bottom-up section stores its last row
// first: with height 4, row 0 is scanline 3.
std::uint8_t* section_row(BitmapObj& bm, int y) {
  int scan = bm.dib.top_down ? y : bm.height - 1 - y;
  return bm.bits.get() + static_cast<std::size_t>(scan) * bm.dib.stride;
}

// BI_RGB carries no masks, so its fixed layouts are filled in here: 5-5-5 for 16 bits, 8-8-8 for
// 24 and 32. Masks read from a BI_BITFIELDS header are kept.
void fill_default_masks(DibFormat& f) {
  if (f.compression == BI_BITFIELDS) return;
  if (f.bpp == 16) {
    f.masks[0] = 0x7C00;
    f.masks[1] = 0x03E0;
    f.masks[2] = 0x001F;
  } else if (f.bpp == 24 || f.bpp == 32) {
    f.masks[0] = 0xFF0000;
    f.masks[1] = 0x00FF00;
    f.masks[2] = 0x0000FF;
  }
}

}  // namespace

// Reads a DIB header, its masks and its colour table into `out`, which is written only on success.
// `available` limits how far it may read. Functions that receive a bare pointer pass the largest
// size_t, so their own caller must supply the complete header and table.
bool gdi_parse_dib(const void* header, std::size_t available, UINT usage, DibFormat& out) {
  if (!header || available < 4 || usage != DIB_RGB_COLORS) return false;
  const auto* p = static_cast<const std::uint8_t*>(header);
  std::uint32_t size = rd32(p);
  DibFormat f;
  std::int64_t w = 0, h = 0;
  unsigned planes = 0;
  std::uint32_t clr_used = 0;
  // Bytes per colour table entry: four, or three after a BITMAPCOREHEADER.
  std::size_t entry = 4;
  std::size_t extra = 0;  // masks after a 40-byte header
  if (size == sizeof(BITMAPCOREHEADER)) {
    if (available < size) return false;
    w = rd16(p + 4);
    h = rd16(p + 6);
    planes = rd16(p + 8);
    f.bpp = rd16(p + 10);
    entry = 3;
  } else if (size == 40 || size == 52 || size == 56 || size == 108 || size == 124) {
    if (available < size) return false;
    w = static_cast<std::int32_t>(rd32(p + 4));
    h = static_cast<std::int32_t>(rd32(p + 8));
    planes = rd16(p + 12);
    f.bpp = rd16(p + 14);
    f.compression = rd32(p + 16);
    clr_used = rd32(p + 32);
    // A negative height marks a top-down picture. From here on the height is positive and top_down
    // alone carries the direction.
    if (h < 0) {
      f.top_down = true;
      h = -h;
    }
    if (f.compression == BI_BITFIELDS) {
      if (f.bpp != 16 && f.bpp != 32) return false;
      // After a 40-byte header the masks are extra bytes that count towards header_bytes; longer
      // headers contain them. Both cases start at offset 40, so one loop reads either.
      if (size == 40) {
        extra = 12;
        if (available < size + extra) return false;
      }
      for (int i = 0; i < 3; ++i) f.masks[i] = rd32(p + 40 + 4 * i);
      if (!f.masks[0] && !f.masks[1] && !f.masks[2]) return false;
    } else if (f.compression != BI_RGB) {
      return false;  // run-length and embedded formats are not drawn
    }
  } else {
    return false;
  }
  if (planes != 1 || !sane_size(w, h)) return false;
  switch (f.bpp) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  fill_default_masks(f);
  std::size_t colours = 0;
  if (f.bpp <= 8) {
    std::uint32_t most = 1u << f.bpp;
    // A 4-bit picture can name at most 16 colours; a count of 0 stands for the full table.
    if (clr_used > most) return false;
    colours = clr_used ? clr_used : most;
  } else {
    // The table still counts, since it lies between the header and the bits: 10 entries add 40
    // bytes to header_bytes.
    if (clr_used > 256) return false;
    colours = clr_used;  // an optional table that drawing does not need
  }
  f.width = static_cast<int>(w);
  f.height = static_cast<int>(h);
  // Scanlines are padded to 32 bits. Three 24-bit pixels take 72 bits, (72 + 31) / 32 is 3 words,
  // so the stride is 12 bytes.
  f.stride = ((static_cast<std::size_t>(f.bpp) * static_cast<std::size_t>(w) + 31) / 32) * 4;
  f.header_bytes = size + extra + colours * entry;
  if (f.header_bytes > available) return false;
  if (f.bpp <= 8) {
    const std::uint8_t* t = p + size + extra;
    f.palette.resize(colours);
    for (std::size_t i = 0; i < colours; ++i) {
      f.palette[i].rgbBlue = t[i * entry];
      f.palette[i].rgbGreen = t[i * entry + 1];
      f.palette[i].rgbRed = t[i * entry + 2];
      f.palette[i].rgbReserved = 0;
    }
  }
  out = std::move(f);
  return true;
}

// Converts `rows` scanlines onto `dst`. `bits` points at the first of them, while `first_scan`
// only says where they belong in the picture and is not added to the source address. Rows and
// columns that `dst` lacks are dropped, and pixels the DIB does not cover keep their value.
void gdi_dib_to_565(const DibFormat& f, const std::uint8_t* bits, int first_scan, int rows,
                    const Surface16& dst) {
  // Zero-filled, so a pixel index beyond a short colour table comes out black.
  std::uint16_t pal[256] = {};
  for (std::size_t i = 0; i < f.palette.size() && i < 256; ++i)
    pal[i] = pack565(f.palette[i].rgbRed, f.palette[i].rgbGreen, f.palette[i].rgbBlue);
  const Channel cr(f.masks[0]), cg(f.masks[1]), cb(f.masks[2]);
  const bool native = is565(f);
  const int w = std::min(f.width, dst.width);
  for (int s = 0; s < rows; ++s) {
    int scan = first_scan + s;
    if (scan < 0 || scan >= f.height) continue;
    // In a bottom-up DIB of height 10, scanline 2 is picture row 7.
    int y = f.top_down ? scan : f.height - 1 - scan;
    if (y >= dst.height) continue;
    const std::uint8_t* src = bits + static_cast<std::size_t>(s) * f.stride;
    std::uint16_t* out = dst.row(y);
    switch (f.bpp) {
      case 1:
        // The leftmost pixel is the top bit of its byte: x = 10 reads byte 1 shifted right by 5.
        for (int x = 0; x < w; ++x) out[x] = pal[(src[x >> 3] >> (7 - (x & 7))) & 1];
        break;
      case 4:
        // Two pixels share a byte, the left one in the high half.
        for (int x = 0; x < w; ++x) out[x] = pal[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
        break;
      case 8:
        for (int x = 0; x < w; ++x) out[x] = pal[src[x]];
        break;
      case 16:
        if (native) {
          for (int x = 0; x < w; ++x) out[x] = rd16(src + 2 * x);
        } else {
          for (int x = 0; x < w; ++x) {
            std::uint32_t px = rd16(src + 2 * x);
            out[x] = pack565(cr.to8(px), cg.to8(px), cb.to8(px));
          }
        }
        break;
      case 24:
        // Stored as blue, green, red; the masks are not consulted for this depth.
        for (int x = 0; x < w; ++x) out[x] = pack565(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
        break;
      case 32:
        for (int x = 0; x < w; ++x) {
          std::uint32_t px = rd32(src + 4 * x);
          out[x] = pack565(cr.to8(px), cg.to8(px), cb.to8(px));
        }
        break;
      default: break;
    }
  }
}

namespace {

// Writes one RGB565 row in a DIB's format (16, 24 or 32 bits, or 1 bit with
// a black-and-white table).
void row_from_565(const DibFormat& f, const std::uint16_t* in, int x0, int x1, std::uint8_t* dst) {
  // Both `in` and `dst` point at column 0 of the row. Only columns x0 up to, but not including, x1
  // are written, which lets gdi_section_push update part of a scanline.
  const Channel cr(f.masks[0]), cg(f.masks[1]), cb(f.masks[2]);
  for (int x = x0; x < x1; ++x) {
    std::uint16_t v = in[x];
    COLORREF c = gdi_colorref(v);
    switch (f.bpp) {
      case 1: {
        std::uint8_t bit = static_cast<std::uint8_t>(0x80u >> (x & 7));
        // White from a channel sum of 384, an average of 128. Only this pixel's bit is changed, so
        // the other pixels in the byte survive a partial update.
        bool white = GetRValue(c) + GetGValue(c) + GetBValue(c) >= 3 * 128;
        if (white) dst[x >> 3] = static_cast<std::uint8_t>(dst[x >> 3] | bit);
        else dst[x >> 3] = static_cast<std::uint8_t>(dst[x >> 3] & ~bit);
        break;
      }
      case 16: {
        std::uint32_t px = is565(f) ? v : (cr.from8(GetRValue(c)) | cg.from8(GetGValue(c)) | cb.from8(GetBValue(c)));
        dst[2 * x] = static_cast<std::uint8_t>(px);
        dst[2 * x + 1] = static_cast<std::uint8_t>(px >> 8);
        break;
      }
      case 24:
        dst[3 * x] = GetBValue(c);
        dst[3 * x + 1] = GetGValue(c);
        dst[3 * x + 2] = GetRValue(c);
        break;
      case 32: {
        std::uint32_t px = cr.from8(GetRValue(c)) | cg.from8(GetGValue(c)) | cb.from8(GetBValue(c));
        for (int i = 0; i < 4; ++i) dst[4 * x + i] = static_cast<std::uint8_t>(px >> (8 * i));
        break;
      }
      default: break;
    }
  }
}

// Copies a converted DIB into a bitmap of possibly other size, top-left aligned.
void store_into(BitmapObj& bm, const Surface16& from, int rows_from, int rows_to) {
  // Clipped to the rows asked for, the source and the bitmap; pixels the source does not reach
  // stay as they were.
  for (int y = std::max(rows_from, 0); y < std::min({rows_to, from.height, bm.height}); ++y) {
    const std::uint16_t* s = from.row(y);
    std::uint16_t* d = bm.surface.row(y);
    int w = std::min(from.width, bm.width);
    // A monochrome bitmap also has a 16-bit surface, but it may hold only 0x0000 and 0xFFFF, so
    // colours are cut at the threshold gdi_dc_pixel uses.
    if (bm.mono) {
      for (int x = 0; x < w; ++x) {
        COLORREF c = gdi_colorref(s[x]);
        d[x] = GetRValue(c) + GetGValue(c) + GetBValue(c) >= 3 * 128 ? 0xFFFF : 0x0000;
      }
    } else {
      std::copy_n(s, w, d);
    }
  }
}

// A scratch RGB565 picture that starts at 0 and frees itself. `s` points into `px`, so it is valid
// only while this object lives, and a copy of the object would still point at the original's
// pixels.
struct TempSurface {
  std::vector<std::uint16_t> px;
  Surface16 s;
  TempSurface(int w, int h) : px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0) {
    s.pixels = px.data();
    s.width = w;
    s.height = h;
    s.pitch = w;
  }
};

// Converts `rows` DIB scanlines from `first_scan` into the bitmap, the DIB
// top-left aligned on it: straight into its pixels, or for a monochrome
// bitmap through a strip of those rows only.
void convert_into(BitmapObj& bm, const DibFormat& f, const std::uint8_t* bits, int first_scan, int rows) {
  if (rows <= 0) return;
  if (!bm.mono) {
    gdi_dib_to_565(f, bits, first_scan, rows, bm.surface);
    return;
  }
  // The strip holds picture rows [top, top + rows): the scanlines read
  // upwards in a bottom-up DIB.
  const int top = f.top_down ? first_scan : f.height - first_scan - rows;
  TempSurface t(f.width, rows);
  DibFormat strip = f;
  // With its height cut to `rows`, the strip is converted as a small picture of its own and `top`
  // then places it. For height 10, scanlines 2 to 4 give top 5 and land on rows 7, 6 and 5.
  strip.height = rows;
  gdi_dib_to_565(strip, bits, 0, rows, t.s);
  for (int y = 0; y < rows; ++y) {
    if (top + y < 0 || top + y >= bm.height) continue;
    const std::uint16_t* s = t.s.row(y);
    std::uint16_t* d = bm.surface.row(top + y);
    for (int x = 0; x < std::min(f.width, bm.width); ++x) {
      COLORREF c = gdi_colorref(s[x]);
      d[x] = GetRValue(c) + GetGValue(c) + GetBValue(c) >= 3 * 128 ? 0xFFFF : 0x0000;
    }
  }
}

// The bitmap's pixels, all 0 (fresh pages, never written here); false when
// there is no memory for them.
bool zeroed_store(BitmapObj& bm, int width, int height) {
  bm.store = zeroed_array<std::uint16_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  return bm.store != nullptr;
}

// The pixels of a bitmap that is written whole at once (a copy): as
// zeroed_store, but a block from the heap is not cleared first.
bool unwritten_store(BitmapObj& bm, int width, int height) {
  // The deleter obtained with the block is stored in the smart pointer, so the memory is released
  // the way it was allocated. The caller must write each pixel before any is read.
  ZeroedFree free_with;
  void* p = unwritten_bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(std::uint16_t),
                            free_with);
  bm.store = ZeroedArray<std::uint16_t>(static_cast<std::uint16_t*>(p), free_with);
  return bm.store != nullptr;
}

// `from` resized into `to` by the nearest source pixel.
void resample_nearest(const Surface16& from, const Surface16& to) {
  // Each index is scaled and rounded down, so it stays below the source side. From 4 columns to 8,
  // x = 5 reads column 2; from 4 to 2, x = 1 reads column 2. The products are 64-bit to avoid
  // overflow.
  for (int y = 0; y < to.height; ++y)
    for (int x = 0; x < to.width; ++x)
      to.row(y)[x] = from.row(static_cast<int>(static_cast<std::int64_t>(y) * from.height / to.height))
                         [static_cast<std::int64_t>(x) * from.width / to.width];
}

// Lets the creating functions match the context: if its selected bitmap is monochrome, the new one
// is too. Window and screen contexts give false.
bool mono_target(HDC dc) {
  DcObj* d = gdi_dc_obj(dc);
  return d && d->state.kind == DcKind::Memory && d->state.mono;
}

// Makes a DIB section of the given format; `out_bits` receives its bits.
HBITMAP make_section(const DibFormat& f, void** out_bits) {
  // Formats with a colour table get no section.
  if (f.bpp != 16 && f.bpp != 24 && f.bpp != 32) return nullptr;
  HBITMAP h = nullptr;
  auto bm = std::make_unique<BitmapObj>();
  bm->width = f.width;
  bm->height = f.height;
  bm->section = true;
  bm->dib = f;
  // nothrow turns lack of memory into a null return, and the trailing parentheses clear the bits.
  bm->bits.reset(new (std::nothrow) std::uint8_t[f.image_bytes()]());
  if (!bm->bits) return nullptr;
  // An RGB565 section has a single set of pixels: the surface looks straight into the bits, so
  // neither side needs copying. Another format gets its own surface, which gdi_section_pull and
  // gdi_section_push keep in step with the bits.
  if (is565(f)) {
    bm->section_native = true;
    auto* base = reinterpret_cast<std::uint16_t*>(bm->bits.get());
    int pitch = static_cast<int>(f.stride / 2);
    bm->surface.width = f.width;
    bm->surface.height = f.height;
    if (f.top_down) {
      bm->surface.pixels = base;
      bm->surface.pitch = pitch;
    } else {
      // Row 0 of a bottom-up section is its last scanline, so the surface starts there and steps
      // backwards. The pitch counts pixels, not bytes, hence half the stride.
      bm->surface.pixels = base + static_cast<std::ptrdiff_t>(f.height - 1) * pitch;
      bm->surface.pitch = -pitch;
    }
  } else {
    if (!zeroed_store(*bm, f.width, f.height)) return nullptr;
    bm->surface = Surface16{bm->store.get(), f.width, f.height, f.width};
  }
  // Fetched before the move empties `bm`; the block itself stays where it is when its owner moves.
  void* bits = bm->bits.get();
  h = static_cast<HBITMAP>(gdi_add(std::move(bm)));
  if (h && out_bits) *out_bits = bits;
  return h;
}

}  // namespace

// Makes a cleared bitmap and returns both its handle and its object, so that callers can fill the
// pixels without another lookup. The object table owns it. On failure the result and `out` are
// both null.
BitmapObj* gdi_new_bitmap(int width, int height, bool mono, HBITMAP& out) {
  out = nullptr;
  if (!sane_size(width, height)) return nullptr;
  auto bm = std::make_unique<BitmapObj>();
  bm->width = width;
  bm->height = height;
  bm->mono = mono;
  if (!zeroed_store(*bm, width, height)) return nullptr;
  bm->surface = Surface16{bm->store.get(), width, height, width};
  BitmapObj* raw = bm.get();
  out = static_cast<HBITMAP>(gdi_add(std::move(bm)));
  return out ? raw : nullptr;
}

// Brings the surface up to date with bits the program may have written through its own pointer. It
// must run before the surface of a converted section is read or partly drawn on. For plain bitmaps
// and RGB565 sections it returns at once.
void gdi_section_pull(BitmapObj& bm) {
  if (!bm.section || bm.section_native) return;
  const std::size_t stride = bm.dib.stride;
  if (bm.pulled.size() != bm.dib.image_bytes()) {
    bm.pulled.assign(bm.dib.image_bytes(), 0);
    // Each row starts out marked, so the first pull converts them all, whatever their bits hold.
    bm.pushed.assign(static_cast<std::size_t>(bm.height), true);
  }
  // Row by row: the section's scanlines are in file order. A row whose bits
  // are as the last pull left them and that no push rewrote is current.
  for (int y = 0; y < bm.height; ++y) {
    const std::size_t scan = static_cast<std::size_t>(bm.dib.top_down ? y : bm.height - 1 - y);
    const std::uint8_t* row = bm.bits.get() + scan * stride;
    std::uint8_t* seen = bm.pulled.data() + scan * stride;
    // Comparing the bits is not enough after a push. 5-5-5 has no room for the lowest green bit,
    // so a push can leave the bits as they were while the surface pixel differs from them. The
    // mark forces such a row through the conversion.
    if (!bm.pushed[scan] && std::memcmp(row, seen, stride) == 0) continue;
    gdi_dib_to_565(bm.dib, row, static_cast<int>(scan), 1, bm.surface);
    std::memcpy(seen, row, stride);
    bm.pushed[scan] = false;
  }
}

// Writes the part of the surface inside `r` back to the section's bits. It belongs after each
// drawing step: without it the program would not see the result in its bits, and a later pull of a
// changed row would overwrite it.
void gdi_section_push(BitmapObj& bm, const Rect& r) {
  if (!bm.section || bm.section_native) return;
  Rect c = r.intersect(Rect(0, 0, bm.width, bm.height));
  // Before the first pull there are no marks to set, and that pull converts each row anyway.
  const bool tracked = bm.pushed.size() == static_cast<std::size_t>(bm.height);
  for (int y = c.top; y < c.bottom; ++y) {
    row_from_565(bm.dib, bm.surface.row(y), c.left, c.right, section_row(bm, y));
    if (tracked) bm.pushed[static_cast<std::size_t>(bm.dib.top_down ? y : bm.height - 1 - y)] = true;
  }
}

}  // namespace platform

using namespace platform;

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  // A null context is accepted; a non-null handle that is no context is refused.
  if (dc && !gdi_dc_obj(dc)) return nullptr;
  HBITMAP h = nullptr;
  // A zero side yields a 1 x 1 monochrome bitmap rather than a failure. Negative sides are refused
  // by gdi_new_bitmap.
  if (width == 0 || height == 0) {
    gdi_new_bitmap(1, 1, true, h);
    return h;
  }
  gdi_new_bitmap(width, height, mono_target(dc), h);
  return h;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bpp, const void* bits) {
  if (width == 0 || height == 0) {
    HBITMAP h = nullptr;
    gdi_new_bitmap(1, 1, true, h);
    return h;
  }
  if (planes != 1 || (bpp != 1 && bpp != 16)) return nullptr;
  HBITMAP h = nullptr;
  BitmapObj* bm = gdi_new_bitmap(width, height, bpp == 1, h);
  // `h` is null if the bitmap could not be made. Without bits the new bitmap stays all 0.
  if (!bm || !bits) return h;
  const auto* src = static_cast<const std::uint8_t*>(bits);
  if (bpp == 1) {
    // Rows padded to a 16-bit word, most significant bit first; 1 is white.
    std::size_t stride = static_cast<std::size_t>((width + 15) / 16) * 2;
    // A row of 17 pixels takes (17 + 15) / 16 = 2 words, so 4 bytes.
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = src + static_cast<std::size_t>(y) * stride;
      std::uint16_t* out = bm->surface.row(y);
      for (int x = 0; x < width; ++x) out[x] = ((row[x >> 3] >> (7 - (x & 7))) & 1) ? 0xFFFF : 0x0000;
    }
  } else {
    // 16-bit rows follow one another without padding and are stored unconverted, as RGB565.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        bm->surface.row(y)[x] = rd16(src + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 2);
  }
  return h;
}

// The bitmap's size comes from `header`, but the layout of the pixels comes from `info`. The two
// may differ: convert_into clips a larger picture, and a smaller one leaves the rest at 0. Without
// CBM_INIT, `bits` and `info` are ignored.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
  if (!header || (dc && !gdi_dc_obj(dc))) return nullptr;
  std::int64_t w, h;
  // This header keeps 16-bit sides at other offsets, so it cannot be read through
  // BITMAPINFOHEADER.
  if (header->biSize == sizeof(BITMAPCOREHEADER)) {
    const auto* core = reinterpret_cast<const BITMAPCOREHEADER*>(header);
    w = core->bcWidth;
    h = core->bcHeight;
  } else {
    w = header->biWidth;
    h = header->biHeight;
    if (h < 0) h = -h;
  }
  if (!sane_size(w, h)) return nullptr;
  DibFormat f;
  if (init & CBM_INIT) {
    if (!bits || !info || !gdi_parse_dib(info, std::numeric_limits<std::size_t>::max(), usage, f))
      return nullptr;
  }
  HBITMAP out = nullptr;
  BitmapObj* bm = gdi_new_bitmap(static_cast<int>(w), static_cast<int>(h), mono_target(dc), out);
  if (!bm) return nullptr;
  if (init & CBM_INIT) convert_into(*bm, f, static_cast<const std::uint8_t*>(bits), 0, f.height);
  return out;
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD) {
  // Cleared first, so that a failure below leaves the caller with a null pointer. A section backed
  // by a file mapping is one such failure.
  if (bits) *bits = nullptr;
  if ((dc && !gdi_dc_obj(dc)) || section) return nullptr;
  DibFormat f;
  if (!gdi_parse_dib(info, std::numeric_limits<std::size_t>::max(), usage, f)) return nullptr;
  return make_section(f, bits);
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info,
              UINT usage) {
  BitmapObj* bm = gdi_bitmap(bitmap);
  if (!bm || !info || !gdi_dc_obj(dc) || usage != DIB_RGB_COLORS) return 0;
  if (bm->section && !bm->section_native) gdi_section_pull(*bm);
  BITMAPINFOHEADER& hd = info->bmiHeader;
  if (hd.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  if (!bits && hd.biBitCount == 0) {
    // The bitmap's own description.
    hd.biWidth = bm->width;
    hd.biHeight = bm->height;
    hd.biPlanes = 1;
    hd.biBitCount = bm->mono ? 1 : 16;
    hd.biCompression = bm->mono ? BI_RGB : BI_BITFIELDS;
    hd.biSizeImage = static_cast<DWORD>(((hd.biBitCount * static_cast<std::size_t>(bm->width) + 31) / 32) * 4 *
                                        static_cast<std::size_t>(bm->height));
    hd.biClrUsed = 0;
    hd.biClrImportant = 0;
    return 1;
  }
  if (hd.biBitCount != 1 && hd.biBitCount != 16 && hd.biBitCount != 24 && hd.biBitCount != 32) return 0;
  if (hd.biCompression != BI_RGB && !(hd.biCompression == BI_BITFIELDS && (hd.biBitCount == 16 || hd.biBitCount == 32)))
    return 0;
  // A leftover biClrUsed above 2 would make gdi_parse_dib refuse the header. The table is black,
  // then white, to match row_from_565, which sets a bit for white.
  if (hd.biBitCount == 1) {
    hd.biClrUsed = 0;
    info->bmiColors[0] = RGBQUAD{0, 0, 0, 0};
    (&info->bmiColors[0])[1] = RGBQUAD{255, 255, 255, 0};
  }
  DibFormat f;
  if (!gdi_parse_dib(info, std::numeric_limits<std::size_t>::max(), DIB_RGB_COLORS, f)) return 0;
  hd.biSizeImage = static_cast<DWORD>(f.image_bytes());
  if (!bits) return f.height;
  auto* out = static_cast<std::uint8_t*>(bits);
  int copied = 0;
  // Scanline start + i goes to buffer row i, so the buffer fills from its beginning whatever
  // `start` is. With start 8 and 5 lines, a 10-row picture copies 2.
  for (UINT i = 0; i < lines; ++i) {
    std::int64_t scan = static_cast<std::int64_t>(start) + i;
    if (scan >= f.height) break;
    int y = f.top_down ? static_cast<int>(scan) : f.height - 1 - static_cast<int>(scan);
    std::uint8_t* row = out + static_cast<std::size_t>(i) * f.stride;
    // Clears the padding and any part of the picture the bitmap does not reach. Rows below the
    // bitmap stay 0 but still count in the result.
    std::memset(row, 0, f.stride);
    if (y < bm->height) row_from_565(f, bm->surface.row(y), 0, std::min(f.width, bm->width), row);
    ++copied;
  }
  return copied;
}

int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
              const BITMAPINFO* info, UINT usage) {
  BitmapObj* bm = gdi_bitmap(bitmap);
  if (!bm || !bits || (dc && !gdi_dc_obj(dc))) return 0;
  DibFormat f;
  if (!gdi_parse_dib(info, std::numeric_limits<std::size_t>::max(), usage, f)) return 0;
  // The push below writes the whole bitmap back, so rows not given here must first be read from
  // the bits; otherwise outdated pixels would replace what the program wrote there.
  if (bm->section && !bm->section_native) gdi_section_pull(*bm);
  // Rows outside the given scanlines keep the bitmap's pixels.
  int first = static_cast<int>(std::min<UINT>(start, static_cast<UINT>(f.height)));
  // With start 8 and 100 lines, a 10-row picture gives 2; a start at or past the end gives 0, and
  // nothing is converted.
  int count = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(f.height - first)));
  convert_into(*bm, f, static_cast<const std::uint8_t*>(bits), first, count);
  if (bm->section) gdi_section_push(*bm, Rect(0, 0, bm->width, bm->height));
  return count;
}

namespace platform {

// Parses a bitmap file held in memory: an optional 14-byte file header
// ('BM'), then the information header, the colour table and the bits. Every
// offset and size is checked against the file's length before anything is
// read; a file that would be read past its end is refused.
bool gdi_read_bmp(const std::uint8_t* data, std::size_t size, DibFormat& f, const std::uint8_t*& header,
                  const std::uint8_t*& bits) {
  if (!data || size < 4) return false;
  std::size_t head_at = 0;
  std::uint64_t bits_at = 0;
  if (data[0] == 'B' && data[1] == 'M') {
    if (size < sizeof(BITMAPFILEHEADER)) return false;
    head_at = sizeof(BITMAPFILEHEADER);
    bits_at = rd32(data + 10);
  }
  if (!gdi_parse_dib(data + head_at, size - head_at, DIB_RGB_COLORS, f)) return false;
  std::uint64_t table_end = head_at + f.header_bytes;
  // No file header, or an offset of 0 in it, means that the bits follow the colour table directly.
  if (bits_at == 0) bits_at = table_end;
  if (bits_at < table_end) return false;  // bits overlapping the header or table
  // The first test keeps the subtraction in the second from wrapping around.
  if (bits_at > size || size - bits_at < f.image_bytes()) return false;
  // Both results point into `data`, so the caller must keep it alive while using them.
  header = data + head_at;
  bits = data + bits_at;
  return true;
}

}  // namespace platform

HANDLE LoadImageA(HINSTANCE, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  if (type != IMAGE_BITMAP || !name || !(flags & LR_LOADFROMFILE)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  DWORD high = 0;
  DWORD low = GetFileSize(file, &high);
  std::vector<std::uint8_t> data;
  // The outcome is held in `ok`, so the handle is closed before any return. A nonzero high word
  // means a file of 4 GiB or more.
  bool ok = low != INVALID_FILE_SIZE && high == 0 && low <= kMaxFileBytes;
  if (ok) {
    data.resize(low);
    DWORD got = 0;
    // An empty file skips the read and is then refused by gdi_read_bmp, which needs at least 4
    // bytes.
    ok = low == 0 || (ReadFile(file, data.data(), low, &got, nullptr) && got == low);
  }
  CloseHandle(file);
  DibFormat f;
  const std::uint8_t* header = nullptr;
  const std::uint8_t* bits = nullptr;
  if (!ok || !gdi_read_bmp(data.data(), data.size(), f, header, bits)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A side that is not positive takes the picture's own size.
  int w = cx > 0 ? cx : f.width;
  int h = cy > 0 ? cy : f.height;
  TempSurface t(f.width, f.height);
  gdi_dib_to_565(f, bits, 0, f.height, t.s);
  bool resize = w != f.width || h != f.height;
  if ((flags & LR_CREATEDIBSECTION) && (f.bpp == 16 || f.bpp == 24 || f.bpp == 32)) {
    DibFormat sf = f;
    sf.palette.clear();
    sf.width = w;
    sf.height = h;
    // Worked out again because a new width changes the length of a scanline.
    sf.stride = ((static_cast<std::size_t>(sf.bpp) * static_cast<std::size_t>(w) + 31) / 32) * 4;
    HBITMAP hb = make_section(sf, nullptr);
    BitmapObj* bm = gdi_bitmap(hb);
    if (!bm) return nullptr;
    // With the size unchanged the scanlines have the same layout, so the file's bits go in
    // exactly, keeping precision that RGB565 would lose. The pull then fills the surface from
    // them.
    if (!resize) {
      std::memcpy(bm->bits.get(), bits, f.image_bytes());
      gdi_section_pull(*bm);
      return hb;
    }
    // A resized section is built in its surface as RGB565, and the push converts that into the
    // section's own format.
    resample_nearest(t.s, bm->surface);
    gdi_section_push(*bm, Rect(0, 0, w, h));
    return hb;
  }
  HBITMAP hb = nullptr;
  BitmapObj* bm = gdi_new_bitmap(w, h, (flags & LR_MONOCHROME) != 0, hb);
  if (!bm) return nullptr;
  if (!resize) {
    store_into(*bm, t.s, 0, h);
  } else {
    // Allocated only after gdi_new_bitmap has accepted the size, which bounds this scratch picture
    // too.
    TempSurface r(w, h);
    resample_nearest(t.s, r.s);
    store_into(*bm, r.s, 0, h);
  }
  return hb;
}

// The copy is a plain bitmap even when the source is a section, and it is monochrome if the source
// is. A zero side keeps the source's; negative sides and flags other than LR_DEFAULTCOLOR are
// refused.
HANDLE CopyImage(HANDLE image, UINT type, int cx, int cy, UINT flags) {
  BitmapObj* from = type == IMAGE_BITMAP ? gdi_bitmap(static_cast<HBITMAP>(image)) : nullptr;
  if (!from || flags != LR_DEFAULTCOLOR || cx < 0 || cy < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  gdi_section_pull(*from);
  const int w = cx > 0 ? cx : from->width;
  const int h = cy > 0 ? cy : from->height;
  if (!sane_size(w, h)) return nullptr;
  auto bm = std::make_unique<BitmapObj>();
  bm->width = w;
  bm->height = h;
  bm->mono = from->mono;
  // Every pixel is written below: the store is not cleared first.
  if (!unwritten_store(*bm, w, h)) return nullptr;
  bm->surface = Surface16{bm->store.get(), w, h, w};
  // Copied by rows because the source's pitch can be negative or wider than its width.
  if (w == from->width && h == from->height) {
    // The rows taken as they are.
    for (int y = 0; y < h; ++y)
      std::memcpy(bm->surface.row(y), from->surface.row(y), static_cast<std::size_t>(w) * sizeof(std::uint16_t));
  } else {
    // Nearest sampling only repeats source pixels, so a monochrome copy still holds just 0x0000
    // and 0xFFFF.
    resample_nearest(from->surface, bm->surface);
  }
  return gdi_add(std::move(bm));
}
