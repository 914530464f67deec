// The Allied fleets' mission state machine: one examination per case from a
// small world of a few bases, an Allied fleet and, where needed, a Japanese
// fleet; the mission triple, waypoints, destination and pursued fleet after
// it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fleet_forming.h"
#include "fleet_mission.h"
#include "transcript.h"
#include "campaign_state.h"
#include "platform/host.h"
#include "ship_list.h"
#include "fleet_fixtures.h"
#include "support/model_fixtures.h"

namespace {

using namespace fleetfx;
// Class numbers that SetUp registers. tf gives its ships the cruiser class and sf its boats the
// submarine class.
constexpr int kCruiser = 2, kSub = 1;

// The tests call SetUp again by hand before each case, so one test body can run many cases on a
// new world. The helpers are static so that the case lambdas can call them without capturing the
// fixture.
class Missions : public ::testing::Test {
 protected:
  void SetUp() override {
    navy_world();
    platform::message_box_log_clear();
    // The sink keeps a pointer into this fixture, so TearDown must detach it before log_ is
    // destroyed. log_ itself is not emptied here and keeps growing over repeated SetUp calls.
    ai_transcript_sink(&log_);
    fx::ship_class(1, kCruiser, TYPE_HEAVY_CRUISER, 100);
    fx::subm_class(1, kSub, 20);
  }
  void TearDown() override { ai_transcript_sink(nullptr); }

  // Allied task force `slot` at (x, y) with `ships` cruisers and the mission.
  static TF_DATA& tf(int slot, int kind, int a1, int a2, int x, int y, int ships = 1) {
    TF_DATA& f = fx::fleet(1, slot);
    f.x = static_cast<i16>(x);
    f.y = static_cast<i16>(y);
    f.range = 5000;
    for (int i = 0; i < ships; ++i) {
      const int s = 10 * slot + i;
      fx::ship(1, s, KIND_WARSHIP, kCruiser);
      ship_list_add(&f.list_head[KIND_WARSHIP], s, 1);
    }
    tf_mission_set(slot, kind, a1, a2);
    return f;
  }
  // Each submarine fleet has one boat, numbered 500 + slot, well above the cruisers' numbers. The
  // range of 20000 is ample, so a case about short range has to lower it itself.
  static SF_DATA& sf(int slot, int kind, int a1, int a2, int x, int y) {
    SF_DATA& f = fx::subfleet(1, slot);
    f.x = static_cast<i16>(x);
    f.y = static_cast<i16>(y);
    f.range = 20000;
    const int s = 500 + slot;
    fx::ship(1, s, KIND_SUBMARINE, kSub);
    ship_list_add(&f.list_head, s, 1);
    sf_mission_set(slot, kind, a1, a2);
    return f;
  }
  // Landing force 0 in mission `kind` against the target, with troops and
  // ammunition aboard two transports.
  static void landing_force(int kind, int troops, int ammo) {
    TF_DATA& t = tf(0, kind, kTarget, 0, 9000, 7500);
    fx::ship_class(1, 70, TYPE_TRANSPORT, 50);
    // A ship holds one kind of cargo, so the first transport carries the troops and the second the
    // ammunition. A case can then starve the force of either one alone.
    for (int i = 0; i < 2; ++i) {
      SHIP_DATA& s = fx::ship(1, 950 + i, KIND_MERCHANT, 70);
      s.set_cargo_kind(i == 0 ? GOODS_COMBAT : GOODS_AMMO);
      s.cargo = i == 0 ? troops : ammo;
      ship_list_add(&t.list_head[KIND_MERCHANT], 950 + i, 1);
    }
    bs_data_get(kTarget).port_cap = 200;
  }
  // A Japanese fleet at sea.
  static TF_DATA& jp(int slot, int x, int y) {
    // The fleet gets one waypoint 300 to the west of its position, so a pursuer that takes over
    // its prey's course can be told from one that only heads for its position.
    TF_DATA& f = fx::fleet(0, slot);
    f.x = static_cast<i16>(x);
    f.y = static_cast<i16>(y);
    f.way[0] = WAYPOINT{static_cast<i16>(x - 300), static_cast<i16>(y)};
    return f;
  }
  // Gives "kind,arg1,arg2" as one string, so a failed comparison shows the whole mission. In the
  // expected strings kSanto appears as 39 and kTarget as 3.
  static std::string triple_tf(int t) {
    return std::to_string(tf_mission_kind_get(t)) + "," + std::to_string(tf_mission_arg1_get(t)) + "," +
           std::to_string(tf_mission_arg2_get(t));
  }
  static std::string triple_sf(int t) {
    return std::to_string(sf_mission_kind_get(t)) + "," + std::to_string(sf_mission_arg1_get(t)) + "," +
           std::to_string(sf_mission_arg2_get(t));
  }
  std::string log_;
};

// setup changes the world after SetUp has built it. check may be nullptr when the triple says
// enough.
struct Case {
  const char* name;
  std::function<void()> setup;
  const char* triple;  // of task force 0 (or submarine fleet 0) after one examination
  std::function<void()> check;
};

}  // namespace

