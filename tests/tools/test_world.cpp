// The world's map pictures and land mask as the build draws them from the
// committed coastlines, read back through the game's own readers; and the
// polygon fill behind them on small made-up worlds.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "land_mask.h"
#include "map_view.h"
#include "platform/win32.h"
#include "projection.h"
#include "support/temp_program.h"
#include "world_map.h"

namespace {

const std::string kBattle = std::string(MORVEL_GAME_DIR) + "/battle/";

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// World kilometres of a place, as the scenarios place their bases.
void world_of(double lat, double lon, int* x, int* y) {
  const tools::WorldPoint p = tools::project(lat, lon);
  *x = static_cast<int>(p.x);
  *y = static_cast<int>(p.y);
}

struct Place {
  const char* name;
  double lat;
  double lon;
};

class BuiltWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    prog_.write("battle/landmap0.dat", slurp(kBattle + "landmap0.dat"));
    ASSERT_TRUE(landmap_load(0));
  }
  int land_at(const Place& p) {
    int x = 0, y = 0;
    world_of(p.lat, p.lon, &x, &y);
    return pos_land_chk(x, y);
  }
  int between(const Place& a, const Place& b) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    world_of(a.lat, a.lon, &x1, &y1);
    world_of(b.lat, b.lon, &x2, &y2);
    return land_between_chk(x1, y1, x2, y2);
  }
  testsupport::TempProgram prog_;
};

TEST_F(BuiltWorld, TheMaskKnowsTheIslandsAndContinents) {
  const Place land[] = {
      {"Honshu, Nagano", 36.2, 138.0}, {"Kyoto", 35.0, 135.77},      {"Hokkaido", 43.3, 142.8},
      {"Luzon", 16.0, 121.0},          {"Mindanao", 7.5, 125.0},     {"Borneo", 1.0, 114.0},
      {"Sumatra", 0.0, 101.5},         {"Java", -7.3, 110.0},        {"New Guinea", -5.0, 142.0},
      {"Australia", -25.0, 134.0},     {"Hawaii, the Big Island", 19.6, -155.5},
      {"China", 30.0, 110.0},          {"Malaya", 4.5, 102.0},       {"Ceylon", 7.8, 80.7},
      {"California", 37.0, -120.0},    {"Kamchatka", 56.0, 159.0},   {"New Zealand", -38.5, 176.0},
      {"New Britain", -5.5, 151.0},    {"Formosa", 23.7, 121.0},
  };
  for (const Place& p : land) EXPECT_EQ(land_at(p), 1) << p.name;
  const Place sea[] = {
      {"central Pacific", 20.0, -140.0}, {"equatorial Pacific", 0.0, -150.0}, {"off Japan", 30.0, 160.0},
      {"south-east Pacific", -20.0, -120.0}, {"Philippine Sea", 15.0, 135.0}, {"Indian Ocean", -30.0, 100.0},
      {"Gulf of Alaska", 50.0, -145.0},  {"South China Sea", 15.0, 115.0},  {"Coral Sea", -15.0, 155.0},
      {"Tasman Sea", -40.0, 160.0},      {"Bay of Bengal", 14.0, 88.0},     {"Sea of Japan", 40.0, 135.0},
      // Small islands are drawn on the pictures but stay sea in the mask,
      // so that fleets can sail to them.
      {"Midway", 28.21, -177.37},        {"Wake", 19.28, 166.65},           {"Truk", 7.45, 151.85},
      {"Kwajalein", 8.72, 167.73},       {"Guadalcanal, Lunga", -9.43, 160.05},
      // The inner waters of the great naval ports are opened.
      {"Kure", 34.23, 132.55},           {"Yokosuka", 35.28, 139.67},       {"Singapore harbour", 1.26, 103.85},
  };
  for (const Place& p : sea) EXPECT_EQ(land_at(p), 0) << p.name;
}

