// End-of-turn transports: the Allied supply orders over a snapshot of the
// bases, the Allied crew top-up, and the Japanese land transports along the
// roads with their save block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign_state.h"
#include "clock_fixture.h"
#include "land_trans.h"
#include "support/model_fixtures.h"
#include "platform/host.h"
#include "platform/win32.h"
#include "support/temp_program.h"
#include "transport_end.h"

namespace {

// What the player was told or asked, in order.
std::vector<std::string> box_texts() { return clockfx::dialogs().told(); }

// Writes an active Allied supply order into record r. Everything else is zeroed, so a test adds
// just the cargo it wants to see moved.
TRANS_ROUTE& supply(int r, int from, int to) {
  TRANS_ROUTE& t = campaign().supply_route[r];
  t = TRANS_ROUTE{};
  t.in_use = 1;
  t.from = static_cast<u8>(from);
  t.to = static_cast<u8>(to);
  return t;
}

// Starts each transport test with an empty campaign and no land transports. The transports need a
// clearing call of their own, before and after, because they live in a list shared by the whole
// program.
class Transport : public ::testing::Test {
 protected:
  void SetUp() override {
    fx::empty_campaign();
    land_trans_clear();
    clockfx::dialogs().clear();
    platform::set_message_box_responder(nullptr);
  }
  // Puts the shared dialog answers and the message box responder back, so that tests running later
  // do not inherit what a test here has set.
  void TearDown() override {
    land_trans_clear();
    clockfx::dialogs().defaults();
    platform::set_message_box_responder(nullptr);
  }
};

// ---- Allied supply orders --------------------------------------------------------

TEST_F(Transport, SupplyOrdersShareTheSnapshotOfTheirSource) {
  // One order, moving iron from one base to another; from and to are base numbers, not indices
  // into the arrays of three.
  struct Order {
    int from, to, iron;
  };
  struct Case {
    const char* what;
    int iron[3];            // bases 1, 2, 3 at the start
    int dest3_nation;       // holder of base 3
    std::vector<Order> orders;
    int expect[3];
  } cases[] = {
      {"two orders share what the source had", {1000, 0, 0}, 2, {{1, 2, 600}, {1, 3, 700}}, {0, 600, 400}},
      {"room left at the destination", {1000, 999990, 0}, 2, {{1, 2, 500}}, {991, 999999, 0}},
      {"what arrives is not sent on", {100, 0, 0}, 2, {{1, 2, 100}, {2, 3, 100}}, {0, 100, 0}},
      {"a destination Japan took gets nothing", {100, 0, 0}, 0, {{1, 3, 100}}, {100, 0, 0}},
      {"a Japanese source gives nothing", {0, 0, 50}, 0, {{3, 1, 50}}, {0, 0, 50}},
  };
  // In the first case 600 of the 1000 leave with order one, so order two gets 400 of its 700. In
  // the second the destination has room for 9 (999990 to 999999), and the source keeps the other
  // 991. In the third the second order looks at what base 2 had at the start, 0, and not at the
  // 100 that have just arrived.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fx::empty_campaign();
    for (int b = 0; b < 3; ++b) {
      fx::base(b + 1, b == 2 ? c.dest3_nation : 2).stock[GOODS_IRON] = c.iron[b];
    }
    for (std::size_t k = 0; k < c.orders.size(); ++k)
      supply(static_cast<int>(k), c.orders[k].from, c.orders[k].to).goods[GOODS_IRON] = c.orders[k].iron;
    transe_main();
    for (int b = 0; b < 3; ++b) EXPECT_EQ(+campaign().base[b + 1].stock[GOODS_IRON], c.expect[b]) << b + 1;
    for (std::size_t k = 0; k < c.orders.size(); ++k) {
      // Orders are used up by the call whether or not anything moved: the two cases with a
      // Japanese base also end with a freed record and 255 as the source.
      EXPECT_EQ(campaign().supply_route[k].in_use, 0);
      EXPECT_EQ(campaign().supply_route[k].from, 255);
    }
  }
}

