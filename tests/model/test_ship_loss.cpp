/*
 * Checks what the campaign records when ships are lost, whether from a task force, a submarine
 * fleet or a port. A test starts from an empty campaign, builds ships from the classes set up
 * below, links them into a fleet or base, and calls a dispose function. It then compares the
 * side's loss records, the owner's list and the fleet totals with worked numbers. Loss records are
 * often compared byte for byte against one built from zero, so a counter raised by mistake fails
 * the test too. The last tests cover the lists of sunk ships, the sinking texts and the clearing
 * of a record.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "platform/host.h"
#include "ship_list.h"
#include "ship_loss.h"
#include "support/model_fixtures.h"

namespace {

class ShipLosses : public ::testing::Test {
 protected:
  // Runs before each test and again by hand inside a loop of cases, so it has to empty both the
  // campaign and the message log.
  void SetUp() override {
    fx::empty_campaign();
    platform::message_box_log_clear();
    // The two numbers after the type are size and speed. The carrier's 28 and the destroyer's 35
    // differ so that a fleet's speed tells which ships it was worked out from.
    fx::ship_class(0, 1, TYPE_CARRIER, 120, 28, 60);
    fx::ship_class(0, 2, TYPE_DESTROYER, 30, 35);
    fx::ship_class(0, 3, TYPE_TRANSPORT, 20, 14);
    fx::ship_class(0, 4, TYPE_TANKER, 25, 15);
    fx::subm_class(0, 0, 40, 18);
    // The third argument is the aircraft counter a loss is booked under: type 7 goes to
    // aircraft[5], type 8 to aircraft[2].
    fx::ac_type(0, 7, 5, 1);  // carrier bomber, bomber crews
    fx::ac_type(0, 8, 2, 0);  // carrier fighter, fighter crews
  }
  // Both helpers return references into the live campaign, so they show later losses without being
  // fetched again.
  static const LOSS_STAT& month(int side) { return campaign().loss[side][0]; }
  static const LOSS_STAT& war(int side) { return campaign().loss[side][1]; }
  // Both records of a side must agree after losses counted from zero.
  static void expect_records_equal(int side) {
    EXPECT_EQ(std::memcmp(&month(side), &war(side), sizeof(LOSS_STAT)), 0);
  }
  // Callers build the ships with fx::ship first. tf_ins takes the fleet before the ship and the
  // side last, unlike fx::fleet, which starts with the side.
  static TF_DATA& fleet_with(int side, int fleet, std::vector<int> ships) {
    TF_DATA& f = fx::fleet(side, fleet);
    for (int s : ships) tf_ins(fleet, s, side);
    return f;
  }
};

TEST_F(ShipLosses, TroopsAboardASunkTransportAreCounted) {
  struct Case {
    int cargo_kind, amount;
    // A byte position inside LOSS_STAT, so the test pins the layout of the record as well as the
    // value.
    int counter_offset;  // -1: nothing but the ship
  } cases[] = {
      {GOODS_COMBAT, 7, 140},
      {GOODS_CONSTRUCTION, 4, 148},
      {GOODS_MAINTENANCE, 2, 144},
      {GOODS_FOOD, 3000, -1},
      {20, 5, -1},  // a corrupt cargo kind counts as none
  };
  for (const Case& c : cases) {
    // The framework ran SetUp once for the whole test. Without this call the transport count would
    // grow from case to case instead of being 1.
    SetUp();
    SHIP_DATA& s = fx::ship(0, 960, KIND_MERCHANT, 3);
    s.set_cargo_kind(c.cargo_kind);
    s.cargo = c.amount;
    fleet_with(0, 16, {960});
    tf_ship_dispose(16, 960, 0);
    EXPECT_EQ(+month(0).ships[TYPE_TRANSPORT], 1) << c.cargo_kind;
    // Starts from zero and gets just the counters the case allows: 7 combat troops give one
    // transport and 7 at byte 140, while 3000 food gives the transport alone.
    LOSS_STAT expected{};
    expected.ships[TYPE_TRANSPORT] = 1;
    if (c.counter_offset >= 0) {
      const i32 v = c.amount;
      std::memcpy(reinterpret_cast<char*>(&expected) + c.counter_offset, &v, sizeof v);
    }
    EXPECT_EQ(std::memcmp(&month(0), &expected, sizeof expected), 0) << c.cargo_kind;
    expect_records_equal(0);
    LOSS_STAT zero{};
    EXPECT_EQ(std::memcmp(&campaign().loss[1][0], &zero, sizeof zero), 0) << "the other side";
  }
}

// Keeps two neighbouring counters apart: 6 construction troops must land at byte 148 and leave
// byte 144, where maintenance troops go, at 0.
TEST_F(ShipLosses, ConstructionTroopsGoToOffset148) {
  SHIP_DATA& s = fx::ship(0, 961, KIND_MERCHANT, 3);
  s.set_cargo_kind(GOODS_CONSTRUCTION);
  s.cargo = 6;
  fleet_with(0, 15, {961});
  tf_ship_dispose(15, 961, 0);
  i32 at148, at144;
  std::memcpy(&at148, reinterpret_cast<const char*>(&war(0)) + 148, 4);
  std::memcpy(&at144, reinterpret_cast<const char*>(&war(0)) + 144, 4);
  EXPECT_EQ(at148, 6);
  EXPECT_EQ(at144, 0);
}

// 500 heavy oil aboard leaves no trace in the record; the tanker itself is the whole loss.
TEST_F(ShipLosses, ATankersOilIsNotCounted) {
  SHIP_DATA& s = fx::ship(0, 962, KIND_MERCHANT, 4);
  s.set_cargo_kind(GOODS_HEAVY_OIL);
  s.cargo = 500;
  fleet_with(0, 17, {962});
  tf_ship_dispose(17, 962, 0);
  LOSS_STAT expected{};
  expected.ships[TYPE_TANKER] = 1;
  EXPECT_EQ(std::memcmp(&month(0), &expected, sizeof expected), 0);
  expect_records_equal(0);
}

TEST_F(ShipLosses, AircraftAboardAreLostWithTheirCrews) {
  SHIP_DATA& s = fx::ship(0, 5, KIND_CARRIER, 1);
  fx::stack(s.ac[0], 7, 20);
  fx::stack(s.ac[4], 8, 6);
  s.ac[4].count[2] = 3;  // not yet ready: lost all the same
  s.ac[9].type = 255;
  s.ac[9].count[0] = 50;  // an empty entry holds no aircraft
  fx::ship(0, 6, KIND_WARSHIP, 2);
  // The destroyer keeps the fleet in being. With the carrier alone, the loss would remove the
  // fleet, as in the next test.
  fleet_with(0, 3, {5, 6});
  tf_ship_dispose(3, 5, 0);
  EXPECT_EQ(+month(0).ships[TYPE_CARRIER], 1);
  EXPECT_EQ(+month(0).aircraft[5], 20);
  // 6 aircraft from the stack plus the 3 in count[2] make 9.
  EXPECT_EQ(+month(0).aircraft[2], 9);
  // One crew is lost per aircraft, so 20 bombers and 9 fighters give the same numbers of crews,
  // here in entry 3, with entry 0 left at 0.
  EXPECT_EQ(+month(0).bomber_crew[3], 20);
  EXPECT_EQ(+month(0).fighter_crew[3], 9);
  EXPECT_EQ(+month(0).bomber_crew[0] + month(0).fighter_crew[0], 0);
  expect_records_equal(0);
  EXPECT_EQ(s.get_STATE(), static_cast<unsigned>(ST_SUNK));
  // The fleet lives on with its destroyer, recomputed.
  const TF_DATA& f = campaign().tf[0][3];
  EXPECT_EQ(+f.exists, 1);
  EXPECT_EQ(+f.ships, 1);
  EXPECT_EQ(+f.list_head[0], -1);
  // The destroyer's own speed; the lost carrier's 28 no longer counts.
  EXPECT_EQ(+f.speed, 35);
  EXPECT_EQ(+f.aircraft, 0);
}

TEST_F(ShipLosses, SinkingTheLastShipRemovesTheFleet) {
  fx::ship(0, 963, KIND_MERCHANT, 3);
  TF_DATA& f = fleet_with(0, 20, {963});
  f.x = 5000;
  f.dest = 12;
  campaign().merchant[0].count = 1;
  // Transport orders are numbered from the first transport fleet, so fleet 20 pairs with order 5.
  TRANS_ORDER& order = campaign().trans_order[0][5];
  order.set_active(1);
  order.set_origin(40);
  // The scout entry holds a handle into the campaign's member pool. Removing the fleet has to free
  // it, or the members would stay allocated with no owner.
  const u32 h = campaign().members.alloc(2);
  f.scout[4].state = 1;
  f.scout[4].oad = h;
  f.scout[4].count = 2;
  tf_ship_dispose(20, 963, 0);
  EXPECT_EQ(+f.exists, 0);
  EXPECT_EQ(+f.ships, 0);
  EXPECT_EQ(+f.x, -1);
  EXPECT_EQ(+f.dest, 255);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(+f.list_head[k], -1);
  EXPECT_EQ(+f.scout[4].state, -1);
  EXPECT_EQ(+f.scout[4].oad, 0u);
  EXPECT_EQ(campaign().members.get(h), nullptr) << "the search members are released";
  EXPECT_EQ(order.get_active(), 0u);
  EXPECT_EQ(order.get_origin(), 255u);
  EXPECT_EQ(+campaign().merchant[0].count, 0);
  // The count never goes below 0.
  fx::ship(0, 964, KIND_MERCHANT, 3);
  fleet_with(0, 20, {964});
  tf_ship_dispose(20, 964, 0);
  EXPECT_EQ(+campaign().merchant[0].count, 0);
  // The slot can be taken again at once.
  fx::ship(0, 965, KIND_MERCHANT, 3);
  // Sets just the exists flag, so a ship count of 1 also shows that the removal left no old list
  // behind.
  f.exists = 1;
  tf_ins(20, 965, 0);
  EXPECT_EQ(+f.ships, 1);
}

TEST_F(ShipLosses, SubmarineFleetLosses) {
  SF_DATA& f = fx::subfleet(0, 2);
  // The ranges differ so that 700 after the first loss shows the fleet's range was worked out
  // again from boat 31.
  fx::ship(0, 30, KIND_SUBMARINE, 0).range = 500;
  fx::ship(0, 31, KIND_SUBMARINE, 0).range = 700;
  sf_ins(2, 30, 0);
  sf_ins(2, 31, 0);
  f.port = 44;
  sf_ship_dispose(2, 30, 0);
  EXPECT_EQ(+month(0).submarines, 1);
  EXPECT_EQ(+f.boats, 1);
  EXPECT_EQ(+f.range, 700);
  sf_ship_dispose(2, 31, 0);
  EXPECT_EQ(+war(0).submarines, 2);
  EXPECT_EQ(+f.exists, 0);
  EXPECT_EQ(+f.list_head, -1);
  EXPECT_EQ(+f.port, 44) << "a submarine fleet reset keeps its port";
  // Submarines have a counter of their own; the ships array has to stay at zero.
  LOSS_STAT only_subs{};
  only_subs.submarines = 2;
  EXPECT_EQ(std::memcmp(&war(0), &only_subs, sizeof only_subs), 0);
}

TEST_F(ShipLosses, ShipInPortAlsoLeavesAJapaneseFleetLyingThere) {
  BS_DATA& b = fx::base(30, 0, "Truk");
  // Set higher than the list warrants. The 2 expected after the loss shows the counter is lowered
  // by one, not recounted from the list, which is empty by then.
  b.ships_in_port = 3;
  fx::ship(0, 40, KIND_WARSHIP, 2);
  fx::ship(0, 41, KIND_WARSHIP, 2);
  fx::ship(0, 42, KIND_WARSHIP, 2);
  bs_ins(30, 40, 0);
  TF_DATA& in_port = fleet_with(0, 4, {41});
  in_port.port = 30;
  TF_DATA& elsewhere = fleet_with(0, 5, {42});
  elsewhere.port = 31;

  dispose_btm2(30, 40, 0);
  EXPECT_EQ(+b.ships_in_port, 2);
  EXPECT_EQ(+b.list_head[1], -1);
  EXPECT_EQ(+month(0).ships[TYPE_DESTROYER], 1);
  EXPECT_EQ(+in_port.exists, 1);

  // A fleet ship lost in the port: the fleet is cleaned up and, emptied,
  // removed; a fleet in another port is left alone.
  ship_data_get(0, 42).set_STATE(ST_SUNK);  // sunk elsewhere, not yet cleaned
  dispose_btm2(30, 41, 0);
  EXPECT_EQ(+in_port.exists, 0);
  EXPECT_EQ(+in_port.list_head[1], -1);
  EXPECT_EQ(+elsewhere.exists, 1);
  // Ship 42 is marked sunk, so a cleanup of this fleet would have dropped it. That it stays shows
  // the fleet's port decides.
  EXPECT_EQ(+elsewhere.list_head[1], 42);
  // Two, not three: ships 40 and 41 went through dispose_btm2, while 42 was merely marked sunk.
  EXPECT_EQ(+war(0).ships[TYPE_DESTROYER], 2);
  EXPECT_TRUE(platform::message_box_log().empty());
}

// Neither boat is put in the base's own list; boat 33 is reached through the submarine fleet whose
// port is 31.
TEST_F(ShipLosses, SubmarineInPortLeavesItsJapaneseSubmarineFleet) {
  fx::base(31, 0);
  SF_DATA& f = fx::subfleet(0, 1);
  fx::ship(0, 33, KIND_SUBMARINE, 0);
  fx::ship(0, 34, KIND_SUBMARINE, 0);
  sf_ins(1, 33, 0);
  sf_ins(1, 34, 0);
  f.port = 31;
  dispose_btm2(31, 33, 0);
  EXPECT_EQ(+f.boats, 1);
  EXPECT_EQ(+f.list_head, 34);
  EXPECT_EQ(+month(0).submarines, 1);
}

TEST_F(ShipLosses, AlliedShipsInPortLeaveOnlyTheBase) {
  // The fixture defines classes for side 0, so the Allied destroyer needs its own class to be
  // counted under its type.
  fx::ship_class(1, 2, TYPE_DESTROYER, 30);
  fx::base(50, 2, "Pearl");
  fx::ship(1, 70, KIND_WARSHIP, 2);
  fx::ship(1, 71, KIND_WARSHIP, 2);
  bs_ins(50, 70, 1);
  TF_DATA& f = fx::fleet(1, 0);
  tf_ins(0, 71, 1);
  f.port = 50;
  // Marked sunk so that a cleanup of the fleet, as done for side 0, would visibly remove it.
  ship_data_get(1, 71).set_STATE(ST_SUNK);
  dispose_btm2(50, 70, 1);
  EXPECT_EQ(+f.list_head[1], 71) << "Allied fleets in port are not looked at";
  EXPECT_EQ(+campaign().loss[1][0].ships[TYPE_DESTROYER], 1);
}

TEST_F(ShipLosses, BaseLossOfAnImpossibleKindReportsAfterCounting) {
  BS_DATA& b = fx::base(32, 0, "Wake");
  b.ships_in_port = 1;
  // KIND_EMPTY fits no ship list, yet class 2 still makes the loss count as a destroyer and the
  // base count drop.
  fx::ship(0, 44, KIND_EMPTY, 2);
  dispose_btm2(32, 44, 0);
  EXPECT_EQ(+b.ships_in_port, 0);
  EXPECT_EQ(+month(0).ships[TYPE_DESTROYER], 1);
  ASSERT_EQ(platform::message_box_log().size(), 1u);
  const std::string& text = platform::message_box_log()[0].text;
  // The search begins at the closing bracket, so whatever the message puts before it is left open.
  EXPECT_NE(text.find(") : dispose_btm2() : [Wake]Ship Type is Unknoun!!\n    ship_val[44] "
                      "ship_type[7] side[0]\n"),
            std::string::npos)
      << text;
}

TEST_F(ShipLosses, SunkLists) {
  CampaignState& c = campaign();
  // The second argument picks the list: 0 is shared by both sides, 1 is the side's own. With 1, a
  // side of 3 lands in the list of side 1.
  sunk_list_add(5, 0, 0);
  sunk_list_add(6, 0, 1);
  sunk_list_add(7, 1, 0);
  sunk_list_add(8, 1, 3);
  EXPECT_EQ((std::vector<int>{c.sunk_list[0], c.sunk_list[1], c.sunk_list[2]}),
            (std::vector<int>{5, 6, -1}));
  EXPECT_EQ(+c.sunk_side[0][0], 7);
  EXPECT_EQ(+c.sunk_side[1][0], 8);
  EXPECT_EQ(+c.sunk_side[1][1], -1);

  // A full list keeps its entries and ignores the ship.
  for (int i = 0; i < SUNK_LIST_MAX; ++i) c.sunk_side[0][i] = static_cast<i16>(i);
  sunk_list_add(999, 1, 0);
  for (int i = 0; i < SUNK_LIST_MAX; ++i) ASSERT_EQ(+c.sunk_side[0][i], i);
  // A freed entry is reused first.
  c.sunk_side[0][600] = -1;
  sunk_list_add(999, 1, 0);
  EXPECT_EQ(+c.sunk_side[0][600], 999);

  sunk_list_clear(1, 0);
  for (i16 e : c.sunk_side[0]) ASSERT_EQ(e, -1);
  EXPECT_EQ(+c.sunk_side[1][0], 8) << "only the named list is cleared";
  EXPECT_EQ(+c.sunk_list[0], 5);
  // The shared list is emptied whole although side 1 is named.
  sunk_list_clear(0, 1);
  for (i16 e : c.sunk_list) ASSERT_EQ(e, -1);
}

TEST_F(ShipLosses, SinkingTexts) {
  SHIP_DATA s{};
  std::strcpy(s.name, "加賀");
  struct Case {
    int type, by_player;
    const char* text;
    int narration;
  } cases[] = {
      {TYPE_TANKER, 0, "タンカー加賀は撃沈されました！", 30},
      {TYPE_TRANSPORT, 0, "輸送船加賀は撃沈されました！", 31},
      {TYPE_CARRIER, 0, "加賀は撃沈されました！", 32},
      {TYPE_TANKER, 1, "タンカー加賀を撃沈しました！", 33},
      {TYPE_TRANSPORT, 1, "商船加賀を撃沈しました！", 34},
      {TYPE_DESTROYER, 1, "加賀を撃沈しました！", 35},
  };
  for (const Case& c : cases) {
    SHIP_CLASS k{};
    k.set_ship_type(c.type);
    char buffer[64] = {};
    // The return value is the narration number and the text goes into the buffer. Tanker,
    // transport and other ships take 30 to 32 in that order, or 33 to 35 when by_player is 1.
    EXPECT_EQ(ship_sunk_text(k, s, buffer, c.by_player), +c.narration);
    EXPECT_STREQ(buffer, c.text);
  }
  // A name filling its whole field without a NUL stays inside it.
  std::memset(s.name, 'A', sizeof s.name);
  // These bytes read as the letter B, so a name read on into this field would show up in the text.
  s.heavy_oil = 0x42424242;
  SHIP_CLASS k{};
  k.set_ship_type(TYPE_DESTROYER);
  char buffer[64] = {};
  ship_sunk_text(k, s, buffer, 1);
  EXPECT_EQ(std::string(buffer), std::string(21, 'A') + "を撃沈しました！");
}

TEST_F(ShipLosses, StatClear) {
  LOSS_STAT st;
  // Starts from a non-zero pattern, so a byte that the clear skips is found by the comparison.
  std::memset(&st, 0x5A, sizeof st);
  btl_stat_clear(st);
  const LOSS_STAT zero{};
  EXPECT_EQ(std::memcmp(&st, &zero, sizeof st), 0);
}

}  // namespace