TEST_F(BuiltWorld, FleetRoutesOfTheTheatreStayAtSea) {
  const Place truk{"Truk", 7.45, 151.85}, rabaul{"Rabaul", -4.2, 152.4}, saipan{"Saipan, west", 15.2, 145.5},
      pearl{"off Pearl Harbor", 21.2, -157.95}, midway{"Midway", 28.21, -177.37},
      kure{"Kure", 34.23, 132.55}, bungo{"off the Bungo channel", 32.3, 132.3},
      singapore{"Singapore harbour", 1.26, 103.85}, strait{"Singapore strait, east", 1.2, 105.0}, south_china{"South China Sea", 5.0, 107.0};
  const std::pair<Place, Place> routes[] = {
      {truk, rabaul}, {truk, saipan}, {pearl, midway}, {kure, bungo}, {singapore, strait}, {strait, south_china}};
  for (const auto& [a, b] : routes) EXPECT_EQ(between(a, b), SEA_MET) << a.name << " - " << b.name;
  // Overland: across Australia, and from the Malay states to the coast
  // of China's south.
  const Place darwin_inland{"Katherine", -14.5, 132.3}, alice{"Alice Springs", -23.7, 133.9};
  EXPECT_EQ(between(darwin_inland, alice), LAND_MET);
  // A route from the sea onto a continent meets both.
  EXPECT_EQ(between(south_china, Place{"Indochina", 15.0, 104.0}), LAND_MET | SEA_MET);
}

TEST(BuiltPictures, HaveTheirViewsSizes) {
  const struct {
    const char* file;
    int w, h;
  } pictures[] = {{"map.bmp", VIEW_WIDE_W, VIEW_WIDE_H}, {"map_MAG.bmp", VIEW_MAG_W, VIEW_MAG_H}, {"map_hq.bmp", 400, 156}};
  for (const auto& p : pictures) {
    const std::string path = kBattle + p.file;
    auto bm = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(bm, nullptr) << p.file;
    BITMAP info{};
    ASSERT_EQ(GetObjectA(bm, sizeof(info), &info), static_cast<int>(sizeof(info)));
    EXPECT_EQ(info.bmWidth, p.w) << p.file;
    EXPECT_EQ(info.bmHeight, p.h) << p.file;
    DeleteObject(bm);
  }
  EXPECT_EQ(std::filesystem::file_size(kBattle + "landmap0.dat"), static_cast<std::uintmax_t>(LANDMAP_BYTES));
}

// The mask and the wide picture come from one fill: a cell is land where
// most of its pixels show land. Only the opened ports and the dots drawn for
// small islands may differ.
TEST(BuiltPictures, TheMaskMatchesTheWideMap) {
  const std::string bmp = slurp(kBattle + "map.bmp");
  const std::string mask = slurp(kBattle + "landmap0.dat");
  ASSERT_GT(bmp.size(), 54u);
  ASSERT_EQ(mask.size(), static_cast<std::size_t>(LANDMAP_BYTES));
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at + 3])) << 24;
  };
  const int w = VIEW_WIDE_W, h = VIEW_WIDE_H;
  ASSERT_EQ(static_cast<int>(u32(18)), w);
  ASSERT_EQ(static_cast<int>(u32(22)), h);
  ASSERT_EQ(static_cast<unsigned char>(bmp[28]), 8);  // indexed
  const std::size_t offset = u32(10);
  const std::size_t stride = (static_cast<std::size_t>(w) + 3) & ~std::size_t{3};
  ASSERT_GE(bmp.size(), offset + stride * static_cast<std::size_t>(h));
  auto land_pixel = [&](int x, int y) {
    const std::size_t at = offset + stride * static_cast<std::size_t>(h - 1 - y) + static_cast<std::size_t>(x);
    return world::is_land_index(static_cast<std::uint8_t>(bmp[at]));
  };
  int cells = 0, land_cells = 0, differ = 0;
  for (int cy = 0; cy < h / 4; ++cy)
    for (int cx = 0; cx < w / 4; ++cx) {
      int n = 0;
      for (int y = 4 * cy; y < 4 * cy + 4; ++y)
        for (int x = 4 * cx; x < 4 * cx + 4; ++x) n += land_pixel(x, y);
      const bool cell_land = (static_cast<unsigned char>(mask[static_cast<std::size_t>(cx / 8 + cy * 62)]) >> (cx % 8)) & 1;
      ++cells;
      land_cells += cell_land;
      if (cell_land != (n >= 8)) ++differ;
    }
  EXPECT_GT(land_cells, cells / 5);  // a theatre with continents in it
  EXPECT_LT(differ, cells / 50) << differ << " of " << cells << " cells";
}

