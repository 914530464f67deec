// Hex grid, map model and the views' geometry.
#include "tac_hex.h"
#include "tac_test.h"

// Odd rows lie half a cell to the right. So (0, 1) touches (1, 0), but (0, 0) needs two steps to
// (1, 1). From (0, 0) to (47, 47) the 47 row steps gain 23 columns on the way, and the remaining
// 24 make 71.
TEST(TacHex, DistanceCases) {
  struct Case { int x1, y1, x2, y2, d; };
  const Case cases[] = {{0, 0, 0, 1, 1}, {0, 0, 1, 1, 2}, {0, 1, 1, 0, 1}, {1, 0, 0, 1, 1}, {5, 4, 5, 4, 0},
                        {0, 0, 47, 47, 71}, {3, 3, 3, 7, 4}, {10, 5, 2, 5, 8}};
  for (const Case& c : cases)
    EXPECT_EQ(hex_distance(static_cast<u16>(c.x1), static_cast<u16>(c.y1), static_cast<u16>(c.x2), static_cast<u16>(c.y2)), +c.d)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

// Checks the closed formula against a search that walks from cell to cell, from corners, edges and
// inner cells in even and odd rows.
TEST_F(TacTest, DistanceAgreesWithASearchOverTheGrid) {
  blank_map(1);
  TacMap& m = tac_session().map;
  const int starts[][2] = {{0, 0}, {47, 47}, {13, 20}, {24, 7}, {0, 31}, {46, 1}};
  for (const auto& st : starts) {
    // The limit of 200 is far above the 71 steps between opposite corners, so the search reaches
    // the whole grid.
    m.search(st[0], st[1], 200, false);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) {
        if (x == st[0] && y == st[1]) continue;
        // The search gives the neighbours of the start a distance of 0, hence the + 1. The start
        // itself does not fit this rule and is skipped.
        ASSERT_EQ(m.distance(x, y) + 1, hex_distance(static_cast<u16>(st[0]), static_cast<u16>(st[1]), static_cast<u16>(x), static_cast<u16>(y)))
            << st[0] << "," << st[1] << " -> " << x << "," << y;
      }
  }
}

TEST_F(TacTest, NeighboursStopAtTheMapsOwnBorder) {
  blank_map(0);
  TacMap& m = tac_session().map;
  int x, y;
  for (int d : {0, 1, 5}) {
    EXPECT_EQ(m.neighbour(0, 0, d, &x, &y), 0) << d;
    // A step off the map also sets both results to -1, so a caller that ignores the return value
    // does not go on with an old cell.
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
  }
  // From the odd row 3 the step down and to the right raises x as well; from an even row it would
  // keep x.
  EXPECT_EQ(m.neighbour(4, 3, 2, &x, &y), 1);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 4);
  // A 32 x 32 map ends at 31 although the arrays hold 48 cells.
  EXPECT_EQ(m.neighbour(31, 10, 3, &x, &y), 0);
  EXPECT_EQ(m.neighbour(10, 31, 2, &x, &y), 0);
  blank_map(1);
  EXPECT_EQ(tac_session().map.neighbour(31, 10, 3, &x, &y), 1);
  EXPECT_EQ(tac_session().map.neighbour(47, 10, 3, &x, &y), 0);
}

TEST_F(TacTest, RingsHoldTheCellsAtTheirDistanceOnly) {
  blank_map(0);
  TacMap& m = tac_session().map;
  TAC_CELL_INFO out[TAC_CELLS];
  // A full ring of radius r has 6 x r cells, so 6 and 18. At the corner only (1, 0) and (0, 1)
  // remain, and radius 0 gives nothing, not even the centre.
  EXPECT_EQ(m.ring(10, 10, 1, out, TAC_CELLS), 6);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(out[i].x == 10 && out[i].y == 10);
  EXPECT_EQ(m.ring(10, 10, 3, out, TAC_CELLS), 18);
  for (int i = 0; i < 18; ++i) EXPECT_EQ(hex_distance(10, 10, out[i].x, out[i].y), 3);
  EXPECT_EQ(m.ring(0, 0, 1, out, TAC_CELLS), 2);
  EXPECT_EQ(m.ring(5, 5, 0, out, TAC_CELLS), 0);
}