// What moves is the least of the order, the stock at the source and the room at the destination.
// Troops stop at 255: of 50 ordered 5 fit on top of 250. Crews stop at 9999: of 20 ordered 9 fit
// on top of 9990. What does not fit stays at the source.
TEST_F(Transport, SupplyOrdersMoveUnitsAndCrewsWithinTheirCaps) {
  BS_DATA& a = fx::base(1, 2);
  BS_DATA& b = fx::base(2, 3);
  a.troops[0] = 100;
  b.troops[0] = 250;
  a.troops[2] = 7;
  a.fighter_crew[1] = 20;
  b.fighter_crew[1] = 9990;
  a.bomber_crew[3] = 5;
  TRANS_ROUTE& o = supply(4, 1, 2);
  o.troops[0] = 50;
  // Orders more than the base has: 9 wanted, 7 present, 7 moved.
  o.troops[2] = 9;
  o.fighter_crew[1] = 20;
  o.bomber_crew[3] = 5;
  TRANS_ROUTE& idle = supply(5, 1, 2);
  idle.in_use = 0;
  idle.troops[0] = 1;
  transe_main();
  EXPECT_EQ(a.troops[0], 95);
  EXPECT_EQ(b.troops[0], 255);
  EXPECT_EQ(a.troops[2], 0);
  EXPECT_EQ(b.troops[2], 7);
  EXPECT_EQ(+a.fighter_crew[1], 11);
  EXPECT_EQ(+b.fighter_crew[1], 9999);
  EXPECT_EQ(+a.bomber_crew[3], 0);
  EXPECT_EQ(+b.bomber_crew[3], 5);
  // An inactive record is neither carried out nor cleared.
  EXPECT_EQ(campaign().supply_route[5].troops[0], 1);
  EXPECT_EQ(campaign().supply_route[5].from, 1);
}

// ---- Allied crew top-up -----------------------------------------------------------

TEST_F(Transport, AlliedCrewsAreToppedUpToTheirAircraft) {
  fx::ac_type(1, 3, 0, 0);  // fighter crews
  fx::ac_type(1, 4, 3, 1);  // bomber crews
  // Each of the four crew classes is raised towards a quarter of the aircraft, rounded up, until
  // the total matches. 30 fighters give a share of 8 and so 8, 8, 8, 6. With 2, 0, 9, 0 present,
  // 19 are missing: 6, 8, 0 and 5 are added. Classes above the share keep what they have, and
  // enough crews in total means no change.
  struct Case {
    int fighters, bombers;
    int fc[4], bc[4];
    int expect_fc[4], expect_bc[4];
  } cases[] = {
      {30, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {8, 8, 8, 6}, {0, 0, 0, 0}},
      {30, 10, {2, 0, 9, 0}, {0, 0, 0, 12}, {8, 8, 9, 5}, {0, 0, 0, 12}},
      {12, 9, {3, 3, 3, 3}, {1, 0, 0, 0}, {3, 3, 3, 3}, {3, 3, 3, 0}},
      {16 * 2600, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {9999, 9999, 9999, 9999}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fighters);
    BS_DATA& b = fx::base(7, 2);
    int left = c.fighters;
    // Spreads the fighters over stacks of seven counts, at most 3000 per count so that the i16
    // holds. 30 become 5, 5 and five times 4; 41600 need two stacks, 21000 and 20600.
    for (int s = 0; s < 8 && left > 0; ++s) {
      const int n = std::min(left, 7 * 3000);
      fx::stack(b.ac[s], 3, 0);
      for (int k = 0; k < 7; ++k) b.ac[s].count[k] = static_cast<i16>(n / 7 + (k < n % 7 ? 1 : 0));
      left -= n;
    }
    // Slot 15 lies beyond the eight slots the fighters may use.
    if (c.bombers > 0) fx::stack(b.ac[15], 4, c.bombers);
    for (int k = 0; k < 4; ++k) {
      b.fighter_crew[k] = c.fc[k];
      b.bomber_crew[k] = c.bc[k];
    }
    fx::base(8, 0).stock[GOODS_GASOLINE] = 5;  // Japanese: untouched
    af_pilot_set();
    // The same call fills the gasoline of the Allied base to the cap, while the Japanese base
    // keeps its 5.
    EXPECT_EQ(+b.stock[GOODS_GASOLINE], STOCK_CAP);
    EXPECT_EQ(+campaign().base[8].stock[GOODS_GASOLINE], 5);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(+b.fighter_crew[k], c.expect_fc[k]) << k;
      EXPECT_EQ(+b.bomber_crew[k], c.expect_bc[k]) << k;
    }
  }
  EXPECT_TRUE(box_texts().empty());
}

