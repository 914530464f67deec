// Forming the Allied fleets: slot ranges, start bases, force sizes, the
// offensive carrier and landing forces from the home port, defensive forces
// from a threatened base, the standing submarine patrols and the fleet
// planning's gates.
#include <gtest/gtest.h>

#include <string>

#include "fleet_forming.h"
#include "fleet_mission.h"
#include "fleet_plans.h"
#include "routes.h"
#include "transcript.h"
#include "campaign_state.h"
#include "platform/host.h"
#include "random.h"
#include "ship_list.h"
#include "fleet_fixtures.h"
#include "support/model_fixtures.h"

namespace {

using namespace fleetfx;
// Classes of the Allied side: the merchant classes start at 69 (69 small
// transport, 70 transport, 71 small tanker, 72 tanker).
constexpr int kCarrier = 1, kEscort = 2, kBattleship = 3, kCruiser = 4, kDestroyer = 5;
// Submarine classes are kept in a table of their own, filled through fx::subm_class, so kSub and
// kCarrier can both be 1 without meaning the same class.
constexpr int kSmallTransport = 69, kTransport = 70, kTanker = 71, kBigTanker = 72, kSub = 1;

// Each test starts from the world SetUp builds: one class per ship type needed, a target with 3
// troops and no ships docked by the fixture itself. Tests that run several cases call SetUp again
// inside the loop, because forming a force takes ships out of port and fills slots, and the next
// case must not start from those remains. What a case changes (turn, owner of a base, docked
// ships) therefore has to be set after that call.
class Forming : public ::testing::Test {
 protected:
  void SetUp() override {
    navy_world();
    CampaignState& c = campaign();
    c.news.war_flags = 3;
    c.first_merchant_class[1] = kSmallTransport;
    bs_data_get(kTarget).troops[0] = 3;
    platform::message_box_log_clear();
    // The sink holds a pointer to the fixture's own string, so the planner's transcript collects
    // in log_ while the test runs.
    ai_transcript_sink(&log_);
    fx::ship_class(1, kCarrier, TYPE_CARRIER, 300);
    fx::ship_class(1, kEscort, TYPE_ESCORT_CARRIER, 120);
    fx::ship_class(1, kBattleship, TYPE_BATTLESHIP, 250);
    fx::ship_class(1, kCruiser, TYPE_HEAVY_CRUISER, 150);
    fx::ship_class(1, kDestroyer, TYPE_DESTROYER, 40);
    fx::ship_class(1, kSmallTransport, TYPE_TRANSPORT, 30);
    fx::ship_class(1, kTransport, TYPE_TRANSPORT, 40);
    fx::ship_class(1, kTanker, TYPE_TANKER, 40);
    fx::ship_class(1, kBigTanker, TYPE_TANKER, 50);
    // The loop covers the unused class numbers between 5 and 69 as well, and gives all of them one
    // range and one oil capacity, so that ships of a force do not differ in either.
    for (int cls = 1; cls <= 72; ++cls) {
      ship_class_get(1, cls).full_range = 8000;
      ship_class_get(1, cls).oil_capacity = 2000000;
    }
    fx::subm_class(1, kSub, 20);
  }
  // Detaches the transcript before log_ is destroyed with the fixture; otherwise the sink would
  // keep a dangling pointer for the next test.
  void TearDown() override { ai_transcript_sink(nullptr); }

