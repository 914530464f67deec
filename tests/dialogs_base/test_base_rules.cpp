// The rules of the base command dialog, its pages, the attack targets and
// the carried aircraft, without a window.
#include <gtest/gtest.h>

#include <functional>

#include "ac_stack.h"
#include "air_formation.h"
#include "base_rules.h"
#include "carrier_rules.h"
#include "dlg_kit.h"
#include "platform/host.h"
#include "route_record.h"
#include "ship_list.h"
#include "support/model_fixtures.h"
#include "strength.h"
#include "target_rules.h"

namespace {

// The base under test, which SetUp creates as a Japanese one. Neighbours and enemy bases take
// other numbers (10, 11, 40), so a test can add them without overwriting it.
constexpr int kBase = 5;
constexpr int kDD = 0;   // destroyer class, size 20
constexpr int kCV = 1;   // carrier class, size 40, 30 aircraft
constexpr int kAP = 2;   // transport class, size 30
// Submarine classes sit in a table of their own, filled through fx::subm_class, so number 0 here
// does not clash with kDD, which is also 0.
constexpr int kSS = 0;   // submarine class, size 10, 2 aircraft

// Each test starts from an emptied campaign with one working base: anchorage, airfield, gasoline
// and the three options switched on. A test then takes away the one thing whose refusal it wants
// to see. AirCommandsRefusalsAndPresets also calls SetUp again before each of its cases, so
// whatever a case changes has to be restored here.
class BaseRules : public ::testing::Test {
 protected:
  void SetUp() override {
    fx::empty_campaign();
    platform::message_box_log_clear();
    fx::ship_class(0, kDD, TYPE_DESTROYER, 20);
    fx::ship_class(0, kCV, TYPE_CARRIER, 40, 30, 30);
    fx::ship_class(0, kAP, TYPE_TRANSPORT, 30);
    fx::subm_class(0, kSS, 10, 20, 2);
    for (int s = 0; s < 2; ++s) {
      fx::ship_class(1, kDD, TYPE_DESTROYER, 20);
      fx::ship_class(1, kCV, TYPE_CARRIER, 40, 30, 30);
      fx::ship_class(1, kAP, TYPE_TRANSPORT, 30);
    }
    BS_DATA& b = fx::base(kBase, 0, "呉");
    // The value -1 still counts as an anchorage, as the ship tab opens with it. TabStates writes 0
    // to take the anchorage away.
    b.port_cap = -1;
    // Both figures must be above zero: the air command cases set one or the other to 0, and either
    // alone grounds the aircraft.
    b.af_cap_full = b.af_cap = 100;
    b.stock[GOODS_GASOLINE] = 1000;
    campaign().level.supply = 1;
    campaign().level.fog = 1;
    campaign().level.aircrew = 1;
    rute_set_init(&rs_);
  }
  void TearDown() override { rute_set_free(&rs_); }

