/*
 * Turns coastline polygons into a land mask and indexed map pictures. parse_coast yields rings in
 * world kilometres, and land_coverage fills them even-odd with 4 x 4 samples per pixel. Its counts
 * of 0 to 16 feed land_mask, which packs cells of 4 x 4 pixels into bits and then applies the
 * edits, and draw_map, which adds dots for small islands, measures the distance to the coast and
 * picks a palette index per pixel. The functions share no state; land_mask must get the view size
 * its coverage was made for.
 */
#include "world_map.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "projection.h"

namespace world {
namespace {

constexpr double kWorldW = tools::kWorldWidthKm;
constexpr double kWorldH = tools::kWorldHeightKm;

bool fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

// Grid lines of the land mask file.
constexpr int kMaskRowBytes = 62;
// With 62 bytes a row the grid is 496 cells wide and 300 high, or 1984 x 1200 pixels at 4 pixels a
// cell. A view of 1803 x 707 reaches 451 x 177 cells, and the rest stay 0, which is sea.
constexpr int kMaskRows = 300;
constexpr int kMaskCell = 4;

}  // namespace

// expected holds how many points the current polygon still owes: a header sets it, each point
// lowers it, and the next header or the end of the text requires it to be 0. The result is built
// in out and moved to *polys at the very end, so a failed parse leaves the caller's vector alone.
bool parse_coast(const std::string& text, std::vector<Polygon>* polys, std::string* error) {
  std::vector<Polygon> out;
  std::istringstream in(text);
  std::string line;
  int line_no = 0;
  std::size_t expected = 0;
  auto where = [&] { return "line " + std::to_string(line_no) + ": "; };
  while (std::getline(in, line)) {
    ++line_no;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    if (line[0] == 'P') {
      if (expected != 0) return fail(error, where() + "polygon " + std::to_string(out.size()) + " is short");
      char tag = 0;
      long level = 0, count = 0;
      std::string rest;
      // The second extraction succeeds only if something follows the three values, so trailing
      // text is an error. Capping count before the reserve below keeps a wrong header from asking
      // for a huge allocation.
      if (!(ls >> tag >> level >> count) || (ls >> rest) || level < 1 || level > 4 || count < 3 || count > 10000000)
        return fail(error, where() + "expected 'P level count'");
      out.push_back({static_cast<int>(level), {}});
      out.back().pts.reserve(static_cast<std::size_t>(count));
      expected = static_cast<std::size_t>(count);
      continue;
    }
    double x = 0, y = 0;
    std::string rest;
    if (expected == 0) return fail(error, where() + "point outside a polygon");
    if (!(ls >> x >> y) || (ls >> rest) || !std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 ||
        std::fabs(y) > 1e6)
      return fail(error, where() + "expected 'x y'");
    out.back().pts.push_back({x, y});
    --expected;
  }
  if (expected != 0) return fail(error, "the last polygon is short");
  if (out.empty()) return fail(error, "no polygons");
  *polys = std::move(out);
  return true;
}

bool read_coast(const std::string& path, std::vector<Polygon>* polys, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return fail(error, path + ": cannot be read");
  std::stringstream ss;
  ss << f.rdbuf();
  std::string why;
  if (!parse_coast(ss.str(), polys, &why)) return fail(error, path + ": " + why);
  return true;
}

// Scanline fill: each sample row collects its crossings with the active edges, sorts them and
// fills between the 1st and 2nd, the 3rd and 4th and so on. Polygon levels play no part; a lake
// inside land adds two crossings and so cuts a hole.
std::vector<std::uint8_t> land_coverage(const std::vector<Polygon>& polys, int w, int h) {
  const int cols = w * kSub;
  const int rows = h * kSub;
  const double sx = cols / kWorldW;
  const double sy = rows / kWorldH;
  struct Edge {
    double x0, y0, dxdy;
    int r1;  // last sample row the edge crosses
  };
  // Edges in sample space, bucketed by the first sample row they cross: a
  // row r samples at y = r + 0.5 and meets the edges with y0 <= y < y1.
  std::vector<std::vector<Edge>> start(static_cast<std::size_t>(rows));
  for (const Polygon& p : polys) {
    const std::size_t n = p.pts.size();
    for (std::size_t i = 0; i < n; ++i) {
      Point a{p.pts[i].x * sx, p.pts[i].y * sy};
      Point b{p.pts[(i + 1) % n].x * sx, p.pts[(i + 1) % n].y * sy};
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      // Rows are half-open so that a vertex shared by two edges counts once. An edge from y 2.5 to
      // 5.5 gets r0 = 2 and r1 = 4; row 5, sampled at exactly 5.5, belongs to the edge that goes
      // on from there.
      int r0 = static_cast<int>(std::ceil(a.y - 0.5));
      const int r1 = static_cast<int>(std::ceil(b.y - 0.5)) - 1;
      // Only the first row is clipped. The edge keeps its true start point, so x at row 0 is still
      // worked out along the original line.
      r0 = std::max(r0, 0);
      if (r0 > r1 || r0 >= rows) continue;
      start[static_cast<std::size_t>(r0)].push_back({a.x, a.y, (b.x - a.x) / (b.y - a.y), r1});
    }
  }
  std::vector<std::uint8_t> cover(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  std::vector<Edge> active;
  std::vector<double> xs;
  std::vector<int> diff(static_cast<std::size_t>(cols) + 1);
  for (int r = 0; r < rows; ++r) {
    active.erase(std::remove_if(active.begin(), active.end(), [r](const Edge& e) { return e.r1 < r; }),
                 active.end());
    const auto& fresh = start[static_cast<std::size_t>(r)];
    active.insert(active.end(), fresh.begin(), fresh.end());
    if (active.empty()) continue;
    const double y = r + 0.5;
    xs.clear();
    for (const Edge& e : active) xs.push_back(e.x0 + (y - e.y0) * e.dxdy);
    std::sort(xs.begin(), xs.end());
    std::fill(diff.begin(), diff.end(), 0);
    bool any = false;
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Sample columns c with xs[i] <= c + 0.5 < xs[i + 1].
      const double a = std::clamp(std::ceil(xs[i] - 0.5), 0.0, static_cast<double>(cols));
      const double b = std::clamp(std::ceil(xs[i + 1] - 0.5), 0.0, static_cast<double>(cols));
      if (a >= b) continue;
      // Spans go in as +1 at the start and -1 at the end; the running sum below is above 0 exactly
      // inside a span. A pixel gathers at most 4 samples from each of 4 rows, so 16.
      ++diff[static_cast<std::size_t>(a)];
      --diff[static_cast<std::size_t>(b)];
      any = true;
    }
    if (!any) continue;
    std::uint8_t* out = &cover[static_cast<std::size_t>(r / kSub) * static_cast<std::size_t>(w)];
    int run = 0;
    for (int c = 0; c < cols; ++c) {
      run += diff[static_cast<std::size_t>(c)];
      if (run > 0) ++out[c / kSub];
    }
  }
  return cover;
}

bool parse_mask_edits(const std::string& text, std::vector<MaskEdit>* edits, std::string* error) {
  std::vector<MaskEdit> out;
  std::istringstream in(text);
  std::string line;
  int line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    const std::size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream ls(line);
    std::string kind;
    if (!(ls >> kind)) continue;
    MaskEdit e;
    std::vector<double> v;
    double d = 0;
    while (ls >> d) v.push_back(d);
    // Reading stops at the first word that is not a number; eof is then not set, which tells 'sea
    // 10 x' from a line that simply ended.
    if ((kind != "sea" && kind != "land") || !ls.eof() || (v.size() != 2 && v.size() != 4))
      return fail(error, "line " + std::to_string(line_no) + ": expected 'sea|land lat lon [lat lon]'");
    for (double x : v)
      if (!std::isfinite(x) || std::fabs(x) > 720) return fail(error, "line " + std::to_string(line_no) + ": bad angle");
    e.land = kind == "land";
    e.lat1 = e.lat2 = v[0];
    e.lon1 = e.lon2 = v[1];
    if (v.size() == 4) {
      e.lat2 = v[2];
      e.lon2 = v[3];
    }
    out.push_back(e);
  }
  *edits = std::move(out);
  return true;
}

