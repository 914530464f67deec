// The land mask: cell addressing, loading, the line and point tests, the
// painter, and the terrain and base hit tests built on them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "land_mask.h"
#include "map_hit.h"
#include "map_view.h"
#include "officer.h"
#include "platform/host.h"
#include "res_path.h"
#include "support/temp_program.h"

namespace {

using Grid = std::vector<std::uint8_t>;

// A small coast: an island of land cells over wide pixels x 400-479, y
// 200-279, and one lone land cell holding pixel (1000, 100).
Grid island_grid() {
  Grid g(LANDMAP_BYTES, 0);
  auto set = [&g](int x, int y) { g[x / 32 + (y / 4) * 62] |= static_cast<std::uint8_t>(1u << ((x / 4) % 8)); };
  for (int y = 200; y < 280; y += 4)
    for (int x = 400; x < 480; x += 4) set(x, y);
  set(1000, 100);
  return g;
}

std::string as_bytes(const Grid& g) { return std::string(g.begin(), g.end()); }

class LandMask : public ::testing::Test {
 protected:
  void SetUp() override {
    campaign().reset();
    scn_no_set(0);
    view_size_set(VIEW_WIDE, 1800, 702);
    view_size_set(VIEW_MAG, 4000, 1560);
    g_map_zoom = 0;
    g_map_place_names = 1;
    map_views_reset();
    Grid g = island_grid();
    ASSERT_TRUE(g_land_map.SetGrid(g.data(), LANDMAP_BYTES));
    g_land_map.PaintEnd();
  }
  void TearDown() override {
    Grid sea(LANDMAP_BYTES, 0);
    g_land_map.SetGrid(sea.data(), LANDMAP_BYTES);
    map_views_reset();
  }
};

}  // namespace

TEST(LandMaskCells, FourByFourPixelsPerBitLeftmostCellInBitZero) {
  ClsLandMap m;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(m.Check(x, y), 0);  // starts all sea

  m.SetCell(2, 3, 1);
  EXPECT_EQ(m.Grid()[0], 0x01);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(m.Check(x, y), 1) << x << "," << y;
  EXPECT_EQ(m.Check(4, 0), 0);
  EXPECT_EQ(m.Check(0, 4), 0);

  struct Case {
    int x, y, byte;
    std::uint8_t bit;
  } cases[] = {{4, 0, 0, 0x02}, {28, 3, 0, 0x80}, {32, 0, 1, 0x01}, {0, 4, 62, 0x01},
               {1983, 1199, LANDMAP_BYTES - 1, 0x80}};
  for (const Case& c : cases) {
    ClsLandMap one;
    one.SetCell(c.x, c.y, 1);
    EXPECT_EQ(one.Grid()[c.byte], c.bit) << c.x << "," << c.y;
    EXPECT_EQ(one.Check(c.x, c.y), 1);
    one.SetCell(c.x, c.y, 0);
    EXPECT_EQ(one.Grid()[c.byte], 0);
  }
  // Outside the grid: sea, and nothing is written.
  m.SetCell(-1, 0, 1);
  m.SetCell(1984, 0, 1);
  m.SetCell(0, 1200, 1);
  EXPECT_EQ(m.Check(-1, 0), 0);
  EXPECT_EQ(m.Check(1984, 0), 0);
  EXPECT_EQ(m.Check(0, 1200), 0);
  EXPECT_FALSE(m.SetGrid(m.Grid(), LANDMAP_BYTES - 1));
}

