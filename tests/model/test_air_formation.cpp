/*
 * Checks air formations through their whole life: getting a slot, choosing loadouts, filling up
 * from a base or fleet, leaving, and giving everything back. A formation is a slot in its side's
 * table whose members sit in an array from the campaign's pool, and each member names a type, a
 * loadout, its crews by class and the ship it came from. Forming only plans the members; aircraft,
 * crews and gasoline leave the base or ships in a later call. The tests therefore check stocks on
 * both sides of that step, and that dissolved formations leave no array behind in the pool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ac_stack.h"
#include "air_formation.h"
#include "campaign_state.h"
#include "platform/host.h"
#include "ship_list.h"
#include "support/model_fixtures.h"

namespace {

// Here the crew class can be chosen; as all aircraft go into that one class, total stays equal to
// the sum of by_class.
AF_MEMBER member(int type, int total, int eqd = 0, int ship = -1, int cls = 3) {
  AF_MEMBER m{};
  m.type = static_cast<i16>(type);
  m.equip_val = static_cast<i16>(eqd);
  m.by_class[cls] = total;
  m.total = total;
  m.belong_ship_val = static_cast<i16>(ship);
  return m;
}

// Overwrites every field it has an argument for, so a call that gives only a range also sets the
// weapon values back to 0.
void set_eqd(int side, int type, int eqd, int range, int gas = 1, int grade = 5,
             int weapon = 0, int count = 0, int attack3 = 0) {
  EQD& q = ac_type_get(side, type).eqd[eqd];
  q.range = static_cast<i16>(range);
  q.gas = static_cast<u8>(gas);
  q.grade = static_cast<u8>(grade);
  q.weapon = static_cast<u16>(weapon);
  q.weapon_count = static_cast<u16>(count);
  q.attack3 = static_cast<u16>(attack3);
}

class AirFormations : public ::testing::Test {
 protected:
  void SetUp() override {
    fx::empty_campaign();
    // The log is shared by all tests, so messages from an earlier one would spoil the counts
    // checked later.
    platform::message_box_log_clear();
    campaign().level.supply = 0;  // the tests turn the options on where they matter
    campaign().level.aircrew = 0;
    // An unused formation is marked by -1 in its position, waypoints and mission, not by zeros, so
    // each slot is reset before use.
    for (int s = 0; s < SIDES; ++s)
      for (int f = 0; f < AF_MAX; ++f) af_reset(f, s);
  }
  // Formation f of the side, existing, with the given members.
  static AF_DATA& formation(int side, int f, std::vector<AF_MEMBER> ms, int home_kind = 0,
                            int home = 0) {
    AF_DATA& af = af_data_get(side, f);
    af.exists = 1;
    af.home_kind = static_cast<u8>(home_kind);
    af.home_index = static_cast<u8>(home);
    // Without members no array is allocated, and the formation keeps the empty state af_reset gave
    // it. Call this on a reset slot: oad is simply replaced, so an array already there would not
    // go back to the pool.
    if (!ms.empty()) {
      af.oad = campaign().members.alloc(ms.size());
      af.member_count = static_cast<u16>(ms.size());
      for (std::size_t i = 0; i < ms.size(); ++i) af_members(af)[i] = ms[i];
    }
    return af;
  }
  // Takes a copy, so the result stays valid when the formation is later reset or its array
  // changes.
  static std::vector<AF_MEMBER> members_of(const AF_DATA& af) {
    int n = 0;
    AF_MEMBER* m = af_member_array(af, &n);
    return std::vector<AF_MEMBER>(m, m + n);
  }
};

TEST_F(AirFormations, ResetAndAllocation) {
  AF_DATA& a = formation(0, 0, {member(1, 5)});
  a.x = 100;
  a.trans_cap = 9;
  a.fighter_crew[2] = 4;
  a.way[3] = WAYPOINT{5, 6};
  a.land_mask = 7;
  af_reset(0, 0);
  EXPECT_EQ(a.exists, 0);
  EXPECT_EQ(+a.x, -1);
  EXPECT_EQ(+a.y, -1);
  EXPECT_EQ(+a.way[3].x, -1);
  EXPECT_EQ(+a.member_count, 0);
  EXPECT_EQ(af_members(a), nullptr);
  // The array must go back to the pool and not merely be forgotten by the formation.
  EXPECT_EQ(campaign().members.live(), 0u);
  EXPECT_EQ(+a.fighter_crew[2], 0);
  EXPECT_EQ(+a.trans_cap, 0);
  EXPECT_EQ(a.land_mask, 0);
  EXPECT_EQ(+a.carried95, -1);
  EXPECT_EQ(+a.carried97, -1);
  EXPECT_EQ(+a.mission, -1);
  EXPECT_EQ(+a.recon_target, -1);
  EXPECT_EQ(+a.condition, 0);

  formation(1, 0, {});
  formation(1, 2, {});
  // Slots 0 and 2 are taken, so the first free one is 1.
  EXPECT_EQ(af_alloc(1), 1);
  for (int f = 0; f < AF_MAX; ++f) af_data_get(1, f).exists = 1;
  EXPECT_EQ(af_alloc(1), -1);
  EXPECT_EQ(af_alloc(0), 0);  // the sides keep their own tables
}

TEST_F(AirFormations, EmptyResetOnlyWithoutAircraft) {
  // Neither member holds aircraft: one has a total of 0, and the other is unused, so its 7 does
  // not count.
  formation(0, 3, {member(1, 0), member(-1, 7)});
  EXPECT_EQ(af_empty_reset(3, 0), 1);
  EXPECT_EQ(af_data_get(0, 3).exists, 0);
  formation(0, 4, {member(1, 0), member(2, 1)});
  EXPECT_EQ(af_empty_reset(4, 0), 0);
  EXPECT_EQ(af_data_get(0, 4).exists, 1);
}

TEST_F(AirFormations, MemberArrayOperations) {
  AF_MEMBER init = member(3, 3);
  af_member_init(init);
  EXPECT_EQ(+init.type, -1);
  EXPECT_EQ(+init.equip_val, -1);
  EXPECT_EQ(+init.belong_ship_val, -1);
  EXPECT_EQ(+init.total, 0);

  std::vector<AF_MEMBER> m = {member(1, 4), member(2, 0), member(-1, 9), member(3, 2, 1, 40)};
  // 4 + 0 + 2 = 6; the 9 belongs to an unused member and is left out.
  EXPECT_EQ(af_member_total(4, m.data()), 6);
  EXPECT_EQ(af_member_total(0, m.data()), 0);
  EXPECT_EQ(af_member_total(4, nullptr), 0);
  // Type, loadout and ship must all match, so the same type with another loadout or from another
  // ship is a different member.
  EXPECT_EQ(af_member_find(3, 4, m.data(), 1, 40), 3);
  EXPECT_EQ(af_member_find(3, 4, m.data(), 1, -1), -1);
  EXPECT_EQ(af_member_find(3, 4, m.data(), 0, 40), -1);

  // The members with aircraft move to the front in their old order, so the one at index 3 goes to
  // index 1 and its old place is cleared.
  EXPECT_EQ(af_entry_pack(4, m.data()), 2);
  EXPECT_EQ(+m[0].type, 1);
  EXPECT_EQ(+m[1].type, 3);
  EXPECT_EQ(+m[1].belong_ship_val, 40);
  EXPECT_EQ(+m[2].type, -1);
  EXPECT_EQ(+m[3].type, -1);
  EXPECT_EQ(+m[3].total, 0);  // the place a member left

  AF_DATA& af = formation(0, 6, {member(2, 0), member(5, 3)});
  // The slot starts as not existing to show that packing sets exists from what is left: here one
  // member remains, so it comes back to 1.
  af.exists = 0;
  EXPECT_EQ(af_members_pack(6), 1);
  EXPECT_EQ(af.exists, 1);
  EXPECT_EQ(+af.member_count, 1);
  formation(0, 7, {member(2, 0)});
  EXPECT_EQ(af_members_pack(7), 0);
  EXPECT_EQ(+af_data_get(0, 7).member_count, 0);
}

TEST_F(AirFormations, TypeRoomAtFifteenAndSixteenTypes) {
  std::vector<AF_MEMBER> m;
  // With the extra loadout below there are 16 members but only 15 types, so a new type still fits.
  // At 16 types only one that is already there, such as 7, passes.
  for (int t = 0; t < 15; ++t) m.push_back(member(t, 1));
  m.push_back(member(3, 1, 2));  // a second loadout is no new type
  EXPECT_TRUE(af_type_room_chk(40, m.data(), static_cast<int>(m.size())));
  m.push_back(member(15, 1));
  EXPECT_FALSE(af_type_room_chk(40, m.data(), static_cast<int>(m.size())));
  EXPECT_TRUE(af_type_room_chk(7, m.data(), static_cast<int>(m.size())));
  EXPECT_TRUE(af_type_room_chk(40, nullptr, 0));
}

TEST_F(AirFormations, LoadoutChoice) {
  fx::ac_type(0, 1, 4, 1);
  set_eqd(0, 1, 0, 500);
  set_eqd(0, 1, 2, 800, 1, 5, 3, 4, 1);  // value 12, with the third value 12
  set_eqd(0, 1, 3, 600, 1, 5, 6, 2, 2);  // value 12, with the third value 24
  struct Case {
    int mission, distance, want;
  };
  // A loadout whose range equals the distance still reaches: at 600 loadout 3 can be chosen, at
  // 700 only loadout 2 is left.
  const Case cases[] = {
      {0, 500, 0}, {0, 501, -1},             // transfer: loadout 0 or nothing
      {2, 600, 2},                            // equal values keep loadout 2
      {3, 600, 3},                            // the third value tips it to 3
      {2, 700, 2}, {3, 700, 2}, {2, 900, -1}, // only what reaches
      {5, 9999, 2},                           // interception: always loadout 2
      {1, 100, -1}, {4, 100, -1}, {6, 100, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ac_eqd_select(0, 1, c.mission, c.distance), c.want) << c.mission << " " << c.distance;
  // Loadout 2 now falls short of 550, so the choice moves to loadout 3.
  set_eqd(0, 1, 2, 500);
  EXPECT_EQ(ac_eqd_select(0, 1, 3, 550), 3);
}

TEST_F(AirFormations, TransportCapacity) {
  fx::ac_type(0, 1, 11, 0);  // transport plane
  fx::ac_type(0, 2, 10, 0);  // flying boat
  fx::ac_type(0, 3, 0, 0);
  AF_DATA& af = formation(0, 1, {member(1, 3), member(2, 2), member(3, 9), member(1, 0)});
  af_transport_cap(1);
  EXPECT_EQ(+af.trans_cap, 35);
  // The last member has no aircraft, and working out the capacity also clears it.
  EXPECT_EQ(+af_members(af)[3].type, -1);
}

class BaseFormations : public AirFormations {
 protected:
  enum { BASE = 7, FIGHTER = 1, BOMBER = 2, BOAT = 3 };
  void SetUp() override {
    AirFormations::SetUp();
    BS_DATA& b = fx::base(BASE);
    b.x = 1000;
    b.y = 2000;
    b.af_cap = 40;
    fx::ac_type(0, FIGHTER, 0, 0);
    fx::ac_type(0, BOMBER, 5, 1);
    fx::ac_type(0, BOAT, 10, 0);
    // The two loadouts have different ranges, 900 against 700 plus the type number, so the range a
    // formation ends up with shows which loadout was used.
    for (int t : {FIGHTER, BOMBER, BOAT}) {
      set_eqd(0, t, 0, 900, 2, 4);
      set_eqd(0, t, 2, 700 + t, 3, 3 + t);
    }
  }
  BS_DATA& base() { return bs_data_get(BASE); }
};

TEST_F(BaseFormations, AutoFormHalfSortieOfASmallBase) {
  fx::stack(base().ac[0], FIGHTER, 15);
  formation(0, 2, {}, 0, BASE);
  // Mission 5 is interception, which uses loadout 2. Half of 15 is 7.5 and is rounded up to 8.
  af_auto_form_base(0, 2, BASE, 100, 0, 5, 50, -1);
  auto m = members_of(af_data_get(0, 2));
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(+m[0].total, 8);  // ceil(50 % of 15)
  EXPECT_EQ(+m[0].by_class[3], 8);
  EXPECT_EQ(+m[0].equip_val, 2);
  EXPECT_EQ(+m[0].belong_ship_val, -1);
  EXPECT_EQ(+base().ac[0].count[0], 15);  // nothing leaves yet
}

TEST_F(BaseFormations, AutoFormTakesCrewsFromTheBestClassDownToTheMinimum) {
  campaign().level.aircrew = 1;
  fx::stack(base().ac[0], FIGHTER, 30);
  fx::stack(base().ac[1], BOMBER, 30);
  fx::stack(base().ac[2], BOAT, 5);  // no port: flying boats stay
  for (int c = 0; c < 4; ++c) {
    base().fighter_crew[c] = 3;
    base().bomber_crew[c] = 2;
  }
  formation(0, 2, {}, 0, BASE);
  // The fifth argument is the lowest crew class allowed. Classes 3, 2 and 1 give 3 x 3 = 9 fighter
  // crews and 3 x 2 = 6 bomber crews; these, not the 30 aircraft of each type, set the limit.
  af_auto_form_base(0, 2, BASE, 100, 1, 0, -1, -1);
  auto m = members_of(af_data_get(0, 2));
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(+m[0].type, FIGHTER);
  EXPECT_EQ(+m[0].by_class[0], 0);  // below the minimum class
  EXPECT_EQ(+m[0].total, 9);
  EXPECT_EQ(+m[1].type, BOMBER);
  EXPECT_EQ(+m[1].total, 6);

  // A formation at home on a fleet takes class-3 crews only.
  formation(0, 3, {}, 1, BASE).land_mask = 1;
  af_auto_form_base(0, 3, BASE, 100, 0, 0, -1, -1);
  m = members_of(af_data_get(0, 3));
  ASSERT_EQ(m.size(), 1u);  // only the carrier type passes with a fleet home
  EXPECT_EQ(+m[0].type, BOMBER);
  // Class 3 still has its 2 bomber crews, so the formation made before has not used up the pool.
  EXPECT_EQ(+m[0].by_class[3], 2);
  EXPECT_EQ(+m[0].total, 2);
}

TEST_F(BaseFormations, AutoFormStopsAtAZeroGasolineLoadout) {
  campaign().level.supply = 1;
  base().stock[GOODS_GASOLINE] = 1000;
  // Only the fighter's loadout 0 costs no gasoline. The bomber would be fine, but the fighter
  // comes first and forming ends there, leaving its member with no aircraft.
  set_eqd(0, FIGHTER, 0, 900, 0);
  fx::stack(base().ac[0], FIGHTER, 5);
  fx::stack(base().ac[1], BOMBER, 5);
  std::strcpy(ac_type_get(0, FIGHTER).name, "ZERO");
  formation(0, 2, {}, 0, BASE);
  af_auto_form_base(0, 2, BASE, 100, 0, 0, -1, -1);
  ASSERT_EQ(platform::message_box_log().size(), 1u);
  EXPECT_EQ(platform::message_box_log()[0].text, "[ZERO].gas = 0\n");
  EXPECT_EQ(platform::message_box_log()[0].caption, "ERROR");
  auto m = members_of(af_data_get(0, 2));
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(+m[0].total, 0);
}

TEST_F(BaseFormations, SetBaseTakesAircraftCrewsAndGasolineAndDropsWhatIsGone) {
  campaign().level.aircrew = 1;
  campaign().level.supply = 1;
  base().stock[GOODS_GASOLINE] = 100;
  fx::stack(base().ac[0], FIGHTER, 10);
  for (int c = 0; c < 4; ++c) base().fighter_crew[c] = base().bomber_crew[c] = 10;
  AF_DATA& af = formation(0, 4, {member(BOMBER, 3, 2), member(FIGHTER, 6, 2)}, 0, BASE);
  // Splits the 6 aircraft over two classes, so that each crew pool can be checked on its own: 10 -
  // 4 = 6 and 10 - 2 = 8.
  af_members(af)[1].by_class[3] = 4;
  af_members(af)[1].by_class[2] = 2;
  // Passengers are charged to the base's pool as well: class 1 goes from 10 to 5.
  af.bomber_crew[1] = 5;  // passengers
  af.flight_state = 3;
  af_set_base(4, BASE, 0);
  auto m = members_of(af);
  ASSERT_EQ(m.size(), 1u);  // the bomber was no longer at the base
  EXPECT_EQ(+m[0].type, FIGHTER);
  EXPECT_EQ(+base().ac[0].count[0], 4);
  EXPECT_EQ(+base().fighter_crew[3], 6);
  EXPECT_EQ(+base().fighter_crew[2], 8);
  EXPECT_EQ(+base().bomber_crew[3], 10);  // nothing charged for the dropped one
  EXPECT_EQ(+base().bomber_crew[1], 5);
  // 6 aircraft at 3 each for loadout 2; the bomber that was dropped costs nothing.
  EXPECT_EQ(+base().stock[GOODS_GASOLINE], 100 - 6 * 3);
  EXPECT_EQ(+af.full_range, 700 + FIGHTER);
  EXPECT_EQ(+af.range_left, 700 + FIGHTER);
  EXPECT_EQ(+af.condition, 3 + FIGHTER);
  EXPECT_EQ(+af.x, 1000);
  EXPECT_EQ(+af.y, 2000);
  EXPECT_EQ(af.flight_state, 0);
  EXPECT_EQ(base().af_sent, 1);
  EXPECT_EQ(ac_stack_find(BOMBER, base().ac), -1);
}

TEST_F(BaseFormations, SetBaseStopsAtAMemberWithoutLoadout) {
  fx::stack(base().ac[0], FIGHTER, 10);
  // The bad member comes second, so a function that charged members one by one would already have
  // taken the first one's 2 aircraft.
  formation(0, 4, {member(FIGHTER, 2, 2), member(FIGHTER, 3, -1)}, 0, BASE);
  af_set_base(4, BASE, 0);
  ASSERT_EQ(platform::message_box_log().size(), 1u);
  EXPECT_EQ(platform::message_box_log()[0].text, "af_set_base()\n afp->oad[1].equip_val == NG");
  // Every member is checked first: nothing has left the base.
  EXPECT_EQ(+base().ac[0].count[0], 10);
  EXPECT_EQ(base().af_sent, 0);
}

TEST_F(BaseFormations, InterceptionAtABase) {
  campaign().level.aircrew = 1;
  fx::stack(base().ac[0], BOMBER, 10);
  base().fighter_crew[3] = 10;
  base().bomber_crew[3] = 10;
  // The home is left at 0 on purpose, since setting the interception must itself make BASE the
  // home.
  AF_DATA& af = formation(0, 4, {member(BOMBER, 4, 2)}, 0, 0);
  af.way[0] = WAYPOINT{1, 1};
  af_set_intercept_base(4, BASE, 0);
  EXPECT_EQ(+base().fighter_crew[3], 6);  // fighter crews, whatever the type
  EXPECT_EQ(+base().bomber_crew[3], 10);
  EXPECT_EQ(+af.full_range, 700 + BOMBER);
  EXPECT_EQ(af.home_index, BASE);
  EXPECT_EQ(+af.way[0].x, -1);
  // Interceptors stay at their base, so it is not marked as having sent a formation.
  EXPECT_EQ(base().af_sent, 0);
  // The bits match the landing kinds: 1 carrier, 2 warship, 4 submarine. Taking 4 and 2 away
  // leaves the carrier open; the class-0 crew below loses that too, so all three bits go.
  EXPECT_EQ(af.land_mask, 255 & ~4 & ~2);  // class-3 carrier bombers only

  AF_DATA& b2 = formation(0, 5, {member(BOMBER, 1, 2, -1, 0)}, 0, 0);
  af_set_intercept_base(5, BASE, 0);
  EXPECT_EQ(b2.land_mask, 255 & ~7);
}

TEST_F(BaseFormations, DissolveGivesAircraftAndCrewsBack) {
  campaign().level.aircrew = 1;
  fx::stack(base().ac[0], FIGHTER, 1);
  base().af_sent = 1;
  // The fighters find a stack with 1 aircraft and bring it to 5, while the bombers have none and
  // get a new entry. Both go into count 0, ready to fly again at once.
  AF_DATA& af = formation(0, 4, {member(FIGHTER, 4, 2), member(BOMBER, 2, 2, -1, 1)}, 0, BASE);
  af.fighter_crew[0] = 3;
  af_dissolve_base(4, BASE, 0);
  EXPECT_EQ(+base().ac[0].count[0], 5);
  EXPECT_EQ(+base().ac[ac_stack_find(BOMBER, base().ac)].count[0], 2);
  EXPECT_EQ(+base().fighter_crew[3], 4);
  EXPECT_EQ(+base().bomber_crew[1], 2);
  EXPECT_EQ(af.exists, 0);
  EXPECT_EQ(+af.member_count, 0);
  // Passengers leave the formation too, or the next user of the slot would start with them.
  EXPECT_EQ(+af.fighter_crew[0], 0);
  EXPECT_EQ(base().af_sent, 0);
  EXPECT_EQ(campaign().members.live(), 0u);

  base().af_sent = 1;
  EXPECT_EQ(af_new_at_base(BASE, 0), 0);
  EXPECT_EQ(base().af_sent, 0);
}

class FleetFormations : public AirFormations {
 protected:
  enum { CARRIER = 10, CRUISER = 11, FIGHTER = 1, BOMBER = 2, FLOAT = 3, LAND = 4 };
  void SetUp() override {
    AirFormations::SetUp();
    // The carrier holds 20 aircraft here, fewer than the 28 the forming test puts aboard, so the
    // capacity can be seen to limit a formation.
    fx::ship_class(0, 1, TYPE_CARRIER, 120, 28, 20);
    fx::ship_class(0, 2, TYPE_AVIATION_CRUISER, 60, 33, 3);
    fx::ship(0, CARRIER, KIND_CARRIER, 1).set_gasoline(100);
    fx::ship(0, CRUISER, KIND_WARSHIP, 2);
    fx::ac_type(0, FIGHTER, 2, 0);
    fx::ac_type(0, BOMBER, 5, 1);
    fx::ac_type(0, FLOAT, 8, 0);
    fx::ac_type(0, LAND, 0, 0);
    for (int t : {FIGHTER, BOMBER, FLOAT, LAND}) {
      set_eqd(0, t, 0, 900, 2);
      set_eqd(0, t, 2, 600 + t, 2);
    }
    TF_DATA& tf = fx::fleet(0, 2);
    // The fleet's position is the one a launched formation must take over.
    tf.x = 300;
    tf.y = 400;
  }
};

TEST_F(FleetFormations, AutoFormFromACarrier) {
  SHIP_DATA& c = ship_data_get(0, CARRIER);
  fx::stack(c.ac[0], FIGHTER, 12);
  fx::stack(c.ac[1], BOMBER, 12);
  fx::stack(c.ac[2], LAND, 4);  // a carrier gives no land type
  formation(0, 1, {}, 1, 2).land_mask = 1;
  // The stacks are taken in order: 12 fighters leave 8 of the 20 places for bombers. All crews
  // from ships are class 3.
  af_auto_form_tf(0, 1, CARRIER, 0, 100, -1, -1);
  auto m = members_of(af_data_get(0, 1));
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(+m[0].type, FIGHTER);
  EXPECT_EQ(+m[0].total, 12);
  EXPECT_EQ(+m[0].by_class[3], 12);
  EXPECT_EQ(+m[0].belong_ship_val, CARRIER);
  EXPECT_EQ(+m[1].type, BOMBER);
  EXPECT_EQ(+m[1].total, 8);  // the class holds 20

  // Interception: half the aircraft aboard, fighter crews only, at most 3.
  formation(0, 2, {}, 1, 2).land_mask = 1;
  // Half of the 12 fighters would be 6, so it is the limit of 3 that decides.
  af_auto_form_tf(0, 2, CARRIER, 5, 100, 50, 3);
  m = members_of(af_data_get(0, 2));
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(+m[0].total, 3);
}

TEST_F(FleetFormations, LaunchTakeAndBringBack) {
  campaign().level.supply = 1;
  SHIP_DATA& c = ship_data_get(0, CARRIER);
  fx::stack(c.ac[0], FIGHTER, 12);
  // The fighters start with class-0 crews to show that a launch moves them to class 3, and the
  // empty bomber member is there to be dropped.
  AF_DATA& af = formation(0, 1, {member(FIGHTER, 5, 2, CARRIER, 0), member(BOMBER, 0, 2, CARRIER)});
  af_launch_fleet(1, 2, 0, 1);
  EXPECT_EQ(+af.member_count, 1);
  EXPECT_EQ(+af_members(af)[0].by_class[3], 5);
  EXPECT_EQ(+af_members(af)[0].by_class[0], 0);
  EXPECT_EQ(+af.full_range, 600 + FIGHTER);
  EXPECT_EQ(+af.x, 300);
  EXPECT_EQ(+af.condition, 0);
  EXPECT_EQ(campaign().tf[0][2].acted, 1);

  // Aircraft and fuel leave the ship in this call: 12 - 5 = 7 fighters stay, and 5 x 2 gasoline
  // brings 100 down to 90.
  af_take_from_ships(0, 1);
  EXPECT_EQ(+c.ac[0].count[0], 7);
  EXPECT_EQ(c.get_gasoline(), 90u);

  c.ac[0].count[0] = 0;  // the stack is gone by the time they return
  // Packing removes the empty fighter stack, so the returning aircraft have to open a new entry
  // instead of joining an old one.
  ac_stack_pack(c.ac);
  af_back_to_ships(0, 1);
  EXPECT_EQ(+c.ac[ac_stack_find(FIGHTER, c.ac)].count[0], 5);

  AF_DATA& e = formation(0, 3, {});
  af_launch_fleet(3, 2, 0, 1);
  // With no members there is no loadout to take a range from, and -1 says so.
  EXPECT_EQ(+e.full_range, -1);
}

TEST_F(FleetFormations, InterceptionFromAFleetSetsClassThreeAndTheMask) {
  AF_DATA& af = formation(0, 1, {member(FLOAT, 2, 2, CRUISER, 1), member(FIGHTER, 0, 2, CARRIER)});
  af_set_intercept_tf(1, 2, 0);
  auto m = members_of(af);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(+m[0].by_class[1], 0);
  EXPECT_EQ(+m[0].by_class[3], 2);
  EXPECT_EQ(+af.full_range, 600 + FLOAT);
  EXPECT_EQ(af.home_index, 2);
  // A floatplane keeps the warship bit, 2, and loses those of the carrier and the submarine, the
  // reverse of the carrier bomber at a base.
  EXPECT_EQ(af.land_mask, 255 & ~4 & ~1);

  AF_DATA& none = formation(0, 2, {});
  af_set_intercept_tf(2, 2, 0);
  // No member lowers the range, so it stays at the largest 16-bit value. Unlike a launch, an empty
  // interception does not give -1, and a caller must not read this number as a real distance.
  EXPECT_EQ(+none.full_range, 32767);
}

}  // namespace