  // Makes a Japanese ship and links it into the base's own ship lists. Ships lying here as part of
  // a fleet are not made this way: they hang on the fleet's lists, and the fleet's port names the
  // base.
  static SHIP_DATA& in_port(int ship, int kind, int cls, int base = kBase) {
    SHIP_DATA& s = fx::ship(0, ship, kind, cls);
    bs_ins(base, ship, 0);
    return s;
  }
  rute_set_st rs_{};
};

// ---- ships in port, road links, tabs ---------------------------------------------

TEST_F(BaseRules, ShipsInPortCountTheBaseAndTheFleetsLyingThere) {
  in_port(1, KIND_WARSHIP, kDD);
  in_port(2, KIND_CARRIER, kCV);
  in_port(950, KIND_MERCHANT, kAP);
  TF_DATA& tf = fx::fleet(0, 3);
  tf.port = kBase;
  fx::ship(0, 4, KIND_WARSHIP, kDD);
  ship_list_add(&tf.list_head[KIND_WARSHIP], 4, 0);
  // This fleet is active and holds a destroyer, so only its port number can keep ship 5 out of the
  // count.
  fx::fleet(0, 4).port = 7;  // elsewhere
  fx::ship(0, 5, KIND_WARSHIP, kDD);
  ship_list_add(&campaign().tf[0][4].list_head[KIND_WARSHIP], 5, 0);
  SF_DATA& sf = fx::subfleet(0, 1);
  sf.port = kBase;
  fx::ship(0, 6, KIND_SUBMARINE, kSS);
  ship_list_add(&sf.list_head, 6, 0);
  const PortCount c = bs_port_count(kBase);
  // Ship 1 from the base's own list and ship 4 from the fleet in port.
  EXPECT_EQ(c.warships, 2);
  EXPECT_EQ(c.carriers, 1);
  EXPECT_EQ(c.transports, 1);
  EXPECT_EQ(c.submarines, 1);
  // The total is 120: destroyer 20, carrier 40 and transport 30 at the base, then 20 from the task
  // force and 10 from the submarine fleet. Ship 5 would make it 140.
  EXPECT_EQ(c.size, 20 + 40 + 30 + 20 + 10);
}

TEST_F(BaseRules, LandButtonsFollowTheRoadLinksAndTheGarrison) {
  fx::base(10, 0, "own");
  fx::base(11, 2, "enemy");
  struct Case {
    std::vector<int> roads;
    int troops;
    bool battle, transport;
  } cases[] = {
      {{}, 5, false, false},          // no road link at all
      {{10}, 5, false, true},         // every linked base is Japanese
      {{10, 11}, 5, true, true},      // an enemy neighbour and troops
      {{10, 11}, 0, false, true},     // no combat units
      {{11}, 5, true, false},         // no own neighbour: no transports
  };
  for (const Case& c : cases) {
    BS_DATA& b = bs_data_get(kBase);
    // 255 marks an unused road entry. The base is kept from one case to the next, so old links
    // must go first, or the case with only base 11 would still find an own neighbour in the second
    // entry.
    for (auto& r : b.road) r = 255;
    for (std::size_t k = 0; k < c.roads.size(); ++k) b.road[k] = static_cast<u8>(c.roads[k]);
    b.troops[0] = static_cast<u8>(c.troops);
    BaseButtons bb;
    base_land_buttons(bb, kBase);
    // The first button needs both an enemy neighbour and combat units in troops[0]. The other two
    // need an own neighbour and do not depend on the troops.
    EXPECT_EQ(bb.enabled[0], c.battle) << c.roads.size() << " " << c.troops;
    EXPECT_EQ(bb.enabled[1], c.transport);
    EXPECT_EQ(bb.enabled[2], c.transport);
  }
}

TEST_F(BaseRules, TabStates) {
  BS_DATA& b = bs_data_get(kBase);
  fx::base(10, 0, "own");
  b.road[0] = 10;
  // One button set goes through all the calls below, so each successful call must also undo what
  // the previous tab or option left behind, such as the buttons hidden by the ship tab.
  BaseButtons bb;
  // Status: no transport in port, no ships, no aircraft.
  ASSERT_TRUE(base_tab_apply(bb, kBase, BASE_TAB_STATUS));
  // This button waits for a transport in port; it comes on below once ship 950 is there.
  EXPECT_FALSE(bb.enabled[3]);
  EXPECT_TRUE(bb.enabled[4] && bb.shown[3] && bb.shown[4]);
  EXPECT_FALSE(bb.sea_tab);
  EXPECT_FALSE(bb.air_tab);
  // The road to base 10 is what enables these two.
  EXPECT_TRUE(bb.enabled[1] && bb.enabled[2]);
  // A transport and an aircraft stack; the supply option off.
  in_port(950, KIND_MERCHANT, kAP);
  fx::stack(b.ac[0], 3, 5);
  // With the supply option off the third button goes dark although the road to an own base is
  // still there.
  campaign().level.supply = 0;
  ASSERT_TRUE(base_tab_apply(bb, kBase, BASE_TAB_STATUS));
  EXPECT_TRUE(bb.enabled[3] && bb.sea_tab && bb.air_tab);
  EXPECT_FALSE(bb.enabled[2]);
  // Aircraft tab: the reconnaissance formation needs the fog of war.
  campaign().level.fog = 0;
  ASSERT_TRUE(base_tab_apply(bb, kBase, BASE_TAB_AIR));
  EXPECT_TRUE(bb.enabled[0] && bb.enabled[1] && bb.enabled[3]);
  EXPECT_FALSE(bb.enabled[2]);
  // Ship tab: the last two buttons hidden; refused without anchorage.
  ASSERT_TRUE(base_tab_apply(bb, kBase, BASE_TAB_SEA));
  EXPECT_FALSE(bb.shown[3] || bb.shown[4]);
  EXPECT_TRUE(bb.on(BASE_CMD3));
  b.port_cap = 0;
  // A refused tab must leave the buttons as they were, so the state is kept for comparison.
  BaseButtons before = bb;
  EXPECT_FALSE(base_tab_apply(bb, kBase, BASE_TAB_SEA));
  EXPECT_EQ(bb.shown[3], before.shown[3]);
  ASSERT_TRUE(base_tab_apply(bb, kBase, BASE_TAB_STATUS));
  EXPECT_FALSE(bb.sea_tab);  // ships but no anchorage
  // Picture names are chosen by tab and button index. The ship tab has none for index 3, one of
  // the two buttons it hides, so a caller has to expect a null pointer.
  EXPECT_STREQ(base_cmd_strip(BASE_TAB_SEA, 2), "BASE03_BTN11.BMP");
  EXPECT_EQ(base_cmd_strip(BASE_TAB_SEA, 3), nullptr);
}

// ---- commands ------------------------------------------------------------------------

TEST_F(BaseRules, LandCommands) {
  BS_DATA& b = bs_data_get(kBase);
  // A base marked as captured takes no land orders until the next turn. An end code of 0 means the
  // command was refused and the message says why.
  b.captured = 1;
  BaseCmd c = base_land_command(kBase, BASE_CMD1, &rs_);
  EXPECT_EQ(c.end, 0);
  EXPECT_EQ(c.message, "この根拠地では次のターンまで陸戦命令は出せません。");
  b.captured = 0;
  // The base has no road link yet and the attack command is still accepted: the missing enemy
  // neighbour is dealt with by base_land_buttons, not here.
  c = base_land_command(kBase, BASE_CMD1, &rs_);
  EXPECT_EQ(c.end, BASE_END_TARGET);
  EXPECT_EQ(rs_.flag, 1);
  EXPECT_EQ(rs_.order_kind, RUTE_ORDER_TARGET);
  // The order is not tied to a unit yet: -1 stands for no unit kind, no formation or fleet number
  // and nobody to follow. The origin is already fixed.
  EXPECT_EQ(rs_.unit_kind, -1);
  EXPECT_EQ(rs_.organize_no, -1);
  EXPECT_EQ(rs_.organize_kind, 0);
  EXPECT_EQ(rs_.origin, kBase);
  EXPECT_EQ(rs_.mission, 0);
  EXPECT_EQ(rs_.follow_side, -1);
  EXPECT_EQ(rs_.follow_index, -1);
  // Unlike the attack, a transport order does look at the roads itself and is refused without a
  // linked base.
  c = base_land_command(kBase, BASE_CMD2, &rs_);
  EXPECT_EQ(c.message, "道路でつながれた根拠地は存在しません。");
  fx::base(10, 0, "own");
  b.road[0] = 10;
  EXPECT_EQ(base_land_command(kBase, BASE_CMD2, &rs_).end, BASE_END_LAND_ONCE);
  // The single transport overwrites the mission 0 left in the same record by the attack order.
  EXPECT_EQ(rs_.mission, -1);
  EXPECT_EQ(base_land_command(kBase, BASE_CMD3, &rs_).end, BASE_END_LAND_REG);
}

TEST_F(BaseRules, AirCommandsRefusalsAndPresets) {
  BS_DATA& b = bs_data_get(kBase);
  // The expected messages also fix the order of the checks. The airfield, gasoline and
  // already-sent cases have no aircraft either, yet they report their own reason, so those checks
  // come before the one for aircraft. With supply off the missing gasoline is passed over and the
  // lack of aircraft shows. A search skips the sent flag and can start without aircraft when a
  // search slot is in use.
  struct Case {
    const char* what;
    std::function<void()> set;
    int id;
    int end;
    const char* message;
  } cases[] = {
      {"no aircraft", [] {}, BASE_CMD1, 0, "航空機がありません。"},
      {"no airfield", [&] { b.af_cap_full = 0; }, BASE_CMD1, 0, "呉からは一機も出撃できません。"},
      {"airfield full", [&] { b.af_cap = 0; }, BASE_CMD4, 0, "呉からは一機も出撃できません。"},
      {"no gasoline", [&] { b.stock[GOODS_GASOLINE] = 0; }, BASE_CMD2, 0, "呉からは一機も出撃できません。"},
      {"no gasoline, supply off", [&] { b.stock[GOODS_GASOLINE] = 0; campaign().level.supply = 0; }, BASE_CMD1, 0,
       "航空機がありません。"},
      {"already sent", [&] { b.af_sent = 1; }, BASE_CMD1, 0, "呉には既に発令済みです。次のフェイズまで編成できません。"},
      {"search ignores the sent flag", [&] { b.af_sent = 1; fx::stack(b.ac[0], 3, 5); }, BASE_CMD4, BASE_END_AIR, ""},
      {"search with a slot in use", [&] { b.scout[4].state = 1; }, BASE_CMD4, BASE_END_AIR, ""},
      {"search with nothing", [] {}, BASE_CMD4, 0, "航空機がありません。"},
      {"bombing", [&] { fx::stack(b.ac[2], 3, 5); }, BASE_CMD2, BASE_END_AIR, ""},
      {"no slot", [&] {
         // Without aircraft the command would stop at that refusal and not reach the full
         // formation table.
         fx::stack(b.ac[0], 3, 5);
         for (auto& af : campaign().af[0]) af.exists = 1;
       }, BASE_CMD1, 0, "航空機編隊の数が多すぎます。次のターンまで編成できません。"},
  };
  for (const Case& c : cases) {
    // The cases must not add up, so the campaign is rebuilt for each. The lambdas hold the
    // reference b taken before the loop, which works only because SetUp refills the same table
    // entry in place.
    SetUp();
    c.set();
    const BaseCmd r = base_air_command(kBase, c.id, &rs_);
    EXPECT_EQ(r.end, c.end) << c.what;
    EXPECT_EQ(r.message, c.message) << c.what;
    // -1 means no narration; a refusal for bad weather carries a number here instead.
    EXPECT_EQ(r.narration, -1) << c.what;
    // A search order names no formation, so organize_no stays -1 and nothing is reserved.
    if (c.end && c.id == BASE_CMD4) {
      EXPECT_EQ(rs_.order_kind, RUTE_ORDER_SEARCH);
      EXPECT_EQ(rs_.unit_kind, RUTE_UNIT_AF);
      EXPECT_EQ(rs_.organize_no, -1);
      EXPECT_EQ(rs_.flight_condition, -1);
      EXPECT_EQ(rs_.origin, kBase);
    }
    // An accepted bombing order reserves a formation at once and writes the mission twice, into
    // the route record and into the formation. The two have to agree.
    if (c.end && c.id == BASE_CMD2) {
      EXPECT_EQ(rs_.order_kind, RUTE_ORDER_ROUTE);
      ASSERT_GE(rs_.organize_no, 0);
      EXPECT_EQ(rs_.mission, 1);
      EXPECT_EQ(+af_data_get(0, rs_.organize_no).mission, 1);
    }
    // A slot reserved for a refused order stays free.
    if (std::string(c.what) == "no aircraft") {
      // Slot 0 is the first one, so getting it here shows that the refused order holds none.
      EXPECT_EQ(af_alloc(0), 0);
    }
  }
}

TEST_F(BaseRules, BadWeatherBlocksTheAirCommandsWithTheNarration) {
  campaign().level.weather = 1;
  BS_DATA& b = bs_data_get(kBase);
  // The position puts the base under weather cell [0][0], the one changed below. Moving the base
  // elsewhere could leave it in fair weather.
  b.x = 100;
  b.y = 100;
  campaign().weather[0][0] = weather_code_put(campaign().weather[0][0], 2);  // heavy rain
  // With aircraft, airfield and gasoline all present, the weather is the one reason left to
  // refuse. The search command is held back as well.
  fx::stack(b.ac[0], 3, 5);
  for (int id : {BASE_CMD1, BASE_CMD2, BASE_CMD3, BASE_CMD4}) {
    const BaseCmd r = base_air_command(kBase, id, &rs_);
    EXPECT_EQ(r.narration, 17);
    EXPECT_EQ(r.message, "悪天候のため航空機の発進はできません。");
    EXPECT_EQ(r.end, 0);
  }
}

TEST_F(BaseRules, ShipTabCommands) {
  // An empty text means the fleet may be formed. The first command is satisfied by a transport
  // alone, the second needs a submarine.
  EXPECT_EQ(base_new_fleet_refusal(kBase, BASE_CMD1), "呉には停泊艦船は一隻もありません。");
  EXPECT_EQ(base_new_fleet_refusal(kBase, BASE_CMD2), "呉には停泊潜水艦は一隻もありません。");
  in_port(950, KIND_MERCHANT, kAP);
  EXPECT_EQ(base_new_fleet_refusal(kBase, BASE_CMD1), "");
  in_port(7, KIND_SUBMARINE, kSS);
  EXPECT_EQ(base_new_fleet_refusal(kBase, BASE_CMD2), "");
  // Anchored fleets: active ones lying here, task forces first.
  fx::subfleet(0, 2).port = kBase;
  fx::fleet(0, 16).port = kBase;
  fx::fleet(0, 1).port = kBase;
  fx::fleet(0, 3).port = kBase;
  campaign().tf[0][3].exists = 0;
  const auto list = base_anchored_fleets(kBase);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].kind, 1);
  EXPECT_EQ(list[0].index, 1);
  EXPECT_EQ(list[1].index, 16);
  EXPECT_EQ(list[2].kind, 2);
  EXPECT_EQ(list[2].index, 2);
  // A new transport fleet's order starts here; its other flag bits stay.
  TRANS_ORDER& o = campaign().trans_order[0][2];
  // Both flags are set beforehand so that a write of the origin which cleared the rest of the
  // order would be noticed.
  o.set_active(1);
  o.set_stop(1);
  base_sea_transport_order(&rs_, kBase, 17);
  EXPECT_EQ(o.get_origin(), static_cast<unsigned>(kBase));
  EXPECT_EQ(o.get_active(), 1u);
  EXPECT_EQ(o.get_stop(), 1u);
  EXPECT_EQ(rs_.unit_kind, RUTE_UNIT_TF);
  EXPECT_EQ(rs_.organize_no, 17);
  EXPECT_EQ(rs_.origin, kBase);
}

