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
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The pixels of a 24-bit BMP as the picture converter writes it (bottom-up
// rows padded to four bytes), 0x00RRGGBB top row first; empty when the file
// is not one of w x h.
std::vector<std::uint32_t> read_bmp24(const std::string& path, int w, int h) {
  std::ifstream in(path, std::ios::binary);
  const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u = [&](std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int k = n - 1; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(k)]);
    return v;
  };
  if (s.size() < 54 || s.compare(0, 2, "BM") != 0 || u(28, 2) != 24) return {};
  if (static_cast<int>(u(18, 4)) != w || static_cast<int>(u(22, 4)) != h) return {};
  const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t{3};
  const std::size_t off = u(10, 4);
  if (s.size() < off + stride * static_cast<std::size_t>(h)) return {};
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
          u(off + stride * static_cast<std::size_t>(h - 1 - y) + static_cast<std::size_t>(x) * 3, 3);
  return px;
}

// Draws `paint` on a w x h picture (over `under`, w x h pixels, when given)
// and writes it as a 24-bit BMP below the game folder.
template <typename Paint>
bool render(int w, int h, const std::string& path, Paint paint, std::string* error,
            const std::vector<std::uint32_t>* under = nullptr) {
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
  if (under) std::memcpy(bits, under->data(), under->size() * sizeof(std::uint32_t));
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
  // A rendered scene (tools/mkrender.py, converted before the recipes are
  // drawn) under the recipe's captions.
  std::vector<std::uint32_t> under;
  if (p.style == "rendered") {
    under = read_bmp24(game_dir + "/" + p.path, p.width, p.height);
    if (under.empty()) {
      *error = p.path + ": no rendered picture of " + std::to_string(p.width) + " x " + std::to_string(p.height) +
               " to draw on (content/render/manifest.tsv)";
      return false;
    }
  }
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
    } else if (p.style == "rendered") {
      // the rendered scene is already there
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
  }, error, under.empty() ? nullptr : &under);
}

// ---- the tactical game's pictures ----------------------------------------------------------
// Hex tiles and effects are keyed by magenta, which the game leaves
// out when it draws them.

constexpr COLORREF kKey = RGB(255, 0, 255);

void disc(HDC dc, int x, int y, int w, int h, COLORREF fill_c, COLORREF frame_c) {
  HPEN pen = CreatePen(PS_SOLID, 1, frame_c);
  HBRUSH brush = CreateSolidBrush(fill_c);
  HGDIOBJ op = SelectObject(dc, pen);
  HGDIOBJ ob = SelectObject(dc, brush);
  Ellipse(dc, x, y, x + w, y + h);
  SelectObject(dc, op);
  SelectObject(dc, ob);
  DeleteObject(pen);
  DeleteObject(brush);
}

void outline(HDC dc, const std::vector<POINT>& pts, COLORREF c, int width = 1) {
  HPEN pen = CreatePen(PS_SOLID, width, c);
  HGDIOBJ op = SelectObject(dc, pen);
  std::vector<POINT> closed = pts;
  closed.push_back(pts.front());
  Polyline(dc, closed.data(), static_cast<int>(closed.size()));
  SelectObject(dc, op);
  DeleteObject(pen);
}

// The 48 x 48 hex with 12 pixels of slanted top and bottom, at (x, y).
std::vector<POINT> hex_at(int x, int y, int inset = 0) {
  return {{x + 24, y + inset}, {x + 47 - inset, y + 12 + inset / 2}, {x + 47 - inset, y + 36 - inset / 2},
          {x + 24, y + 47 - inset}, {x + inset, y + 36 - inset / 2}, {x + inset, y + 12 + inset / 2}};
}

COLORREF side_colour(int side) { return side ? RGB(70, 110, 200) : RGB(210, 60, 50); }

