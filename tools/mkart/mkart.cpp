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
#include "unit_pictures.h"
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
  const bool pressed = f.state == "pressed" || f.state == "on";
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
  const COLORREF text = disabled ? kDisabledText : f.state == "on" ? kFocusMark : RGB(255, 255, 255);
  label(dc, f.label, -1, -1, p.label_size, text, text_box);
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

void draw_shape(HDC dc, const art::Shape& sh) {
  HPEN pen = CreatePen(PS_SOLID, 1, rgb_of(sh.frame));
  HBRUSH brush = CreateSolidBrush(rgb_of(sh.fill));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, brush);
  if (sh.kind == art::Shape::Polygon) {
    std::vector<POINT> pts;
    for (std::size_t i = 0; i + 1 < sh.pts.size(); i += 2) pts.push_back(POINT{sh.pts[i], sh.pts[i + 1]});
    Polygon(dc, pts.data(), static_cast<int>(pts.size()));
  } else if (sh.kind == art::Shape::Line) {
    MoveToEx(dc, sh.pts[0], sh.pts[1], nullptr);
    LineTo(dc, sh.pts[2], sh.pts[3]);
  } else {
    Ellipse(dc, sh.pts[0], sh.pts[1], sh.pts[0] + sh.pts[2], sh.pts[1] + sh.pts[3]);
  }
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(pen);
  DeleteObject(brush);
}

// Draws `paint` on a w x h picture and writes it as a 24-bit BMP below the
// game folder.
template <typename Paint>
bool render(int w, int h, const std::string& path, Paint paint, std::string* error) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dc || !dib) {
    *error = "cannot make a picture of " + std::to_string(w) + " x " + std::to_string(h);
    return false;
  }
  HGDIOBJ old = SelectObject(dc, dib);
  paint(dc);
  SelectObject(dc, old);
  std::vector<std::uint32_t> read(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  const int rows = GetDIBits(dc, dib, 0, static_cast<UINT>(h), read.data(), &bi, DIB_RGB_COLORS);
  DeleteObject(dib);
  DeleteDC(dc);
  if (rows != h) {
    *error = "cannot read the picture back";
    return false;
  }
  std::vector<tools::Rgb> pixels(read.size());
  for (std::size_t i = 0; i < read.size(); ++i) pixels[i] = read[i] & 0xFFFFFF;
  return tools::write_file_atomic(path, tools::bmp24_bytes(w, h, pixels), error);
}

bool draw(const art::Picture& p, const std::string& game_dir, std::string* error) {
  return render(p.width, p.height, game_dir + "/" + p.path, [&](HDC dc) {
    if (p.style == "menu") {
      draw_menu(dc, p);
    } else if (p.style == "button" || p.style == "toggle") {
      for (std::size_t i = 0; i < p.frames.size(); ++i) draw_button(dc, p, static_cast<int>(i), p.frames[i]);
    } else if (p.style == "fill") {
      fill(dc, 0, 0, p.width, p.height, rgb_of(p.fill));
    } else if (p.style == "black") {
      fill(dc, 0, 0, p.width, p.height, RGB(0, 0, 0));
    } else if (p.style == "sea") {
      gradient(dc, 0, 0, p.width, p.height, RGB(18, 52, 92), RGB(4, 14, 34));
    } else {
      draw_panel(dc, p);
    }
    for (const art::Box& b : p.boxes) {
      fill(dc, b.x, b.y, b.w, b.h, rgb_of(b.fill));
      frame(dc, b.x, b.y, b.w, b.h, rgb_of(b.frame));
    }
    for (const art::Shape& sh : p.shapes) draw_shape(dc, sh);
    const RECT whole{0, 0, p.width, p.height};
    for (const art::Label& l : p.labels) label(dc, l.text, l.x, l.y, l.size, rgb_of(l.colour), whole);
  }, error);
}

void polygon(HDC dc, const std::vector<POINT>& pts, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  HPEN pen = CreatePen(PS_SOLID, 1, c);
  HGDIOBJ ob = SelectObject(dc, b);
  HGDIOBJ op = SelectObject(dc, pen);
  Polygon(dc, pts.data(), static_cast<int>(pts.size()));
  SelectObject(dc, ob);
  SelectObject(dc, op);
  DeleteObject(b);
  DeleteObject(pen);
}

