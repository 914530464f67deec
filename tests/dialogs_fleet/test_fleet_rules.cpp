// The rules of the fleet and ship command dialogs, without a window.

#include <gtest/gtest.h>

#include "ac_stack.h"
#include "fleet_fixture.h"
#include "fleet_rules.h"
#include "helpers.h"
#include "sighting.h"

namespace {

using flfx::FleetTest;

// Calls the rule functions behind the dialogs directly on a small campaign and checks their
// results and the records they change. Menus answer with a bit mask that helpers turn back into
// command ids, and refusals carry a text and a narration number. Orders write into the fixture's
// route record. Operations the dialogs run in steps, such as a cargo reload or a changed
// bombardment target, are called here in the same order, with the records checked on the way.
constexpr int kX = 5000;
constexpr int kY = 3000;

// Task force 2 at sea at (kX, kY) with a destroyer (ship 10) and a carrier
// (ship 11) with `aircraft` of type 5 ready.
TF_DATA& sea_fleet(int aircraft = 0) {
  TF_DATA& f = fx::fleet(0, 2, "第二艦隊");
  f.x = kX;
  f.y = kY;
  flfx::tf_ship(2, 10, KIND_WARSHIP, 0);
  SHIP_DATA& cv = flfx::tf_ship(2, 11, KIND_CARRIER, 1);
  if (aircraft > 0) fx::stack(cv.ac[0], 5, aircraft);
  // Works out the fleet's aircraft figure from its ships, so it comes after the deck is filled. A
  // test that changes a ship or its class afterwards has to call it again.
  tf_aircraft_calc(0, 2);
  return f;
}

BS_DATA& base_at(int idx, int x, int y, int nation) {
  BS_DATA& b = fx::base(idx, nation, "基地");
  b.x = static_cast<i16>(x);
  b.y = static_cast<i16>(y);
  return b;
}

// Lists the ids whose bits are set, in rising order, so that a failed comparison prints the
// commands themselves.
std::vector<int> on_ids(unsigned mask) {
  std::vector<int> out;
  for (int id = COM_SHIP_CMD_MOVE; id <= COM_SHIP_CMD_DISBAND; ++id)
    if (com_ship_on(mask, id)) out.push_back(id);
  return out;
}

// ---- the fleet command menu ------------------------------------------------------

TEST_F(FleetTest, MenuEnablingByKindPlaceSupplyAndFog) {
  struct Case {
    int kind;
    bool in_port;
    int supply;
    int fog;
    std::vector<int> on;
  };
  // Rows differ in one setting to show what it controls: in port, supply 0 takes away 1053; at
  // sea, fog 0 takes away 1057. Supply makes no difference to the submarine fleet at sea.
  const Case cases[] = {
      {FLEET_TF, true, 1, 1, {1052, 1053, 1054, 1064}},
      {FLEET_TF, true, 0, 1, {1052, 1054, 1064}},
      {FLEET_TF, false, 1, 1, {1051, 1054, 1055, 1056, 1057, 1062}},
      {FLEET_TF, false, 1, 0, {1051, 1054, 1055, 1056, 1062}},
      {FLEET_SF, true, 1, 1, {1052, 1053, 1054, 1064}},
      {FLEET_SF, false, 0, 1, {1051, 1054, 1055, 1056, 1057, 1062}},
      {FLEET_SF, false, 1, 0, {1051, 1054, 1055, 1056, 1062}},
  };
  for (const Case& c : cases) {
    // Starts each row from an empty campaign; otherwise the fleet of the previous row would still
    // be there.
    SetUp();
    campaign().level.supply = static_cast<i16>(c.supply);
    campaign().level.fog = static_cast<i16>(c.fog);
    if (c.kind == FLEET_TF) {
      TF_DATA& f = sea_fleet();
      f.port = static_cast<i16>(c.in_port ? 7 : -1);
    } else {
      SF_DATA& f = fx::subfleet(0, 2);
      f.x = kX;
      f.y = kY;
      f.port = static_cast<i16>(c.in_port ? 7 : -1);
    }
    EXPECT_EQ(on_ids(com_ship_enabled(2, c.kind)), c.on) << c.kind << c.in_port << c.supply << c.fog;
  }
}

TEST_F(FleetTest, MergeNeedsAnotherActiveFleetAtSeaOnTheSamePoint) {
  sea_fleet();
  TF_DATA& other = fx::fleet(0, 5);
  other.x = kX;
  // One unit off is already too far: merging needs the same point, not a nearby one.
  other.y = kY + 1;
  EXPECT_FALSE(com_ship_on(com_ship_enabled(2, FLEET_TF), COM_SHIP_CMD_MERGE));
  other.y = kY;
  EXPECT_TRUE(com_ship_on(com_ship_enabled(2, FLEET_TF), COM_SHIP_CMD_MERGE));
  other.port = 3;
  EXPECT_FALSE(com_ship_merge_partner(2));
  other.port = -1;
  other.exists = 0;
  EXPECT_FALSE(com_ship_merge_partner(2));
}

TEST_F(FleetTest, SearchNeedsThreeOfOneTypeOverTheCapableShips) {
  sea_fleet();
  SHIP_DATA& cv = ship_data_get(0, 11);
  // Four aircraft, but two each of types 5 and 6, so neither type reaches three. The cruiser's
  // single type 6 brings that type to three across two ships.
  fx::stack(cv.ac[0], 5, 2);
  fx::stack(cv.ac[1], 6, 2);
  EXPECT_FALSE(com_ship_search_enable(2));
  SHIP_DATA& ca = flfx::tf_ship(2, 12, KIND_WARSHIP, 4);
  fx::stack(ca.ac[0], 6, 1);
  EXPECT_TRUE(com_ship_search_enable(2));
  // A ship whose class carries no aircraft does not count.
  ca.set_class(0);
  // The aircraft are still in the ship's record, but under class 0 they are left out and type 6
  // drops back to two.
  EXPECT_FALSE(com_ship_search_enable(2));
}

TEST_F(FleetTest, PanelFiguresAndTheDurabilityAsterisks) {
  sea_fleet(12);
  const ComShipFigures f = com_ship_figures(2, FLEET_TF);
  EXPECT_EQ(f.warships, 1);
  EXPECT_EQ(f.carriers, 1);
  EXPECT_EQ(f.transports, 0);
  // Destroyer 20 plus carrier 40. The firepower comes from the destroyer alone, and its 3 against
  // submarines is doubled to 6.
  EXPECT_EQ(f.durability, 60);
  EXPECT_EQ(f.fire, 10);
  EXPECT_EQ(f.asw, 6);  // doubled: the fleet has a carrier
  EXPECT_EQ(f.aircraft, 12);
  EXPECT_EQ(com_ship_durability_text(99999), "99999");
  EXPECT_EQ(com_ship_durability_text(100000), "*****");
}

TEST_F(FleetTest, AirChecksInTheirOrder) {
  struct Case {
    const char* what;
    int weather;
    int aircraft;
    bool capable;
    int acted;
    bool formations_full;
    int narration;
    std::string text;
  };
  // The first refusal that applies wins. "no deck" has no aircraft either, yet the missing deck is
  // reported; the next row has a deck and gets as far as the empty-deck answer. Weather 3 lets
  // that row pass while 2 stops the first.
  const Case cases[] = {
      {"storm", 2, 9, true, 0, false, 19, "悪天候のため艦船からの発艦はできません。"},
      {"no deck", 0, 0, false, 0, false, 0, "航空機搭載可能艦はありません。"},
      {"empty deck", 3, 0, true, 0, false, 4, "航空機がありません。"},
      {"ordered", 0, 9, true, 1, false, 0, "第二艦隊には発令ずみです。次のフェイズまで編成できません。"},
      {"full", 0, 9, true, 0, true, 0, "航空機編隊の数が多すぎます。次のフェイズまで編成できません。"},
      {"ok", 0, 9, true, 0, false, 0, ""},
  };
  for (const Case& c : cases) {
    SetUp();
    TF_DATA& f = sea_fleet(c.aircraft);
    if (!c.capable) ship_data_get(0, 11).set_class(0);
    // Repeated because the class may have changed since sea_fleet worked out the figure.
    tf_aircraft_calc(0, 2);
    f.acted = static_cast<u8>(c.acted);
    // The weather grid is addressed row first: y picks the first index and x the second, each
    // divided by the cell size.
    campaign().weather[kY / WEATHER_CELL][kX / WEATHER_CELL] =
        weather_code_put(campaign().weather[kY / WEATHER_CELL][kX / WEATHER_CELL], c.weather);
    for (int i = 0; i < AF_MAX; ++i) campaign().af[0][i].exists = c.formations_full ? 1 : 0;
    const FleetRefusal r = com_ship_air_check(2, FLEET_TF);
    EXPECT_EQ(r.text, c.text) << c.what;
    EXPECT_EQ(r.narration, c.narration) << c.what;
  }
}

TEST_F(FleetTest, AirOrderFillsTheRouteRecord) {
  sea_fleet(9);
  const int formation = com_ship_air_order(&rs_, 2, FLEET_TF, 1);
  // A negative number would mean that no formation was made, and it is used as an index below.
  ASSERT_GE(formation, 0);
  EXPECT_EQ(rs_.unit_kind, RUTE_UNIT_AF);
  EXPECT_EQ(rs_.organize_no, formation);
  EXPECT_EQ(rs_.organize_kind, RUTE_FROM_TF);
  // The origin is the fleet's number, since the formation starts from a task force.
  EXPECT_EQ(rs_.origin, 2);
  EXPECT_EQ(rs_.mission, 1);
  EXPECT_EQ(+campaign().af[0][formation].mission, 1);
  EXPECT_EQ(rs_.order_kind, RUTE_ORDER_ROUTE);
  EXPECT_EQ(rs_.flag, 1);
}

TEST_F(FleetTest, LeavePortNamesTheFormerBaseAsOrigin) {
  TF_DATA& f = sea_fleet();
  f.port = 7;
  // A value left from an earlier order, so the check below shows that leaving port clears it.
  rs_.follow_side = 1;
  com_ship_leave_port(&rs_, 2, FLEET_TF);
  EXPECT_EQ(+f.port, -1);
  EXPECT_EQ(rs_.order_kind, RUTE_ORDER_ROUTE);
  EXPECT_EQ(rs_.unit_kind, RUTE_UNIT_TF);
  EXPECT_EQ(rs_.organize_no, 2);
  EXPECT_EQ(rs_.organize_kind, RUTE_FROM_BASE);
  // The port is read into the record before it is cleared; in the other order the base would be
  // lost.
  EXPECT_EQ(rs_.origin, 7);
  EXPECT_EQ(rs_.follow_side, -1);
  EXPECT_EQ(rs_.follow_index, -1);
}

TEST_F(FleetTest, LandingChecksInTheirOrder) {
  int slot = -2;
  sea_fleet();
  // The submarine fleet is refused first, while there is not even a base at this point.
  EXPECT_EQ(com_ship_landing_check(2, FLEET_SF, &slot).text, "潜水艦隊からは上陸戦不可。");
  EXPECT_EQ(com_ship_landing_check(2, FLEET_TF, &slot).text, "上陸先の根拠地はありません。");
  BS_DATA& b = base_at(40, kX, kY, 0);
  EXPECT_EQ(com_ship_landing_check(2, FLEET_TF, &slot).text, "わが国の根拠地です。");
  b.nation = 2;
  campaign().weather[kY / WEATHER_CELL][kX / WEATHER_CELL] = weather_code_put(0, 4);
  EXPECT_EQ(com_ship_landing_check(2, FLEET_TF, &slot).text, "荒天のため上陸戦不可能！");
  // Code 4 forbids a landing and code 3 still allows it.
  campaign().weather[kY / WEATHER_CELL][kX / WEATHER_CELL] = weather_code_put(0, 3);
  EXPECT_FALSE(com_ship_landing_check(2, FLEET_TF, &slot));
  ASSERT_GE(slot, 0);
  // Passing the checks also reserves the slot and notes the base as its target, before the player
  // has put a force together.
  EXPECT_EQ(+campaign().land_order[0][slot].get_target(), 40u);
  // Stands for a landing already issued: the slot is taken until the next turn.
  campaign().land_order[0][slot].set_in_use(1);
  EXPECT_EQ(com_ship_landing_check(2, FLEET_TF, &slot).text, "次のターンまで、これ以上の上陸命令は発令できません。");
}

TEST_F(FleetTest, BombardmentOrderSecondOrderAndChangedTarget) {
  sea_fleet();
  base_at(40, kX, kY, 2);
  BombardOutcome first = com_ship_bombard(&rs_, 2, FLEET_TF, COM_SHIP_CMD_BOMB_FIELD);
  ASSERT_FALSE(first.refusal);
  EXPECT_FALSE(first.ask);
  EXPECT_EQ(rs_.order_kind, RUTE_ORDER_TARGET);
  EXPECT_EQ(rs_.unit_kind, -1);
  EXPECT_EQ(rs_.organize_kind, RUTE_FROM_TF);
  EXPECT_EQ(rs_.origin, 2);
  EXPECT_EQ(rs_.mission, 1);
  // Target 2 is the airfield and 1 the troops.
  EXPECT_EQ(+campaign().tf[0][2].target, 2);
  // The target input records the order in that side-0 slot.
  LAND_ORDER& o = campaign().land_order[0][first.slot];
  // Set by hand in place of the target input, which does not run here; the calls after this one
  // then meet an order already given.
  o.set_in_use(1);
  o.set_bombard(1);
  const BombardOutcome again = com_ship_bombard(&rs_, 2, FLEET_TF, COM_SHIP_CMD_BOMB_FIELD);
  EXPECT_EQ(again.slot, first.slot);
  EXPECT_EQ(again.refusal.text, "艦砲命令は既に発令済みです。");
  const BombardOutcome change = com_ship_bombard(&rs_, 2, FLEET_TF, COM_SHIP_CMD_BOMB_TROOPS);
  EXPECT_TRUE(change.ask);
  EXPECT_EQ(change.old_target, 2);
  EXPECT_EQ(com_ship_bombard_question(change.old_target),
            "艦砲射撃は既に飛行場に向けて発令しました。目標を変更しますか？");
  // The new target is stored before the player has answered, so a "no" has to put the old one
  // back. That is why the outcome carries it.
  EXPECT_EQ(+campaign().tf[0][2].target, 1);
  com_ship_bombard_undo(2, change.old_target);
  EXPECT_EQ(+campaign().tf[0][2].target, 2);
  // A landing in the slot refuses any bombardment.
  o.set_landing(1);
  EXPECT_EQ(com_ship_bombard(&rs_, 2, FLEET_TF, COM_SHIP_CMD_BOMB_TROOPS).refusal.text,
            "これ以上陸戦命令は発令できません。");
  campaign().weather[kY / WEATHER_CELL][kX / WEATHER_CELL] = weather_code_put(0, 8);
  // The slot still holds the landing, yet the outcome is the weather's refusal with its narration:
  // the weather is judged before the slot.
  const BombardOutcome storm = com_ship_bombard(&rs_, 2, FLEET_TF, COM_SHIP_CMD_BOMB_TROOPS);
  EXPECT_EQ(storm.refusal.narration, 20);
}

TEST_F(FleetTest, RefuelShortOfOilStillFillsGasoline) {
  TF_DATA& f = sea_fleet();
  f.port = 7;
  fx::base(7);
  // Far too little: the destroyer takes 500 and the carrier 2000, in thousands. No ship gets a
  // share, so both the stock and the tanks stay as they were.
  bs_data_get(7).stock[GOODS_HEAVY_OIL] = 100;
  bs_data_get(7).stock[GOODS_GASOLINE] = 1000;
  const RefuelOutcome r = com_ship_refuel_all(2, FLEET_TF);
  EXPECT_TRUE(r.oil_short);
  EXPECT_FALSE(r.gas_short);
  EXPECT_EQ(+ship_data_get(0, 11).get_gasoline(), 300u);
  // Gasoline is handled apart from oil: the carrier fills to its 300 and the destroyer, with no
  // capacity, takes nothing.
  EXPECT_EQ(+bs_data_get(7).stock[GOODS_GASOLINE], 700);
  EXPECT_EQ(+bs_data_get(7).stock[GOODS_HEAVY_OIL], 100);
  EXPECT_EQ(+ship_data_get(0, 10).heavy_oil, 0);
}

// ---- the ship state window -------------------------------------------------------

TEST_F(FleetTest, ShipListOrderAndHolderCheck) {
  fx::base(7, 0);
  flfx::base_ship(7, 20, KIND_SUBMARINE, 0);
  flfx::base_ship(7, 21, KIND_MERCHANT, 2);
  flfx::base_ship(7, 22, KIND_WARSHIP, 0);
  flfx::base_ship(7, 23, KIND_CARRIER, 1);
  std::vector<int> ships;
  EXPECT_EQ(ship_state_fill(0, 7, SHIPS_BASE, &ships), 0);
  // Carriers, warships, merchants, submarines, whatever the order in which they joined the base. A
  // holder of another nation gives 1, and an unknown kind of list gives 2.
  EXPECT_EQ(ships, (std::vector<int>{23, 22, 21, 20}));
  EXPECT_EQ(ship_state_fill(1, 7, SHIPS_BASE, &ships), 1);
  EXPECT_EQ(ship_state_fill(0, 7, 5, &ships), 2);
}

TEST_F(FleetTest, ShipCommandsByPlace) {
  TF_DATA& f = sea_fleet();
  flfx::tf_ship(2, 12, KIND_MERCHANT, 2);
  // Bit 0 stands for command 1051 and bit 8 for 1059.
  auto cmds = [](unsigned mask) {
    std::vector<int> out;
    for (int i = 0; i < 9; ++i)
      if ((mask >> i) & 1u) out.push_back(1051 + i);
    return out;
  };
  EXPECT_EQ(cmds(ship_state_enable(0, SHIPS_TF, 11)), (std::vector<int>{1051, 1052, 1053}));
  f.port = 7;
  // In port the carrier gets four more commands. The destroyer lacks 1053, 1055 and 1057, and 1058
  // appears for the merchant.
  EXPECT_EQ(cmds(ship_state_enable(0, SHIPS_TF, 11)), (std::vector<int>{1051, 1052, 1053, 1054, 1055, 1056, 1057}));
  EXPECT_EQ(cmds(ship_state_enable(0, SHIPS_TF, 10)), (std::vector<int>{1051, 1052, 1054, 1056}));
  EXPECT_EQ(cmds(ship_state_enable(0, SHIPS_TF, 12)), (std::vector<int>{1051, 1052, 1054, 1056, 1058}));
  // Send home: scenario kind 2, a base list, the ship in base 27.
  fx::base(27);
  flfx::base_ship(27, 30, KIND_WARSHIP, 0);
  EXPECT_EQ(cmds(ship_state_enable(0, SHIPS_BASE, 30)), (std::vector<int>{1051, 1052}));
  // The same ship in the same base gains 1059 from the scenario kind alone.
  campaign().date.scn_kind = 2;
  EXPECT_EQ(cmds(ship_state_enable(0, SHIPS_BASE, 30)), (std::vector<int>{1051, 1052, 1059}));
  // The Allied side: only the sheet, and only while the option allows.
  campaign().level.enemy_knowledge = 1;
  // Mask 1 is bit 0, command 1051.
  EXPECT_EQ(ship_state_enable(1, SHIPS_TF, 11), 1u);
  campaign().level.enemy_knowledge = 2;
  EXPECT_EQ(ship_state_enable(1, SHIPS_TF, 11), 0u);
}

TEST_F(FleetTest, OrderMenuOnABaseRosterOffersFuelButNotLeaveOrGoods) {
  fx::base(7);
  flfx::base_ship(7, 20, KIND_CARRIER, 1);
  flfx::base_ship(7, 21, KIND_MERCHANT, 2);
  // In this menu the bits count from 1105, not from 1051 as in the ship state window.
  auto on = [](unsigned mask, int id) { return ((mask >> (id - 1105)) & 1u) != 0; };
  const unsigned cv = com38_enable(SHIPS_BASE, 20);
  EXPECT_TRUE(on(cv, 1108));
  EXPECT_TRUE(on(cv, 1109));
  EXPECT_TRUE(on(cv, 1110));
  EXPECT_TRUE(on(cv, 1113));
  EXPECT_FALSE(on(cv, 1107));
  const unsigned ms = com38_enable(SHIPS_BASE, 21);
  EXPECT_FALSE(on(ms, 1111));
  EXPECT_FALSE(on(ms, 1108));
  EXPECT_FALSE(on(ms, 1110));
}

TEST_F(FleetTest, EnemyInformationLevels) {
  struct Case {
    int level;
    bool type, cls, name, columns;
  };
  // A higher level hides more: the name goes at 2, class and columns at 3, the type at 4. Levels 0
  // and 1 show the same.
  const Case cases[] = {{0, true, true, true, true},
                        {1, true, true, true, true},
                        {2, true, true, false, true},
                        {3, true, false, false, false},
                        {4, false, false, false, false}};
  for (const Case& c : cases) {
    campaign().level.enemy_knowledge = c.level;
    const ShipStateVisible v = ship_state_visible(1);
    EXPECT_EQ(v.type, c.type) << c.level;
    EXPECT_EQ(v.cls, c.cls) << c.level;
    EXPECT_EQ(v.name, c.name) << c.level;
    EXPECT_EQ(v.columns, c.columns) << c.level;
  }
}

TEST_F(FleetTest, HeavyOilInThousandsUpToCapacityOrTheBase) {
  fx::base(7);
  SHIP_DATA& s = flfx::base_ship(7, 20, KIND_WARSHIP, 0);
  s.heavy_oil = 100000;
  bs_data_get(7).stock[GOODS_HEAVY_OIL] = 250;
  ReloadRange r = ship_oil_range(20, 7);
  // The ship counts single units and the base thousands: 100000 is 100. With 250 at the base the
  // most is 100 + 250 = 350; with 900 the tank's 500 is the limit.
  EXPECT_EQ(r.current, 100);
  EXPECT_EQ(r.maximum, 350);
  bs_data_get(7).stock[GOODS_HEAVY_OIL] = 900;
  r = ship_oil_range(20, 7);
  EXPECT_EQ(r.maximum, 500);
  ship_oil_set(20, 7, 40);
  EXPECT_EQ(+s.heavy_oil, 40000);
  // Going down from 100 to 40 gives 60 back to the base: 900 + 60.
  EXPECT_EQ(+bs_data_get(7).stock[GOODS_HEAVY_OIL], 960);
}

TEST_F(FleetTest, GasolineNeverAboveTwelveBits) {
  fx::base(7);
  SHIP_DATA& s = flfx::base_ship(7, 20, KIND_WARSHIP, 4);
  // The gasoline shares its word with another bit. It is set beforehand to show that storing the
  // full twelve-bit value leaves it alone.
  s.gas_word = static_cast<u16>(s.gas_word | 0x8000);
  bs_data_get(7).stock[GOODS_GASOLINE] = 9000;
  // The class could hold 5000 and the base has 9000, but twelve bits end at 4095.
  EXPECT_EQ(ship_gas_range(20, 7).maximum, 4095);
  ship_gas_set(20, 7, 4095);
  EXPECT_EQ(+s.get_gasoline(), 4095u);
  EXPECT_EQ(+s.get_BELONG(), static_cast<unsigned>(BEL_BASE));
  EXPECT_TRUE(s.gas_word & 0x8000);
  EXPECT_EQ(+bs_data_get(7).stock[GOODS_GASOLINE], 9000 - 4095);
}

TEST_F(FleetTest, GoodsReloadCancelledLeavesShipAndBaseByteIdentical) {
  fx::base(7);
  SHIP_DATA& s = flfx::base_ship(7, 20, KIND_MERCHANT, 2);
  s.set_cargo_kind(GOODS_IRON);
  s.cargo = 1000;
  // Ten below the cap, so unloading 1000 is cut off at the cap. A cancel that merely took 1000
  // away again would leave the base short; the saved amounts must be restored.
  bs_data_get(7).stock[GOODS_IRON] = STOCK_CAP - 10;
  const SHIP_DATA ship_before = s;
  const BS_DATA base_before = bs_data_get(7);
  const GoodsReload g = goods_reload_begin(7, 20);
  EXPECT_EQ(+bs_data_get(7).stock[GOODS_IRON], STOCK_CAP);
  // 0 means cancelled. The records are compared whole, so a stray change in any other field would
  // show as well.
  goods_reload_finish(g, 0);
  EXPECT_EQ(std::memcmp(&s, &ship_before, sizeof s), 0);
  EXPECT_EQ(std::memcmp(&bs_data_get(7), &base_before, sizeof(BS_DATA)), 0);
}

TEST_F(FleetTest, GoodsReloadOfTheSameKindAtTheCapLosesNothing) {
  fx::base(7);
  SHIP_DATA& s = flfx::base_ship(7, 20, KIND_MERCHANT, 2);
  s.set_cargo_kind(GOODS_IRON);
  s.cargo = 1000;
  bs_data_get(7).stock[GOODS_IRON] = STOCK_CAP - 10;
  const GoodsReload g = goods_reload_begin(7, 20);
  cargo_choose(20, GOODS_IRON, 400);
  goods_reload_finish(g, 1);
  // Taking 400 from the capped stock would leave it 400 short. The result is worked out from the
  // stock before unloading: cap - 10 + 600 is over the cap, so the cap stands.
  EXPECT_EQ(+bs_data_get(7).stock[GOODS_IRON], STOCK_CAP);  // min(cap, before + 1000 - 400)
  EXPECT_EQ(+s.cargo, 400);
  // Another kind: the old cargo back, the new one taken.
  bs_data_get(7).stock[GOODS_FOOD] = 500;
  const GoodsReload h = goods_reload_begin(7, 20);
  cargo_choose(20, GOODS_FOOD, 300);
  goods_reload_finish(h, 1);
  // 500 less the 300 loaded; choosing nothing further down brings the 300 back.
  EXPECT_EQ(+bs_data_get(7).stock[GOODS_FOOD], 200);
  // Nothing chosen: the ship empty, kind 13.
  const GoodsReload k = goods_reload_begin(7, 20);
  cargo_choose(20, GOODS_NONE, 0);
  goods_reload_finish(k, 1);
  EXPECT_EQ(s.cargo_goods(), GOODS_NONE);
  EXPECT_EQ(+bs_data_get(7).stock[GOODS_FOOD], 500);
}

TEST_F(FleetTest, LastShipLeavingDissolvesTheFleet) {
  TF_DATA& f = fx::fleet(0, 2);
  f.port = 7;
  fx::base(7);
  flfx::tf_ship(2, 10, KIND_WARSHIP, 0);
  EXPECT_TRUE(ship_leave_fleet(2, SHIPS_TF, 10));
  EXPECT_EQ(+f.exists, 0);
  // The ship joins the warship list of the base the fleet lay in.
  EXPECT_EQ(+bs_data_get(7).list_head[1], 10);
}

TEST_F(FleetTest, SendHomeMovesTheShipFromBase27ToTheYard) {
  fx::base(27);
  fx::base(28);
  flfx::base_ship(27, 30, KIND_WARSHIP, 0);
  EXPECT_EQ(com62_yard_base(1105), 141);
  EXPECT_EQ(com62_yard_base(1108), 81);
  EXPECT_EQ(com62_yard_base(-1), -1);
  // Button 1107 stands for base 28. The ship's own record has to follow its move between the two
  // lists.
  EXPECT_TRUE(ship_send_home(30, 1107));
  EXPECT_EQ(+bs_data_get(27).list_head[1], -1);
  EXPECT_EQ(+bs_data_get(28).list_head[1], 30);
  EXPECT_EQ(+ship_data_get(0, 30).BEL_VAL, 28);
}

// ---- split and merge -------------------------------------------------------------

TEST_F(FleetTest, SplitMovesTheMarkedShipsAndKeepsTheOrderFlag) {
  TF_DATA& f = sea_fleet();
  f.acted = 1;
  flfx::tf_ship(2, 12, KIND_MERCHANT, 2);
  EXPECT_EQ(com21_candidates(2, FLEET_TF), (std::vector<int>{11, 10, 12}));
  const SplitColumn all = com21_column(com21_candidates(2, FLEET_TF));
  EXPECT_EQ(all.carriers, 1);
  EXPECT_EQ(all.warships, 1);
  EXPECT_EQ(all.merchants, 1);
  // 40 for the carrier, 20 for the destroyer and 10 for the transport.
  EXPECT_EQ(all.size, 70);
  // The target slot must be inactive beforehand; the split brings it to life with the old fleet's
  // position and order flag.
  fx::fleet(0, 6).exists = 0;
  com21_apply(2, 6, FLEET_TF, {11, 12});
  const TF_DATA& n = campaign().tf[0][6];
  EXPECT_EQ(+n.exists, 1);
  EXPECT_EQ(+n.x, kX);
  EXPECT_EQ(+n.y, kY);
  EXPECT_EQ(+n.acted, 1);
  EXPECT_EQ(com21_candidates(6, FLEET_TF), (std::vector<int>{11, 12}));
  EXPECT_EQ(com21_candidates(2, FLEET_TF), (std::vector<int>{10}));
  // Both halves stand on the same point, so they can be merged again at once.
  EXPECT_TRUE(com_ship_merge_partner(2));
}

TEST_F(FleetTest, MergeMovesEveryShipClearsPursuersAndRehomesFormations) {
  sea_fleet();
  TF_DATA& t = fx::fleet(0, 5);
  t.x = kX;
  t.y = kY;
  flfx::tf_ship(5, 13, KIND_WARSHIP, 0);
  // An enemy task force and a submarine fleet pursue fleet 2. Once it has dissolved, their pursuit
  // must end, or they would chase a slot that another fleet may take later.
  campaign().tf[1][3].pursue_side = 0;
  campaign().tf[1][3].pursue_index = 2;
  campaign().sf[1][1].pursue_side = 0;
  campaign().sf[1][1].pursue_index = 2;
  // A formation whose home is fleet 2; after the merge it has to return to fleet 5, where its
  // carrier now is.
  AF_DATA& af = campaign().af[0][4];
  af.exists = 1;
  af.home_kind = 1;
  af.home_index = 2;
  EXPECT_EQ(com61_candidates(2), (std::vector<int>{5}));
  EXPECT_TRUE(com61_confluence(2, 5));
  EXPECT_EQ(com21_candidates(5, FLEET_TF), (std::vector<int>{11, 10, 13}));
  EXPECT_EQ(+campaign().tf[0][2].exists, 0);
  EXPECT_EQ(+campaign().tf[1][3].pursue_index, -1);
  EXPECT_EQ(+campaign().sf[1][1].pursue_side, -1);
  EXPECT_EQ(+af.home_index, 5);
}

TEST_F(FleetTest, MergeStopsAtAShipThatDoesNotLeave) {
  sea_fleet();
  TF_DATA& t = fx::fleet(0, 5);
  t.x = kX;
  t.y = kY;
  // The warship's record names another fleet: the move refuses it.
  ship_data_get(0, 10).BEL_VAL = 9;
  platform::debug_log_clear();
  EXPECT_FALSE(com61_confluence(2, 5));
  EXPECT_EQ(+campaign().tf[0][2].exists, 1);
  // Ships move one by one with carriers first, so ship 11 has already changed fleets when ship 10
  // is refused. It stays there, and fleet 2 lives on with the ship that did not leave.
  EXPECT_EQ(com21_candidates(2, FLEET_TF), (std::vector<int>{10}));
  EXPECT_EQ(com21_candidates(5, FLEET_TF), (std::vector<int>{11}));
  const auto& log = platform::debug_log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "ERROR ClsDlgCOM61::Confluence()");
}