TEST_F(Missions, TaskForceStateChanges) {
  // The reference is taken once, before the loop, so the checks rely on SetUp refilling the
  // campaign tables in place.
  TF_DATA& f = campaign().tf[1][0];
  auto way0 = [&f](int x, int y) {
    EXPECT_EQ(+f.way[0].x, x);
    EXPECT_EQ(+f.way[0].y, y);
  };
  // Kinds as the cases use them: 1 carrier force, 2 and 11 landing force, 3 attack, 4 station, 5
  // returning, 6 homeless, 7 idle, 9 pursuit. For 4 and 5 the first argument is the base. For 3
  // and 9 it is the pursued slot, and the second is the base to fall back on.
  const Case cases[] = {
      {"inactive slot keeps idle", [] { campaign().tf[1][0].exists = 0; tf_mission_set(0, 5, kPearl, 0); }, "7,0,0",
       [&] { EXPECT_EQ(+f.exists, 0); }},
      {"idle loses its ships", [] { tf(0, 7, 0, 0, 9000, 6000); }, "7,0,0",
       [&] {
         // Dissolving an idle force frees the slot, empties the ship list (-1) and marks the ship
         // itself as sunk.
         EXPECT_EQ(+f.exists, 0);
         EXPECT_EQ(+f.list_head[KIND_WARSHIP], -1);
         EXPECT_EQ(ship_data_get(1, 0).get_STATE(), static_cast<unsigned>(ST_SUNK));
       }},
      {"homeless finds the nearest free port", [] { tf(0, 6, 0, 0, 10300, 8500); }, "5,39,0",
       [&] {
         // Santo lies 36 and 48 away from (10300, 8500), a distance of 60.
         way0(10336, 8452);
         EXPECT_EQ(+f.dest, kSanto);
       }},
      {"homeless without a port turns idle",
       [] {
         // With no port left the force only turns idle and still exists after this examination. It
         // is an idle force at the start of an examination that gets dissolved, as in the case
         // above.
         for (int b : {kPearl, kSanDiego, kSanto, kNoumea, US_HOME_PORT}) bs_data_get(b).port_cap = 0;
         tf(0, 6, 0, 0, 10300, 8500);
       },
       "7,0,0", [&] { EXPECT_EQ(+f.exists, 1); }},
      {"returning to an Allied base stays", [] { tf(0, 5, kSanto, 0, 9000, 8000); }, "5,39,0", nullptr},
      {"returning to a lost base becomes homeless",
       [] {
         // The waypoint is filled beforehand so that (-1, -1) afterwards proves it was wiped, not
         // merely never set.
         tf(0, 5, kSanto, 0, 9000, 8000).way[0] = WAYPOINT{10336, 8452};
         bs_data_get(kSanto).nation = 0;
       },
       "6,0,0", [&] { way0(-1, -1); }},
      {"landing force with 19 troops goes home", [] { landing_force(2, 19, 100); }, "5,39,0",
       [&] { EXPECT_EQ(+f.dest, kSanto); }},
      {"landing force without ammunition goes home", [] { landing_force(11, 40, 0); }, "5,39,0", nullptr},
      {"landing force with 20 troops and ammunition stays", [] { landing_force(11, 20, 100); }, "11,3,0", nullptr},
      {"landing force whose target fell to the Allies goes home",
       [] {
         // Troops and ammunition are both sufficient here, so the changed owner is the only reason
         // to go home.
         landing_force(2, 40, 100);
         bs_data_get(kTarget).nation = 4;
       },
       "5,39,0", nullptr},
      {"station force pursues a Japanese fleet within 2000",
       [] {
         // Both fleets share the same x, so the distance is exactly 1999. The next case moves the
         // prey one unit further, to 2000, and the force stays: the limit itself is out of reach.
         tf(0, 4, kSanto, 0, 10336, 8452);
         jp(4, 10336, 8452 - 1999);
       },
       "9,4,39",
       [&] {
         // At the start of a pursuit only the prey's position is taken and the second waypoint
         // stays empty. The prey's own next waypoint follows when a running pursuit is examined.
         way0(10336, 8452 - 1999);
         EXPECT_EQ(+f.way[1].x, -1);
         EXPECT_EQ(+f.pursue_side, 0);
         EXPECT_EQ(+f.pursue_index, 4);
       }},
      {"station force lets a fleet 2000 off be",
       [] {
         tf(0, 4, kSanto, 0, 10336, 8452);
         jp(4, 10336, 8452 - 2000);
       },
       "4,39,0", nullptr},
      {"station force short of range goes home", [] { tf(0, 4, kSanto, 0, 10336, 8452).range = 1999; }, "5,39,0",
       nullptr},
      {"pursuit keeps its prey in sight",
       [] {
         tf(0, 9, 4, kSanto, 10336, 8000);
         jp(4, 10336, 7000);
       },
       "9,4,39",
       [&] {
         way0(10336, 7000);
         EXPECT_EQ(+f.way[1].x, 10336 - 300);
       }},
      {"pursuit beyond reach returns to the station base",
       [] {
         // The prey is 2100 from the pursuer and 2552 from Santo, beyond 2000 by either measure.
         tf(0, 9, 4, kSanto, 10336, 8000);
         jp(4, 10336, 5900);
       },
       "4,39,0",
       [&] {
         // Back on station the force steers for the base, but dest is 255, no destination. A force
         // going home has the base in dest instead.
         way0(10336, 8452);
         EXPECT_EQ(+f.dest, 255);
         EXPECT_EQ(+f.pursue_index, -1);
       }},
      {"attack whose prey entered port goes home",
       [] {
         // The prey is only 1000 away, so being in port is what ends the attack. The second
         // argument, Santo, becomes the base to return to.
         tf(0, 3, 4, kSanto, 10336, 8000);
         jp(4, 10336, 7000).port = kTarget;
       },
       "5,39,0",
       [&] {
         way0(10336, 8452);
         EXPECT_EQ(+f.dest, kSanto);
       }},
      {"carrier force goes home once army slot 8 is free",
       [] {
         // Four cruisers take ships 0 to 3 and the carriers 100 to 103, so the two lists share no
         // ship.
         TF_DATA& t = tf(0, 1, kTarget, 0, 9500, 7500, 4);
         fx::ship_class(1, 3, TYPE_CARRIER, 200);
         for (int i = 0; i < 4; ++i) {
           fx::ship(1, 100 + i, KIND_CARRIER, 3);
           ship_list_add(&t.list_head[KIND_CARRIER], 100 + i, 1);
         }
         bs_data_get(kTarget).troops[0] = 5;
       },
       "5,39,0", nullptr},
      {"carrier force stays while the landing force sails",
       [] {
         TF_DATA& t = tf(0, 1, kTarget, 0, 9500, 7500, 4);
         fx::ship_class(1, 3, TYPE_CARRIER, 200);
         for (int i = 0; i < 4; ++i) {
           fx::ship(1, 100 + i, KIND_CARRIER, 3);
           ship_list_add(&t.list_head[KIND_CARRIER], 100 + i, 1);
         }
         bs_data_get(kTarget).troops[0] = 5;
         // The only difference from the case before: slot 8 now holds a landing force bound for
         // the same target. Nation 2's turn does not examine slot 8, so that force is only looked
         // at, not changed.
         tf(8, 2, kTarget, 0, 9500, 7600);
       },
       "1,3,0", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.setup();
    presen_tf_think_change(2);
    EXPECT_EQ(triple_tf(0), c.triple);
    // A Case built with nullptr holds an empty std::function, and calling that would throw.
    if (c.check) c.check();
    EXPECT_TRUE(platform::message_box_log().empty());
  }
}

TEST_F(Missions, SubmarineStateChanges) {
  SF_DATA& f = campaign().sf[1][0];
  const Case cases[] = {
      {"inactive slot keeps idle", [] { sf_mission_set(0, 4, kTarget, 0); }, "7,0,0", nullptr},
      {"station fleet short of range goes home", [] { sf(0, 4, kTarget, 0, 9000, 7000).range = 9999; }, "5,39,0",
       [&] { EXPECT_EQ(+f.dest, kSanto); }},
      // Outside scenario kind 2 a submarine chase is given up at once.
      {"attack falls back to its home base",
       [] {
         // The prey is only 100 away, so distance is not the reason for giving up.
         sf(0, 3, 4, kSanto, 10336, 8000);
         jp(4, 10336, 7900);
       },
       "5,39,0", [&] { EXPECT_EQ(+f.pursue_index, -1); }},
      {"pursuit falls back to its station", [] { sf(0, 9, 4, kSanto, 10336, 8000); }, "4,39,0",
       [&] { EXPECT_EQ(+f.dest, 255); }},
      {"chase falls back to its patrol point", [] { sf(0, 10, 4, 3, 10336, 8000); }, "8,3,0", nullptr},
      {"patrol meets a convoy", [] {
         sf(0, 8, 2, 0, 10000, 8000);
         // The chase keeps the patrol point, 2, as its second argument. The case above shows why:
         // a chase that ends goes back to kind 8 with that point.
         jp(20, 10000, 9000);
       },
       "10,20,2", [&] { EXPECT_EQ(+f.pursue_index, 20); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.setup();
    presen_tf_think_change(2);
    EXPECT_EQ(triple_sf(0), c.triple);
    if (c.check) c.check();
  }
}

TEST_F(Missions, PatrolShortOfRangeIsBackInTheHomePortAtOnce) {
  // One short of 5000. Unlike a station fleet short of range, which sails home on mission 5, the
  // patrol is dissolved within the same examination and its boat, number 500, heads the home
  // port's list.
  sf(0, 8, 1, 0, 10000, 8000).range = 4999;
  presen_tf_think_change(2);
  EXPECT_EQ(+campaign().sf[1][0].exists, 0);
  EXPECT_EQ(+bs_data_get(US_HOME_PORT).list_head[KIND_SUBMARINE], 500);
  EXPECT_EQ(ship_data_get(1, 500).get_BELONG(), static_cast<unsigned>(BEL_BASE));
}

// A mission outside the task forces' kinds is an internal error: the box,
// then the force is dissolved with its ships.
TEST_F(Missions, UnknownMissionIsReportedAndDissolved) {
  // Kinds 8 and 10 are valid for submarine fleets only; 0 and 12 are used by neither.
  for (int kind : {8, 10, 0, 12}) {
    SCOPED_TRACE(kind);
    SetUp();
    tf(0, kind, 0, 0, 9000, 6000);
    presen_tf_think_change(2);
    ASSERT_EQ(platform::message_box_log().size(), 1u);
    EXPECT_EQ(platform::message_box_log()[0].caption, "ERROR");
    EXPECT_EQ(+campaign().tf[1][0].exists, 0);
    EXPECT_EQ(triple_tf(0), "7,0,0");
  }
  SetUp();
  // Nation 6 itself brings up the box, though the test has set up no force after the last SetUp.
  presen_tf_think_change(6);
  ASSERT_EQ(platform::message_box_log().size(), 1u);
  EXPECT_EQ(platform::message_box_log()[0].caption, "ERROR");
}

// Each nation examines its own slots; the shared submarine slots 0-9 are
// examined in the turns of both nations 2 and 3.
TEST_F(Missions, NationsExamineTheirOwnSlots) {
  // Idle forces are dissolved when examined, so exists dropping to 0 shows which slots a nation's
  // turn has reached.
  for (int slot : {0, 5, 6, 8, 10, 14}) tf(slot, 7, 0, 0, 9000, 6000);
  presen_tf_think_change(3);
  EXPECT_EQ(+campaign().tf[1][0].exists, 1);
  EXPECT_EQ(+campaign().tf[1][8].exists, 0);
  presen_tf_think_change(2);
  EXPECT_EQ(+campaign().tf[1][0].exists, 0);
  EXPECT_EQ(+campaign().tf[1][5].exists, 0);
  EXPECT_EQ(+campaign().tf[1][6].exists, 1);  // slots 6 and 7 belong to no nation
  presen_tf_think_change(4);
  presen_tf_think_change(5);
  EXPECT_EQ(+campaign().tf[1][10].exists, 0);
  EXPECT_EQ(+campaign().tf[1][14].exists, 0);
  EXPECT_NE(log_.find("2 TF 0 disband -1\n"), std::string::npos);
}