  // n ships of a class docked at a base, numbered from `first`.
  static void dock(int base, int first, int n, int kind, int cls, int state = ST_INTACT) {
    // Ship numbers are shared by all kinds of the side, so calls within one test need ranges that
    // do not overlap: a number used twice would be put on a second list while still linked into
    // the first. The tests keep warships and carriers below 100, submarines from 600 and merchants
    // from 950.
    BS_DATA& b = bs_data_get(base);
    for (int i = first; i < first + n; ++i) {
      SHIP_DATA& s = fx::ship(1, i, kind, cls, state);
      s.set_BELONG(BEL_BASE);
      s.BEL_VAL = static_cast<u8>(base);
      // A base's lists are indexed by the ship's kind, except that submarines hang on list 3.
      const int list = kind == KIND_SUBMARINE ? 3 : kind;
      ship_list_add(&b.list_head[list], i, 1);
    }
  }
  // What a carrier force needs at the home port.
  static void carrier_force_ready(int carriers = 6) {
    // The counts cover the largest size class: 6 carriers, 4 battleships, 6 heavy cruisers and 15
    // destroyers are wanted at most, and 6, 6, 8 and 20 are docked. The carriers are numbered from
    // 0 and the battleships from 10, so `carriers` may not exceed 10.
    dock(US_HOME_PORT, 0, carriers, KIND_CARRIER, kCarrier);
    dock(US_HOME_PORT, 10, 6, KIND_WARSHIP, kBattleship);
    dock(US_HOME_PORT, 20, 8, KIND_WARSHIP, kCruiser);
    dock(US_HOME_PORT, 40, 20, KIND_WARSHIP, kDestroyer);
    dock(US_HOME_PORT, 950, 6, KIND_MERCHANT, kTanker);
  }
  // Battleships, cruisers and destroyers share the warship list, so the type has to be looked up
  // through each ship's class. The links looked up are those of side 1, and -1 ends the list.
  static int count_type(int head, int type) {
    int n = 0;
    for (int s = head; s != -1; s = ship_link_get(1, s).next)
      if (static_cast<int>(ship_class_get(1, static_cast<int>(ship_data_get(1, s).get_class())).get_ship_type()) ==
          type)
        ++n;
    return n;
  }
  std::string log_;
};

}  // namespace

TEST_F(Forming, SlotRangesOfTheNations) {
  const struct {
    int nation, tf_first, sf_first;
  } cases[] = {{2, 0, 0}, {3, 8, 0}, {4, 10, 10}, {5, 14, -1}, {6, -1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nation);
    // Cleared for each nation, so the count below belongs to this pair of calls alone. Nation 5
    // has fleet slots but no submarine slots and gives one message; nation 6 has neither and still
    // gives just one.
    platform::message_box_log_clear();
    EXPECT_EQ(tf_form_pos_think(c.nation), c.tf_first);
    EXPECT_EQ(sf_form_pos_think(c.nation), c.sf_first);
    // A nation without submarine slots is an internal error.
    EXPECT_EQ(platform::message_box_log().size(), c.sf_first == -1 ? 1u : 0u);
  }
  // With slots 0-4 taken the search gives 5, and once that is taken too it gives -1: slots 6 and 7
  // are not offered to nation 2 here, although nation 3 only begins at 8.
  for (int i = 0; i < 5; ++i) fx::fleet(1, i);
  EXPECT_EQ(tf_form_pos_think(2), 5);
  fx::fleet(1, 5);
  EXPECT_EQ(tf_form_pos_think(2), -1);
  for (int i = 0; i < 4; ++i) fx::subfleet(1, i);
  EXPECT_EQ(sf_form_pos_think(3), -1);  // kinds 0, 1, 3: slots 0-3
  campaign().date.scn_kind = 2;
  EXPECT_EQ(sf_form_pos_think(3), 4);  // kind 2: slots 0-8
}

