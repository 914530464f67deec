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


// ---- the tactical game's pictures ----------------------------------------------------------
// Sprites, hex tiles and effects are keyed by magenta, which the game leaves
// out when it draws them.

constexpr COLORREF kKey = RGB(255, 0, 255);

struct Pt {
  double x, y;
};

// A shape drawn nose up around (0, 0), turned to a facing: 0 west, 1 south,
// 2 east, 3 north.
std::vector<POINT> turned(const std::vector<Pt>& pts, int facing, int cx, int cy) {
  std::vector<POINT> out;
  for (const Pt& p : pts) {
    double x = p.x, y = p.y;
    switch (facing) {
      case 0: std::swap(x, y), y = -y; break;             // (y, -x)
      case 1: x = -x, y = -y; break;
      case 2: std::swap(x, y), x = -x; break;             // (-y, x)
      default: break;
    }
    out.push_back(POINT{cx + static_cast<int>(x), cy + static_cast<int>(y)});
  }
  return out;
}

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

enum SpriteShape { kSpFighter, kSpBomber, kSpFloat, kSpBoat, kSpCarrier, kSpBattleship, kSpCruiser,
                   kSpDestroyer, kSpEscort, kSpMerchant, kSpSubmarine, kSpTorpedo };

void sprite_frame(HDC dc, int shape, int side, int facing, int x0) {
  const int cx = x0 + 24, cy = 24;
  const COLORREF body = side ? RGB(150, 170, 200) : RGB(170, 170, 160);
  const COLORREF mark = side_colour(side);
  auto poly = [&](const std::vector<Pt>& pts, COLORREF c) { polygon(dc, turned(pts, facing, cx, cy), c); };
  switch (shape) {
    case kSpFighter:
    case kSpBomber:
    case kSpFloat:
    case kSpBoat: {
      const double k = shape == kSpFighter ? 0.7 : shape == kSpFloat ? 0.8 : 1.0;
      poly({{-2 * k, -18 * k}, {2 * k, -18 * k}, {3 * k, 16 * k}, {-3 * k, 16 * k}}, body);          // fuselage
      poly({{-20 * k, -4 * k}, {20 * k, -4 * k}, {20 * k, 2 * k}, {-20 * k, 2 * k}}, body);          // wings
      poly({{-8 * k, 12 * k}, {8 * k, 12 * k}, {8 * k, 16 * k}, {-8 * k, 16 * k}}, body);            // tail
      poly({{-12 * k, -4 * k}, {-8 * k, -4 * k}, {-8 * k, 2 * k}, {-12 * k, 2 * k}}, mark);
      poly({{8 * k, -4 * k}, {12 * k, -4 * k}, {12 * k, 2 * k}, {8 * k, 2 * k}}, mark);
      if (shape == kSpFloat) {
        poly({{-7, -8}, {-5, -8}, {-5, 6}, {-7, 6}}, RGB(230, 230, 230));
        poly({{5, -8}, {7, -8}, {7, 6}, {5, 6}}, RGB(230, 230, 230));
      }
      if (shape == kSpBomber || shape == kSpBoat) {
        poly({{-14, -6}, {-10, -6}, {-10, -12}, {-14, -12}}, body);  // engines
        poly({{10, -6}, {14, -6}, {14, -12}, {10, -12}}, body);
      }
      break;
    }
    case kSpTorpedo:
      poly({{-1, -10}, {1, -10}, {1, 10}, {-1, 10}}, RGB(240, 240, 240));
      poly({{-3, 8}, {3, 8}, {3, 11}, {-3, 11}}, RGB(200, 200, 200));
      break;
    default: {
      // Hulls by length and beam.
      double len = 20, beam = 5;
      if (shape == kSpCarrier) len = 22, beam = 6;
      if (shape == kSpBattleship) len = 22, beam = 6;
      if (shape == kSpCruiser) len = 19, beam = 5;
      if (shape == kSpDestroyer) len = 15, beam = 3.5;
      if (shape == kSpEscort) len = 12, beam = 3.5;
      if (shape == kSpMerchant) len = 15, beam = 5;
      if (shape == kSpSubmarine) len = 15, beam = 3;
      poly({{0, -len}, {beam, -len + 8}, {beam, len - 2}, {beam - 2, len}, {-beam + 2, len}, {-beam, len - 2},
            {-beam, -len + 8}},
           shape == kSpSubmarine ? RGB(60, 66, 74) : body);
      if (shape == kSpCarrier) {
        poly({{-beam - 1, -len + 4}, {beam + 1, -len + 4}, {beam + 1, len - 1}, {-beam - 1, len - 1}}, RGB(150, 120, 80));
        poly({{beam - 1, -4}, {beam + 1, -4}, {beam + 1, 4}, {beam - 1, 4}}, body);
        poly({{-1, -len + 6}, {1, -len + 6}, {1, len - 3}, {-1, len - 3}}, RGB(230, 230, 230));
      } else if (shape == kSpMerchant) {
        poly({{-3, 4}, {3, 4}, {3, 10}, {-3, 10}}, RGB(230, 230, 220));
      } else if (shape != kSpSubmarine) {
        poly({{-2, -6}, {2, -6}, {2, 4}, {-2, 4}}, RGB(110, 110, 110));
        poly({{-1.5, -len + 9}, {1.5, -len + 9}, {1.5, -len + 13}, {-1.5, -len + 13}}, RGB(90, 90, 90));
      } else {
        poly({{-1.5, -3}, {1.5, -3}, {1.5, 3}, {-1.5, 3}}, RGB(100, 106, 114));
      }
      poly({{-beam, len - 6}, {beam, len - 6}, {beam, len - 4}, {-beam, len - 4}}, mark);
      break;
    }
  }
}