// A side view of the unit: hull and superstructure for ships, fuselage and
// wings for aircraft, in a dark grey on the sky.
void silhouette(HDC dc, int shape) {
  const COLORREF hull = RGB(52, 58, 66);
  const COLORREF top = RGB(78, 86, 96);
  switch (shape) {
    case art::kCarrier:
      polygon(dc, {{40, 104}, {424, 104}, {404, 128}, {64, 128}}, hull);
      polygon(dc, {{30, 96}, {434, 96}, {434, 104}, {30, 104}}, top);
      polygon(dc, {{300, 70}, {330, 70}, {330, 96}, {300, 96}}, top);
      break;
    case art::kWarship:
      polygon(dc, {{30, 104}, {440, 104}, {410, 128}, {60, 128}}, hull);
      polygon(dc, {{170, 70}, {260, 70}, {280, 104}, {150, 104}}, top);
      polygon(dc, {{205, 40}, {220, 40}, {220, 70}, {205, 70}}, top);
      polygon(dc, {{90, 96}, {130, 96}, {130, 104}, {90, 104}}, top);
      polygon(dc, {{320, 96}, {360, 96}, {360, 104}, {320, 104}}, top);
      break;
    case art::kMerchant:
      polygon(dc, {{60, 100}, {410, 100}, {390, 128}, {80, 128}}, hull);
      polygon(dc, {{300, 70}, {360, 70}, {360, 100}, {300, 100}}, top);
      polygon(dc, {{150, 50}, {156, 50}, {156, 100}, {150, 100}}, top);
      break;
    case art::kSubmarine:
      polygon(dc, {{40, 112}, {420, 112}, {440, 120}, {420, 128}, {60, 128}}, hull);
      polygon(dc, {{200, 92}, {250, 92}, {256, 112}, {194, 112}}, top);
      break;
    case art::kFighter:
      polygon(dc, {{120, 84}, {340, 80}, {370, 88}, {340, 96}, {120, 92}}, hull);
      polygon(dc, {{200, 88}, {260, 88}, {240, 130}, {220, 130}}, top);
      polygon(dc, {{128, 88}, {148, 88}, {136, 60}, {126, 60}}, top);
      break;
    case art::kFloatplane:
    case art::kFlyingBoat:
      polygon(dc, {{100, 80}, {360, 76}, {390, 86}, {360, 98}, {100, 90}}, hull);
      polygon(dc, {{190, 84}, {270, 84}, {250, 40}, {210, 40}}, top);
      polygon(dc, {{160, 120}, {300, 120}, {290, 128}, {170, 128}}, top);
      break;
    default:  // bombers
      polygon(dc, {{80, 84}, {370, 80}, {404, 88}, {370, 98}, {80, 92}}, hull);
      polygon(dc, {{180, 88}, {280, 88}, {250, 150}, {210, 150}}, top);
      polygon(dc, {{180, 84}, {280, 84}, {250, 24}, {210, 24}}, top);
      polygon(dc, {{88, 88}, {112, 88}, {98, 56}, {86, 56}}, top);
      break;
  }
}

bool draw_unit(const art::UnitPicture& u, const std::string& game_dir, std::string* error) {
  const int w = art::kUnitWidth;
  const int h = art::kUnitHeight;
  return render(w, h, game_dir + "/" + u.path, [&](HDC dc) {
    const bool ship = u.shape <= art::kSubmarine;
    gradient(dc, 0, 0, w, ship ? 118 : h, RGB(150, 178, 206), RGB(206, 220, 232));
    if (ship) gradient(dc, 0, 118, w, h - 118, RGB(40, 72, 110), RGB(16, 34, 60));
    silhouette(dc, u.shape);
    frame(dc, 0, 0, w, h, kFrameDark);
    const RECT whole{0, 0, w, h};
    label(dc, u.name, 12, h - 24, 16, RGB(255, 255, 255), whole);
  }, error);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: mkart <recipe folder> <game folder> [<scenario folder>]\n");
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
  // The unit pictures of the data sheets, from the scenario's tables.
  std::vector<art::UnitPicture> units;
  if (argc == 4) {
    std::string error;
    if (!art::read_unit_pictures(argv[3], units, &error)) {
      std::fprintf(stderr, "mkart: %s\n", error.c_str());
      return 1;
    }
    for (const art::UnitPicture& u : units) {
      if (!draw_unit(u, argv[2], &error)) {
        std::fprintf(stderr, "mkart: %s: %s\n", u.path.c_str(), error.c_str());
        return 1;
      }
    }
  }
  std::printf("mkart: %zu pictures, %zu unit pictures\n", pictures.size(), units.size());
  return 0;
}
