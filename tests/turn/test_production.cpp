// Aircraft plants (plan, output, model change, free capacity) and the
// shipyards (building, refitting, repairing, launching).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ac_stack.h"
#include "campaign_state.h"
#include "platform/host.h"
#include "production.h"
#include "support/dialog_fixtures.h"
#include "support/turn_driver.h"
#include "support/model_fixtures.h"

namespace {

constexpr int HOME = 20;

// Fixture for the aircraft plants. Every plant, of either side, has base HOME as its home and
// starts with no lines in use, so a test sets up just the lines it needs. Type 255 means no type,
// both for the line and for a pending change.
class Plant : public ::testing::Test {
 protected:
  // What the player was told or asked, in order.
  std::vector<std::string> boxes() const { return dialogs_.told(); }
  // The program's one set of common-dialog answers (see turn_driver.h),
  // registered afresh: a test before it in the program may have cleared
  // them or left answers of its own.
  dlgfx::CommonDialogs& dialogs_ = turndrv::dialogs_afresh();

  // Some tests call this again inside a loop to start each case from an empty campaign and an
  // empty list of boxes.
  void SetUp() override {
    fx::empty_campaign();
    dialogs_.clear();
    fx::base(HOME, 0, "横須賀");
    for (int p = 0; p < AC_PLANT_MAX; ++p) {
      AC_PLANT& plant = campaign().plant[p];
      plant.home_base = HOME;
      plant.lines = 0;
      for (auto& l : plant.line) l.type = l.next_type = 255;
    }
    type(0, 5, "零戦", 10, 0, 0);
    type(0, 6, "月光", 10, 0, 0);
  }
  // Fills in what one aircraft of the type costs: effort is drawn from the line's output, iron and
  // aluminium from the home base's stock. The casts leave room for values up to 255.
  static AC_TYPE& type(int side, int t, const char* name, int effort, int iron, int alu) {
    AC_TYPE& a = fx::ac_type(side, t, 0, 1);
    std::strcpy(a.name, name);
    a.effort = static_cast<u8>(effort);
    a.iron = static_cast<u8>(iron);
    a.aluminium = static_cast<u8>(alu);
    return a;
  }
  // Sets up line i of a plant from scratch. The ordered number goes into planned, and last into
  // this_turn, where the planning step finds the previous turn's pace.
  static PROD_LINE& line(int plant, int i, int type, int output, int ordered, int carry = 0,
                         int last = 0) {
    AC_PLANT& p = campaign().plant[plant];
    // The line count grows to take in line i but never shrinks, so lines can be set up in any
    // order.
    p.lines = static_cast<i8>(std::max<int>(p.lines, i + 1));
    PROD_LINE& l = p.line[i];
    l = PROD_LINE{};
    l.type = static_cast<u8>(type);
    l.next_type = 255;
    l.output = static_cast<i16>(output);
    l.planned = static_cast<i16>(ordered);
    l.carry = static_cast<i16>(carry);
    l.this_turn = static_cast<i16>(last);
    return l;
  }
};

TEST_F(Plant, PlannedOutputCases) {
  struct Case {
    const char* what;
    int output, carry, effort, ordered, last;
    int planned, carry_after, ordered_after;
  };
  // The number built is (output + carry) / effort, limited by the order; the rest of the work is
  // carried over if the number equals last turn's. With 30 + 5 and effort 10 that is 3 with 5
  // left. With an order of 2 and no carry, 30 - 20 leaves 10. With effort 0 no division applies
  // and the order alone decides.
  const Case cases[] = {
      {"same pace keeps the rest", 30, 5, 10, 100, 3, 3, 5, 100},
      {"a change of pace drops it", 30, 5, 10, 100, 2, 3, 0, 100},
      {"the order limits", 30, 0, 10, 2, 2, 2, 10, 2},
      {"no work needed: the order limits", 30, 0, 0, 7, 0, 7, 0, 7},
      {"no work needed, no rate", 0, 0, 0, 7, 7, 7, 0, 7},
      {"nothing ordered clears the line", 30, 5, 10, 0, 3, 0, 0, 0},
      {"a negative order clears the line", 30, 5, 10, -4, 3, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SetUp();
    // Without the supply rule the empty stock of the home base sets no limit, so output, effort
    // and order alone decide.
    campaign().level.supply = 0;
    type(0, 5, "零戦", k.effort, 0, 0);
    PROD_LINE& l = line(0, 0, 5, k.output, k.ordered, k.carry, k.last);
    ac_plant_calc_all();
    EXPECT_EQ(+l.this_turn, k.planned) << k.what;
    EXPECT_EQ(+l.carry, k.carry_after) << k.what;
    EXPECT_EQ(+l.planned, k.ordered_after) << k.what;
  }
}

TEST_F(Plant, IdleLineIsCleared) {
  PROD_LINE& l = line(0, 0, 255, 30, 10, 5, 3);
  ac_plant_calc_all();
  EXPECT_EQ(+l.planned, 0);
  EXPECT_EQ(+l.this_turn, 0);
  EXPECT_EQ(+l.carry, 0);
}

TEST_F(Plant, MaterialsAreSharedLineByLine) {
  BS_DATA& home = bs_data_get(HOME);
  home.stock[GOODS_IRON] = 100;
  home.stock[GOODS_ALUMINIUM] = 500;
  // Iron allows 100 / 10 = 10 aircraft and aluminium 500 / 250 = 2, so the scarcer material
  // decides.
  type(0, 5, "零戦", 1, 10, 250);
  type(0, 6, "月光", 1, 1, 1);
  PROD_LINE& a = line(0, 0, 5, 100, 10);
  PROD_LINE& b = line(0, 1, 6, 100, 10);
  ac_plant_calc_all();
  // Iron would allow 10, aluminium 2; the second line gets what is left.
  EXPECT_EQ(+a.this_turn, 2);
  // The first line's plan uses up the aluminium in the reckoning, though nothing has left the
  // stock yet; the second line needs 1 for each aircraft and gets none.
  EXPECT_EQ(+b.this_turn, 0);
  EXPECT_EQ(+home.stock[GOODS_IRON], 100);  // the plan takes nothing
  ac_plant_produce(0, 0);
  // Two aircraft take 2 * 10 iron and 2 * 250 aluminium, and the order falls from 10 to 8.
  EXPECT_EQ(+home.stock[GOODS_IRON], 80);
  EXPECT_EQ(+home.stock[GOODS_ALUMINIUM], 0);
  EXPECT_EQ(+home.ac[0].type, 5);
  EXPECT_EQ(+home.ac[0].count[0], 2);
  EXPECT_EQ(+a.planned, 8);
}

TEST_F(Plant, MaterialsDoNotLimitWithoutSupplyOrInKindTwo) {
  for (int variant = 0; variant < 2; ++variant) {
    SetUp();
    type(0, 5, "零戦", 1, 10, 10);
    if (variant == 0) campaign().level.supply = 0;
    if (variant == 1) campaign().date.scn_kind = 2;
    PROD_LINE& l = line(0, 0, 5, 100, 10);
    ac_plant_calc_all();
    // Output 100 at effort 1 would allow 100 aircraft, so the order of 10 is what limits the line,
    // although the base has no iron.
    EXPECT_EQ(+l.this_turn, 10) << variant;
    ac_plant_produce(0, 0);
    EXPECT_EQ(+bs_data_get(HOME).ac[0].count[0], 10) << variant;
    // Building must not take the stock below zero when materials do not count.
    EXPECT_EQ(+bs_data_get(HOME).stock[GOODS_IRON], 0) << variant;
  }
}

TEST_F(Plant, AlliedPlantFiveKeepsItsPlan) {
  type(1, 5, "F6F", 10, 0, 0);
  PROD_LINE& p4 = line(5, 0, 5, 100, 50);
  // Plant index 6 is left out of the planning: its 9 from before stays, where the same line in
  // index 5 gets 100 / 10 = 10.
  PROD_LINE& p5 = line(6, 0, 5, 100, 50, 0, 9);
  bs_data_get(HOME).nation = 2;
  ac_plant_calc_all();
  EXPECT_EQ(+p4.this_turn, 10);
  EXPECT_EQ(+p5.this_turn, 9);
}

TEST_F(Plant, OrderFinishedAndStackCap) {
  campaign().level.supply = 0;
  BS_DATA& home = bs_data_get(HOME);
  // A stack of the same type already stands in slot 3, so the new aircraft must join it and not
  // open a new stack in slot 0. It is 10 short of the cap of 4000.
  fx::stack(home.ac[3], 5, 3990);
  PROD_LINE& l = line(0, 0, 5, 300, 10, 7);
  l.this_turn = 30;
  ac_plant_produce(0, 0);
  // The stack takes only 10 more; that fills the order.
  EXPECT_EQ(ac_stack_count(home.ac[3]), 4000);
  EXPECT_EQ(+l.planned, 0);
  // A finished order also drops the work carried over, here 7.
  EXPECT_EQ(+l.carry, 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{"横須賀 における 零戦 の生産が終了しました。"});
}

TEST_F(Plant, ModelChangeCompletesWithoutOutput) {
  PROD_LINE& l = line(0, 0, 5, 100, 10);
  l.this_turn = 10;
  l.next_type = 6;
  // The counter goes down once for each production turn, and the change takes effect in the turn
  // in which it reaches 0. The 10 aircraft in this_turn are not built in either turn.
  l.change_turns = 2;
  ac_plant_produce(0, 0);
  EXPECT_EQ(+l.change_turns, 1);
  EXPECT_TRUE(boxes().empty());
  ac_plant_produce(0, 0);
  EXPECT_EQ(+l.change_turns, 0);
  EXPECT_EQ(+l.type, 6);
  EXPECT_EQ(+l.next_type, 255);
  EXPECT_STREQ(l.name, "月光");
  EXPECT_EQ(boxes(),
            std::vector<std::string>{"横須賀 における 零戦 から 月光 への生産機種変更が終了しました。"});
  EXPECT_EQ(+bs_data_get(HOME).ac[0].type, 255);  // nothing built in that turn

  // An idle line taking up a type is told without the old one.
  dialogs_.clear();
  // Keeps the first line from building now that its change is over, so the one box expected below
  // comes from the idle line.
  l.this_turn = 0;
  PROD_LINE& idle = line(0, 1, 255, 100, 0);
  idle.next_type = 5;
  idle.change_turns = 1;
  ac_plant_produce(0, 0);
  EXPECT_EQ(+idle.type, 5);
  EXPECT_EQ(boxes(), std::vector<std::string>{"横須賀 における 零戦 への生産機種変更が終了しました。"});
}

TEST_F(Plant, CapturedHomeBaseProducesNothing) {
  bs_data_get(HOME).nation = 2;
  PROD_LINE& l = line(0, 0, 5, 100, 10);
  l.this_turn = 10;
  l.next_type = 6;
  l.change_turns = 1;
  PROD_LINE& m = line(0, 1, 6, 100, 10);
  m.this_turn = 10;
  ac_plant_produce(0, 0);
  // A captured base stops the change as well as the output: the counter stays at 1 and the order
  // of the second line at 10.
  EXPECT_EQ(+l.change_turns, 1);
  EXPECT_EQ(+m.planned, 10);
  EXPECT_EQ(+bs_data_get(HOME).ac[0].type, 255);
}

TEST_F(Plant, FullStackListKeepsTheBasesTypes) {
  BS_DATA& home = bs_data_get(HOME);
  // Types 30 and up fill each slot, so type 5 finds neither a stack of its own nor an empty one.
  for (int k = 0; k < AC_STACK_MAX; ++k) fx::stack(home.ac[k], 30 + k, 5);
  PROD_LINE& l = line(0, 0, 5, 100, 10);
  l.this_turn = 10;
  ac_plant_produce(0, 0);
  // The player keeps his sixteen types, so the new aircraft have no stack.
  for (int k = 0; k < AC_STACK_MAX; ++k) EXPECT_EQ(+home.ac[k].type, 30 + k);
  // Aircraft that found no place are not taken off the order.
  EXPECT_EQ(+l.planned, 10);
}

TEST_F(Plant, FreeCapacity) {
  bs_data_get(HOME).factory_cap = 100;
  line(0, 0, 5, 30, 0);
  line(0, 1, 255, 20, 0);
  // 100 - 30 - 20 = 50: a line without a type still takes up its capacity. Plant 1 has the same
  // home base but counts its own lines alone, and so still has 100.
  EXPECT_EQ(ac_plant_cap_left(0), 50);
  EXPECT_EQ(ac_plant_cap_left(1), 100);
  line(1, 0, 5, 130, 0);
  // The result is not held at 0; a plant whose lines exceed the capacity reports by how much, 100
  // - 130.
  EXPECT_EQ(ac_plant_cap_left(1), -30);
  // With 255 the plant has no home base to take a capacity from, and the result is 0.
  campaign().plant[0].home_base = 255;
  EXPECT_EQ(ac_plant_cap_left(0), 0);
}

// ---- shipyards ------------------------------------------------------------------

constexpr int YARD_BASE = 30;

// Fixture for the shipyards. The yards of each side all lie at one base, 30 for Japan and 165 for
// the Allies, with empty docks. A port_cap of -1 sets no limit, so a finished ship can leave
// unless a test narrows the port.
class Dock : public ::testing::Test {
 protected:
  // What the player was told or asked, in order.
  std::vector<std::string> boxes() const { return dialogs_.told(); }
  // The program's one set of common-dialog answers (see turn_driver.h),
  // registered afresh: a test before it in the program may have cleared
  // them or left answers of its own.
  dlgfx::CommonDialogs& dialogs_ = turndrv::dialogs_afresh();

  void SetUp() override {
    fx::empty_campaign();
    dialogs_.clear();
    fx::base(YARD_BASE, 0, "呉").port_cap = -1;
    fx::base(165, 2, "SanDiego").port_cap = -1;
    for (auto& y : campaign().jp_dock) y = empty_yard(YARD_BASE);
    for (auto& y : campaign().al_dock) y = empty_yard(165);
    fx::ship_class(0, 1, TYPE_DESTROYER, 20);
    fx::ship_class(0, 2, TYPE_TRANSPORT, 50);
    fx::ship_class(0, 3, TYPE_CARRIER, 300, 30, 24);
    fx::ship_class(1, 1, TYPE_DESTROYER, 20);
    fx::ship_class(1, 2, TYPE_TRANSPORT, 500);
    fx::ship_class(1, 3, TYPE_CARRIER, 300, 30, 80);
  }
  // Value initialisation would leave each slot holding ship number 0, so the slots are set to -1,
  // the mark for an empty one.
  static DOCK_DATA empty_yard(int base) {
    DOCK_DATA y{};
    y.base = static_cast<u8>(base);
    for (int d = 0; d < 8; ++d) y.ship[d] = -1;
    return y;
  }
  // A ship in dock 0 of yard 0 of the side with a job and work done.
  static SHIP_DATA& docked(int side, int ship, int kind, int cls, int job, int work,
                           const char* name = "ship") {
    SHIP_DATA& s = fx::ship(side, ship, kind, cls, ST_DOCK, name);
    s.set_BELONG(BEL_DOCK);
    DOCK_DATA& y = side == 0 ? campaign().jp_dock[0] : campaign().al_dock[0];
    y.ship[0] = static_cast<i16>(ship);
    y.work[0] = static_cast<i16>(work);
    y.job[0] = static_cast<u8>(job);
    return s;
  }
  static DOCK_DATA& jp_yard() { return campaign().jp_dock[0]; }
  static DOCK_DATA& al_yard() { return campaign().al_dock[0]; }
};

TEST_F(Dock, ProgressCases) {
  struct Case {
    const char* what;
    int side, kind, cls, supply, iron, passes;
    int work_after, iron_after;
  };
  // A Japanese merchant gains up to 10 work a pass and a warship 1, at 100 iron for each unit: 550
  // iron pays for 5 and leaves 50, and 99 pays for none. The Allies use no iron and gain 100 and
  // 2. None of the cases reaches its class's full work, so the ship stays in its slot.
  const Case cases[] = {
      {"merchant, iron for a full step", 0, KIND_MERCHANT, 2, 1, 5000, 1, 10, 4000},
      {"merchant, iron for half a step", 0, KIND_MERCHANT, 2, 1, 550, 1, 5, 50},
      {"merchant, no iron", 0, KIND_MERCHANT, 2, 1, 99, 1, 0, 99},
      {"merchant, no supply rule", 0, KIND_MERCHANT, 2, 0, 0, 1, 10, 0},
      {"merchant, two passes", 0, KIND_MERCHANT, 2, 1, 5000, 2, 20, 3000},
      {"warship, 100 iron a step", 0, KIND_WARSHIP, 1, 1, 250, 2, 2, 50},
      {"warship, no iron", 0, KIND_WARSHIP, 1, 1, 99, 1, 0, 99},
      {"warship, no supply rule", 0, KIND_WARSHIP, 1, 0, 0, 1, 1, 0},
      {"production speed 0: no progress", 0, KIND_WARSHIP, 1, 0, 0, 0, 0, 0},
      {"Allied merchant", 1, KIND_MERCHANT, 2, 1, 0, 1, 100, 0},
      {"Allied warship", 1, KIND_WARSHIP, 1, 1, 0, 1, 2, 0},
  };
  for (const Case& k : cases) {
    SetUp();
    campaign().level.supply = static_cast<i16>(k.supply);
    campaign().level.yard_passes = k.passes;
    const int base = k.side == 0 ? YARD_BASE : 165;
    bs_data_get(base).stock[GOODS_IRON] = k.iron;
    docked(k.side, 100, k.kind, k.cls, 1, 0);
    ship_construction_step();
    const DOCK_DATA& y = k.side == 0 ? jp_yard() : al_yard();
    EXPECT_EQ(+y.work[0], k.work_after) << k.what;
    EXPECT_EQ(+bs_data_get(base).stock[GOODS_IRON], k.iron_after) << k.what;
    EXPECT_EQ(+y.ship[0], 100) << k.what;
  }
}

TEST_F(Dock, NewBuildIsLaunchedIntoTheYardBase) {
  // 19 done and one step more make the 20 that class 1 needs, so this single call finishes the
  // ship.
  campaign().level.supply = 0;
  SHIP_DATA& s = docked(0, 100, KIND_WARSHIP, 1, 1, 19, "雪風");
  s.set_NOW_STEP(3);
  s.set_gasoline(77);
  // The top bit shares its word with the gasoline; the launch must empty the one and keep the
  // other.
  s.gas_word = static_cast<u16>(s.gas_word | 0x8000);
  s.heavy_oil = 500;
  s.range = 9;
  s.cargo = 40;
  s.set_cargo_kind(GOODS_FOOD);
  fx::stack(s.ac[2], 5, 3);
  ship_construction_step();
  EXPECT_EQ(+jp_yard().ship[0], -1);
  EXPECT_EQ(+jp_yard().work[0], 0);
  EXPECT_EQ(+jp_yard().job[0], 1);  // the job byte keeps its value
  // The finished destroyer heads list 1 of the base; a carrier goes into list 0, as the Allied
  // launch below shows.
  EXPECT_EQ(+bs_data_get(YARD_BASE).list_head[1], 100);
  EXPECT_EQ(s.get_STATE(), unsigned{ST_INTACT});
  EXPECT_EQ(s.get_BELONG(), unsigned{BEL_BASE});
  // The 3 set before gives way to the full 20 of the class.
  EXPECT_EQ(s.get_NOW_STEP(), 20u);
  EXPECT_EQ(s.get_gasoline(), 0u);
  EXPECT_NE(s.gas_word & 0x8000, 0);
  EXPECT_EQ(+s.heavy_oil, 0);
  EXPECT_EQ(+s.range, 0);
  EXPECT_EQ(+s.cargo, 0);
  EXPECT_EQ(s.get_cargo_kind(), unsigned{GOODS_NONE});
  EXPECT_EQ(+s.ac[2].type, 255);
  EXPECT_EQ(boxes(), std::vector<std::string>{"雪風の建造終了。"});
}

TEST_F(Dock, FullPortKeepsTheShipUntilThereIsRoom) {
  campaign().level.supply = 0;
  BS_DATA& b = bs_data_get(YARD_BASE);
  // The work still reaches 20 and the message comes at once, but the ship holds its dock. Each
  // later step tries the launch again without a word, and it succeeds when the capacity is exactly
  // the 20 needed.
  b.port_cap = 10;  // the destroyer needs 20
  docked(0, 100, KIND_WARSHIP, 1, 1, 19, "雪風");
  ship_construction_step();
  EXPECT_EQ(+jp_yard().ship[0], 100);
  EXPECT_EQ(+jp_yard().work[0], 20);
  EXPECT_EQ(boxes().size(), 1u);
  ship_construction_step();
  EXPECT_EQ(+jp_yard().ship[0], 100);
  b.port_cap = 20;
  ship_construction_step();
  EXPECT_EQ(+jp_yard().ship[0], -1);
  EXPECT_EQ(+b.list_head[1], 100);
  EXPECT_EQ(boxes().size(), 1u);  // no second message
}

TEST_F(Dock, RefitTrimsTheAircraftTheNewClassCannotCarry) {
  campaign().level.supply = 0;
  SHIP_DATA& s = docked(0, 100, KIND_CARRIER, 3, 2, 299, "翔鶴");
  // 30 aircraft aboard, room for 24: six go, the least ready of the last
  // stack first.
  fx::stack(s.ac[0], 5, 20);
  // Counts run from the readiest at index 0 to the least ready at index 6. This stack holds 10,
  // and the six to go are the 5 at index 6 and one of the 2 at index 5.
  s.ac[1] = AC_STACK{6, {2, 0, 0, 1, 0, 2, 5}};
  ship_construction_step();
  EXPECT_EQ(+s.ac[0].count[0], 20);
  EXPECT_EQ(+s.ac[1].count[6], 0);
  EXPECT_EQ(+s.ac[1].count[5], 1);
  EXPECT_EQ(+s.ac[1].count[3], 1);
  EXPECT_EQ(+s.ac[1].count[0], 2);
  EXPECT_EQ(ac_stack_total(s.ac), 24);
  EXPECT_EQ(boxes(), std::vector<std::string>{"翔鶴の改装終了。"});

  // A stack trimmed to nothing becomes empty.
  SetUp();
  campaign().level.supply = 0;
  SHIP_DATA& t = docked(0, 101, KIND_CARRIER, 3, 2, 299);
  fx::stack(t.ac[0], 5, 24);
  // 24 + 4 is four over the room for 24, just the size of this last stack, so it is emptied and
  // the first stack is not touched.
  fx::stack(t.ac[1], 6, 4);
  ship_construction_step();
  EXPECT_EQ(+t.ac[1].type, 255);
  EXPECT_EQ(+t.ac[0].count[0], 24);
}

TEST_F(Dock, RepairKeepsTheAircraft) {
  campaign().level.supply = 0;
  // Job 3 does not trim: 30 aircraft stay aboard although the class has room for 24.
  SHIP_DATA& s = docked(0, 100, KIND_CARRIER, 3, 3, 299, "瑞鶴");
  fx::stack(s.ac[0], 5, 30);
  ship_construction_step();
  EXPECT_EQ(+s.ac[0].count[0], 30);
  EXPECT_EQ(boxes(), std::vector<std::string>{"瑞鶴の修理終了。"});
}

TEST_F(Dock, YardOfACapturedBaseStands) {
  campaign().level.supply = 0;
  // With the base in other hands the yard gains no work, even with the supply rule off.
  bs_data_get(YARD_BASE).nation = 2;
  docked(0, 100, KIND_WARSHIP, 1, 1, 5);
  ship_construction_step();
  EXPECT_EQ(+jp_yard().work[0], 5);
}

TEST_F(Dock, AlliedLaunchIntoAJapaneseHeldBaseWaits) {
  bs_data_get(165).nation = 0;
  docked(1, 100, KIND_WARSHIP, 1, 1, 19);
  ship_construction_step();
  // An Allied step of 2 would take 19 past the 20 needed, yet the ship keeps its dock and the
  // base's list stays empty while Japan holds the base.
  EXPECT_EQ(+al_yard().ship[0], 100);
  EXPECT_EQ(+bs_data_get(165).list_head[1], -1);
}

TEST_F(Dock, AlliedShipsAreLaunchedQuietly) {
  // Puts these ten bases in Allied hands, so that none of them can serve Japan as a listening
  // base.
  for (int b : {2, 50, 126, 132, 32, 67, 100, 39, 87, 120}) fx::base(b, 2);
  // 298 and the Allied step of 2 make the 300 of the carrier class, so one call launches the ship.
  docked(1, 100, KIND_CARRIER, 3, 1, 298, "Essex");
  ship_construction_step();
  EXPECT_EQ(+al_yard().ship[0], -1);
  EXPECT_EQ(+bs_data_get(165).list_head[0], 100);
  // Without a listening base held, the intelligence report is not heard.
  EXPECT_TRUE(boxes().empty());
}

}  // namespace