TEST_F(BaseRules, ResultDispatchMarkAndRememberedTab) {
  struct Case {
    int result;
    int order_kind;
    BaseStep step;
    bool mark;
  } cases[] = {
      {0, 0, BASE_STEP_NONE, false},
      {1105, RUTE_ORDER_ROUTE, BASE_STEP_ROUTE, true},
      {1105, RUTE_ORDER_SEARCH, BASE_STEP_SEARCH, true},
      {1105, RUTE_ORDER_TARGET, BASE_STEP_NONE, true},
      {1106, 0, BASE_STEP_ROUTE, true},
      {1107, 2, BASE_STEP_LAND_ONCE, true},
      {1108, 2, BASE_STEP_TARGET, true},
      {1109, 0, BASE_STEP_ROUTE, true},
      {1110, 2, BASE_STEP_LAND_REGULAR, true},
      {1111, 0, BASE_STEP_NONE, false},
      {1137, 0, BASE_STEP_BASE_LIST, false},
  };
  // For 1105 the order kind in the route record picks the next step: route, search, or none for a
  // target order. The other results lead to a fixed step. The mark is decided by the result alone,
  // so it stays even for the 1105 case without a step.
  for (const Case& c : cases) {
    rs_.order_kind = c.order_kind;
    EXPECT_EQ(base_result_step(c.result, &rs_), c.step) << c.result;
    EXPECT_EQ(base_mark_stays(c.result), c.mark) << c.result;
  }
  // The aircraft tab is remembered after 1105. The other two results checked fall back to the
  // status tab, whichever page was open.
  EXPECT_EQ(base_tab_after(1105, BASE_TAB_AIR), BASE_TAB_AIR);
  EXPECT_EQ(base_tab_after(1106, BASE_TAB_SEA), BASE_TAB_STATUS);
  EXPECT_EQ(base_tab_after(0, BASE_TAB_AIR), BASE_TAB_STATUS);
}