// ---- land-battle force -----------------------------------------------------------

TEST_F(FleetTest, LandForceFromABaseOrTheFleetsTransports) {
  fx::base(7).troops[0] = 200;
  bs_data_get(7).stock[GOODS_AMMO] = 5000;
  bs_data_get(7).stock[GOODS_FOOD] = 800;
  const LandForce b = com10_available(7, 0);
  EXPECT_EQ(b.units, 200);
  EXPECT_EQ(b.ammo, 5000);
  EXPECT_EQ(b.food, 800);
  sea_fleet();
  SHIP_DATA& t1 = flfx::tf_ship(2, 12, KIND_MERCHANT, 2);
  t1.set_cargo_kind(GOODS_COMBAT);
  t1.cargo = 3;
  SHIP_DATA& t2 = flfx::tf_ship(2, 13, KIND_MERCHANT, 2);
  t2.set_cargo_kind(GOODS_AMMO);
  t2.cargo = 900;
  // The second argument says where the force comes from, 0 a base and 1 a fleet. A fleet's force
  // is the sum of its transports' cargo by kind; none carries food, so food is 0.
  const LandForce f = com10_available(2, 1);
  EXPECT_EQ(f.units, 3);
  EXPECT_EQ(f.ammo, 900);
  EXPECT_EQ(f.food, 0);
  LAND_ORDER& o = campaign().land_order[0][0];
  o.troops = 3;
  EXPECT_FALSE(com10_complete(0));
  // Without supply, troops alone make the force complete. With no troops it stays incomplete even
  // then.
  campaign().level.supply = 0;
  EXPECT_TRUE(com10_complete(0));
  o.troops = 0;
  EXPECT_FALSE(com10_complete(0));
}

