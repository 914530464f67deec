#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign_state.h"
#include "record_hooks.h"
#include "land_aftermath.h"
#include "platform/host.h"
#include "random.h"
#include "ship_list.h"
#include "support/dialog_fixtures.h"
#include "support/model_fixtures.h"

namespace {

constexpr int kSource = 10, kTarget = 20;

class LandAftermath : public ::testing::Test {
 protected:
  // Answers the common dialogs and records what the player was told.
  dlgfx::CommonDialogs dialogs_;

  void SetUp() override {
    fx::empty_campaign();
    dialogs_.clear();
    campaign().level.supply = 1;
    fx::ship_class(0, 10, TYPE_TRANSPORT, 20, 14);
    fx::ship_class(1, 10, TYPE_TRANSPORT, 20, 14);
    fx::ship_class(1, 2, TYPE_DESTROYER, 30, 35);
  }
  static LAND_ORDER& order(int side, int slot, int source, int target, bool landing) {
    LAND_ORDER& o = campaign().land_order[side][slot];
    o = LAND_ORDER{};
    o.set_in_use(1);
    o.set_issued(1);
    o.set_landing(landing ? 1 : 0);
    o.set_source(source);
    o.set_target(target);
    return o;
  }
  // A merchant ship of the fleet carrying goods.
  static void cargo_ship(int side, int fleet, int ship, int goods, int amount) {
    SHIP_DATA& s = fx::ship(side, ship, KIND_MERCHANT, 10);
    s.set_cargo_kind(goods);
    s.cargo = amount;
    ship_list_add(&campaign().tf[side][fleet].list_head[KIND_MERCHANT], ship, side);
  }
  static const SHIP_DATA& ship(int side, int i) { return ship_data_get(side, i); }
};

TEST_F(LandAftermath, OrderSlotsAllocIssueClear) {
  LAND_ORDER* lo = campaign().land_order[0];
  // An order kept for the same source and target is found before free slots.
  order(0, 5, kSource, kTarget, false);
  EXPECT_EQ(land_order_alloc(kSource, kTarget, 0, 0), 5);
  // Otherwise the first free slot, filled in.
  const int slot = land_order_alloc(kSource, 30, 0, 0);
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(lo[0].get_source(), unsigned{kSource});
  EXPECT_EQ(lo[0].get_target(), 30u);

  // A cleared order that was issued stays taken until the turn advance.
  land_order_issue(0, 0);
  land_order_clear(0, 0);
  EXPECT_EQ(lo[0].get_in_use(), 0u);
  EXPECT_EQ(lo[0].get_issued(), 1u);
  EXPECT_EQ(lo[0].get_source(), 255u);
  EXPECT_EQ(lo[0].get_target(), 255u);
  EXPECT_EQ(land_order_alloc(kSource, 31, 0, 0), 1);

  // A source base taken this turn sends nothing unless forced.
  bs_data_get(kSource).captured = 1;
  EXPECT_EQ(land_order_alloc(kSource, 32, 0, 0), -1);
  // Allocation alone does not take the slot; the issue does.
  EXPECT_EQ(land_order_alloc(kSource, 32, 0, 1), 1);

  for (int i = 0; i < LAND_ORDER_MAX; ++i) order(1, i, 1, 2, false);
  EXPECT_EQ(land_order_alloc(3, 4, 1, 1), -1);
}

TEST_F(LandAftermath, IssueWithoutSupplyCarriesNoAmmunitionOrSupplies) {
  for (int supply : {0, 1}) {
    campaign().level.supply = static_cast<i16>(supply);
    LAND_ORDER& o = campaign().land_order[0][3];
    o = LAND_ORDER{};
    o.ammo = 500;
    o.supplies = 200;
    land_order_issue(3, 0);
    EXPECT_EQ(o.get_in_use(), 1u);
    EXPECT_EQ(o.get_issued(), 1u);
    EXPECT_EQ(+o.ammo, supply ? 500 : 0);
    EXPECT_EQ(+o.supplies, supply ? 200 : 0);
  }
}

TEST_F(LandAftermath, LossesAndWipeChargeTheSource) {
  // From a base.
  BS_DATA& src = fx::base(kSource, 0);
  src.troops[0] = 50;
  src.stock[GOODS_AMMO] = 1000;
  src.stock[GOODS_FOOD] = 300;
  LAND_ORDER& o = order(0, 0, kSource, kTarget, false);
  o.troops_start = 20;
  o.troops = 5;
  o.ammo_start = 400;
  o.ammo = 100;
  o.supplies = 250;
  land_order_loss(0, 0);
  EXPECT_EQ(+src.troops[0], 35);
  EXPECT_EQ(+src.stock[GOODS_AMMO], 700);
  EXPECT_EQ(+src.stock[GOODS_FOOD], 300);
  land_order_wipe(0, 0);
  EXPECT_EQ(+src.troops[0], 15);
  EXPECT_EQ(+src.stock[GOODS_AMMO], 300);
  EXPECT_EQ(+src.stock[GOODS_FOOD], 50);

  // From a landing fleet: the transports give up their cargo in list order.
  fx::fleet(0, 3);
  cargo_ship(0, 3, 950, GOODS_COMBAT, 2);
  cargo_ship(0, 3, 951, GOODS_AMMO, 250);
  cargo_ship(0, 3, 952, GOODS_COMBAT, 3);
  cargo_ship(0, 3, 953, GOODS_FOOD, 100);
  LAND_ORDER& l = order(0, 1, 3, kTarget, true);
  l.troops_start = 4;
  l.troops = 0;
  l.ammo_start = 100;
  l.ammo = 0;
  l.supplies = 60;
  land_order_wipe(1, 0);
  EXPECT_EQ(+ship(0, 950).cargo, 0);
  EXPECT_EQ(ship(0, 950).get_cargo_kind(), unsigned{GOODS_NONE});
  EXPECT_EQ(+ship(0, 952).cargo, 1);
  EXPECT_EQ(+ship(0, 951).cargo, 150);
  EXPECT_EQ(+ship(0, 953).cargo, 40);
}

TEST_F(LandAftermath, JapaneseCaptureOfAnAlliedBase) {
  kv::srand(7);
  BS_DATA& src = fx::base(kSource, 0);
  src.troops[0] = 40;
  src.stock[GOODS_AMMO] = 1000;
  src.stock[GOODS_FOOD] = 1000;
  BS_DATA& b = fx::base(kTarget, 2);
  b.kind = 2;
  b.troops[0] = 3;
  b.troops[1] = 4;
  b.troops[2] = 5;
  b.defences = 9;
  b.factory = 7;  // a shipyard: never sabotaged
  b.factory_cap = 100;
  b.port_cap = -1;
  b.af_cap = 80;
  b.stock[GOODS_AMMO] = 1000;
  b.stock[GOODS_FOOD] = 999990;
  b.fighter_crew[2] = 6;
  fx::ac_type(1, 4, 0, 0);
  fx::stack(b.ac[0], 4, 12);
  fx::ship(1, 30, KIND_WARSHIP, 2);
  bs_ins(kTarget, 30, 1);
  b.ships_in_port = 1;
  campaign().date.japan_held = 10;
  campaign().date.japan_kind2 = 2;
  LAND_ORDER& o = order(0, 0, kSource, kTarget, false);
  o.troops_start = 20;
  o.troops = 12;
  o.ammo_start = 300;
  o.ammo = 50;
  o.supplies = 100;

  bs_occupy(0, 0);
  EXPECT_EQ(+b.nation, 0);
  EXPECT_EQ(+b.captured, 1);
  EXPECT_EQ(+campaign().date.japan_held, 11);
  EXPECT_EQ(+campaign().date.japan_kind2, 3);
  EXPECT_EQ(+src.troops[0], 20);
  EXPECT_EQ(+src.stock[GOODS_AMMO], 700);
  EXPECT_EQ(+src.stock[GOODS_FOOD], 900);
  const LOSS_STAT& lost = campaign().loss[1][1];
  EXPECT_EQ(+lost.combat, 3);
  EXPECT_EQ(+lost.construction, 4);
  EXPECT_EQ(+lost.maintenance, 5);
  EXPECT_EQ(+lost.aircraft[0], 12);
  EXPECT_EQ(+lost.fighter_crew[2], 6);
  EXPECT_EQ(+lost.ships[TYPE_DESTROYER], 1);
  EXPECT_EQ(+campaign().loss[1][0].combat, 3);
  EXPECT_EQ(ship(1, 30).get_STATE(), unsigned{ST_SUNK});
  for (int k = 0; k < 4; ++k) EXPECT_EQ(+b.list_head[k], -1);
  EXPECT_EQ(+b.ships_in_port, 0);
  EXPECT_EQ(+b.factory_cap, 100);
  EXPECT_EQ(+b.defences, 0);
  EXPECT_EQ(+b.troops[0], 12);
  EXPECT_EQ(+b.troops[1], 0);
  EXPECT_EQ(+b.stock[GOODS_FOOD], 999999);
  EXPECT_GE(+b.stock[GOODS_AMMO], 50 + 300);
  EXPECT_LE(+b.stock[GOODS_AMMO], 50 + 990);
  EXPECT_GE(+b.stock[GOODS_HEAVY_OIL], 48750);
  EXPECT_LE(+b.stock[GOODS_HEAVY_OIL], 80600);
  EXPECT_GE(+b.stock[GOODS_GASOLINE], 80 * 75 / 10);
  EXPECT_LE(+b.stock[GOODS_GASOLINE], 80 * 124 / 10);
  EXPECT_EQ(+b.af_cap, 0);
  EXPECT_EQ(+b.ac[0].type, 255);
  EXPECT_EQ(+b.fighter_crew[2], 0);
}

TEST_F(LandAftermath, CaptureChangesTheEndCountsOnlyForCountedBases) {
  // The loader counts the map's bases of this scenario: a Japanese base of
  // kind 4 is not "held", kind 2 is Japan's, kind 1 the Allies'.
  struct Case {
    int target;
    unsigned scn_mask;
    int kind;
    int held, kind1, kind2;  // expected after a Japanese capture from 10 / 5 / 2
  } cases[] = {
      {kTarget, 7, 2, 11, 5, 3},
      {kTarget, 7, 1, 11, 4, 2},
      {kTarget, 7, 4, 10, 5, 2},
      {kTarget, 0, 2, 10, 5, 2},  // not in this scenario
      {166, 7, 1, 10, 5, 2},      // a home port beyond the map's bases
  };
  for (const Case& c : cases) {
    SetUp();
    kv::srand(3);
    BS_DATA& src = fx::base(kSource, 0);
    src.troops[0] = 40;
    BS_DATA& b = fx::base(c.target, 2);
    b.kind = static_cast<u8>(c.kind);
    b.scn_mask = static_cast<u8>(c.scn_mask);
    b.troops[0] = 1;
    campaign().date.japan_held = 10;
    campaign().date.allied_kind1 = 5;
    campaign().date.japan_kind2 = 2;
    LAND_ORDER& o = order(0, 0, kSource, c.target, false);
    o.troops_start = 20;
    o.troops = 12;
    bs_occupy(0, 0);
    EXPECT_EQ(+b.nation, 0) << c.target << " kind " << c.kind;
    EXPECT_EQ(+campaign().date.japan_held, c.held) << c.target << " kind " << c.kind;
    EXPECT_EQ(+campaign().date.allied_kind1, c.kind1) << c.target << " kind " << c.kind;
    EXPECT_EQ(+campaign().date.japan_kind2, c.kind2) << c.target << " kind " << c.kind;
  }
}

TEST_F(LandAftermath, AlliedLandingTakesAJapaneseBase) {
  BS_DATA& b = fx::base(kTarget, 0);  // in the sphere of nation 2
  b.kind = 1;
  b.troops[1] = 7;
  b.port_cap = 200;
  b.scout[3].state = 1;
  b.scout[3].oad = campaign().members.alloc(1);
  AF_MEMBER& m = scout_members(b.scout[3])[0];
  m.type = 5;
  m.total = 4;
  m.by_class[1] = 4;
  fx::ac_type(0, 5, 6, 1);  // reconnaissance, bomber crews
  TF_DATA& f = fx::fleet(1, 8);
  cargo_ship(1, 8, 950, GOODS_COMBAT, 3);
  cargo_ship(1, 8, 951, GOODS_CONSTRUCTION, 2);
  cargo_ship(1, 8, 952, GOODS_MAINTENANCE, 1);
  TF_DATA& jp = fx::fleet(0, 4);
  jp.port = kTarget;
  campaign().date.allied_kind1 = 0;
  LAND_ORDER& o = order(1, 2, 8, kTarget, true);
  o.troops_start = 3;
  o.troops = 2;

  bs_occupy(2, 1);
  EXPECT_EQ(+b.nation, allied_owner_tbl[kTarget]);
  EXPECT_EQ(+campaign().date.allied_kind1, 1);
  EXPECT_EQ(+campaign().loss[0][1].construction, 7);
  EXPECT_EQ(+campaign().loss[0][1].combat, 0);  // a landing counts no garrison here
  EXPECT_EQ(+b.troops[0], 2);
  EXPECT_EQ(+b.troops[1], 2);
  EXPECT_EQ(+b.troops[2], 1);
  for (int s : {950, 951, 952}) EXPECT_EQ(+ship(1, s).cargo, 0) << s;
  EXPECT_EQ(+jp.port, -1);  // the Japanese fleet in port put to sea
  EXPECT_EQ(+campaign().loss[0][1].aircraft[6], 4);
  EXPECT_EQ(+campaign().loss[0][1].bomber_crew[1], 4);
  EXPECT_EQ(+b.scout[3].state, -1);
  EXPECT_EQ(campaign().members.live(), 0u);
  EXPECT_GE(+b.stock[GOODS_HEAVY_OIL], 150);
  EXPECT_LE(+b.stock[GOODS_HEAVY_OIL], 248);
  (void)f;

  // Outside the sphere table a base goes to the United States, never to
  // Japan.
  fx::base(166, 0);
  order(1, 3, 8, 166, true);
  bs_occupy(3, 1);
  EXPECT_EQ(+bs_data_get(166).nation, 2);
}

TEST_F(LandAftermath, SabotageOfTheFactory) {
  // The first draw decides: 1 halves, 2 leaves a quarter, 3 destroys.
  struct Case {
    int r, cap_after;
    const char* text;
  } cases[] = {{0, 101, nullptr},
               {1, 51, "守備隊の破壊工作により工場能力が５０％低下！"},
               {2, 26, "守備隊の破壊工作により工場能力が７５％低下！"},
               {3, 0, "守備隊の破壊工作により工場壊滅！！"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    // A seed whose first draw gives the wanted remainder.
    std::uint32_t seed = 0;
    for (;; ++seed) {
      kv::srand(seed);
      if (kv::rand() % 4 == c.r) break;
    }
    kv::srand(seed);
    // Past turn 0 no empty occupation-request record is in its window, so
    // the capture draws nothing before the sabotage.
    campaign().date.turn = 1;
    fx::base(kSource, 2);
    BS_DATA& b = fx::base(kTarget, 2);
    b.factory = 1;
    b.factory_cap = 101;
    order(0, 0, kSource, kTarget, false);
    dialogs_.clear();
    bs_occupy(0, 0);
    EXPECT_EQ(+b.factory_cap, c.cap_after);
    EXPECT_EQ(dialogs_.told(), c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{});
  }
}

TEST_F(LandAftermath, RetreatCandidatesAreRoadNeighboursOfTheSide) {
  struct Case {
    int side;
    std::vector<int> expect;
  } cases[] = {{0, {5, 7, 255, 255, 255}}, {1, {6, 255, 255, 255, 255}}};
  fx::base(5, 0);
  fx::base(6, 3);
  fx::base(7, 0);
  BS_DATA& b = fx::base(kTarget, 0);
  const u8 road[5] = {5, 6, 7, 255, 5};  // 255 ends the list
  for (int k = 0; k < 5; ++k) b.road[k] = road[k];
  for (const auto& c : cases) {
    int out[5];
    garrison_retreat_candidates(kTarget, c.side, out);
    EXPECT_EQ(std::vector<int>(out, out + 5), c.expect) << c.side;
  }
  // No linked base of the side: an empty list.
  for (int k = 0; k < 5; ++k) b.road[k] = k == 0 ? 6 : 255;
  int out[5];
  garrison_retreat_candidates(kTarget, 0, out);
  EXPECT_EQ(std::vector<int>(out, out + 5), std::vector<int>(5, 255));
  garrison_retreat(kTarget, 0);  // reaches the chooser without a change
}

TEST_F(LandAftermath, WithoutTheChoosersAGarrisonDoesNotRetreat) {
  // The records alone (no dialog, no computer side set): the garrison stays.
  const RecordHooks saved = record_hooks();
  record_hooks_set(RecordHooks{});
  for (int side = 0; side < SIDES; ++side) {
    fx::base(5, side == 0 ? 0 : 3);
    BS_DATA& b = fx::base(kTarget, side == 0 ? 0 : 3);
    b.road[0] = 5;
    b.troops[0] = 40;
    garrison_retreat(kTarget, side);
    EXPECT_EQ(+b.troops[0], 40) << side;
    EXPECT_EQ(+campaign().base[5].troops[0], 0) << side;
  }
  record_hooks_set(saved);
}

}  // namespace