// One negative count and one above 9999 give one message each. The top-up still runs afterwards: 8
// fighters mean 2 crews per class, and the class that stood at -3 ends at 2 too.
TEST_F(Transport, AnImpossibleCrewCountIsReportedAndTheTopUpGoesOn) {
  fx::ac_type(1, 3, 0, 0);
  BS_DATA& b = fx::base(7, 2);
  fx::stack(b.ac[0], 3, 8);
  b.fighter_crew[0] = -3;
  b.bomber_crew[2] = 10000;
  af_pilot_set();
  ASSERT_EQ(platform::message_box_log().size(), 2u);
  EXPECT_EQ(platform::message_box_log()[0].text, "af_pilot_set():パイロット数異常！！");
  EXPECT_EQ(platform::message_box_log()[0].caption, "DEBUG");
  EXPECT_EQ(+b.fighter_crew[0], 2);
  EXPECT_EQ(+b.fighter_crew[1], 2);
}

// ---- roads ------------------------------------------------------------------------

void road(int base, std::initializer_list<int> links) {
  // Links are one-way entries in this base's own list, so a road open in both directions has to be
  // written at both ends. Their order matters, as it settles ties between equally long roads.
  BS_DATA& b = bs_data_get(base);
  int k = 0;
  for (int l : links) b.road[k++] = static_cast<u8>(l);
  // A base has five link entries; 255 marks the unused ones.
  for (; k < 5; ++k) b.road[k] = 255;
}

// 10 - 11 - 13 and 10 - 12 - 13 are equally long; 13 lists 12 first.
// 13 - 14 - 15 leads on; 16 is Allied and cuts 15 - 16 - 17.
void road_net() {
  for (int b = 10; b <= 17; ++b) fx::base(b, b == 16 ? 2 : 0);
  road(10, {11, 12});
  road(11, {10, 13});
  road(12, {10, 13});
  road(13, {12, 11, 14});
  road(14, {13, 15});
  road(15, {14, 16});
  road(16, {15, 17});
  road(17, {16});
}

// Turns the search result into a vector, empty if there is no road. On success the array of bases
// belongs to the caller and has to be released with delete[].
std::vector<int> path_of(int from, int to) {
  ROAD_PATH p{0, nullptr};
  if (road_path_get(from, to, &p) != 1) return {};
  std::vector<int> out(p.bases, p.bases + p.count);
  delete[] p.bases;
  return out;
}

// Checks three functions against one table: whether a road exists, the whole path, and the single
// step a transport takes. Ties are settled at the destination's end, by the first link in its list
// that lies on a shortest road, which is why 10 to 13 and 13 to 10 use different bases.
TEST_F(Transport, RoadSearchTakesTheShortestRoadAndTheFirstLinkBack) {
  road_net();
  struct Case {
    int from, to;
    std::vector<int> path;  // empty: unreachable
  } cases[] = {
      {10, 13, {10, 12, 13}},  // tie: 13 lists 12 before 11
      {13, 10, {13, 11, 10}},  // tie: 10 lists 11 before 12
      {10, 15, {10, 12, 13, 14, 15}},
      {11, 11, {11}},
      {15, 17, {}},  // through an Allied base
      {10, 16, {}},  // into one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << "->" << c.to);
    EXPECT_EQ(road_reach_chk(c.from, c.to), c.path.empty() ? 0 : 1);
    EXPECT_EQ(path_of(c.from, c.to), c.path);
    // The step starts from the present base, at, and not from the origin. It moves to the second
    // base of the path; if there is no road, or the transport is already there, at stays as it is.
    TRANS_ROUTE t{};
    t.at = static_cast<u8>(c.from);
    t.to = static_cast<u8>(c.to);
    EXPECT_EQ(ground_trans_next(&t), c.path.empty() ? 0 : 1);
    const int next = c.path.size() >= 2 ? c.path[1] : c.from;
    EXPECT_EQ(t.at, next);
  }
  // A road that runs one way only still gives a path.
  road(12, {13});
  road(11, {13});
  road(13, {14});
  // Now 13 links back to neither 11 nor 12, so there is no first link to go by. The path is still
  // found and runs over 11, where it ran over 12 before.
  EXPECT_EQ(path_of(10, 13), (std::vector<int>{10, 11, 13}));
}

