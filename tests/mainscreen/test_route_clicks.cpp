// Map clicks while a route is entered: port entry, the transport fleet's
// own base, fleets under the cursor, free points over land.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "land_mask.h"
#include "main_layout.h"
#include "map_view.h"
#include "officer.h"
#include "route_record.h"
#include "support/dialog_fixtures.h"
#include "support/model_fixtures.h"
#include "support/temp_program.h"

namespace {

using Grid = std::vector<std::uint8_t>;

class RouteClicks : public ::testing::Test {
 protected:
  void SetUp() override {
    fx::empty_campaign();
    dialogs_.clear();
    scn_no_set(0);
    view_size_set(VIEW_WIDE, VIEW_WIDE_W, VIEW_WIDE_H);
    view_size_set(VIEW_MAG, VIEW_MAG_W, VIEW_MAG_H);
    g_map_zoom = 0;
    map_views_reset();
    // Land over wide pixels 400-479 x 200-279: screen (432-511, 408-487).
    Grid g(LANDMAP_BYTES, 0);
    for (int y = 200; y < 280; y += 4)
      for (int x = 400; x < 480; x += 4) g[x / 32 + (y / 4) * 62] |= static_cast<std::uint8_t>(1u << ((x / 4) % 8));
    g_land_map.SetGrid(g.data(), LANDMAP_BYTES);
    rute_set_init(&rs_);
  }
  void TearDown() override {
    Grid sea(LANDMAP_BYTES, 0);
    g_land_map.SetGrid(sea.data(), LANDMAP_BYTES);
    rute_set_free(&rs_);
  }
  // World point of screen point (x, y) on the wide map.
  // The world point under screen (x, y); the records are packed, so the
  // caller stores the two coordinates by value.
  static POINT world_at(int x, int y) { return map_point_to_world(POINT{x - 32, y - 208}); }
  template <typename T>
  static void place_at(T& unit, int x, int y) {
    const POINT w = world_at(x, y);
    unit.x = static_cast<i16>(w.x);
    unit.y = static_cast<i16>(w.y);
  }
  void leg0_at(int x, int y) {
    const POINT w = world_at(x, y);
    rs_.leg[0][0] = static_cast<i16>(w.x);
    rs_.leg[0][1] = static_cast<i16>(w.y);
  }
  // A fleet route of `fleet` starting at screen (100, 300).
  TF_DATA& fleet_route(int fleet) {
    TF_DATA& tf = fx::fleet(0, fleet, "第一艦隊");
    tf.range = 30000;
    rs_.unit_kind = RUTE_UNIT_TF;
    rs_.order_kind = RUTE_ORDER_ROUTE;
    rs_.organize_no = fleet;
    leg0_at(100, 300);
    tf.x = rs_.leg[0][0];
    tf.y = rs_.leg[0][1];
    return tf;
  }
  BS_DATA& base_at(int b, int nation, int x, int y, const char* name) {
    BS_DATA& base = fx::base(b, nation, name);
    place_at(base, x, y);
    return base;
  }

  testsupport::TempProgram prog_;
  dlgfx::CommonDialogs dialogs_;
  rute_set_st rs_{};
};

TEST_F(RouteClicks, AFreeFleetPointOverLandIsRefusedAFormationsIsNot) {
  fleet_route(1);
  click_rute_fleet(&rs_, 300, 300);  // at sea
  EXPECT_EQ(rs_.count, 1);
  click_rute_fleet(&rs_, 470, 440);  // on the island
  EXPECT_EQ(dialogs_.texts(), (std::vector<std::string>{"航路上に陸地があります(通過不可)"}));
  EXPECT_EQ(rs_.count, 1);
  EXPECT_EQ(rs_.leg[1][2], -1);

  rute_set_reset(&rs_);
  dialogs_.clear();
  campaign().af[0][3].exists = 1;
  rs_.unit_kind = RUTE_UNIT_AF;
  rs_.organize_no = 3;
  leg0_at(100, 300);
  click_rute_af(&rs_, 470, 440);
  EXPECT_TRUE(dialogs_.texts().empty());
  EXPECT_EQ(rs_.count, 1);
}

TEST_F(RouteClicks, PortEntryByCapacityAndAnswer) {
  struct Case {
    int cap;
    bool yes;
    std::vector<std::string> texts;
    int dest;
  } cases[] = {
      {0, true, {"艦隊が大きすぎて呉には入港できません。"}, 255},
      {-1, true, {"呉に入港しますか？"}, 10},
      {-1, false, {"呉に入港しますか？"}, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cap);
    rute_set_reset(&rs_);
    dialogs_.clear();
    dialogs_.answer_yes(c.yes);
    TF_DATA& tf = fleet_route(1);
    BS_DATA& b = base_at(10, 0, 300, 300, "呉");
    b.port_cap = static_cast<i16>(c.cap);
    click_rute_fleet(&rs_, 300, 300);
    EXPECT_EQ(dialogs_.texts(), c.texts);
    EXPECT_EQ(+tf.dest, c.dest);
    EXPECT_EQ(rs_.count, 1);  // the waypoint stays
    EXPECT_EQ(rs_.leg[0][2], +b.x);
  }
  dialogs_.answer_yes(true);
}

TEST_F(RouteClicks, ATransportRouteOffersBasesOnlyAndRefusesItsOwnBase) {
  fleet_route(16);
  rs_.origin = 10;
  base_at(10, 0, 300, 300, "呉");
  TF_DATA& other = fx::fleet(0, 2);
  place_at(other, 600, 300);
  click_rute_fleet(&rs_, 300, 300);
  EXPECT_EQ(dialogs_.texts(), (std::vector<std::string>{"輸送元根拠地です。他の根拠地を指定してください。"}));
  EXPECT_EQ(rs_.count, 0);
  EXPECT_EQ(rs_.leg[0][2], -1);
  // The other fleet is not offered: the click is a free point there.
  dialogs_.clear();
  click_rute_fleet(&rs_, 600, 300);
  EXPECT_TRUE(dialogs_.texts().empty());
  EXPECT_EQ(rs_.follow_index, -1);
  EXPECT_EQ(rs_.count, 1);
}

}  // namespace