// ---- pages -----------------------------------------------------------------------------

TEST_F(BaseRules, RepairWorkAndReordering) {
  AC_TYPE& t = fx::ac_type(0, 3, 0, 0);
  t.repair_work = 30;
  BS_DATA& b = bs_data_get(kBase);
  fx::stack(b.ac[0], 3, 4);
  b.ac[0].count[1] = 2;
  b.ac[0].count[6] = 4;
  // Only the aircraft under repair count: (2 + 4) * 30 = 180. The four ready ones in count[0] add
  // nothing.
  EXPECT_EQ(bs_repair_work(kBase), 180);
  AC_STACK list[AC_STACK_MAX];
  for (int i = 0; i < AC_STACK_MAX; ++i) fx::stack(list[i], i, i + 1);
  // Entry 15 moves to the front and the others slide back one place in their old order, so type 0
  // ends at index 1 and type 14 at index 15. It is not a swap of two entries.
  ac_stack_to_top(list, 15);
  EXPECT_EQ(+list[0].type, 15);
  for (int i = 1; i < AC_STACK_MAX; ++i) EXPECT_EQ(+list[i].type, i - 1);
  // Moving the first entry to the top must change nothing.
  ac_stack_to_top(list, 0);
  EXPECT_EQ(+list[0].type, 15);
}