// ---- land transports at the turn end ------------------------------------------------

TRANS_ROUTE& order(int r, int from, int to) {
  // Writes a one-off Japanese land order into record r. Position 255 means that it is not on the
  // road yet.
  TRANS_ROUTE& t = campaign().trans_route[r];
  t = TRANS_ROUTE{};
  t.in_use = 1;
  t.from = static_cast<u8>(from);
  t.to = static_cast<u8>(to);
  t.at = 255;
  return t;
}

// List objects are mere handles on the one shared list, so a temporary is enough to count it.
int transports() { return ClsGroundTransList().Count(); }

// Loading, the move and the unloading all happen in one call when the destination is one step
// away. The order asks for 500 food but takes the 300 there are, and the record is free
// afterwards.
TEST_F(Transport, AnOrderBetweenNeighboursArrivesInTheTurnItLoads) {
  road_net();
  campaign().base[10].stock[GOODS_FOOD] = 300;
  campaign().base[10].troops[1] = 4;
  order(0, 10, 11).goods[GOODS_FOOD] = 500;
  campaign().trans_route[0].troops[1] = 2;
  ground_trans_exec();
  EXPECT_EQ(+campaign().base[10].stock[GOODS_FOOD], 0);
  EXPECT_EQ(+campaign().base[11].stock[GOODS_FOOD], 300);
  EXPECT_EQ(campaign().base[10].troops[1], 2);
  EXPECT_EQ(campaign().base[11].troops[1], 2);
  EXPECT_EQ(campaign().trans_route[0].in_use, 0);
  EXPECT_EQ(transports(), 0);
  EXPECT_TRUE(box_texts().empty());
}

// The road is 10, 12, 13, 14, 15. The first call loads and already moves to 12; each further call
// advances one base. Once 15 is lost while the transport stands at 14, the next call puts the
// cargo ashore at 14 and ends the transport.
TEST_F(Transport, ATransportMovesOneBasePerTurnAndUnloadsNextToATakenDestination) {
  road_net();
  campaign().base[10].stock[GOODS_AMMO] = 40;
  order(3, 10, 15).goods[GOODS_AMMO] = 40;
  ground_trans_exec();
  TRANS_ROUTE t{};
  ASSERT_EQ(ClsGroundTransList().GetDataAt(0, &t), 1);
  EXPECT_EQ(t.at, 12);
  EXPECT_EQ(t.land_slot, 0);
  ground_trans_exec();
  ASSERT_EQ(ClsGroundTransList().GetDataAt(0, &t), 1);
  EXPECT_EQ(t.at, 13);
  ground_trans_exec();
  ASSERT_EQ(ClsGroundTransList().GetDataAt(0, &t), 1);
  EXPECT_EQ(t.at, 14);
  campaign().base[15].nation = 2;  // the Allies take the destination
  ground_trans_exec();
  EXPECT_EQ(transports(), 0);
  EXPECT_EQ(+campaign().base[14].stock[GOODS_AMMO], 40);
  EXPECT_EQ(+campaign().base[15].stock[GOODS_AMMO], 0);
}