TEST_F(Forming, StartBaseIsTheNearestAlliedCandidate) {
  const struct {
    const char* name;
    int kind, nation, target, lost;  // lost: a candidate taken by Japan first (-1 none)
    int start;
  } cases[] = {
      {"navy: Espiritu Santo nearest", 0, 2, kTarget, -1, kSanto},
      {"navy: Noumea once Santo is lost", 0, 2, kTarget, kSanto, kNoumea},
      {"army has no Noumea", 1, 3, kTarget, kSanto, kPearl},
      {"Britain starts nowhere", 0, 4, kTarget, -1, -1},
      {"no base 170", 0, 2, 170, -1, -1},
      {"no nation 7", 0, 7, kTarget, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilds the bases, so that one taken by Japan in an earlier case is Allied again in this
    // one.
    SetUp();
    campaign().date.scn_kind = static_cast<u8>(c.kind);
    if (c.lost != -1) bs_data_get(c.lost).nation = 0;
    EXPECT_EQ(near_app_bs_1(c.target, c.nation), c.start);
  }
  // Equal distances keep the earlier candidate of the list.
  bs_data_get(kSanto).nation = 0;
  bs_data_get(kNoumea).nation = 0;
  // With Santo and Noumea lost, Pearl and San Diego are the candidates left. Putting both on one
  // point makes their distances equal, so the order of the list alone decides, and a comparison
  // that let a later equal distance win would give Pearl.
  place(kPearl, 2, 1000, 1000);
  place(kSanDiego, 2, 1000, 1000);
  EXPECT_EQ(near_app_bs_1(kTarget, 2), kSanDiego);
}

TEST_F(Forming, ForceSizesAndTroopTable) {
  // Categories 0-4 by size class 0-2.
  const int carrier[5][3] = {{6, 6, 6}, {0, 0, 0}, {0, 2, 4}, {2, 4, 6}, {15, 15, 15}};
  const int landing[5][3] = {{0, 0, 0}, {4, 4, 4}, {2, 4, 6}, {4, 6, 8}, {15, 15, 15}};
  // Category 0 is the carriers, 2 the battleships, 3 the heavy cruisers and 4 the destroyers, as
  // the next test counts them in a formed force.
  for (int cat = 0; cat < 5; ++cat)
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(force_count(TF_FORM_CARRIER, cat, r), carrier[cat][r]) << cat << "," << r;
      EXPECT_EQ(force_count(TF_FORM_LANDING, cat, r), landing[cat][r]) << cat << "," << r;
    }
  // The values rise by 30 every hundred turns, from 20 up to 110, then stay at 150 from turn 400
  // on. The pairs 99/100 and 399/400 sit on either side of a step, and 5000 shows that the last
  // row has no end.
  const struct {
    int turn, troops;
  } table[] = {{0, 20}, {99, 20}, {100, 50}, {250, 80}, {399, 110}, {400, 150}, {799, 150}, {5000, 150}};
  for (const auto& t : table) EXPECT_EQ(landing_troop_base(t.turn), t.troops) << t.turn;
}

TEST_F(Forming, CarrierForceFromTheHomePortBySizeClass) {
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    SetUp();
    carrier_force_ready();
    // Seeded last, right before the forming call, so that the size class it draws is r.
    fx::seed_roll(r, 3);
    const int slot = tf_form_think_1(2, kTarget, -1, TF_FORM_CARRIER);
    ASSERT_EQ(slot, 0);
    const TF_DATA& f = campaign().tf[1][0];
    EXPECT_EQ(+f.exists, 1);
    EXPECT_EQ(tf_mission_kind_get(0), 1u);
    EXPECT_EQ(tf_mission_arg1_get(0), static_cast<unsigned>(kTarget));
    // Placed at the start base, bound for the approach point off the target.
    EXPECT_EQ(+f.x, 10336);
    // This is the position of Santo, the nearest start base for nation 2: the ships are taken from
    // the home port's lists, but the force appears at the start base.
    EXPECT_EQ(+f.y, 8452);
    const int n = waypoints_held(f.way);
    // An empty route must stop the test here, since the checks below index way[n - 1].
    ASSERT_GT(n, 0);
    ROUTE_ENTRY e;
    ASSERT_TRUE(route_entry_of(kTarget, &e));
    EXPECT_EQ(+f.way[n - 1].x, +e.app_x);
    EXPECT_EQ(+f.way[n - 1].y, +e.app_y);
    EXPECT_EQ(list_count(f.list_head[KIND_CARRIER], 1), 6);
    // Size class 0 takes no battleships and 2 cruisers, size class 2 takes 4 and 6; the 15
    // destroyers below do not depend on the size.
    EXPECT_EQ(count_type(f.list_head[KIND_WARSHIP], TYPE_BATTLESHIP), force_count(0, 2, r));
    EXPECT_EQ(count_type(f.list_head[KIND_WARSHIP], TYPE_HEAVY_CRUISER), force_count(0, 3, r));
    EXPECT_EQ(count_type(f.list_head[KIND_WARSHIP], TYPE_DESTROYER), 15);
    // At least three tankers; the first carries gasoline, the others fuel.
    const int tankers = list_count(f.list_head[KIND_MERCHANT], 1);
    EXPECT_GE(tankers, 3);
    const int first = f.list_head[KIND_MERCHANT];
    int gasoline = 0, oil = 0;
    for (int s = first; s != -1; s = ship_link_get(1, s).next) {
      const SHIP_DATA& sh = ship_data_get(1, s);
      if (sh.cargo_goods() == GOODS_GASOLINE) ++gasoline;
      if (sh.cargo_goods() == GOODS_HEAVY_OIL) ++oil;
      // 900 times the 40 this tanker class was set up with; the 50 of the bigger class gives the
      // 45000 seen in the landing force.
      EXPECT_EQ(+sh.cargo, 36000);
    }
    EXPECT_EQ(gasoline, 1);
    EXPECT_EQ(oil, tankers - 1);
    EXPECT_NE(log_.find("2 TF 0 form_carrier 3\n"), std::string::npos);
  }
}

