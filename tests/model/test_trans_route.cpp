/*
 * Checks how task forces and submarine fleets enter and leave ports, and how transport fleets
 * cycle between an origin and a destination base. A test gives a fleet a destination, waypoints
 * and ships, calls a port or transport function, and checks the result with the fleet, the base
 * stock, the order and the messages shown. In the cycle, arrival unloads and sets the order's
 * waiting flag for that end; the matching load call then takes cargo and fuel, clears the flag and
 * sends the fleet to the other end. Fixed base numbers, class numbers and a common campaign setup
 * are shared by the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign_state.h"
#include "platform/host.h"
#include "ship_list.h"
#include "support/dialog_fixtures.h"
#include "support/model_fixtures.h"
#include "trans_route.h"

namespace {

constexpr int kBase = 3, kOther = 4;   // the destination, and the origin of a transport order
constexpr int kWar = 2, kBig = 5, kMerchant = 11;
// The number alone tells the sort of fleet: from TF_COMBAT_MAX upwards it is a transport fleet,
// like 17, below that a combat fleet, like 2.
constexpr int kFleet = 2, kTransport = 17;

// An entry is free when both coordinates are -1; one coordinate with another value counts as a
// waypoint still set.
bool waypoints_clear(const WAYPOINT* way) {
  for (int k = 0; k < WAYPOINT_MAX; ++k)
    if (way[k].x != -1 || way[k].y != -1) return false;
  return true;
}

class TransRoute : public ::testing::Test {
 protected:
  // What the player was told or asked, in order.
  std::vector<std::string> shown() const { return dialogs_.told(); }
  dlgfx::CommonDialogs dialogs_;

  void SetUp() override {
    fx::empty_campaign();
    // Tests call SetUp again for each case of a table; without this, messages from one case would
    // still be in shown() for the next.
    dialogs_.clear();
    platform::set_message_box_responder(nullptr);
    // The supply option is on unless a test changes it, which has to happen after SetUp because
    // this line would overwrite it.
    campaign().level.supply = 1;
    // Both sides get the same classes, so a case can switch sides without changing sizes, tanks or
    // ranges.
    for (int side = 0; side < SIDES; ++side) {
      fill(fx::ship_class(side, kWar, TYPE_DESTROYER, 30, 35), 500000, 200, 3000);
      fill(fx::ship_class(side, kBig, TYPE_DESTROYER, 80, 30), 900000, 100, 2000);
      fill(fx::ship_class(side, kMerchant, TYPE_TRANSPORT, 20, 14), 100000, 0, 4000);
      SUBM_CLASS& sub = fx::subm_class(side, 0, 40, 18);
      sub.full_range = 6000;
    }
    fx::base(kBase, 0, "港A");
    fx::base(kOther, 0, "港B");
    // -1 means no limit, so a test that is not about room cannot be refused for lack of it.
    bs_data_get(kBase).port_cap = -1;
    bs_data_get(kOther).port_cap = -1;
    // The return trip ends at this position, so it shows up as the last waypoint in
    // ReturnLoadWaitsForTheWholeNeed.
    bs_data_get(kOther).x = 700;
    bs_data_get(kOther).y = 800;
  }

  static void fill(SHIP_CLASS& c, int oil, int gas, int range) {
    // Ship tanks count 1000 to one unit of base stock, so the merchant's capacity of 100000 equals
    // 100 units at a base.
    c.oil_capacity = oil;
    c.gas_capacity = static_cast<i16>(gas);
    c.full_range = static_cast<i16>(range);
  }

  // A ship of the class put into the fleet's list of its kind.
  static SHIP_DATA& crew(int side, int fleet, int ship, int cls) {
    // Any class other than kMerchant is taken as a warship, so the kind follows from the class
    // number.
    const int kind = cls == kMerchant ? KIND_MERCHANT : KIND_WARSHIP;
    SHIP_DATA& s = fx::ship(side, ship, kind, cls);
    // The owner sort and number have to agree with the list the ship is linked into; entering a
    // base rewrites both.
    s.set_BELONG(fleet >= TF_COMBAT_MAX ? BEL_TRANSPORT : BEL_TF);
    s.BEL_VAL = static_cast<u8>(fleet);
    ship_list_add(&campaign().tf[side][fleet].list_head[kind], ship, side);
    return s;
  }

  static TF_DATA& heading(int side, int fleet, int dest) {
    TF_DATA& f = fx::fleet(side, fleet, "艦隊X");
    f.dest = static_cast<u8>(dest);
    // A waypoint is set so that a test can see whether the route was cleared.
    f.way[0] = WAYPOINT{100, 200};
    return f;
  }

  // A transport fleet on a regular order from kOther to kBase.
  static TRANS_ORDER& order(int side, int fleet, bool stop) {
    // Valid for transport fleets only; a lower fleet number would give a negative index.
    TRANS_ORDER& o = campaign().trans_order[side][fleet - TF_COMBAT_MAX];
    o = TRANS_ORDER{};
    o.set_active(1);
    o.set_origin(kOther);
    o.dest = kBase;
    o.set_stop(stop ? 1 : 0);
    // The value-initialised order has waypoints at 0,0, which would read as real points, so the
    // unused ones are set to -1.
    for (auto& w : o.route) w = WAYPOINT{-1, -1};
    return o;
  }
};

// Who may enter, and when the port is full: occupancy is the ships already
// lying in the base, the fleet's size one destroyer (30).
TEST_F(TransRoute, TaskForceEntryRules) {
  struct Case {
    const char* what;
    int side, nation, cap, lying_size;
    int result;
    const char* message;  // null: nothing shown
  } cases[] = {
      {"unlimited port takes any fleet", 0, 0, -1, 80, 0, nullptr},
      {"exactly enough room", 0, 0, 110, 80, 0, nullptr},
      {"one unit short", 0, 0, 109, 80, -1, "艦隊Xは港に入りきりません！"},
      {"Japanese fleet at an Allied base", 0, 2, -1, 0, -1, "港Aは現在、連合軍の占領中！"},
      {"Allied fleet at a Japanese base", 1, 0, -1, 0, -1, nullptr},
      {"Allied fleet short of room is told nothing", 1, 1, 50, 30, -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    BS_DATA& b = bs_data_get(kBase);
    b.nation = static_cast<u8>(c.nation);
    b.port_cap = static_cast<i16>(c.cap);
    if (c.lying_size > 0) {
      // The ship in port takes 80 or 30. With the entering destroyer's 30, 80 + 30 = 110 just fits
      // a capacity of 110 and not one of 109; in the last case 30 + 30 = 60 exceeds 50.
      fx::ship(c.side, 500, KIND_WARSHIP, c.lying_size == 80 ? kBig : kWar);
      bs_ins(kBase, 500, c.side);
    }
    TF_DATA& f = heading(c.side, kFleet, kBase);
    crew(c.side, kFleet, 10, kWar);
    EXPECT_EQ(tf_enter_port(kFleet, c.side), c.result);
    // A refused fleet goes on existing outside the port but loses its route.
    if (c.result == -1) {
      EXPECT_TRUE(waypoints_clear(f.way));
      EXPECT_EQ(+f.port, -1);
      EXPECT_EQ(+f.exists, 1);
    }
    if (c.message != nullptr)
      EXPECT_EQ(shown(), std::vector<std::string>{c.message});
    else
      EXPECT_TRUE(shown().empty());
  }
}

TEST_F(TransRoute, JapaneseFleetLiesInPortAndPursuersLoseIt) {
  TF_DATA& f = heading(0, kFleet, kBase);
  crew(0, kFleet, 10, kWar);
  // A task force and a submarine fleet both follow fleet 2 of side 0, so both kinds of pursuer are
  // covered.
  TF_DATA& hunter = fx::fleet(1, 3);
  hunter.pursue_side = 0;
  hunter.pursue_index = kFleet;
  hunter.way[0] = WAYPOINT{5, 5};
  SF_DATA& sub_hunter = fx::subfleet(1, 1);
  sub_hunter.pursue_side = 0;
  sub_hunter.pursue_index = kFleet;
  sub_hunter.way[0] = WAYPOINT{5, 5};
  TF_DATA& other = fx::fleet(0, 4);  // follows the Allied fleet with the same number
  other.pursue_side = 1;
  other.pursue_index = kFleet;
  other.way[0] = WAYPOINT{5, 5};

  EXPECT_EQ(tf_enter_port(kFleet, 0), 0);
  // A Japanese fleet stays a fleet while in port; an Allied one is dissolved into the base, as the
  // next test shows.
  EXPECT_EQ(+f.port, kBase);
  EXPECT_EQ(+f.exists, 1);
  EXPECT_EQ(+hunter.pursue_side, -1);
  EXPECT_EQ(+hunter.pursue_index, -1);
  EXPECT_TRUE(waypoints_clear(hunter.way));
  EXPECT_EQ(+sub_hunter.pursue_index, -1);
  EXPECT_TRUE(waypoints_clear(sub_hunter.way));
  // Pursuit is matched by side and number together, so sharing the number 2 is not enough to end
  // this one.
  EXPECT_EQ(+other.pursue_index, kFleet);
  EXPECT_EQ(+other.way[0].x, 5);
}

TEST_F(TransRoute, AlliedTaskForceIsDissolvedIntoTheBase) {
  bs_data_get(kBase).nation = 1;
  heading(1, kFleet, kBase);
  SHIP_DATA& s = crew(1, kFleet, 10, kWar);
  s.heavy_oil = 7000;
  s.set_gasoline(40);
  s.range = 900;

  EXPECT_EQ(tf_enter_port(kFleet, 1), 0);
  const TF_DATA& f = campaign().tf[1][kFleet];
  EXPECT_EQ(+f.exists, 0);
  EXPECT_EQ(+f.list_head[KIND_WARSHIP], -1);
  const BS_DATA& b = bs_data_get(kBase);
  EXPECT_EQ(+b.list_head[KIND_WARSHIP], 10);
  // The ship's 7000 heavy oil becomes 7 units of stock, while gasoline passes over one for one.
  EXPECT_EQ(+b.stock[GOODS_HEAVY_OIL], 7);
  EXPECT_EQ(+b.stock[GOODS_GASOLINE], 40);
  EXPECT_EQ(static_cast<int>(s.get_BELONG()), BEL_BASE);
  EXPECT_EQ(+s.BEL_VAL, kBase);
  EXPECT_EQ(+s.heavy_oil, 0);
  // The tanks were emptied into the base, so no range is left.
  EXPECT_EQ(+s.range, 0);
}

TEST_F(TransRoute, FleetWithoutDestinationIsRefused) {
  // 255 means no destination, so there is no base to enter.
  TF_DATA& f = heading(0, kFleet, 255);
  EXPECT_EQ(tf_enter_port(kFleet, 0), -1);
  EXPECT_TRUE(waypoints_clear(f.way));
  EXPECT_EQ(tf_disband_in_port(kTransport, 1), -1);  // transport fleets are never dissolved so
}

TEST_F(TransRoute, SubmarineFleetEntryRules) {
  struct Case {
    const char* what;
    int side, nation, cap;
    int result;
    const char* message;
  } cases[] = {
      {"own base, unlimited", 0, 0, -1, 0, nullptr},
      {"Allied-held base", 0, 3, -1, -1, "港Aは現在、連合軍占領中！"},
      {"no room", 0, 0, 39, -1, "潜水Xは港に入りきりません！"},
      {"Allied boats at a Japanese base", 1, 0, -1, -1, nullptr},
      {"Allied boats enter and are dissolved", 1, 1, 40, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    BS_DATA& b = bs_data_get(kBase);
    b.nation = static_cast<u8>(c.nation);
    b.port_cap = static_cast<i16>(c.cap);
    SF_DATA& f = fx::subfleet(c.side, 1, "潜水X");
    f.dest = kBase;
    f.way[0] = WAYPOINT{1, 1};
    // The boat's size is 40, so a capacity of 39 refuses it and 40 takes it exactly.
    SHIP_DATA& boat = fx::ship(c.side, 900, KIND_SUBMARINE, 0);
    boat.set_BELONG(BEL_SF);
    boat.BEL_VAL = 1;
    ship_list_add(&f.list_head, 900, c.side);

    EXPECT_EQ(sf_enter_port(1, c.side), c.result);
    if (c.result == -1) {
      EXPECT_TRUE(waypoints_clear(f.way));
      EXPECT_EQ(+f.port, -1);
    } else if (c.side == 0) {
      // As with task forces, a Japanese submarine fleet stays together in port and an Allied one
      // is broken up into the base's list.
      EXPECT_EQ(+f.port, kBase);
    } else {
      EXPECT_EQ(+f.exists, 0);
      EXPECT_EQ(+b.list_head[KIND_SUBMARINE], 900);
      EXPECT_EQ(static_cast<int>(boat.get_BELONG()), BEL_BASE);
    }
    if (c.message != nullptr)
      EXPECT_EQ(shown(), std::vector<std::string>{c.message});
    else
      EXPECT_TRUE(shown().empty());
  }
}

TEST_F(TransRoute, LeavingPortRefillsRangeOnlyWithoutSupply) {
  for (int supply : {0, 1}) {
    SCOPED_TRACE(supply);
    SetUp();
    // Has to come after SetUp, which turns supply back on.
    campaign().level.supply = static_cast<i16>(supply);
    TF_DATA& f = heading(0, kFleet, kBase);
    f.port = kBase;
    SHIP_DATA& s = crew(0, kFleet, 10, kWar);
    s.range = 100;
    SF_DATA& sf = fx::subfleet(0, 1);
    sf.port = kBase;
    sf.dest = kBase;
    SHIP_DATA& boat = fx::ship(0, 900, KIND_SUBMARINE, 0);
    ship_list_add(&sf.list_head, 900, 0);
    boat.range = 100;

    tf_leave_port(kFleet, 0);
    sf_leave_port(1, 0);
    EXPECT_EQ(+f.port, -1);
    EXPECT_EQ(+f.dest, 255);
    EXPECT_EQ(+f.ships, 1);
    EXPECT_EQ(+sf.port, -1);
    EXPECT_EQ(+sf.dest, 255);
    EXPECT_EQ(+sf.boats, 1);
    // Without supply, leaving port lifts the range from 100 to the class's full 3000, or 6000 for
    // the boat; with supply it stays at 100.
    EXPECT_EQ(+s.range, supply ? 100 : 3000);
    EXPECT_EQ(+boat.range, supply ? 100 : 6000);
  }
}

TEST_F(TransRoute, TransportArrivalUnloadsAndWaits) {
  struct Case {
    const char* what;
    int at;
    bool stop;
    bool wait_dest, wait_origin, active, laid_up;
  } cases[] = {
      {"at the destination", kBase, false, true, false, true, false},
      {"at the origin", kOther, false, false, true, true, false},
      {"stop order, at the destination", kBase, true, true, false, true, false},
      {"stop order, at the origin", kOther, true, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TRANS_ORDER& o = order(0, kTransport, c.stop);
    heading(0, kTransport, c.at);
    SHIP_DATA& m = crew(0, kTransport, 960, kMerchant);
    m.set_cargo_kind(GOODS_FOOD);
    m.cargo = 300;
    // Lets the two outcomes be told apart: if the fleet is laid up, this becomes 5 units of stock
    // at the base.
    m.heavy_oil = 5000;
    crew(0, kTransport, 10, kWar);

    EXPECT_EQ(trans_tf_enter_port(kTransport, 0), 0);
    const BS_DATA& b = bs_data_get(c.at);
    // The cargo is unloaded at whichever end the fleet has reached, even when the fleet is then
    // laid up.
    EXPECT_EQ(+b.stock[GOODS_FOOD], 300);
    EXPECT_EQ(+m.cargo, 0);
    EXPECT_EQ(m.cargo_goods(), GOODS_NONE);
    EXPECT_EQ(o.get_active() != 0, c.active);
    // A stop order ends the cycle at the origin only. The order goes inactive and both the
    // merchant and its escort pass to the base; at the destination the fleet still waits for its
    // return load.
    if (c.laid_up) {
      EXPECT_EQ(campaign().tf[0][kTransport].exists, 0);
      EXPECT_EQ(+b.list_head[KIND_MERCHANT], 960);
      EXPECT_EQ(+b.list_head[KIND_WARSHIP], 10);
      EXPECT_EQ(+b.stock[GOODS_HEAVY_OIL], 5);
      EXPECT_EQ(static_cast<int>(m.get_BELONG()), BEL_BASE);
    } else {
      // The flag set is the one for the end reached, which tells which load call comes next.
      EXPECT_EQ(o.get_wait_dest() != 0, c.wait_dest);
      EXPECT_EQ(o.get_wait_origin() != 0, c.wait_origin);
      EXPECT_EQ(static_cast<int>(m.get_BELONG()), BEL_TRANSPORT);
      EXPECT_EQ(+campaign().tf[0][kTransport].list_head[KIND_MERCHANT], 960);
    }
  }
}

// A base taken while the fleet was away: every operation of the cycle loses
// the whole fleet.
TEST_F(TransRoute, TransportAtTakenBaseIsLost) {
  for (int op = 0; op < 3; ++op) {
    SCOPED_TRACE(op);
    SetUp();
    order(0, kTransport, false);
    bs_data_get(kBase).nation = 1;
    heading(0, kTransport, kBase);
    crew(0, kTransport, 960, kMerchant);
    // Arrival finds the base through the fleet's destination, while the two load calls are given
    // it.
    const int r = op == 0   ? trans_tf_enter_port(kTransport, 0)
                  : op == 1 ? trans_tf_load_return(kTransport, kBase, 0)
                            : trans_tf_load_outbound(kTransport, kBase, 0);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(campaign().tf[0][kTransport].exists, 0);
    EXPECT_EQ(+campaign().tf[0][kTransport].list_head[KIND_MERCHANT], -1);
    // The merchant is lost with the fleet and does not turn up in the captured base's list.
    EXPECT_EQ(+bs_data_get(kBase).list_head[KIND_MERCHANT], -1);
    // Stops the test here if nothing was shown, since the next line reads the first message.
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], op == 0 ? "港Aは現在、連合軍が占領中。輸送艦隊は失われます。"
                                  : "港Aが連合軍に占領されました。艦隊X輸送艦隊は失われます。");
  }
}

TEST_F(TransRoute, ReturnLoadWaitsForTheWholeNeed) {
  struct Case {
    int food;
    int result;
  } cases[] = {{499, -1}, {500, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.food);
    SetUp();
    TRANS_ORDER& o = order(0, kTransport, false);
    o.set_wait_dest(1);
    // The return trip takes the route backwards and leaves out the last point, where the fleet
    // already lies: 30,40 then 10,20, followed by the origin's own position 700,800.
    o.route[0] = WAYPOINT{10, 20};
    o.route[1] = WAYPOINT{30, 40};
    o.route[2] = WAYPOINT{50, 60};  // the destination itself
    TF_DATA& f = heading(0, kTransport, kBase);
    f.way[0] = WAYPOINT{-1, -1};
    // An entry the return trip has to leave alone; it is expected unchanged as the sixth waypoint.
    f.way[5] = WAYPOINT{9, 9};
    SHIP_DATA& m = crew(0, kTransport, 960, kMerchant);
    m.ret_goods = GOODS_FOOD;
    m.ret_amount = 500;
    m.heavy_oil = 40000;  // 40 of the class's 100
    BS_DATA& b = bs_data_get(kBase);
    b.stock[GOODS_FOOD] = c.food;
    // Exactly what the tank lacks, 100 - 40 = 60, so food alone decides between the two cases.
    b.stock[GOODS_HEAVY_OIL] = 60;

    EXPECT_EQ(trans_tf_load_return(kTransport, kBase, 0), c.result);
    if (c.result == -1) {
      // With 499 of 500 food nothing is taken, not even the oil that is there, and the fleet keeps
      // waiting, so the call can be made again later.
      EXPECT_EQ(o.get_wait_dest(), 1u);
      EXPECT_EQ(o.get_wait_origin(), 0u);
      EXPECT_EQ(+b.stock[GOODS_FOOD], c.food);
      EXPECT_EQ(+b.stock[GOODS_HEAVY_OIL], 60);
      EXPECT_EQ(+m.cargo, 0);
      EXPECT_EQ(+f.dest, kBase);
      continue;
    }
    EXPECT_EQ(+b.stock[GOODS_FOOD], 0);
    EXPECT_EQ(+b.stock[GOODS_HEAVY_OIL], 0);
    EXPECT_EQ(m.cargo_goods(), GOODS_FOOD);
    EXPECT_EQ(+m.cargo, 500);
    EXPECT_EQ(+m.heavy_oil, 100000);
    EXPECT_EQ(+m.range, 4000);
    EXPECT_EQ(o.get_wait_dest(), 0u);
    EXPECT_EQ(o.get_wait_origin(), 0u);
    EXPECT_EQ(+f.dest, kOther);
    const int want[][2] = {{30, 40}, {10, 20}, {700, 800}, {-1, -1}, {-1, -1}, {9, 9}};
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(+f.way[k].x, want[k][0]) << k;
      EXPECT_EQ(+f.way[k].y, want[k][1]) << k;
    }
  }
}

// The fill of the tanks is part of the need only with the supply option.
TEST_F(TransRoute, ReturnLoadPaysFuelOnlyWithSupply) {
  struct Case {
    int supply, oil_at_base;
    // The tank lacks 60 units. With supply on, 59 is refused and 60 is used up; with supply off,
    // the tank is filled even from an empty base and a stock of 30 stays untouched.
    int result, oil_left;
  } cases[] = {{1, 59, -1, 59}, {1, 60, 0, 0}, {0, 0, 0, 0}, {0, 30, 0, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.supply << " " << c.oil_at_base);
    SetUp();
    campaign().level.supply = static_cast<i16>(c.supply);
    TRANS_ORDER& o = order(0, kTransport, false);
    o.set_wait_dest(1);
    heading(0, kTransport, kBase);
    // No return cargo is set, so fuel is the whole need.
    SHIP_DATA& m = crew(0, kTransport, 960, kMerchant);
    m.heavy_oil = 40000;
    bs_data_get(kBase).stock[GOODS_HEAVY_OIL] = c.oil_at_base;

    EXPECT_EQ(trans_tf_load_return(kTransport, kBase, 0), c.result);
    EXPECT_EQ(+bs_data_get(kBase).stock[GOODS_HEAVY_OIL], c.oil_left);
    EXPECT_EQ(+m.heavy_oil, c.result == 0 ? 100000 : 40000);
  }
}

TEST_F(TransRoute, OutboundLoadSailsTheRouteOrLaysUp) {
  for (bool stop : {false, true}) {
    SCOPED_TRACE(stop);
    SetUp();
    TRANS_ORDER& o = order(0, kTransport, stop);
    o.set_wait_origin(1);
    o.route[0] = WAYPOINT{10, 20};
    o.route[1] = WAYPOINT{30, 40};
    TF_DATA& f = heading(0, kTransport, kOther);
    SHIP_DATA& m = crew(0, kTransport, 960, kMerchant);
    m.out_goods = GOODS_COMBAT;
    m.out_amount = 2;
    // The tank is already full, so the load needs no oil from the base although supply is on.
    m.heavy_oil = 100000;
    BS_DATA& b = bs_data_get(kOther);
    b.troops[0] = 3;

    const int r = trans_tf_load_outbound(kTransport, kOther, 0);
    // A stop order is laid up at the origin before any loading: the call returns -1, the merchant
    // joins the base and all 3 troops stay there.
    if (stop) {
      EXPECT_EQ(r, -1);
      EXPECT_EQ(+f.exists, 0);
      EXPECT_EQ(+b.list_head[KIND_MERCHANT], 960);
      EXPECT_EQ(+b.troops[0], 3);
      EXPECT_EQ(o.get_active(), 0u);
      continue;
    }
    EXPECT_EQ(r, 0);
    // Combat troops come from the base's first troop entry: 3 less the 2 loaded leaves 1.
    EXPECT_EQ(+b.troops[0], 1);
    EXPECT_EQ(m.cargo_goods(), GOODS_COMBAT);
    EXPECT_EQ(+m.cargo, 2);
    EXPECT_EQ(+f.dest, kBase);
    EXPECT_EQ(+f.way[1].x, 30);
    // Outbound, the route is sailed in its stored order and nothing is added after it, unlike the
    // return trip, which appends the origin's position.
    EXPECT_EQ(+f.way[2].x, -1);
    EXPECT_EQ(+f.ships, 1);
    EXPECT_EQ(o.get_wait_origin(), 0u);
  }
}

TEST_F(TransRoute, OneShotOrders) {
  TRANS_ROUTE* r = campaign().trans_route;
  r[0].in_use = 1;
  r[1].in_use = 0;
  // Old contents are left in the free slot to show that taking it wipes them.
  r[1].goods[3] = 77;
  r[1].troops[2] = 5;
  r[1].to = 9;
  // Slot 0 is in use, so the first free slot is 1; the argument becomes the slot's from base.
  EXPECT_EQ(trans_route_alloc(12), 1);
  EXPECT_EQ(+r[1].from, 12);
  // 255 means no base chosen yet, for both to and at.
  EXPECT_EQ(+r[1].to, 255);
  EXPECT_EQ(+r[1].at, 255);
  EXPECT_EQ(+r[1].goods[3], 0);
  EXPECT_EQ(+r[1].troops[2], 0);

  for (int k = 0; k < TRANS_ROUTE_MAX; ++k) r[k].in_use = 1;
  // A full table is reported by the result alone, with no message.
  EXPECT_EQ(trans_route_alloc(12), -1);
  EXPECT_TRUE(shown().empty());

  // The nearest invalid index on either side of the table; both give an error message, and slot 0
  // is still in use afterwards.
  for (int bad : {-1, TRANS_ROUTE_MAX}) {
    dialogs_.clear();
    trans_route_clear(bad);
    EXPECT_EQ(shown(), std::vector<std::string>{"輸送エラー"});
  }
  EXPECT_EQ(+r[0].in_use, 1);
}

}  // namespace