TEST(LandMaskFile, LoadsExactlyTheGridAndRefusesAnyOtherSize) {
  testsupport::TempProgram prog;
  prog_folder_init();
  const Grid island = island_grid();
  prog.write("battle/landmap0.dat", as_bytes(island));
  Grid other(LANDMAP_BYTES, 0xFF);
  prog.write("battle/landmap3.dat", as_bytes(other));

  ClsLandMap m;
  platform::message_box_log_clear();
  ASSERT_TRUE(m.Load(0));
  EXPECT_TRUE(platform::message_box_log().empty());
  EXPECT_EQ(Grid(m.Grid(), m.Grid() + LANDMAP_BYTES), island);
  EXPECT_EQ(m.Check(1000, 100), 1);
  EXPECT_EQ(m.Check(996, 100), 0);

  ASSERT_TRUE(m.Load(3));  // the number picks the file
  EXPECT_EQ(m.Check(0, 0), 1);
  ASSERT_TRUE(m.Load(0));

  // Short, long, empty and missing files: a box, false, the grid kept.
  const std::string bad[] = {as_bytes(island).substr(0, LANDMAP_BYTES - 1), as_bytes(island) + '\0', ""};
  for (const std::string& bytes : bad) {
    prog.write("battle/landmap1.dat", bytes);
    platform::message_box_log_clear();
    EXPECT_FALSE(m.Load(1)) << bytes.size();
    ASSERT_EQ(platform::message_box_log().size(), 1u) << bytes.size();
    EXPECT_NE(platform::message_box_log()[0].caption.find("landmap1.dat"), std::string::npos);
    EXPECT_EQ(Grid(m.Grid(), m.Grid() + LANDMAP_BYTES), island) << bytes.size();
  }
  platform::message_box_log_clear();
  EXPECT_FALSE(m.Load(2));
  EXPECT_EQ(platform::message_box_log().size(), 1u);
  EXPECT_EQ(Grid(m.Grid(), m.Grid() + LANDMAP_BYTES), island);
  g_prog_folder[0] = 0;
  platform::message_box_log_clear();
}

TEST_F(LandMask, LineTest) {
  struct Case {
    int x1, y1, x2, y2, met;
  } cases[] = {
      {1000, 100, 1000, 100, LAND_MET},           // a land cell to itself
      {1001, 101, 1003, 102, LAND_MET},           // inside one land cell
      {0, 0, 300, 0, SEA_MET},                    // open sea
      {100, 600, 100, 300, SEA_MET},              // open sea, walked upwards
      {300, 240, 420, 240, LAND_MET | SEA_MET},   // from the sea onto the coast
      {420, 240, 300, 240, LAND_MET | SEA_MET},   // the same, the other way
      {440, 100, 440, 220, LAND_MET | SEA_MET},   // along y onto the island
      {350, 150, 530, 330, LAND_MET | SEA_MET},   // diagonally across it
      {410, 210, 470, 270, LAND_MET},             // all inside the island
      {350, 150, 395, 195, SEA_MET},              // stops short of it
      {990, 100, 1000, 100, LAND_MET | SEA_MET},  // ends on the lone cell
      {980, 90, 1010, 110, LAND_MET | SEA_MET},   // crosses the lone cell
      {980, 90, 1010, 90, SEA_MET},               // passes above it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(land_line_chk(c.x1, c.y1, c.x2, c.y2), c.met) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
  }
}

TEST_F(LandMask, PointAndWorldLineTests) {
  // World 6000, 3600 is wide pixel (415, 210): on the island.
  EXPECT_EQ(pos_land_chk(6000, 3600), 1);
  EXPECT_EQ(pos_land_chk(1000, 1000), 0);
  EXPECT_EQ(pos_land_chk(26000, 12000), 0);  // the edge itself is still inside
  EXPECT_EQ(pos_land_chk(-1, 1000), -1);
  EXPECT_EQ(pos_land_chk(1000, 12001), -1);

  EXPECT_EQ(land_between_chk(1000, 1000, 3000, 1000), SEA_MET);
  EXPECT_EQ(land_between_chk(1000, 3600, 6000, 3600), LAND_MET | SEA_MET);
  EXPECT_EQ(land_between_chk(6000, 3600, 6300, 3700), LAND_MET);
  // A point outside the view: 0 when both fall into one cell, else -1.
  EXPECT_EQ(land_between_chk(26001, 100, 26005, 100), 0);
  EXPECT_EQ(land_between_chk(26001, 100, 20000, 100), -1);
  EXPECT_EQ(land_between_chk(-5, 100, 1000, 100), -1);
}