// Without a start base nothing is formed and no ship leaves the home port.
TEST_F(Forming, NoStartBaseNoForce) {
  // Everything a carrier force needs is in port, so the missing start base is the only thing that
  // can stop it. The list counts afterwards show that no ship was detached before the attempt was
  // given up.
  carrier_force_ready();
  for (int b : {kPearl, kSanDiego, kSanto, kNoumea}) bs_data_get(b).nation = 0;
  EXPECT_EQ(tf_form_think_1(2, kTarget, -1, TF_FORM_CARRIER), -1);
  EXPECT_EQ(+campaign().tf[1][0].exists, 0);
  EXPECT_EQ(list_count(bs_data_get(US_HOME_PORT).list_head[KIND_CARRIER], 1), 6);
  dock(US_HOME_PORT, 600, 4, KIND_SUBMARINE, kSub);
  EXPECT_EQ(sf_form_think_1(2, kTarget, -1, SF_FORM_STATION), -1);
  EXPECT_EQ(list_count(bs_data_get(US_HOME_PORT).list_head[3], 1), 4);
}

TEST_F(Forming, LandingForceCarriesTheTroopsTheTargetNeeds) {
  // Turn 250, 10 defences and 3 troops: 80 + 2 x 5 + 0 + the draw 0-9.
  campaign().date.turn = 250;
  bs_data_get(kTarget).defences = 10;
  bs_data_get(kTarget).port_cap = 200;
  dock(US_HOME_PORT, 0, 4, KIND_CARRIER, kEscort);
  dock(US_HOME_PORT, 950, 60, KIND_MERCHANT, kTransport);
  dock(US_HOME_PORT, 1100, 6, KIND_MERCHANT, kBigTanker);
  // The size class first, then the troop draw.
  for (int seed = 1;; ++seed) {
    // Looks for a seed whose second draw ends in 7, then seeds with it again so that the forming
    // call sees the same two draws. The troops needed are then 80 + 10 + 0 + 7 = 97. A further
    // draw made before the troop draw would shift the sequence and change this number.
    kv::srand(static_cast<unsigned>(seed));
    kv::rand();
    if (kv::rand() % 10 == 7) {
      kv::srand(static_cast<unsigned>(seed));
      break;
    }
  }
  const int slot = tf_form_think_1(3, kTarget, -1, TF_FORM_LANDING);
  ASSERT_EQ(slot, 8);
  const TF_DATA& f = campaign().tf[1][8];
  EXPECT_EQ(tf_mission_kind_get(8), 2u);
  EXPECT_EQ(list_count(f.list_head[KIND_CARRIER], 1), 4);
  // 97 combat troops in loads of 3: 33 transports, after the construction,
  // maintenance and ammunition ships.
  int combat = 0, loads = 0, transports = 0, tankers = 0;
  for (int s = f.list_head[KIND_MERCHANT]; s != -1; s = ship_link_get(1, s).next) {
    const SHIP_DATA& sh = ship_data_get(1, s);
    if (sh.get_class() == kTransport) ++transports;
    if (sh.get_class() == kBigTanker) {
      ++tankers;
      EXPECT_EQ(+sh.cargo, 45000);
    }
    // The comma joins both sums under the one condition, so loads counts only the ships that carry
    // combat troops.
    if (sh.cargo_goods() == GOODS_COMBAT) combat += sh.cargo, ++loads;
  }
  // 97 divided by 3 is rounded up to 33 full loads, which land 99 men's worth of cargo rather than
  // 97; the other 3 of the 36 transports carry the construction, maintenance and ammunition cargo.
  EXPECT_EQ(loads, 33);
  EXPECT_EQ(combat, 99);
  EXPECT_EQ(transports, 36);
  // 36 / 8 + 4 is 8 in whole numbers, more than the 6 big tankers docked, so the bound comes out
  // as 6.
  EXPECT_GE(tankers, 36 / 8 + 4 > 6 ? 6 : 36 / 8 + 4);
  // The route ends on the target itself.
  const int n = waypoints_held(f.way);
  ASSERT_GT(n, 0);
  EXPECT_EQ(+f.way[n - 1].x, 8872);
  EXPECT_EQ(+f.way[n - 1].y, 7185);
}

