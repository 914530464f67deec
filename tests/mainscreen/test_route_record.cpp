// The route-input record: reset values, leg bookkeeping, refused points,
// the route length, and the units under a click.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "fleet_dialogs.h"
#include "hit_list.h"
#include "map_units.h"
#include "map_view.h"
#include "officer.h"
#include "route_record.h"
#include "sighting.h"
#include "platform/dialog_responders.h"
#include "resource_ids.h"
#include "support/dialog_fixtures.h"
#include "support/model_fixtures.h"
#include "support/temp_program.h"


namespace {

// Fixture for the route record: tests call the route functions straight on `rs_` and read the
// fields back, without a main screen. Each test starts from an empty campaign, the wide map at
// zoom 0 and a freshly initialised record. `dialogs_` collects the messages shown and supplies the
// yes or no answers, and `menus_` does the same for the fleet windows once `spy_menus` has been
// called.
class RuteSet : public ::testing::Test {
 protected:
  void SetUp() override {
    fx::empty_campaign();
    dialogs_.clear();
    scn_no_set(0);
    view_size_set(VIEW_WIDE, VIEW_WIDE_W, VIEW_WIDE_H);
    view_size_set(VIEW_MAG, VIEW_MAG_W, VIEW_MAG_H);
    g_map_zoom = 0;
    g_map_place_names = 1;
    map_views_reset();
    rute_set_init(&rs_);
    menus_ = MenuSpy{};
    // With fog on, an Allied fleet is found only through its bit in these words, so a test that
    // wants one sighted sets the bit itself.
    tf_sight_mask[1] = trans_sight_mask[1] = 0;
  }
  void TearDown() override { rute_set_free(&rs_); }

  // A fleet route of task force 2 from (1000, 1000).
  void fleet_route(int range = 30000) {
    fx::fleet(0, 2).range = static_cast<i16>(range);
    rs_.unit_kind = RUTE_UNIT_TF;
    rs_.organize_no = 2;
    // A leg is start x, start y, end x, end y. Only the start is given here; the first point
    // entered supplies the end.
    rs_.leg[0][0] = 1000;
    rs_.leg[0][1] = 1000;
  }

  // The fleet menus and enemy-fleet windows that opened (their titles),
  // and the command the fleet menu is given (close by default).
  struct MenuSpy {
    std::vector<std::string> menus;
    std::vector<std::string> enemies;
    int press = IDC_COMSHIP_CLOSE;
  };
  // The responders stay registered after they have answered and hold `this`, so a test that calls
  // this must clear them before the fixture goes away.
  void spy_menus() {
    for (int id : {IDD_COM_SHIP, IDD_COM45}) {
      platform::DialogResponder r;
      r.template_id = id;
      r.once = false;
      r.on_open = [this, id](HWND h) {
        char title[64] = {};
        GetWindowTextA(h, title, sizeof title);
        if (id == IDD_COM_SHIP) {
          menus_.menus.push_back(title);
          // `press` is read when the menu opens, so a test can change the command between two
          // openings without registering again.
          SendMessageA(h, WM_COMMAND, MAKEWPARAM(menus_.press, BN_CLICKED), 0);
        } else {
          menus_.enemies.push_back(title);
          SendMessageA(h, WM_CLOSE, 0, 0);
        }
      };
      platform::add_dialog_responder(std::move(r));
    }
  }