// wide_coverage must hold w * h counts as land_coverage returns them. Cells are decided first and
// edits drawn over them in file order, so a later edit wins where two cross.
std::vector<std::uint8_t> land_mask(const std::vector<std::uint8_t>& wide_coverage, int w, int h,
                                    const std::vector<MaskEdit>& edits) {
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(kMaskRowBytes) * kMaskRows, 0);
  auto set_cell = [&](int cx, int cy, bool land) {
    if (cx < 0 || cy < 0 || cx >= kMaskRowBytes * 8 || cy >= kMaskRows) return;
    std::uint8_t& byte = mask[static_cast<std::size_t>(cx / 8 + cy * kMaskRowBytes)];
    // Bit 0 is the leftmost cell of a byte: cell 10 in row 2 is byte 1 + 2 * 62 = 125, bit 2.
    const auto bit = static_cast<std::uint8_t>(1u << (cx % 8));
    byte = static_cast<std::uint8_t>(land ? (byte | bit) : (byte & ~bit));
  };
  for (int cy = 0; cy < kMaskRows; ++cy) {
    for (int cx = 0; cx < kMaskRowBytes * 8; ++cx) {
      int sum = 0;
      for (int y = cy * kMaskCell; y < (cy + 1) * kMaskCell && y < h; ++y)
        for (int x = cx * kMaskCell; x < (cx + 1) * kMaskCell && x < w; ++x)
          sum += wide_coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
      // A full cell has 16 pixels of 16 samples, 256 in all, and needs 128. Pixels past the view's
      // edge add nothing but the threshold stays, so they count as sea.
      if (2 * sum >= kMaskCell * kMaskCell * kSamples) set_cell(cx, cy, true);
    }
  }
  for (const MaskEdit& e : edits) {
    const tools::WorldPoint a = tools::project(e.lat1, e.lon1);
    const tools::WorldPoint b = tools::project(e.lat2, e.lon2);
    auto cell_x = [&](double x) { return static_cast<int>(std::floor(x * w / kWorldW)) / kMaskCell; };
    auto cell_y = [&](double y) { return static_cast<int>(std::floor(y * h / kWorldH)) / kMaskCell; };
    int x0 = cell_x(a.x), y0 = cell_y(a.y);
    const int x1 = cell_x(b.x), y1 = cell_y(b.y);
    // Bresenham over the cells, both ends included.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int stx = x0 < x1 ? 1 : -1, sty = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      // Set before the end test, so an edit with one point still marks its cell. Both steps below
      // can happen in one round, and then the next cell touches this one only at a corner.
      set_cell(x0, y0, e.land);
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += stx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sty;
      }
    }
  }
  return mask;
}

