// Map views: conversions, scenario bounds, zooming and centring.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "campaign_state.h"
#include "map_view.h"
#include "officer.h"

namespace {

// Every test starts from the default picture sizes, scenario 0, the wide
// view and a zero origin.
class MapView : public ::testing::Test {
 protected:
  void SetUp() override {
    campaign().reset();
    scn_no_set(0);
    view_size_set(VIEW_WIDE, 1800, 702);
    view_size_set(VIEW_MAG, 4000, 1560);
    g_map_zoom = 0;
    g_map_place_names = 1;
    map_views_reset();
  }
  void TearDown() override { SetUp(); }
};

}  // namespace

TEST_F(MapView, WorldToViewTruncatesAndClamps) {
  struct Case {
    int kind, x, y, vx, vy, result;
  } cases[] = {
      {VIEW_WIDE, 0, 0, 0, 0, 0},
      {VIEW_WIDE, 13000, 6000, 900, 351, 0},
      {VIEW_WIDE, 26000, 12000, 1800, 702, 0},
      {VIEW_WIDE, 14, 17, 0, 0, 0},  // 14 x 1800 / 26000 = 0.97
      {VIEW_WIDE, 26001, 100, 1800, 5, -1},
      {VIEW_WIDE, -1, 100, 0, 5, -1},
      {VIEW_WIDE, 100, -50, 6, 0, -1},
      {VIEW_MAG, 26000, 12000, 4000, 1560, 0},
      {VIEW_MAG, 1000, 1000, 153, 130, 0},
      {VIEW_OVERVIEW, 26000, 12000, 400, 156, 0},
      {VIEW_OVERVIEW, 30000, 6000, 400, 78, -1},
      {7, 13000, 6000, 900, 351, 0},  // an unknown kind is the wide view
  };
  for (const Case& c : cases) {
    int x = c.x, y = c.y;
    EXPECT_EQ(world_to_view(&x, &y, c.kind), c.result) << c.kind << ":" << c.x << "," << c.y;
    EXPECT_EQ(x, c.vx) << c.kind << ":" << c.x;
    EXPECT_EQ(y, c.vy) << c.kind << ":" << c.y;
  }
}