TEST_F(Transport, CutRoadsAndCapturesEndTransports) {
  road_net();
  campaign().base[10].stock[GOODS_IRON] = 10;
  campaign().base[10].stock[GOODS_COAL] = 10;
  order(0, 10, 15).goods[GOODS_IRON] = 10;
  order(1, 10, 14).goods[GOODS_COAL] = 10;
  ground_trans_exec();
  ASSERT_EQ(transports(), 2);
  // From 12 the detour over 10 and 11 also leads through 13, so neither 14 nor 15 can be reached
  // any more.
  campaign().base[13].nation = 2;  // cuts the road behind both at 12
  ground_trans_exec();
  // Both end at 12 with their cargo.
  EXPECT_EQ(transports(), 0);
  EXPECT_EQ(+campaign().base[12].stock[GOODS_IRON], 10);
  EXPECT_EQ(+campaign().base[12].stock[GOODS_COAL], 10);
  const auto texts = box_texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find("への輸送において目的地への経路が遮断されたので現在の根拠地[base]で輸送終了します。"),
            std::string::npos);

  // A transport whose present base falls is lost with its cargo.
  campaign().base[13].nation = 0;
  campaign().base[10].stock[GOODS_IRON] = 10;
  order(0, 10, 15).goods[GOODS_IRON] = 10;
  ground_trans_exec();
  campaign().base[12].nation = 2;
  ground_trans_exec();
  EXPECT_EQ(transports(), 0);
  // These 10 were unloaded by the first transport. Had the second saved its cargo, there would be
  // 20.
  EXPECT_EQ(+campaign().base[12].stock[GOODS_IRON], 10);
}

// Base 10 has no bauxite, so there is nothing to load and the player is asked whether to carry the
// order over. Yes keeps the record in use, no frees it; in neither case may an empty transport
// stay in the list.
TEST_F(Transport, AnOrderWithNothingToCarryAsksAndLeavesNoEmptyTransport) {
  road_net();
  for (int answer : {IDYES, IDNO}) {
    SCOPED_TRACE(answer);
    clockfx::dialogs().clear();
    clockfx::dialogs().answer_yes(answer == IDYES);
    order(0, 10, 13).goods[GOODS_BAUXITE] = 5;
    ground_trans_exec();
    EXPECT_EQ(transports(), 0);
    EXPECT_EQ(campaign().trans_route[0].in_use, answer == IDYES ? 1 : 0);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0],
              "base→baseへの陸上輸送において輸送出来る物資が有りません。設定を次ターンに持ち越しますか？");
    ASSERT_EQ(clockfx::dialogs().shown().size(), 1u);
    EXPECT_EQ(clockfx::dialogs().shown()[0].caption, "確認・選択");
  }
  // A cut road cancels the order.
  clockfx::dialogs().clear();
  // The way to 17 leads through Allied 16. This is found before any loading, so the player gets a
  // plain notice and not the question about carrying over.
  order(0, 10, 17).goods[GOODS_BAUXITE] = 5;
  ground_trans_exec();
  EXPECT_EQ(campaign().trans_route[0].in_use, 0);
  ASSERT_EQ(box_texts().size(), 1u);
  EXPECT_EQ(box_texts()[0], "base->baseへの通常輸送は\n目的地への経路が遮断されたので中止します。\n");
}

// With the option on, 20 of 30 fighter crews travel and 10 stay, while the 9 bomber crews ordered
// shrink to the 4 present. With it off, both bases keep their numbers.
TEST_F(Transport, CrewsTravelOnlyWithTheAircrewOption) {
  road_net();
  for (int option : {0, 1}) {
    SCOPED_TRACE(option);
    campaign().level.aircrew = option;
    for (int b : {10, 11}) {
      campaign().base[b].fighter_crew[2] = b == 10 ? 30 : 0;
      campaign().base[b].bomber_crew[0] = b == 10 ? 4 : 0;
      // One unit of food makes sure there is something to load even with the option off; otherwise
      // the order would end in the question about an empty transport.
      campaign().base[b].stock[GOODS_FOOD] = b == 10 ? 1 : 0;
    }
    TRANS_ROUTE& o = order(0, 10, 11);
    o.fighter_crew[2] = 20;
    o.bomber_crew[0] = 9;
    o.goods[GOODS_FOOD] = 1;
    ground_trans_exec();
    EXPECT_EQ(+campaign().base[10].fighter_crew[2], option ? 10 : 30);
    EXPECT_EQ(+campaign().base[10].bomber_crew[0], option ? 0 : 4);
    // Without the option nobody arrives who did not leave.
    EXPECT_EQ(+campaign().base[11].fighter_crew[2], option ? 20 : 0);
    EXPECT_EQ(+campaign().base[11].bomber_crew[0], option ? 4 : 0);
  }
  // Crews already aboard a transport are unloaded whatever the option.
  campaign().level.aircrew = 0;
  // Builds a transport already on the road by hand: AddNew gives its id, and the record is read,
  // changed and written back. On arrival 9995 + 7 would be 10002 and is held at 9999.
  ClsGroundTransList list;
  const int id = list.AddNew(10);
  TRANS_ROUTE t{};
  list.GetData(id, &t);
  t.in_use = 1;
  t.at = 10;
  t.to = 11;
  t.fighter_crew[0] = 9995;
  list.SetData(id, &t);
  campaign().base[11].fighter_crew[0] = 7;
  ground_trans_exec();
  EXPECT_EQ(+campaign().base[11].fighter_crew[0], 9999);
}

