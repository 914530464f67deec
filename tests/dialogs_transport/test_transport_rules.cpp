// The rules of the transport dialogs without a window: organising a fleet
// ship by ship, the order's state changes and panel figures, disbanding,
// the leg cargo, the land-transport records and list, the sea-transport
// list.
#include <gtest/gtest.h>

#include "fleet_reset.h"
#include "trans_route.h"
#include "transport_fixture.h"
#include "transport_rules.h"

namespace {

using tpfx::port_ship;
using tpfx::stocks;

// The number is used both as the ship's home port and as the origin of the order, so results that
// name base 1 point back here.
constexpr int kBase = 1;
constexpr int kFleet = 16;  // a transport fleet slot

// A cargo choice that writes `kind`/`amount` into the ship and answers 1,
// or declines with 0.
TransCargoChoice choose(int kind, int amount, int answer = 1, int* calls = nullptr) {
  // Everything is captured by copy, so the returned choice can outlive this call. Only the pointer
  // in `calls` is shared, and the counter behind it must live as long as the choice does.
  return [=](int ship, int) {
    if (calls) ++*calls;
    // With an answer other than 1 the ship is left untouched, so a test can tell a declined choice
    // from one that loaded nothing.
    if (answer == 1) {
      SHIP_DATA& s = ship_data_get(0, ship);
      s.set_cargo_kind(kind);
      s.cargo = amount;
    }
    return answer;
  };
}

// Starts each test with one home base and an empty transport fleet, so that ships join only
// through com28_row_click and every change in the stocks comes from those clicks.
class Organise : public tpfx::TransportTest {
 protected:
  void scene() override {
    tpfx::home(kBase, "呉");
    fx::fleet(0, kFleet, "第一輸送艦隊");
    tf_reset(kFleet, 0);
    // Written after the reset because the messages of com28_decide begin with this name. Six
    // characters take 18 bytes in UTF-8, so a limit of 20 still leaves room for the ending zero.
    std::strncpy(campaign().tf[0][kFleet].name, "第一輸送艦隊", 20);
  }
};

// The ships enter port as warship, merchant, carrier, submarine, yet the list is expected as
// carrier, warship, merchant. The order therefore follows the kind of ship, neither the arrival
// nor the ship number.
TEST_F(Organise, CandidatesComeFromThePortListsOfTheKind) {
  port_ship(kBase, 1, KIND_WARSHIP, tpfx::kDestroyerClass, "雪風");
  port_ship(kBase, 950, KIND_MERCHANT, tpfx::kTransportClass, "丸一");
  port_ship(kBase, 2, KIND_CARRIER, tpfx::kCarrierClass, "赤城");
  port_ship(kBase, 3, KIND_SUBMARINE, tpfx::kSubClass, "伊一");
  auto ships = [](const std::vector<COM28_ENTRY>& l) {
    std::vector<int> out;
    for (const COM28_ENTRY& e : l) out.push_back(e.ship);
    return out;
  };
  EXPECT_EQ(ships(com28_candidates(COM28_TF, kBase)), (std::vector<int>{2, 1, 950}));
  EXPECT_EQ(ships(com28_candidates(COM28_TRANSPORT, kBase)), (std::vector<int>{2, 1, 950}));
  EXPECT_EQ(ships(com28_candidates(COM28_SF, kBase)), (std::vector<int>{3}));
  // A candidate starts outside the fleet with GOODS_NONE, the state that a refused or removed ship
  // must also return to.
  for (const COM28_ENTRY& e : com28_candidates(COM28_TF, kBase)) {
    EXPECT_EQ(e.in_fleet, 0);
    EXPECT_EQ(e.cargo, GOODS_NONE);
  }
}

// A ship added and taken out again leaves the base's stocks as they were,
// fuel, gasoline and cargo included.
TEST_F(Organise, AddedThenTakenOutLeavesTheStocks) {
  // `fleet_kind` decides both which port lists are read and which fleet table is used; `supply`
  // switches the supply rule on or off for that case.
  struct Case {
    const char* what;
    int kind;
    int cls;
    int ship;
    int fleet_kind;
    int supply;
  } cases[] = {
      {"destroyer, heavy oil 1,500", KIND_WARSHIP, tpfx::kDestroyerClass, 5, COM28_TF, 1},
      {"carrier with gasoline", KIND_CARRIER, tpfx::kCarrierClass, 6, COM28_TF, 1},
      {"transport with food", KIND_MERCHANT, tpfx::kTransportClass, 951, COM28_TRANSPORT, 1},
      {"tanker with heavy oil", KIND_MERCHANT, tpfx::kTankerClass, 952, COM28_TRANSPORT, 1},
      {"transport, no supply rule", KIND_MERCHANT, tpfx::kTransportClass, 951, COM28_TRANSPORT, 0},
      {"submarine", KIND_SUBMARINE, tpfx::kSubClass, 7, COM28_SF, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    campaign().level.supply = static_cast<i16>(c.supply);
    // Submarine fleets are numbered in their own table, so the transport slot 16 is replaced by 2
    // there. The two task force cases keep slot 16.
    const int fleet = c.fleet_kind == COM28_SF ? 2 : kFleet;
    port_ship(kBase, c.ship, c.kind, c.cls, "艦");
    // Taken after the ship is in port and before the first click, so the comparison covers only
    // what joining and leaving do.
    const std::vector<long long> before = stocks(kBase);
    std::vector<COM28_ENTRY> list = com28_candidates(c.fleet_kind, kBase);
    ASSERT_EQ(list.size(), 1u);
    // The first choice is asked for a transport and the second for a tanker. Both are given so
    // that one table can serve every ship.
    const Com28Cargo cargo{choose(GOODS_FOOD, 3000), choose(GOODS_HEAVY_OIL, 2000)};
    // The same call adds and removes: a click on a row outside the fleet joins the ship, and the
    // identical click further down takes it out.
    com28_row_click(list, 0, c.fleet_kind, fleet, kBase, cargo);
    ASSERT_EQ(list[0].in_fleet, 1);
    // Guards the comparison that follows. If joining took nothing from the base, finding the old
    // stocks again would prove nothing.
    EXPECT_NE(stocks(kBase), before);
    com28_row_click(list, 0, c.fleet_kind, fleet, kBase, cargo);
    EXPECT_EQ(list[0].in_fleet, 0);
    EXPECT_EQ(stocks(kBase), before);
    EXPECT_EQ(ship_data_get(0, c.ship).get_BELONG(), static_cast<unsigned>(BEL_BASE));
  }
}

// Taking a ship out does not just unlink it: the ships still in the fleet are returned and joined
// again from the values saved in their entries. The two halves check a rebuild that succeeds and
// one in which a remaining ship is refused.
TEST_F(Organise, TakingOneOutRebuildsFromTheOthersInListOrder) {
  port_ship(kBase, 1, KIND_WARSHIP, tpfx::kDestroyerClass, "一");
  port_ship(kBase, 950, KIND_MERCHANT, tpfx::kTransportClass, "二");
  port_ship(kBase, 951, KIND_MERCHANT, tpfx::kTransportClass, "三");
  std::vector<COM28_ENTRY> list = com28_candidates(COM28_TRANSPORT, kBase);
  const Com28Cargo cargo{choose(GOODS_FOOD, 1000), nullptr};
  for (int i = 0; i < 3; ++i) com28_row_click(list, i, COM28_TRANSPORT, kFleet, kBase, cargo);
  ASSERT_EQ(list[2].in_fleet, 1);
  // The third ship's cargo is saved as it joined; the rebuild puts it back.
  EXPECT_EQ(list[2].cargo, GOODS_FOOD);
  EXPECT_EQ(list[2].amount, 1000);
  // Both merchant ships have loaded 1000 by now. The rebuild returns 2000 and takes 1000 again for
  // ship 951, so the base must end exactly 1000 above this figure.
  const long long food_loaded = bs_stock_get(bs_data_get(kBase), GOODS_FOOD);
  // Row 1 is ship 950, the middle one, so the rebuild has a ship on either side of it to keep.
  com28_row_click(list, 1, COM28_TRANSPORT, kFleet, kBase, cargo);
  const TF_DATA& f = campaign().tf[0][kFleet];
  EXPECT_EQ(tpfx::ships_of(f.list_head[KIND_WARSHIP]), std::vector<int>{1});
  EXPECT_EQ(tpfx::ships_of(f.list_head[KIND_MERCHANT]), std::vector<int>{951});
  const SHIP_DATA& s = ship_data_get(0, 951);
  EXPECT_EQ(s.cargo_goods(), GOODS_FOOD);
  // The unary plus hands the check a plain promoted value instead of a reference to the field, and
  // small integer types are then printed as numbers.
  EXPECT_EQ(+s.cargo, 1000);
  EXPECT_EQ(+s.out_goods, GOODS_FOOD);
  EXPECT_EQ(+s.out_amount, 1000);
  // Ship 950's food went back; 951's was taken again.
  EXPECT_EQ(bs_stock_get(bs_data_get(kBase), GOODS_FOOD), food_loaded + 1000);

  // A ship that the base can no longer fuel is refused on the rebuild and
  // drops out of the fleet.
  bs_data_get(kBase).stock[GOODS_HEAVY_OIL] = 0;
  // An empty stock alone is not enough, because taking row 0 out gives that ship's fuel back
  // first. The raised capacity makes ship 951 need far more than comes back.
  ship_class_get(0, tpfx::kTransportClass).oil_capacity = 100000;
  com28_row_click(list, 0, COM28_TRANSPORT, kFleet, kBase, cargo);
  // Row 0 was clicked but row 2 is checked: the click on one ship can cost another its place, and
  // the saved fuel figure of the refused entry returns to 0 too.
  EXPECT_EQ(list[2].in_fleet, 0);
  EXPECT_EQ(list[2].gasoline, 0);
}

TEST_F(Organise, CargoChoicesOfMerchantShips) {
  port_ship(kBase, 950, KIND_MERCHANT, tpfx::kTransportClass, "丸");
  port_ship(kBase, 951, KIND_MERCHANT, tpfx::kTankerClass, "油");
  std::vector<COM28_ENTRY> list = com28_candidates(COM28_TRANSPORT, kBase);
  int tanker_calls = 0;
  // Declined: stays out, nothing taken.
  const std::vector<long long> before = stocks(kBase);
  // The choice is consulted before anything is taken from the base, so an answer of 0 needs no
  // undoing.
  com28_row_click(list, 0, COM28_TRANSPORT, kFleet, kBase, {choose(GOODS_FOOD, 500, 0), nullptr});
  EXPECT_EQ(list[0].in_fleet, 0);
  EXPECT_EQ(stocks(kBase), before);
  // Joined in a transport fleet: the outbound leg is the cargo, no return.
  ship_data_get(0, 950).ret_goods = GOODS_IRON;
  // A leftover return leg is planted here so that the checks below show it being cleared by the
  // join, not merely absent.
  ship_data_get(0, 950).ret_amount = 9;
  com28_row_click(list, 0, COM28_TRANSPORT, kFleet, kBase, {choose(GOODS_FOOD, 500), nullptr});
  const SHIP_DATA& s = ship_data_get(0, 950);
  EXPECT_EQ(list[0].in_fleet, 1);
  EXPECT_EQ(+s.out_goods, GOODS_FOOD);
  EXPECT_EQ(+s.out_amount, 500);
  EXPECT_EQ(+s.ret_goods, GOODS_NONE);
  EXPECT_EQ(+s.ret_amount, 0);
  // No cargo (all six bits) becomes 13 in the ship and the entry.
  com28_row_click(list, 0, COM28_TRANSPORT, kFleet, kBase, {nullptr, nullptr});
  // The click before this one took the ship out, which asks for no cargo, so its choices could be
  // null. This one joins it again with 63, the value with all six bits set.
  com28_row_click(list, 0, COM28_TRANSPORT, kFleet, kBase, {choose(63, 0), nullptr});
  EXPECT_EQ(list[0].cargo, GOODS_NONE);
  EXPECT_EQ(ship_data_get(0, 950).get_cargo_kind(), static_cast<unsigned>(GOODS_NONE));
  // Without the supply rule a tanker joins empty and no dialog opens.
  campaign().level.supply = 0;
  // The tanker choice would load 100 and raise the counter if it were asked. A count of 0 shows
  // that it was skipped, not that its result was thrown away.
  com28_row_click(list, 1, COM28_TRANSPORT, kFleet, kBase,
                  {nullptr, choose(GOODS_HEAVY_OIL, 100, 1, &tanker_calls)});
  EXPECT_EQ(tanker_calls, 0);
  EXPECT_EQ(list[1].in_fleet, 1);
  EXPECT_EQ(list[1].cargo, GOODS_NONE);
  EXPECT_EQ(+ship_data_get(0, 951).cargo, 0);
}

TEST_F(Organise, ARefusedShipStaysOut) {
  port_ship(kBase, 950, KIND_MERCHANT, tpfx::kTransportClass, "丸");
  std::vector<COM28_ENTRY> list = com28_candidates(COM28_TRANSPORT, kBase);
  // More than the base holds: refused with the model's narration.
  com28_row_click(list, 0, COM28_TRANSPORT, kFleet, kBase, {choose(GOODS_FOOD, 30000 + 50000), nullptr});
  // The choice had already written 80000 into the ship when the join was refused, yet the entry
  // must read as it did before the click.
  EXPECT_EQ(list[0].in_fleet, 0);
  EXPECT_EQ(list[0].cargo, GOODS_NONE);
  EXPECT_EQ(list[0].amount, 0);
  // Fatal on purpose: calling back() on an empty list is undefined, so the test has to stop here
  // if nothing was told.
  ASSERT_FALSE(told().empty());
  EXPECT_EQ(told().back(), "搭載能力超過！");
}

// The cases run in one scene without fresh(), so each must hand its ships back at the end. An
// empty message means that the fleet was accepted.
TEST_F(Organise, DecideChecks) {
  port_ship(kBase, 1, KIND_WARSHIP, tpfx::kDestroyerClass, "駆");
  port_ship(kBase, 950, KIND_MERCHANT, tpfx::kTransportClass, "丸");
  port_ship(kBase, 3, KIND_SUBMARINE, tpfx::kSubClass, "伊");
  std::strncpy(campaign().tf[0][2].name, "第二艦隊", 20);
  std::strncpy(campaign().sf[0][4].name, "第四潜水戦隊", 20);
  // `click` holds rows, not ship numbers. In the transport list row 0 is the destroyer and row 1
  // the merchant ship, so {0} gives a fleet without a merchant and {0, 1} a valid one.
  struct Case {
    const char* what;
    int kind;
    int fleet;
    std::vector<int> click;
    std::string message;
  } cases[] = {
      {"empty task force", COM28_TF, 2, {}, "第二艦隊はまだ編成されていません。"},
      {"task force", COM28_TF, 2, {0}, ""},
      {"empty submarine fleet", COM28_SF, 4, {}, "第四潜水戦隊はまだ編成されていません。"},
      {"submarine fleet", COM28_SF, 4, {0}, ""},
      {"transport fleet without merchant", COM28_TRANSPORT, kFleet, {0}, "第一輸送艦隊は商船が編入されていません。"},
      {"transport fleet", COM28_TRANSPORT, kFleet, {0, 1}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<COM28_ENTRY> list = com28_candidates(c.kind, kBase);
    for (int i : c.click) com28_row_click(list, i, c.kind, c.fleet, kBase, {choose(GOODS_NONE, 0), nullptr});
    EXPECT_EQ(com28_decide(c.kind, c.fleet, kBase), c.message);
    if (c.message.empty()) {
      const bool sub = c.kind == COM28_SF;
      // Submarine fleets and task forces live in separate tables, so the same pair of checks has
      // to pick its table by kind. An accepted fleet exists and its port is -1.
      EXPECT_EQ(sub ? campaign().sf[0][c.fleet].exists : campaign().tf[0][c.fleet].exists, 1);
      EXPECT_EQ(sub ? +campaign().sf[0][c.fleet].port : +campaign().tf[0][c.fleet].port, -1);
    }
    // Runs after accepted and refused fleets alike. Without it the next case would no longer find
    // these ships among the candidates of the port.
    com28_clear(list, c.kind, c.fleet, kBase);
  }
}

TEST_F(Organise, SummaryCountsByTypeAndState) {
  port_ship(kBase, 1, KIND_WARSHIP, tpfx::kDestroyerClass, "駆", ST_LIGHT);
  port_ship(kBase, 2, KIND_CARRIER, tpfx::kCarrierClass, "空");
  port_ship(kBase, 950, KIND_MERCHANT, tpfx::kTransportClass, "丸");
  std::vector<COM28_ENTRY> list = com28_candidates(COM28_TRANSPORT, kBase);
  for (int i = 0; i < 3; ++i) com28_row_click(list, i, COM28_TRANSPORT, kFleet, kBase, {choose(GOODS_NONE, 0), nullptr});
  const Com28Summary s = com28_summary(COM28_TRANSPORT, kFleet);
  // The first index is the ship type and the second the damage state, with 0 for an undamaged
  // ship.
  EXPECT_EQ(s.count[3][1], 1);   // destroyer, light damage
  EXPECT_EQ(s.count[8][0], 1);   // carrier
  EXPECT_EQ(s.count[12][0], 1);  // transport
  int all = 0;
  for (const auto& row : s.count)
    for (int n : row) all += n;
  // The total over the whole table shows that no ship was counted a second time under another type
  // or state.
  EXPECT_EQ(all, 3);
}

// ---- the order ----------------------------------------------------------------

class Order : public tpfx::TransportTest {
 protected:
  static constexpr int kDest = 2;
  // Sets up a fleet that is already organised, with an order from base 1 to base 2. Its merchant
  // ships are added by the tests themselves.
  void scene() override {
    tpfx::home(kBase, "呉");
    tpfx::home(kDest, "高雄");
    TF_DATA& f = fx::fleet(0, kFleet, "輸送艦隊");
    f.x = 100;
    f.y = 200;
    // Every waypoint gets a value other than -1 so that DisbandRefusals can see the route being
    // wiped.
    for (auto& w : f.way) w = WAYPOINT{5, 5};
    // Cleared before the origin is set. Later tests replace only the low four bits of this word
    // and check that the origin survives.
    order().flags = 0;
    order().set_origin(kBase);
    order().dest = kDest;
  }
  // Orders exist only for transport fleets, so the index starts where the task forces end. With 15
  // task force slots, fleet 16 has order 1.
  TRANS_ORDER& order() { return campaign().trans_order[0][kFleet - TF_COMBAT_MAX]; }
  // Puts a ship straight into the fleet without going through the organising rules, so no stock is
  // taken from a base. The cargo aboard and the two planned legs are independent and may disagree,
  // which the sum and leg tests rely on.
  void merchant(int ship, int cls, int aboard, int amount, int out, int out_amount, int ret, int ret_amount) {
    SHIP_DATA& s = fx::ship(0, ship, KIND_MERCHANT, cls);
    s.set_BELONG(BEL_TRANSPORT);
    // The meaning of this number follows the belonging set just above: a fleet number here, a base
    // number once the ship is back in port.
    s.BEL_VAL = kFleet;
    s.set_cargo_kind(aboard);
    s.cargo = amount;
    s.out_goods = static_cast<i16>(out);
    s.out_amount = out_amount;
    s.ret_goods = static_cast<i16>(ret);
    s.ret_amount = ret_amount;
    ship_list_add(&campaign().tf[0][kFleet].list_head[KIND_MERCHANT], ship, 0);
  }
};

// Starting clears the waiting bits and sets active, so 6 becomes 1. Stopping a running order adds
// 8 to what is there: 1 becomes 9, 3 becomes 11 and 5 becomes 13. An order that is not running
// stays at 0 and nobody is asked.
TEST_F(Order, ExecuteAndStopOverTheOrderBits) {
  struct Case {
    const char* what;
    unsigned bits;     // active 1, wait_dest 2, wait_origin 4, stop 8
    int button;        // 1105, 1106
    bool yes;
    int result;
    unsigned after;
    std::vector<std::string> asked;
  } cases[] = {
      {"start", 0, 1105, true, COM34_RUNS, 1, {}},
      {"start clears the waiting bits", 6, 1105, true, COM34_RUNS, 1, {}},
      {"running, no stop", 1, 1105, true, COM34_RUNS, 1, {}},
      {"lift the stop", 9, 1105, true, COM34_RUNS, 1, {"中止命令を解除しますか？"}},
      {"keep the stop", 9, 1105, false, COM34_RUNS, 9, {"中止命令を解除しますか？"}},
      {"stop when not running", 0, 1106, true, COM34_STOPPED, 0, {}},
      {"stop under way", 1, 1106, true, COM34_STOPPED, 9, {"現在の輸送で打ち切ります。"}},
      {"waiting at the destination, no",
       3,
       1106,
       false,
       COM34_STOPPED,
       11,
       {"現在復路の物資積み込み待機中です。\nこの根拠地で解散しますか？", "現在の輸送で打ち切ります。"}},
      {"waiting at the origin, no",
       5,
       1106,
       false,
       COM34_STOPPED,
       13,
       {"現在物資積み込み待機中です。解散しますか？", "現在の輸送で打ち切ります。"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the four state bits are replaced, because the rest of the word must come through each
    // case unchanged.
    order().flags = static_cast<u16>((order().flags & ~0xFu) | c.bits);
    std::vector<std::string> asked;
    auto ask = [&](const char* t) {
      asked.push_back(t);
      return c.yes;
    };
    // Messages go into the same list as questions, so the comparison also checks the order in
    // which they appear.
    auto tell = [&](const char* t) { asked.push_back(t); };
    const int r = c.button == 1105 ? com34_execute(kFleet, ask) : com34_stop(kFleet, ask, tell);
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(order().flags & 0xFu, c.after);
    EXPECT_EQ(asked, c.asked);
    // Checked in every case because the state changes write to the same order record and must not
    // disturb its origin.
    EXPECT_EQ(order().get_origin(), static_cast<unsigned>(kBase));
  }
}

// Waiting decides where the fleet breaks up: 3 is active plus waiting at the destination, so base
// 2, and 5 is active plus waiting at the origin, so base 1.
TEST_F(Order, StopWhileWaitingDisbandsWhenAnsweredYes) {
  for (unsigned bits : {3u, 5u}) {
    SCOPED_TRACE(bits);
    fresh();
    merchant(950, tpfx::kTransportClass, GOODS_FOOD, 700, GOODS_FOOD, 700, GOODS_IRON, 10);
    order().flags = static_cast<u16>((order().flags & ~0xFu) | bits);
    const int base = bits == 3 ? kDest : kBase;
    // Read from the base where the fleet will disband, before the stop, since the 700 aboard must
    // be landed there and not at the other end.
    const long long food = bs_stock_get(bs_data_get(base), GOODS_FOOD);
    auto yes = [](const char*) { return true; };
    EXPECT_EQ(com34_stop(kFleet, yes, [](const char*) {}), COM34_DISBANDED);
    EXPECT_EQ(campaign().tf[0][kFleet].exists, 0);
    EXPECT_EQ(order().get_active(), 0u);
    const SHIP_DATA& s = ship_data_get(0, 950);
    EXPECT_EQ(s.BEL_VAL, base);
    EXPECT_EQ(bs_stock_get(bs_data_get(base), GOODS_FOOD), food + 700);
    // Both planned legs are cleared, so a ship back in port carries no trace of the old order into
    // its next fleet.
    EXPECT_EQ(+s.out_goods, GOODS_NONE);
    EXPECT_EQ(+s.ret_goods, GOODS_NONE);
  }
}

// A refusal is -1 and a completed disbanding 0. A number below the transport slots is refused
// silently, while the other refusals name their reason. A port capacity of -1 means no limit; 10
// is too small for this one transport and 30 is enough.
TEST_F(Order, DisbandRefusals) {
  struct Case {
    const char* what;
    int nation;
    int port_cap;
    int fleet;
    int result;
    std::vector<std::string> told;
  } cases[] = {
      {"a task force number", 0, -1, 3, -1, {}},
      {"held by the enemy", 2, -1, kFleet, -1, {"高雄は現在、連合軍の占領中！"}},
      {"port too small", 0, 10, kFleet, -1, {"輸送艦隊は港に入りきりません！"}},
      {"unlimited port", 0, -1, kFleet, 0, {}},
      {"room enough", 0, 30, kFleet, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    merchant(950, tpfx::kTransportClass, GOODS_NONE, 0, GOODS_NONE, 0, GOODS_NONE, 0);
    bs_data_get(kDest).nation = static_cast<u8>(c.nation);
    bs_data_get(kDest).port_cap = static_cast<i16>(c.port_cap);
    // Drops what was told while the scene was built, so the list compared below holds only the
    // messages of this call.
    dialogs_->clear();
    EXPECT_EQ(trans_tf_disband(c.fleet, kDest), c.result);
    EXPECT_EQ(told(), c.told);
    const TF_DATA& f = campaign().tf[0][kFleet];
    // The case with fleet 3 is left out because the checks look at kFleet, which that call has no
    // reason to touch.
    if (c.result == -1 && c.fleet == kFleet) {
      EXPECT_EQ(f.exists, 1);
      // Even a refused fleet loses its route: the waypoints go from 5 to -1 although the fleet
      // continues to exist.
      EXPECT_EQ(+f.way[0].x, -1);
      EXPECT_EQ(+f.way[9].y, -1);
    }
    if (c.result == 0) {
      EXPECT_EQ(f.exists, 0);
      EXPECT_EQ(tpfx::ships_of(bs_data_get(kDest).list_head[KIND_MERCHANT]), std::vector<int>{950});
    }
  }
}

// Blocks 0 and 2 are the planned outbound and return cargo. Blocks 1 and 3 are what is really
// aboard or can be loaded, and the current destination of the fleet decides which of the two shows
// the cargo aboard.
TEST_F(Order, CargoSumOnBothVoyages) {
  merchant(950, tpfx::kTransportClass, GOODS_FOOD, 800, GOODS_FOOD, 1000, GOODS_IRON, 60000);
  merchant(951, tpfx::kTankerClass, 63, 0, GOODS_HEAVY_OIL, 500, GOODS_NONE, 0);
  // Both stocks are set below the planned amounts, so a loadable figure that ignored the base
  // would show: 700 food against 1000 planned, and 40000 iron against 60000.
  bs_data_get(kBase).stock[GOODS_FOOD] = 700;
  bs_data_get(kDest).stock[GOODS_IRON] = 40000;
  TRANS_CARGO_SUM sum;
  // Outbound: the cargo aboard is block 1, the return loadable block 3.
  campaign().tf[0][kFleet].dest = kDest;
  trans_cargo_sum(&sum, kFleet, kDest);
  EXPECT_TRUE(sum.outbound);
  EXPECT_EQ(sum.transports, 1);
  EXPECT_EQ(sum.tankers, 1);
  EXPECT_EQ(sum.oil_capacity, 4);
  EXPECT_EQ(sum.block[0][GOODS_FOOD], 1000);
  EXPECT_EQ(sum.block[0][GOODS_HEAVY_OIL], 500);
  // Outbound this is the 800 really aboard, neither the 1000 planned nor the 700 left at the
  // origin.
  EXPECT_EQ(sum.block[1][GOODS_FOOD], 800);
  EXPECT_EQ(sum.block[2][GOODS_IRON], 60000);
  EXPECT_EQ(sum.block[3][GOODS_IRON], 40000);
  // Homeward: the cargo aboard is block 3, the outbound loadable block 1.
  campaign().tf[0][kFleet].dest = kBase;
  trans_cargo_sum(&sum, kFleet, kDest);
  EXPECT_FALSE(sum.outbound);
  EXPECT_EQ(sum.block[3][GOODS_FOOD], 800);
  // The destination still holds 40000 iron, but homeward this block counts only what is aboard,
  // and that is food.
  EXPECT_EQ(sum.block[3][GOODS_IRON], 0);
  // The smaller of the 1000 planned and the 700 in stock at the origin.
  EXPECT_EQ(sum.block[1][GOODS_FOOD], 700);
  EXPECT_EQ(sum.block[1][GOODS_HEAVY_OIL], 500);
}

// ---- the leg cargo -----------------------------------------------------------

TEST_F(Order, LegCargo) {
  // The cargo aboard and both legs use different goods, so a click that writes to the wrong place
  // cannot go unnoticed.
  merchant(950, tpfx::kTransportClass, GOODS_FOOD, 800, GOODS_IRON, 100, GOODS_COAL, 200);
  merchant(951, tpfx::kTankerClass, GOODS_NONE, 0, GOODS_HEAVY_OIL, 300, GOODS_NONE, 0);
  SHIP_DATA& dd = fx::ship(0, 1, KIND_WARSHIP, tpfx::kDestroyerClass);
  dd.set_BELONG(BEL_TRANSPORT);
  dd.BEL_VAL = kFleet;
  ship_list_add(&campaign().tf[0][kFleet].list_head[KIND_WARSHIP], 1, 0);
  std::vector<COM31_ENTRY> list = com31_ships(kFleet);
  ASSERT_EQ(list.size(), 3u);
  // The warship was added to the fleet last but is listed first, so rows follow the kind of ship
  // here as well.
  EXPECT_EQ(list[0].ship, 1);
  std::vector<std::string> toldl;
  auto tell = [&](const char* t) { toldl.push_back(t); };
  // A warship cannot carry.
  EXPECT_EQ(com31_row_click(1, kBase, LEG_OUTBOUND, {nullptr, nullptr}, tell), -1);
  EXPECT_EQ(toldl, std::vector<std::string>{"戦闘艦は輸送できません。"});
  // A leg chosen: the ship still carries what it did.
  EXPECT_EQ(com31_row_click(950, kBase, LEG_OUTBOUND, {choose(GOODS_AMMO, 900), nullptr}, tell), 1);
  // A reference, so the later checks through it see the ship as each further click leaves it.
  const SHIP_DATA& s = ship_data_get(0, 950);
  EXPECT_EQ(+s.out_goods, GOODS_AMMO);
  EXPECT_EQ(+s.out_amount, 900);
  EXPECT_EQ(s.cargo_goods(), GOODS_FOOD);
  EXPECT_EQ(+s.cargo, 800);
  // The no-cargo row: leg 13, set 0.
  EXPECT_EQ(com31_row_click(950, kBase, LEG_RETURN, {choose(63, 0), nullptr}, tell), 0);
  EXPECT_EQ(+s.ret_goods, GOODS_NONE);
  EXPECT_EQ(+s.ret_amount, 0);
  // Declined: nothing changes.
  EXPECT_EQ(com31_row_click(950, kBase, LEG_OUTBOUND, {choose(GOODS_COAL, 1, 0), nullptr}, tell), -1);
  EXPECT_EQ(+s.out_goods, GOODS_AMMO);
  // Sums.
  int holding[GOODS_NONE];
  int total[GOODS_NONE];
  // Totals come from the chosen leg of the ships and holdings from the base. Both arrays have
  // GOODS_NONE elements, so the no-cargo value itself must never be used as an index.
  com31_sum_leg(kBase, list, LEG_OUTBOUND, holding, total);
  EXPECT_EQ(total[GOODS_AMMO], 900);
  EXPECT_EQ(total[GOODS_HEAVY_OIL], 300);
  EXPECT_EQ(holding[GOODS_COMBAT], 20);
  EXPECT_EQ(holding[GOODS_FOOD], 50000);
  // Without the supply rule a tanker's leg is cleared by the click alone.
  campaign().level.supply = 0;
  int calls = 0;
  // The click clears the 300 heavy oil planned for this leg and returns 0, as for a no-cargo
  // choice. The crude oil offered by the choice is never asked for.
  EXPECT_EQ(com31_row_click(951, kBase, LEG_OUTBOUND, {nullptr, choose(GOODS_CRUDE, 5, 1, &calls)}, tell), 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(+ship_data_get(0, 951).out_goods, GOODS_NONE);
  // "クリア" clears only the leg edited.
  ship_data_get(0, 950).ret_goods = GOODS_COAL;
  // The return leg was emptied by an earlier click, so it is filled again to give the clearing
  // something it must leave alone.
  ship_data_get(0, 950).ret_amount = 5;
  list[1].set = 1;
  com31_clear(list, LEG_OUTBOUND);
  EXPECT_EQ(+s.out_goods, GOODS_NONE);
  EXPECT_EQ(+s.out_amount, 0);
  EXPECT_EQ(+s.ret_goods, GOODS_COAL);
  EXPECT_EQ(list[1].set, 0);
}

// ---- the land-transport goods ------------------------------------------------

class Land : public tpfx::TransportTest {
 protected:
  // The four bases form one chain, 1 - 2 - 3 - 4, with each road entered at both ends. There is no
  // way round a base, so losing one cuts off everything behind it.
  void scene() override {
    tpfx::home(1, "東京", {2});
    tpfx::home(2, "大阪", {1, 3});
    tpfx::home(3, "広島", {2, 4});
    tpfx::home(4, "下関", {3});
  }
  // InitData runs first so that the fields not set here have defined values. The record is not yet
  // in use; a caller that stores it as a running one sets in_use itself.
  static TRANS_ROUTE route(int from, int to, int food) {
    TRANS_ROUTE r;
    ClsGroundTransList::InitData(&r);
    r.from = static_cast<u8>(from);
    r.to = static_cast<u8>(to);
    r.goods[GOODS_FOOD] = food;
    return r;
  }
  // `at` is the base where the transport now stands, which may differ from both ends. The view is
  // local, but the entry outlives it: other views created later find it by the returned id.
  static int under_way(int from, int at, int to, int food) {
    ClsGroundTransList view;
    const int id = view.AddNew(from);
    TRANS_ROUTE r = route(from, to, food);
    r.in_use = 1;
    r.at = static_cast<u8>(at);
    view.SetData(id, &r);
    return id;
  }
};

// A cell answers only at the base where the route starts and never for a transport under way.
// Cells 13 and 20 also need the aircrew option, and a regular route leaves only the goods cells 3
// and 12.
TEST_F(Land, CellsAnswerByKindOriginAndOptions) {
  TRANS_ROUTE r = route(1, 3, 0);
  struct Case {
    const char* what;
    int kind;
    int base;
    int aircrew;
    std::vector<int> answering;
  } cases[] = {
      {"order at its origin", ROUTE_ORDER, 1, 1, {0, 3, 12, 13, 20}},
      {"regular route: goods only", ROUTE_REGULAR, 1, 1, {3, 12}},
      {"away from the origin", ROUTE_ORDER, 2, 1, {}},
      {"under way: read only", ROUTE_UNDER_WAY, 1, 1, {}},
      {"no aircrew option", ROUTE_ORDER, 1, 0, {0, 3, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    campaign().level.aircrew = static_cast<i32>(c.aircrew);
    std::vector<int> got;
    for (int cell : {0, 2 + 1, 12, 13, 20})
      if (com29_cell_answers(cell, c.kind, r, c.base)) got.push_back(cell);
    EXPECT_EQ(got, c.answering);
  }
  // Goods need the supply rule; a holding of 0 does nothing.
  campaign().level.supply = 0;
  EXPECT_FALSE(com29_cell_editable(3, ROUTE_ORDER, r, 1));
  // Cell 0 stays editable without the supply rule, because that rule governs goods and not troops.
  EXPECT_TRUE(com29_cell_editable(0, ROUTE_ORDER, r, 1));
  bs_data_get(1).troops[0] = 0;
  EXPECT_FALSE(com29_cell_editable(0, ROUTE_ORDER, r, 1));
  EXPECT_EQ(com29_holding(1, 3), 50000);  // food
  EXPECT_EQ(com29_holding(1, 13), 40);
  EXPECT_EQ(com29_holding(1, 17), 30);
}

// The command that ends the goods dialog, for each kind of record, over the
// three stores: the orders, the standing routes, the transports under way.
TEST_F(Land, ApplyTable) {
  // The three counts are taken after the command, and each case starts with one standing route and
  // one transport under way. A new regular route therefore gives 2, and an untouched store stays
  // at 1.
  struct Case {
    const char* what;
    int kind;
    bool existing;
    int command;
    int result;
    int orders_after;   // active one-shot orders from base 1
    int routes_after;   // standing routes of base 1
    int under_way_after;
    int food_at_base1;  // after
  } cases[] = {
      {"new order set", ROUTE_ORDER, false, COM29_SET, ROUTE_ORDER, 1, 1, 1, 50000},
      {"order changed", ROUTE_ORDER, true, COM29_SET, ROUTE_ORDER, 1, 1, 1, 50000},
      {"order stopped", ROUTE_ORDER, true, COM29_STOP, 0, 0, 1, 1, 50000},
      {"order cancelled", ROUTE_ORDER, true, COM29_CANCEL, ROUTE_ORDER, 1, 1, 1, 50000},
      {"new order stopped", ROUTE_ORDER, false, COM29_STOP, 0, 0, 1, 1, 50000},
      {"new route set", ROUTE_REGULAR, false, COM29_SET, ROUTE_REGULAR, 0, 2, 1, 50000},
      {"route stopped", ROUTE_REGULAR, true, COM29_STOP, 0, 0, 0, 1, 50000},
      {"route cancelled", ROUTE_REGULAR, true, COM29_CANCEL, ROUTE_REGULAR, 0, 1, 1, 50000},
      {"under way stopped", ROUTE_UNDER_WAY, true, COM29_STOP, 0, 0, 1, 0, 50300},
      {"under way set: nothing stored", ROUTE_UNDER_WAY, true, COM29_SET, ROUTE_UNDER_WAY, 0, 1, 1, 50000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    // One standing route and one transport under way exist already.
    TRANS_ROUTE standing = route(1, 3, 100);
    standing.in_use = 1;
    // A nonzero land_slot is what marks the slot as taken; in_use only tells a running route from
    // a stopped one.
    standing.land_slot = 1;
    standing.at = 255;
    land_route_slots(1)[0] = standing;
    // This transport started at base 2 but stands at base 1. When it is stopped its 300 food is
    // landed where it stands, which gives 50300 there.
    const int id = under_way(2, 1, 4, 300);
    int key = -1;
    // The key indexes a different store for each kind: the order table here, the five slots of the
    // base for a regular route, and the transport list for one under way. It stays -1 for
    // something new.
    if (c.existing && c.kind == ROUTE_ORDER) {
      key = trans_route_alloc(1);
      TRANS_ROUTE o = route(1, 3, 10);
      o.in_use = 1;
      campaign().trans_route[key] = o;
    }
    if (c.existing && c.kind == ROUTE_REGULAR) key = 0;
    if (c.kind == ROUTE_UNDER_WAY) key = id;
    TRANS_ROUTE record;
    ASSERT_TRUE(com29_load(1, 3, key, c.kind, &record, [](const char*) {}));
    // Changed in the loaded copy only. The value may reach a store through COM29_SET alone, so a
    // cancelled dialog leaves the stored record as it was.
    record.goods[GOODS_IRON] = 77;
    const int result = com29_apply(c.command, 1, &key, c.kind, record);
    EXPECT_EQ(result, c.result);
    if (c.command == COM29_STOP) {
      // The key is passed by address so that stopping can reset it; the caller must not go on
      // using the old position.
      EXPECT_EQ(key, -1);
    }
    int orders = 0;
    for (const TRANS_ROUTE& t : campaign().trans_route)
      if (t.in_use == 1 && t.from == 1) {
        ++orders;
        if (c.command == COM29_SET) {
          EXPECT_EQ(t.at, 255);
          EXPECT_EQ(t.land_slot, 0);
          EXPECT_EQ(+t.goods[GOODS_IRON], 77);
        }
      }
    EXPECT_EQ(orders, c.orders_after);
    ClsGroundTransProgram prog;
    prog.Attach(land_route_slots(1));
    int routes = 0;
    TRANS_ROUTE t;
    while (routes < 5 && prog.GetRouteData(routes, &t) == 1) ++routes;
    EXPECT_EQ(routes, c.routes_after);
    ClsGroundTransList view;
    EXPECT_EQ(view.Count(), c.under_way_after);
    // Setting an order takes nothing from the base: the changed order carries 10 food and the
    // stock still reads 50000.
    EXPECT_EQ(bs_stock_get(bs_data_get(1), GOODS_FOOD), c.food_at_base1);
  }
}

TEST_F(Land, OrderNumberOutsideTheTable) {
  std::vector<std::string> toldl;
  TRANS_ROUTE record;
  // The table ends before 177, so the load must report the error and fail without reading an
  // entry. The record is left with 255 as its start.
  EXPECT_FALSE(com29_load(1, 3, 177, ROUTE_ORDER, &record, [&](const char* t) { toldl.push_back(t); }));
  EXPECT_EQ(toldl, std::vector<std::string>{"輸送エラー"});
  EXPECT_EQ(record.from, 255);
}

TEST_F(Land, ButtonsAndPath) {
  TRANS_ROUTE r = route(1, 3, 0);
  EXPECT_FALSE(com29_stop_enabled(-1));
  // A transport under way can be stopped but not set again, whatever its key.
  EXPECT_FALSE(com29_set_enabled(1, 5, ROUTE_UNDER_WAY, r));
  EXPECT_TRUE(com29_set_enabled(1, -1, ROUTE_REGULAR, r));
  for (int k = 0; k < 5; ++k) land_route_slots(1)[k].land_slot = 1;
  EXPECT_FALSE(com29_set_enabled(1, -1, ROUTE_REGULAR, r));
  // With all five slots taken a new route is barred, but changing the one in slot 2 needs no
  // further slot.
  EXPECT_TRUE(com29_set_enabled(1, 2, ROUTE_REGULAR, r));
  // Three links between four bases, and one turn for each link.
  EXPECT_EQ(com29_path_text(1, 4), "東京 → 大阪 → 広島 → 下関　3ターン後に到着予定！");
  bs_data_get(2).nation = 2;
  EXPECT_EQ(com29_path_text(1, 4), "");
  // After arrival: capped.
  bs_data_get(3).troops[0] = 250;
  TRANS_ROUTE q = route(1, 3, 999999);
  q.troops[0] = 20;
  // 250 troops present plus 20 arriving make 270, shown as 255.
  EXPECT_EQ(com29_after_arrival(3, 0, q), 255);
  // 50000 food in stock plus 999999 arriving is held at 999999.
  EXPECT_EQ(com29_after_arrival(3, 3, q), 999999);
}

// ---- the land-transport list ---------------------------------------------------

TEST_F(Land, ReachableBases) {
  // Nearest links first, never the start, never twice.
  EXPECT_EQ(com40_reachable_bases(1), (std::vector<int>{2, 3, 4}));
  // Links to the same base twice and outside the table are ignored.
  BS_DATA& b = bs_data_get(1);
  // Base 2 is already in road[0], so this is the duplicate. The 200 lies outside the table, and
  // the last link leads back to the start.
  b.road[1] = 2;
  b.road[2] = 200;
  b.road[3] = 1;
  EXPECT_EQ(com40_reachable_bases(1), (std::vector<int>{2, 3, 4}));
  // An enemy neighbour cuts everything behind it.
  bs_data_get(2).nation = 2;
  EXPECT_TRUE(com40_reachable_bases(1).empty());
}

TEST_F(Land, ListLinesAndKeys) {
  // Mode 0: one order line per base, then the transports under way.
  TRANS_ROUTE o = route(1, 3, 10);
  o.in_use = 1;
  campaign().trans_route[5] = o;
  // Two transports with the same start, position and destination get a line each; only their keys
  // tell them apart.
  const int a = under_way(1, 1, 4, 5);
  const int b = under_way(1, 1, 4, 6);
  under_way(1, 2, 4, 7);  // stands elsewhere: not this base's
  // Rows 0 to 2 are the reachable bases 2, 3 and 4 and stay for as long as the list does. Rows 3
  // and 4 are the transports under way and can disappear.
  std::vector<COM40_ENTRY> list = com40_build_list(1, 0);
  std::vector<std::string> lines;
  for (const COM40_ENTRY& e : list) lines.push_back(com40_line_text(1, 0, e));
  EXPECT_EQ(lines, (std::vector<std::string>{"大阪            :未実行", "広島            :実行中",
                                             "下関            :未実行", "下関            :経由中",
                                             "下関            :経由中"}));
  EXPECT_EQ(list[1].key, 5);
  EXPECT_EQ(list[3].key, a);
  EXPECT_EQ(list[4].key, b);
  // Stopping an order turns its line back; a transport under way goes.
  com40_after_goods(1, 0, list, 1, 0);
  EXPECT_EQ(list[1].key, -1);
  com40_after_goods(1, 0, list, 3, 0);
  EXPECT_EQ(list.size(), 4u);
  // A new order gets its key.
  campaign().trans_route[9] = route(1, 2, 1);
  campaign().trans_route[9].in_use = 1;
  // The result of the goods dialog says what happened to the row: 0 for stopped, otherwise the
  // kind. The key is then looked up in the order table, where the new order sits at 9.
  com40_after_goods(1, 0, list, 0, ROUTE_ORDER);
  EXPECT_EQ(list[0].key, 9);

  // Mode 1: regular routes; a stopped route re-keys the others.
  for (int s = 0; s < 2; ++s) {
    TRANS_ROUTE r = route(1, s == 0 ? 2 : 4, 1);
    // The second route is stopped but keeps its slot, so it is still listed, with the stopped
    // mark.
    r.in_use = s == 0 ? 1 : 0;
    r.land_slot = 1;
    land_route_slots(1)[s] = r;
  }
  list = com40_build_list(1, 1);
  lines.clear();
  for (const COM40_ENTRY& e : list) lines.push_back(com40_line_text(1, 1, e));
  EXPECT_EQ(lines, (std::vector<std::string>{"大阪            :定期", "広島            :未実行",
                                             "下関            :定期[停止]"}));
  ClsGroundTransProgram prog;
  prog.Attach(land_route_slots(1));
  // Clearing slot 0 moves the following route down, so the key of the line for base 4 changes from
  // 1 to 0. The list must be updated afterwards, or that line would point at an empty slot.
  prog.ClearRouteData(0);
  com40_after_goods(1, 1, list, 0, 0);
  EXPECT_EQ(list[0].key, -1);
  EXPECT_EQ(list[2].key, 0);
}

TEST_F(Land, Refusals) {
  COM40_ENTRY order{ROUTE_ORDER, 0, 2, -1};
  COM40_ENTRY regular{ROUTE_REGULAR, 0, 2, -1};
  EXPECT_EQ(com40_refusal(1, order), nullptr);
  for (TRANS_ROUTE& t : campaign().trans_route) t.in_use = 1;
  EXPECT_STREQ(com40_refusal(1, order), "輸送命令が多過ぎます。これ以上設定する事はできません。");
  for (int k = 0; k < 5; ++k) land_route_slots(1)[k].land_slot = 1;
  EXPECT_STREQ(com40_refusal(1, regular), "定期輸送命令は１根拠地につき５箇所までです。");
  // A key of 0 or more means that the route already has its slot, so the limit of five does not
  // apply to it.
  regular.key = 0;
  EXPECT_EQ(com40_refusal(1, regular), nullptr);
}

// ---- the regular sea transport -------------------------------------------------

TEST_F(Land, SeaTransportFleetsAndHeight) {
  for (int fleet : {15, 17, 20, 29}) {
    fx::fleet(0, fleet);
    // Fleets 15, 17, 20 and 29 use orders 0, 2, 5 and 14. Fleet 20 starts from another base, and
    // 29 is removed below although its order still names base 1.
    campaign().trans_order[0][fleet - 15].set_origin(fleet == 20 ? 2 : 1);
  }
  campaign().tf[0][29].exists = 0;
  EXPECT_EQ(com41_fleets_collect(1), (std::vector<int>{15, 17}));
  EXPECT_EQ(com41_height(74, 0), 74);
  EXPECT_EQ(com41_height(74, 1), 74);
  // The given height already has room for one row, and each further row adds 18: four rows need 3
  // * 18 = 54 more.
  EXPECT_EQ(com41_height(74, 4), 74 + 54);
}

}  // namespace