TEST_F(TacTest, BuildPlacesInstallationsAndUnitsAndDropsUnplacedOnes) {
  auto map = tacfx::sea_map(0);
  map->header.fill = 1;
  // Rows are 48 cells apart in the array even on a 32 x 32 map, so this is cell (2, 3), where the
  // port is put.
  map->cell[3 * 48 + 2].sea = 0;
  map->install[0] = TAC_INSTALL{1, 1, tac_pack(2, 3), 0};   // a port on land
  map->install[1] = TAC_INSTALL{0, 2, tac_pack(50, 3), 9};  // outside the arrays
  tacfx::map_unit(*map, 0, 0x200, 0, 5, 6).slot[0] = TAC_SLOT{};
  map->unit[0].slot[0].index = 1;     // template 1
  map->unit[0].slot[0].strength = 3;  // three aircraft
  // Index -1 marks a slot as empty.
  for (int j = 1; j < 6; ++j) map->unit[0].slot[j].index = -1;
  tacfx::map_unit(*map, 1, 0x401, 0, 255, 4);
  tacfx::write_map(prog, "tactics/scnmap/", 0, *map);
  // The order matters: the blocks must exist before the units are attached and the map is read
  // into them, and build then works on what was loaded.
  ASSERT_EQ(tac_data_alloc(), 1);
  tac_units_attach();
  ASSERT_EQ(tac_oneship_load(), 1);
  TacSession& s = tac_session();
  s.map.reset();
  ASSERT_TRUE(tac_map_load(nullptr, "tactics/scnmap/000.ddm"));
  s.map.build();
  EXPECT_EQ(+s.map.occ(2, 3)->install, 0);
  // The port was placed on a land cell, and build has turned that cell into sea.
  EXPECT_EQ(+s.map.cell(2, 3)->sea, 1);
  EXPECT_EQ(+tac_install()[0].strength, 255);
  EXPECT_EQ(+s.map.occ(5, 6)->occupant, 0);
  const TAC_UNIT& u = *tac_unit(0);
  // The file counts aircraft, the built unit counts strength: 3 aircraft at 12 each make 36, which
  // is also kept as the full value.
  EXPECT_EQ(+u.slot[0].strength, 36);
  EXPECT_EQ(+u.slot[0].full, 36);
  EXPECT_EQ(+u.slot[0].one, 12);
  EXPECT_EQ(+u.slot[0].weapon[2].power, 60);
  EXPECT_EQ(u.get_move_type(), 1u);
  EXPECT_EQ(+tac_unit(1)->type, 0);  // x 255: removed
}

TEST_F(TacTest, CellInformationReportsOnlyLivingOccupants) {
  blank_map(0);
  TAC_CELL_INFO info;
  tac_session().map.cell_info(tac_pack(4, 4), info);
  EXPECT_EQ(+info.occupant, -1);
  EXPECT_EQ(+info.occupant_side, 255);
  EXPECT_EQ(+info.x, 4);
  TAC_UNIT& u = put(7, 0x401, 1, 4, 4);
  tac_session().map.cell_info(tac_pack(4, 4), info);
  EXPECT_EQ(+info.occupant, 7);
  EXPECT_EQ(+info.occupant_side, 1);
  // The unit is still placed on the cell, but with no strength left it no longer counts as its
  // occupant.
  u.slot[0].strength = 0;
  tac_session().map.cell_info(tac_pack(4, 4), info);
  EXPECT_EQ(+info.occupant, -1);
  // Column 48 is outside the arrays, so the answer is marked by x 255 instead of reading a cell.
  tac_session().map.cell_info(tac_pack(48, 4), info);
  EXPECT_EQ(+info.x, 255);
}