bool draw_tactical(const std::string& game_dir, int* count, std::string* error) {
  // Hex tiles of the main view: row 0 the route mark, the grid outline and
  // the in-range mark; rows 1 and 2 the installations of the Japanese and
  // the Allied side (airfield, port, factory, defences).
  auto installation = [&](HDC dc, int kind, int side, int x, int y, int size) {
    const COLORREF c = side_colour(side);
    const int u = size;  // the tile's edge
    auto r = [&](double a, double b, double w, double h, COLORREF k) {
      fill(dc, x + static_cast<int>(a * u), y + static_cast<int>(b * u), std::max(1, static_cast<int>(w * u)),
           std::max(1, static_cast<int>(h * u)), k);
    };
    switch (kind) {
      case 0:  // airfield: a runway across
        r(0.15, 0.42, 0.7, 0.16, RGB(90, 90, 90));
        r(0.45, 0.2, 0.1, 0.6, RGB(90, 90, 90));
        r(0.2, 0.2, 0.2, 0.12, c);
        break;
      case 1:  // port: two piers
        r(0.2, 0.3, 0.6, 0.1, RGB(120, 100, 70));
        r(0.3, 0.3, 0.1, 0.45, RGB(120, 100, 70));
        r(0.6, 0.3, 0.1, 0.45, RGB(120, 100, 70));
        r(0.45, 0.6, 0.12, 0.12, c);
        break;
      case 2:  // factory: a hall and its chimney
        r(0.2, 0.45, 0.6, 0.3, RGB(140, 130, 120));
        r(0.65, 0.2, 0.1, 0.25, RGB(100, 90, 80));
        r(0.3, 0.52, 0.15, 0.12, c);
        break;
      default:  // defences: a gun emplacement
        disc(dc, x + u * 3 / 10, y + u * 3 / 10, u * 4 / 10, u * 4 / 10, RGB(110, 110, 90), RGB(60, 60, 50));
        r(0.48, 0.12, 0.06, 0.3, RGB(60, 60, 50));
        r(0.42, 0.42, 0.16, 0.16, c);
        break;
    }
  };
  if (!render(192, 144, game_dir + "/tactics/hexBig.bmp", [&](HDC dc) {
        fill(dc, 0, 0, 192, 144, kKey);
        disc(dc, 18, 18, 12, 12, RGB(250, 220, 60), RGB(120, 90, 20));     // route
        outline(dc, hex_at(48, 0), RGB(150, 170, 190));                     // grid
        outline(dc, hex_at(96, 0, 3), RGB(120, 240, 255));                  // in range
        outline(dc, hex_at(96, 0, 4), RGB(120, 240, 255));
        for (int side = 0; side < 2; ++side)
          for (int k = 0; k < 4; ++k) installation(dc, k, side, k * 48, 48 + side * 48, 48);
      }, error))
    return false;
  for (int big = 0; big < 2; ++big) {
    const int t = big ? 4 : 6;  // the mini map's hex on a 48 x 48 and on a 32 x 32 map
    if (!render(4 * t, 3 * t, game_dir + (big ? "/tactics/hexMini_l.bmp" : "/tactics/hexMini_s.bmp"), [&](HDC dc) {
          fill(dc, 0, 0, 4 * t, 3 * t, kKey);
          fill(dc, 0, 0, t, t, RGB(255, 70, 50));
          fill(dc, t, 0, t, t, RGB(90, 150, 255));
          for (int side = 0; side < 2; ++side)
            for (int k = 0; k < 4; ++k) fill(dc, k * t + t / 4, (1 + side) * t + t / 4, std::max(1, t / 2), std::max(1, t / 2),
                                            side ? RGB(40, 70, 160) : RGB(160, 40, 30));
        }, error))
      return false;
  }
  *count += 3;

  // Effects, frames stacked down: an explosion of eight frames (the
  // other, explode_2.bmp, is a recipe of air_battles.art, which the strike
  // screens share), the selection marker and the combat marker of five.
  {
    const int e = 0;
    if (!render(48, 384, game_dir + "/tactics/effect/explode_1.bmp", [&](HDC dc) {
          fill(dc, 0, 0, 48, 384, kKey);
          for (int f = 0; f < 8; ++f) {
            const int y = f * 48;
            const int grow = f < 4 ? 8 + f * 8 : 40 - (f - 4) * 6;
            const int r = e ? grow * 3 / 4 : grow;
            const COLORREF outer = f < 5 ? (e ? RGB(230, 140, 40) : RGB(255, 120, 20)) : RGB(110, 100, 96);
            const COLORREF inner = f < 4 ? RGB(255, 240, 120) : f < 6 ? RGB(230, 120, 40) : RGB(70, 66, 64);
            disc(dc, 24 - r / 2, y + 24 - r / 2, r, r, outer, outer);
            disc(dc, 24 - r / 4, y + 24 - r / 4, r / 2 + 1, r / 2 + 1, inner, inner);
          }
        }, error))
      return false;
  }
  for (int e = 0; e < 2; ++e) {
    if (!render(48, 240, game_dir + (e ? "/tactics/effect/batUnit.bmp" : "/tactics/effect/selUnit.bmp"), [&](HDC dc) {
          fill(dc, 0, 0, 48, 240, kKey);
          static const int glow[5] = {255, 215, 175, 135, 95};
          for (int f = 0; f < 5; ++f) {
            const int g = glow[f];
            const COLORREF c = e ? RGB(g, 40, 30) : RGB(g, g, 60);
            outline(dc, hex_at(0, f * 48, 1), c);
            outline(dc, hex_at(0, f * 48, 2), c);
          }
        }, error))
      return false;
  }
  *count += 3;
  return true;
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
  // The tactical game's hex tiles and effects.
  int tactical = 0;
  std::string error;
  if (!draw_tactical(argv[2], &tactical, &error)) {
    std::fprintf(stderr, "mkart: %s\n", error.c_str());
    return 1;
  }
  std::printf("mkart: %zu pictures, %d tactical pictures\n", pictures.size(), tactical);
  return 0;
}