TEST_F(BaseRules, SeasubRosterOfBasesAndFleets) {
  in_port(950, KIND_MERCHANT, kAP);
  in_port(2, KIND_CARRIER, kCV);
  in_port(1, KIND_WARSHIP, kDD);
  in_port(7, KIND_SUBMARINE, kSS);
  SHIP_ROSTER r{};
  r.side = 0;
  r.index = kBase;
  r.kind = 0;
  EXPECT_EQ(WindowBaseSeasubCOM(&r), 4);
  // The roster goes by kind, not by arrival: carrier 2, warship 1, transport 950, submarine 7,
  // although the transport came into port first.
  EXPECT_EQ(std::vector<int>(r.ships, r.ships + 4), (std::vector<int>{2, 1, 950, 7}));
  // The other side's view of a Japanese base is refused, untouched.
  r.side = 1;
  // A marker value: a refusal returns 0 but must not write the count, so callers have to go by the
  // return value.
  r.count = 99;
  EXPECT_EQ(WindowBaseSeasubCOM(&r), 0);
  EXPECT_EQ(r.count, 99);
  // The side is still the wrong one, yet the message is about the kind.
  r.kind = 5;
  EXPECT_EQ(WindowBaseSeasubCOM(&r), 0);
  const auto& log = platform::message_box_log();
  // SetUp clears the log, so these two entries come from the two refusals above, in that order.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].text, "根拠地を支配している陣営が違います");
  EXPECT_EQ(log[0].caption, "WindowBaseSeasubCOM()");
  EXPECT_EQ(log[1].text, "ERROR : kind = 5");
  // A task force's lists.
  fx::fleet(0, 3);
  fx::ship(0, 20, KIND_WARSHIP, kDD);
  ship_list_add(&campaign().tf[0][3].list_head[KIND_WARSHIP], 20, 0);
  // The reset also puts side back to 0, the owner of task force 3.
  r = SHIP_ROSTER{};
  r.index = 3;
  r.kind = 1;
  EXPECT_EQ(WindowBaseSeasubCOM(&r), 1);
  EXPECT_EQ(r.ships[0], 20);
}

TEST_F(BaseRules, ShipPageValuesByState) {
  SHIP_CLASS& dd = ship_class_get(0, kDD);
  dd.set_aa(40);
  dd.set_asw(5);
  dd.firepower = 30;
  SHIP_DATA& s = in_port(1, KIND_WARSHIP, kDD);
  // Medium damage leaves 50 percent of the ship's values, the factor used in the three results
  // below.
  s.set_STATE(ST_MEDIUM);
  ShipValues v = ship_page_values(0, 1);
  EXPECT_EQ(v.aa, 50 * 40 / 100 * tech_level_value(1, 0) / 10);
  // The order of the divisions matters: 50 * 5 / 100 is cut to 2 before the technology factor is
  // applied. Multiplying everything first could give a different value.
  EXPECT_EQ(v.asw, 50 * 5 / 100 * tech_level_value(5, 0) / 10);
  EXPECT_EQ(v.atk, 15);
  // Carriers fire no depth charges; submarines show nothing.
  SHIP_CLASS& cv = ship_class_get(0, kCV);
  cv.set_asw(5);
  in_port(2, KIND_CARRIER, kCV);
  // The class does have a value of 5 here, so the 0 comes from the ship being a carrier.
  EXPECT_EQ(ship_page_values(0, 2).asw, 0);
  in_port(7, KIND_SUBMARINE, kSS);
  v = ship_page_values(0, 7);
  EXPECT_EQ(v.aa + v.asw + v.atk, 0);
}

// ---- attack targets ---------------------------------------------------------------------

TEST_F(BaseRules, BaseTargetChoicesAndTexts) {
  BS_DATA& e = fx::base(40, 2, "マニラ");
  e.af_cap = 60;
  e.defences = 12;
  e.troops[0] = 3;
  e.troops[1] = 4;
  e.troops[2] = 5;
  fx::stack(e.ac[0], 1, 7);
  BaseBomChoices c = base_bom_choices(40);
  EXPECT_FALSE(c.factory);
  EXPECT_FALSE(c.ships);
  EXPECT_EQ(base_bom_pick(40, BOM_RADIO_AIRFIELD).text, "飛行場能力 : 60\n航空機数   : 7");
  EXPECT_EQ(base_bom_pick(40, BOM_RADIO_AIRFIELD).target, BOM_AIRFIELD);
  EXPECT_EQ(base_bom_pick(40, BOM_RADIO_FACTORY).text, "工場がありません。");
  // -1 tells the caller that nothing can be attacked; the text then gives the reason instead of
  // the figures.
  EXPECT_EQ(base_bom_pick(40, BOM_RADIO_FACTORY).target, -1);
  EXPECT_EQ(base_bom_pick(40, BOM_RADIO_DEFENCES).text, "防御施設 : 12");
  EXPECT_EQ(base_bom_pick(40, BOM_RADIO_TROOPS).text, "戦闘部隊 : 3  \n設営部隊 : 4  \n整備部隊 : 5  ");
  EXPECT_EQ(base_bom_pick(40, BOM_RADIO_SHIPS).text, "泊地がありません。");
  e.factory = 3;
  e.factory_cap = 250;
  e.port_cap = 100;
  fx::ship(1, 9, KIND_WARSHIP, kDD);
  // The ship is entered for side 1 because the base is an Allied one. It shows as the single
  // warship in the text for ships.
  bs_ins(40, 9, 1);
  c = base_bom_choices(40);
  EXPECT_TRUE(c.factory && c.ships);
  EXPECT_EQ(base_bom_pick(40, BOM_RADIO_FACTORY).text, "製油所 能力 : 250");
  EXPECT_EQ(base_bom_pick(40, BOM_RADIO_SHIPS).text, "戦闘艦 : 1    空母 : 0   \n潜水艦 : 0    商船 : 0  ");
  EXPECT_EQ(base_bom_pick(40, BOM_RADIO_SHIPS).target, BOM_SHIPS);
}