// ---- base information ------------------------------------------------------------

TEST_F(FleetTest, BaseInformationCells) {
  fx::base(50, 2);
  bs_seen_mask[50 / 16] = 0;
  EXPECT_FALSE(com19_reconnoitred(50));
  bs_seen_mask[50 / 16] = static_cast<u16>(1u << (50 % 16));
  EXPECT_TRUE(com19_reconnoitred(50));
  // The text is five characters wide with one dash for each digit: 99 gives two and 10000 fills
  // it. -1 gives a single dash.
  EXPECT_STREQ(com19_port_dashes(-1), "    -");
  EXPECT_STREQ(com19_port_dashes(99), "   --");
  EXPECT_STREQ(com19_port_dashes(1000), " ----");
  EXPECT_STREQ(com19_port_dashes(10000), "-----");
  // A type into an empty stack brings one aircraft, on the confirmed input only.
  EXPECT_EQ(com19_cell_range(50, 21).current, 0);
  EXPECT_EQ(com19_cell_range(50, 21).maximum, 82);
  // Cell 21 is the type of stack 0 and cell 37 its count, so the aircraft brought by the type can
  // be changed afterwards.
  com19_cell_set(50, 21, 7);
  EXPECT_EQ(+bs_data_get(50).ac[0].type, 7);
  EXPECT_EQ(+bs_data_get(50).ac[0].count[0], 1);
  com19_cell_set(50, 37, 1000);
  EXPECT_EQ(+bs_data_get(50).ac[0].count[0], 1000);
  bs_data_get(50).af_cap_full = 60;
  // The limit of cell 16 follows the base's full capacity, which is why it is set first.
  EXPECT_EQ(com19_cell_range(50, 16).maximum, 60);
  com19_cell_set(50, 19, 77);
  EXPECT_EQ(+bs_data_get(50).troops[1], 77);
  bs_seen_mask[50 / 16] = 0;
}