TEST_F(LandMask, Painter) {
  const unsigned left = ClsLandMap::kMouseLeft, shift = ClsLandMap::kMouseShift, ctrl = ClsLandMap::kMouseCtrl;
  // Screen (132, 308) is wide pixel (100, 100) at origin 0.
  landmap_paint_start(left | shift, 132, 308);
  EXPECT_EQ(land_chk(100, 100), 1);
  EXPECT_EQ(g_land_map.PaintFlags(), ClsLandMap::kPaintLand);
  landmap_paint_move(left | shift, 140, 308);
  EXPECT_EQ(land_chk(108, 100), 1);
  // Painting twice over the same pixel changes nothing the second time.
  g_land_map.SetCell(108, 100, 0);
  landmap_paint_move(left | shift, 140, 308);
  EXPECT_EQ(land_chk(108, 100), 0);
  // Letting go of the keys ends the painting.
  landmap_paint_move(left, 150, 308);
  EXPECT_EQ(g_land_map.PaintFlags(), 0);
  EXPECT_EQ(land_chk(118, 100), 0);

  // Ctrl clears; the origin moves the pixel.
  g_map_org_x = 300;
  g_map_org_y = 100;
  landmap_paint_start(left | ctrl, 32 + 110, 208 + 120);  // wide (410, 220)
  EXPECT_EQ(land_chk(410, 220), 0);
  EXPECT_EQ(land_chk(414, 220), 1);
  landmap_paint_end();

  // Both keys paint land.
  landmap_paint_start(left | shift | ctrl, 32 + 100, 208 + 0);  // wide (400, 100)
  EXPECT_EQ(land_chk(400, 100), 1);
  landmap_paint_end();

  // Outside the map area nothing starts.
  landmap_paint_start(left | shift, 31, 300);
  landmap_paint_start(left | shift, 500, 753);
  EXPECT_EQ(g_land_map.PaintFlags(), 0);
  EXPECT_EQ(land_chk(31 + 300 - 32, 300 + 100 - 208), 0);
}

