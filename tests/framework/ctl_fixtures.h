// Small pictures for the background and button tests: 24-bit bitmap files
// written by hand, and pixel reads of a bitmap through a memory context.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "kv_gdi.h"
#include "platform/win32.h"

namespace ctlfix {

// A bottom-up 24-bit bitmap file whose pixel (x, y) is `colour(x, y)`.
inline std::string bmp24(int w, int h, const std::function<COLORREF(int, int)>& colour) {
  const int stride = (w * 3 + 3) & ~3;
  const std::uint32_t bits = static_cast<std::uint32_t>(stride * h);
  std::string f;
  auto u16 = [&](std::uint32_t v) {
    f += static_cast<char>(v & 0xFF);
    f += static_cast<char>((v >> 8) & 0xFF);
  };
  auto u32 = [&](std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  f += "BM";
  u32(54 + bits);
  u32(0);
  u32(54);
  u32(40);
  u32(static_cast<std::uint32_t>(w));
  u32(static_cast<std::uint32_t>(h));
  u16(1);
  u16(24);
  u32(0);
  u32(bits);
  u32(2835);
  u32(2835);
  u32(0);
  u32(0);
  for (int y = h - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      const COLORREF c = colour(x, y);
      row += static_cast<char>(GetBValue(c));
      row += static_cast<char>(GetGValue(c));
      row += static_cast<char>(GetRValue(c));
    }
    row.resize(static_cast<std::size_t>(stride), '\0');
    f += row;
  }
  return f;
}

// A bitmap selected into its own memory context for drawing and reading.
class Canvas {
 public:
  Canvas(int w, int h, COLORREF fill) : w_(w), h_(h), dc_(nullptr), bitmap_(nullptr, w, h) {
    old_ = dc_.SelectObject(bitmap_.GetHandle());
    dc_.FillBox(0, 0, w - 1, h - 1, fill);
  }
  ~Canvas() { dc_.SelectObject(old_); }
  HDC dc() const { return dc_.GetHandle(); }
  COLORREF at(int x, int y) const { return GetPixel(dc_.GetHandle(), x, y) & 0xFFFFFF; }
  // Number of pixels that differ from the other canvas.
  int diff(const Canvas& o) const {
    int n = 0;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) n += at(x, y) != o.at(x, y);
    return n;
  }
  // Number of pixels of the colour.
  int count(COLORREF c) const {
    int n = 0;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) n += at(x, y) == c;
    return n;
  }

 private:
  int w_, h_;
  kvCMemDC dc_;
  kvCBitmap bitmap_;
  HGDIOBJ old_;
};

// Pixel of a bitmap object.
inline COLORREF pixel_of(HBITMAP b, int x, int y) {
  kvCMemDC dc(nullptr);
  HGDIOBJ old = dc.SelectObject(b);
  const COLORREF c = GetPixel(dc, x, y) & 0xFFFFFF;
  dc.SelectObject(old);
  return c;
}

}  // namespace ctlfix
