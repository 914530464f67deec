// The rules of the production and management screens as tables of cases:
// plant lines and outputs (with the negative free capacity Shift clicks
// leave), the type choice, the yards and dock orders with the new-ship
// record, research with its cancel, the development capacity and bar, and
// the aircrew arithmetic.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "dlg_kit.h"
#include "production.h"
#include "production_rules.h"
#include "ship_list.h"
#include "support/model_fixtures.h"

namespace {

// Home bases of plant 0 and plant 1. SetUp writes them into plant[p].home_base, so changing a
// base's nation or stock under these numbers is how the cases below act on a plant.
constexpr int kNavyHome = 10;
constexpr int kArmyHome = 11;

// Base fixture of the rule tests. The cases write straight into the global campaign tables, call a
// rule function and read the tables back, so they rely on SetUp starting from an emptied campaign.
class ProductionRules : public ::testing::Test {
 protected:
  // The two capacities are what the output cases count from: 100 for plant 0 and 60 for plant 1.
  // The campaign is emptied first because the bases and plant links written afterwards would
  // otherwise be wiped.
  void SetUp() override {
    fx::empty_campaign();
    fx::idle_production();
    CampaignState& c = campaign();
    fx::base(kNavyHome, 0, "navyhome").factory_cap = 100;
    fx::base(kArmyHome, 0, "armyhome").factory_cap = 60;
    c.plant[0].home_base = kNavyHome;
    c.plant[1].home_base = kArmyHome;
    for (int p = 0; p < 2; ++p) {
      c.plant[p].lines = 0;
      // 255 marks a maker slot as unused and 0xFFFF marks a plant row as unused. The row's maker
      // is an unsigned 16-bit field, so the cases cast it to i16 and compare it with -1.
      for (int e = 0; e < 13; ++e) c.plant[p].maker[e].maker = 255;
      for (int i = 0; i < 24; ++i) c.plant[p].line[i].maker = 0xFFFF;
    }
  }
  // Returns a reference into the campaign, not a copy: line(0, 1).output = 30 changes the same row
  // that the plant functions read.
  static PROD_LINE& line(int plant, int i) { return campaign().plant[plant].line[i]; }
  // Fills in the maker and family that the change-turn rule compares, plus a name derived from the
  // number, so type 2 is called "type2". The reference lets a case set further fields such as iron
  // or range.
  static AC_TYPE& type(int t, int maker, int family) {
    AC_TYPE& a = fx::ac_type(0, t, 1, 0);
    a.maker = static_cast<u16>(maker);
    a.family = static_cast<i16>(family);
    std::snprintf(a.name, sizeof a.name, "type%d", t);
    return a;
  }
};

// ---- plants ---------------------------------------------------------------------

TEST_F(ProductionRules, TheShownPlantFollowsWhichHomeBasesJapanHolds) {
  // A base counts as held when its nation is 0. Asking for plant 0 with the navy base lost gives
  // 1, asking for plant 1 with the army base lost gives 0, and with both lost the answer is -1.
  struct Case { int navy_nation, army_nation, asked, shown; };
  const Case cases[] = {{0, 0, 0, 0}, {0, 0, 1, 1}, {1, 0, 0, 1}, {0, 1, 1, 0}, {1, 1, 0, -1}};
  for (const Case& k : cases) {
    bs_data_get(kNavyHome).nation = static_cast<u8>(k.navy_nation);
    bs_data_get(kArmyHome).nation = static_cast<u8>(k.army_nation);
    // The three values are printed without separators, so a failure marked 100 is the case with
    // the navy base lost, the army base held and plant 0 asked for.
    EXPECT_EQ(plant_shown(k.asked), k.shown) << k.navy_nation << k.army_nation << k.asked;
  }
}

TEST_F(ProductionRules, OpeningAppendsAtTheCountAndAbolishingMovesTheLaterLinesUp) {
  for (int m : {0, 1, 2}) EXPECT_EQ(plant_line_open(0, m), m);
  line(0, 1).output = 30;
  // Makers 0, 1, 2 stand in rows 0 to 2. Removing row 0 must carry whole rows up, which is why row
  // 1 was given an output of 30: it has to turn up in row 0 together with maker 1.
  plant_line_abolish(0, 0);
  // The unary plus promotes a narrow field to int, so the assertion compares and prints a number;
  // a byte-sized field would otherwise be printed as a character.
  EXPECT_EQ(+campaign().plant[0].lines, 2);
  EXPECT_EQ(+line(0, 0).maker, 1);
  EXPECT_EQ(+line(0, 0).output, 30);
  EXPECT_EQ(+line(0, 1).maker, 2);
  // The vacated row must go back to the unused marks, maker -1 and type 255, or old data would
  // remain behind the count.
  EXPECT_EQ(static_cast<i16>(line(0, 2).maker), -1);
  EXPECT_EQ(+line(0, 2).type, 255);
  plant_line_abolish(0, 1);  // the last line: nothing moves
  EXPECT_EQ(+line(0, 0).maker, 1);
  EXPECT_EQ(+campaign().plant[0].lines, 1);
  // One line is left after the two removals, so the loop starts at 1 and opens kPlantRows - 1
  // more. The next opening finds no row and returns -1.
  for (int k = 1; k < kPlantRows; ++k) plant_line_open(0, 0);
  EXPECT_EQ(plant_line_open(0, 0), -1);  // sixteen rows in use
}

TEST_F(ProductionRules, OutputClicksByKeysWithTheFreeCapacityNeverHandedOnNegative) {
  plant_line_open(0, 0);
  plant_line_open(0, 1);
  line(0, 0).output = 60;  // free 40
  // A plain click asks for an amount between 0 and the free capacity. With 60 of 100 in use that
  // is 0 to 40.
  OutputAsk a = plant_output_ask(0, 1, OutputClick::Plain);
  EXPECT_TRUE(a.ask);
  EXPECT_EQ(a.start, 0);
  EXPECT_EQ(a.maximum, 40);
  plant_output_apply(0, 1, OutputClick::Plain, 25);
  EXPECT_EQ(+line(0, 1).output, 25);
  // With all three keys the input starts at the present output and may go up to free capacity plus
  // that output. Here 15 is free and 25 is in use by the line, so the maximum is 40.
  a = plant_output_ask(0, 1, OutputClick::ShiftCtrlAlt);
  EXPECT_EQ(a.start, 25);
  EXPECT_EQ(a.maximum, 40);
  // Shift clicks go past the capacity: free capacity -2.
  for (int k = 0; k < 17; ++k) plant_output_apply(0, 1, OutputClick::Shift, 0);
  // Seventeen Shift clicks raise the line from 25 to 42. The two lines then use 60 + 42 = 102 of
  // 100, which leaves -2.
  EXPECT_EQ(ac_plant_cap_left(0), -2);
  a = plant_output_ask(0, 1, OutputClick::Plain);
  // A refusal is reported in its own flag with ask left false, so the caller can tell "show the
  // message" from "open the input".
  EXPECT_TRUE(a.refused);
  EXPECT_FALSE(a.ask);
  a = plant_output_ask(0, 1, OutputClick::ShiftCtrlAlt);
  EXPECT_EQ(a.maximum, 40);  // free + current = -2 + 42
  // Free capacity plus current output is now -142 + 42 = -100. A negative maximum must not reach
  // the number input, so it is held at 0, and the start value drops to 0 with it instead of
  // staying at 42.
  line(0, 0).output = 200;   // free -142: the all-keys form stops at 0
  a = plant_output_ask(0, 1, OutputClick::ShiftCtrlAlt);
  EXPECT_EQ(a.maximum, 0);
  EXPECT_EQ(a.start, 0);
  // A new line can still be opened with a negative free capacity (only 0 blocks).
  EXPECT_EQ(plant_line_open(0, 2), 2);
  // Shift ignores the free capacity but not the limit of a single line: at kOutputMax another
  // click leaves the output as it is.
  line(0, 1).output = kOutputMax;
  plant_output_apply(0, 1, OutputClick::Shift, 0);
  EXPECT_EQ(+line(0, 1).output, kOutputMax);
}

TEST_F(ProductionRules, PlannedCountRefusalsAndStatusColours) {
  plant_line_open(0, 0);
  // A newly opened line has no type, and that is the first refusal. A null result, checked further
  // down, means the planned count may be edited.
  EXPECT_STREQ(plant_planned_refusal(0, 0), "生産機種が設定されていません。");
  line(0, 0).type = 3;
  line(0, 0).change_turns = 4;
  EXPECT_STREQ(plant_planned_refusal(0, 0), "生産機種変更中です。");
  // The status word depends on change_turns before the planned count: 4 turns left reads as
  // changing, then with 0 turns a positive count reads as producing and a count of 0 as stopped.
  EXPECT_STREQ(plant_status_word(line(0, 0)), "変更");
  EXPECT_EQ(plant_status_colour(line(0, 0)), kDlgRed);
  line(0, 0).change_turns = 0;
  EXPECT_EQ(plant_planned_refusal(0, 0), nullptr);
  // The setter itself limits the value, so 5000 is stored as kPlannedMax even when no input dialog
  // has checked it first.
  plant_planned_set(0, 0, 5000);
  EXPECT_EQ(+line(0, 0).planned, kPlannedMax);
  EXPECT_STREQ(plant_status_word(line(0, 0)), "生産");
  line(0, 0).planned = 0;
  EXPECT_STREQ(plant_status_word(line(0, 0)), "停止");
  EXPECT_EQ(plant_status_colour(line(0, 0)), kDlgCyan);
}

TEST_F(ProductionRules, MaterialsRunDownLineByLineAndAChangingLineTakesNothing) {
  CampaignState& c = campaign();
  c.level.supply = 1;
  bs_data_get(kNavyHome).stock[GOODS_IRON] = 1000;
  bs_data_get(kNavyHome).stock[GOODS_ALUMINIUM] = 500;
  AC_TYPE& a = type(1, 0, 1);
  a.iron = 10;
  a.aluminium = 5;
  type(2, 0, 2).iron = 7;
  for (int k = 0; k < 3; ++k) plant_line_open(0, 0);
  line(0, 0).type = 1;
  line(0, 0).this_turn = 20;
  line(0, 1).type = 1;
  // A next type makes this a changing line. Its 9 aircraft would need 9 x 7 = 63 iron of type 2,
  // but the expected use is 0, so the stock after both lines is still 800.
  line(0, 1).next_type = 2;
  line(0, 1).this_turn = 9;
  const PlantMaterials m = plant_materials(0);
  // An assertion that ends the test, because the row figures mean nothing when the table is not
  // drawn.
  ASSERT_TRUE(m.drawn);
  EXPECT_EQ(m.rows[0].iron_avail, 1000);
  EXPECT_EQ(m.rows[0].iron_used, 200);
  EXPECT_EQ(m.rows[0].alu_used, 100);
  // What is available to a row is what the rows above leave: 1000 - 200 = 800.
  EXPECT_EQ(m.rows[1].iron_avail, 800);
  EXPECT_EQ(m.rows[1].iron_per, 7);  // the next type's values
  EXPECT_EQ(m.rows[1].iron_used, 0);
  // The third line is open but has no type, so its row carries no figures.
  EXPECT_FALSE(m.rows[2].shown);
  EXPECT_EQ(m.iron_left, 800);
  EXPECT_EQ(m.alu_left, 400);
  // In scenario kind 2 the table is not drawn at all, although stock, types and lines are
  // unchanged.
  c.date.scn_kind = 2;
  EXPECT_FALSE(plant_materials(0).drawn);
}

// ---- type choice ----------------------------------------------------------------

TEST_F(ProductionRules, CandidatesLeaveOutTheReferenceTypeAndKeepDuplicates) {
  AC_PLANT& p = campaign().plant[0];
  // Each type_flag pair holds a type number and a developed flag. Slot 1 stays at 255 between the
  // two used slots, so the search has to pass over a gap instead of stopping there.
  p.maker[0].maker = 1;
  p.maker[0].type_flag[0][0] = 4;  p.maker[0].type_flag[0][1] = 1;
  p.maker[0].type_flag[1][0] = 5;  p.maker[0].type_flag[1][1] = 1;
  p.maker[0].type_flag[2][0] = 6;  p.maker[0].type_flag[2][1] = 0;  // not developed
  p.maker[2].maker = 3;
  p.maker[2].type_flag[0][0] = 4;  p.maker[2].type_flag[0][1] = 1;
  plant_line_open(0, 0);
  // The result follows slot order and then entry order: 4 and 5 from slot 0, then 4 again from
  // slot 2. A line without a type leaves nothing out.
  EXPECT_EQ(acp04_candidates(0, 0), (std::vector<int>{4, 5, 4}));
  line(0, 0).type = 4;
  // The line's own type is the reference now, and both entries of type 4 go, not just the first.
  EXPECT_EQ(acp04_candidates(0, 0), (std::vector<int>{5}));
  line(0, 0).next_type = 5;  // a pending change to 5: 4 is offered again
  EXPECT_EQ(acp04_candidates(0, 0), (std::vector<int>{4, 4}));
  // The only developed type is the line's own: nothing to offer.
  p.maker[0].type_flag[1][1] = 0;
  // Marking the slot unused hides its type 4, although the developed flag in it is still set.
  p.maker[2].maker = 255;
  // With no pending change the reference is the line's own type 4 again, which was the last
  // candidate left in slot 0.
  line(0, 0).next_type = 255;
  EXPECT_TRUE(acp04_candidates(0, 0).empty());
}

TEST_F(ProductionRules, ChangeTurnsByFamilyAndMakerAndTheAcceptAndStopEffects) {
  // Three types cover the rule: 1 and 2 share family 7 but have different makers, while 3 has the
  // line's maker and another family.
  type(1, 1, 7);
  type(2, 0, 7);
  type(3, 1, 9);
  plant_line_open(0, 1);
  // An idle line has no family to compare, so the type's maker is set against the line's maker:
  // type 1 matches maker 1 and takes 10 turns, type 2 does not and takes 15.
  EXPECT_EQ(acp04_change_turns(0, 0, 1), 10);  // idle line, same maker
  EXPECT_EQ(acp04_change_turns(0, 0, 2), 15);  // idle line, other maker
  line(0, 0).type = 3;
  // From type 3 to type 1 the family changes from 9 to 7, so the answer falls back on the maker,
  // which matches the line's.
  EXPECT_EQ(acp04_change_turns(0, 0, 1), 10);
  line(0, 0).type = 1;
  EXPECT_EQ(acp04_change_turns(0, 0, 2), 5);   // same family, whatever the makers
  // Accepting leaves the old type in place and records the new one as pending. The name already
  // changes to the new type's, so name and type disagree until the change is over.
  acp04_accept(0, 0, 2, 5);
  EXPECT_EQ(+line(0, 0).type, 1);
  EXPECT_EQ(+line(0, 0).next_type, 2);
  EXPECT_EQ(+line(0, 0).change_turns, 5);
  EXPECT_STREQ(line(0, 0).name, "type2");
  // The bonus counts whole steps of 20 output: 59 gives 2 and 19 gives 0.
  line(0, 0).output = 59;
  EXPECT_EQ(acp04_stop_bonus(0, 0), 2);
  line(0, 0).output = 19;
  EXPECT_EQ(acp04_stop_bonus(0, 0), 0);
  line(0, 0).planned = 30;
  acp04_stop(0, 0);
  EXPECT_EQ(+line(0, 0).type, 255);
  EXPECT_EQ(+line(0, 0).next_type, 255);
  EXPECT_EQ(+line(0, 0).planned, 0);
  EXPECT_EQ(+line(0, 0).change_turns, 0);
  // A stop clears the type, the pending change and the planned count but keeps output and maker.
  // The line stays open and idle, the state from which development draws its bonus capacity.
  EXPECT_EQ(+line(0, 0).output, 19);
  EXPECT_EQ(+line(0, 0).maker, 1);
}

TEST_F(ProductionRules, ComparisonColoursAndValues) {
  AC_TYPE& a = type(1, 0, 1);
  AC_TYPE& b = type(2, 0, 1);
  a.eqd[0].range = 800;
  b.eqd[0].range = 900;
  a.iron = 10;
  b.iron = 12;
  b.aluminium = 0;
  a.aluminium = 3;
  const std::vector<int> va = ability_values(1);
  const std::vector<int> vb = ability_values(2);
  // The size is asserted before the vectors are indexed. Entries 7 and 8 are iron and aluminium,
  // and 13 is the range of loadout 0.
  ASSERT_EQ(va.size(), 40u);
  // The colour tells only whether the second value is larger or smaller, not whether that is an
  // advantage: 12 iron against 10 is cyan, 0 aluminium against 3 is red, equal values are white.
  EXPECT_EQ(ability_colour(true, va[7], vb[7]), kDlgCyan);    // more iron
  EXPECT_EQ(ability_colour(true, va[8], vb[8]), kDlgRed);     // less aluminium
  EXPECT_EQ(ability_colour(true, va[13], vb[13]), kDlgCyan);  // loadout 0's range
  EXPECT_EQ(ability_colour(true, va[0], vb[0]), kDlgWhite);
  // With the first argument false there is no comparison, so 0 against 5 stays white.
  EXPECT_EQ(ability_colour(false, 0, 5), kDlgWhite);
}

TEST_F(ProductionRules, MakerButtonsOfTheTwoPlants) {
  std::vector<int> navy, army;
  for (const MakerButton& b : acp06_buttons(0)) navy.push_back(b.maker);
  for (const MakerButton& b : acp06_buttons(1)) army.push_back(b.maker);
  // A button's position is not its maker number: the sixth navy button stands for maker 7. The
  // closing -1 is the button that ends the choice without a maker.
  EXPECT_EQ(navy, (std::vector<int>{0, 1, 2, 3, 4, 7, -1}));
  EXPECT_EQ(army, (std::vector<int>{0, 1, 5, 6, -1}));
}

// ---- yards ----------------------------------------------------------------------

class DockRules : public ProductionRules {
 protected:
  // The base SetUp must run first because it empties the campaign. Yards 0 to 6 then get bases 20
  // to 26, so yard y is always reached through base 20 + y unless a case moves it.
  void SetUp() override {
    ProductionRules::SetUp();
    CampaignState& c = campaign();
    for (int y = 0; y < kYardCount; ++y) {
      c.jp_dock[y].base = static_cast<u8>(20 + y);
      fx::base(20 + y, 0, "yard");
    }
    std::strcpy(bs_data_get(25).name, "舞鶴");
    fx::ship_class(0, 0, TYPE_DESTROYER, 30).buildable = 1;
    fx::ship_class(0, 1, TYPE_TRANSPORT, 10).buildable = 1;  // merchant: never listed
    fx::ship_class(0, 2, TYPE_LIGHT_CRUISER, 50).buildable = 1;
    // Class 2 becomes available at turn 100, which matters only to the case that turns the
    // availability rule on.
    ship_class_get(0, 2).avail_turn = 100;
    fx::ship_class(0, 3, TYPE_CARRIER, 80);
    // Class 3 refits into class 0 and needs 20 units of work. It is not marked buildable, so it
    // appears in refit lists but not among the classes for new ships.
    ship_class_get(0, 3).refit_class = 0;
    ship_class_get(0, 3).refit_work = 20;
    fx::subm_class(0, 0, 12).flags |= 1;
    subm_class_get(0, 0).carried18[2] = 1;
    // Class 0 is a real refit target here, so "none" has to be written as 255 and cannot be left
    // at 0.
    for (int k = 0; k < 3; ++k) ship_class_get(0, k).refit_class = 255;  // no refit class
    std::strcpy(c.ship_doc[0][0].name, "睦月型");
    std::strcpy(c.subm_doc[0][0].name, "伊号潜水艦");
  }
};

TEST_F(DockRules, DockButtonTable) {
  // Dock 1 is occupied in a large yard and in a small one. The table can then show that scrapping
  // depends on the dock holding a ship, while building and refitting also depend on the yard.
  campaign().jp_dock[0].ship[1] = 5;
  campaign().jp_dock[5].ship[1] = 5;
  struct Case { int yard, dock; bool build, refit, repair, scrap; };
  // Dock -1 stands for no selection. An empty dock of yard 5 offers repair alone, and its dock 4
  // lies beyond the four docks it has, so nothing is offered.
  const Case cases[] = {
      {0, -1, false, false, false, false}, {0, 0, true, true, true, false}, {0, 1, false, false, false, true},
      {5, 0, false, false, true, false},   {5, 1, false, false, false, true}, {5, 4, false, false, false, false},
  };
  for (const Case& k : cases) {
    const DockButtons b = dock_buttons(k.yard, k.dock);
    EXPECT_EQ(b.build, k.build) << k.yard << "/" << k.dock;
    EXPECT_EQ(b.refit, k.refit) << k.yard << "/" << k.dock;
    EXPECT_EQ(b.repair, k.repair) << k.yard << "/" << k.dock;
    EXPECT_EQ(b.scrap, k.scrap) << k.yard << "/" << k.dock;
  }
  EXPECT_EQ(yard_docks(3), 8);
  EXPECT_EQ(yard_docks(4), 4);
}

TEST_F(DockRules, ListedYardsAndNoJapaneseYard) {
  bs_data_get(20).nation = 1;
  bs_data_get(21).nation = 1;
  // Yards are listed by yard number, not by base number: bases 20 and 21 lost removes yards 0 and
  // 1.
  EXPECT_EQ(yard_listed(), (std::vector<int>{2, 3, 4, 5, 6}));
  for (int y = 0; y < kYardCount; ++y) bs_data_get(20 + y).nation = 1;
  EXPECT_TRUE(yard_listed().empty());
  EXPECT_FALSE(yard_any_japanese());
}

TEST_F(DockRules, ScrappingReturnsIronUnderTheSupplyRuleUpToTheCap) {
  struct Case { int supply, stock, work, after; };
  // Scrapping returns 100 iron for each unit of work done. 37 units give 3700, so 1000 becomes
  // 4700; 998000 would become 1001700 and is held at 999999; with supply off nothing is added.
  const Case cases[] = {{1, 1000, 37, 4700}, {1, 998000, 37, 999999}, {0, 1000, 37, 1000}};
  for (const Case& k : cases) {
    campaign().level.supply = static_cast<i16>(k.supply);
    // The ship and its dock are set up again for each case, because scrapping leaves the ship sunk
    // and the dock empty.
    fx::ship(0, 7, KIND_WARSHIP, 0, ST_DOCK);
    bs_data_get(20).stock[GOODS_IRON] = k.stock;
    DOCK_DATA& y = campaign().jp_dock[0];
    y.ship[2] = 7;
    y.work[2] = static_cast<i16>(k.work);
    y.job[2] = 1;
    dock_scrap(0, 2);
    EXPECT_EQ(+bs_data_get(20).stock[GOODS_IRON], k.after);
    EXPECT_EQ(+y.ship[2], -1);
    EXPECT_EQ(+y.work[2], 0);
    EXPECT_EQ(+y.job[2], 0);
    EXPECT_EQ(ship_data_get(0, 7).get_STATE(), static_cast<unsigned>(ST_SUNK));
  }
}

TEST_F(DockRules, OrderListsAndRefusals) {
  BS_DATA& b = bs_data_get(20);
  fx::ship(0, 1, KIND_WARSHIP, 0).set_NOW_STEP(30);        // intact
  fx::ship(0, 2, KIND_WARSHIP, 0, ST_HEAVY).set_NOW_STEP(5);
  fx::ship(0, 3, KIND_SUBMARINE, 0).set_NOW_STEP(12);      // full: not repaired
  fx::ship(0, 4, KIND_CARRIER, 3, ST_LIGHT).set_NOW_STEP(70);
  fx::ship(0, 9, KIND_WARSHIP, 0, ST_PLANNED);
  // Ships are found through the base's lists, so each must be linked in: carriers under head 0,
  // warships under 1 and submarines under 3. The planned ship 9 is in no list.
  ship_list_add(&b.list_head[1], 1, 0);
  ship_list_add(&b.list_head[1], 2, 0);
  ship_list_add(&b.list_head[3], 3, 0);
  ship_list_add(&b.list_head[0], 4, 0);
  EXPECT_EQ(doc05_ships(kDockNew, 0), (std::vector<int>{9}));
  // Ship 4 comes before ship 2 because list 0 is read before list 1, whatever the ship numbers.
  // Ships 1 and 3 are left out since they already stand at their class's full value, 30 and 12.
  EXPECT_EQ(doc05_ships(kDockRepair, 0), (std::vector<int>{4, 2}));
  // Ship 4 is the one ship here whose class has a refit class.
  EXPECT_EQ(doc05_ships(kDockRefit, 0), (std::vector<int>{4}));
  EXPECT_EQ(doc05_refusal(kDockRepair, 0, 1), "修理は不要です。");
  EXPECT_EQ(doc05_refusal(kDockRepair, 0, 2), "");
  // A heavily damaged ship cannot be repaired in yards 4-6.
  campaign().jp_dock[5].base = 20;
  // Yard 5 now points at the base of yard 0, so ship 2 is the same ship that was accepted there.
  // The different answer comes from the yard number alone.
  EXPECT_EQ(doc05_refusal(kDockRepair, 5, 2), std::string(b.name) + "では大破した艦船は修理できません。");
  EXPECT_STREQ(doc05_empty_text(kDockNew), "新造可能な艦船はありません。");
}

TEST_F(DockRules, RepairAndRefitPutTheShipIntoTheDockAndOutOfItsList) {
  BS_DATA& b = bs_data_get(20);
  fx::ship(0, 2, KIND_WARSHIP, 0, ST_HEAVY).set_NOW_STEP(5);
  fx::ship(0, 4, KIND_CARRIER, 3, ST_LIGHT).set_NOW_STEP(12);
  ship_list_add(&b.list_head[1], 2, 0);
  ship_list_add(&b.list_head[0], 4, 0);
  // Repair into yard 0, dock 3. Work starts at the ship's present 5 rather than at 0, and the
  // dock's job becomes 3.
  doc05_order(kDockRepair, 0, 3, 2);
  const DOCK_DATA& y = campaign().jp_dock[0];
  EXPECT_EQ(+y.ship[3], 2);
  EXPECT_EQ(+y.work[3], 5);
  EXPECT_EQ(+y.job[3], 3);
  // A head of -1 is an empty list: a ship in dock must not be reachable from the base's list as
  // well.
  EXPECT_EQ(+b.list_head[1], -1);
  const SHIP_DATA& s = ship_data_get(0, 2);
  EXPECT_EQ(s.get_STATE(), static_cast<unsigned>(ST_DOCK));
  EXPECT_EQ(s.get_BELONG(), static_cast<unsigned>(BEL_DOCK));
  // The ship's own record points back at its dock as yard x 8 + dock, here 0 x 8 + 3.
  EXPECT_EQ(+s.BEL_VAL, 3);
  // Durability 12 and refit work 20: the refit starts at 0 in the refit class.
  doc05_order(kDockRefit, 0, 4, 4);
  EXPECT_EQ(+y.work[4], 0);
  EXPECT_EQ(+y.job[4], 2);
  // The ship already belongs to the refit class when the order is given, not when the work is
  // finished.
  EXPECT_EQ(ship_data_get(0, 4).get_class(), 0u);
  EXPECT_EQ(+b.list_head[0], -1);
}

TEST_F(DockRules, BuildableClassesByAvailabilityAndTheFreeSlot) {
  CampaignState& c = campaign();
  const auto classes = [] {
    std::vector<int> out;
    // Kind and class are packed into one number for comparison: 102 is kind 1, class 2, and 300 is
    // kind 3, class 0.
    for (const BuildClass& k : doc09_classes()) out.push_back(k.kind * 100 + k.cls);
    return out;
  };
  EXPECT_EQ(classes(), (std::vector<int>{100, 102, 300}));
  // With class_avail at 0 the class of turn 100 was listed at once; switching the rule on at turn
  // 50 hides it.
  c.level.class_avail = 1;
  c.date.turn = 50;
  EXPECT_EQ(classes(), (std::vector<int>{100, 300}));  // class 2 from turn 100
  // With all slots free the highest one is returned, so warship slots are taken from the top down.
  EXPECT_EQ(doc09_free_slot(), WARSHIP_SLOTS - 1);
  for (int s = 0; s < WARSHIP_SLOTS; ++s) ship_data_get(0, s).set_ship_type(KIND_WARSHIP);
  EXPECT_EQ(doc09_free_slot(), -1);
  // A sunk ship's slot can be used again even though its ship type is still set.
  ship_data_get(0, 17).set_STATE(ST_SUNK);
  EXPECT_EQ(doc09_free_slot(), 17);
}

TEST_F(DockRules, SerialWrapsAndTheProposedNameCutsOnAWholeCharacter) {
  const BuildClass ship{1, TYPE_DESTROYER, 0};
  const BuildClass sub{3, 0, 0};
  // carried27[21] holds the serial last used by the class. After 99 the next one is 0, since the
  // name has room for two digits.
  campaign().ship_doc[0][0].carried27[21] = 99;
  EXPECT_EQ(doc09_serial(ship), 0);
  // The proposed name is up to four bytes of the class name plus two digits. Two double-byte
  // characters fill the four bytes exactly, so the third character is dropped.
  EXPECT_EQ(doc09_proposed_name(ship, 0), "睦月00");
  std::strcpy(campaign().ship_doc[0][0].name, "A睦月");  // a byte, then double-byte characters
  // Four bytes would end in the middle of the third character, so the cut falls back to three
  // bytes: one for A and two for the character after it.
  EXPECT_EQ(doc09_proposed_name(ship, 7), "A睦07");
  std::strcpy(campaign().ship_doc[0][0].name, "Mutsuki");
  EXPECT_EQ(doc09_proposed_name(ship, 12), "Muts12");
  EXPECT_EQ(doc09_proposed_name(sub, 3), "伊号03");
}

TEST_F(DockRules, TheNewShipRecordFieldByField) {
  SHIP_DATA& s = ship_data_get(0, 40);
  std::memset(&s, 0xFF, sizeof s);  // every bit set: what is kept stays set
  const BuildClass c{1, TYPE_DESTROYER, 0};
  // Yard 2, dock 6, ship slot 40, serial 1. The class record must take over the serial as well, or
  // the next proposal would repeat it.
  doc09_lay_down(2, 6, 40, c, "睦月01", 1);
  EXPECT_EQ(+campaign().ship_doc[0][0].carried27[21], 1);
  EXPECT_STREQ(s.name, "睦月01");
  EXPECT_EQ(s.get_ship_type(), 1u);
  EXPECT_EQ(s.get_cargo_kind(), 13u);
  EXPECT_EQ(s.get_STATE(), 5u);
  // The record was filled with ones, so bits still set show what the function leaves alone. The
  // state is written without touching the top four bits of the word; the step, class and gasoline
  // words are checked the same way.
  EXPECT_EQ(+s.flags & 0xF000, 0xF000);
  EXPECT_EQ(s.get_NOW_STEP(), 0u);
  EXPECT_EQ(+s.step_word & 0xF000, 0xF000);
  EXPECT_EQ(s.get_class(), 0u);
  EXPECT_EQ(+s.class_word & 0xFF80, 0xFF80);
  EXPECT_EQ(s.get_gasoline(), 0u);
  EXPECT_EQ(s.get_BELONG(), 5u);
  EXPECT_EQ(+s.gas_word & 0x8000, 0x8000);
  // Yard 2 x 8 + dock 6 = 22.
  EXPECT_EQ(+s.BEL_VAL, 22);
  EXPECT_EQ(+s.heavy_oil, 0);
  EXPECT_EQ(+s.range, 0);
  for (int a = 0; a < AC_STACK_MAX; ++a) {
    // An aircraft stack is emptied by type 255 together with zero counts; a type of 0 would name a
    // real type.
    EXPECT_EQ(+s.ac[a].type, 255);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(+s.ac[a].count[k], 0);
  }
  EXPECT_EQ(+s.cargo, 0);
  EXPECT_EQ(+s.out_goods, 13);
  EXPECT_EQ(+s.ret_goods, 13);
  EXPECT_EQ(+s.out_amount, 0);
  EXPECT_EQ(+s.ret_amount, 0);
  for (int k = 0; k < 32; ++k) EXPECT_EQ(+s.carried292[k], 0);
  const DOCK_DATA& y = campaign().jp_dock[2];
  EXPECT_EQ(+y.ship[6], 40);
  EXPECT_EQ(+y.work[6], 0);
  // Job 1 is new construction, beside 2 for a refit and 3 for a repair in the orders above.
  EXPECT_EQ(+y.job[6], 1);
  // A submarine class makes a submarine.
  doc09_lay_down(2, 7, 41, BuildClass{3, 0, 0}, "伊号01", 1);
  EXPECT_EQ(ship_data_get(0, 41).get_ship_type(), 3u);
}

TEST_F(DockRules, AMerchantShipTakesTheFirstFreeMerchantSlot) {
  // The side's merchant types are numbered from this class on, so type 0 means class 1, the
  // transport of SetUp.
  campaign().first_merchant_class[0] = 1;
  const int ship = doc07_lay_down(1, 0, 0);
  // Merchant slots begin at WARSHIP_SLOTS and are taken from the bottom up, the opposite direction
  // to the warship slots.
  EXPECT_EQ(ship, WARSHIP_SLOTS);
  EXPECT_EQ(+campaign().jp_dock[1].ship[0], WARSHIP_SLOTS);
  EXPECT_EQ(+campaign().jp_dock[1].job[0], 1);
  EXPECT_EQ(+ship_data_get(0, ship).BEL_VAL, 8);
  for (int s = WARSHIP_SLOTS; s < SHIP_MAX; ++s) ship_data_get(0, s).set_ship_type(KIND_MERCHANT);
  // With no free slot the call returns -1 and the dock must stay empty, not hold a ship number
  // that does not exist.
  EXPECT_EQ(doc07_lay_down(1, 1, 0), -1);
  EXPECT_EQ(+campaign().jp_dock[1].ship[1], -1);
}

// ---- research -------------------------------------------------------------------

TEST_F(ProductionRules, ResearchSwitchesUnderTheLimit) {
  CampaignState& c = campaign();
  // The level is the number of switches that may be on at once. Switch 2 already uses the single
  // place.
  c.level.research = 1;
  c.tech.research[0][2] = 1;
  EXPECT_EQ(research_left(), 0);
  EXPECT_FALSE(research_toggle(4));
  EXPECT_EQ(+c.tech.research[0][4], 0);
  // Toggling a switch that is on turns it off and frees its place, which switch 4 can then take.
  EXPECT_TRUE(research_toggle(2));
  EXPECT_EQ(research_left(), 1);
  EXPECT_TRUE(research_toggle(4));
  EXPECT_EQ(research_left(), 0);
  // Switch 6, set elsewhere, counts against the limit.
  c.tech.research[0][4] = 0;
  c.tech.research[0][6] = 1;
  EXPECT_FALSE(research_toggle(0));
  // Switch 6 is on, yet it cannot be turned off through the toggle, so its place stays taken.
  EXPECT_FALSE(research_toggle(6));
}

TEST_F(ProductionRules, TypedSyntheticOilSetsBase38AndTheCancelPutsItBack) {
  CampaignState& c = campaign();
  fx::base(38, 0).factory_cap = 10;
  bs_data_get(38).factory_cap_max = 20;
  // The copy must be taken before the first change. It has to cover base 38 too, because typing
  // the oil level writes to that base as well as to the research table.
  const ResearchSaved saved = research_save();
  // Item numbers run over both rows of the level table: 9 lands in level[0][3] and 15 in
  // level[1][2].
  research_level_set(9, 40);
  EXPECT_EQ(+c.tech.level[0][3], 40);
  EXPECT_EQ(+bs_data_get(38).factory_cap, 40);
  EXPECT_EQ(+bs_data_get(38).factory_cap_max, 40);
  research_level_set(15, 77);
  EXPECT_EQ(+c.tech.level[1][2], 77);
  research_toggle(1);
  research_restore(saved);
  EXPECT_EQ(+c.tech.level[0][3], 0);
  EXPECT_EQ(+c.tech.level[1][2], 0);
  EXPECT_EQ(+c.tech.research[0][1], 0);
  EXPECT_EQ(+bs_data_get(38).factory_cap, 10);
  EXPECT_EQ(+bs_data_get(38).factory_cap_max, 20);
  // In scenario kind 2 typing the same level leaves the capacity of base 38 alone.
  c.date.scn_kind = 2;
  research_level_set(9, 40);
  EXPECT_EQ(+bs_data_get(38).factory_cap, 10);
}

// ---- development ----------------------------------------------------------------

TEST_F(ProductionRules, MakerCapacityFromIdleLinesAndTheGrantInTableOrder) {
  for (int k = 0; k < 3; ++k) plant_line_open(0, 2);
  line(0, 0).output = 45;
  line(0, 1).output = 19;
  line(0, 2).output = 100;
  line(0, 2).type = 3;  // working: gives nothing
  // Output is divided by 20 line by line: 45 gives 2 and 19 gives 0. Adding first would make 64 /
  // 20 = 3, so the order of adding and rounding matters.
  EXPECT_EQ(dev_maker_capacity(0, 2), 2);
  DEV_ROW& a = dev_page_row(0, 0);
  DEV_ROW& b = dev_page_row(0, 1);
  DEV_ROW& other = dev_page_row(0, 2);
  // Both rows want 3 of a maker that has 2 to give. The earlier row takes all it can get, 2, and
  // the later one is left with 0.
  for (DEV_ROW* r : {&a, &b}) {
    r->type = 5;
    r->maker = 2;
    r->bonus_cap = 3;
  }
  other.type = 6;
  other.maker = 3;  // no idle line of maker 3
  other.bonus_cap = 3;
  dev_capacity_recompute(0);
  EXPECT_EQ(+a.bonus, 2);
  EXPECT_EQ(+b.bonus, 0);
  EXPECT_EQ(+other.bonus, 0);
}

TEST_F(ProductionRules, ProgressBarWidth) {
  struct Case { int progress, total, width; };
  // The width is progress x 88 / total, rounded down: 1 of 100 gives 0. Progress beyond the total
  // draws no bar rather than a full one, and a total of 0 or less gives 0 without a division.
  const Case cases[] = {{44, 88, 44}, {0, 88, 0}, {100, 88, 0}, {88, 88, 88}, {5, 0, 0}, {5, -3, 0}, {1, 100, 0}};
  for (const Case& k : cases) EXPECT_EQ(dev_bar_width(k.progress, k.total), k.width) << k.progress << "/" << k.total;
}

// ---- aircrews -------------------------------------------------------------------

TEST_F(ProductionRules, CrewBasesAndPlacementArithmetic) {
  CampaignState& c = campaign();
  for (int b : {16, 28, 38, 57, 78, 81, 82, 85, 128, 129, 135, 140, 141}) fx::base(b, 0);
  // A base in other hands drops out of the list while the order of the rest is kept.
  bs_data_get(57).nation = 1;
  EXPECT_EQ(crew_bases(), (std::vector<int>{16, 28, 38, 78, 81, 82, 85, 128, 129, 135, 140, 141}));
  c.date.scn_kind = 2;
  fx::base(27, 0);
  EXPECT_EQ(crew_bases(), (std::vector<int>{27}));
  bs_data_get(27).nation = 1;
  EXPECT_TRUE(crew_bases().empty());
  c.date.scn_kind = 0;
  // New crews: 9,990 there and 500 waiting: at most 9.
  bs_data_get(16).fighter_crew[0] = 9990;
  c.crew_pool[4] = 500;
  // The maximum is the smaller of the crews waiting and the room left in the base: 9999 - 9990 = 9
  // against 500.
  EXPECT_EQ(crew_maximum(kCrewNew, 16, false), 9);
  crew_apply(kCrewNew, 16, false, 9);
  EXPECT_EQ(+bs_data_get(16).fighter_crew[0], 9999);
  EXPECT_EQ(+c.crew_pool[4], 491);
}

TEST_F(ProductionRules, InstructorsMoveBetweenVeteransAndThePool) {
  CampaignState& c = campaign();
  fx::base(16, 0).bomber_crew[3] = 300;
  c.crew_pool[1] = 100;
  c.crew_pool[3] = 55;
  c.date.turn = 61;
  // The typed number is the new count of instructors' base crews, not a difference, so the maximum
  // is what both places hold together: 300 + 100 = 400. Setting 250 leaves 150 in the pool.
  EXPECT_EQ(crew_maximum(kCrewInstructor, 16, true), 400);
  crew_apply(kCrewInstructor, 16, true, 250);
  EXPECT_EQ(+c.crew_pool[1], 150);
  EXPECT_EQ(+bs_data_get(16).bomber_crew[3], 250);
  EXPECT_EQ(+c.crew_pool[3], 55);  // not a 60th turn: counted for the next period only
  // Turn 120 is a multiple of 60, so the second pool figure, 55 until now, is set along with the
  // first.
  c.date.turn = 120;
  crew_apply(kCrewInstructor, 16, true, 400);
  EXPECT_EQ(+c.crew_pool[1], 0);
  EXPECT_EQ(+c.crew_pool[3], 0);
  EXPECT_EQ(+bs_data_get(16).bomber_crew[3], 400);
  c.crew_pool[1] = 9900;
  // 400 in the base and 9900 in the pool would make 10300, more than a base may hold.
  EXPECT_EQ(crew_maximum(kCrewInstructor, 16, true), 9999);
}

}  // namespace
