// Fonts and glyphs: the Shinonome bitmap fonts read through FreeType, the
// IPA Gothic fallback, and the glyph cache.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text_engine.h"

namespace platform::text {

namespace {

constexpr std::array<int, 3> kSizes = {12, 14, 16};

int size_slot(int size) { return size <= 12 ? 0 : size <= 14 ? 1 : 2; }

const char* const kBitmapDirs[] = {"/usr/share/fonts/X11/misc/"};
const char* const kFallbackFiles[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
};

// File names by size slot: half-width (JIS X 0201) and kanji (JIS X 0208).
const char* const kHalfNames[3] = {"shnm6x12r", "shnm7x14r", "shnm8x16r"};
const char* const kFullNames[3] = {"shnmk12", "shnmk14", "shnmk16"};

class FontSet {
 public:
  FontSet() {
    if (FT_Init_FreeType(&lib_) != 0) {
      lib_ = nullptr;
      return;
    }
    for (const char* path : kFallbackFiles) {
      if (FT_New_Face(lib_, path, 0, &fallback_) == 0) break;
      fallback_ = nullptr;
    }
    if (fallback_) FT_Select_Charmap(fallback_, FT_ENCODING_UNICODE);
  }

  ~FontSet() {
    for (auto& row : half_)
      for (const LazyFace& f : row)
        if (f.face) FT_Done_Face(f.face);
    for (auto& row : full_)
      for (const LazyFace& f : row)
        if (f.face) FT_Done_Face(f.face);
    if (fallback_) FT_Done_Face(fallback_);
    if (lib_) FT_Done_FreeType(lib_);
  }

  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // Caller holds the mutex.
  bool available() {
    for (int s = 0; s < 3; ++s)
      if (!half(s, 0) || !full(s, 0)) return false;
    return true;
  }

  std::mutex& mutex() { return mutex_; }

  // Looks the glyph up, rendering it on first use. Caller holds the mutex.
  const Glyph& get(FontKey font, std::uint16_t code, bool double_byte) {
    const int slot = size_slot(font.size);
    const std::uint32_t key = static_cast<std::uint32_t>(slot) << 18 | (font.bold ? 1u : 0u) << 17 |
                              (double_byte ? 1u : 0u) << 16 | code;
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    return cache_.emplace(key, render(slot, font.bold, code, double_byte)).first->second;
  }

 private:
  // The font files are gzip-compressed. FreeType reads such a file through
  // a stream that inflates from the start again at every backward seek, so
  // every glyph loaded first cost up to a whole inflate of the file: each
  // file is inflated once into memory and the face made from the bytes.
  static bool inflate_file(const std::string& path, std::vector<unsigned char>& out) {
    gzFile in = gzopen(path.c_str(), "rb");
    if (!in) return false;
    out.clear();
    // Held at the inflated size (the gzip trailer's last field), not at the
    // doubled capacity a growing vector ends with.
    out.reserve(inflated_size(path));
    unsigned char chunk[65536];
    int n;
    while ((n = gzread(in, chunk, sizeof chunk)) > 0) out.insert(out.end(), chunk, chunk + n);
    const bool ok = n == 0 && !out.empty();
    gzclose(in);
    out.shrink_to_fit();
    return ok;
  }

  // The size a gzip file inflates to, from its trailer; 0 when it cannot be
  // read or is beyond any font's.
  static std::size_t inflated_size(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    unsigned char t[4] = {};
    const bool ok = std::fseek(f, -4, SEEK_END) == 0 && std::fread(t, 1, 4, f) == 4;
    std::fclose(f);
    const std::size_t n = static_cast<std::size_t>(t[0]) | static_cast<std::size_t>(t[1]) << 8 |
                          static_cast<std::size_t>(t[2]) << 16 | static_cast<std::size_t>(t[3]) << 24;
    return ok && n <= (64u << 20) ? n : 0;
  }

  // A bitmap face is opened when a glyph is first asked of it.
  struct LazyFace {
    bool tried = false;
    FT_Face face = nullptr;
  };

  FT_Face open(LazyFace& f, const char* name, int bold) {
    if (!f.tried) {
      f.tried = true;
      f.face = open_bitmap(std::string(name) + (bold ? "b" : ""));
    }
    return f.face;
  }
  FT_Face half(int slot, int bold) { return open(half_[slot][bold], kHalfNames[slot], bold); }
  FT_Face full(int slot, int bold) { return open(full_[slot][bold], kFullNames[slot], bold); }

  FT_Face open_bitmap(const std::string& name) {
    if (!lib_) return nullptr;
    for (const char* dir : kBitmapDirs) {
      FT_Face face = nullptr;
      const std::string path = std::string(dir) + name + ".pcf.gz";
      auto bytes = std::make_unique<std::vector<unsigned char>>();
      if (inflate_file(path, *bytes) &&
          FT_New_Memory_Face(lib_, bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &face) == 0) {
        face_bytes_.push_back(std::move(bytes));
      } else if (FT_New_Face(lib_, path.c_str(), 0, &face) != 0) {
        continue;
      }
      // The Shinonome PCF files carry their own encoding (JIS X 0201 or JIS X
      // 0208 codes), which FreeType offers as the one charmap without a name.
      if (face->num_charmaps > 0) FT_Set_Charmap(face, face->charmaps[0]);
      if (face->num_fixed_sizes > 0) FT_Select_Size(face, 0);
      return face;
    }
    return nullptr;
  }