// ---- disband, scrapping, retreat -------------------------------------------------

TEST_F(FleetTest, ScrappingTakesTheLastCountsFirstAndGivesMaterialsBack) {
  fx::base(7);
  AC_TYPE& t = fx::ac_type(0, 5, 0, 0);
  t.iron = 3;
  t.aluminium = 2;
  AC_STACK& st = bs_data_get(7).ac[0];
  fx::stack(st, 5, 3);
  // Scrapping five takes the four at index 6 first and then one of the three at index 0, leaving
  // two. The base gets 5 x 3 iron and 5 x 2 aluminium.
  st.count[6] = 4;
  com23_scrap(7, 0, 5);
  EXPECT_EQ(+st.count[6], 0);
  EXPECT_EQ(+st.count[0], 2);
  EXPECT_EQ(+bs_data_get(7).stock[GOODS_IRON], 15);
  EXPECT_EQ(+bs_data_get(7).stock[GOODS_ALUMINIUM], 10);
  fx::stack(bs_data_get(7).ac[1], 5, 4);
  com23_scrap(7, 0, 2);
  // The emptied stack leaves a gap at index 0, and the second stack moves up only with the packing
  // call.
  EXPECT_EQ(+st.type, 255);
  bs_ac_stack_pack(7);
  EXPECT_EQ(+bs_data_get(7).ac[0].type, 5);
  EXPECT_EQ(+bs_data_get(7).ac[0].count[0], 4);
  EXPECT_EQ(+bs_data_get(7).ac[1].type, 255);
}