  testsupport::TempProgram prog_;
  dlgfx::CommonDialogs dialogs_;
  rute_set_st rs_{};
  MenuSpy menus_;
};

TEST_F(RuteSet, ResetValuesAndTheCandidateListIsFreed) {
  rs_.flag = 0;
  rs_.count = 4;
  rs_.leg[3][2] = 7;
  rs_.saved_pursue_side = 1;
  // Taken from malloc because the reset releases the list itself; a pointer to anything else would
  // break there.
  rs_.osa = static_cast<OSA_ENTRY*>(std::malloc(3 * sizeof(OSA_ENTRY)));
  rs_.ship_num = 3;
  rute_set_reset(&rs_);
  // The unary plus passes a copy of the field. EXPECT_EQ takes its arguments by reference, and a
  // reference must not bind to a member of a packed record.
  EXPECT_EQ(+rs_.flag, 1);
  EXPECT_EQ(+rs_.hWndInput, nullptr);
  // The int{} casts give the narrower fields the same type as the rest, which the braced list
  // needs to deduce one element type.
  for (int v : {rs_.order_kind, rs_.unit_kind, rs_.organize_no, rs_.organize_kind, rs_.origin, rs_.mission,
                rs_.flight_condition, int{rs_.saved_dest}, int{rs_.follow_side}, int{rs_.follow_index}})
    EXPECT_EQ(v, -1);
  EXPECT_EQ(+rs_.count, 0);
  EXPECT_EQ(+rs_.range_left, 0);
  EXPECT_EQ(+rs_.ship_num, 0);
  EXPECT_EQ(+rs_.osa, nullptr);
  for (auto& leg : rs_.leg)
    for (auto v : leg) EXPECT_EQ(v, -1);
  for (auto& p : rs_.saved_route) EXPECT_EQ(+p.x, -1);
  EXPECT_EQ(+rs_.saved_pursue_side, 1);  // not part of the reset
}

TEST_F(RuteSet, TenPointsFillNineLegsAndLegNine) {
  // Each point is written twice: as the end of leg k and as the start of leg k + 1. The first,
  // (100, 200), gives leg[0][2] = 100 and leg[1][0] = 100, while leg[1][2] stays -1 to mark the
  // leg as open.
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(rute_points_left(&rs_), 10 - k);
    ASSERT_EQ(rute_point_enter(&rs_, 100 + k, 200 + k), 1);
    EXPECT_EQ(+rs_.count, k + 1);
    EXPECT_EQ(+rs_.leg[k][2], 100 + k);
    EXPECT_EQ(rs_.leg[k + 1][0], 100 + k);  // the next leg starts there
    EXPECT_EQ(rs_.leg[k + 1][2], -1);
  }
  EXPECT_EQ(rute_points_left(&rs_), 1);
  ASSERT_EQ(rute_point_enter(&rs_, 500, 600), 1);  // the tenth
  // The count stops at 9, so it cannot tell nine points from ten. The end of leg 9 does: -1 means
  // one point is left, any other value here means none.
  EXPECT_EQ(+rs_.count, 9);
  EXPECT_EQ(+rs_.leg[9][2], 500);
  EXPECT_EQ(rute_points_left(&rs_), 0);
  // A right click takes the tenth alone; it can be entered again.
  rute_point_remove_last(&rs_);
  EXPECT_EQ(+rs_.count, 9);
  EXPECT_EQ(+rs_.leg[9][2], -1);
  EXPECT_EQ(+rs_.leg[8][2], 108);
  EXPECT_EQ(rute_points_left(&rs_), 1);
  ASSERT_EQ(rute_point_enter(&rs_, 510, 610), 1);
  EXPECT_EQ(+rs_.leg[9][2], 510);
  // Then the ninth and the rest go one by one.
  rute_point_remove_last(&rs_);
  rute_point_remove_last(&rs_);
  // The first removal empties leg 9 and leaves the count at 9; the second empties leg 8 and lowers
  // it to 8.
  EXPECT_EQ(+rs_.count, 8);
  EXPECT_EQ(+rs_.leg[8][2], -1);
}

TEST_F(RuteSet, ElevenLegsOfAReopenedRouteRefuseAFurtherPoint) {
  for (int k = 0; k < RUTE_LEGS; ++k) {
    rs_.leg[k][0] = rs_.leg[k][1] = static_cast<i16>(k);
    rs_.leg[k][2] = rs_.leg[k][3] = static_cast<i16>(k + 1);
  }
  rs_.count = 11;
  // The copy is compared byte for byte at the end, so a refusal that had already changed a leg or
  // the count would show. Both ways in are tried: a bare point and a clicked base.
  const rute_set_st before = rs_;
  EXPECT_EQ(rute_points_left(&rs_), 0);
  EXPECT_EQ(rute_point_enter(&rs_, 900, 900), 0);
  CLICK_UNIT base{0, CLICK_BASE, 3};
  fx::base(3);
  EXPECT_EQ(rute_point_add(&rs_, &base), 0);
  EXPECT_EQ(std::memcmp(&before, &rs_, sizeof rs_), 0);
}

