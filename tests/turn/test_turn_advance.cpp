/*
 * Checks the step from one turn to the next: the calendar, the end of the game, the upkeep of a
 * new turn, and the release of ship classes and factory growth that hang on the turn number.
 * turn_advance raises the turn first and compares afterwards, so the tests set the turn one below
 * the one they mean. If the game has ended it returns the result, sets the shared run_stopped and
 * leaves the upkeep undone. victory_check and date_advance are also called directly, where just
 * their own rules are of interest.
 */
#include <gtest/gtest.h>

#include "campaign_state.h"
#include "clock_fixture.h"
#include "officer.h"
#include "phase_clock.h"
#include "turn_advance.h"

namespace {

// Gives each test a new campaign with bases. Tests that run a table of cases against turn_advance
// or the scenario rules call the same setup again inside their loop.
class TurnAdvance : public ::testing::Test {
 protected:
  void SetUp() override { clockfx::campaign_with_bases(); }
};

// The season turns to 0 on 1 May and to 1 on 1 November; the other month ends in the table keep
// it. Year 19 has a 29 February and year 18 does not. 31 December leads to 1 January of the next
// year.
TEST_F(TurnAdvance, CalendarAcrossMonthAndYearEnds) {
  struct Case {
    int year, month, day, season;
    int to_year, to_month, to_day, to_season;
  };
  const Case cases[] = {
      {16, 1, 30, 1, 16, 1, 31, 1},   {16, 1, 31, 1, 16, 2, 1, 1},   {19, 2, 28, 1, 19, 2, 29, 1},
      {19, 2, 29, 1, 19, 3, 1, 1},    {18, 2, 28, 1, 18, 3, 1, 1},   {17, 4, 30, 1, 17, 5, 1, 0},
      {17, 6, 30, 0, 17, 7, 1, 0},    {17, 9, 30, 0, 17, 10, 1, 0},  {17, 10, 31, 0, 17, 11, 1, 1},
      {17, 11, 30, 1, 17, 12, 1, 1},  {16, 12, 31, 1, 17, 1, 1, 1},  {17, 3, 31, 1, 17, 4, 1, 1},
  };
  for (const Case& t : cases) {
    GAME_DATE& d = campaign().date;
    d.year = static_cast<u8>(t.year);
    d.month = static_cast<u8>(t.month);
    d.day = static_cast<u8>(t.day);
    d.season = static_cast<u8>(t.season);
    date_advance(1);
    EXPECT_EQ(d.year, t.to_year) << t.year << "/" << t.month << "/" << t.day;
    EXPECT_EQ(d.month, t.to_month) << t.year << "/" << t.month << "/" << t.day;
    EXPECT_EQ(d.day, t.to_day) << t.year << "/" << t.month << "/" << t.day;
    EXPECT_EQ(d.season, t.to_season) << t.year << "/" << t.month << "/" << t.day;
  }
}

// Index 0 of the loss table holds the current month and is cleared for both sides when the month
// changes; index 1 is kept. From 30 March the first step reaches the 31st and clears nothing, the
// second reaches 1 April and does.
TEST_F(TurnAdvance, MonthChangeClearsOnlyThisMonthsStatistics) {
  for (int s = 0; s < SIDES; ++s) {
    campaign().loss[s][0].combat = 3;
    campaign().loss[s][1].combat = 9;
  }
  GAME_DATE& d = campaign().date;
  d.month = 3;
  d.day = 30;
  date_advance(1);  // no change of month
  EXPECT_EQ(+campaign().loss[0][0].combat, 3);
  date_advance(1);
  EXPECT_EQ(d.month, 4);
  EXPECT_EQ(d.day, 1);
  for (int s = 0; s < SIDES; ++s) {
    EXPECT_EQ(+campaign().loss[s][0].combat, 0);
    EXPECT_EQ(+campaign().loss[s][1].combat, 9);
  }
}

TEST_F(TurnAdvance, EndOfTheGameByKindAndCounts) {
  struct Case {
    int kind, last_turn, turn_before, held, needed, allied_kind1, key_nation, result;
  };
  const Case cases[] = {
      // time up: kinds 1 and 3 at the last turn, kinds 0 and 2 after it
      {1, 100, 99, 10, 10, 0, 0, 1},  {3, 100, 99, 9, 10, 0, 0, 2},   {0, 100, 99, 10, 10, 0, 0, 0},
      {0, 100, 100, 10, 10, 0, 0, 1}, {2, 100, 100, 9, 10, 0, 0, 2},  {2, 100, 99, 9, 10, 0, 0, 0},
      // too many kind-1 bases lost, or the key base: not in kind 2
      {0, 500, 10, 10, 10, 20, 0, 4}, {1, 500, 10, 10, 10, 19, 0, 0}, {0, 500, 10, 10, 10, 0, 2, 5},
      {2, 500, 10, 10, 10, 25, 2, 0}, {1, 100, 99, 10, 10, 20, 2, 4},
  };
  // The last turn is 100. Starting from 99, kinds 1 and 3 end at once, while kinds 0 and 2 still
  // play turn 100 and end on 101. Then 10 bases held of 10 needed give result 1, and 9 give 2.
  // Twenty lost kind-1 bases give 4, nineteen nothing, and the loss of base 78 gives 5. Where all
  // apply together, as in the last case, 4 comes first.
  for (const Case& t : cases) {
    clockfx::campaign_with_bases();
    GAME_DATE& d = campaign().date;
    d.scn_kind = static_cast<u8>(t.kind);
    d.last_turn = static_cast<i16>(t.last_turn);
    d.turn = static_cast<i16>(t.turn_before);
    d.japan_held = static_cast<i16>(t.held);
    d.hold_needed = static_cast<i16>(t.needed);
    d.allied_kind1 = static_cast<i16>(t.allied_kind1);
    campaign().base[78].nation = static_cast<u8>(t.key_nation);
    // A flag that the upkeep clears, set here to show afterwards whether the upkeep ran.
    campaign().base[10].af_sent = 1;
    // Reset for each case, because an ended game leaves it at 1 and the next case would read the
    // old value.
    run_stopped = 0;
    EXPECT_EQ(turn_advance(), t.result) << "kind " << t.kind << " turn " << t.turn_before;
    EXPECT_EQ(+d.turn, t.turn_before + 1);
    // An ended game runs none of the turn's upkeep and stops the clock.
    EXPECT_EQ(campaign().base[10].af_sent, t.result ? 1 : 0);
    EXPECT_EQ(run_stopped, t.result ? 1 : 0);
  }
}

// Scenario 2 is won with all four of its bases on any date, scenario 3 with 10 of its 17. With
// fewer, result 2 comes within a span of dates: 16 to 28 February of year 17 for scenario 2, April
// of year 18 for scenario 3. The days tested just outside give 0.
TEST_F(TurnAdvance, ScenarioVictoryConditions) {
  struct Case {
    int scn_no;
    int japanese_keys;  // how many of the listed bases Japan holds
    int year, month, day, turn;
    int result;
  };
  const Case cases[] = {
      {2, 4, 16, 12, 20, 50, 1},  {2, 3, 16, 12, 20, 50, 0},  {2, 3, 17, 2, 15, 50, 0},
      {2, 3, 17, 2, 16, 50, 2},   {2, 3, 17, 2, 28, 50, 2},   {2, 3, 17, 3, 1, 50, 0},
      {3, 10, 17, 1, 1, 50, 1},   {3, 9, 17, 1, 1, 50, 0},    {3, 9, 18, 4, 1, 50, 2},
      {3, 9, 18, 4, 30, 50, 2},   {3, 9, 18, 5, 1, 50, 0},
  };
  static const int keys2[] = {102, 53, 115, 50};
  static const int keys3[] = {105, 39, 87, 3, 23, 120, 19, 147, 111, 11, 130, 59, 104, 40, 80, 69, 134};
  for (const Case& t : cases) {
    clockfx::campaign_with_bases();
    scn_no_set(t.scn_no);
    const int* keys = t.scn_no == 2 ? keys2 : keys3;
    const int count = t.scn_no == 2 ? 4 : 17;
    // The first bases of the list go to Japan and the rest to the Allies, so the number in the
    // case is the number held.
    for (int k = 0; k < count; ++k) fx::base(keys[k], k < t.japanese_keys ? 0 : 2);
    GAME_DATE& d = campaign().date;
    d.year = static_cast<u8>(t.year);
    d.month = static_cast<u8>(t.month);
    d.day = static_cast<u8>(t.day);
    d.turn = static_cast<i16>(t.turn);
    // The scenario's own test overrides the loss of base 78.
    campaign().base[78].nation = 2;
    // Starts at a value none of these cases expects, so a result of 0 proves that the check wrote
    // it. With scenario 0 the function returns 0 instead and must leave the 5 alone.
    int r = 5;
    EXPECT_EQ(victory_check(&r), 1);
    EXPECT_EQ(r, t.result) << "scn " << t.scn_no << " keys " << t.japanese_keys << " " << t.year << "/"
                           << t.month << "/" << t.day;
  }
  scn_no_set(0);
  int r = 5;
  EXPECT_EQ(victory_check(&r), 0);
  EXPECT_EQ(r, 5);
}

TEST_F(TurnAdvance, KindTwoShareScenariosWithAndWithoutKindTwoBases) {
  // Scenario 5: 62 % of the kind-2 bases; scenario 4: all of them.
  for (int b : {30, 31, 32, 33, 34, 35, 36, 37}) fx::base(b, b < 35 ? 0 : 2).kind = 2;
  struct Case {
    int scn_no, count, turn, result;
  };
  // There are eight kind-2 bases. Five are 62.5 % and enough for scenario 5, four are 50 % and are
  // not. Scenario 4 wants all eight. From the late turn 700 a missed target counts as result 2 and
  // no longer as undecided.
  const Case cases[] = {
      {5, 5, 10, 1}, {5, 4, 10, 0}, {5, 4, 700, 2}, {4, 8, 10, 1}, {4, 7, 10, 0}, {4, 7, 700, 2},
  };
  for (const Case& t : cases) {
    scn_no_set(t.scn_no);
    // The check goes by this count and does not count holders again: scenario 4 is won with 8 here
    // although Japan holds five of the eight bases.
    campaign().date.japan_kind2 = static_cast<i16>(t.count);
    campaign().date.turn = static_cast<i16>(t.turn);
    int r = 0;
    victory_check(&r);
    EXPECT_EQ(r, t.result) << t.scn_no << " " << t.count << " " << t.turn;
  }
  // Every scenario base Japanese wins scenario 4 whatever the count.
  for (int b = 0; b < BASE_MAX; ++b) campaign().base[b].nation = 0;
  scn_no_set(4);
  campaign().date.japan_kind2 = 0;
  int r = 0;
  victory_check(&r);
  EXPECT_EQ(r, 1);

  // A scenario 5 without kind-2 bases: no share, and no division by zero.
  clockfx::campaign_with_bases();
  // With no kind-2 base in the campaign, the 3 claimed here have no total to be set against. The
  // game stays open until the time limit decides it.
  scn_no_set(5);
  campaign().date.japan_kind2 = 3;
  r = 0;
  victory_check(&r);
  EXPECT_EQ(r, 0);
  campaign().date.turn = 700;
  victory_check(&r);
  EXPECT_EQ(r, 2);
}

// Marks of what happened during a turn are wiped for bases, fleets and land orders, while standing
// settings survive: a fleet keeps its stance, target and position, and an order stays in use with
// its source but no longer counts as issued.
TEST_F(TurnAdvance, UpkeepClearsTheTurnsFlags) {
  CampaignState& c = campaign();
  BS_DATA& b = c.base[10];
  b.af_sent = b.raid_reported = b.captured = 1;
  fx::base(30, 2).scn_mask = 0;  // outside the scenario: kept
  c.base[30].af_sent = 1;
  TF_DATA& f = fx::fleet(1, 4);
  f.acted = f.raid_reported = f.carried3 = 1;
  f.stance = 6;
  f.target = 2;
  f.contact_tf[29] = 1;
  f.contact_sf[14] = 1;
  f.x = 321;
  c.sf[0][3].acted = 1;
  c.land_order[1][5].set_in_use(1);
  c.land_order[1][5].set_issued(1);
  c.land_order[1][5].set_source(77);
  EXPECT_EQ(turn_advance(), 0);
  EXPECT_EQ(b.af_sent + b.raid_reported + b.captured, 0);
  EXPECT_EQ(c.base[30].af_sent, 1);
  EXPECT_EQ(f.acted + f.raid_reported + f.carried3 + f.contact_tf[29] + f.contact_sf[14], 0);
  EXPECT_EQ(f.stance, 6);
  EXPECT_EQ(f.target, 2);
  EXPECT_EQ(+f.x, 321);
  EXPECT_EQ(c.sf[0][3].acted, 0);
  EXPECT_EQ(c.land_order[1][5].get_issued(), 0u);
  EXPECT_EQ(c.land_order[1][5].get_in_use(), 1u);
  EXPECT_EQ(c.land_order[1][5].get_source(), 77u);
}

// A class whose turn has come moves its undecided ships to planned, waiting for a dock. The turn
// becomes 50, so the classes due at 50 are released and the carrier class due at 51 is not.
// Submarines look up their class in a table of their own.
TEST_F(TurnAdvance, ClassesReleasedWhenTheirTurnHasCome) {
  CampaignState& c = campaign();
  c.level.class_avail = 1;
  c.date.turn = 49;  // becomes 50
  fx::ship_class(0, 3, TYPE_DESTROYER, 10).avail_turn = 50;
  fx::ship_class(1, 4, TYPE_CARRIER, 10).avail_turn = 51;
  fx::subm_class(1, 2, 10).avail_turn = 50;
  fx::ship(0, 5, KIND_WARSHIP, 3, ST_UNDECIDED);
  fx::ship(1, 6, KIND_CARRIER, 4, ST_UNDECIDED);
  fx::ship(1, 7, KIND_SUBMARINE, 2, ST_UNDECIDED);
  fx::ship(0, 950, KIND_MERCHANT, 3, ST_UNDECIDED);  // merchant slots are not released
  EXPECT_EQ(turn_advance(), 0);
  EXPECT_EQ(c.ship[0][5].get_STATE(), static_cast<unsigned>(ST_PLANNED));
  EXPECT_EQ(c.ship[0][5].get_BELONG(), static_cast<unsigned>(BEL_WAIT_DOCK));
  EXPECT_EQ(c.ship[1][6].get_STATE(), static_cast<unsigned>(ST_UNDECIDED));
  EXPECT_EQ(c.ship[1][7].get_STATE(), static_cast<unsigned>(ST_PLANNED));
  EXPECT_EQ(c.ship[0][950].get_STATE(), static_cast<unsigned>(ST_UNDECIDED));

  // With the switch off nothing is released, even though turn 61 is well past 51.
  c.level.class_avail = 0;
  fx::ship(1, 6, KIND_CARRIER, 4, ST_UNDECIDED);
  c.date.turn = 60;
  turn_advance();
  EXPECT_EQ(c.ship[1][6].get_STATE(), static_cast<unsigned>(ST_UNDECIDED));
}

TEST_F(TurnAdvance, ScheduledFactoryGrowth) {
  CampaignState& c = campaign();
  c.level.factory_growth = 2;
  // Growth of 2 takes the capacity from 10 to 12, past its maximum of 11, and the maximum is
  // pulled up with it. Base 129 goes from 5 to 7 under a maximum of 20, which therefore stays.
  fx::base(82, 0).factory_cap = 10;
  c.base[82].factory_cap_max = 11;
  fx::base(129, 0).factory_cap = 5;
  c.base[129].factory_cap_max = 20;
  c.date.turn = 10;  // becomes 11: odd, base 82
  turn_advance();
  EXPECT_EQ(+c.base[82].factory_cap, 12);
  EXPECT_EQ(+c.base[82].factory_cap_max, 12);
  turn_advance();  // 12: base 129
  EXPECT_EQ(+c.base[129].factory_cap, 7);
  EXPECT_EQ(+c.base[129].factory_cap_max, 20);

  const int homes[] = {165, 166, 167, 168, 169};
  const int at180[] = {300, 100, 10, 20, 200};
  const int at360[] = {430, 200, 40, 40, 200};
  // Set one below 180, as the turn is raised before the schedule is looked up; the same goes for
  // 359 and 360.
  c.date.turn = 179;
  turn_advance();
  // On these turns the capacities are brought to listed values. Base 169 has 200 in both lists and
  // so does not change the second time.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(+c.base[homes[k]].factory_cap, at180[k]);
  c.date.turn = 359;
  turn_advance();
  for (int k = 0; k < 5; ++k) EXPECT_EQ(+c.base[homes[k]].factory_cap, at360[k]);
  // Not in scenario kind 2.
  for (int h : homes) c.base[h].factory_cap = 1;
  c.date.scn_kind = 2;
  c.date.turn = 179;
  turn_advance();
  for (int h : homes) EXPECT_EQ(+c.base[h].factory_cap, 1);
}

}  // namespace

namespace {

// A change of month stops the run when the reports switch is on and lets it go on when it is off.
// The setup is called by hand because this test uses no fixture.
TEST(MonthChangeReport, StopsTheRunWithTheReportsSwitch) {
  clockfx::campaign_with_bases();
  campaign().date.day = 31;
  for (int reports : {0, 1}) {
    campaign().env.reports = static_cast<i16>(reports);
    // Needed for each pass: the advance before it left the first day of a month, from which a
    // single day would not change the month.
    campaign().date.day = 31;
    run_stopped = 0;
    date_advance(1);
    EXPECT_EQ(run_stopped, reports);
  }
}

}  // namespace