TEST_F(FleetTest, DisbandLowersTheUnits) {
  fx::base(7).troops[0] = 9;
  // These are the units that remain, not the units to remove: zero disbands all nine.
  const int counts[3] = {0, 0, 0};
  com22_apply(7, counts);
  EXPECT_EQ(+bs_data_get(7).troops[0], 0);
}

TEST_F(FleetTest, RetreatMovesTheGarrisonWithCaps) {
  BS_DATA& l = fx::base(7);
  BS_DATA& d = fx::base(8);
  l.troops[0] = 100;
  d.troops[0] = 200;
  l.stock[GOODS_FOOD] = 999000;
  d.stock[GOODS_FOOD] = 5000;
  l.fighter_crew[2] = 40;
  campaign().level.aircrew = 0;
  garrison_retreat_move(7, 8);
  // 200 + 100 would be 300, but a unit count stops at 255. The excess is not left behind: the old
  // base ends with 0.
  EXPECT_EQ(+d.troops[0], 255);
  EXPECT_EQ(+l.troops[0], 0);
  EXPECT_EQ(+d.stock[GOODS_FOOD], STOCK_CAP);
  EXPECT_EQ(+l.stock[GOODS_FOOD], 0);
  EXPECT_EQ(+l.fighter_crew[2], 40);
  // Air crews move only while this option is on, so the first call left all 40 where they were.
  campaign().level.aircrew = 1;
  garrison_retreat_move(7, 8);
  EXPECT_EQ(+d.fighter_crew[2], 40);
  EXPECT_EQ(+l.fighter_crew[2], 0);
  const int cands[5] = {8, 255, 255, 255, 255};
  EXPECT_EQ(retreat_candidate_count(cands), 1);
}