TEST_F(BaseRules, ShipTargetCodesOfAFleetOfTransports) {
  TF_DATA& f = fx::fleet(1, 4, "輸送船団");
  fx::ship(1, 950, KIND_MERCHANT, kAP);
  ship_list_add(&f.list_head[KIND_MERCHANT], 950, 1);
  const ShipTargetCounts c = ship_target_counts(4, 1);
  EXPECT_EQ(c.merchants, 1);
  const char* expected[kShipTargetCodes] = {"", "戦闘艦はいません。", "戦闘艦はいません。", "空母はいません。",
                                            "空母はいません。", "", ""};
  // Codes 1 and 2 need warships, 3 and 4 need carriers. The remaining codes are open to a fleet
  // that has nothing but transports.
  for (int code = 0; code < kShipTargetCodes; ++code) EXPECT_EQ(ship_target_refusal(code, c), expected[code]);
  EXPECT_EQ(ship_target_title(4, 1, 1), "輸送船団を雷撃します！");
  EXPECT_EQ(ship_target_title(4, 1, 0), "輸送船団を爆撃します！");
  // With 0 as the second argument the number is a base, not a fleet. The title then speaks of
  // bombing even though the torpedo flag is set.
  EXPECT_EQ(ship_target_title(kBase, 0, 1), "呉を爆撃します！");
}

// ---- carried aircraft --------------------------------------------------------------------

TEST_F(BaseRules, CarriedAircraftList) {
  SHIP_DATA& s = in_port(2, KIND_CARRIER, kCV);
  EXPECT_EQ(carry_stack_count(s), 0);
  for (int i = 0; i < 4; ++i) fx::stack(s.ac[i], i + 1, 3);
  EXPECT_EQ(carry_stack_count(s), 4);
  // The height passed in already has room for the first row, so four rows add 3 * 18 = 54. An
  // empty list must not shrink below it.
  EXPECT_EQ(carry_client_height(84, 4), 84 + 54);
  EXPECT_EQ(carry_client_height(84, 0), 84);
  EXPECT_EQ(carry_hit_test(10, 62, 4), 0);
  // Rows are 18 high and start at 62, so the fourth begins at 116 and 134 is the last line that
  // still hits it; 135 misses. To the right, 466 is the last column inside.
  EXPECT_EQ(carry_hit_test(466, 80 + 18 * 3, 4), 3);
  EXPECT_EQ(carry_hit_test(467, 62, 4), -1);
  EXPECT_EQ(carry_hit_test(10, 62 + 18 * 4 + 1, 4), -1);
  ac_stack_to_top(s.ac, 2);
  EXPECT_EQ((std::vector<int>{s.ac[0].type, s.ac[1].type, s.ac[2].type, s.ac[3].type}),
            (std::vector<int>{3, 1, 2, 4}));
}

// ---- landing ------------------------------------------------------------------------------

TEST_F(BaseRules, LandingShipListColoursAndMaximum) {
  TF_DATA& f = fx::fleet(0, 2, "機動部隊");
  fx::ship_class(0, 4, TYPE_AVIATION_CRUISER, 25, 30, 6);
  fx::ship(0, 10, KIND_CARRIER, kCV);
  // This carrier is empty, yet it is listed as full because of its damage, which also turns its
  // row red.
  fx::ship(0, 11, KIND_CARRIER, kCV, ST_MEDIUM);
  fx::ship(0, 12, KIND_WARSHIP, kDD);      // carries nothing: left out
  fx::ship(0, 13, KIND_WARSHIP, 4, ST_LIGHT);
  for (int s : {10, 11}) ship_list_add(&f.list_head[KIND_CARRIER], s, 0);
  for (int s : {12, 13}) ship_list_add(&f.list_head[KIND_WARSHIP], s, 0);
  // 30 aircraft fill the class's capacity. They are put in the fourth entry because building the
  // list also packs the ship's own stacks to the front, a change to the ship table that a caller
  // must expect.
  fx::stack(ship_data_get(0, 10).ac[3], 5, 30);  // full, packed to the front
  const auto list = landing_ship_list(0, 2);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].ship, 10);
  EXPECT_EQ(+ship_data_get(0, 10).ac[0].type, 5);
  EXPECT_EQ(list[0].full, 1);
  EXPECT_EQ(list[1].full, 1);
  EXPECT_EQ(list[2].ship, 13);
  EXPECT_EQ(list[2].full, 0);
  EXPECT_EQ(landing_row_colour(10, 1), kDlgGrey);
  EXPECT_EQ(landing_row_colour(11, 1), kDlgRed);
  EXPECT_EQ(landing_row_colour(13, 0), kDlgCyan);
  EXPECT_EQ(landing_max(10, 12), 0);
  // The maximum is the smaller of the free room and the aircraft waiting to land: 6 places for 12
  // aircraft give 6, while 4 aircraft give 4.
  EXPECT_EQ(landing_max(13, 12), 6);
  EXPECT_EQ(landing_max(13, 4), 4);
  // Submarine fleets: only boats that carry aircraft.
  fx::subm_class(0, 1, 10, 20, 0);
  SF_DATA& sf = fx::subfleet(0, 1);
  fx::ship(0, 20, KIND_SUBMARINE, kSS);
  fx::ship(0, 21, KIND_SUBMARINE, 1);
  ship_list_add(&sf.list_head, 20, 0);
  ship_list_add(&sf.list_head, 21, 0);
  // The first argument selects submarine fleets here. Boat 21 has a class without aircraft and
  // drops out.
  const auto subs = landing_ship_list(1, 1);
  ASSERT_EQ(subs.size(), 1u);
  EXPECT_EQ(subs[0].ship, 20);
}