namespace {

// Distance in kilometres from every pixel to the nearest source pixel
// (two-pass chamfer with the view's pixel size in x and y).
std::vector<float> distance_km(const std::vector<bool>& source, int w, int h) {
  // Step costs in kilometres: on the 1803 x 707 view about 14.4 across, 17.0 down and 22.3
  // diagonally. Sums of such steps approximate the straight distance.
  const float ax = static_cast<float>(kWorldW / w);
  const float ay = static_cast<float>(kWorldH / h);
  const float ad = std::hypot(ax, ay);
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> d(source.size());
  for (std::size_t i = 0; i < d.size(); ++i) d[i] = source[i] ? 0.0f : inf;
  auto at = [&](int x, int y) -> float& { return d[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]; };
  // The first pass carries distances from the left and from the row above, the second from the
  // right and from the row below. Each reads neighbours it has already updated, so the loop
  // directions matter.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float v = at(x, y);
      if (x > 0) v = std::min(v, at(x - 1, y) + ax);
      if (y > 0) {
        v = std::min(v, at(x, y - 1) + ay);
        if (x > 0) v = std::min(v, at(x - 1, y - 1) + ad);
        if (x + 1 < w) v = std::min(v, at(x + 1, y - 1) + ad);
      }
      at(x, y) = v;
    }
  for (int y = h - 1; y >= 0; --y)
    for (int x = w - 1; x >= 0; --x) {
      float v = at(x, y);
      if (x + 1 < w) v = std::min(v, at(x + 1, y) + ax);
      if (y + 1 < h) {
        v = std::min(v, at(x, y + 1) + ay);
        if (x + 1 < w) v = std::min(v, at(x + 1, y + 1) + ad);
        if (x > 0) v = std::min(v, at(x - 1, y + 1) + ad);
      }
      at(x, y) = v;
    }
  return d;
}

// Islands smaller than this many pixels across are drawn as a round dot of
// the given radius, so that every atoll of the theatre shows.
constexpr double kMinIslandPx = 2.5;

double dot_radius_px(int w) { return w >= 3000 ? 2.0 : w >= 1000 ? 1.5 : 0.75; }