// ---- a ship's cargo --------------------------------------------------------------

TEST_F(FleetTest, CargoCapacitiesFollowTheScenarioMerchantClasses) {
  // Scenario 00's first merchant class is 60: its transports carry 2 units
  // and 36,000; other transports 3 and 45,000; the tanker class first + 2.
  campaign().first_merchant_class[0] = 60;
  fx::ship_class(0, 60, TYPE_TRANSPORT, 10);
  fx::ship_class(0, 61, TYPE_TRANSPORT, 14);
  fx::ship_class(0, 62, TYPE_TANKER, 12);
  fx::ship_class(0, 85, TYPE_TRANSPORT, 10);
  // The base holds more than any of these ships can load, so the results show the ships' capacity
  // and not the stock.
  fx::base(7).troops[0] = 9;
  bs_data_get(7).stock[GOODS_IRON] = 100000;
  bs_data_get(7).stock[GOODS_HEAVY_OIL] = 100000;
  flfx::base_ship(7, 950, KIND_MERCHANT, 60);
  flfx::base_ship(7, 951, KIND_MERCHANT, 61);
  flfx::base_ship(7, 952, KIND_MERCHANT, 62);
  flfx::base_ship(7, 953, KIND_MERCHANT, 85);
  EXPECT_EQ(cargo_row_max(950, 7, GOODS_COMBAT, 0), 2);
  EXPECT_EQ(cargo_row_max(950, 7, GOODS_IRON, 0), 36000);
  EXPECT_EQ(cargo_row_max(951, 7, GOODS_COMBAT, 0), 3);
  EXPECT_EQ(cargo_row_max(953, 7, GOODS_IRON, 0), 45000);
  EXPECT_EQ(cargo_row_max(952, 7, GOODS_HEAVY_OIL, 0), 36000);
  // No holding: inert in base mode, the capacity in leg mode.
  EXPECT_EQ(cargo_row_max(950, 7, GOODS_CONSTRUCTION, 0), 0);
  EXPECT_EQ(cargo_row_max(950, 7, GOODS_CONSTRUCTION, 1), 2);
}