TEST_F(LandMask, RouteLegTerrain) {
  // Kind 0 sails, kind 1 marches; anything reaching outside the view is
  // refused, and an accepted leg without a base at its end gives 1.
  struct Case {
    int x1, y1, x2, y2, kind, result;
  } cases[] = {
      {0, 0, 300, 0, 0, 1},
      {980, 90, 1010, 110, 0, -1},  // touches the single land cell
      {410, 210, 470, 270, 0, -1},
      {410, 210, 470, 270, 1, 1},
      {300, 240, 420, 240, 1, -1},
      {0, 0, 300, 0, 1, -1},
      {0, 0, 1800, 0, 0, -1},  // x 1800 lies outside the 1800-pixel view
      {-1, 0, 300, 0, 0, -1},
      {0, 0, 300, 0, 2, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(leg_terrain_check(c.x1, c.y1, c.x2, c.y2, c.kind), c.result)
        << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " kind " << c.kind;
  }
}

TEST_F(LandMask, RouteLegCheckTakesTheNewestLegInWorldCoordinates) {
  // World point of a wide-view pixel (the view is 1800 x 702 here).
  auto wx = [](int px) { return static_cast<std::int16_t>(px * 26000 / 1800 + 1); };
  auto wy = [](int py) { return static_cast<std::int16_t>(py * 12000 / 702 + 1); };
  std::int16_t legs[11][4];
  for (auto& l : legs)
    for (auto& v : l) v = -1;
  EXPECT_EQ(route_leg_check(legs, 0), -1);  // no leg set
  // Leg 0 at sea, leg 1 across the island: the newest (1) decides.
  const std::int16_t sea[4] = {wx(0), wy(0), wx(300), wy(0)};
  const std::int16_t land[4] = {wx(300), wy(0), wx(440), wy(240)};
  for (int k = 0; k < 4; ++k) legs[0][k] = sea[k];
  EXPECT_EQ(route_leg_check(legs, 0), 1);
  for (int k = 0; k < 4; ++k) legs[1][k] = land[k];
  EXPECT_EQ(route_leg_check(legs, 0), -1);
  // A start outside the world refuses the leg.
  legs[1][0] = -5;
  legs[1][2] = wx(310);
  legs[1][3] = wy(0);
  EXPECT_EQ(route_leg_check(legs, 0), -1);
}

TEST_F(LandMask, BaseHitBoxes) {
  // A base drawn at screen (500, 400): world_to_screen gives (468, 192).
  BS_DATA& b = bs_data_get(7);
  b.x = static_cast<std::int16_t>(468 * 26000 / 1800 + 1);
  b.y = static_cast<std::int16_t>(192 * 12000 / 702 + 1);
  b.nation = 2;
  b.scn_mask = 1;
  int sx = b.x, sy = b.y;
  world_to_screen(&sx, &sy, VIEW_WIDE);
  ASSERT_EQ(sx, 468);
  ASSERT_EQ(sy, 192);

  struct Case {
    int zoom, x, y, hit;
  } cases[] = {
      {0, 496, 396, 7}, {0, 504, 404, 7}, {0, 495, 400, -1}, {0, 500, 405, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(bs_units_at(c.x, c.y, nullptr), c.hit) << c.x << "," << c.y;

  // On the magnified map with place names the box grows to 8 x 6.
  g_map_zoom = 1;
  int mx = b.x, my = b.y;
  world_to_view(&mx, &my, VIEW_MAG);
  g_map_org_x = mx - 468;
  g_map_org_y = my - 192;
  const struct {
    int x, y, hit;
  } mag[] = {{492, 394, 7}, {508, 406, 7}, {491, 400, -1}, {500, 407, -1}};
  for (const auto& c : mag) EXPECT_EQ(bs_units_at(c.x, c.y, nullptr), c.hit) << c.x << "," << c.y;
  g_map_place_names = 0;
  EXPECT_EQ(bs_units_at(492, 394, nullptr), -1);
  g_map_place_names = 1;

  // With a list every base under the point is appended: a Japanese base at
  // the same place comes first, and a base outside the scenario not at all.
  BS_DATA& jp = bs_data_get(3);
  jp.x = b.x;
  jp.y = b.y;
  jp.nation = 0;
  jp.scn_mask = 1;
  BS_DATA& off = bs_data_get(9);
  off.x = b.x;
  off.y = b.y;
  off.scn_mask = 0;
  CLICK_UNIT_LIST list;
  EXPECT_EQ(bs_units_at(500, 400, &list), 2);
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.click_unit[0].index, 3);
  EXPECT_EQ(list.click_unit[0].side, 0);
  EXPECT_EQ(list.click_unit[0].kind, CLICK_BASE);
  EXPECT_EQ(list.click_unit[1].index, 7);
  EXPECT_EQ(list.click_unit[1].side, 1);
  click_unit_list_free(&list);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.click_unit, nullptr);
}

TEST_F(LandMask, FleetPositionBaseAndCentring) {
  BS_DATA& a = bs_data_get(4);
  a.x = 13000;
  a.y = 6000;
  BS_DATA& c = bs_data_get(11);
  c.x = 13000;
  c.y = 6000;
  TF_DATA& tf = campaign().tf[0][2];
  tf.x = 13000;
  tf.y = 6000;
  EXPECT_EQ(tf_pos_bs_get(2), 11);  // the highest base number at the spot
  tf.x = 13001;
  EXPECT_EQ(tf_pos_bs_get(2), -1);
  EXPECT_EQ(tf_pos_bs_get(30), -1);

  map_center_on_bs(4);  // wide pixel (900, 351)
  EXPECT_EQ(g_map_org_x, 900 - 480);
  EXPECT_EQ(g_map_org_y, 351 - 272);

  SF_DATA& sf = campaign().sf[0][1];
  sf.x = 20000;  // wide pixel (1384, 468): the window stops at the east and south edges
  sf.y = 8000;
  EXPECT_EQ(map_center_on_fleet(1, 1), 1);
  EXPECT_EQ(g_map_org_x, 1800 - 960);
  EXPECT_EQ(g_map_org_y, 702 - 544);
  campaign().tf[0][5].x = 13000;
  campaign().tf[0][5].y = 6000;
  EXPECT_EQ(map_center_on_fleet(5, 0), 1);
  EXPECT_EQ(g_map_org_x, 900 - 480);
}
