// mkart: draws the game's pictures from their recipes with the layer's own
// GDI and fonts and writes them as 24-bit BMP files into the game folder.
//
//   mkart <recipe folder> <game folder>
//
// Every picture has one look: a dark naval panel with a light frame, and
// Japanese labels in the game's fonts. Button strips get their four frames
// side by side in the order the bitmap button cuts them.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "art_recipe.h"
#include "bmp_write.h"
#include "platform/win32.h"

namespace {

constexpr COLORREF kPanelTop = RGB(24, 44, 78);
constexpr COLORREF kPanelBottom = RGB(10, 22, 44);
constexpr COLORREF kFrameLight = RGB(200, 214, 232);
constexpr COLORREF kFrameDark = RGB(6, 12, 26);
constexpr COLORREF kFaceTop = RGB(64, 96, 140);
constexpr COLORREF kFaceBottom = RGB(34, 58, 96);
constexpr COLORREF kFocusMark = RGB(240, 208, 96);
constexpr COLORREF kDisabledFace = RGB(70, 76, 86);
constexpr COLORREF kDisabledText = RGB(140, 146, 156);

COLORREF rgb_of(std::uint32_t c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

void fill(HDC dc, int x, int y, int w, int h, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  RECT r{x, y, x + w, y + h};
  FillRect(dc, &r, b);
  DeleteObject(b);
}

void gradient(HDC dc, int x, int y, int w, int h, COLORREF top, COLORREF bottom) {
  for (int i = 0; i < h; ++i) {
    const int t = h > 1 ? i * 255 / (h - 1) : 0;
    auto mix = [t](int a, int b) { return static_cast<BYTE>(a + (b - a) * t / 255); };
    fill(dc, x, y + i, w, 1,
         RGB(mix(GetRValue(top), GetRValue(bottom)), mix(GetGValue(top), GetGValue(bottom)),
             mix(GetBValue(top), GetBValue(bottom))));
  }
}

void frame(HDC dc, int x, int y, int w, int h, COLORREF c) {
  fill(dc, x, y, w, 1, c);
  fill(dc, x, y + h - 1, w, 1, c);
  fill(dc, x, y, 1, h, c);
  fill(dc, x + w - 1, y, 1, h, c);
}

HFONT font_of(int size) {
  LOGFONTA lf{};
  // 16 is a character height, 14 and 12 cell heights, as the game's fonts.
  lf.lfHeight = size == 16 ? -16 : size;
  lf.lfWeight = 600;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  std::strcpy(lf.lfFaceName, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");  // ＭＳ ゴシック
  return CreateFontIndirectA(&lf);
}

// Text at (x, y), or centred in the box when x is -1.
void label(HDC dc, const std::string& text, int x, int y, int size, COLORREF colour, const RECT& box) {
  HFONT font = font_of(size);
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  SIZE extent{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  if (x < 0) {
    x = box.left + (box.right - box.left - extent.cx) / 2;
    if (y < 0) y = box.top + (box.bottom - box.top - extent.cy) / 2;
  }
  TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
  SelectObject(dc, old);
  DeleteObject(font);
}

void draw_panel(HDC dc, const art::Picture& p) {
  gradient(dc, 0, 0, p.width, p.height, kPanelTop, kPanelBottom);
  frame(dc, 0, 0, p.width, p.height, kFrameLight);
  frame(dc, 1, 1, p.width - 2, p.height - 2, kFrameDark);
  frame(dc, 3, 3, p.width - 6, p.height - 6, RGB(60, 86, 124));
}

void draw_button(HDC dc, const art::Picture& p, int index, const art::Frame& f) {
  const int x = index * p.frame_width;
  const int w = p.frame_width;
  const int h = p.height;
  const RECT box{x, 0, x + w, h};
  const bool pressed = f.state == "pressed";
  const bool disabled = f.state == "disabled";
  if (disabled) {
    fill(dc, x, 0, w, h, kDisabledFace);
  } else if (pressed) {
    gradient(dc, x, 0, w, h, kFaceBottom, kFaceTop);
  } else {
    gradient(dc, x, 0, w, h, kFaceTop, kFaceBottom);
  }
  // Raised: light above and left; pressed: the other way round.
  const COLORREF hi = pressed ? kFrameDark : kFrameLight;
  const COLORREF lo = pressed ? kFrameLight : kFrameDark;
  fill(dc, x, 0, w, 1, hi);
  fill(dc, x, 0, 1, h, hi);
  fill(dc, x, h - 1, w, 1, lo);
  fill(dc, x + w - 1, 0, 1, h, lo);
  if (f.state == "focus" && w > 6 && h > 6) frame(dc, x + 2, 2, w - 4, h - 4, kFocusMark);
  RECT text_box = box;
  if (pressed) OffsetRect(&text_box, 1, 1);
  label(dc, f.label, -1, -1, p.label_size, disabled ? kDisabledText : RGB(255, 255, 255), text_box);
}

// A menu strip: every row in three columns, normal (the panel's face),
// selected (a gold bar with a dark label) and disabled (grey).
void draw_menu(HDC dc, const art::Picture& p) {
  for (int r = 0; r < p.rows; ++r) {
    const int y = r * art::kMenuRow;
    const int w = art::kMenuColumn;
    const int h = art::kMenuRow;
    gradient(dc, 0, y, w, h, kFaceTop, kFaceBottom);
    gradient(dc, w, y, w, h, RGB(250, 226, 130), kFocusMark);
    fill(dc, 2 * w, y, w, h, kDisabledFace);
    for (int c = 0; c < 3; ++c) {
      fill(dc, c * w, y + h - 1, w, 1, kFrameDark);
      const RECT box{c * w, y, (c + 1) * w, y + h};
      const COLORREF ink = c == 0 ? RGB(255, 255, 255) : c == 1 ? RGB(20, 28, 48) : kDisabledText;
      label(dc, p.items[static_cast<std::size_t>(r)].label, -1, -1, p.label_size, ink, box);
    }
  }
}

bool draw(const art::Picture& p, const std::string& game_dir, std::string* error) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = p.width;
  bi.bmiHeader.biHeight = -p.height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dc || !dib) {
    *error = "cannot make a picture of " + std::to_string(p.width) + " x " + std::to_string(p.height);
    return false;
  }
  HGDIOBJ old = SelectObject(dc, dib);
  if (p.style == "menu") {
    draw_menu(dc, p);
  } else if (p.style == "button") {
    for (std::size_t i = 0; i < p.frames.size(); ++i) draw_button(dc, p, static_cast<int>(i), p.frames[i]);
  } else {
    draw_panel(dc, p);
  }
  for (const art::Box& b : p.boxes) {
    fill(dc, b.x, b.y, b.w, b.h, rgb_of(b.fill));
    frame(dc, b.x, b.y, b.w, b.h, rgb_of(b.frame));
  }
  const RECT whole{0, 0, p.width, p.height};
  for (const art::Label& l : p.labels) label(dc, l.text, l.x, l.y, l.size, rgb_of(l.colour), whole);
  SelectObject(dc, old);

  std::vector<std::uint32_t> read(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
  const int rows = GetDIBits(dc, dib, 0, static_cast<UINT>(p.height), read.data(), &bi, DIB_RGB_COLORS);
  DeleteObject(dib);
  DeleteDC(dc);
  if (rows != p.height) {
    *error = "cannot read the picture back";
    return false;
  }
  std::vector<tools::Rgb> pixels(read.size());
  for (std::size_t i = 0; i < read.size(); ++i) pixels[i] = read[i] & 0xFFFFFF;
  return tools::write_file_atomic(game_dir + "/" + p.path, tools::bmp24_bytes(p.width, p.height, pixels), error);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkart <recipe folder> <game folder>\n");
    return 2;
  }
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(argv[1]))
    if (e.path().extension() == ".art") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  std::vector<art::Picture> pictures;
  for (const std::string& f : files) {
    std::string error;
    if (!art::read_recipes(f, pictures, &error)) {
      std::fprintf(stderr, "mkart: %s\n", error.c_str());
      return 1;
    }
  }
  for (const art::Picture& p : pictures) {
    std::string error;
    if (!draw(p, argv[2], &error)) {
      std::fprintf(stderr, "mkart: %s: %s\n", p.path.c_str(), error.c_str());
      return 1;
    }
  }
  std::printf("mkart: %zu pictures\n", pictures.size());
  return 0;
}