// A square of land in world kilometres.
world::Polygon square(int level, double x0, double y0, double x1, double y1) {
  return {level, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
}

TEST(WorldFill, EvenOddNestingAndTheWorldsEdges) {
  // A 26 x 12 view: one pixel per 1000 km. Land over pixels 2-7, a lake over
  // 4-5 inside it, and a block reaching past the world's right and bottom
  // edges, which is cut there rather than wrapped to the left.
  const std::vector<world::Polygon> polys = {
      square(1, 2000, 2000, 8000, 8000), square(2, 4000, 4000, 6000, 6000), square(1, 24000, 10000, 30000, 15000)};
  const std::vector<std::uint8_t> c = world::land_coverage(polys, 26, 12);
  auto at = [&](int x, int y) { return +c[static_cast<std::size_t>(y * 26 + x)]; };
  EXPECT_EQ(at(2, 2), world::kSamples);
  EXPECT_EQ(at(7, 7), world::kSamples);
  EXPECT_EQ(at(4, 4), 0);  // the lake
  EXPECT_EQ(at(3, 4), world::kSamples);
  EXPECT_EQ(at(1, 1), 0);
  EXPECT_EQ(at(8, 8), 0);
  EXPECT_EQ(at(25, 11), world::kSamples);
  EXPECT_EQ(at(0, 11), 0);
  EXPECT_EQ(at(24, 0), 0);
  // Half a pixel of land is half its samples.
  const std::vector<std::uint8_t> half = world::land_coverage({square(1, 0, 0, 500, 1000)}, 26, 12);
  EXPECT_EQ(+half[0], world::kSamples / 2);
}

TEST(WorldFill, MaskCellsByHalfCoverageAndEdits) {
  // A 1803 x 707 view with land over the first 8 x 4 pixels: two full
  // cells; a strip of 1 pixel (a quarter cell) beside them stays sea.
  std::vector<std::uint8_t> cover(1803 * 707, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 9; ++x) cover[static_cast<std::size_t>(y * 1803 + x)] = world::kSamples;
  std::vector<std::uint8_t> mask = world::land_mask(cover, 1803, 707, {});
  ASSERT_EQ(mask.size(), static_cast<std::size_t>(LANDMAP_BYTES));
  EXPECT_EQ(+mask[0], 0x03);
  // An edit opens the first cell again and makes a line of land cells.
  std::string error;
  std::vector<world::MaskEdit> edits;
  ASSERT_TRUE(world::parse_mask_edits("# comment\nsea 60.4 60.1\nland 60.4 64.0 60.4 66.0 # a line\n", &edits, &error))
      << error;
  mask = world::land_mask(cover, 1803, 707, edits);
  EXPECT_EQ(+mask[0] & 1, 0);
  // 64 E to 66 E is 385 to 578 km: wide pixels 26 to 40, cells 6 to 10.
  EXPECT_EQ(+mask[0], 0xC2);
  EXPECT_EQ(+mask[1], 0x07);
  EXPECT_FALSE(world::parse_mask_edits("reef 1 2\n", &edits, &error));
  EXPECT_FALSE(world::parse_mask_edits("sea 1 2 3\n", &edits, &error));
}

TEST(WorldFill, MalformedCoastFilesAreRefused) {
  std::vector<world::Polygon> polys;
  std::string error;
  EXPECT_TRUE(world::parse_coast("# x\nP 1 3\n0 0\n10 0\n0 10\n", &polys, &error)) << error;
  EXPECT_EQ(polys.size(), 1u);
  const char* bad[] = {
      "",                                  // no polygons
      "P 1 3\n0 0\n10 0\n",                // short at the end
      "P 1 3\n0 0\n10 0\nP 1 3\n0 0\n",    // short before the next
      "P 5 3\n0 0\n1 0\n0 1\n",            // no such level
      "P 1 2\n0 0\n1 0\n",                 // not a ring
      "0 0\n",                             // a point outside a polygon
      "P 1 3\n0 0\n1 x\n0 1\n",            // not a number
      "P 1 3\n0 0\n1 0 7\n0 1\n",          // extra field
  };
  for (const char* text : bad) {
    polys.clear();
    EXPECT_FALSE(world::parse_coast(text, &polys, &error)) << text;
    EXPECT_TRUE(polys.empty());
  }
}

}  // namespace