TEST_F(MapView, ViewToWorldAddsTheOriginForEveryKind) {
  int x = 900, y = 351;
  EXPECT_EQ(view_to_world(&x, &y, VIEW_WIDE), 0);
  EXPECT_EQ(x, 13000);
  EXPECT_EQ(y, 6000);

  x = 1900, y = 10;
  EXPECT_EQ(view_to_world(&x, &y, VIEW_WIDE), -1);
  EXPECT_EQ(x, 26000);

  // (0, 0) of the overview with a non-zero origin is shifted: the callers
  // that want absolute positions set the origin to 0 first.
  g_map_org_x = 100;
  g_map_org_y = 39;
  x = 0, y = 0;
  EXPECT_EQ(view_to_world(&x, &y, VIEW_OVERVIEW), 0);
  EXPECT_EQ(x, 6500);
  EXPECT_EQ(y, 3000);

  // And world_to_screen takes the origin off again.
  x = 6500, y = 3000;
  EXPECT_EQ(world_to_screen(&x, &y, VIEW_OVERVIEW), 0);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST_F(MapView, PictureSizesScaleTheViews) {
  EXPECT_FALSE(view_size_set(VIEW_OVERVIEW, 10, 10));
  EXPECT_FALSE(view_size_set(VIEW_WIDE, 0, 10));
  ASSERT_TRUE(view_size_set(VIEW_WIDE, 2600, 1200));
  int w = 0, h = 0;
  view_size_get(VIEW_WIDE, &w, &h);
  EXPECT_EQ(w, 2600);
  EXPECT_EQ(h, 1200);
  int x = 12345, y = 6789;
  world_to_view(&x, &y, VIEW_WIDE);
  EXPECT_EQ(x, 1234);
  EXPECT_EQ(y, 678);
}

TEST_F(MapView, ScenarioBounds) {
  struct Case {
    int scn;
    RECT b;
  } cases[] = {
      {0, {0, 0, 26000, 12000}},  {1, {0, 0, 26000, 12000}},  {5, {0, 0, 26000, 12000}},
      {2, {0, 0, 16000, 12000}},  {3, {0, 0, 16000, 12000}},  {6, {0, 0, 16000, 12000}},
      {12, {0, 0, 16000, 12000}}, {4, {10000, 0, 26000, 12000}}, {13, {0, 0, 26000, 12000}},
  };
  for (const Case& c : cases) {
    scn_no_set(c.scn);
    RECT b{};
    scn_bounds_get(&b);
    EXPECT_EQ(b.left, c.b.left) << c.scn;
    EXPECT_EQ(b.right, c.b.right) << c.scn;
    EXPECT_EQ(scn_left_get(), c.b.left);
    EXPECT_EQ(scn_top_get(), c.b.top);
    EXPECT_EQ(scn_right_get(), c.b.right);
    EXPECT_EQ(scn_bottom_get(), c.b.bottom);
  }
}

TEST_F(MapView, CentringKeepsTheWindowInsideTheBounds) {
  struct Case {
    int scn, zoom, x, y, ox, oy;
  } cases[] = {
      // In the middle: the point sits at the window's centre.
      {0, 0, 13000, 6000, 900 - 480, 351 - 272},
      // Near the right edge: the window's right edge lies on the bound.
      {0, 0, 25900, 6000, 1800 - 960, 351 - 272},
      // Near the top-left: the bound's corner.
      {0, 0, 100, 100, 0, 0},
      // Scenario 4 cannot show anything west of world x 10000 (692 px).
      {4, 0, 10500, 6000, 692, 351 - 272},
      // A scenario ending at x 16000 (1107 px).
      {2, 0, 15500, 11900, 1107 - 960, 702 - 544},
      {0, 1, 13000, 6000, 2000 - 480, 780 - 272},
  };
  for (const Case& c : cases) {
    scn_no_set(c.scn);
    g_map_zoom = static_cast<unsigned char>(c.zoom);
    map_center_on(c.x, c.y);
    EXPECT_EQ(g_map_org_x, c.ox) << c.scn << ":" << c.x;
    EXPECT_EQ(g_map_org_y, c.oy) << c.scn << ":" << c.y;
  }
}

TEST_F(MapView, ViewSetWithResetStartsAtTheScenarioCorner) {
  scn_no_set(4);
  map_view_set(0, 1);
  EXPECT_EQ(g_map_zoom, 0);
  EXPECT_EQ(g_map_org_x, 692);  // world 10000 in the wide view
  EXPECT_EQ(g_map_org_y, 0);

  map_views_reset();
  map_view_set(1, 1);
  EXPECT_EQ(g_map_zoom, 1);
  int x = 0, y = 0;
  view_to_world(&x, &y, VIEW_MAG);
  EXPECT_NEAR(x, 10000, 20);
  EXPECT_EQ(y, 0);
}

TEST_F(MapView, ZoomInShowsTheMiddleOfTheWideWindowAndZoomOutReturns) {
  const int starts[][2] = {{0, 0}, {300, 80}, {840, 158}, {420, 79}};
  for (const auto& s : starts) {
    g_map_zoom = 0;
    g_map_org_x = s[0];
    g_map_org_y = s[1];
    // The quarter point of the wide window, in world units.
    int qx = MAP_AREA_W / 4, qy = MAP_AREA_H / 4;
    view_to_world(&qx, &qy, VIEW_WIDE);

    map_zoom_in();
    EXPECT_EQ(g_map_zoom, 1);
    EXPECT_EQ(g_map_zoom_org_x, s[0]);
    EXPECT_EQ(g_map_zoom_org_y, s[1]);
    // The magnified window starts there, up to the rounding of a few
    // conversions (one wide pixel is about 14 x 17 world units).
    int mx = 0, my = 0;
    view_to_world(&mx, &my, VIEW_MAG);
    EXPECT_NEAR(mx, qx, 40) << s[0] << "," << s[1];
    EXPECT_NEAR(my, qy, 40) << s[0] << "," << s[1];

    map_zoom_out();
    EXPECT_EQ(g_map_zoom, 0);
    EXPECT_NEAR(g_map_org_x, s[0], 3) << s[0];
    EXPECT_NEAR(g_map_org_y, s[1], 3) << s[1];
  }
}

TEST_F(MapView, ZoomOutStaysInsideTheBounds) {
  scn_no_set(2);  // bounds end at world x 16000
  g_map_zoom = 1;
  g_map_org_x = 4000 - 960;  // the magnified view's east end
  g_map_org_y = 1560 - 544;
  map_view_set(0, 0);
  int x = MAP_AREA_W, y = MAP_AREA_H;
  view_to_world(&x, &y, VIEW_WIDE);
  EXPECT_LE(x, 16000);
  EXPECT_LE(y, 12000);
  EXPECT_GE(g_map_org_x, 0);
}

TEST_F(MapView, MapAreaCorners) {
  EXPECT_EQ(map_area_corner_get(2, 0).x, 992);
  EXPECT_EQ(map_area_corner_get(2, 1).y, 752);
  EXPECT_EQ(map_area_corner_get(1, 1).x, 792);
  EXPECT_EQ(map_area_corner_get(3, 1).y, 1128);
  EXPECT_EQ(map_area_corner_get(3, 0).y, 944);
}

TEST_F(MapView, CaptionNamesTheScenario) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "MapViewCaption";
  RegisterClassA(&wc);
  HWND w = CreateWindowExA(0, "MapViewCaption", "", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  struct Case {
    std::string title, caption;
  } cases[] = {{"真珠湾攻撃", "モルベル４：真珠湾攻撃"}, {"", "モルベル４："},
               // A title that fills its field without a terminator.
               {std::string(31, 'A'), "モルベル４：" + std::string(31, 'A')}};
  for (const Case& c : cases) {
    std::memset(campaign().scn_title, 0, sizeof campaign().scn_title);
    std::memcpy(campaign().scn_title, c.title.data(), c.title.size());
    game_caption_set(w);
    char text[128] = {};
    GetWindowTextA(w, text, sizeof text);
    EXPECT_EQ(std::string(text), c.caption);
  }
  DestroyWindow(w);
}