TEST_F(Forming, DefensiveForceFromTheThreatenedBase) {
  dock(kSanto, 0, 2, KIND_WARSHIP, kCruiser);
  dock(kSanto, 2, 1, KIND_WARSHIP, kCruiser, ST_LIGHT);  // damaged ships stay
  dock(kSanto, 600, 5, KIND_SUBMARINE, kSub);
  TF_DATA& j = fx::fleet(0, 7);
  // The Japanese fleet shares Santo's x and lies 1500 away in y, near enough to count as
  // approaching.
  j.x = 10336;
  j.y = 8452 - 1500;
  campaign().date.turn = 2;
  EXPECT_EQ(approach_tf_check(2, kSanto), 7);
  EXPECT_EQ(approach_tf_check(3, kSanto), -1);  // not the army's base
  EXPECT_EQ(stanby_ship_check2(kSanto), 3);
  base_guard_think(2);
  const TF_DATA& f = campaign().tf[1][0];
  EXPECT_EQ(+f.exists, 1);
  EXPECT_EQ(list_count(f.list_head[KIND_WARSHIP], 1), 2);
  EXPECT_EQ(tf_mission_kind_get(0), 3u);
  EXPECT_EQ(tf_mission_arg1_get(0), 7u);
  EXPECT_EQ(tf_mission_arg2_get(0), static_cast<unsigned>(kSanto));
  // The enemy fleet is recorded twice, in the mission's first argument and as the side and index
  // being pursued, and the first waypoint is that fleet's present position.
  EXPECT_EQ(+f.pursue_side, 0);
  EXPECT_EQ(+f.pursue_index, 7);
  EXPECT_EQ(+f.way[0].y, 8452 - 1500);
  const SF_DATA& s = campaign().sf[1][0];
  EXPECT_EQ(+s.exists, 1);
  // One of the five submarines stays behind in the base.
  EXPECT_EQ(list_count(s.list_head, 1), 4);
  EXPECT_EQ(sf_mission_kind_get(0), 3u);
  // In the first turn no base forms a guard.
  SetUp();
  dock(kSanto, 0, 2, KIND_WARSHIP, kCruiser);
  fx::fleet(0, 7).x = 10336;
  campaign().tf[0][7].y = 8452 - 1500;
  campaign().date.turn = 1;
  base_guard_think(2);
  EXPECT_EQ(+campaign().tf[1][0].exists, 0);
}