TEST_F(BaseRules, GivingUpCountsTheLostAircraftInBothRecords) {
  fx::ac_type(0, 5, 2, 0);   // carrier fighter, fighter crews
  fx::ac_type(0, 6, 12, 1);  // carrier attack plane, bomber crews
  AF_MEMBER a = fx::member(5, {0, 0, 0, 7});
  a.belong_ship_val = 10;
  AF_MEMBER b = fx::member(6, {0, 0, 0, 4});
  // The empty member in the middle must be passed over, not taken as the end: two entries are
  // counted, and the attack planes behind the gap still reach the loss records.
  fx::formation(0, 3, 0, 0, {a, fx::member(-1, {}), b});
  EXPECT_EQ(landing_entries(3), 2);
  // The list is searched for the ship that a member came from, here ship 10.
  EXPECT_TRUE(landing_origin_listed({{10, 0}}, 3));
  EXPECT_FALSE(landing_origin_listed({{11, 0}}, 3));
  landing_give_up(3);
  for (int r = 0; r < 2; ++r) {
    const LOSS_STAT& l = campaign().loss[0][r];
    // Aircraft losses are indexed by category, 2 and 12, not by type number. Crew losses go by
    // level, and the members' aircraft all have level index 3.
    EXPECT_EQ(+l.aircraft[2], 7);
    EXPECT_EQ(+l.aircraft[12], 4);
    EXPECT_EQ(+l.fighter_crew[3], 7);
    EXPECT_EQ(+l.bomber_crew[3], 4);
  }
}

// ---- carrier aircraft setting --------------------------------------------------------------

TEST_F(BaseRules, Com60FitAndCrewTables) {
  struct Case {
    int category;
    int type;
    bool carrier, warship, submarine;
    bool crew_on_carrier;
  } cases[] = {
      {0, 1, true, false, false, false},  {1, 1, true, false, false, false}, {2, 1, true, false, false, true},
      {3, 1, true, false, false, false},  {4, 1, false, false, false, true}, {4, 36, true, false, false, false},
      {5, 1, true, false, false, true},   {6, 1, true, false, false, false}, {7, 1, true, false, false, true},
      {8, 1, false, true, false, true},   {9, 1, false, false, true, true},  {10, 1, false, false, false, true},
      {11, 1, false, false, false, true}, {12, 1, true, false, false, true},
  };
  for (const Case& c : cases) {
    // The same type number is redefined with a new category in nearly every case. Type 36 is the
    // exception within category 4: it rides on a carrier and needs no crews there.
    fx::ac_type(0, c.type, c.category, 0);
    EXPECT_EQ(com60_fits(c.type, KIND_CARRIER), c.carrier) << c.category << "/" << c.type;
    EXPECT_EQ(com60_fits(c.type, KIND_WARSHIP), c.warship) << c.category;
    EXPECT_EQ(com60_fits(c.type, KIND_SUBMARINE), c.submarine) << c.category;
    // The need for crews is answered apart from the question of fitting: a category 4 plane of
    // type 1 does not fit a carrier but is still said to need crews. Those riding as cargo, such
    // as category 0, need none.
    EXPECT_EQ(com60_needs_crew(c.type, KIND_CARRIER), c.crew_on_carrier) << c.category << "/" << c.type;
    EXPECT_TRUE(c.type == 36 || com60_needs_crew(c.type, KIND_WARSHIP));
  }
}

TEST_F(BaseRules, Com60MovesOnCopies) {
  fx::ac_type(0, 1, 0, 0);   // land fighter: rides as cargo on a carrier
  fx::ac_type(0, 2, 2, 0);   // carrier fighter: a level-4 fighter crew each
  fx::ac_type(0, 3, 8, 1);   // floatplane: grey on a carrier
  // Capacity 7 with five fighters aboard leaves room for two, which the steps below use up and
  // free again.
  fx::ship_class(0, 5, TYPE_LIGHT_CARRIER, 30, 30, 7);
  SHIP_DATA& s = in_port(2, KIND_CARRIER, 5);
  fx::stack(s.ac[0], 2, 5);
  BS_DATA& b = bs_data_get(kBase);
  fx::stack(b.ac[0], 1, 5);
  fx::stack(b.ac[1], 2, 5);
  fx::stack(b.ac[2], 3, 5);
  // Close enough to the limit that the five returning crews would make 10000 without the cap.
  b.fighter_crew[3] = 9995;
  b.bomber_crew[3] = 0;
  Com60Work w;
  w.Begin(2, kBase);
  EXPECT_EQ(w.capacity, 7);
  // The arguments are pane, entry and column. Pane 0 is the ship and pane 1 the base.
  EXPECT_FALSE(w.Clickable(1, 2, 0));  // floatplane
  EXPECT_FALSE(w.Clickable(1, 0, 1));  // nothing under repair
  // Free room 2: at most 2 land fighters, without crews.
  Com60Work::Ask a = w.Asking(1, 0, 0);
  EXPECT_EQ(a.refusal, "");
  EXPECT_EQ(a.maximum, 2);
  EXPECT_FALSE(w.Move(1, 0, 0, 3));  // above the capacity
  ASSERT_TRUE(w.Move(1, 0, 0, 2));
  // The land fighters went aboard as cargo, so the crew figure has not moved.
  EXPECT_EQ(w.fighters, 9995);
  EXPECT_EQ(w.Asking(1, 0, 0).refusal, "船に空きが有りません。");
  // Unloading the carrier fighters gives their crews back, capped.
  ASSERT_EQ(+w.pane[0][0].type, 2);
  EXPECT_EQ(w.Asking(0, 0, 0).maximum, 5);
  ASSERT_TRUE(w.Move(0, 0, 0, 5));
  EXPECT_EQ(w.fighters, CREW_CAP);
  EXPECT_EQ(+w.pane[0][0].type, 1);  // the ship's pane packed
  // Carrier fighters need crews to go aboard.
  const int carrier_fighters = ac_stack_find(2, w.pane[1]);
  ASSERT_GE(carrier_fighters, 0);
  // The two land fighters still aboard leave 7 - 2 = 5 places.
  EXPECT_EQ(w.Asking(1, carrier_fighters, 0).maximum, 5);
  ASSERT_TRUE(w.Move(1, carrier_fighters, 0, 5));
  EXPECT_EQ(w.fighters, CREW_CAP - 5);
  // Nothing reached the tables yet.
  EXPECT_EQ(+s.ac[0].count[0], 5);
  EXPECT_EQ(+b.fighter_crew[3], 9995);
  w.Commit();
  // Two land fighters and five carrier fighters. Until Commit the moves live in the work copy, so
  // dropping it leaves ship and base as they were.
  EXPECT_EQ(ac_stack_total(s.ac), 7);
  EXPECT_EQ(+b.fighter_crew[3], CREW_CAP - 5);
}