TEST(TacView, PictureSizesAndPixelToCell) {
  TacMapView v;
  v.set_geometry(TacMapView::kMain, 0, 28, 204, 968, 552);
  // 32 x 48 + 24 for the shifted rows = 1560, and 31 x 36 + 48 = 1164, as rows overlap by 12
  // pixels. The mini map is 192 square for both sizes.
  EXPECT_EQ(v.map_w(), 1560);
  EXPECT_EQ(v.map_h(), 1164);
  v.set_geometry(TacMapView::kMain, 1, 28, 204, 968, 552);
  EXPECT_EQ(v.map_w(), 2328);
  EXPECT_EQ(v.map_h(), 1740);
  TacMapView mini;
  mini.set_geometry(TacMapView::kMini, 1, 4, 4, 192, 192);
  EXPECT_EQ(mini.map_w(), 192);
  EXPECT_EQ(mini.map_h(), 192);
  mini.set_geometry(TacMapView::kMini, 0, 4, 4, 192, 192);
  EXPECT_EQ(mini.map_w(), 192);

  struct Case { int x, y, cx, cy; };
  // Where two rows overlap, the slanted edges decide: (20, 40) still belongs to row 0, while (20,
  // 47) is past the edge and left of the first cell of row 1, hence column -1.
  const Case cases[] = {
      {10, 0, -1, -1}, {10, 7, 0, 0}, {24, 0, 0, 0}, {40, 3, 0, -1}, {40, 9, 0, 0},  // slanted top of (0, 0)
      {40, 46, 0, 1},  // odd row shifted: x 24-71 is column 0
      {30, 40, 0, 0}, {20, 47, -1, 1}, {20, 40, 0, 0}, {25, 37, 0, 0}, {47, 37, 0, 1}, {60, 37, 1, 0},
      {100, 100, 2, 2}};
  for (const Case& c : cases) {
    int cx, cy;
    v.pixel_to_cell(c.x, c.y, &cx, &cy);
    EXPECT_EQ(cx, +c.cx) << c.x << "," << c.y;
    EXPECT_EQ(cy, +c.cy) << c.x << "," << c.y;
  }
  int px, py;
  v.cell_to_pixel(3, 5, &px, &py);
  EXPECT_EQ(px, 3 * 48 + 24);
  EXPECT_EQ(py, 5 * 36);
  // A cell off the map gives 255 instead of a position.
  v.cell_to_pixel(48, 0, &px, &py);
  EXPECT_EQ(px, 255);
  // Adjacent cells give a number from 1 up, here 3 for what neighbour calls direction 2. Cells two
  // apart give 0.
  EXPECT_EQ(v.direction_to(tac_pack(4, 3), tac_pack(5, 4)), 3);
  EXPECT_EQ(v.direction_to(tac_pack(4, 4), tac_pack(6, 4)), 0);
}

TEST(TacView, ScrollCentreAndTheMiniMapFrame) {
  TacMapView v;
  v.set_geometry(TacMapView::kMain, 0, 28, 204, 968, 552);
  // A target beyond the picture is held where its far edge meets that of the window: 1560 - 968 =
  // 592 and 1164 - 552 = 612.
  v.scroll_to(5000, 5000);
  EXPECT_EQ(v.origin_x(), 1560 - 968);
  EXPECT_EQ(v.origin_y(), 1164 - 552);
  v.centre_on(tac_pack(0, 0));
  EXPECT_EQ(v.origin_x(), 0);
  EXPECT_EQ(v.origin_y(), 0);
  v.centre_on(tac_pack(16, 16));
  // The middle of cell (16, 16) less half the window: 792 - 484 = 308. The 24 is half a cell.
  EXPECT_EQ(v.origin_x(), 16 * 48 + 24 - 484);
  EXPECT_EQ(v.origin_y(), 16 * 36 + 24 - 276);
  v.drag_start(100, 100);
  // The picture follows the mouse, so dragging 10 pixels to the left moves the origin 10 to the
  // right.
  v.drag_to(90, 95);
  EXPECT_EQ(v.origin_x(), 16 * 48 + 24 - 484 + 10);

  TacMiniMap mini;
  mini.view.set_geometry(TacMapView::kMini, 0, 4, 4, 192, 192);
  v.scroll_to(0, 0);
  mini.update_from(v);
  TacRect f = mini.frame();
  EXPECT_EQ(+f.left, 0);
  EXPECT_EQ(+f.right, 192 * 968 / 1560 + 1);  // 119 is odd: raised to 120
  EXPECT_EQ(+f.bottom, 192 * 552 / 1164);
  // The frame is held inside the mini map, so its far edges stop at 192 instead of being centred
  // on 190.
  mini.centre_frame(190, 190);
  f = mini.frame();
  EXPECT_EQ(+f.right, 192);
  EXPECT_EQ(+f.bottom, 192);
  mini.scroll_main(v);
  // With the frame 120 wide its left edge is at 72, and 1560 x 72 / 192 = 585 in the main picture.
  EXPECT_EQ(v.origin_x(), 1560 * f.left / 192);
}
