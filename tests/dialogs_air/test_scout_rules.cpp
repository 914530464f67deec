// The search sectors: radius, the checks of a base's and a ship's sector,
// the fleet editor's snapshot, labels and disbanding.
#include <string>

#include "af_equip_rules.h"
#include "ac_stack.h"
#include "air_fixture.h"
#include "scout_form_rules.h"

using namespace airfx;

namespace {

using ScoutRules = AirTest;

// A refusal function answers null when nothing stands in the way. Turning that into "(pass)" lets
// EXPECT_EQ compare texts instead of pointers and keeps a null out of the std::string constructor.
std::string s(const char* text) { return text ? text : "(pass)"; }

// Fills a sector directly, giving back its old member block before taking a new one. No aircraft
// or gasoline is taken from a base or ship and the radius is left alone, so aircraft returned
// later come on top of what the owner already has.
void put(SCOUT_SLOT& slot, std::initializer_list<AF_MEMBER> entries) {
  campaign().members.release(slot.oad);
  slot.oad = campaign().members.alloc(entries.size());
  AF_MEMBER* m = campaign().members.get(slot.oad);
  for (const AF_MEMBER& e : entries) *m++ = e;
  slot.count = static_cast<u16>(entries.size());
  slot.state = 1;
}
// The n aircraft sit in the last of the four crew levels, and the ship number decides who gets
// them back; -1 names no ship.
AF_MEMBER from_ship(int type, int n, int ship) {
  AF_MEMBER m = fx::member(type, {0, 0, 0, n}, 4);
  m.belong_ship_val = static_cast<i16>(ship);
  return m;
}

TEST_F(ScoutRules, RadiusIsAThirdOfTheRangeAtMost1500) {
  // 4800 / 3 = 1600 is cut to 1500, 3000 / 3 = 1000 stays below the limit, and 100 / 3 drops its
  // remainder to give 33.
  const struct { int range, radius; } cases[] = {{4800, 1500}, {6000, 1500}, {3000, 1000}, {100, 33}};
  for (const auto& c : cases) {
    loadout(BOMBER, 4, c.range, 2);
    EXPECT_EQ(scout_radius(BOMBER, 4), c.radius) << c.range;
  }
}

TEST_F(ScoutRules, BaseSectorChecksInOrder) {
  SCOUT_SLOT& slot = base().scout[0];
  fx::ac_type(0, 7, 11, 0);  // a transport with fighter crews: the fighter test answers first
  // The sector holds one bomber in the last two cases. A floatplane is refused because the types
  // would mix, while a bomber passes although the three are not complete: a click checks the type,
  // the decision checks the number.
  const struct { int type; bool entries; const char* answer; } cases[] = {
      {FIGHTER, false, "戦闘機は索敵できません。"},
      {7, false, "戦闘機は索敵できません。"},
      {TRANSPORT, false, "輸送機は索敵できません。"},
      {FLOAT, true, "索敵は単一機種３機編成です。"},
      {BOMBER, true, nullptr},
  };
  for (const auto& c : cases) {
    // Emptied before each case, so that entries of an earlier one cannot change the answer.
    scout_slot_free(slot);
    if (c.entries) put(slot, {fx::member(BOMBER, {0, 0, 0, 1}, 4)});
    EXPECT_EQ(s(com03s_click_refusal(slot, c.type)), s(c.answer)) << c.type;
  }
}

TEST_F(ScoutRules, BaseSectorDecide) {
  rs.mission = MIS_SEARCH;
  SCOUT_SLOT& slot = base().scout[4];
  EXPECT_EQ(s(com03s_decide(BASE, 4)), "編隊が編成されていません。");
  // The equipment dialog of the search variant allows 3 per level from a base.
  EQU_SETUP e;
  ASSERT_EQ(equ_param_init(e, &rs, -1, 1, -1, 4), nullptr);
  EXPECT_EQ(equ_count_max(e, 0, 3), 3);
  equ_set_count(e, 0, 3, 2);
  // The two aircraft set at the other level are not subtracted here: 3 is the limit of a level,
  // and the total is checked by com03s_decide.
  EXPECT_EQ(equ_count_max(e, 0, 2), 3);
  EXPECT_EQ(s(com03s_decide(BASE, 4)), "索敵は単一機種３機編成です。");
  // The count replaces the earlier 2 instead of adding to it, so the stack ends at 20 - 3 = 17.
  equ_set_count(e, 0, 3, 3);
  loadout(BOMBER, 4, 3000, 2);
  EXPECT_EQ(s(com03s_decide(BASE, 4)), "(pass)");
  EXPECT_EQ(+slot.state, 1);
  EXPECT_EQ(+slot.radius, 1000);
  EXPECT_EQ(+base().ac[1].count[0], 17);
}

TEST_F(ScoutRules, FleetEditorRestoresTheSectorWhenClosed) {
  from_fleet(MIS_SEARCH);
  rs.organize_no = -1;
  TF_DATA& tf = campaign().tf[0][TF];
  loadout(FLOAT, 4, 2400, 5);
  // Builds the ship list rs.osa, carrier at 0 and cruiser at 1, whose states are checked after the
  // opening.
  ASSERT_EQ(WindowCOM46subCOM(&rs), 1);
  put(tf.scout[3], {from_ship(FLOAT, 3, CRUISER)});
  tf.scout[3].radius = 800;
  put(tf.scout[5], {from_ship(BOMBER, 3, CARRIER)});
  SCOUT_SNAPSHOT snap;
  // Opening keeps the sector in snap and sends its aircraft home: the cruiser has 3 + 3 = 6 again
  // and 3 * 5 = 15 gasoline back.
  ASSERT_TRUE(com46s_open(&rs, 3, snap));
  EXPECT_EQ(+rs.osa[0].state, 2);  // the carrier gives to another sector
  EXPECT_EQ(+rs.osa[1].state, 1);  // the cruiser to this one
  EXPECT_EQ(+ship_data_get(0, CRUISER).ac[0].count[0], 6);
  EXPECT_EQ(ship_data_get(0, CRUISER).get_gasoline(), 100u + 15);
  // Closing without deciding: the same three fly again.
  com46s_close(&rs, 3, snap);
  EXPECT_EQ(+tf.scout[3].state, 1);
  EXPECT_EQ(+tf.scout[3].radius, 800);
  EXPECT_EQ(+ship_data_get(0, CRUISER).ac[0].count[0], 3);
  int n = 0;
  const AF_MEMBER* m = scout_entries(tf.scout[3], &n);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(+m[0].total, 3);
  EXPECT_EQ(+m[0].equip_val, 4);
  // A free sector stays free.
  ASSERT_TRUE(com46s_open(&rs, 7, snap));
  com46s_close(&rs, 7, snap);
  EXPECT_EQ(+tf.scout[7].state, -1);
  EXPECT_EQ(+tf.scout[7].radius, 0);
  EXPECT_EQ(+tf.scout[7].count, 0);
}

TEST_F(ScoutRules, FleetEditorDecideNeedsThreeOfOneType) {
  from_fleet(MIS_SEARCH);
  TF_DATA& tf = campaign().tf[0][TF];
  put(tf.scout[2], {from_ship(FLOAT, 2, CRUISER)});
  EXPECT_EQ(s(com46s_decide(&rs, 2)), "索敵は単一機種３機編成です。");
  put(tf.scout[2], {from_ship(FLOAT, 2, CRUISER), from_ship(BOMBER, 1, CARRIER)});
  EXPECT_EQ(s(com46s_decide(&rs, 2)), "索敵は単一機種３機編成です。");
  // Three of one type pass although they come from two ships; the type and the total count, not
  // the owner.
  put(tf.scout[2], {from_ship(BOMBER, 2, CARRIER), from_ship(BOMBER, 1, CRUISER)});
  EXPECT_EQ(s(com46s_decide(&rs, 2)), "(pass)");
}

TEST_F(ScoutRules, ShipSectorAsDecided) {
  from_fleet(MIS_SEARCH);
  TF_DATA& tf = campaign().tf[0][TF];
  ASSERT_EQ(WindowCOM46subCOM(&rs), 1);
  SCOUT_SLOT& slot = tf.scout[1];
  // Two aircraft from the carrier: one more may come from the cruiser.
  put(slot, {from_ship(BOMBER, 2, CARRIER)});
  fx::stack(ship_data_get(0, CRUISER).ac[1], BOMBER, 4);
  EQU_SETUP e;
  ASSERT_EQ(equ_param_init(e, &rs, -1, 1, CRUISER, 1), nullptr);
  // Unlike at a base, the ship's limit is what the sector still lacks: 3 - 2 = 1.
  EXPECT_EQ(equ_count_max(e, 0, 3), 1);
  // The cruiser's decided entry from an earlier opening...
  equ_set_count(e, 0, 3, 1);
  // The second argument is the place in rs.osa, whereas the scout_ship functions take the ship
  // number.
  ASSERT_EQ(s(com03_3s_decide(&rs, 1, slot)), "(pass)");
  EXPECT_EQ(+rs.osa[1].state, 1);
  // ...survives a later opening that is cancelled.
  const std::vector<AF_MEMBER> before = scout_ship_entries(slot, CRUISER);
  scout_ship_clear(slot, CRUISER);
  com03_3s_cancel(slot, CRUISER, before);
  EXPECT_EQ(scout_ship_entries(slot, CRUISER).size(), 1u);
  EXPECT_EQ(+rs.osa[1].state, 1);
  // Clearing the carrier leaves the cruiser's entry; deciding is accepted.
  scout_ship_clear(slot, CARRIER);
  // One aircraft is left and the answer is still a pass: a ship's decision refuses an empty
  // sector, and the rule of three waits for com46s_decide.
  EXPECT_EQ(s(com03_3s_decide(&rs, 0, slot)), "(pass)");
  EXPECT_EQ(+slot.count, 1);
  scout_ship_clear(slot, CRUISER);
  EXPECT_EQ(s(com03_3s_decide(&rs, 1, slot)), "編隊が編成されていません。");
  // Checks in their order; the 16-type rule reads the named formation.
  EXPECT_EQ(s(com03_3s_click_refusal(&rs, slot, FIGHTER)), "戦闘機は索敵できません。");
  // Types 10 to 25 make sixteen in the formation. The sector is empty by now, so the refusal
  // cannot come from its own entries.
  for (int t = 10; t < 26; ++t) add_member(t, 0, -1, 1);
  EXPECT_EQ(s(com03_3s_click_refusal(&rs, slot, BOMBER)), "１６機種以上は設定できません。");
}

TEST_F(ScoutRules, LabelsBySectorState) {
  SCOUT_SLOT slot{};
  slot.state = 1;
  slot.radius = 800;
  EXPECT_EQ(std::string(scout_label(slot, false).text), ":  800km");
  EXPECT_EQ(std::string(scout_label(slot, true).text), "  800km:");
  EXPECT_EQ(+scout_label(slot, true).colour, AF_WHITE);
  // The radius is still 800, yet a free sector shows 0km: the state decides before the radius is
  // read.
  slot.state = -1;
  EXPECT_EQ(std::string(scout_label(slot, false).text), ":0km");
  EXPECT_EQ(std::string(scout_label(slot, true).text), "0km:");
  EXPECT_EQ(+scout_label(slot, true).colour, AF_GREY);
  slot.state = 0;
  EXPECT_EQ(std::string(scout_label(slot, false).text), "");
}

TEST_F(ScoutRules, DisbandReturns) {
  TF_DATA& tf = campaign().tf[0][TF];
  loadout(BOMBER, 4, 2400, 5);
  // Two aircraft bring 2 * 5 = 10, and 4090 + 10 = 4100 would pass the limit of 4095. BELONG is
  // set beforehand to show that the addition leaves it alone.
  ship_data_get(0, CARRIER).set_gasoline(4090);
  ship_data_get(0, CARRIER).set_BELONG(BEL_TF);
  put(tf.scout[0], {from_ship(BOMBER, 2, CARRIER), from_ship(BOMBER, 1, CRUISER), from_ship(BOMBER, 1, -1)});
  search_disband_fleet(TF, 0);
  EXPECT_EQ(+ship_data_get(0, CARRIER).ac[1].count[0], 20);
  EXPECT_EQ(ship_data_get(0, CARRIER).get_gasoline(), 4095u);  // held at the 12-bit field
  EXPECT_EQ(ship_data_get(0, CARRIER).get_BELONG(), static_cast<unsigned>(BEL_TF));
  EXPECT_EQ(ship_data_get(0, CRUISER).get_gasoline(), 105u);
  // Asks that some stack of the cruiser holds the type, whichever place it took.
  EXPECT_EQ(ac_stack_find(BOMBER, ship_data_get(0, CRUISER).ac) >= 0, true);
  EXPECT_EQ(+tf.scout[0].state, -1);
  EXPECT_EQ(+tf.scout[0].count, 0);

  campaign().level.aircrew = 1;
  // Crews return by level, so the two of the last level go to bomber_crew[3] and the one below
  // them does not count there.
  put(base().scout[2], {fx::member(BOMBER, {0, 0, 1, 2}, 4)});
  search_disband_base(BASE, 2);
  EXPECT_EQ(+base().ac[1].count[0], 23);
  EXPECT_EQ(+base().bomber_crew[3], 52);
  EXPECT_EQ(+base().stock[GOODS_GASOLINE], 5000 + 15);  // given back with the supply rule off too
  EXPECT_EQ(+base().scout[2].state, -1);
}

}  // namespace
