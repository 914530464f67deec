// The world's pictures and land mask, drawn from the coastline polygons of
// content/world/coast.txt: the wide map, the magnified map and the overview
// (land and sea, the coastline, a graticule every 10 degrees) and the land
// mask over the wide map's pixels. All come from one fill of the same
// polygons, so the mask says land where the wide picture shows land.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace world {

struct Point {
  double x;
  double y;
};

// A closed ring in world kilometres. Levels: 1 land, 2 lake, 3 island in a
// lake, 4 pond; filled even-odd, the nesting gives land and water.
struct Polygon {
  int level = 1;
  std::vector<Point> pts;
};

// Reads the coast file: '#' comment lines, then per polygon a line
// "P level count" and count lines "x y". False with a message on a
// malformed or truncated file (nothing is returned half).
bool read_coast(const std::string& path, std::vector<Polygon>* polys, std::string* error);
bool parse_coast(const std::string& text, std::vector<Polygon>* polys, std::string* error);

// Land coverage of a w x h view of the whole 26000 x 12000 world: per pixel
// the number of land samples out of kSamples (a 4 x 4 grid per pixel),
// filled even-odd over all polygons. Polygons may reach past the world's
// edges; what lies outside is cut off.
constexpr int kSub = 4;
constexpr int kSamples = kSub * kSub;
std::vector<std::uint8_t> land_coverage(const std::vector<Polygon>& polys, int w, int h);

// A forced cell of the land mask: the cells along the line from (lat1,
// lon1) to (lat2, lon2) (a single point when both are equal) become sea or
// land, for straits the coarse mask would close and the like.
struct MaskEdit {
  bool land = false;
  double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
};
// "sea|land lat lon [lat lon]" per line, '#' comments; false with a message
// on a malformed line.
bool parse_mask_edits(const std::string& text, std::vector<MaskEdit>* edits, std::string* error);

// The 18,600-byte land mask over the wide view (w x h pixels): a 4 x 4-pixel
// cell is land when at least half of its samples are land; cells beyond the
// view are sea. The edits are applied afterwards.
std::vector<std::uint8_t> land_mask(const std::vector<std::uint8_t>& wide_coverage, int w, int h,
                                    const std::vector<MaskEdit>& edits);

// One map picture: palette indices (row by row, top first) and the palette.
struct Picture {
  int w = 0;
  int h = 0;
  std::vector<std::uint8_t> index;
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
};
// Draws the map of a w x h view: sea shaded by the distance to the coast,
// land shaded by the distance inland, a dark coastline, a light graticule
// every 10 degrees, and every island at least a small dot.
Picture draw_map(const std::vector<Polygon>& polys, int w, int h);
// Whether a palette index of the map pictures is one of the land colours
// (land, coastline, graticule over land).
bool is_land_index(std::uint8_t index);

}  // namespace world