TEST_F(RuteSet, ErrorMessagesByKindRemoveTheLastPoint) {
  struct Case {
    int kind;
    std::vector<std::string> told;
  } cases[] = {
      {0, {}},
      {1, {"航続距離が足りません。"}},
      {2, {"海上につき通過不可。"}},
      {3, {"陸上につき通過不可。"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    dialogs_.clear();
    rute_set_reset(&rs_);
    rute_point_enter(&rs_, 10, 10);
    rute_point_enter(&rs_, 20, 20);
    // Whatever the kind, the last point goes: the count falls from 2 to 1, leg 1 loses its end and
    // leg 0 still ends at 10. Kind 0 does this without a message.
    rute_error_msg(&rs_, c.kind);
    EXPECT_EQ(dialogs_.told(), c.told);
    EXPECT_EQ(+rs_.count, 1);
    EXPECT_EQ(+rs_.leg[0][2], 10);
    EXPECT_EQ(+rs_.leg[1][2], -1);
  }
  // With the tenth point set only it goes.
  rute_set_reset(&rs_);
  // Leg 8 ends at 8 and leg 9 at 9. The error takes back the end of leg 9 alone, so the count
  // remains 9.
  for (int k = 0; k < 10; ++k) rute_point_enter(&rs_, k, k);
  rute_error_msg(&rs_, 0);
  EXPECT_EQ(+rs_.count, 9);
  EXPECT_EQ(+rs_.leg[9][2], -1);
  EXPECT_EQ(+rs_.leg[8][2], 8);
}

TEST_F(RuteSet, AFormationRouteOf20000FitsAnd20001DoesNot) {
  AF_DATA& af = campaign().af[0][5];
  af.exists = 1;
  rs_.unit_kind = RUTE_UNIT_AF;
  rs_.organize_no = 5;
  // Two legs along x: 10000 + 10000, then 10000 + 10001.
  for (int extra : {0, 1}) {
    SCOPED_TRACE(extra);
    // Going back to count 0 is enough for the second pass, since its two points overwrite the same
    // legs.
    rs_.count = 0;
    rs_.leg[0][0] = 0;
    rs_.leg[0][1] = 100;
    rute_point_enter(&rs_, 10000, 100);
    rute_point_enter(&rs_, 20000 + extra, 100);
    // The check adds the legs up into the formation's `full_range`. 10000 + 10000 just fits; 10000
    // + 10001 fails, and the sum keeps the 10000 of the first leg. `range_left` is used for fleets
    // and stays 0 here.
    EXPECT_EQ(rute_dist_check(&rs_), extra ? 0 : 1);
    EXPECT_EQ(+rs_.range_left, 0);
    EXPECT_EQ(+af.full_range, extra ? 10000 : 20000);  // the sum stops at the leg that does not fit
  }
}

TEST_F(RuteSet, AFleetRouteLeavesItsRangeLeft) {
  fleet_route(500);
  rute_point_enter(&rs_, 1300, 1000);
  EXPECT_EQ(rute_dist_check(&rs_), 1);
  EXPECT_EQ(+rs_.range_left, 200);
  // The first leg used 300 of 500. This one is 201 long against the 200 left, so the check fails
  // and the remainder stays at 200 instead of going negative.
  rute_point_enter(&rs_, 1300, 1201);
  EXPECT_EQ(rute_dist_check(&rs_), 0);
  EXPECT_EQ(+rs_.range_left, 200);
}

TEST_F(RuteSet, ClickingAFleetAsksToFollowUnlessItAlreadyIsTheTarget) {
  fleet_route();
  TF_DATA& other = fx::fleet(0, 4, "第四艦隊");
  other.x = 1500;
  other.y = 1100;
  CLICK_UNIT u{0, CLICK_TF, 4};
  dialogs_.answer_yes(false);
  EXPECT_EQ(rute_point_add(&rs_, &u), 1);
  EXPECT_EQ(dialogs_.texts(), (std::vector<std::string>{"この部隊に追従しますか？"}));
  // Answering no wipes the caller's unit as well, which is why `u` is built again before the next
  // call.
  EXPECT_EQ(+u.kind, -1);
  EXPECT_EQ(+u.index, -1);
  EXPECT_EQ(+rs_.follow_index, -1);
  EXPECT_EQ(+rs_.leg[0][2], 1500);  // the waypoint stays
  dialogs_.clear();
  dialogs_.answer_yes(true);
  u = CLICK_UNIT{0, CLICK_TF, 4};
  rute_point_add(&rs_, &u);
  EXPECT_EQ(+rs_.follow_side, 0);
  EXPECT_EQ(+rs_.follow_index, 4);
  EXPECT_EQ(dialogs_.texts().size(), 1u);
  dialogs_.clear();
  rute_point_add(&rs_, &u);
  EXPECT_TRUE(dialogs_.texts().empty());
  // A formation's route follows without a question.
  rute_set_reset(&rs_);
  // The reset has put the follow index back to -1, so the 4 found below comes from this call
  // alone.
  rs_.unit_kind = RUTE_UNIT_AF;
  rute_point_add(&rs_, &u);
  EXPECT_TRUE(dialogs_.texts().empty());
  EXPECT_EQ(+rs_.follow_index, 4);
}

// Fleets at world points that land on map-view pixels of the wide view.
class MapUnits : public RuteSet {
 protected:
  // World point whose wide-view pixel is (px, py).
  template <typename P>
  static void at_pixel_of(P& unit, int px, int py) {
    // Rounds up to the first world coordinate that reaches the pixel; rounding down could land on
    // the pixel before. The conversion back below checks the result.
    const i16 x = static_cast<i16>((px * WORLD_W + VIEW_WIDE_W - 1) / VIEW_WIDE_W);
    const i16 y = static_cast<i16>((py * WORLD_H + VIEW_WIDE_H - 1) / VIEW_WIDE_H);
    unit.x = x;
    unit.y = y;
    int cx = x, cy = y;
    world_to_view(&cx, &cy, VIEW_WIDE);
    // A failed ASSERT leaves this helper only; the calling test is marked as failed but runs on.
    ASSERT_EQ(cx, px);
    ASSERT_EQ(cy, py);
  }
};

TEST_F(MapUnits, HitBoxesOfBasesAndFleetsAndTheHalfOpenHitList) {
  BS_DATA& b = fx::base(10);
  at_pixel_of(b, 468, 192);  // drawn at screen (500, 400)
  TF_DATA& f = fx::fleet(0, 1);
  at_pixel_of(f, 576, 100);  // sprite box from (600, 300)
  // The map view begins at screen (32, 208), so pixel (468, 192) is at (500, 400). A click accepts
  // 4 pixels either way, both edges included: 496 to 504. The hit list leaves out the far edge, so
  // (504, 404) is a click but not a list entry.
  struct Case {
    int x, y;
    bool click, list;
  } bases[] = {
      {496, 396, true, true}, {504, 404, true, false}, {495, 400, false, false},
      {500, 405, false, false}, {503, 403, true, true},
  };
  for (const auto& c : bases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(+bs_units_at(c.x, c.y, nullptr) == 10, c.click);
    ClsHitList hits(1);
    hits.Bases(c.x, c.y);
    EXPECT_EQ(hits.Length() == 1, c.list);
  }
  // In the magnified view the box is wider than it is high: 8 pixels either way in x and 6 in y,
  // edges included. One pixel further, at 9, misses.
  g_map_zoom = 1;
  map_views_reset();
  int sx = b.x, sy = b.y;
  world_to_screen(&sx, &sy, VIEW_MAG);
  EXPECT_EQ(bs_units_at(sx + 32 - 8, sy + 208 - 6, nullptr), 10);
  EXPECT_EQ(bs_units_at(sx + 32 + 8, sy + 208 + 6, nullptr), 10);
  EXPECT_EQ(bs_units_at(sx + 32 + 9, sy + 208, nullptr), -1);
  g_map_zoom = 0;
  map_views_reset();
  // Here the click is the stricter one. The sprite box runs from 600 to 616; a click must be
  // strictly inside, 601 to 615, while the list also takes the near edge at 600. Neither takes
  // 616.
  struct FleetCase {
    int x, y;
    bool click, list;
  } fleets[] = {
      {601, 301, true, true}, {615, 315, true, true}, {600, 300, false, true},
      {616, 316, false, false}, {615, 316, false, false}, {600, 315, false, true},
  };
  for (const auto& c : fleets) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    CLICK_UNIT_LIST list;
    EXPECT_EQ(+map_units_at(c.x, c.y, UNITS_OWN, &list, -1, -1) == 1, c.click);
    click_unit_list_free(&list);
    ClsHitList hits(4);
    hits.Fleets(c.x, c.y, 1);
    EXPECT_EQ(hits.Length() == 1, c.list);
  }
}

TEST_F(MapUnits, OrderOfUnitsAndWhatIsLeftOut) {
  // Fog makes the sighting words count. All units below share one spot, screen (508, 408), so what
  // is returned depends on the filters and not on the position.
  campaign().level.fog = 1;
  BS_DATA& b = fx::base(10, 2);
  at_pixel_of(b, 476, 200);
  for (int f : {3, 16}) {
    TF_DATA& t = fx::fleet(0, f);
    at_pixel_of(t, 476, 200);
  }
  TF_DATA& routed = fx::fleet(0, 5);
  routed.x = campaign().tf[0][3].x;
  routed.y = campaign().tf[0][3].y;
  TF_DATA& in_port = fx::fleet(0, 6);
  in_port.x = routed.x;
  in_port.y = routed.y;
  in_port.port = 10;
  for (int side : {0, 1}) {
    SF_DATA& s = fx::subfleet(side, 2);
    s.x = routed.x;
    s.y = routed.y;
  }
  TF_DATA& allied = fx::fleet(1, 7);
  allied.x = routed.x;
  allied.y = routed.y;
  TF_DATA& allied_transport = fx::fleet(1, 20);
  allied_transport.x = routed.x;
  allied_transport.y = routed.y;
  tf_sight_mask[1] = 0;
  trans_sight_mask[1] = 0xFFFF;

  // Returns side, kind and index of each unit found, in order. `kind` and `index` name the unit
  // whose route is being entered, which is not offered to itself; -1, -1 excludes nobody.
  auto units = [](int flags, int kind, int index) {
    CLICK_UNIT_LIST list;
    map_units_at(508, 408, flags, &list, kind, index);
    std::vector<std::vector<int>> out;
    for (int i = 0; i < list.count; ++i)
      out.push_back({list.click_unit[i].side, list.click_unit[i].kind, list.click_unit[i].index});
    click_unit_list_free(&list);
    return out;
  };
  using V = std::vector<std::vector<int>>;
  // Missing are fleet 5, whose route it is, fleet 6, which lies in port, and the unsighted Allied
  // units. Bases come first, then fleets, then the `CLICK_SF` units.
  EXPECT_EQ(units(3, CLICK_TF, 5), (V{{1, 0, 10}, {0, 1, 3}, {0, 1, 16}, {0, 2, 2}}));
  tf_sight_mask[1] = 1u << 7;  // now sighted
  EXPECT_EQ(units(3, -1, -1), (V{{1, 0, 10}, {0, 1, 3}, {0, 1, 5}, {0, 1, 16}, {1, 1, 7}, {0, 2, 2}}));
  EXPECT_EQ(units(UNITS_ALLIED, CLICK_SF, 2), (V{{1, 0, 10}, {1, 1, 7}}));
  EXPECT_EQ(units(3, CLICK_TF, 16), (V{{1, 0, 10}}));  // a transport route offers bases only
  // Bases do not depend on the flags: with none set the base is still returned.
  EXPECT_EQ(units(0, -1, -1), (V{{1, 0, 10}}));
  // The hit list sees the Allied transport fleet through its own sighting word.
  ClsHitList hits(8);
  hits.Fleets(508, 408, 2);
  ASSERT_EQ(hits.Length(), 2);
  EXPECT_EQ(hits.Item(1)[1], 20);
  // A capacity of 0 is raised to 1. The base takes that place, and the fleets added afterwards are
  // dropped without pushing it out.
  ClsHitList one(0);
  EXPECT_EQ(one.Capacity(), 1);
  one.Bases(508, 408);
  one.Fleets(508, 408, 3);
  EXPECT_EQ(one.Length(), 1);
  EXPECT_EQ(one.Item(0)[0], 2);  // the base's holding nation
}

TEST_F(MapUnits, MapPointToWorldFollowsTheViewAndItsOrigin) {
  struct Case {
    int zoom, org_x, px, py, wx, wy;
  } cases[] = {
      {0, 0, 0, 0, 0, 0},
      {0, 0, 1803, 707, WORLD_W, WORLD_H},
      {0, 0, 5000, -5, WORLD_W, 0},  // clamped
      {1, 0, 400, 131, 400 * WORLD_W / VIEW_MAG_W, 131 * WORLD_H / VIEW_MAG_H},
      {1, 100, 300, 131, 400 * WORLD_W / VIEW_MAG_W, 131 * WORLD_H / VIEW_MAG_H},
  };
  for (const auto& c : cases) {
    g_map_zoom = static_cast<unsigned char>(c.zoom);
    g_map_org_x = c.org_x;
    g_map_org_y = 0;
    const POINT w = map_point_to_world(POINT{c.px, c.py});
    EXPECT_EQ(+w.x, c.wx);
    EXPECT_EQ(+w.y, c.wy);
  }
  g_map_zoom = 0;
  map_views_reset();
}

TEST_F(MapUnits, AClickOpensTheUnitsDialogOrNothing) {
  // Without fog the Allied fleet can be clicked although its sighting bit is clear.
  campaign().level.fog = 0;
  spy_menus();
  TF_DATA& t = fx::fleet(0, 3, "第三艦隊");
  at_pixel_of(t, 568, 92);
  TF_DATA& a = fx::fleet(1, 4, "TF-4");
  at_pixel_of(a, 668, 92);
  EXPECT_EQ(map_unit_click(300, 300, &g_rute_set), 0);
  EXPECT_EQ(map_unit_click(600, 300, &g_rute_set), 1);
  EXPECT_EQ(menus_.menus, (std::vector<std::string>{"第三艦隊"}));
  EXPECT_EQ(map_unit_click(700, 300, &g_rute_set), 1);
  EXPECT_EQ(menus_.enemies, (std::vector<std::string>{"TF-4"}));
  // Two units: the choice opens, is cancelled, and nothing opens.
  a.x = t.x;
  a.y = t.y;
  platform::DialogResponder cancel;
  cancel.template_id = IDD_COM47;
  cancel.once = false;
  cancel.on_open = [](HWND h) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); };
  platform::add_dialog_responder(cancel);
  // The result says that something was under the click, not that a window opened: it is 1 even
  // when the choice is cancelled.
  EXPECT_EQ(map_unit_click(600, 300, &g_rute_set), 1);
  EXPECT_EQ(menus_.menus.size(), 1u);
  EXPECT_EQ(menus_.enemies.size(), 1u);
  EXPECT_EQ(base_click_get(600, 300), -1);
  platform::clear_dialog_responders();
}