// Works on the coverage before draw_map thresholds it. The mask in main is made from plain
// land_coverage, so these dots appear in the pictures only.
void add_island_dots(const std::vector<Polygon>& polys, int w, int h, std::vector<std::uint8_t>* cover) {
  const double sx = w / kWorldW, sy = h / kWorldH;
  const double r = dot_radius_px(w);
  for (const Polygon& p : polys) {
    if (p.level != 1) continue;
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18, cx = 0, cy = 0;
    for (const Point& q : p.pts) {
      x0 = std::min(x0, q.x * sx);
      x1 = std::max(x1, q.x * sx);
      y0 = std::min(y0, q.y * sy);
      y1 = std::max(y1, q.y * sy);
      cx += q.x * sx;
      cy += q.y * sy;
    }
    if (std::max(x1 - x0, y1 - y0) >= kMinIslandPx) continue;
    cx /= static_cast<double>(p.pts.size());
    cy /= static_cast<double>(p.pts.size());
    // The centre is the mean of the ring's points. Each pixel around it counts how many of its 16
    // samples lie in the circle, the same scale as the coverage, and the larger count is kept.
    for (int y = static_cast<int>(std::floor(cy - r)); y <= static_cast<int>(std::ceil(cy + r)); ++y)
      for (int x = static_cast<int>(std::floor(cx - r)); x <= static_cast<int>(std::ceil(cx + r)); ++x) {
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        int n = 0;
        for (int j = 0; j < kSub; ++j)
          for (int i = 0; i < kSub; ++i) {
            const double px = x + (i + 0.5) / kSub - cx, py = y + (j + 0.5) / kSub - cy;
            if (px * px + py * py <= r * r) ++n;
          }
        std::uint8_t& c = (*cover)[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
        c = static_cast<std::uint8_t>(std::max<int>(c, n));
      }
  }
}

// The colours of the map pictures.
enum : std::uint8_t {
  kSeaShelf, kSeaNear, kSeaOpen, kSeaDeep,  // by distance from the coast
  kLandCoastal, kLandPlain, kLandInland,    // by distance inland
  kCoast,
  kGridSea,
  kGridLand,
  kColours
};
const std::uint32_t kPalette[kColours] = {
    0x6A9ACA, 0x5A8ABE, 0x4C7CB2, 0x4070A8,  // sea
    0xCCC08C, 0xBCB07C, 0xACA070,            // land
    0x5A4A30,                                // coastline
    0x8CB4DC,                                // graticule over sea
    0x9C9064,                                // graticule over land
};

}  // namespace

bool is_land_index(std::uint8_t index) {
  return index == kLandCoastal || index == kLandPlain || index == kLandInland || index == kCoast || index == kGridLand;
}

Picture draw_map(const std::vector<Polygon>& polys, int w, int h) {
  std::vector<std::uint8_t> cover = land_coverage(polys, w, h);
  add_island_dots(polys, w, h, &cover);
  const std::size_t n = cover.size();
  std::vector<bool> land(n), sea(n);
  for (std::size_t i = 0; i < n; ++i) {
    land[i] = 2 * cover[i] >= kSamples;
    sea[i] = !land[i];
  }
  const std::vector<float> to_land = distance_km(land, w, h);
  const std::vector<float> to_sea = distance_km(sea, w, h);
  // Graticule columns and rows, every 10 degrees.
  std::vector<bool> grid_col(static_cast<std::size_t>(w)), grid_row(static_cast<std::size_t>(h));
  // Longitude runs on past 180, so 330 stands for 30 degrees west. Taking x at the equator and y
  // at longitude 180 for a whole line assumes that x depends on longitude alone and y on latitude
  // alone.
  for (int lon = 60; lon <= 330; lon += 10) {
    const int x = static_cast<int>(std::floor(tools::project(0, lon).x * w / kWorldW));
    if (x >= 0 && x < w) grid_col[static_cast<std::size_t>(x)] = true;
  }
  for (int lat = 60; lat >= -40; lat -= 10) {
    const int y = static_cast<int>(std::floor(tools::project(lat, 180).y * h / kWorldH));
    if (y >= 0 && y < h) grid_row[static_cast<std::size_t>(y)] = true;
  }
  Picture pic;
  pic.w = w;
  pic.h = h;
  pic.palette.assign(kPalette, kPalette + kColours);
  if (w < 1000) {
    // On the small overview the lines lie 15 pixels apart: only a hint.
    pic.palette[kGridSea] = 0x4C7CB2;
    pic.palette[kGridLand] = 0xA49868;
  }
  pic.index.resize(n);
  auto is_land = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return true;  // no coastline along the picture's border
    return static_cast<bool>(land[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
      const bool grid = grid_col[static_cast<std::size_t>(x)] || grid_row[static_cast<std::size_t>(y)];
      std::uint8_t c;
      if (land[i]) {
        // The coastline lies on the land side: a land pixel with sea to its left, right, above or
        // below. It goes before the graticule, which goes before the shading.
        if (!is_land(x - 1, y) || !is_land(x + 1, y) || !is_land(x, y - 1) || !is_land(x, y + 1)) {
          c = kCoast;
        } else if (grid) {
          c = kGridLand;
        } else {
          const float d = to_sea[i];
          c = d < 40 ? kLandCoastal : d < 120 ? kLandPlain : kLandInland;
        }
      } else if (grid) {
        c = kGridSea;
      } else {
        const float d = to_land[i];
        // Limits are in kilometres, so the bands keep their true width at any picture size; 25 km
        // is under two pixels on the wide map and almost four on the magnified one.
        c = d < 25 ? kSeaShelf : d < 55 ? kSeaNear : d < 110 ? kSeaOpen : kSeaDeep;
      }
      pic.index[i] = c;
    }
  return pic;
}

}  // namespace world