  // Copies the face's current glyph bitmap into the cell; `baseline` is the
  // cell row of the baseline.
  static void blit(const FT_GlyphSlot g, Glyph& out, int baseline) {
    const FT_Bitmap& bm = g->bitmap;
    const int height = static_cast<int>(out.rows.size());
    for (unsigned r = 0; r < bm.rows; ++r) {
      const int y = baseline - g->bitmap_top + static_cast<int>(r);
      if (y < 0 || y >= height) continue;
      const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch;
      for (unsigned c = 0; c < bm.width; ++c) {
        const int x = g->bitmap_left + static_cast<int>(c);
        if (x < 0 || x >= out.width) continue;
        bool on;
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
          on = (src[c >> 3] >> (7 - (c & 7))) & 1;
        } else {
          on = src[c] >= 128;  // never anti-aliased: a grey pixel is in or out
        }
        if (on) out.rows[static_cast<std::size_t>(y)] |= 1u << (31 - x);
      }
    }
  }

  static bool load(FT_Face face, unsigned index) {
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0) return false;
    if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) {
      return false;
    }
    return true;
  }

  Glyph render(int slot, bool bold, std::uint16_t code, bool double_byte) {
    const int size = kSizes[static_cast<std::size_t>(slot)];
    const int ascent = size - 2;  // every Shinonome size has a 2-pixel descent
    Glyph g;
    g.width = double_byte ? size : size / 2;
    g.rows.assign(static_cast<std::size_t>(size), 0);

    // The bitmap fonts first, by their own codes.
    FT_Face face = nullptr;
    unsigned bitmap_code = 0;
    const int b = bold ? 1 : 0;
    bool bold_face = false;
    if (double_byte) {
      bitmap_code = sjis_to_jis(code);
      face = full(slot, b) ? full(slot, b) : full(slot, 0);
      bold_face = bold && face == full(slot, 1);
    } else if ((code >= 0x20 && code <= 0x7E) || (code >= 0xA1 && code <= 0xDF)) {
      bitmap_code = code;
      face = half(slot, b) ? half(slot, b) : half(slot, 0);
      bold_face = bold && face == half(slot, 1);
    }
    bold_face = face && (!bold || bold_face);
    if (face && bitmap_code != 0) {
      const unsigned index = FT_Get_Char_Index(face, bitmap_code);
      if (index != 0 && load(face, index)) {
        blit(face->glyph, g, ascent);
        g.source = GlyphSource::Bitmap;
        if (bold && !bold_face) embolden(g);
        return g;
      }
    }
    if (code == 0x20) return g;  // the blank needs no fallback

    // What the bitmap fonts lack comes from the TrueType fallback through
    // Unicode, rendered one bit deep at the same pixel size.
    const char32_t u = to_unicode(double_byte ? code : static_cast<std::uint16_t>(code & 0xFF));
    if (fallback_ && u != 0 && FT_Set_Pixel_Sizes(fallback_, 0, static_cast<FT_UInt>(size)) == 0) {
      const unsigned index = FT_Get_Char_Index(fallback_, u);
      if (index != 0 && load(fallback_, index)) {
        blit(fallback_->glyph, g, ascent);
        g.source = GlyphSource::Fallback;
        if (bold) embolden(g);
      }
    }
    return g;
  }

  // Bold for a face that has none: every pixel smeared one to the right,
  // within the cell.
  static void embolden(Glyph& g) {
    const std::uint32_t cell = g.width >= 32 ? ~0u : ~(~0u >> g.width);
    for (std::uint32_t& r : g.rows) r = (r | r >> 1) & cell;
  }

  FT_Library lib_ = nullptr;
  LazyFace half_[3][2];
  LazyFace full_[3][2];
  FT_Face fallback_ = nullptr;
  // The inflated font files behind the memory faces; they outlive the faces.
  std::vector<std::unique_ptr<std::vector<unsigned char>>> face_bytes_;
  std::mutex mutex_;
  // Node-based: references to cached glyphs stay valid as the cache grows.
  std::unordered_map<std::uint32_t, Glyph> cache_;
};

FontSet& fonts() {
  static FontSet set;
  return set;
}

}  // namespace

FontKey map_font(int lf_height, int lf_weight, const char* /*face*/) {
  FontKey key;
  // -h: character height h; +h: cell height h. The bitmap fonts have no
  // internal leading, so both ask for size h.
  const int h = lf_height < 0 ? -lf_height : lf_height;
  if (h == 0) {
    key.size = 16;
  } else {
    key.size = kSizes[0];
    for (int s : kSizes)
      if (s <= h) key.size = s;
  }
  key.bold = lf_weight >= 600;
  return key;
}