bool draw_sprite(const std::string& game_dir, const std::string& path, int shape, int side, std::string* error) {
  return render(192, 48, game_dir + "/" + path, [&](HDC dc) {
    fill(dc, 0, 0, 192, 48, kKey);
    for (int f = 0; f < 4; ++f) sprite_frame(dc, shape, side, f, f * 48);
  }, error);
}

// The category of every aircraft type 0-99 of both sides (-1 unused).
bool aircraft_categories(const std::string& scenario_dir, int out[2][100], std::string* error) {
  for (int s = 0; s < 2; ++s)
    for (int t = 0; t < 100; ++t) out[s][t] = -1;
  const std::string path = scenario_dir + "/aircraft_types.tsv";
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) {
    *error = path + ": cannot be read";
    return false;
  }
  char line[4096];
  int side_col = -1, type_col = -1, cat_col = -1;
  while (std::fgets(line, sizeof line, f)) {
    if (line[0] == '#' || line[0] == '\n') continue;
    std::vector<std::string> cells;
    std::string cell;
    for (const char* p = line; *p && *p != '\n' && *p != '\r'; ++p) {
      if (*p == '\t') cells.push_back(cell), cell.clear();
      else cell += *p;
    }
    cells.push_back(cell);
    if (side_col < 0) {
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == "side") side_col = static_cast<int>(i);
        if (cells[i] == "type") type_col = static_cast<int>(i);
        if (cells[i] == "category") cat_col = static_cast<int>(i);
      }
      if (side_col < 0 || type_col < 0 || cat_col < 0) {
        std::fclose(f);
        *error = path + ": no side, type or category column";
        return false;
      }
      continue;
    }
    const int need = std::max({side_col, type_col, cat_col});
    if (static_cast<int>(cells.size()) <= need) continue;
    const int s = std::atoi(cells[static_cast<std::size_t>(side_col)].c_str());
    const int t = std::atoi(cells[static_cast<std::size_t>(type_col)].c_str());
    if (s >= 0 && s < 2 && t >= 0 && t < 100) out[s][t] = std::atoi(cells[static_cast<std::size_t>(cat_col)].c_str());
  }
  std::fclose(f);
  return true;
}

int aircraft_shape(int category) {
  switch (category) {
    case 0: case 1: case 2: return kSpFighter;
    case 8: case 9: return kSpFloat;
    case 10: case 11: return kSpBoat;
    default: return kSpBomber;
  }
}

bool draw_tactical(const std::string& game_dir, const std::string& scenario_dir, int* count, std::string* error) {
  int categories[2][100];
  if (!aircraft_categories(scenario_dir, categories, error)) return false;
  char path[96];
  for (int s = 0; s < 2; ++s)
    for (int t = 0; t < 100; ++t) {
      std::snprintf(path, sizeof path, "tactics/unitbmp/air/%s/%03d.bmp", s ? "af_air" : "jp_air", t);
      // An unused type still gets a picture, a fighter's.
      if (!draw_sprite(game_dir, path, aircraft_shape(std::max(0, categories[s][t])), s, error)) return false;
      ++*count;
    }
  struct Ship {
    const char* name;
    int shape, side;
  };
  const Ship ships[] = {{"KUBO_J", kSpCarrier, 0},    {"KUBO_R", kSpCarrier, 1},    {"SEN_J", kSpBattleship, 0},
                        {"SEN_R", kSpBattleship, 1},  {"JUN_J", kSpCruiser, 0},     {"JUN_R", kSpCruiser, 1},
                        {"KUCHI_J", kSpDestroyer, 0}, {"KUCHI_R", kSpDestroyer, 1}, {"KAI_J", kSpEscort, 0},
                        {"YUSO_J", kSpMerchant, 0},   {"YUSO_R", kSpMerchant, 1},   {"SS_J", kSpSubmarine, 0},
                        {"SS_R", kSpSubmarine, 1}};
  for (const Ship& sh : ships) {
    std::snprintf(path, sizeof path, "tactics/unitbmp/ship/%s.bmp", sh.name);
    if (!draw_sprite(game_dir, path, sh.shape, sh.side, error)) return false;
    ++*count;
  }
  if (!draw_sprite(game_dir, "tactics/unitbmp/torpedo/000.bmp", kSpTorpedo, 0, error)) return false;
  // The combat marker: crossed red bars.
  if (!render(192, 48, game_dir + "/tactics/unitbmp/combat/000.bmp", [&](HDC dc) {
        fill(dc, 0, 0, 192, 48, kKey);
        for (int f = 0; f < 4; ++f) {
          polygon(dc, {{f * 48 + 10, 8}, {f * 48 + 14, 8}, {f * 48 + 38, 40}, {f * 48 + 34, 40}}, RGB(230, 40, 30));
          polygon(dc, {{f * 48 + 34, 8}, {f * 48 + 38, 8}, {f * 48 + 14, 40}, {f * 48 + 10, 40}}, RGB(230, 40, 30));
        }
      }, error))
    return false;
  *count += 2;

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
  // The tactical game's sprites, hex tiles and effects.
  int tactical = 0;
  if (argc == 4) {
    std::string error;
    if (!draw_tactical(argv[2], argv[3], &tactical, &error)) {
      std::fprintf(stderr, "mkart: %s\n", error.c_str());
      return 1;
    }
  }
  std::printf("mkart: %zu pictures, %zu unit pictures, %d tactical pictures\n", pictures.size(), units.size(), tactical);
  return 0;
}
