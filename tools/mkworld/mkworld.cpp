// mkworld <coast.txt> <mask_edits.txt> <battle folder>: draws the world's
// map pictures and its land mask from the coastline polygons:
//   map.bmp      the wide map, 1803 x 707
//   map_MAG.bmp  the magnified map, 4000 x 1572
//   map_hq.bmp   the overview, 400 x 156
//   landmap0.dat the land mask over the wide map, 18,600 bytes
// Each file is written through a temporary name, so a failed run leaves
// the old files as they were.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "bmp_write.h"
#include "world_map.h"

namespace {

// The sizes the main screen's views and scrolling limits were made for.
constexpr int kWideW = 1803, kWideH = 707;
constexpr int kMagW = 4000, kMagH = 1572;
constexpr int kOverW = 400, kOverH = 156;

bool write_picture(const std::string& path, const world::Picture& pic) {
  std::string error;
  if (!tools::write_file_atomic(path, tools::bmp8_bytes(pic.w, pic.h, pic.index, pic.palette), &error)) {
    std::fprintf(stderr, "mkworld: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: mkworld <coast.txt> <mask_edits.txt> <battle folder>\n");
    return 2;
  }
  std::vector<world::Polygon> polys;
  std::string error;
  if (!world::read_coast(argv[1], &polys, &error)) {
    std::fprintf(stderr, "mkworld: %s\n", error.c_str());
    return 1;
  }
  std::ifstream ef(argv[2], std::ios::binary);
  if (!ef) {
    std::fprintf(stderr, "mkworld: %s: cannot be read\n", argv[2]);
    return 1;
  }
  std::stringstream es;
  es << ef.rdbuf();
  std::vector<world::MaskEdit> edits;
  if (!world::parse_mask_edits(es.str(), &edits, &error)) {
    std::fprintf(stderr, "mkworld: %s: %s\n", argv[2], error.c_str());
    return 1;
  }
  const std::string dir = std::string(argv[3]) + "/";
  const std::vector<std::uint8_t> wide_cover = world::land_coverage(polys, kWideW, kWideH);
  const std::vector<std::uint8_t> mask = world::land_mask(wide_cover, kWideW, kWideH, edits);
  if (!write_picture(dir + "map.bmp", world::draw_map(polys, kWideW, kWideH)) ||
      !write_picture(dir + "map_MAG.bmp", world::draw_map(polys, kMagW, kMagH)) ||
      !write_picture(dir + "map_hq.bmp", world::draw_map(polys, kOverW, kOverH)))
    return 1;
  if (!tools::write_file_atomic(dir + "landmap0.dat", mask, &error)) {
    std::fprintf(stderr, "mkworld: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