FontMetrics metrics(FontKey font) {
  const int size = kSizes[static_cast<std::size_t>(size_slot(font.size))];
  FontMetrics m;
  m.height = size;
  m.ascent = size - 2;
  m.descent = 2;
  m.half_width = size / 2;
  m.full_width = size;
  return m;
}

bool fonts_available() {
  FontSet& set = fonts();
  std::lock_guard<std::mutex> lock(set.mutex());
  return set.available();
}

const Glyph& glyph(FontKey font, std::uint16_t code, bool double_byte) {
  FontSet& set = fonts();
  std::lock_guard<std::mutex> lock(set.mutex());
  return set.get(font, code, double_byte);
}

// ---- Measuring and drawing --------------------------------------------------

int text_width(FontKey font, std::string_view text, int extra) {
  const FontMetrics m = metrics(font);
  int w = 0;
  for (std::size_t i = 0; i < text.size();) {
    const Cp932Char c = decode_at(text, i);
    w += char_width(m, c) + extra;
    i += static_cast<std::size_t>(c.bytes);
  }
  return w;
}

std::vector<int> byte_advances(FontKey font, std::string_view text, int extra) {
  const FontMetrics m = metrics(font);
  std::vector<int> out(text.size(), 0);
  for (std::size_t i = 0; i < text.size();) {
    const Cp932Char c = decode_at(text, i);
    out[i] = char_width(m, c) + extra;
    i += static_cast<std::size_t>(c.bytes);
  }
  return out;
}

Box intersect(const Box& a, const Box& b) {
  Box r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom)};
  if (r.empty()) return {};
  return r;
}

namespace {

Box surface_box(const Surface16& s) { return {0, 0, s.width, s.height}; }

}  // namespace

void fill_box(Surface16& dst, const Box& box, std::uint16_t colour, std::span<const Box> clip) {
  if (!dst.pixels) return;
  const Box whole = intersect(box, surface_box(dst));
  if (whole.empty()) return;
  for (const Box& c : clip) {
    const Box r = intersect(whole, c);
    if (r.empty()) continue;
    for (int y = r.top; y < r.bottom; ++y) {
      std::uint16_t* p = dst.row(y);
      std::fill(p + r.left, p + r.right, colour);
    }
  }
}

int draw_text(Surface16& dst, FontKey font, int x, int y, std::string_view text, std::uint16_t colour,
              std::span<const Box> clip, const int* dx, int extra) {
  const FontMetrics m = metrics(font);
  // The clip boxes inside the surface, worked out once for the run.
  Box local[8];
  std::vector<Box> many;
  std::span<const Box> boxes;
  {
    const Box whole = dst.pixels ? surface_box(dst) : Box{};
    std::size_t n = 0;
    for (const Box& c : clip) {
      const Box r = intersect(c, whole);
      if (r.empty()) continue;
      if (n < std::size(local)) {
        local[n++] = r;
      } else {
        if (many.empty()) many.assign(local, local + n);
        many.push_back(r);
        ++n;
      }
    }
    boxes = many.empty() ? std::span<const Box>(local, n) : std::span<const Box>(many);
  }

  FontSet& set = fonts();
  std::unique_lock<std::mutex> lock(set.mutex(), std::defer_lock);
  if (!boxes.empty()) lock.lock();

  int pen = x;
  for (std::size_t i = 0; i < text.size();) {
    const Cp932Char c = decode_at(text, i);
    int advance;
    if (dx) {
      advance = dx[i] + (c.bytes == 2 ? dx[i + 1] : 0);
    } else {
      advance = char_width(m, c) + extra;
    }
    if (!boxes.empty() && c.code != 0x20) {
      const Glyph& g = set.get(font, c.code, c.double_byte());
      const Box cell{pen, y, pen + g.width, y + m.height};
      for (const Box& b : boxes) {
        const Box r = intersect(cell, b);
        if (r.empty()) continue;
        // Keep the glyph columns that fall inside this box.
        const int first = r.left - pen;
        const int count = r.right - r.left;
        const std::uint32_t keep = (count >= 32 ? ~0u : ~(~0u >> count)) >> first;
        for (int yy = r.top; yy < r.bottom; ++yy) {
          std::uint32_t bits = g.rows[static_cast<std::size_t>(yy - y)] & keep;
          std::uint16_t* row = dst.row(yy);
          while (bits) {
            const int col = std::countl_zero(bits);
            row[pen + col] = colour;
            bits &= ~(0x80000000u >> col);
          }
        }
      }
    }
    pen += advance;
    i += static_cast<std::size_t>(c.bytes);
  }
  return pen - x;
}

void draw_underline(Surface16& dst, FontKey font, int x, int y, int width, std::uint16_t colour,
                    std::span<const Box> clip) {
  const FontMetrics m = metrics(font);
  const int line = y + m.ascent + 1;
  fill_box(dst, Box{x, line, x + width, line + 1}, colour, clip);
}

}  // namespace platform::text