TEST_F(MapUnits, TheMoveOrderStartsTheRouteAtTheFormerBase) {
  spy_menus();
  TF_DATA& t = fx::fleet(0, 3);
  t.port = 12;
  fx::base(12);
  menus_.press = COM_SHIP_MOVE;
  EXPECT_EQ(fleet_menu_open(nullptr, 3, 0, &rs_), COM_SHIP_MOVE);
  ASSERT_NE(rs_.hWndInput, nullptr);  // the route dialog is open
  // Leaving port sets the fleet's own `port` to -1, so the record's origin is what still holds
  // base 12 afterwards.
  EXPECT_EQ(+rs_.origin, 12);
  EXPECT_EQ(+rs_.unit_kind, RUTE_UNIT_TF);
  EXPECT_EQ(+rs_.organize_no, 3);
  EXPECT_EQ(+rs_.organize_kind, RUTE_FROM_BASE);
  EXPECT_EQ(+t.port, -1);
  // Destroying the dialog must also clear the handle in the record; otherwise the last check, that
  // closing the menu opens no route dialog, would see the old one.
  DestroyWindow(rs_.hWndInput);
  EXPECT_EQ(rs_.hWndInput, nullptr);
  menus_.press = IDC_COMSHIP_CLOSE;
  EXPECT_EQ(fleet_menu_open(nullptr, 3, 0, &rs_), 0);
  EXPECT_EQ(rs_.hWndInput, nullptr);
  platform::clear_dialog_responders();
}

}  // namespace