// Standing routes are kept in five slots per base. They run each turn and stay in place, and a
// route whose road is cut is removed and the later ones close the gap.
TEST_F(Transport, StandingRoutesStayAndACutOneIsRemoved) {
  road_net();
  ClsGroundTransProgram prog;
  // The program object works on the slots it is attached to; without this step GetFreeRoute
  // returns -1, as the end of the test shows.
  prog.Attach(land_route_slots(10));
  EXPECT_EQ(prog.GetFreeRoute(), 0);
  auto route = [](int to, int goods) {
    TRANS_ROUTE r{};
    r.in_use = 1;
    r.land_slot = 1;
    r.from = 10;
    r.to = static_cast<u8>(to);
    r.at = 255;
    r.goods[goods] = 5;
    return r;
  };
  // The order of the slots matters: the cut route comes first, so its removal shifts the other two
  // while the turn is still going through them. None may be skipped.
  const TRANS_ROUTE a = route(17, GOODS_IRON), b = route(11, GOODS_COAL), c = route(13, GOODS_FOOD);
  EXPECT_EQ(prog.SetRouteData(0, &a), 0);
  EXPECT_EQ(prog.SetRouteData(1, &b), 1);
  EXPECT_EQ(prog.SetRouteData(2, &c), 2);
  EXPECT_EQ(prog.GetFreeRoute(), 3);
  // More than the route asks for, so that 5 arriving at base 11 shows the route's own amount was
  // loaded.
  campaign().base[10].stock[GOODS_COAL] = 12;
  ground_trans_exec();
  // The cut route to 17 is gone; the one to 11 moved into slot 0 and ran;
  // the one to 13 had nothing to load and left no transport.
  TRANS_ROUTE got{};
  ASSERT_EQ(prog.GetRouteData(0, &got), 1);
  EXPECT_EQ(got.to, 11);
  ASSERT_EQ(prog.GetRouteData(1, &got), 1);
  EXPECT_EQ(got.to, 13);
  // Slot 2 is empty after the shift. The read returns 0, and got still shows 13.
  EXPECT_EQ(prog.GetRouteData(2, &got), 0);
  EXPECT_EQ(got.to, 13);
  // A base's routes start at base * 5, so this is the last of the five slots of base 10.
  EXPECT_EQ(campaign().land_route[10 * 5 + 4].from, 255);
  EXPECT_EQ(+campaign().base[11].stock[GOODS_COAL], 5);
  EXPECT_EQ(transports(), 0);
  // The single box is about the cut route. Unlike a one-off order, a standing route with nothing
  // to load asks no question.
  ASSERT_EQ(box_texts().size(), 1u);
  EXPECT_EQ(box_texts()[0], "base->baseへの定期輸送は、目的地への経路が遮断されたので設定を解除します。");

  platform::debug_log_clear();
  EXPECT_EQ(prog.GetRouteData(5, &got), 0);
  // A refused slot number returns 0, which is also the answer for a successful write to slot 0.
  // The debug log tells the two apart: three bad calls, three lines.
  EXPECT_EQ(prog.SetRouteData(-1, &a), 0);
  prog.ClearRouteData(7);
  ASSERT_EQ(platform::debug_log().size(), 3u);
  EXPECT_EQ(platform::debug_log()[2], "ClsGroundTransProgram::ClearRouteData Error\n");
  EXPECT_EQ(ClsGroundTransProgram().GetFreeRoute(), -1);
}