TEST_F(FleetTest, CargoRowsWithoutSupplyAndTheStartValue) {
  campaign().level.supply = 0;
  // Without supply, some rows of each list stop answering; once supply is on again, row 5 of the
  // second list answers too.
  EXPECT_TRUE(cargo_row_answers(true, 0));
  EXPECT_FALSE(cargo_row_answers(true, 1));
  EXPECT_TRUE(cargo_row_answers(true, 3));
  EXPECT_TRUE(cargo_row_answers(false, 2));
  EXPECT_FALSE(cargo_row_answers(false, 3));
  EXPECT_TRUE(cargo_row_answers(false, 10));
  campaign().level.supply = 1;
  EXPECT_TRUE(cargo_row_answers(false, 5));
  fx::base(7);
  SHIP_DATA& s = flfx::base_ship(7, 950, KIND_MERCHANT, 2);
  s.set_cargo_kind(GOODS_IRON);
  s.cargo = 1000;
  // The input starts from what the ship already carries of that kind and from 0 for any other.
  EXPECT_EQ(cargo_start(950, GOODS_IRON), 1000);
  EXPECT_EQ(cargo_start(950, GOODS_COAL), 0);
  s.set_cargo_kind(63);
  cargo_kind_normalise(950);
  // A kind outside the goods table becomes 13, an empty ship.
  EXPECT_EQ(+s.get_cargo_kind(), 13u);
}

TEST_F(FleetTest, ScoutSlotUsed) {
  TF_DATA& f = fx::fleet(0, 1);
  EXPECT_FALSE(scout_slot_used(f.scout));
  // State 0 already counts as used, so an unused slot must hold another value. Using slot 11 shows
  // that the search goes past the first slots.
  f.scout[11].state = 0;
  EXPECT_TRUE(scout_slot_used(f.scout));
}

}  // namespace
