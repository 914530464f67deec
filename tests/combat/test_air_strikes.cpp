// The air battles' rules on small fixtures: the anti-aircraft arithmetic,
// the fleet attack, the five base strikes and the plant trim, the
// interception's assignment and powers, the explosions, and one battle of
// each kind against its checked-in transcript.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <functional>

#include "ac_plant_plan.h"
#include "ac_stack.h"
#include "air_strike.h"
#include "battle_fixtures.h"
#include "battle_log.h"
#include "explosion.h"
#include "intercept.h"
#include "random.h"
#include "ship_bomb.h"
#include "ship_loss.h"
#include "strength.h"

namespace {

using btlfx::RecordingView;

using btlfx::air::AL;
using btlfx::air::BOMBER;
using btlfx::air::FIGHTER;
using btlfx::air::RECON;

// The tests set an aircraft's load as the product of w0, the weight of a bomb, and w1, the number
// carried: 11 x 4 brings 44 points in the shipyard test. The two defaults suit the tests that do
// not look at fighter attack or loadout grade; the phase power test passes a grade of 2.
void types(int side, int w0, int w1, int w2, int fighter_attack = 5, int grade = 0) {
  btlfx::air_types(side, w0, w1, w2, fighter_attack, grade);
}

// Formation idx of the side with the member entries.
AF_DATA& form(int side, int idx, const std::vector<AF_MEMBER>& ms) {
  AF_DATA& af = fx::formation(side, idx, 0, 0, {});
  // The member block that came with the new formation is given back before af.oad is overwritten,
  // since its handle would be lost otherwise.
  campaign().members.release(af.oad);
  // At least one slot is allocated even for an empty list, while member_count still says 0 then,
  // so the slot is not read as a member.
  af.oad = campaign().members.alloc(std::max<std::size_t>(ms.size(), 1));
  af.member_count = static_cast<u16>(ms.size());
  std::copy(ms.begin(), ms.end(), af_members(af));
  return af;
}

// Japanese formation 0 of bombers, one member per entry of `members`, each
// with that many aircraft in skill class c.
AF_DATA& bombers(std::initializer_list<int> members, int c = 0, int side = 0) {
  std::vector<AF_MEMBER> ms;
  for (int n : members) {
    // The entry starts with no aircraft in its four skill classes. The count then goes into
    // by_class and into total, and the two have to agree.
    AF_MEMBER m = fx::member(BOMBER, {0, 0, 0, 0});
    m.by_class[c] = n;
    m.total = n;
    ms.push_back(m);
  }
  return form(side, 0, ms);
}

struct Air : ::testing::Test {
  // Tests that loop over cases call this again at the top of each round, so that losses and damage
  // from one case do not reach the next. The member s is not rebuilt by it and carries over until
  // the next setup call.
  void SetUp() override {
    fx::battle_campaign();
  }
  // The sink points at a string local to draws(), so it is detached here as well, in case a run
  // ended early and left it set.
  void TearDown() override { battle_transcript_sink(nullptr); }
  // Draws of a kind in the transcript of `run`.
  int draws(const char* what, const std::function<void()>& run) {
    std::string log;
    battle_transcript_sink(&log);
    run();
    battle_transcript_sink(nullptr);
    // The trailing space keeps a kind from matching a longer kind that starts with the same
    // letters.
    const std::string key = std::string("draw ") + what + " ";
    int n = 0;
    for (std::size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) ++n;
    return n;
  }
  BaseStrike s;
};

// ---- anti-aircraft arithmetic ------------------------------------------------

TEST(AirArithmetic, ConditionScalingAndHitChance) {
  struct Case {
    int aa, condition;
    bool quarter;
    int scaled;
  };
  // Conditions 2 and 3 leave 75 and 50 percent whatever else holds. Condition 4 leaves 25 percent
  // with the quarter flag and goes back to 75 without it. Condition 5 has no reduction, and a
  // negative value becomes 0.
  const Case scale[] = {{100, 1, true, 100}, {100, 2, true, 75}, {100, 3, true, 50}, {100, 4, true, 25},
                        {100, 4, false, 75}, {100, 5, true, 100}, {-7, 1, true, 0}};
  for (const Case& c : scale) EXPECT_EQ(strike_aa_scaled(c.aa, c.condition, c.quarter), c.scaled) << c.aa << " " << c.condition;
  struct Hit {
    int aa, w, previous, h;
  };
  // With weapon carriers the previous chance is dropped even if the new one is 0, as in the second
  // row. 49 over 5 gives 9 in integers and then 18; multiplying first would give 19. The result
  // stays within 0 to 100.
  const Hit hits[] = {{32767, 1, 0, 100},  // computed wide: never a wrapped or negative chance
                      {0, 5, 40, 0},       {49, 5, 0, 18},  // the division first: 9 x 2
                      {300, 0, 37, 37},    // no weapon carrier: the last chance stays
                      {-5, 3, 0, 0}};
  for (const Hit& h : hits) EXPECT_EQ(strike_hit_chance(h.aa, h.w, h.previous), h.h) << h.aa << " " << h.w;
}

// ---- air attack on a fleet ----------------------------------------------------

TEST_F(Air, FleetAttackSetUpAndTheAntiAircraftPhase) {
  types(0, 1, 1, 100);
  btlfx::war_class(1, 0, TYPE_BATTLESHIP, 1000, 50).set_aa(40);
  fx::fleet(1, 2, "TF");
  btlfx::fleet_ship(1, 2, 100, 0);
  AF_DATA& af = bombers({10});
  const int raw = tf_aa_get(2, 1) * tech_level_value(1, 1) / 10;
  // A fleet without fire would make the comparisons below hold as 0 against 0, so the fixture has
  // to prove that it shoots.
  ASSERT_GT(raw, 0);
  // The condition is set before the setup, which works it into f.aa: at condition 4 a quarter of
  // the raw value is left.
  af.condition = 4;
  FleetStrike f;
  fleet_strike_setup(f, 0, 2, 0, 0);
  EXPECT_EQ(f.w, 10);
  EXPECT_EQ(f.aa, raw * 25 / 100);
  // Ten bombers carry weapons, so the reduced fire is divided by 10, truncated, doubled and capped
  // at 100.
  EXPECT_EQ(f.h, std::min(100, f.aa / 10 * 2));
  EXPECT_EQ(f.ship_picture, 8);

  // AA 0: H 0, no loss, no hit clip; the battleship's gunfire clip still
  // plays once before the first roll.
  ship_class_get(1, 0).set_aa(0);
  // The setup is run again because f.aa and f.h are computed there; changing the class alone would
  // leave the old chance in f. As w is still 10, the chance becomes a computed 0.
  fleet_strike_setup(f, 0, 2, 0, 0);
  EXPECT_EQ(f.h, 0);
  RecordingView v;
  v.clips = true;
  EXPECT_EQ(bat06_aa_fire(0, f.h, 3, 0, 2, f.picture, v), 0);
  EXPECT_EQ(v.events, std::vector<std::string>{"aa_fire 1"});
  EXPECT_EQ(af_members(af)[0].total, 10);
}

// The last argument of the setup is the chance left from earlier. With no weapon carrier there is
// nothing to divide by, so 63 comes back unchanged. The chance is therefore not zero when the fire
// phase runs, and still no "air" draw is made.
TEST_F(Air, FleetAttackWithoutWeaponsRollsNothingAndKeepsTheLastChance) {
  types(0, 0, 0, 0);
  fx::fleet(1, 2, "TF");
  bombers({5});
  FleetStrike f;
  fleet_strike_setup(f, 0, 2, 0, 63);
  EXPECT_EQ(f.w, 0);
  EXPECT_EQ(f.h, 63);
  RecordingView v;
  EXPECT_EQ(draws("air", [&] { bat06_aa_fire(0, f.h, 3, 0, 2, -1, v); }), 0);
}

TEST_F(Air, FleetAttackLossesPlayOneClipPerMemberAndRedrawEachTime) {
  types(0, 1, 1, 100);
  btlfx::war_class(1, 0, TYPE_DESTROYER, 100, 10).set_aa(60);
  fx::fleet(1, 2, "TF");
  btlfx::fleet_ship(1, 2, 100, 0);
  AF_DATA& af = bombers({6, 6});
  ac_type_get(0, BOMBER).set_defence1(0);  // a hit is a loss unless rand() % 40 is 0
  RecordingView v;
  v.clips = true;
  // The seed makes the run repeatable. The checks below compare against the returned count and
  // don't fix an exact number of losses.
  kv::srand(5);
  const int lost = bat06_aa_fire(0, 100, 3, 0, 2, 4, v);
  // More than two losses are needed to tell one clip per member from one clip per loss: with two
  // members, a clip for each loss would break the limit of 2 below.
  ASSERT_GT(lost, 2);
  EXPECT_EQ(v.panels, lost);
  EXPECT_LE(v.count_prefix("clip 1 4"), 2);
  EXPECT_GE(v.count_prefix("clip 1 4"), 1);
  // Each lost bomber is booked twice, in both loss records of side 0, once as an aircraft and once
  // as a crew.
  EXPECT_EQ(+campaign().loss[0][0].aircraft[3], lost);
  EXPECT_EQ(+campaign().loss[0][1].bomber_crew[0], lost);
  (void)af;
}

// ---- airfield ------------------------------------------------------------------

TEST_F(Air, AirfieldCapacityCarriesItsRemainderAcrossMembers) {
  // Each aircraft brings 5 points and each member has just one aircraft. Together they make 10 and
  // take the capacity from 100 to 90; a remainder dropped between members would leave it higher.
  types(0, 5, 1, 0);
  fx::base(AL, 2, "Wake").af_cap = 100;
  bombers({1, 1});
  ASSERT_TRUE(base_strike_setup(s, STRIKE_AIRFIELD, 0, AL, 0));
  // A chance of 0 means neither aircraft is shot down on the way in, so both loads count.
  EXPECT_EQ(s.h, 0);
  EXPECT_EQ(s.before[0], 100);
  EXPECT_EQ(s.after[0], 90);
  EXPECT_EQ(bs_data_get(AL).af_cap, 90);
}

// Three aircraft with two bombs each would aim six times. With no capacity and nothing parked
// there is no target left after the first aircraft, so just its two bombs are drawn.
TEST_F(Air, AnEmptyAirfieldStopsAfterTheFirstAircraft) {
  types(0, 1, 2, 100);
  fx::base(AL, 2, "Wake").af_cap = 0;
  bombers({3}, 3);
  EXPECT_EQ(draws("aim", [&] { base_strike_setup(s, STRIKE_AIRFIELD, 0, AL, 0); }), 2);
}

// One aircraft drops three bombs on a field with one parked aircraft. The first hit uses up the
// target and the remaining bombs must not take the count below zero or book a second loss. The
// load of 3 points is too small to touch the capacity.
TEST_F(Air, AirfieldBombsFindTheOneParkedAircraftThenNothing) {
  types(0, 1, 3, 100);
  BS_DATA& b = fx::base(AL, 2, "Wake");
  b.af_cap = 100;
  fx::ac_type(1, 4, 2, 0);
  fx::stack(b.ac[0], 4, 1);
  bombers({1}, 3);
  ASSERT_TRUE(base_strike_setup(s, STRIKE_AIRFIELD, 0, AL, 0));
  // Panel row 0 holds the capacity, as in the capacity test, and row 1 the parked aircraft.
  EXPECT_EQ(s.before[1], 1);
  EXPECT_EQ(s.after[1], 0);
  // An emptied stack is marked free with type 255 and does not stay behind as a type with a count
  // of 0.
  EXPECT_EQ(+b.ac[0].type, 255);
  EXPECT_EQ(+campaign().loss[1][0].aircraft[2], 1);
  EXPECT_EQ(+campaign().loss[1][1].aircraft[2], 1);
  EXPECT_EQ(+b.af_cap, 100);
}

TEST_F(Air, AWreckedAirfieldWithAircraftLeftGoesOnBombing) {
  // The capacity reaches 0 at the first aircraft, but the aircraft parked
  // there were not hit yet: the second aircraft still drops its bombs.
  types(0, 10, 1, 0);
  BS_DATA& b = fx::base(AL, 2, "Wake");
  b.af_cap = 10;
  fx::ac_type(1, 4, 2, 0);
  fx::stack(b.ac[0], 4, 3);
  bombers({2});
  // Each aircraft has one bomb, so the second draw belongs to the second aircraft, after the
  // capacity is gone. Compare the empty airfield above, where nothing parked ends the strike.
  EXPECT_EQ(draws("aim", [&] { base_strike_setup(s, STRIKE_AIRFIELD, 0, AL, 0); }), 2);
  EXPECT_EQ(+b.af_cap, 0);
}

TEST_F(Air, ConditionFourQuartersTheAirfieldsFireButNotTheFactorys) {
  types(0, 1, 1, 0);
  fx::base(AL, 2, "Wake").troops[0] = 100;
  bombers({1}).condition = 4;
  // The raw fire is read before the first strike, so that both expectations use the same undamaged
  // base.
  const int raw = bs_aa_get(AL);
  base_strike_setup(s, STRIKE_AIRFIELD, 0, AL, 0);
  EXPECT_EQ(s.aa, raw * 25 / 100);
  // The formation is built anew because the first strike may have cost it its one aircraft, and
  // the new one needs its condition set again.
  bombers({1}).condition = 4;
  base_strike_setup(s, STRIKE_FACTORY, 0, AL, 0);
  EXPECT_EQ(s.aa, raw * 75 / 100);
}

// ---- troops and defences ---------------------------------------------------------

TEST_F(Air, TroopThresholdByTheDefences) {
  struct Case {
    int defences, load, lost;
  };
  // The load needed for one loss depends on the defences: 30 points with none, 90 at 60, and still
  // 90 at 100, so the threshold stops growing. Without defences 60 points take two, one for each
  // full 30.
  const Case cases[] = {{60, 89, 0}, {60, 90, 1}, {100, 90, 1}, {0, 29, 0}, {0, 30, 1}, {0, 60, 2}};
  for (const Case& c : cases) {
    SetUp();
    types(0, c.load, 1, 0);
    BS_DATA& b = fx::base(AL, 2, "Wake");
    b.defences = static_cast<u8>(c.defences);
    b.troops[1] = 50;  // builders only: no fire from the ground
    bombers({1});
    base_strike_setup(s, STRIKE_TROOPS, 0, AL, 0);
    EXPECT_EQ(50 - b.troops[1], c.lost) << c.defences << " " << c.load;
  }
}

// By the table above 90 points are enough for a loss even behind defences of 100, and three
// aircraft come. A count of 1 is still kept for both kinds of troops, and since nothing was taken
// the loss record stays at 0.
TEST_F(Air, TheLastBuildersAndMaintenanceCrewsStay) {
  types(0, 90, 1, 0);
  BS_DATA& b = fx::base(AL, 2, "Wake");
  b.troops[1] = 1;
  b.troops[2] = 1;
  bombers({3});
  base_strike_setup(s, STRIKE_TROOPS, 0, AL, 0);
  EXPECT_EQ(+b.troops[1], 1);
  EXPECT_EQ(+b.troops[2], 1);
  EXPECT_EQ(+campaign().loss[1][0].construction, 0);
}

TEST_F(Air, DefencesTakeOnePointPerTwentyCarriedOver) {
  struct Case {
    std::initializer_list<int> members;
    int load, defences, left;
  };
  // 19 points do nothing. Two members with 10 each reach 20 between them and take one point. 40
  // points take two, 5 to 3. Three loads of 50 would be worth seven points, but the value stops at
  // 0; as it is unsigned, going below would wrap.
  const Case cases[] = {{{1}, 19, 5, 5}, {{1, 1}, 10, 5, 4}, {{3}, 50, 5, 0}, {{1}, 40, 5, 3}};
  for (const Case& c : cases) {
    SetUp();
    types(0, c.load, 1, 0);
    fx::base(AL, 2, "Wake").defences = static_cast<u8>(c.defences);
    bombers(c.members);
    base_strike_setup(s, STRIKE_DEFENCES, 0, AL, 0);
    EXPECT_EQ(bs_data_get(AL).defences, c.left) << c.load;
    EXPECT_EQ(s.after[0], c.left);
  }
}

// ---- ships in port -----------------------------------------------------------------

TEST_F(Air, PortCountsTakeTheActiveFleetsLyingThere) {
  const int JP = 10;
  fx::base(JP, 0, "Truk");
  btlfx::war_class(0, 0, TYPE_DESTROYER, 100, 10);
  fx::ship(0, 1, KIND_WARSHIP, 0);
  bs_ins(JP, 1, 0);
  TF_DATA& anchored = fx::fleet(0, 3, "at anchor");
  anchored.port = JP;
  btlfx::fleet_ship(0, 3, 2, 0);
  btlfx::fleet_ship(0, 3, 3, 0);
  TF_DATA& gone = fx::fleet(0, 4, "disbanded");
  gone.port = JP;
  btlfx::fleet_ship(0, 4, 4, 0);
  // The ships and the port of this fleet stay as they are, so the cleared flag alone keeps it out
  // of the count.
  gone.exists = 0;
  fx::subm_class(0, 0, 30);
  fx::subfleet(0, 1, "SS").port = JP;
  btlfx::sub_boat(0, 1, 900, 0);
  int c[4];
  // Slot 1 gets the warships: one stationed in the port itself and two with the anchored fleet.
  // Slot 3 gets the one submarine of the flotilla.
  port_ships_count(JP, 0, c);
  EXPECT_EQ(c[0], 0);
  EXPECT_EQ(c[1], 3);
  EXPECT_EQ(c[2], 0);
  EXPECT_EQ(c[3], 1);

  types(1, 1, 1, 0);
  bombers({2}, 0, 1);
  RecordingView v;
  ASSERT_TRUE(port_strike_fight(s, 0, JP, 1, v));
  // The fight refreshes the base's own count with the sum of all slots, 3 + 1.
  EXPECT_EQ(bs_data_get(JP).ships_in_port, 4);
  EXPECT_EQ(s.before[0], 3);  // warships first on the panel
  // The panel order differs from the counting order: submarines are slot 3 of c but row 2 here.
  EXPECT_EQ(s.before[2], 1);
  EXPECT_EQ(v.events, (std::vector<std::string>{"narrate 1 Truk : 在泊艦船爆撃！", "explosions"}));
}

// ---- factories --------------------------------------------------------------------

TEST_F(Air, FactoryPointsTriggerAboveTenAndCarryTheRest) {
  struct Case {
    std::initializer_list<int> members;
    int load, left;
  };
  // A sum of exactly 10 does not trigger. 11 takes one point. Two aircraft with 10 each pass the
  // limit at 20 and take two. Two members with 6 each make 12, which takes one point and shows
  // that the sum runs on across members.
  const Case cases[] = {{{1}, 10, 50}, {{1}, 11, 49}, {{2}, 10, 48}, {{1, 1}, 6, 49}};
  for (const Case& c : cases) {
    SetUp();
    types(0, c.load, 1, 0);
    BS_DATA& b = fx::base(AL, 2, "Detroit");
    b.factory = 1;
    b.factory_cap = 50;
    bombers(c.members);
    base_strike_setup(s, STRIKE_FACTORY, 0, AL, 0);
    EXPECT_EQ(+b.factory_cap, c.left) << c.load;
  }
}

TEST_F(Air, CanalBombsNeedWeightThree) {
  struct Case {
    int w0, w1, cap, left;
  };
  // Weight 2: only the accumulated 12 points; weight 3: a hundred a bomb,
  // a capability below 100 wrecked whole.
  const Case cases[] = {{2, 6, 500, 499}, {3, 1, 150, 50}, {3, 2, 150, 0}, {3, 4, 250, 0}};
  for (const Case& c : cases) {
    SetUp();
    types(0, c.w0, c.w1, 100);
    BS_DATA& b = fx::base(AL, 2, "Panama");
    b.factory = FACTORY_CANAL;
    b.factory_cap = static_cast<i16>(c.cap);
    bombers({1}, 3);
    base_strike_setup(s, STRIKE_FACTORY, 0, AL, 0);
    EXPECT_EQ(+b.factory_cap, c.left) << c.w0 << " " << c.w1;
  }
}

// A hit takes 5 off the work value, and the hull is lost once nothing is left: 12, 7, 2, gone. A
// lost hull frees its dock and returns true; a hit that only wears it down, or falls on a free
// dock, returns false.
TEST_F(Air, HullsInTheDocksWearDownAndMerchantSlotsCount) {
  DOCK_DATA yard{};
  for (std::size_t i = 0; i < std::size(yard.ship); ++i) yard.ship[i] = -1;  // packed: by index
  yard.ship[2] = 40;
  yard.work[2] = 12;
  yard.ship[5] = 950;
  yard.work[5] = 3;
  yard.ship[6] = 949;
  // A value of exactly 5 is used up by one hit. Ship 949 lies just below the merchant slots, so
  // its loss must not change the merchant count.
  yard.work[6] = 5;
  campaign().merchant[0].count = 20;
  EXPECT_FALSE(shipyard_dock_hit(yard, 2, 0));
  EXPECT_EQ(+yard.work[2], 7);
  EXPECT_FALSE(shipyard_dock_hit(yard, 2, 0));
  EXPECT_EQ(+yard.work[2], 2);
  EXPECT_TRUE(shipyard_dock_hit(yard, 2, 0));
  EXPECT_EQ(+yard.ship[2], -1);
  EXPECT_EQ(ship_data_get(0, 40).get_STATE(), static_cast<unsigned>(ST_SUNK));
  EXPECT_EQ(+campaign().merchant[0].count, 20);
  EXPECT_FALSE(shipyard_dock_hit(yard, 3, 0));  // a free dock
  EXPECT_TRUE(shipyard_dock_hit(yard, 5, 0));   // slot 950 is a merchant ship
  EXPECT_EQ(+campaign().merchant[0].count, 19);
  EXPECT_TRUE(shipyard_dock_hit(yard, 6, 0));
  EXPECT_EQ(+campaign().merchant[0].count, 19);
  EXPECT_EQ(dock_busy_count(yard), 0);
}

TEST_F(Air, AShipyardStrikeDrawsDocks) {
  // The sum of 44 passes the limit of ten and is worth four hits, each with a dock draw of its
  // own.
  types(1, 11, 4, 0);  // 44 points: four hits a trigger
  BS_DATA& b = fx::base(10, 0, "Kure");
  b.factory = FACTORY_SHIPYARD;
  DOCK_DATA& yard = campaign().jp_dock[0];
  yard.base = 10;
  for (int d = 0; d < 8; ++d) {
    yard.ship[d] = static_cast<i16>(10 + d);
    // With a work value of 5 any hit destroys the hull. The four draws may name the same dock
    // twice, so only the first loss is certain and the busy count is checked as at most 7 of 8.
    yard.work[d] = 5;
  }
  bombers({1}, 0, 1);
  EXPECT_EQ(draws("dock", [&] { base_strike_setup(s, STRIKE_FACTORY, 0, 10, 1); }), 4);
  EXPECT_LE(dock_busy_count(yard), 7);
}

TEST_F(Air, SyntheticOilStopsAtZero) {
  // The carried remainder gives one trigger per aircraft: 11 leaves 1, then 12 leaves 2, then 13
  // leaves 3. The capability falls by three to 97, while the technology level has just one step to
  // lose and stays at 0.
  types(0, 11, 1, 0);
  BS_DATA& b = fx::base(38, 2, "oil");
  b.factory = 4;
  b.factory_cap = 100;
  campaign().tech.level[0][3] = 1;
  bombers({3});
  base_strike_setup(s, STRIKE_FACTORY, 0, 38, 0);
  EXPECT_EQ(+b.factory_cap, 97);
  EXPECT_EQ(+campaign().tech.level[0][3], 0);
}

TEST_F(Air, PlantTrimCutsTheLinesToTheCapability) {
  fx::base(82, 0, "Nagoya").factory_cap = 10;
  AC_PLANT& p = campaign().plant[PLANT_NAVY];
  p.lines = 3;
  // The lines add up to 15 against a capability of 10, so five units have to go. Which lines give
  // them up is not checked, only that the sum lands exactly on the capability.
  for (int i = 0; i < 3; ++i) p.line[i].output = 5;
  kv::srand(2);
  ac_plant_trim(82);
  EXPECT_EQ(p.line[0].output + p.line[1].output + p.line[2].output, 10);
  // A capability below 0 with every line at 0 ends; scenario kind 2 and
  // other bases are left alone.
  bs_data_get(82).factory_cap = -5;
  ac_plant_trim(82);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(+p.line[i].output, 0);
  p.line[0].output = 9;
  // The capability is still -5 here, so an untouched 9 shows that the scenario kind stops the
  // trim.
  campaign().date.scn_kind = 2;
  ac_plant_trim(82);
  EXPECT_EQ(+p.line[0].output, 9);
  campaign().date.scn_kind = 0;
  ac_plant_trim(83);
  EXPECT_EQ(+p.line[0].output, 9);
}

// ---- interception --------------------------------------------------------------------

// Allied raid 1 of `escorts` fighters and `bombers_n` bombers; Japanese
// interceptors 0 of the members given.
void raid(int escorts, int bombers_n, int recon = 0) {
  // Groups of zero are left out instead of being added as empty members. A call with no escorts
  // and no bombers therefore gives a pure reconnaissance formation.
  std::vector<AF_MEMBER> ms;
  if (escorts > 0) ms.push_back(fx::member(FIGHTER, {escorts}));
  if (bombers_n > 0) ms.push_back(fx::member(BOMBER, {bombers_n}));
  if (recon > 0) ms.push_back(fx::member(RECON, {recon}));
  form(1, 1, ms);
}

TEST_F(Air, InterceptorsAreHandedOutInAlternatingBlocks) {
  types(0, 1, 1, 0);
  types(1, 1, 1, 0);
  struct Case {
    int escorts, bombers, interceptors;
    int g1, g2;
  };
  // Blocks are as large as the opposing group and take turns, escorts first. In the first row 4 go
  // against the escorts, 3 against the bombers, and the last 3 against the escorts again: 7 and 3.
  // In the last row the first block of 5 already takes all three.
  const Case cases[] = {{4, 3, 10, 7, 3}, {0, 3, 10, 0, 10}, {4, 0, 10, 10, 0}, {0, 0, 10, 0, 0}, {5, 5, 3, 3, 0}};
  for (const Case& c : cases) {
    raid(c.escorts, c.bombers, c.escorts + c.bombers == 0 ? 4 : 0);
    fx::formation(0, 0, 0, 0, {fx::member(FIGHTER, {c.interceptors})});
    Intercept it;
    intercept_assign(it, 0, 1, 0);
    EXPECT_EQ(it.g1, c.g1) << c.escorts << " " << c.bombers;
    EXPECT_EQ(it.g2, c.g2) << c.escorts << " " << c.bombers;
  }
  // A level split across blocks: 6 in class 0 and 4 in class 1 against
  // 4 escorts and 3 bombers.
  raid(4, 3);
  fx::formation(0, 0, 0, 0, {fx::member(FIGHTER, {6, 4})});
  Intercept it;
  intercept_assign(it, 0, 1, 0);
  // The first block takes 4 of class 0. The bombers' block takes the 2 left there and 1 of class
  // 1, and the remaining 3 of class 1 go back to the escorts.
  EXPECT_EQ(it.vs_escort[0], (std::array<int, 4>{4, 3, 0, 0}));
  EXPECT_EQ(it.vs_bomber[0], (std::array<int, 4>{2, 1, 0, 0}));
}

TEST_F(Air, NoEscortsMeansStraightToTheBombersAndReconMeetsNobody) {
  types(0, 1, 1, 0);
  types(1, 1, 1, 0);
  raid(0, 3);
  fx::formation(0, 0, 0, 0, {fx::member(BOMBER, {5})});  // no fighter crews: still assigned
  Intercept it;
  intercept_fight(it, 0, 1, 0);
  EXPECT_FALSE(it.phase[0].ran);
  EXPECT_TRUE(it.phase[1].ran);
  EXPECT_EQ(it.phase[1].engaged, 5);
  raid(0, 0, 6);
  fx::formation(0, 0, 0, 0, {fx::member(FIGHTER, {5})});
  // The same Intercept is used again, so the flag set by the previous fight has to be cleared when
  // there is nobody to meet.
  intercept_fight(it, 0, 1, 0);
  EXPECT_FALSE(it.phase[0].ran);
  EXPECT_FALSE(it.phase[1].ran);
}

TEST(InterceptArithmetic, HitChanceAndLoadoutGrade) {
  EXPECT_EQ(intercept_hit_chance(50, 4), 100);  // 12 squared
  // The quotient is truncated before it is squared: 30 over 4 is 7, giving 49. With no aircraft to
  // divide by the chance is 0, unlike the strikes' chance, which keeps its last value.
  EXPECT_EQ(intercept_hit_chance(30, 4), 49);
  EXPECT_EQ(intercept_hit_chance(32767, 1), 100);
  EXPECT_EQ(intercept_hit_chance(10, 0), 0);
  struct Case {
    int power, grade, condition, out;
  };
  // Against condition 4, each grade below it costs a quarter: grade 3 keeps 75, grade 2 keeps 50,
  // grade 0 nothing. A grade at or above the condition leaves the full power and adds no bonus.
  const Case cases[] = {{100, 2, 4, 50}, {100, 0, 4, 0}, {100, 3, 4, 75}, {100, 4, 4, 100},
                        {100, 5, 1, 100}, {100, 0, 5, 0}};  // not negative
  for (const Case& c : cases)
    EXPECT_EQ(intercept_grade_power(c.power, c.grade, c.condition), c.out) << c.grade << " " << c.condition;
}

TEST_F(Air, PhasePowersTakeTheGradeReduction) {
  types(0, 1, 1, 0, 5, 2);
  types(1, 1, 1, 0, 5);
  raid(4, 0);
  campaign().af[1][1].condition = 4;
  fx::formation(0, 0, 0, 0, {fx::member(FIGHTER, {4})});
  Intercept it;
  intercept_assign(it, 0, 1, 0);
  ASSERT_TRUE(intercept_phase(it, 0));
  const int counts[4] = {4, 0, 0, 0};
  // Grade 2 against condition 4 halves the power, so q is half of what four class 0 fighters are
  // worth without the reduction.
  EXPECT_EQ(it.phase[0].q, oad_air_power(FIGHTER, 0, counts, 0) / 2);
  EXPECT_EQ(it.phase[0].r, af_air_power(1, 0, 0, 1) == 0 ? 0 : it.phase[0].r);
  // The chance comes from the power already reduced, spread over the four escorts.
  EXPECT_EQ(it.phase[0].h_opp, intercept_hit_chance(it.phase[0].q, 4));
}

// ---- search planes ------------------------------------------------------------------------

TEST_F(Air, OnlyArmedSearchPlanesAttack) {
  types(0, 1, 1, 0);
  AF_MEMBER recon[2] = {fx::member(RECON, {3}), fx::member(-1, {})};
  EXPECT_FALSE(search_attack_possible(0, 2, recon));
  // The empty slot comes first here, so the search has to go on past a member of type -1.
  AF_MEMBER armed[2] = {fx::member(-1, {}), fx::member(BOMBER, {1})};
  EXPECT_TRUE(search_attack_possible(0, 2, armed));
  // The bomber is still there, but an equip_val of -1 counts as unarmed.
  armed[1].equip_val = -1;
  EXPECT_FALSE(search_attack_possible(0, 2, armed));
}

// ---- explosions ------------------------------------------------------------------------------

TEST(Explosion, SpawnsEveryThirdStepAndEndsAfterTheLimit) {
  ClsExplosion e;
  e.Start(50);
  const RECT area{36, 57, 510, 378};
  kv::srand(9);
  e.Step(nullptr, area);
  // The first explosion at the first step, frame 0, inside the area.
  EXPECT_EQ(e.slot(0).frame, 0);
  EXPECT_NE(e.slot(0).kind, ClsExplosion::kFree);
  EXPECT_GE(e.slot(0).x, 36);
  EXPECT_LE(e.slot(0).x, 510);
  EXPECT_GE(e.slot(0).y, 57);
  EXPECT_LE(e.slot(0).y, 378);
  EXPECT_EQ(e.slot(1).kind, ClsExplosion::kFree);
  // Frame 0 once, frames 1-7 twice: freed at the sixteenth step.
  for (int i = 1; i < 15; ++i) e.Step(nullptr, area);
  EXPECT_EQ(e.slot(0).frame, 7);
  e.Step(nullptr, area);
  EXPECT_EQ(e.slot(0).kind, ClsExplosion::kFree);
  // This brings the total to 50 steps, which is still not done; the 51st step ends the run.
  for (int i = 16; i < 50; ++i) e.Step(nullptr, area);
  EXPECT_FALSE(e.IsDone());
  e.Step(nullptr, area);
  EXPECT_TRUE(e.IsDone());
  // Three draws a spawn (kind, x, y): steps 0, 3, ..., 48.
  kv::srand(9);
  const std::uint64_t before = kv::rand_draws();
  // Start resets the finished object, so the count covers one full run of 51 steps: 17 spawns with
  // three draws each.
  e.Start(50);
  for (int i = 0; i < 51; ++i) e.Step(nullptr, area);
  EXPECT_EQ(kv::rand_draws() - before, 17u * 3u);
  ClsExplosion::Release();
}

// ---- transcripts ------------------------------------------------------------------------------

TEST_F(Air, OneBattleOfEachKindAgainstItsTranscript) {
  const auto strike = [&](int kind) {
    // The kind is captured by value because the parameter is gone once the outer lambda returns.
    // Each battle rebuilds the campaign itself, as it is run more than once.
    return [&, kind] {
      SetUp();
      btlfx::air_raid_on(1);
      const int base = btlfx::air_allied_base();
      RecordingView v;
      base_strike_fight(kind, 0, base, 0, v);
    };
  };
  const auto port = [&] {
    SetUp();
    btlfx::air_raid_on(1);
    const int base = btlfx::air_allied_base();
    btlfx::air_ships_in_port(base);
    RecordingView v;
    base_strike_fight(STRIKE_PORT, 0, base, 0, v);
  };
  const auto fleet = [&] {
    SetUp();
    btlfx::air_raid_on(1);
    btlfx::air_target_fleet();
    FleetStrike f;
    fleet_strike_setup(f, 0, 2, 0, 0);
    RecordingView v;
    fleet_strike_fight(f, v);
  };
  const auto intercept = [&] {
    SetUp();
    btlfx::air_raid_on(0);  // an Allied raid met by Japanese fighters
    fx::formation(0, 5, 0, 0, {fx::member(FIGHTER, {6, 4, 2, 0})});
    Intercept it;
    // Formation 5 of side 0 intercepts raid formation 0 of side 1.
    intercept_fight(it, 5, 0, 0);
  };
  const auto search = [&] {
    SetUp();
    btlfx::air_hunted_boats();
    AF_MEMBER m[2] = {fx::member(RECON, {2}), fx::member(BOMBER, {2, 2, 1, 0})};
    RecordingView v;
    search_attack_fight(1, 2, m, 3, v);
  };
  const std::pair<const char*, std::function<void()>> kinds[] = {
      {"air_fleet.txt", fleet},          {"air_airfield.txt", strike(STRIKE_AIRFIELD)},
      {"air_troops.txt", strike(STRIKE_TROOPS)}, {"air_port.txt", port},
      {"air_factory.txt", strike(STRIKE_FACTORY)}, {"air_defences.txt", strike(STRIKE_DEFENCES)},
      {"air_intercept.txt", intercept},  {"air_search.txt", search}};
  for (const auto& [name, battle] : kinds) {
    const std::string first = btlfx::transcript_of(battle);
    // The battle is played twice before the file is consulted. A difference here means state leaks
    // from one run into the next, which would make the comparison with the stored transcript
    // meaningless.
    EXPECT_EQ(first, btlfx::transcript_of(battle)) << name;
    btlfx::expect_transcript(name, first);
  }
}

}  // namespace