// ---- the save block ---------------------------------------------------------------

class TransportFile : public Transport {
 protected:
  // Writing starts from an empty file, reading needs an existing one. The file is opened without
  // sharing, so the handle must be closed before prog_ reads the same file.
  HANDLE open(const char* name, bool write) {
    return CreateFileA(name, write ? GENERIC_WRITE : GENERIC_READ, 0, nullptr,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  testsupport::TempProgram prog_;
};

// The block is a 4-byte count followed by 80 bytes per transport, so an empty list is four zero
// bytes and two transports take 164. SaveData and LoadData return the number of transports.
TEST_F(TransportFile, SaveAndLoadKeepTheTransportsInListOrder) {
  HANDLE f = open("empty.dat", true);
  EXPECT_EQ(ClsGroundTransList().SaveData(f), 0);
  CloseHandle(f);
  EXPECT_EQ(prog_.read("empty.dat"), std::string(4, '\0'));

  {
    ClsGroundTransList list;
    for (int b : {3, 4, 5}) list.AddNew(b);
    list.DeleteData(0);  // ids 1, 2 remain
    f = open("three.dat", true);
    EXPECT_EQ(list.SaveData(f), 2);
    CloseHandle(f);
  }
  EXPECT_EQ(prog_.read("three.dat").size(), 4u + 2 * 80);
  land_trans_clear();
  // Stands in the list before loading and must be gone afterwards, since loading replaces the list
  // and does not add to it.
  ClsGroundTransList().AddNew(9);
  f = open("three.dat", false);
  EXPECT_EQ(ClsGroundTransList().LoadData(f), 2);
  CloseHandle(f);
  ClsGroundTransList list;
  ASSERT_EQ(list.Count(), 2);
  TRANS_ROUTE t{};
  // Base 4 was saved under id 1 and comes back under id 0. Ids are not in the file, so nothing may
  // hold on to one across a load.
  ASSERT_EQ(list.GetData(0, &t), 1);  // ids are given anew
  EXPECT_EQ(t.from, 4);
  ASSERT_EQ(list.GetDataAt(1, &t), 1);
  EXPECT_EQ(t.from, 5);
  EXPECT_EQ(t.to, 255);
  EXPECT_EQ(list.GetId(2), -1);

  // A null or invalid handle is refused with -1 in both directions.
  EXPECT_EQ(list.SaveData(nullptr), -1);
  EXPECT_EQ(list.LoadData(INVALID_HANDLE_VALUE), -1);
}

// A count that cannot be right brings up an error box; a file that merely ends too early fails
// without one. Both return -1.
TEST_F(TransportFile, ABadCountOrAShortBlockLoadsNothing) {
  struct Case {
    std::string bytes;
    bool box;
  } cases[] = {
      {std::string("\x10\x27\0\0", 4), true},           // 10,000
      {std::string("\xff\xff\xff\xff", 4), true},       // -1
      {std::string("\x02\0\0\0", 4) + std::string(80, '\0'), false},  // one record short
      {std::string("\x01\0", 2), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    clockfx::dialogs().clear();
    // Gives the list something to lose: after a failed load it has to be empty, not left with the
    // old transport or with part of the block.
    ClsGroundTransList().AddNew(1);
    prog_.write("bad.dat", c.bytes);
    HANDLE f = open("bad.dat", false);
    EXPECT_EQ(ClsGroundTransList().LoadData(f), -1);
    CloseHandle(f);
    EXPECT_EQ(transports(), 0);
    ASSERT_EQ(box_texts().size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(platform::message_box_log()[0].caption, "ERROR");
      EXPECT_EQ(box_texts()[0].rfind("陸上輸送データ数異常！！: DataCount = ", 0), 0u);
    }
  }
}

}  // namespace
