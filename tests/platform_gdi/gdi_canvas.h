// Small drawing surfaces for the GDI tests: a memory context holding a
// top-down RGB565 DIB section, so pixels can be set and read as raw values.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32.h"

namespace gditest {

struct Canvas {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  std::uint16_t* bits = nullptr;
  int w = 0, h = 0, pitch = 0;

  Canvas(int width, int height, std::uint16_t fill = 0) : w(width), h(height) {
    struct {
      BITMAPINFOHEADER h;
      DWORD masks[3];
    } bi{};
    bi.h.biSize = sizeof(BITMAPINFOHEADER);
    bi.h.biWidth = width;
    bi.h.biHeight = -height;
    bi.h.biPlanes = 1;
    bi.h.biBitCount = 16;
    bi.h.biCompression = BI_BITFIELDS;
    bi.masks[0] = 0xF800;
    bi.masks[1] = 0x07E0;
    bi.masks[2] = 0x001F;
    void* p = nullptr;
    bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<std::uint16_t*>(p);
    pitch = ((width * 2 + 3) / 4) * 2;
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bitmap);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) at(x, y) = fill;
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  std::uint16_t& at(int x, int y) { return bits[y * pitch + x]; }
  std::vector<std::uint16_t> pixels() {
    std::vector<std::uint16_t> out;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) out.push_back(at(x, y));
    return out;
  }
  // Every pixel as a row-major string of '#' where it equals `v`, '.' elsewhere.
  std::string mask(std::uint16_t v) {
    std::string s;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) s += at(x, y) == v ? '#' : '.';
      s += '\n';
    }
    return s;
  }
};

// Exact RGB565 values of a few colours.
constexpr std::uint16_t kBlack = 0x0000;
constexpr std::uint16_t kWhite = 0xFFFF;
constexpr std::uint16_t kRed = 0xF800;
constexpr std::uint16_t kGreen = 0x07E0;
constexpr std::uint16_t kBlue = 0x001F;
constexpr std::uint16_t kMagenta = 0xF81F;

}  // namespace gditest
