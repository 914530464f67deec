// Bitmap files written for the tests: a 5 x 3 picture of colours that
// survive RGB565 exactly, at any depth and with any header kind.
#pragma once

#include <string>

#include "platform/win32.h"

namespace bmpfixture {

// Builds whole bitmap files in memory as byte strings, so a test can write one to disk, load it
// and compare the pixels with colours it works out itself. A BmpSpec chooses the format, and
// make_bmp turns it into headers, colour table and padded rows. index_at and kColours define the
// picture both for the writer and for the checking side, so a change to either moves the file and
// the expectation together.
struct Rgb {
  int r, g, b;
};
// Colours that survive RGB565 exactly.
inline const Rgb kColours[8] = {{0, 0, 0},     {255, 255, 255}, {255, 0, 0},   {0, 255, 0},
                         {0, 0, 255},   {255, 0, 255},   {255, 255, 0}, {0, 255, 255}};

// Info writes a 40-byte header, Core the 12-byte one with 16-bit sizes, and V5 a 124-byte one.
// Bare has the Info layout but leaves out the 14-byte file header.
enum class Header { Info, Core, Bare, V5 };

struct BmpSpec {
  const char* name;
  int bpp;
  Header header;
  bool top_down;
  bool bitfields;
  int clr_used;  // 0: the full table for the depth
};

inline constexpr int kW = 5;
inline constexpr int kH = 3;

// One bit holds only the indices 0 and 1. Eight colours fit every other depth that uses a table.
inline int colours_for(const BmpSpec& s) { return s.bpp == 1 ? 2 : 8; }
// Each row starts two colours further on, so at (4, 2) eight colours give (4 + 4) % 8 = 0. With
// two colours the term 2 * y vanishes and all rows are alike.
inline int index_at(const BmpSpec& s, int x, int y) { return (x + 2 * y) % colours_for(s); }

inline void put16(std::string& o, unsigned v) {
  o += static_cast<char>(v & 0xFF);
  o += static_cast<char>((v >> 8) & 0xFF);
}
inline void put32(std::string& o, unsigned v) {
  put16(o, v & 0xFFFF);
  put16(o, v >> 16);
}

// Writes a bitmap file of the picture index_at() in kColours.
inline std::string make_bmp(const BmpSpec& s) {
  std::string info;
  const bool core = s.header == Header::Core;
  int table = 0;
  // Without clr_used, 8 bits give 1 << 8 = 256 entries. Depths above 8 keep table at 0 and write
  // no entries.
  if (s.bpp <= 8) table = s.clr_used ? s.clr_used : (1 << s.bpp);
  unsigned masks[3] = {0, 0, 0};
  if (s.bitfields && s.bpp == 16) {
    masks[0] = 0xF800;
    masks[1] = 0x07E0;
    masks[2] = 0x001F;
  } else if (s.bitfields && s.bpp == 32) {
    // Red and blue swapped against the usual order, so the masks matter.
    masks[0] = 0x000000FF;
    masks[1] = 0x0000FF00;
    masks[2] = 0x00FF0000;
  }
  if (core) {
    put32(info, 12);
    put16(info, kW);
    put16(info, kH);
    put16(info, 1);
    put16(info, static_cast<unsigned>(s.bpp));
  } else {
    unsigned size = s.header == Header::V5 ? 124 : 40;
    put32(info, size);
    put32(info, kW);
    // A negative height marks rows stored from the top down; -3 is written as 0xFFFFFFFD.
    put32(info, static_cast<unsigned>(s.top_down ? -kH : kH));
    put16(info, 1);
    put16(info, static_cast<unsigned>(s.bpp));
    put32(info, s.bitfields ? BI_BITFIELDS : BI_RGB);
    put32(info, 0);
    put32(info, 2835);
    put32(info, 2835);
    put32(info, static_cast<unsigned>(s.clr_used));
    put32(info, 0);
    if (size == 124) {
      // The masks start at byte 40, the same place where the 40-byte header has them appended.
      // They stay zero without bitfields.
      for (unsigned m : masks) put32(info, m);
      info.resize(124, '\0');
    } else if (s.bitfields) {
      for (unsigned m : masks) put32(info, m);
    }
  }
  for (int i = 0; i < table; ++i) {
    // The table can be longer than the palette, so the eight colours repeat.
    const Rgb& c = kColours[i % 8];
    info += static_cast<char>(c.b);
    info += static_cast<char>(c.g);
    info += static_cast<char>(c.r);
    if (!core) info += '\0';
  }
  // Rows are padded to four bytes: 24 bits * 5 = 120, (120 + 31) / 32 = 4 words, so 16 bytes.
  std::size_t stride = ((static_cast<std::size_t>(s.bpp) * kW + 31) / 32) * 4;
  std::string bits(stride * kH, '\0');
  for (int row = 0; row < kH; ++row) {
    // Bottom-up files store the last picture row first, so row 0 holds y = 2.
    int y = s.top_down ? row : kH - 1 - row;
    char* p = bits.data() + static_cast<std::size_t>(row) * stride;
    for (int x = 0; x < kW; ++x) {
      int k = index_at(s, x, y);
      const Rgb& c = kColours[k];
      switch (s.bpp) {
        // The leftmost pixel is the highest bit. The OR relies on the rows starting as zeros.
        case 1: p[x / 8] = static_cast<char>(p[x / 8] | (k << (7 - x % 8))); break;
        case 4: p[x / 2] = static_cast<char>(p[x / 2] | (k << (x % 2 ? 0 : 4))); break;
        case 8: p[x] = static_cast<char>(k); break;
        case 16: {
          unsigned v = s.bitfields ? ((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3)
                                   : ((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3);
          p[2 * x] = static_cast<char>(v & 0xFF);
          p[2 * x + 1] = static_cast<char>(v >> 8);
          break;
        }
        case 24:
          p[3 * x] = static_cast<char>(c.b);
          p[3 * x + 1] = static_cast<char>(c.g);
          p[3 * x + 2] = static_cast<char>(c.r);
          break;
        case 32: {
          unsigned v = s.bitfields ? (c.r | (c.g << 8) | (c.b << 16)) : (c.b | (c.g << 8) | (c.r << 16));
          for (int i = 0; i < 4; ++i) p[4 * x + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
          break;
        }
      }
    }
  }
  if (s.header == Header::Bare) return info + bits;
  std::string file;
  put16(file, 0x4D42);
  put32(file, static_cast<unsigned>(14 + info.size() + bits.size()));
  put32(file, 0);
  // The pixels follow the info string, which by now includes masks and colour table.
  put32(file, static_cast<unsigned>(14 + info.size()));
  return file + info + bits;
}

}  // namespace bmpfixture