TEST_F(BaseRules, Com60RefusesWithoutCrewsOrRoom) {
  fx::ac_type(0, 2, 5, 1);  // carrier bomber, bomber crews
  fx::ship_class(0, 5, TYPE_CARRIER, 30, 30, 30);
  in_port(2, KIND_CARRIER, 5);
  BS_DATA& b = bs_data_get(kBase);
  fx::stack(b.ac[0], 2, 5);
  b.bomber_crew[3] = 0;
  Com60Work w;
  w.Begin(2, kBase);
  EXPECT_EQ(w.Asking(1, 0, 0).refusal, "レベル４の爆撃機搭乗員がいません。");
  campaign().level.aircrew = 0;
  // Begin takes fresh copies and has to be called again after each direct change to the tables or
  // options, here and further down.
  w.Begin(2, kBase);
  EXPECT_EQ(w.Asking(1, 0, 0).maximum, 5);
  // A base with all 16 entries of other types has no room for unloading.
  for (int i = 1; i < AC_STACK_MAX; ++i) fx::stack(b.ac[i], 40 + i, 1);
  fx::stack(b.ac[0], 40, 1);
  // The type aboard matches none of the base's 16 entries, so it can neither join a stack nor open
  // a new one.
  fx::stack(ship_data_get(0, 2).ac[0], 2, 3);
  w.Begin(2, kBase);
  EXPECT_EQ(w.Asking(0, 0, 0).refusal, "根拠地に空きが有りません。");
}

// ---- aircrew transport and deletion ---------------------------------------------------------

TEST_F(BaseRules, Com07CellMaximum) {
  fx::ac_type(0, 1, 11, 0);  // transport plane with fighter crews
  AF_DATA& af = fx::formation(0, 4, 0, 0, {fx::member(1, {0, 0, 2, 0})});
  af.trans_cap = 10;
  BS_DATA& b = bs_data_get(kBase);
  for (int l = 0; l < 4; ++l) {
    b.fighter_crew[l] = 20;
    b.bomber_crew[l] = 3;
  }
  int flying[2][4];
  com07_flying(4, flying);
  EXPECT_EQ(flying[0][2], 2);
  EXPECT_EQ(flying[1][2], 0);
  com07_cell_set(4, 0, 0, 6);
  // The cell holding 6 may be set back to 6 and up to the capacity; the
  // others to what is left.
  EXPECT_EQ(com07_cell_max(4, kBase, 0, 0, flying), 10);
  EXPECT_EQ(com07_cell_max(4, kBase, 0, 1, flying), 4);
  EXPECT_EQ(com07_cell_max(4, kBase, 1, 0, flying), 3);   // the base's bomber crews
  b.fighter_crew[2] = 1;
  EXPECT_EQ(com07_cell_max(4, kBase, 0, 2, flying), 0);   // 1 spare less 2 flying: never below 0
  // Now 6 + 4 fill the capacity of 10. The setter takes 4 although the base has 3 bomber crews of
  // this level, so callers must ask com07_cell_max first.
  com07_cell_set(4, 1, 3, 4);
  EXPECT_EQ(com07_cell_max(4, kBase, 0, 1, flying), 0);
  EXPECT_EQ(+af.bomber_crew[3], 4);
}

TEST_F(BaseRules, Comnew1KeepRule) {
  AC_STACK work[32];
  for (auto& w : work) ac_stack_clear(w);
  // The factor 2 spreads the stacks over every other entry, up to 30 for the sixteenth; the last
  // one wraps to 32 % 31 = 1. No entry is used twice, and the gaps show that items are gathered
  // from a list with holes.
  for (int i = 0; i < 17; ++i) fx::stack(work[i * 2 % 31], i + 1, i + 1);
  COMNEW1_ITEM items[32];
  const int n = comnew1_items(work, items);
  ASSERT_EQ(n, 17);
  EXPECT_EQ(comnew1_kept(items, n), 17);
  AC_STACK out[AC_STACK_MAX];
  // Deleting just sets a flag; the item keeps its place, and comnew1_write later skips it and
  // closes the gap.
  items[0].deleted = 1;
  EXPECT_EQ(comnew1_kept(items, n), 16);
  comnew1_write(items, n, out);
  for (int i = 0; i < AC_STACK_MAX; ++i) EXPECT_NE(+out[i].type, 255);
  EXPECT_EQ(+out[0].type, items[1].stack.type);
  for (int i = 0; i < 5; ++i) items[i].deleted = 1;
  comnew1_write(items, n, out);
  // With five items deleted, twelve remain, and the last one moves from 16 to 16 - 5 = 11.
  EXPECT_EQ(+out[11].type, items[16].stack.type);
  // The previous write filled these entries, so the unused tail has to be cleared each time or
  // deleted types would reappear.
  for (int i = 12; i < AC_STACK_MAX; ++i) {
    EXPECT_EQ(+out[i].type, 255);
    EXPECT_EQ(ac_stack_count(out[i]), 0);
  }
}

}  // namespace