TEST_F(Forming, HomePortReadiness) {
  const struct {
    const char* name;
    int carriers, cruisers, tankers;
    bool full;
    int bits;
  } cases[] = {
      {"four full carriers", 4, 4, 3, true, STANDBY_CARRIER_FORCE},
      {"three carriers are too few", 3, 4, 3, true, 0},
      {"carriers short of aircraft do not count", 4, 4, 3, false, 0},
      {"two tankers are too few", 4, 4, 2, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The docked carriers are given no aircraft. A capacity of 0 makes them full all the same,
    // while 30 leaves them short.
    ship_class_get(1, kCarrier).set_ac_capacity(c.full ? 0 : 30);
    dock(US_HOME_PORT, 0, c.carriers, KIND_CARRIER, kCarrier);
    dock(US_HOME_PORT, 20, c.cruisers, KIND_WARSHIP, kCruiser);
    dock(US_HOME_PORT, 950, c.tankers, KIND_MERCHANT, kTanker);
    EXPECT_EQ(stanby_ship_check(), c.bits);
  }
  SetUp();
  // No carriers or warships are docked here, so the carrier force bit must stay clear while the
  // other two are set.
  dock(US_HOME_PORT, 600, 4, KIND_SUBMARINE, kSub);
  dock(US_HOME_PORT, 950, 20, KIND_MERCHANT, kTanker);
  dock(US_HOME_PORT, 970, 100, KIND_MERCHANT, kTransport);
  EXPECT_EQ(stanby_ship_check(), STANDBY_LANDING_FORCE | STANDBY_SUBMARINES);
}

// Patrol points 0-3 are always manned, 4 from turn 200, 5 from turn 400 or
// in every tenth turn; a new patrol lies within 50 of its point.
TEST_F(Forming, StandingPatrols) {
  // Slots 8 and 9 hold points 4 and 5. Turn 30 mans point 5 only, being a tenth turn; 200 mans
  // both, point 5 again as a tenth turn; 401 is no tenth turn but lies past 400.
  const struct {
    int turn;
    bool slot8, slot9;
  } cases[] = {{30, false, true}, {31, false, false}, {199, false, false}, {200, true, true}, {401, true, true}};
  const WAYPOINT q[6] = {{10688, 8068}, {11151, 9162}, {12942, 6290}, {13346, 7589}, {13866, 9025}, {11093, 3213}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.turn);
    SetUp();
    campaign().date.turn = static_cast<i16>(c.turn);
    // Enough for the largest case: at turn 401 six patrols of 8 boats take 48.
    dock(US_HOME_PORT, 600, 60, KIND_SUBMARINE, kSub);
    sf_patrol_think();
    for (int i = 4; i <= 9; ++i) {
      const SF_DATA& f = campaign().sf[1][i];
      const bool expected = i <= 7 || (i == 8 && c.slot8) || (i == 9 && c.slot9);
      ASSERT_EQ(+f.exists, expected ? 1 : 0) << i;
      if (!expected) continue;
      EXPECT_EQ(sf_mission_kind_get(i), 8u);
      EXPECT_EQ(sf_mission_arg1_get(i), static_cast<unsigned>(i - 4));
      EXPECT_LE(std::abs(f.x - q[i - 4].x), 50);
      EXPECT_LE(std::abs(f.y - q[i - 4].y), 50);
      // Patrols grow by one boat every hundred turns: 4 at turn 199 minus its hundred, that is 5,
      // then 6 at turn 200 and 8 at turn 401.
      EXPECT_EQ(list_count(f.list_head, 1), c.turn / 100 + 4);
    }
  }
}

TEST_F(Forming, NoCarrierForceBeforeTurnTwenty) {
  for (int turn : {19, 20}) {
    SCOPED_TRACE(turn);
    SetUp();
    campaign().date.turn = static_cast<i16>(turn);
    // The port is stocked alike for both turns, so the turn number alone decides whether slot 0 is
    // filled.
    carrier_force_ready();
    dock(US_HOME_PORT, 970, 100, KIND_MERCHANT, kTransport);
    dock(US_HOME_PORT, 1100, 20, KIND_MERCHANT, kTanker);
    tf_operation_think();
    EXPECT_EQ(+campaign().tf[1][0].exists, turn >= 20 ? 1 : 0);
  }
}

// With every route-table base in Allied hands the whole fleet planning
// rests, the mission changes included.
TEST_F(Forming, NoJapaneseTargetStopsThePlanning) {
  for (int b = 0; b < BASE_MAX; ++b) bs_data_get(b).nation = 2;
  carrier_force_ready();
  dock(US_HOME_PORT, 970, 100, KIND_MERCHANT, kTransport);
  dock(US_HOME_PORT, 1100, 20, KIND_MERCHANT, kTanker);
  TF_DATA& idle = fx::fleet(1, 5);
  idle.x = 9000;
  // This idle force shows whether the mission changes ran: it must outlive the first planning call
  // and be gone after the second.
  tf_mission_set(5, 7, 0, 0);
  tf_operation_think();
  EXPECT_EQ(+campaign().tf[1][0].exists, 0);
  EXPECT_EQ(+campaign().tf[1][5].exists, 1);
  // With a Japanese target the idle force is dissolved at the end.
  bs_data_get(kTarget).nation = 0;
  tf_operation_think();
  EXPECT_EQ(+campaign().tf[1][5].exists, 0);
}
