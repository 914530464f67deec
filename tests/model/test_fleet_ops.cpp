/*
 * Exercises the fleet operations against the global campaign state: forming fleets, loading ships
 * from a base, moving them between fleets and landing them again. The fixture builds two bases and
 * a set of ship classes with round fuel figures, and the tests then place ships by hand, call one
 * operation and read the resulting lists, stocks and owner fields. Ship lists and owner fields
 * have to agree, so the helpers set both before an operation runs. Dialogs and message boxes are
 * answered by a recording fixture, which lets the tests check what the player saw. The campaign
 * outlives a test, so it is emptied before each one and again inside several table loops.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "fleet_ops.h"
#include "platform/host.h"
#include "ship_list.h"
#include "support/dialog_fixtures.h"
#include "support/model_fixtures.h"

namespace {

constexpr int kBase = 3;        // Japanese
constexpr int kAlliedBase = 4;  // United States
// The transports and tankers take consecutive numbers starting at the first merchant class, which
// SetUp sets to kTransport1. kOther and kTanker share TYPE_TANKER yet are expected to hold 36000
// and 45000, so the type alone does not decide capacity and these indexes should not be reordered
// casually.
constexpr int kCarrier = 1, kDestroyer = 2, kTransport1 = 10, kTransport2 = 11, kOther = 12,
              kTanker = 13;

// Shared starting position for the tests. Side 0 is the player, who gets messages and questions;
// side 1 is run by the computer and is expected to be refused silently.
class FleetOps : public ::testing::Test {
 protected:
  // What the player was told or asked, in order.
  std::vector<std::string> shown() const { return dialogs_.told(); }
  // Records the dialogs and supplies the scripted answers. The record grows until it is cleared,
  // so a test that runs several cases must clear it or look only at the last entry.
  dlgfx::CommonDialogs dialogs_;

  // Also called directly from the table loops to give each case a fresh position, so it has to
  // undo whatever an earlier case left behind and cannot assume that TearDown ran in between.
  void SetUp() override {
    fx::empty_campaign();
    dialogs_.clear();
    // The responder is set through a free function and is not owned by the fixture, so it is reset
    // both here and in TearDown to keep one test's answers out of the next.
    platform::set_message_box_responder(nullptr);
    // With supply on, loading draws fuel from the base and a single returning ship gives it back.
    // Tests of the other setting switch it to 0 after this point.
    campaign().level.supply = 1;
    for (int side = 0; side < SIDES; ++side) {
      fuel(fx::ship_class(side, kCarrier, TYPE_CARRIER, 120, 28, 60), 800000, 300, 2500);
      // Ship oil is counted in thousandths of a base stock unit, gasoline one to one. Filling this
      // destroyer therefore costs a base 500000 / 1000 = 500 heavy oil and 200 gasoline, the
      // figures the loading tests rely on.
      fuel(fx::ship_class(side, kDestroyer, TYPE_DESTROYER, 30, 35), 500000, 200, 3000);
      fuel(fx::ship_class(side, kTransport1, TYPE_TRANSPORT, 20, 14), 100000, 0, 4000);
      fuel(fx::ship_class(side, kTransport2, TYPE_TRANSPORT, 22, 14), 100000, 0, 4000);
      fuel(fx::ship_class(side, kOther, TYPE_TANKER, 24, 14), 100000, 0, 4000);
      fuel(fx::ship_class(side, kTanker, TYPE_TANKER, 25, 15), 100000, 0, 4000);
      // Submarines have a class table of their own, so class 0 here does not clash with the
      // surface classes. A full boat costs the base 150 heavy oil and 50 gasoline.
      SUBM_CLASS& sub = fx::subm_class(side, 0, 40, 18);
      sub.oil_capacity = 150000;
      sub.gas_capacity = 50;
      sub.full_range = 6000;
      campaign().first_merchant_class[side] = kTransport1;
    }
    BS_DATA& b = fx::base(kBase, 0);
    b.x = 700;
    b.y = 400;
    b.stock[GOODS_HEAVY_OIL] = 10000;
    b.stock[GOODS_GASOLINE] = 10000;
    b.stock[GOODS_FOOD] = 50000;
    // Five units of the first troop kind and none of the others. The loading table needs that gap:
    // one construction unit already exceeds what the base has.
    b.troops[0] = 5;
    // The holder is given as 2 here, while the fleet and ship calls for the same side use index 1.
    fx::base(kAlliedBase, 2).stock[GOODS_HEAVY_OIL] = 10000;
  }
  void TearDown() override { platform::set_message_box_responder(nullptr); }

  // Gasoline and range are stored in 16 bits, so values passed here must stay within 32767; oil is
  // in the ship's own finer unit and needs the wider field.
  static void fuel(SHIP_CLASS& k, int oil, int gas, int range) {
    k.oil_capacity = oil;
    k.gas_capacity = static_cast<i16>(gas);
    k.full_range = static_cast<i16>(range);
  }
  // A ship lying in a base.
  static SHIP_DATA& docked(int side, int ship, int kind, int cls, int base) {
    SHIP_DATA& s = fx::ship(side, ship, kind, cls);
    // The record has to be set up before it is linked into the base's list. Loading looks for the
    // ship in that list and refuses one it does not find there.
    bs_ins(base, ship, side);
    return s;
  }
  // A ship in a fleet's list, owned by it.
  static SHIP_DATA& aboard(int side, int fleet, int ship, int kind, int cls) {
    SHIP_DATA& s = fx::ship(side, ship, kind, cls);
    // Slots from TF_COMBAT_MAX up belong to transport fleets, and their ships carry a different
    // owner kind. This mirrors what loading a ship into such a slot leaves behind, so later
    // operations start from a consistent ship.
    s.set_BELONG(fleet >= TF_COMBAT_MAX ? BEL_TRANSPORT : BEL_TF);
    s.BEL_VAL = static_cast<u8>(fleet);
    tf_ins(fleet, ship, side);
    return s;
  }
  static BS_DATA& base() { return bs_data_get(kBase); }
};

// ---- fleet_new ------------------------------------------------------------------

TEST_F(FleetOps, NewFleetTakesFirstFreeSlotAndDefaultName) {
  // The number in the default name counts from the start of the kind's own slot range. Transport
  // fleets begin at 15, so with 15 to 18 taken the next is slot 19 and the name says fifth. A gap
  // is filled first: with 0, 1 and 3 taken, slot 2 is chosen and named third.
  struct Case {
    int kind;
    std::vector<int> taken;
    int slot;
    const char* name;
  } cases[] = {
      {FLEET_NEW_TRANSPORT, {15, 16, 17, 18}, 19, "第五輸送艦隊"},
      {FLEET_NEW_TF, {}, 0, "第一艦隊"},
      {FLEET_NEW_TF, {0, 1, 3}, 2, "第三艦隊"},
      {FLEET_NEW_SF, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 14, "第十五潜水艦隊"},
      {FLEET_NEW_TRANSPORT, {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}, 29,
       "第十五輸送艦隊"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fx::empty_campaign();
    for (int t : c.taken) {
      // Submarine fleets live in a separate array, so their slot numbers overlap those of the task
      // forces without conflict.
      if (c.kind == FLEET_NEW_SF)
        fx::subfleet(0, t);
      else
        fx::fleet(0, t);
    }
    ASSERT_EQ(fleet_new(nullptr, c.kind), c.slot);
    const bool sf = c.kind == FLEET_NEW_SF;
    EXPECT_STREQ(sf ? campaign().sf[0][c.slot].name : campaign().tf[0][c.slot].name, c.name);
    // The caller forms the fleet; the slot is only prepared.
    EXPECT_EQ(sf ? +campaign().sf[0][c.slot].exists : +campaign().tf[0][c.slot].exists, 0);
    // The player was offered the default name to edit.
    ASSERT_FALSE(dialogs_.shown().empty());
    // The dialog record is not cleared between cases, so the newest entry is the one this case
    // produced.
    EXPECT_EQ(dialogs_.shown().back().template_id, IDD_MOJIINP);
    EXPECT_EQ(dialogs_.shown().back().text, c.name);
  }
}

TEST_F(FleetOps, NewFleetRefusedWhenFullCancelledOrUnknownKind) {
  struct Case {
    int kind;
    const char* text;
  } cases[] = {
      {FLEET_NEW_TF, "通常艦隊の数が多すぎます。これ以上を編成することはできません。"},
      {FLEET_NEW_SF, "潜水艦隊の数が多すぎます。これ以上編成することはできません。"},
      {FLEET_NEW_TRANSPORT, "輸送艦隊の数が多すぎます。これ以上編成することはできません。"},
  };
  // Each kind has 15 slots: 0 to 14 for task forces and for submarine fleets, 15 to 29 for
  // transports. The last case leaves just the transport range full, which is why the task force
  // request after the loop still gets slot 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    fx::empty_campaign();
    dialogs_.clear();
    for (int i = 0; i < 15; ++i) {
      if (c.kind == FLEET_NEW_SF)
        fx::subfleet(0, i);
      else
        fx::fleet(0, c.kind == FLEET_NEW_TF ? i : i + 15);
    }
    EXPECT_EQ(fleet_new(nullptr, c.kind), -1);
    EXPECT_EQ(shown(), std::vector<std::string>{c.text});
  }
  // Task forces full leave the transport fleets free, and the reverse.
  EXPECT_EQ(fleet_new(nullptr, FLEET_NEW_TF), 0);

  fx::empty_campaign();
  // Slot 0 is free here, so the refusal comes from declining the name dialog and not from a lack
  // of room.
  dialogs_.name_answer(false);
  EXPECT_EQ(fleet_new(nullptr, FLEET_NEW_TF), -1);
  EXPECT_EQ(fleet_new(nullptr, 3), -1);
}

// ---- tf_create / sf_create ---------------------------------------------------------

TEST_F(FleetOps, AlliedFleetsGetTheirFixedNames) {
  // Allied names depend on the slot and, for some slots, on the scenario kind. Slots 0 to 7 count
  // up as carrier fleets, and 8 and 9 start again at first and second as landing fleets. Slot 12
  // is the Thirteenth Fleet under kind 2 but the British Eastern Fleet under kind 0; slot 14
  // changes in the same way between kinds 2 and 3.
  struct Case {
    int fleet;
    int scn_kind;
    const char* name;
  } cases[] = {
      {0, 0, "第一機動艦隊"}, {7, 1, "第八機動艦隊"},  {8, 2, "第一上陸艦隊"},
      {9, 0, "第二上陸艦隊"}, {12, 2, "第十三艦隊"},   {12, 0, "英東洋艦隊"},
      {10, 2, "第十一艦隊"},  {14, 2, "第十五艦隊"},   {14, 3, "太平洋艦隊"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    campaign().date.scn_kind = static_cast<u8>(c.scn_kind);
    // The helper makes a fleet that already exists, so the flag is cleared to give tf_create an
    // unformed slot. The name "old" must not survive the call.
    fx::fleet(1, c.fleet, "old").exists = 0;
    tf_create(kAlliedBase, c.fleet, 1, 0);
    EXPECT_STREQ(campaign().tf[1][c.fleet].name, c.name);
  }
  fx::subfleet(1, 11, "old");
  sf_create(kAlliedBase, 11, 1, 0);
  EXPECT_STREQ(campaign().sf[1][11].name, "第十二潜水艦隊");
  // The player's fleets keep the name they were given.
  fx::fleet(0, 12, "mine");
  tf_create(kBase, 12, 0, 0);
  EXPECT_STREQ(campaign().tf[0][12].name, "mine");
}

TEST_F(FleetOps, CreatedFleetStandsAtItsSourceWithCountsFromItsLists) {
  // Fleet 2 is the source. Its position and marks are given distinct values so that a copied field
  // can be told from a default one.
  TF_DATA& src = fx::fleet(0, 2);
  src.acted = 1;
  src.raid_reported = 1;
  src.carried3 = 7;
  src.x = 1234;
  src.y = 567;
  TF_DATA& f = fx::fleet(0, 5);
  // Orders left over from an earlier fleet in this slot. Forming the fleet has to wipe them, or it
  // would start with another fleet's destination, route and scouts.
  f.exists = 0;
  f.stance = 6;
  f.dest = 9;
  f.port = 3;
  f.way[0] = WAYPOINT{10, 10};
  f.scout[4].state = 1;
  f.scout[4].radius = 300;
  // The scout owns an allocation in the campaign's member pool. Resetting the scout without
  // freeing it would leave the pool's live count above zero, which is checked below.
  f.scout[4].oad = campaign().members.alloc(2);
  // The ships are linked straight into the list with no counts updated, so the totals must come
  // from walking it. Ranges of 2000 and 2100 make the fleet's range 2000, the shorter of the two.
  for (int ship : {20, 21}) {
    fx::ship(0, ship, KIND_WARSHIP, kDestroyer).range = static_cast<u16>(ship * 100);
    ship_list_add(&f.list_head[KIND_WARSHIP], ship, 0);
  }

  // The last argument says what the first one is: 1 means a fleet index to split from, 0 a base
  // index.
  tf_create(2, 5, 0, 1);
  EXPECT_EQ(+f.exists, 1);
  EXPECT_EQ(+f.acted, 1);
  EXPECT_EQ(+f.raid_reported, 1);
  EXPECT_EQ(+f.carried3, 7);
  EXPECT_EQ(+f.x, 1234);
  EXPECT_EQ(+f.y, 567);
  EXPECT_EQ(+f.stance, 255);
  EXPECT_EQ(+f.target, 255);
  EXPECT_EQ(+f.dest, 255);
  EXPECT_EQ(+f.port, -1);
  EXPECT_EQ(+f.way[0].x, -1);
  EXPECT_EQ(+f.scout[4].state, -1);
  EXPECT_EQ(+f.scout[4].radius, 0);
  EXPECT_EQ(campaign().members.live(), 0u);
  EXPECT_EQ(+f.ships, 2);
  EXPECT_EQ(+f.range, 2000);
  EXPECT_EQ(+f.speed, 35);

  // Formed at a base: the base's place, no marks carried over.
  tf_create(kBase, 5, 0, 0);
  // The same slot is formed again, so these zeros show that the marks copied from fleet 2 are
  // cleared and not merely left unset.
  EXPECT_EQ(+f.acted, 0);
  EXPECT_EQ(+f.carried3, 0);
  EXPECT_EQ(+f.x, 700);
  EXPECT_EQ(+f.y, 400);

  SF_DATA& sf = fx::subfleet(0, 3);
  sf.exists = 0;
  sf.acted = 1;
  sf.target_prio = 2;
  sf_create(kBase, 3, 0, 0);
  EXPECT_EQ(+sf.exists, 1);
  EXPECT_EQ(+sf.acted, 0);
  EXPECT_EQ(+sf.target_prio, 255);
  EXPECT_EQ(+sf.x, 700);
  EXPECT_EQ(+sf.boats, 0);
}

// ---- loading from a base -------------------------------------------------------------

TEST_F(FleetOps, LoadedWarshipIsFuelledAndJoinsTheFleetList) {
  fx::fleet(0, 1);
  SHIP_DATA& s = docked(0, 30, KIND_WARSHIP, kDestroyer, kBase);
  // A gasoline amount of -1 asks for the class's full capacity, 200 for this destroyer.
  ASSERT_EQ(tf_ship_from_base(kBase, 1, 30, 0, -1), 0);
  EXPECT_EQ(+base().stock[GOODS_HEAVY_OIL], 10000 - 500);
  EXPECT_EQ(+base().stock[GOODS_GASOLINE], 10000 - 200);
  EXPECT_EQ(+s.heavy_oil, 500000);
  EXPECT_EQ(s.get_gasoline(), 200u);
  EXPECT_EQ(+s.range, 3000);
  EXPECT_EQ(s.get_BELONG(), unsigned{BEL_TF});
  EXPECT_EQ(+s.BEL_VAL, 1);
  EXPECT_EQ(+campaign().tf[0][1].list_head[KIND_WARSHIP], 30);
  EXPECT_EQ(+base().list_head[KIND_WARSHIP], -1);
  EXPECT_EQ(+campaign().tf[0][1].ships, 0);  // the caller counts

  // A transport fleet owns its ships as one; a given gasoline amount is
  // taken as asked.
  fx::fleet(0, 16);
  // This class has a gasoline capacity of 0, so the 40 loaded below shows that an explicit amount
  // is not limited by the class.
  SHIP_DATA& t = docked(0, 960, KIND_MERCHANT, kTransport2, kBase);
  ASSERT_EQ(tf_ship_from_base(kBase, 16, 960, 0, 40), 0);
  EXPECT_EQ(t.get_BELONG(), unsigned{BEL_TRANSPORT});
  EXPECT_EQ(t.get_gasoline(), 40u);
  EXPECT_EQ(+base().stock[GOODS_GASOLINE], 10000 - 200 - 40);
}

TEST_F(FleetOps, LoadingChecksCapacityStocksAndSupply) {
  // Each row changes one limit and sits on its edge where it can. Heavy oil cargo and the ship's
  // own fuel come from the same stock: 9901 + 100 is one more than the 10000 available, while 9900
  // + 100 just fits. The computer's gasoline row keeps the answer at yes, so its refusal shows the
  // question is never put to that side.
  struct Case {
    const char* what;
    int side, kind, cls, cargo_kind, cargo;
    int base_oil, base_gas;
    int gas_answer;  // answer to the gasoline question
    int result;
    const char* message;  // nullptr = none
  } cases[] = {
      {"oil short", 0, KIND_WARSHIP, kDestroyer, GOODS_NONE, 0, 499, 10000, IDYES, -1,
       "根拠地の重油が足りません。"},
      {"oil just enough", 0, KIND_WARSHIP, kDestroyer, GOODS_NONE, 0, 500, 10000, IDYES, 0,
       nullptr},
      {"computer side is not told", 1, KIND_WARSHIP, kDestroyer, GOODS_NONE, 0, 499, 10000, IDYES,
       -1, nullptr},
      {"gasoline short, stay", 0, KIND_WARSHIP, kDestroyer, GOODS_NONE, 0, 10000, 199, IDNO, -1,
       "ガソリンが不足しています。このまま出港しますか？"},
      {"gasoline short, sail", 0, KIND_WARSHIP, kDestroyer, GOODS_NONE, 0, 10000, 199, IDYES, 0,
       "ガソリンが不足しています。このまま出港しますか？"},
      {"computer never sails short", 1, KIND_WARSHIP, kDestroyer, GOODS_NONE, 0, 10000, 199, IDYES,
       -1, nullptr},
      {"first transport, 3 troops", 0, KIND_MERCHANT, kTransport1, GOODS_COMBAT, 3, 10000, 10000,
       IDYES, -1, "搭載能力超過！"},
      {"first transport, 2 troops", 0, KIND_MERCHANT, kTransport1, GOODS_COMBAT, 2, 10000, 10000,
       IDYES, 0, nullptr},
      {"other transport, 3 troops", 0, KIND_MERCHANT, kTransport2, GOODS_COMBAT, 3, 10000, 10000,
       IDYES, 0, nullptr},
      {"troops beyond the base", 0, KIND_MERCHANT, kTransport2, GOODS_CONSTRUCTION, 1, 10000,
       10000, IDYES, -1, "根拠地の物資が不足してます。"},
      {"tanker takes no troops", 0, KIND_MERCHANT, kTanker, GOODS_COMBAT, 1, 10000, 10000, IDYES,
       -1, "搭載能力超過！"},
      {"first transport, 36,001 food", 0, KIND_MERCHANT, kTransport1, GOODS_FOOD, 36001, 10000,
       10000, IDYES, -1, "搭載能力超過！"},
      {"other transport, 45,000 food", 0, KIND_MERCHANT, kTransport2, GOODS_FOOD, 45000, 10000,
       10000, IDYES, 0, nullptr},
      {"food beyond the base", 0, KIND_MERCHANT, kTransport2, GOODS_FOOD, 45000, 10000, 10000,
       IDYES, -1, "根拠地の物資が不足してます。"},
      {"first tanker class + 2 holds 36,000", 0, KIND_MERCHANT, kOther, GOODS_HEAVY_OIL, 36001,
       100000, 10000, IDYES, -1, "搭載能力超過！"},
      {"oil cargo counts into the oil needed", 0, KIND_MERCHANT, kTanker, GOODS_HEAVY_OIL, 9901,
       10000, 10000, IDYES, -1, "根拠地の重油が足りません。"},
      {"oil cargo and fuel", 0, KIND_MERCHANT, kTanker, GOODS_HEAVY_OIL, 9900, 10000, 10000, IDYES,
       0, nullptr},
      {"negative cargo", 0, KIND_MERCHANT, kTransport2, GOODS_FOOD, -5, 10000, 10000, IDYES, -1,
       "搭載能力超過！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilds the position for every row, since a successful load changes stocks, lists and the
    // ship itself.
    SetUp();
    const int base_idx = c.side == 0 ? kBase : kAlliedBase;
    BS_DATA& b = bs_data_get(base_idx);
    b.stock[GOODS_HEAVY_OIL] = c.base_oil;
    b.stock[GOODS_GASOLINE] = c.base_gas;
    // The food stock is picked by the word "beyond" in the row's label, so rewording a label can
    // change what is tested. With 44999 in stock, a cargo of 45000 fits the ship but not the base.
    b.stock[GOODS_FOOD] = std::strstr(c.what, "beyond") ? 44999 : 50000;
    b.troops[0] = 5;
    fx::fleet(c.side, 15);
    const int ship = 960;
    SHIP_DATA& s = docked(c.side, ship, c.kind, c.cls, base_idx);
    s.set_cargo_kind(c.cargo_kind);
    s.cargo = c.cargo;
    // Copied after docking, so the comparison on refusal covers the base's ship list as well as
    // its stocks.
    const BS_DATA before = b;
    dialogs_.answer_yes(c.gas_answer == IDYES);

    EXPECT_EQ(tf_ship_from_base(base_idx, 15, ship, c.side, -1), c.result);
    EXPECT_EQ(shown(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    if (c.result == -1) {
      // Nothing moved; only the cargo order is gone.
      EXPECT_EQ(std::memcmp(&b, &before, sizeof b), 0);
      EXPECT_EQ(+s.cargo, 0);
      EXPECT_EQ(s.get_cargo_kind(), unsigned{GOODS_NONE});
      EXPECT_EQ(s.get_BELONG(), unsigned{BEL_BASE});
    } else {
      EXPECT_EQ(+campaign().tf[side_of(c.side)][15].list_head[c.kind], ship);
      // Heavy oil rows lose the cargo plus the 100 units of fuel that a merchant class takes;
      // other goods lose the cargo alone.
      EXPECT_EQ(bs_stock_get(b, c.cargo_kind),
                bs_stock_get(before, c.cargo_kind) - c.cargo -
                    (c.cargo_kind == GOODS_HEAVY_OIL ? 100 : 0));
    }
  }
}

TEST_F(FleetOps, SailingShortTakesTheBaseGasolineAndSupplyOffMovesNoFuel) {
  fx::fleet(0, 0);
  // The destroyer wants 200, so the base falls 80 short. No answer is scripted, and the test
  // counts on the fixture agreeing to sail. The ship then takes the whole 120.
  base().stock[GOODS_GASOLINE] = 120;
  SHIP_DATA& s = docked(0, 40, KIND_WARSHIP, kDestroyer, kBase);
  ASSERT_EQ(tf_ship_from_base(kBase, 0, 40, 0, -1), 0);
  EXPECT_EQ(s.get_gasoline(), 120u);
  EXPECT_EQ(+base().stock[GOODS_GASOLINE], 0);

  // With supply off the ship gets no oil and the base loses none, yet the range is still set to
  // the class's full 4000. Cargo is handled apart from fuel and leaves the stock as usual.
  campaign().level.supply = 0;
  SHIP_DATA& t = docked(0, 961, KIND_MERCHANT, kTransport2, kBase);
  t.set_cargo_kind(GOODS_FOOD);
  t.cargo = 1000;
  const i32 oil = base().stock[GOODS_HEAVY_OIL];
  ASSERT_EQ(tf_ship_from_base(kBase, 0, 961, 0, -1), 0);
  EXPECT_EQ(+base().stock[GOODS_HEAVY_OIL], oil);
  EXPECT_EQ(+t.heavy_oil, 0);
  EXPECT_EQ(+base().stock[GOODS_FOOD], 49000);  // the cargo still leaves
  EXPECT_EQ(+t.range, 4000);

  // An empty cargo order carries nothing.
  SHIP_DATA& u = docked(0, 962, KIND_MERCHANT, kTransport2, kBase);
  u.set_cargo_kind(GOODS_FOOD);
  u.cargo = 0;
  ASSERT_EQ(tf_ship_from_base(kBase, 0, 962, 0, -1), 0);
  EXPECT_EQ(u.get_cargo_kind(), unsigned{GOODS_NONE});
}

TEST_F(FleetOps, LoadingRefusesShipsThatCannotJoin) {
  // The seventh Allied carrier.
  fx::fleet(1, 0);
  // Ships 0 to 5 are already in the fleet; ship 6 is the one being added.
  for (int i = 0; i < 6; ++i) aboard(1, 0, i, KIND_CARRIER, kCarrier);
  docked(1, 6, KIND_CARRIER, kCarrier, kAlliedBase);
  EXPECT_EQ(tf_ship_from_base(kAlliedBase, 0, 6, 1, -1), -1);
  // A Japanese fleet has no such limit.
  fx::fleet(0, 0);
  for (int i = 0; i < 6; ++i) aboard(0, 0, i, KIND_CARRIER, kCarrier);
  docked(0, 6, KIND_CARRIER, kCarrier, kBase);
  EXPECT_EQ(tf_ship_from_base(kBase, 0, 6, 0, -1), 0);
  EXPECT_TRUE(shown().empty());

  // A submarine is reported and takes nothing from the base.
  docked(0, 50, KIND_SUBMARINE, 0, kBase);
  // Taken once the submarine is docked, so the comparison also proves it was not unlinked from the
  // base.
  const BS_DATA before = base();
  EXPECT_EQ(tf_ship_from_base(kBase, 0, 50, 0, -1), -1);
  EXPECT_EQ(std::memcmp(&base(), &before, sizeof before), 0);
  ASSERT_EQ(platform::message_box_log().size(), 1u);
  EXPECT_EQ(platform::message_box_log()[0].caption, "ERROR");
  EXPECT_NE(platform::message_box_log()[0].text.find("Type is Default"), std::string::npos);

  // A ship lying elsewhere is not taken out of a list it is not in.
  fx::base(5, 0);
  // The ship lies in base 5 but is asked for from base 3, which has ample fuel. Membership is what
  // stops it.
  docked(0, 51, KIND_WARSHIP, kDestroyer, 5);
  EXPECT_EQ(tf_ship_from_base(kBase, 0, 51, 0, -1), -1);
  EXPECT_EQ(+bs_data_get(5).list_head[KIND_WARSHIP], 51);
}

TEST_F(FleetOps, SubmarineLoading) {
  fx::subfleet(0, 2);
  SHIP_DATA& s = docked(0, 60, KIND_SUBMARINE, 0, kBase);
  // Follows the same fuelling rules as surface ships, but a submarine fleet has a single list
  // instead of one per ship kind.
  ASSERT_EQ(sf_ship_from_base(kBase, 2, 60, 0, -1), 0);
  EXPECT_EQ(+s.heavy_oil, 150000);
  EXPECT_EQ(s.get_gasoline(), 50u);
  EXPECT_EQ(+s.range, 6000);
  EXPECT_EQ(s.get_BELONG(), unsigned{BEL_SF});
  EXPECT_EQ(+s.BEL_VAL, 2);
  EXPECT_EQ(+campaign().sf[0][2].list_head, 60);
  EXPECT_EQ(+base().list_head[KIND_SUBMARINE], -1);
  EXPECT_EQ(+base().stock[GOODS_HEAVY_OIL], 10000 - 150);

  // One unit below the 150 that a full boat needs.
  base().stock[GOODS_HEAVY_OIL] = 149;
  docked(0, 61, KIND_SUBMARINE, 0, kBase);
  EXPECT_EQ(sf_ship_from_base(kBase, 2, 61, 0, -1), -1);
  EXPECT_EQ(shown(), std::vector<std::string>{"根拠地の重油が足りません。"});

  // A surface ship is turned away before its cargo order is touched. This differs from
  // tf_ship_from_base, where a refused load drops the order.
  SHIP_DATA& w = docked(0, 62, KIND_WARSHIP, kDestroyer, kBase);
  w.set_cargo_kind(GOODS_FOOD);
  w.cargo = 5;
  EXPECT_EQ(sf_ship_from_base(kBase, 2, 62, 0, -1), -1);
  EXPECT_EQ(+w.cargo, 5);  // refused without a change
  EXPECT_EQ(+base().list_head[KIND_WARSHIP], 62);
}

// ---- moves between fleets ----------------------------------------------------------------

TEST_F(FleetOps, ShipMovesBetweenFleetsRecountBoth) {
  fx::fleet(0, 1);
  fx::fleet(0, 15);
  aboard(0, 1, 70, KIND_WARSHIP, kDestroyer).range = 3000;
  aboard(0, 1, 71, KIND_MERCHANT, kTransport2).range = 900;
  // A fleet's range is that of its shortest-ranged ship: 900 out of 3000 and 900. Once that ship
  // moves away the source must be worked out again and return to 3000.
  tf_range_calc(1, 0);
  ASSERT_EQ(+campaign().tf[0][1].range, 900);
  tf_ship_move(1, 15, 71, 0);
  const TF_DATA& from = campaign().tf[0][1];
  const TF_DATA& to = campaign().tf[0][15];
  EXPECT_EQ(+from.ships, 1);
  EXPECT_EQ(+from.range, 3000);
  EXPECT_EQ(+from.list_head[KIND_MERCHANT], -1);
  EXPECT_EQ(+to.ships, 1);
  EXPECT_EQ(+to.list_head[KIND_MERCHANT], 71);
  EXPECT_EQ(+ship_data_get(0, 71).BEL_VAL, 15);
  EXPECT_EQ(ship_data_get(0, 71).get_BELONG(), unsigned{BEL_TRANSPORT});

  // A ship the source fleet does not hold stays where it is.
  tf_ship_move(15, 1, 70, 0);
  EXPECT_EQ(+from.ships, 1);
  EXPECT_EQ(+from.list_head[KIND_WARSHIP], 70);

  fx::subfleet(0, 0);
  fx::subfleet(0, 1);
  SHIP_DATA& sub = fx::ship(0, 80, KIND_SUBMARINE, 0);
  // The aboard helper covers surface fleets, so the owner fields and the list entry are set by
  // hand for submarines.
  sub.set_BELONG(BEL_SF);
  sub.BEL_VAL = 0;
  sf_ins(0, 80, 0);
  sf_ship_move(0, 1, 80, 0);
  EXPECT_EQ(+campaign().sf[0][0].boats, 0);
  EXPECT_EQ(+campaign().sf[0][0].list_head, -1);
  EXPECT_EQ(+campaign().sf[0][1].boats, 1);
  EXPECT_EQ(+campaign().sf[0][1].list_head, 80);
  EXPECT_EQ(+sub.BEL_VAL, 1);
}

// ---- back to a base ----------------------------------------------------------------------

TEST_F(FleetOps, DisbandedFleetLandsFuelAndCargoWithCaps) {
  TF_DATA& f = fx::fleet(0, 16);
  f.stance = 6;
  f.x = 5;
  f.scout[0].state = 1;
  f.scout[0].oad = campaign().members.alloc(3);
  SHIP_DATA& w = aboard(0, 16, 90, KIND_WARSHIP, kDestroyer);
  // Lands as 12345 units after dividing by 1000 and dropping the rest. 995000 + 12345 would be
  // 1007345, so the stock stops at 999999.
  w.heavy_oil = 12345678;
  w.set_gasoline(100);
  w.range = 1000;
  SHIP_DATA& t = aboard(0, 16, 960, KIND_MERCHANT, kTransport2);
  t.set_cargo_kind(GOODS_COMBAT);
  t.cargo = 3;
  t.out_goods = GOODS_FOOD;
  t.out_amount = 700;
  SHIP_DATA& u = aboard(0, 16, 961, KIND_MERCHANT, kTransport2);
  u.set_cargo_kind(GOODS_IRON);
  u.cargo = 2000;
  base().stock[GOODS_HEAVY_OIL] = 995000;
  base().stock[GOODS_IRON] = 999000;
  // Troops are held in one byte. Three more would make 257 and wrap round to 1 without the cap at
  // 255.
  base().troops[0] = 254;
  campaign().level.supply = 0;  // fuel goes back whatever the option

  tf_disband_to_base(kBase, 16, 0);
  EXPECT_EQ(+base().stock[GOODS_HEAVY_OIL], 999999);
  EXPECT_EQ(+base().stock[GOODS_GASOLINE], 10100);
  EXPECT_EQ(+base().stock[GOODS_IRON], 999999);
  EXPECT_EQ(+base().troops[0], 255);
  for (SHIP_DATA* s : {&w, &t, &u}) {
    EXPECT_EQ(+s->heavy_oil, 0);
    EXPECT_EQ(s->get_gasoline(), 0u);
    EXPECT_EQ(+s->range, 0);
    EXPECT_EQ(s->get_BELONG(), unsigned{BEL_BASE});
    EXPECT_EQ(+s->BEL_VAL, kBase);
    EXPECT_EQ(s->get_cargo_kind(), unsigned{GOODS_NONE});
    EXPECT_EQ(+s->cargo, 0);
  }
  // The pending outbound order is dropped along with the cargo on board.
  EXPECT_EQ(+t.out_goods, GOODS_NONE);
  EXPECT_EQ(+t.out_amount, 0);
  EXPECT_EQ(list_count(base().list_head[KIND_MERCHANT], 0), 2);
  EXPECT_EQ(+base().list_head[KIND_WARSHIP], 90);
  EXPECT_EQ(+f.exists, 0);
  EXPECT_EQ(+f.stance, 255);
  EXPECT_EQ(+f.x, -1);
  EXPECT_EQ(+f.ships, 0);
  EXPECT_EQ(+f.scout[0].state, -1);
  // A disbanded fleet's scout radius is -1, whereas a newly formed one has 0.
  EXPECT_EQ(+f.scout[0].radius, -1);
  EXPECT_EQ(campaign().members.live(), 0u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(+f.list_head[k], -1);
}

TEST_F(FleetOps, DisbandedSubmarineFleetLandsItsBoats) {
  SF_DATA& f = fx::subfleet(0, 4);
  f.target_prio = 3;
  // Each boat's oil is converted by itself: 2500 gives 2 units, so the two land 4 and not the 5
  // their sum would give. Gasoline goes over whole, 7 + 7 = 14.
  for (int ship : {100, 101}) {
    SHIP_DATA& s = fx::ship(0, ship, KIND_SUBMARINE, 0);
    s.set_BELONG(BEL_SF);
    s.BEL_VAL = 4;
    s.heavy_oil = 2500;
    s.set_gasoline(7);
    sf_ins(4, ship, 0);
  }
  sf_disband_to_base(kBase, 4, 0);
  EXPECT_EQ(+base().stock[GOODS_HEAVY_OIL], 10004);
  EXPECT_EQ(+base().stock[GOODS_GASOLINE], 10014);
  EXPECT_EQ(list_count(base().list_head[KIND_SUBMARINE], 0), 2);
  EXPECT_EQ(+f.list_head, -1);
  EXPECT_EQ(+f.exists, 0);
  EXPECT_EQ(+f.boats, 0);
  EXPECT_EQ(+f.target_prio, 255);
  EXPECT_EQ(ship_data_get(0, 100).get_BELONG(), unsigned{BEL_BASE});

  // Never into a base the other side holds: the fleet stays whole.
  SF_DATA& g = fx::subfleet(0, 5);
  SHIP_DATA& s = fx::ship(0, 102, KIND_SUBMARINE, 0);
  s.set_BELONG(BEL_SF);
  s.BEL_VAL = 5;
  sf_ins(5, 102, 0);
  sf_disband_to_base(kAlliedBase, 5, 0);
  EXPECT_EQ(+g.list_head, 102);
  EXPECT_EQ(+g.exists, 1);
}

TEST_F(FleetOps, SingleShipToBase) {
  // With supply on, 3999 oil returns as 3 units and gasoline as 9. With it off the base gets
  // nothing, though the ship's tanks are emptied all the same. Disbanding a whole fleet differs:
  // it returns fuel under either setting.
  struct Case {
    int supply;
    int oil_back, gas_back;
  } cases[] = {{1, 3, 9}, {0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.supply);
    SetUp();
    // Has to follow SetUp, which turns supply back on.
    campaign().level.supply = static_cast<i16>(c.supply);
    fx::fleet(0, 2);
    SHIP_DATA& t = aboard(0, 2, 970, KIND_MERCHANT, kTransport2);
    t.heavy_oil = 3999;
    t.set_gasoline(9);
    t.set_cargo_kind(GOODS_FOOD);
    t.cargo = 100;
    ASSERT_EQ(tf_ship_to_base(0, 2, kBase, 970), 0);
    EXPECT_EQ(+base().stock[GOODS_HEAVY_OIL], 10000 + c.oil_back);
    EXPECT_EQ(+base().stock[GOODS_GASOLINE], 10000 + c.gas_back);
    EXPECT_EQ(+base().stock[GOODS_FOOD], 50100);  // cargo is unloaded either way
    EXPECT_EQ(+t.heavy_oil, 0);
    EXPECT_EQ(t.get_gasoline(), 0u);
    EXPECT_EQ(+campaign().tf[0][2].list_head[KIND_MERCHANT], -1);
    EXPECT_EQ(+base().list_head[KIND_MERCHANT], 970);
    EXPECT_EQ(t.get_BELONG(), unsigned{BEL_BASE});
  }

  // A transport fleet does not give single ships back.
  fx::fleet(0, 15);
  SHIP_DATA& t = aboard(0, 15, 971, KIND_MERCHANT, kTransport2);
  t.heavy_oil = 5000;
  EXPECT_EQ(tf_ship_to_base(0, 15, kBase, 971), -1);
  EXPECT_EQ(+t.heavy_oil, 5000);
  EXPECT_EQ(+campaign().tf[0][15].list_head[KIND_MERCHANT], 971);

  // The last row left supply off. That row also returned no fuel, so the stock is still 10000 and
  // the boat's 7000 brings it to 10007.
  campaign().level.supply = 1;
  fx::subfleet(0, 0);
  SHIP_DATA& sub = fx::ship(0, 110, KIND_SUBMARINE, 0);
  sub.set_BELONG(BEL_SF);
  sub.BEL_VAL = 0;
  sub.heavy_oil = 7000;
  sf_ins(0, 110, 0);
  ASSERT_EQ(sf_ship_to_base(0, 0, kBase, 110), 0);
  EXPECT_EQ(+base().stock[GOODS_HEAVY_OIL], 10007);
  EXPECT_EQ(+base().list_head[KIND_SUBMARINE], 110);
  EXPECT_EQ(+campaign().sf[0][0].list_head, -1);
}

// ---- stocks and capacities ------------------------------------------------------------

TEST_F(FleetOps, GoodsAddCapsStocksAndTroops) {
  // The capped flag reports that something was lost, not that the limit was reached: 999990 + 9
  // lands exactly on 999999 and gives 0, while 250 + 10 troops is cut to 255 and gives 1.
  struct Case {
    int code, start, amount, expect, capped;
  } cases[] = {
      {GOODS_MAINTENANCE, 250, 10, 255, 1}, {GOODS_COMBAT, 0, 3, 3, 0},
      {GOODS_CONSTRUCTION, 255, 0, 255, 0}, {GOODS_CRUDE, 999990, 20, 999999, 1},
      {GOODS_GASOLINE, 999990, 9, 999999, 0}, {GOODS_HEAVY_OIL, 0, 5, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Sets the base up afresh for each row; the check that the other goods are 0 depends on it,
    // because SetUp had stocked this base.
    BS_DATA& b = fx::base(kBase, 0);
    // Codes from GOODS_COMBAT up are troops, indexed from that code in their own array; lower
    // codes index the stocks directly.
    if (c.code >= GOODS_COMBAT)
      b.troops[c.code - GOODS_COMBAT] = static_cast<u8>(c.start);
    else
      b.stock[c.code] = c.start;
    EXPECT_EQ(bs_goods_add(kBase, c.code, c.amount), c.capped);
    EXPECT_EQ(bs_stock_get(b, c.code), c.expect);
    for (int other = 0; other <= GOODS_MAINTENANCE; ++other) {
      if (other != c.code) {
        EXPECT_EQ(bs_stock_get(b, other), 0) << other;
      }
    }
  }
  // Codes that name no stock must be ignored without writing past either array, so the whole
  // record is compared.
  const BS_DATA before = fx::base(kBase, 0);
  EXPECT_EQ(bs_goods_add(kBase, GOODS_NONE, 10), 0);
  EXPECT_EQ(bs_goods_add(kBase, 40, 10), 0);
  EXPECT_EQ(std::memcmp(&before, &bs_data_get(kBase), sizeof before), 0);
}

TEST_F(FleetOps, MerchantCapacityByClass) {
  // Capacity is looked up by side and class. Tankers carry no troops, and goods and troop limits
  // are separate figures, as the loading table also expects.
  struct Case {
    int cls, goods, troops;
  } cases[] = {{kTransport1, 36000, 2}, {kTransport2, 45000, 3}, {kOther, 36000, 0},
               {kTanker, 45000, 0}};
  for (const auto& c : cases) {
    const CargoCapacity cap = merchant_capacity(0, c.cls);
    EXPECT_EQ(cap.goods, c.goods) << c.cls;
    EXPECT_EQ(cap.troops, c.troops) << c.cls;
  }
}

}  // namespace
