/*
 * Tests the linked lists that group ships into fleets, submarine fleets and bases, and the range,
 * speed, aircraft and state counts worked out from them. The list functions work on campaign
 * tables shared by the tests, so the fixture empties those tables and both platform logs before a
 * test body runs, and tests that loop over a table of cases empty the campaign again for each
 * case. A test sets up classes and ships through the fx helpers, passes the address of a list head
 * to the functions, then follows the links with walk(). Errors are checked through the logged
 * message boxes and debug lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign_state.h"
#include "platform/host.h"
#include "ship_list.h"
#include "support/model_fixtures.h"

namespace {

// The list from its head, checking on the way that every front link points
// back at the ship before it.
std::vector<int> walk(int head, int side) {
  std::vector<int> out;
  int prev = -1;
  // The size limit stops the walk after SHIP_MAX + 1 ships, so a list that loops by mistake gives
  // a failed comparison instead of a hanging test.
  for (int s = head; s != -1 && out.size() <= SHIP_MAX; s = ship_link_get(side, s).next) {
    // Unary plus turns the field into a plain int copy. EXPECT_EQ takes its arguments by
    // reference, and this way no reference is bound to the field inside the record.
    EXPECT_EQ(+ship_link_get(side, s).front, prev) << "front link of ship " << s;
    out.push_back(s);
    prev = s;
  }
  return out;
}

class ShipLists : public ::testing::Test {
 protected:
  void SetUp() override {
    fx::empty_campaign();
    platform::message_box_log_clear();
    platform::debug_log_clear();
  }
  // A warship of its own class whose size is `size` (class index = ship % 90).
  static void warship(int side, int ship, int size, int state = ST_INTACT, int knots = 30) {
    // Ships whose numbers differ by a multiple of SHIP_CLASS_MAX share a class, so with 90 classes
    // a later warship(0, 100, ...) would also change the size of ship 10.
    const int cls = ship % SHIP_CLASS_MAX;
    fx::ship_class(side, cls, TYPE_DESTROYER, size, knots);
    fx::ship(side, ship, KIND_WARSHIP, cls, state);
  }
  // Returns the box texts in the order they were logged and checks the captions in passing. It
  // does not clear the log, so a test must do that itself before counting a new batch.
  static std::vector<std::string> boxes() {
    std::vector<std::string> out;
    for (const auto& r : platform::message_box_log()) {
      EXPECT_EQ(r.caption, "ERROR");
      out.push_back(r.text);
    }
    return out;
  }
};

// Bigger ships come first and equal sizes go by ship number. In the first case 7 (50) is alone, 3
// (80) becomes the head, 9 (80) ties with 3 and goes behind it, and 1 (30) ends the list: 3, 9, 7,
// 1.
TEST_F(ShipLists, InsertKeepsSizeThenIndexOrder) {
  struct Case {
    std::vector<std::pair<int, int>> inserts;  // (ship, size) in order of insertion
    std::vector<int> expected;
  } cases[] = {
      {{{7, 50}, {3, 80}, {9, 80}, {1, 30}}, {3, 9, 7, 1}},
      {{{9, 40}, {4, 40}}, {4, 9}},                 // equal size, smaller index first
      {{{4, 40}, {9, 40}}, {4, 9}},
      {{{5, 10}, {6, 20}, {7, 30}}, {7, 6, 5}},     // each one the new head
      {{{5, 30}, {6, 20}, {7, 10}}, {5, 6, 7}},     // each one appended
      {{{8, 20}, {2, 20}, {5, 20}, {1, 90}}, {1, 2, 5, 8}},
  };
  for (const Case& c : cases) {
    fx::empty_campaign();
    // A head of -1 is the empty list. The functions take its address because adding or removing a
    // ship can change which ship comes first.
    i16 head = -1;
    for (auto [ship, size] : c.inserts) {
      warship(0, ship, size);
      ASSERT_TRUE(ship_list_add(&head, ship, 0));
    }
    EXPECT_EQ(walk(head, 0), c.expected);
  }
}

TEST_F(ShipLists, SubmarinesAreOrderedBySubmarineClassSize) {
  fx::subm_class(1, 2, 60);
  fx::subm_class(1, 3, 90);
  // The ship table ranks these two classes the other way round (5 against 1), so looking up the
  // size in the wrong table would put ship 10 first and fail the check below.
  fx::ship_class(1, 2, TYPE_DESTROYER, 5);  // the same class numbers in the ship table
  fx::ship_class(1, 3, TYPE_DESTROYER, 1);
  fx::ship(1, 10, KIND_SUBMARINE, 2);
  fx::ship(1, 11, KIND_SUBMARINE, 3);
  i16 head = -1;
  ship_list_add(&head, 10, 1);
  ship_list_add(&head, 11, 1);
  EXPECT_EQ(walk(head, 1), (std::vector<int>{11, 10}));
}

TEST_F(ShipLists, InsertMendsAPredecessorLinkPointingAtItself) {
  i16 head = -1;
  for (auto [ship, size] : {std::pair{3, 90}, {9, 50}, {1, 10}}) {
    warship(0, ship, size);
    ship_list_add(&head, ship, 0);
  }
  // Ship 7 (size 30) belongs between 9 (50) and 1 (10), so 9 becomes its predecessor. walk() then
  // passes only if the insert has set the front link of 9 back to 3.
  ship_link_get(0, 9).front = 9;  // damaged link
  warship(0, 7, 30);
  ASSERT_TRUE(ship_list_add(&head, 7, 0));
  EXPECT_EQ(walk(head, 0), (std::vector<int>{3, 9, 7, 1}));
  // And when the damaged ship is the one the newcomer goes before.
  ship_link_get(0, 7).front = 7;
  // Size 40 goes between 9 (50) and 7 (30). The front link of 7 names 7 itself, so an insert that
  // trusted it to find the predecessor would miss ship 9.
  warship(0, 8, 40);
  ASSERT_TRUE(ship_list_add(&head, 8, 0));
  EXPECT_EQ(walk(head, 0), (std::vector<int>{3, 9, 8, 7, 1}));
}

TEST_F(ShipLists, InsertRefusesALinkedShipAndANullHead) {
  i16 head = -1;
  warship(0, 4, 30);
  warship(0, 5, 30);
  ship_list_add(&head, 4, 0);
  // One link other than -1 is enough for a refusal, even though ship 5 is not reachable from this
  // head. The box reports both links as they were found.
  ship_link_get(0, 5).next = 4;  // still in some list
  EXPECT_FALSE(ship_list_add(&head, 5, 0));
  EXPECT_EQ(walk(head, 0), (std::vector<int>{4}));
  EXPECT_EQ(boxes(), (std::vector<std::string>{"front = -1, next = 4 \n"}));
  ASSERT_EQ(platform::debug_log().size(), 2u);
  EXPECT_NE(platform::debug_log()[0].find("登録する艦船がリストから切り離されて居ません"),
            std::string::npos);
  EXPECT_EQ(platform::debug_log()[1], " 駆逐艦 : ship  \n");

  platform::message_box_log_clear();
  // Ship 5 still has its leftover next link here, yet the single box is about the null head, so
  // that check comes before the one on the links.
  EXPECT_FALSE(ship_list_add(nullptr, 5, 0));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_NE(boxes()[0].find(") : Head Data Self Is NULL!!\n"), std::string::npos);
  // rfind with position 0 is a prefix test: the text must open with the source file name. What
  // stands between the brackets is left unchecked, so edits that shift lines do not break the
  // test.
  EXPECT_EQ(boxes()[0].rfind("ship_list.cpp(", 0), 0u) << boxes()[0];
}

TEST_F(ShipLists, HeadWordAtAnOddOffsetInABase) {
  // Base records are 499 bytes: base 1's list heads sit at odd addresses.
  BS_DATA& b = fx::base(1, 0);
  warship(0, 6, 20);
  warship(0, 2, 70);
  ship_list_add(&b.list_head[1], 6, 0);
  ship_list_add(&b.list_head[1], 2, 0);
  EXPECT_EQ(walk(b.list_head[1], 0), (std::vector<int>{2, 6}));
}

TEST_F(ShipLists, Unlink) {
  struct Case {
    int ship;
    std::vector<int> expected;
  } cases[] = {{3, {9, 7}}, {9, {3, 7}}, {7, {3, 9}}};
  // The cases remove the head, the middle and the tail of the list 3, 9, 7. The removed ship must
  // end with both links at -1, since ship_list_add() refuses a ship that still has a link.
  for (const Case& c : cases) {
    fx::empty_campaign();
    i16 head = -1;
    for (auto [ship, size] : {std::pair{3, 90}, {9, 50}, {7, 10}}) {
      warship(0, ship, size);
      ship_list_add(&head, ship, 0);
    }
    list_unlink(&head, c.ship, 0);
    EXPECT_EQ(walk(head, 0), c.expected) << c.ship;
    EXPECT_EQ(+ship_link_get(0, c.ship).front, -1);
    EXPECT_EQ(+ship_link_get(0, c.ship).next, -1);
  }
}

TEST_F(ShipLists, UnlinkEdgeCases) {
  // Zero-filled tables: a list headed by ship 0 with a stale front link.
  campaign().reset();
  fx::ship_class(0, 0, TYPE_DESTROYER, 10);
  i16 head = 0;
  // Ship 0 is the head but its front link names ship 44. Unlinking must go by the head and move it
  // to 5; following the front link would write 5 into the next link of ship 44, which is why that
  // link is checked to be still 0.
  ship_link_get(0, 0) = SHIP_LINK{1, 44, 5};
  ship_link_get(0, 5) = SHIP_LINK{1, 0, -1};
  list_unlink(&head, 0, 0);
  EXPECT_EQ(head, 5);
  EXPECT_EQ(+ship_link_get(0, 5).front, -1);
  EXPECT_EQ(+ship_link_get(0, 44).next, 0) << "the stale link is not followed";

  // A ship with no predecessor that is not this list's head leaves the head.
  fx::empty_campaign();
  i16 a = -1, b = -1;
  warship(0, 1, 10);
  warship(0, 2, 10);
  ship_list_add(&a, 1, 0);
  ship_list_add(&b, 2, 0);
  // Ship 2 is the head of b, so its front link is -1 just like that of a real head of a. Only a
  // comparison with the head itself tells the two apart and keeps a at 1.
  list_unlink(&a, 2, 0);
  EXPECT_EQ(a, 1);

  platform::message_box_log_clear();
  list_unlink(nullptr, 2, 0);
  const auto texts = boxes();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find(") : Head pointer is NULL!!\n"), std::string::npos);
  EXPECT_EQ(texts[1], "side[0] [2]:[ship]\n");
}

TEST_F(ShipLists, RenumDropsSunkShips) {
  struct Case {
    std::vector<int> sunk;
    std::vector<int> expected;
  } cases[] = {
      {{}, {3, 9, 7, 1}},
      {{3}, {9, 7, 1}},
      {{9, 7}, {3, 1}},
      {{1}, {3, 9, 7}},
      {{3, 9, 7, 1}, {}},
  };
  for (const Case& c : cases) {
    fx::empty_campaign();
    i16 head = -1;
    for (auto [ship, size] : {std::pair{3, 90}, {9, 50}, {7, 30}, {1, 10}}) {
      warship(0, ship, size);
      ship_list_add(&head, ship, 0);
    }
    // The state is changed after the ships are linked, so the sunk ships stay in the list until
    // list_renum() takes them out. The cases cover the head, two neighbours, the tail and the
    // whole list.
    for (int s : c.sunk) ship_data_get(0, s).set_STATE(ST_SUNK);
    list_renum(&head, 0);
    EXPECT_EQ(walk(head, 0), c.expected);
    if (c.expected.empty()) {
      EXPECT_EQ(head, -1);
    }
    for (int s : c.sunk) {
      EXPECT_EQ(+ship_link_get(0, s).front, -1);
      EXPECT_EQ(+ship_link_get(0, s).next, -1);
    }
  }
  list_renum(nullptr, 0);
  // The log has not been cleared since the test began, so a count of one also shows that the valid
  // calls in the loop raised no box.
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_NE(boxes()[0].find(") : list_renum() :Head pointer is NULL!!\n"), std::string::npos);
}

TEST_F(ShipLists, CountStepAndFlagship) {
  i16 head = -1;
  for (auto [ship, size] : {std::pair{3, 90}, {9, 90}, {7, 30}}) {
    warship(0, ship, size);
    ship_list_add(&head, ship, 0);
  }
  EXPECT_EQ(list_count(head, 0), 3);
  EXPECT_EQ(list_count(-1, 0), 0);
  // The second argument is the number of next links to follow from the given ship in 3, 9, 7: one
  // step gives 9 and two give 7. Zero or a negative number returns the starting ship.
  EXPECT_EQ(one_ship_get(3, 0, 0), 3);
  EXPECT_EQ(one_ship_get(3, -2, 0), 3);
  EXPECT_EQ(one_ship_get(3, 1, 0), 9);
  EXPECT_EQ(one_ship_get(3, 2, 0), 7);
  EXPECT_TRUE(boxes().empty());
  // The third step runs off the end of the list, which gives -1 along with one box and one debug
  // line.
  EXPECT_EQ(one_ship_get(3, 3, 0), -1);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_NE(boxes()[0].find(") : one_ship_get() :Next Val is NG!!\n"), std::string::npos);
  EXPECT_EQ(platform::debug_log().size(), 1u);

  // Ships 3 and 9 both have size 90, so a later ship must be strictly bigger to replace the one
  // found so far.
  EXPECT_EQ(list_flagship(head, 0), 3) << "the first of equal sizes";
  EXPECT_EQ(list_flagship(-1, 0), -1);
  fx::empty_campaign();
  i16 zero = -1;
  warship(0, 4, 0);
  ship_list_add(&zero, 4, 0);
  EXPECT_EQ(list_flagship(zero, 0), -1) << "no size above 0";
}

// Range and speed are the lowest among the ships, and aircraft are added up. Ranges 900, 700 and
// 400 give 400, speeds 28, 33 and 35 give 28, and the stacks give 30 + 12 + 2 = 44, with the 50 on
// the destroyer left out.
TEST_F(ShipLists, FleetInsertRecomputesRangeSpeedAircraft) {
  TF_DATA& f = fx::fleet(0, 2);
  fx::ship_class(0, 1, TYPE_CARRIER, 120, 28, 60);
  fx::ship_class(0, 2, TYPE_HEAVY_CRUISER, 60, 33, 3);
  fx::ship_class(0, 3, TYPE_DESTROYER, 30, 35);
  fx::ship_class(0, 4, TYPE_TRANSPORT, 20, 14);
  fx::ship(0, 10, KIND_CARRIER, 1).range = 900;
  fx::ship(0, 11, KIND_WARSHIP, 2).range = 700;
  fx::ship(0, 12, KIND_WARSHIP, 3).range = 400;
  fx::stack(ship_data_get(0, 10).ac[0], 5, 30);
  fx::stack(ship_data_get(0, 10).ac[3], 6, 12);
  fx::stack(ship_data_get(0, 11).ac[0], 8, 2);
  fx::stack(ship_data_get(0, 12).ac[0], 8, 50);  // a class without aircraft: not counted

  tf_ins(2, 10, 0);
  EXPECT_EQ(+f.ships, 1);
  EXPECT_EQ(+f.range, 900);
  EXPECT_EQ(+f.speed, 28);
  EXPECT_EQ(+f.aircraft, 42);
  tf_ins(2, 11, 0);
  tf_ins(2, 12, 0);
  EXPECT_EQ(+f.ships, 3);
  EXPECT_EQ(+f.range, 400);
  EXPECT_EQ(+f.speed, 28);
  EXPECT_EQ(+f.aircraft, 44);
  // The total of 44 is stored in the fleet record; the return value is a different number. The
  // side comes first here, while tf_ins() and tf_speed_calc() take the fleet first and the side
  // last.
  EXPECT_EQ(tf_aircraft_calc(0, 2), 2);
  // Slot 0 of the fleet's heads holds carriers, slot 1 other warships and slot 2 merchant ships.
  EXPECT_EQ(walk(f.list_head[0], 0), (std::vector<int>{10}));
  EXPECT_EQ(walk(f.list_head[1], 0), (std::vector<int>{11, 12}));

  // Heavy damage: 8 knots for the whole fleet, whatever the class speed.
  ship_data_get(0, 11).set_STATE(ST_HEAVY);
  tf_speed_calc(2, 0);
  EXPECT_EQ(+f.speed, 8);

  // A merchant ship with aircraft is not counted for aircraft.
  fx::ship(0, 960, KIND_MERCHANT, 4).range = 300;
  fx::stack(ship_data_get(0, 960).ac[0], 5, 9);
  tf_ins(2, 960, 0);
  // Merchant ships do count for range: the new 300 is below the earlier 400.
  EXPECT_EQ(+f.range, 300);
  EXPECT_EQ(+f.aircraft, 44);
  EXPECT_EQ(walk(f.list_head[2], 0), (std::vector<int>{960}));
}

// One heavily damaged ship sets the fleet to 8 knots. This is a fixed value and not an upper
// limit, as the 5-knot ship shows by also giving 8. Medium damage keeps the class speed, so 30 and
// 24 give 24.
TEST_F(ShipLists, FleetSpeedCases) {
  struct Case {
    std::vector<std::pair<int, int>> ships;  // (class knots, state)
    int expected;
  } cases[] = {
      {{{30, ST_INTACT}, {30, ST_HEAVY}, {30, ST_LIGHT}}, 8},
      {{{5, ST_HEAVY}}, 8},
      {{{30, ST_MEDIUM}, {24, ST_INTACT}}, 24},
      {{}, 0},
  };
  for (const Case& c : cases) {
    fx::empty_campaign();
    TF_DATA& f = fx::fleet(1, 4);
    int ship = 100;
    for (auto [knots, state] : c.ships) {
      warship(1, ship, 30, state, knots);
      // The ships are linked directly instead of through tf_ins(), so the speed checked below
      // comes from the explicit tf_speed_calc() call alone.
      ship_list_add(&f.list_head[1], ship, 1);
      ++ship;
    }
    // The 99 makes sure the result is really written, above all for the empty fleet, where 0 must
    // replace it.
    f.speed = 99;
    tf_speed_calc(4, 1);
    EXPECT_EQ(+f.speed, +c.expected);
    tf_range_calc(4, 1);
    if (c.ships.empty()) {
      EXPECT_EQ(+f.range, 0);
    }
  }
}

TEST_F(ShipLists, FleetInsertRefusesSubmarinesAndEmptySlots) {
  TF_DATA& f = fx::fleet(0, 1);
  fx::subm_class(0, 0, 40);
  fx::ship(0, 20, KIND_SUBMARINE, 0);
  fx::ship(0, 21, KIND_EMPTY, 0);
  tf_ins(1, 20, 0);
  tf_ins(1, 21, 0);
  EXPECT_EQ(+f.ships, 0);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(+f.list_head[k], -1);
  const auto texts = boxes();
  // One box for the submarine and one for the empty slot; neither ship reaches a list or the ship
  // count.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find(") : tf_ins() : Ship Type is Unknown\n"), std::string::npos);
}

TEST_F(ShipLists, FleetInsertOfALinkedShipCountsNothing) {
  TF_DATA& f = fx::fleet(0, 6);
  warship(0, 22, 30);
  // The front link alone makes ship_list_add() refuse the ship, and tf_ins() must then leave the
  // count as it was, or it would no longer match the list.
  ship_link_get(0, 22).front = 5;  // still in another list
  tf_ins(6, 22, 0);
  EXPECT_EQ(+f.ships, 0);
  EXPECT_EQ(+f.list_head[1], -1);
}

TEST_F(ShipLists, ALoopingListEndsEveryWalk) {
  i16 head = -1;
  warship(0, 1, 50);
  warship(0, 2, 40);
  ship_list_add(&head, 1, 0);
  ship_list_add(&head, 2, 0);
  ship_link_get(0, 2).next = 1;  // damaged: 1 -> 2 -> 1 -> ...
  // Counting stops at SHIP_MAX, so a damaged list gives a wrong but bounded number instead of an
  // endless loop.
  EXPECT_EQ(list_count(head, 0), SHIP_MAX);
  EXPECT_EQ(list_flagship(head, 0), 1);
  // Size 10 is below both ships in the loop, so the search for a place meets neither a smaller
  // ship nor an end. The insert must give up searching and still succeed.
  warship(0, 3, 10);
  EXPECT_TRUE(ship_list_add(&head, 3, 0));
  ship_data_get(0, 2).set_STATE(ST_SUNK);
  list_renum(&head, 0);
  EXPECT_LE(list_count(head, 0), SHIP_MAX);
}

TEST_F(ShipLists, SubmarineFleetInsert) {
  SF_DATA& f = fx::subfleet(0, 3);
  fx::subm_class(0, 1, 50, 18, 1);  // plane-carrying
  fx::subm_class(0, 2, 40, 20, 0);
  fx::ship(0, 30, KIND_SUBMARINE, 1).range = 800;
  fx::ship(0, 31, KIND_SUBMARINE, 2).range = 600;
  fx::stack(ship_data_get(0, 30).ac[0], 9, 1);
  fx::stack(ship_data_get(0, 31).ac[0], 9, 4);
  // The smaller boat goes in first, so the expected order 30, 31 comes from class size (50 over
  // 40) and not from the order of the calls.
  sf_ins(3, 31, 0);
  sf_ins(3, 30, 0);
  EXPECT_EQ(+f.boats, 2);
  EXPECT_EQ(+f.range, 600);
  EXPECT_EQ(+f.speed, 18);
  // Boat 31 has a stack of 4, but its class carries no planes, so only the 1 on boat 30 counts.
  EXPECT_EQ(+f.aircraft, 1);
  EXPECT_EQ(sf_aircraft_calc(0, 3), 1);
  EXPECT_EQ(walk(f.list_head, 0), (std::vector<int>{30, 31}));
  ship_data_get(0, 31).set_STATE(ST_HEAVY);
  sf_speed_calc(3, 0);
  EXPECT_EQ(+f.speed, 8);
}

TEST_F(ShipLists, BaseInsert) {
  BS_DATA& b = fx::base(12, 0, "Truk");
  warship(0, 40, 50);
  warship(0, 41, 60, ST_SUNK);
  ship_list_add(&b.list_head[1], 41, 0);
  SHIP_DATA& s = ship_data_get(0, 40);
  // The top bit shares a word with the gasoline value. It is set beforehand to show that bs_ins()
  // changes the ship's assignment without disturbing either of them.
  s.gas_word = static_cast<u16>(s.gas_word | 0x8000);
  s.set_gasoline(77);
  s.set_BELONG(BEL_TF);
  const int word = bs_ins(12, 40, 0);
  EXPECT_EQ(walk(b.list_head[1], 0), (std::vector<int>{40})) << "sunk ships leave first";
  EXPECT_EQ(s.get_BELONG(), static_cast<unsigned>(BEL_BASE));
  EXPECT_EQ(+s.BEL_VAL, 12);
  EXPECT_EQ(word, +s.gas_word);
  EXPECT_EQ(+s.gas_word & 0x8000, 0x8000);
  EXPECT_EQ(s.get_gasoline(), 77u);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(ShipLists, BaseInsertRefusals) {
  BS_DATA& allied = fx::base(20, 2, "Pearl");
  warship(0, 50, 40);
  SHIP_DATA& s = ship_data_get(0, 50);
  // The values 33 and 4 are picked to be recognised in the box text, and BEL_VAL must still be 4
  // after the refusal.
  s.set_NOW_STEP(33);
  s.set_BELONG(BEL_TF);
  s.BEL_VAL = 4;
  bs_ins(20, 50, 0);
  EXPECT_EQ(+allied.list_head[1], -1);
  EXPECT_EQ(+s.BEL_VAL, 4);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"STATE:[0] NOW_STEP:[33] BELONG:[0] BEL_VAL:[4]\n"}));
  ASSERT_EQ(platform::debug_log().size(), 2u);
  EXPECT_NE(platform::debug_log()[0].find("bs_ins() : 陣営の違う根拠地に艦船が編入された(20<-0:50)"),
            std::string::npos);
  EXPECT_EQ(platform::debug_log()[1], "Base:[Pearl]<-Side:[0] Ship:[50][ship]\n");

  // Side 1 with holding nation 5 is the same side.
  warship(1, 50, 40);
  bs_ins(20, 50, 7);
  EXPECT_EQ(+allied.list_head[1], 50);

  platform::message_box_log_clear();
  fx::base(21, 0, "Rabaul");
  fx::ship(0, 51, KIND_EMPTY, 0);
  bs_ins(21, 51, 0);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_NE(boxes()[0].find(") : [base=Rabaul][ship_val=51]Ship Type is Unknown(type[7])"),
            std::string::npos);
  // A base has four list heads where a fleet has three, and a refused ship must leave them at -1.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(+bs_data_get(21).list_head[k], -1);
}

TEST_F(ShipLists, RankStateCount) {
  TF_DATA& f = fx::fleet(0, 0);
  fx::ship_class(0, 1, TYPE_DESTROYER, 20);
  fx::ship_class(0, 2, TYPE_LIGHT_CRUISER, 40);
  fx::ship_class(0, 3, TYPE_TRANSPORT, 20);
  const std::pair<int, int> warships[] = {{1, 0}, {1, 0}, {1, 3}, {2, 1}, {1, 4}};
  int ship = 60;
  for (auto [cls, state] : warships) {
    fx::ship(0, ship, KIND_WARSHIP, cls, state);
    ship_list_add(&f.list_head[1], ship++, 0);
  }
  fx::ship(0, 970, KIND_MERCHANT, 3, ST_MEDIUM);
  ship_list_add(&f.list_head[2], 970, 0);

  int s0, s1, s2, s3;
  // Ships 60 and 61 are in state 0 and 62 in state 3, which gives 2, 0, 0, 1. The cruiser is of
  // another type, and ship 64 is sunk and gets unlinked during the call.
  tf_rank_state_count(0, TYPE_DESTROYER, &s0, &s1, &s2, &s3, 0);
  EXPECT_EQ((std::vector<int>{s0, s1, s2, s3}), (std::vector<int>{2, 0, 0, 1}));
  EXPECT_EQ(list_count(f.list_head[1], 0), 4) << "the sunk destroyer was cleaned out";
  tf_rank_state_count(0, TYPE_TRANSPORT, &s0, &s1, &s2, &s3, 0);
  EXPECT_EQ((std::vector<int>{s0, s1, s2, s3}), (std::vector<int>{0, 0, 1, 0}));
  EXPECT_TRUE(boxes().empty());

  // The 9s show that the outputs are set to zero even when the type is unknown.
  s0 = s1 = s2 = s3 = 9;
  tf_rank_state_count(0, 13, &s0, &s1, &s2, &s3, 0);
  EXPECT_EQ((std::vector<int>{s0, s1, s2, s3}), (std::vector<int>{0, 0, 0, 0}));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_NE(boxes()[0].find(") :tf_rank_state_count(): RANK is Unknown\n"), std::string::npos);

  platform::message_box_log_clear();
  // By size the list runs 63, 60, 61, 62. Ship 60 is counted, then the count stops at 61, so 62 is
  // not reached.
  ship_data_get(0, 61).set_STATE(ST_DOCK);
  tf_rank_state_count(0, TYPE_DESTROYER, &s0, &s1, &s2, &s3, 0);
  EXPECT_EQ(s0, 1) << "the count ends at the ship in an impossible state";
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_NE(boxes()[0].find(") :tf_rank_state_count(): State is Not Case\n"), std::string::npos);

  // The lists still hold ships, but a fleet marked as not existing must report zero.
  f.exists = 0;
  s0 = 5;
  tf_rank_state_count(0, TYPE_DESTROYER, &s0, &s1, &s2, &s3, 0);
  EXPECT_EQ(s0, 0);
}

TEST_F(ShipLists, SubmarineClassCount) {
  SF_DATA& f = fx::subfleet(1, 0);
  // Sizes fall as class numbers rise, so list order equals class order and item i is class i. The
  // second boat of class 3 must raise that item's count to 2 instead of taking a new item.
  for (int c = 0; c < 12; ++c) fx::subm_class(1, c, 50 - c);
  // Classes 0-11, one boat each, plus a second boat of class 3.
  for (int c = 0; c < 12; ++c) {
    fx::ship(1, 100 + c, KIND_SUBMARINE, c);
    ship_list_add(&f.list_head, 100 + c, 1);
  }
  fx::ship(1, 200, KIND_SUBMARINE, 3);
  ship_list_add(&f.list_head, 200, 1);
  SF_CLASS_ITEM items[SF_CLASS_ITEMS];
  sf_class_count(0, items, 1);
  for (int i = 0; i < SF_CLASS_ITEMS; ++i) {
    EXPECT_EQ(+items[i].cls, i);
    EXPECT_EQ(+items[i].count, i == 3 ? 2 : 1);
  }
}

TEST_F(ShipLists, NewTransportTakesTheFirstFreeMerchantSlot) {
  CampaignState& c = campaign();
  c.first_merchant_class[1] = 70;
  c.merchant[1] = MERCHANT_COUNT{41, 12};
  // Slots 950-952 are in service; 953 is planned.
  for (int s = 950; s <= 952; ++s) fx::ship(1, s, KIND_MERCHANT, 70);
  SHIP_DATA& slot = fx::ship(1, 953, KIND_MERCHANT, 71, ST_PLANNED);
  // These high bits lie outside the fields that the new ship gets. They are set beforehand to
  // prove that filling the slot keeps them, while the leftover oil, cargo, range, step and
  // gasoline below must be cleared.
  slot.flags = static_cast<u16>(slot.flags | 0xF000);
  slot.class_word = static_cast<u16>(slot.class_word | 0xFF80);
  slot.gas_word = static_cast<u16>(slot.gas_word | 0x8000);
  slot.heavy_oil = 500;
  slot.cargo = 3;
  slot.range = 90;
  slot.set_NOW_STEP(7);
  slot.set_gasoline(9);
  // The first argument is an offset from the side's first merchant class, so 70 + 2 gives class
  // 72. The last number 41 becomes 42, which is also the ship's name, and the count goes from 12
  // to 13.
  const int ship = transport_ship_new(2, 1);
  ASSERT_EQ(ship, 953);
  EXPECT_EQ(slot.get_ship_type(), static_cast<unsigned>(KIND_MERCHANT));
  EXPECT_EQ(slot.get_STATE(), static_cast<unsigned>(ST_DOCK));
  EXPECT_EQ(slot.get_cargo_kind(), 13u);
  EXPECT_EQ(slot.get_BELONG(), static_cast<unsigned>(BEL_DOCK));
  EXPECT_EQ(+slot.BEL_VAL, 0);
  EXPECT_EQ(+slot.flags & 0xF000, 0xF000);
  EXPECT_EQ(+slot.class_word & 0xFF80, 0xFF80);
  EXPECT_EQ(+slot.gas_word & 0x8000, 0x8000);
  EXPECT_EQ(slot.get_class(), 72u);
  EXPECT_STREQ(slot.name, "42");
  EXPECT_EQ(+c.merchant[1].last_number, 42);
  EXPECT_EQ(+c.merchant[1].count, 13);
  EXPECT_EQ(+slot.heavy_oil, 0);
  EXPECT_EQ(+slot.cargo, 0);
  EXPECT_EQ(+slot.range, 0);
  EXPECT_EQ(slot.get_NOW_STEP(), 0u);
  EXPECT_EQ(slot.get_gasoline(), 0u);
  EXPECT_EQ(+slot.out_goods, 13);
  EXPECT_EQ(+slot.ret_goods, 13);
}

TEST_F(ShipLists, NewTransportNumbersAndFullTable) {
  struct Case {
    // Numbers stay within three digits: after 999 the next one is 0, not 1000.
    int last, expected_number;
  } cases[] = {{999, 0}, {998, 999}, {0, 1}};
  for (const Case& k : cases) {
    fx::empty_campaign();
    campaign().merchant[0].last_number = static_cast<i16>(k.last);
    const int ship = transport_ship_new(0, 0);
    ASSERT_EQ(ship, 950) << "empty slots are free";
    EXPECT_EQ(std::string(ship_data_get(0, ship).name), std::to_string(k.expected_number));
  }
  // Warship slots are never taken, and a table of merchant ships in service
  // has no room.
  fx::empty_campaign();
  // Odd slots are in dock and even ones lightly damaged; both states count as in service, so no
  // slot is free.
  for (int s = 950; s < SHIP_MAX; ++s) fx::ship(0, s, KIND_MERCHANT, 0, s % 2 ? ST_DOCK : ST_LIGHT);
  EXPECT_EQ(transport_ship_new(0, 0), -1);
  // Sinking one ship frees its slot for reuse, and as the only free one it must be the slot
  // returned.
  fx::ship(0, 1199, KIND_MERCHANT, 0, ST_SUNK);
  EXPECT_EQ(transport_ship_new(0, 0), 1199);
}

}  // namespace
