/*
 * Builds air formations out of the aircraft standing at a base or aboard ships, sends them off and
 * takes them home. Records, bases, fleets and the pool behind the member arrays all live in the
 * shared campaign state. An automatic composition only appends members as a plan. Base launches
 * then check that plan against the base, subtract aircraft, crews and gasoline, pack the members
 * and derive position, range and grade. Fleet launches set only the formation and mark or read the
 * fleet, while ship lists change through separate take and return calls. Member type -1 marks a
 * dropped entry until packing closes the gap.
 */
#include "air_formation.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "ac_stack.h"
#include "campaign_state.h"
#include "weather.h"

namespace {

// Stands for the gasoline stock when supply is off, so the tests for an empty stock do not end a
// composition. A quarter of the maximum leaves headroom for arithmetic.
constexpr long long UNLIMITED = LLONG_MAX / 4;
// Largest i16 value, since ranges are stored in i16 fields. It is the starting value for taking a
// minimum.
constexpr int RANGE_MAX = 32767;

bool valid_type(int type) { return type >= 0 && type < AC_TYPE_MAX; }
bool valid_ship(int ship) { return ship >= 0 && ship < SHIP_MAX; }
bool valid_base(int base) { return base >= 0 && base < BASE_MAX; }

void error_box(const char* text) { MessageBoxA(nullptr, text, "ERROR", MB_OK); }

// The categories that share bit 0 of the landing mask.
bool is_carrier_category(int cat) { return cat == 2 || cat == 5 || cat == 7 || cat == 12; }
int category_of(int side, int type) {
  return static_cast<int>(ac_type_get(side, type).get_category());
}
bool bomber_crews(int side, int type) { return ac_type_get(side, type).get_crew_group() != 0; }
const EQD& loadout(int side, int type, int eqd) { return ac_type_get(side, type).eqd[eqd]; }
bool valid_eqd(int eqd) { return eqd >= 0 && eqd < 5; }

// Classes 0 to 2 count as low; a member passes only when all its crews are in class 3.
bool has_low_class(const AF_MEMBER& m) {
  return m.by_class[0] > 0 || m.by_class[1] > 0 || m.by_class[2] > 0;
}

// Landing mask of an interception formation: a bit stays only while every
// member is of the type that lands there and flies with class-3 crews.
u8 intercept_land_mask(int side, AF_MEMBER* m, int n) {
  // Starts with all bits set, so a formation without valid members keeps 255. With only category 9
  // members flown by class 3, bits 0 and 1 are cleared and 252 remains. Mixing in a category 8
  // member clears bit 2 as well.
  u8 mask = 255;
  for (int i = 0; i < n; ++i) {
    if (!valid_type(m[i].type)) continue;
    const int cat = category_of(side, m[i].type);
    const bool low = has_low_class(m[i]);
    if (!(cat == 9 && !low)) mask &= static_cast<u8>(~4);
    if (!(is_carrier_category(cat) && !low)) mask &= static_cast<u8>(~1);
    if (!(cat == 8 && !low)) mask &= static_cast<u8>(~2);
    // Bit 3 works the other way round: it stays unless a category 10 member is present, whatever
    // its crews.
    if (cat == 10) mask &= static_cast<u8>(~8);
  }
  return mask;
}

// Appends one empty member; null when the array cannot grow.
AF_MEMBER* grow(AF_DATA& af) {
  // The pool is asked for the array again after the resize, so a member pointer obtained before
  // this call must not be used afterwards. The new entry starts as an empty member, and the count
  // rises with it.
  MemberPool& pool = campaign().members;
  int n = 0;
  af_member_array(af, &n);
  if (af.oad == 0 || pool.get(af.oad) == nullptr) {
    if (n != 0) return nullptr;
    af.oad = pool.alloc(1);
  } else if (!pool.resize(af.oad, static_cast<std::size_t>(n) + 1)) {
    return nullptr;
  }
  AF_MEMBER* m = pool.get(af.oad);
  if (m == nullptr) return nullptr;
  af.member_count = static_cast<u16>(n + 1);
  af_member_init(m[n]);
  return &m[n];
}

// The category filter of the automatic compositions.
bool category_allowed(const AF_DATA& af, int cat) {
  // A fleet home accepts only categories whose mask bit is set: with mask 5, categories 2 and 9
  // pass and 8 does not. A base home accepts everything except categories 8, 9 and 10, which need
  // a port, and 9 needs bit 2 too.
  const bool fleet_home = af.home_kind != 0;
  const int mask = af.land_mask;
  if (is_carrier_category(cat)) return !fleet_home || (mask & 1);
  if (fleet_home) {
    if (cat == 8) return mask & 2;
    if (cat == 9) return mask & 4;
    return false;
  }
  // For a base home the index names a base; one out of range counts as having no port.
  const bool port = valid_base(af.home_index) && bs_data_get(af.home_index).port_cap != 0;
  if (cat == 8 || cat == 10) return port;
  if (cat == 9) return port && (mask & 4);
  return true;
}

void clear_route(AF_DATA& af) {
  // A waypoint of -1, -1 means unused.
  for (auto& w : af.way) w = WAYPOINT{-1, -1};
}
void clear_passengers(AF_DATA& af) {
  for (int c = 0; c < 4; ++c) af.fighter_crew[c] = af.bomber_crew[c] = 0;
}
void pack_and_count(AF_DATA& af) {
  // Shrinks only the count in use; the pool array keeps its size, with the emptied entries behind
  // the count.
  int n = 0;
  AF_MEMBER* m = af_member_array(af, &n);
  af.member_count = static_cast<u16>(m ? af_entry_pack(n, m) : 0);
}
// Smallest loadout range of the members with aircraft; the others are
// dropped. `fallback` when there is none.
int smallest_range(int side, AF_DATA& af, int fallback) {
  // Dropping here only sets type -1, so callers run pack_and_count afterwards. A member with an
  // invalid loadout stays in the formation but has no say in the range.
  int n = 0;
  AF_MEMBER* m = af_member_array(af, &n);
  int range = RANGE_MAX;
  bool any = false;
  for (int i = 0; i < n; ++i) {
    if (m[i].type == -1) continue;
    if (m[i].total <= 0 || !valid_type(m[i].type)) {
      m[i].type = -1;
      continue;
    }
    if (!valid_eqd(m[i].equip_val)) continue;
    range = std::min<int>(range, loadout(side, m[i].type, m[i].equip_val).range);
    any = true;
  }
  return any ? range : fallback;
}
i32 crew_sub(i32 have, i32 take) { return std::max<i32>(have - take, 0); }

// Takes the members' aircraft (and crews, by `fighters_only`) out of the
// base: steps shared by the two base launches. False when a member without
// loadout ended the operation.
bool take_from_base(int side, AF_DATA& af, BS_DATA& b, bool fighters_only, int* range, int* grade) {
  int n = 0;
  AF_MEMBER* m = af_member_array(af, &n);
  // Every member is checked before the first aircraft or crew leaves the
  // base: a bad loadout refuses the whole formation and changes nothing.
  for (int i = 0; i < n; ++i) {
    // Skips just the members the second loop would drop anyway, so a bad loadout on one of those
    // does not refuse the launch.
    if (m[i].type == -1 || m[i].total <= 0 || !valid_type(m[i].type)) continue;
    if (ac_stack_find(m[i].type, b.ac) < 0) continue;
    if (!valid_eqd(m[i].equip_val)) {
      char text[96];
      std::snprintf(text, sizeof text, "af_set_base()\n afp->oad[%d].equip_val == NG", i);
      error_box(text);
      return false;
    }
  }
  for (int i = 0; i < n; ++i) {
    if (m[i].type == -1) continue;
    if (m[i].total <= 0 || !valid_type(m[i].type)) {
      m[i].type = -1;
      continue;
    }
    const int e = ac_stack_find(m[i].type, b.ac);
    if (e < 0) {
      // The base has no entry of this type, so the member is dropped; packing removes it later.
      m[i].type = -1;
      continue;
    }
    // The lower limit is the i16 minimum, which keeps the cast from wrapping; it is not a limit at
    // zero.
    b.ac[e].count[0] = static_cast<i16>(std::max(b.ac[e].count[0] - m[i].total, -32768));
    if (aircrew_on()) {
      // With fighters_only set, crews of every type come out of the fighter pool. Otherwise the
      // crew group of the type picks the pool, and each skill class is subtracted from the same
      // class there.
      const bool bomber = !fighters_only && bomber_crews(side, m[i].type);
      for (int c = 0; c < 4; ++c) {
        if (bomber)
          b.bomber_crew[c] = crew_sub(b.bomber_crew[c], m[i].by_class[c]);
        else
          b.fighter_crew[c] = crew_sub(b.fighter_crew[c], m[i].by_class[c]);
      }
    }
    // The formation is only as good as its weakest member: loadout ranges of 600 and 900 give 600,
    // and the lowest grade wins likewise.
    const EQD& q = loadout(side, m[i].type, m[i].equip_val);
    *range = std::min<int>(*range, q.range);
    *grade = std::min<int>(*grade, q.grade);
  }
  return true;
}

void charge_base_gasoline(int side, AF_DATA& af, BS_DATA& b) {
  // Only side 0 pays, and only with supply on. Callers pack first, so dropped members cost
  // nothing. Thirty aircraft at 4 each need 120; a stock of 100 ends at 0, not below.
  if (side != 0 || !supply_set()) return;
  int n = 0;
  AF_MEMBER* m = af_member_array(af, &n);
  long long gas = 0;
  for (int i = 0; i < n; ++i)
    if (valid_type(m[i].type) && valid_eqd(m[i].equip_val))
      gas += static_cast<long long>(m[i].total) * loadout(side, m[i].type, m[i].equip_val).gas;
  b.stock[GOODS_GASOLINE] = static_cast<i32>(std::max<long long>(b.stock[GOODS_GASOLINE] - gas, 0));
}

// Each member of the formation with a known type and a valid carrying
// ship, given with that ship; nothing for a formation out of range.
template <class Fn>
void for_shipborne_members(int side, int formation, Fn fn) {
  // The array is fetched once, before the loop, so the callback must not grow or release the
  // members of this formation.
  if (formation < 0 || formation >= AF_MAX) return;
  int n = 0;
  AF_MEMBER* m = af_member_array(af_data_get(side, formation), &n);
  for (int i = 0; i < n; ++i) {
    if (!valid_type(m[i].type) || !valid_ship(m[i].belong_ship_val)) continue;
    fn(m[i], ship_data_get(side, m[i].belong_ship_val));
  }
}

}  // namespace

// A negative index gives record 0, but there is no upper check: callers must keep the index below
// AF_MAX.
AF_DATA& af_data_get(int side, int formation) {
  return campaign().af[side_of(side)][formation < 0 ? 0 : formation];
}

// The count is the smaller of the recorded count and the real array size, so a stale member_count
// cannot lead past the end. Without an array the count is 0. The count pointer may be null.
AF_MEMBER* af_member_array(const AF_DATA& af, int* n) {
  AF_MEMBER* m = af_members(af);
  const int size = m ? static_cast<int>(campaign().members.size(af.oad)) : 0;
  if (n) *n = std::min<int>(af.member_count, size);
  return m;
}

// Aircraft and crews still in the members are discarded, not returned; use af_dissolve_base or
// af_back_to_ships first when they must go home.
void af_reset(int formation, int side) {
  if (formation < 0 || formation >= AF_MAX) return;
  AF_DATA& af = af_data_get(side, formation);
  af.exists = af.flight_state = af.home_kind = af.base_target = af.ship_target = 0;
  af.x = af.y = -1;
  af.full_range = af.range_left = 0;
  clear_route(af);
  campaign().members.release(af.oad);
  // The handle is cleared with the release, since 0 is what grow takes as having no array yet.
  af.oad = 0;
  af.member_count = 0;
  af.land_mask = 0;
  af.home_index = 0;
  af.trans_cap = 0;
  clear_passengers(af);
  af.carried95 = af.carried97 = af.mission = af.recon_target = -1;
  af.condition = 0;
}

// The slot is not reserved: exists stays 0, so a second call returns the same index until someone
// sets it. Gives -1 when every record is in use.
int af_alloc(int side) {
  for (int i = 0; i < AF_MAX; ++i)
    if (af_data_get(side, i).exists == 0) {
      af_reset(i, side);
      return i;
    }
  return -1;
}

int af_new_at_base(int base, int side) {
  const int f = af_alloc(side);
  // The record was just reset and has no members, so what this adds is clearing the base's af_sent
  // flag.
  if (f >= 0) af_dissolve_base(f, base, side);
  return f;
}

// Returns 1 when the formation held no aircraft and was reset, 0 when it was left alone or the
// index is out of range.
int af_empty_reset(int formation, int side) {
  if (formation < 0 || formation >= AF_MAX) return 0;
  int n = 0;
  const AF_MEMBER* m = af_member_array(af_data_get(side, formation), &n);
  if (af_member_total(n, m) > 0) return 0;
  af_reset(formation, side);
  return 1;
}

// The -1 values are needed because 0 is a valid type, loadout and ship.
void af_member_init(AF_MEMBER& member) {
  member = AF_MEMBER{};
  member.type = -1;
  member.equip_val = -1;
  member.belong_ship_val = -1;
}

// Type is tested because a dropped member can still carry its old total.
int af_member_total(int n, const AF_MEMBER* members) {
  if (members == nullptr) return 0;
  int sum = 0;
  for (int i = 0; i < n; ++i)
    if (members[i].type != -1) sum += members[i].total;
  return sum;
}

// Entries without aircraft are marked first, then the rest slide forward in their order. Totals 5,
// 0, 7 become 5, 7 and the result is 2.
int af_entry_pack(int n, AF_MEMBER* members) {
  if (members == nullptr) return 0;
  for (int i = 0; i < n; ++i)
    if (members[i].total == 0) members[i].type = -1;
  int to = 0;
  for (int i = 0; i < n; ++i) {
    if (members[i].type == -1) continue;
    if (to != i) {
      members[to] = members[i];
      // The source is emptied after the copy, or the same aircraft would appear in two entries.
      members[i].type = -1;
      members[i].total = 0;
    }
    ++to;
  }
  return to;
}

// Works on side 0 only. The formation becomes existing only if a member survives the packing;
// otherwise exists is left as it was.
int af_members_pack(int formation) {
  if (formation < 0 || formation >= AF_MAX) return 0;
  AF_DATA& af = af_data_get(0, formation);
  pack_and_count(af);
  if (af.member_count == 0) return 0;
  af.exists = 1;
  return 1;
}

// Type, loadout and origin together identify a member, so one type may appear in several entries.
// An origin of -1 matches members that came from no ship.
int af_member_find(int type, int n, const AF_MEMBER* members, int equip, int origin) {
  if (members == nullptr) return -1;
  for (int i = 0; i < n; ++i)
    if (members[i].type == type && members[i].equip_val == equip &&
        members[i].belong_ship_val == origin)
      return i;
  return -1;
}

// Counts distinct types rather than members, because an aircraft list has one entry per type. A
// type already present passes even at the limit; with 16 types aboard, a new one is refused.
bool af_type_room_chk(int type, const AF_MEMBER* members, int n) {
  int seen[AC_TYPE_MAX + 1];
  int distinct = 0;
  if (members != nullptr)
    for (int i = 0; i < n; ++i) {
      const int t = members[i].type;
      if (t == -1) continue;
      if (t == type) return true;
      if (std::find(seen, seen + distinct, t) == seen + distinct && distinct < AC_TYPE_MAX)
        seen[distinct++] = t;
    }
  return distinct < AC_STACK_MAX;
}

// Mission 5 takes loadout 2 without looking at the distance, while missions 0, 2 and 3 need enough
// range.
int ac_eqd_select(int side, int type, int mission, int distance) {
  if (!valid_type(type)) return -1;
  const AC_TYPE& t = ac_type_get(side, type);
  switch (mission) {
    case 0:
      return t.eqd[0].range >= distance ? 0 : -1;
    case 2:
    case 3: {
      const bool in2 = t.eqd[2].range >= distance;
      const bool in3 = t.eqd[3].range >= distance;
      if (in2 && in3) {
        // When both strike loadouts reach, weapon times count decides, multiplied by attack3 for
        // mission 3. On mission 2, a weapon value of 250 carried twice (500) loses to 800 carried
        // once. A tie goes to loadout 2.
        auto value = [&](const EQD& q) {
          unsigned v = static_cast<unsigned>(q.weapon) * q.weapon_count;
          if (mission == 3) v *= q.attack3;
          return v;
        };
        return value(t.eqd[3]) > value(t.eqd[2]) ? 3 : 2;
      }
      if (in2) return 2;
      if (in3) return 3;
      return -1;
    }
    case 5:
      return 2;
    default:
      return -1;
  }
}

// Side 0 only. Twenty aircraft of category 11 and five of category 10 give 100 + 50 = 150. The
// result is held to 0-32767 to fit its i16 field.
void af_transport_cap(int formation) {
  if (formation < 0 || formation >= AF_MAX) return;
  AF_DATA& af = af_data_get(0, formation);
  int n = 0;
  AF_MEMBER* m = af_member_array(af, &n);
  long long cap = 0;
  for (int i = 0; i < n; ++i) {
    if (m[i].total == 0) m[i].type = -1;
    if (!valid_type(m[i].type)) continue;
    const int cat = category_of(0, m[i].type);
    if (cat == 11) cap += 5LL * m[i].total;
    if (cat == 10) cap += 10LL * m[i].total;
  }
  af.trans_cap = static_cast<i16>(std::clamp<long long>(cap, 0, 32767));
}

// Works on local copies of room, aircraft, crews and gasoline and leaves the base unchanged;
// af_set_base or af_set_intercept_base does the subtracting. Entries are taken in list order, so
// earlier types use up the budgets first.
void af_auto_form_base(int side, int formation, int base, int distance, int min_class,
                       int mission, int pct, int limit) {
  if (formation < 0 || formation >= AF_MAX || !valid_base(base)) return;
  AF_DATA& af = af_data_get(side, formation);
  BS_DATA& b = bs_data_get(base);
  // Weather can only raise the crew class required, and a fleet home raises it to 3. If the result
  // is above 3, no aircraft are taken.
  min_class = std::max(min_class, weather_air_level(bs_weather_get(base)));
  if (af.home_kind != 0 && min_class < 3) min_class = 3;
  min_class = std::max(min_class, 0);

  long long gas = supply_set() ? b.stock[GOODS_GASOLINE] : UNLIMITED;
  long long room = b.af_cap;
  long long m = std::min<long long>(room, ac_stack_total(b.ac));
  // Rounds up, so a small share still gives an aircraft: 30 percent of 7 is 3. A pct of -1 means
  // no share is applied.
  if (pct != -1) m = (pct * m + 99) / 100;
  // A limit of 3 or less, other than -1, holds the whole formation to three aircraft.
  if (limit != -1 && limit <= 3 && m > 3) m = 3;
  // First index 0 is the fighter pool and 1 the bomber pool. With the aircrew option off both are
  // filled with CREW_CAP.
  long long crew[2][4];
  for (int c = 0; c < 4; ++c) {
    crew[0][c] = aircrew_on() ? +b.fighter_crew[c] : CREW_CAP;
    crew[1][c] = aircrew_on() ? +b.bomber_crew[c] : CREW_CAP;
  }
  const bool charge_gas = side == 0 && supply_set();

  for (int s = 0; s < AC_STACK_MAX; ++s) {
    const AC_STACK& st = b.ac[s];
    if (st.type == 255) continue;
    const int type = st.type;
    if (!valid_type(type)) continue;
    const int group = bomber_crews(side, type) ? 1 : 0;
    if (mission == 5 && ac_type_get(side, type).get_crew_group() != 0) continue;
    if (side != 0 && mission == 3 && abomb_type_chk(type)) continue;
    if (!category_allowed(af, category_of(side, type))) continue;
    const int eqd = ac_eqd_select(side, type, mission, distance);
    if (eqd < 0) continue;
    AF_MEMBER* mem = grow(af);
    if (mem == nullptr) {
      error_box("根拠地航空機編隊自動編成:メモリ確保エラー");
      break;
    }
    mem->type = static_cast<i16>(type);
    mem->equip_val = static_cast<i16>(eqd);
    const int per = loadout(side, type, eqd).gas;
    // Stops before gas / per below would divide by zero. The member just added keeps a total of 0,
    // and packing drops it.
    if (charge_gas && per == 0) {
      char text[64];
      std::snprintf(text, sizeof text, "[%s].gas = 0\n", ac_type_get(side, type).name);
      error_box(text);
      break;
    }
    long long ready = st.count[0];
    // The best crews go first. With 20 ready aircraft, 12 crews of class 3, 30 of class 2 and
    // min_class 2, the member gets 12 and 8, if no other budget is smaller.
    for (int j = 3; j >= min_class; --j) {
      long long take = std::min({room, ready, crew[group][j], m});
      if (charge_gas) take = std::min(take, gas / per);
      // A negative count or budget must not turn into a negative take, which would add to the
      // other budgets.
      take = std::max(take, 0LL);
      mem->by_class[j] += static_cast<i32>(take);
      room -= take;
      ready -= take;
      crew[group][j] -= take;
      m -= take;
      if (charge_gas) gas -= take * per;
    }
    bool crews_left = false;
    for (int g = 0; g < 2; ++g)
      for (int c = 0; c < 4; ++c) crews_left |= crew[g][c] > 0;
    if (room <= 0 || gas <= 0 || !crews_left || m <= 0) break;
  }
  // Fetched anew because each grow may have replaced the array. Totals are derived from the
  // classes here, also after an early break.
  int n = 0;
  AF_MEMBER* mm = af_member_array(af, &n);
  for (int i = 0; i < n; ++i)
    mm[i].total = mm[i].by_class[0] + mm[i].by_class[1] + mm[i].by_class[2] + mm[i].by_class[3];
}

// Plans from one ship and changes neither its aircraft nor its gasoline; af_take_from_ships does
// that. Each member records the ship as its origin, which the take and return steps rely on.
void af_auto_form_tf(int side, int formation, int ship, int mission, int distance, int pct,
                     int limit) {
  if (formation < 0 || formation >= AF_MAX || !valid_ship(ship)) return;
  AF_DATA& af = af_data_get(side, formation);
  SHIP_DATA& sh = ship_data_get(side, ship);
  const int kind = static_cast<int>(sh.get_ship_type());
  const int cls = static_cast<int>(sh.get_class());
  // The class capacity is the upper limit on aircraft drawn from this ship; a class index out of
  // range gives 0.
  long long m = kind == KIND_SUBMARINE
                    ? (cls < SUBM_CLASS_MAX ? subm_class_get(side, cls).get_ac_capacity() : 0)
                    : (cls < SHIP_CLASS_MAX ? ship_class_get(side, cls).get_ac_capacity() : 0);
  long long gas = supply_set() ? static_cast<long long>(sh.get_gasoline()) : UNLIMITED;
  const long long p = mission == 5 ? pct : 100;
  // The percentage counts only for mission 5 and rounds up: 50 percent of 9 gives 5.
  long long f = (p * ac_stack_total(sh.ac) + 99) / 100;
  if (mission == 5 && limit != -1 && limit <= 3 && f > 3) f = 3;
  long long by_group[2] = {0, 0};
  for (const AC_STACK& st : sh.ac)
    if (st.type != 255 && valid_type(st.type))
      by_group[bomber_crews(side, st.type) ? 1 : 0] += ac_stack_count(st);

  for (int s = 0; s < AC_STACK_MAX; ++s) {
    const AC_STACK& st = sh.ac[s];
    if (st.type == 255 || !valid_type(st.type)) continue;
    const int type = st.type;
    const int cat = category_of(side, type);
    // Each kind of ship gives only its own categories, and the formation's landing mask must
    // accept them as well.
    bool gives = false;
    if (kind == KIND_CARRIER) gives = cat == 2 || cat == 5 || cat == 12;
    if (kind == KIND_WARSHIP) gives = cat == 8;
    if (kind == KIND_SUBMARINE) gives = cat == 9;
    if (!gives || !category_allowed(af, cat)) continue;
    if (side == 0) {
      int n = 0;
      const AF_MEMBER* mm = af_member_array(af, &n);
      // Checked before growing, so a side 0 formation does not exceed the number of types one
      // aircraft list can hold.
      if (!af_type_room_chk(type, mm, n)) continue;
    }
    if (mission == 5 && ac_type_get(side, type).get_crew_group() != 0) continue;
    const int eqd = ac_eqd_select(side, type, mission, distance);
    if (eqd < 0) continue;
    AF_MEMBER* mem = grow(af);
    if (mem == nullptr) {
      error_box("艦隊航空機編隊自動編成:メモリ確保エラー");
      continue;
    }
    const int per = loadout(side, type, eqd).gas;
    long long n = std::min<long long>(st.count[0], m);
    if (side == 0 && supply_set()) {
      if (per == 0) {
        char text[64];
        std::snprintf(text, sizeof text, "[%s].eqd[%d].gas = 0\n", ac_type_get(side, type).name, eqd);
        error_box(text);
        mem->type = -1;  // the entry just grown stays empty
        break;
      }
      n = std::min(n, gas / per);
    }
    const int group = bomber_crews(side, type) ? 1 : 0;
    n = std::max(std::min({n, by_group[group], f}), 0LL);
    if (supply_set()) gas -= n * per;
    mem->type = static_cast<i16>(type);
    mem->equip_val = static_cast<i16>(eqd);
    mem->belong_ship_val = static_cast<i16>(ship);
    // Shipborne aircraft have no crew pools here, so the whole number goes into class 3.
    mem->by_class[3] = static_cast<i32>(n);
    mem->total = static_cast<i32>(n);
    m -= n;
    f -= n;
    by_group[group] -= n;
    if (m <= 0 || gas <= 0 || f <= 0 || (by_group[0] <= 0 && by_group[1] <= 0)) break;
  }
}

// The order matters: take_from_base can still refuse with nothing changed, so it runs before all
// other steps. Packing comes before the range is set and gasoline charged, as both depend on which
// members remain.
void af_set_base(int formation, int base, int side) {
  if (formation < 0 || formation >= AF_MAX || !valid_base(base)) return;
  AF_DATA& af = af_data_get(side, formation);
  BS_DATA& b = bs_data_get(base);
  int grade = 5, range = RANGE_MAX;
  if (!take_from_base(side, af, b, false, &range, &grade)) return;
  if (aircrew_on())
    for (int c = 0; c < 4; ++c) {
      // Crews travelling as passengers leave the pools in addition to those flying the aircraft.
      b.fighter_crew[c] = crew_sub(b.fighter_crew[c], af.fighter_crew[c]);
      b.bomber_crew[c] = crew_sub(b.bomber_crew[c], af.bomber_crew[c]);
    }
  pack_and_count(af);
  ac_stack_pack(b.ac);
  af.x = b.x;
  af.y = b.y;
  // An empty formation would otherwise keep the starting value 32767 as its range.
  const int r = af.member_count == 0 ? -1 : range;
  af.full_range = af.range_left = static_cast<i16>(r);
  af.condition = static_cast<i16>(grade);
  if (side != 0) {
    af.trans_cap = 0;
    clear_passengers(af);
  }
  af.flight_state = 0;
  charge_base_gasoline(side, af, b);
  b.af_sent = 1;
}

// Differs from af_set_base in drawing all crews from the fighter pool, clearing the route,
// recording the base as home and computing the landing mask from the members that remain.
void af_set_intercept_base(int formation, int base, int side) {
  if (formation < 0 || formation >= AF_MAX || !valid_base(base)) return;
  AF_DATA& af = af_data_get(side, formation);
  BS_DATA& b = bs_data_get(base);
  int grade = 5, range = RANGE_MAX;
  if (!take_from_base(side, af, b, true, &range, &grade)) return;
  pack_and_count(af);
  ac_stack_pack(b.ac);
  af.x = b.x;
  af.y = b.y;
  af.full_range = af.range_left = static_cast<i16>(range);
  af.condition = static_cast<i16>(grade);
  clear_route(af);
  af.home_index = static_cast<u8>(base);
  af.trans_cap = 0;
  clear_passengers(af);
  charge_base_gasoline(side, af, b);
  int n = 0;
  AF_MEMBER* m = af_member_array(af, &n);
  af.land_mask = intercept_land_mask(side, m, n);
}

// Takes position and home from the task force but leaves the ships' lists alone;
// af_take_from_ships subtracts the aircraft.
void af_set_intercept_tf(int formation, int fleet, int side) {
  if (formation < 0 || formation >= AF_MAX || fleet < 0 || fleet >= TF_MAX) return;
  AF_DATA& af = af_data_get(side, formation);
  const TF_DATA& tf = campaign().tf[side_of(side)][fleet];
  const int range = smallest_range(side, af, RANGE_MAX);
  pack_and_count(af);
  af.x = tf.x;
  af.y = tf.y;
  af.full_range = af.range_left = static_cast<i16>(range);
  clear_route(af);
  af.home_index = static_cast<u8>(fleet);
  af.trans_cap = 0;
  clear_passengers(af);
  int n = 0;
  AF_MEMBER* m = af_member_array(af, &n);
  // Must come before the landing mask, which loses its bits 0 to 2 for low-class crews. Members
  // without a ship keep their classes.
  for (int i = 0; i < n; ++i)
    if (m[i].belong_ship_val != -1) {
      m[i].by_class[0] = m[i].by_class[1] = m[i].by_class[2] = 0;
      m[i].by_class[3] = m[i].total;
    }
  af.land_mask = intercept_land_mask(side, m, n);
}

// An unknown kind or a fleet index out of range is refused before anything changes. The fleet is
// marked as having acted even if no member remains, and the formation then has range -1.
void af_launch_fleet(int formation, int fleet, int side, int kind) {
  if (formation < 0 || formation >= AF_MAX || fleet < 0) return;
  if ((kind == 1 && fleet >= TF_MAX) || (kind == 2 && fleet >= SF_MAX) || (kind != 1 && kind != 2))
    return;
  AF_DATA& af = af_data_get(side, formation);
  af.condition = 0;
  const int range = smallest_range(side, af, -1);
  pack_and_count(af);
  if (kind == 1) {
    TF_DATA& tf = campaign().tf[side_of(side)][fleet];
    af.x = tf.x;
    af.y = tf.y;
    tf.acted = 1;
  } else {
    SF_DATA& sf = campaign().sf[side_of(side)][fleet];
    af.x = sf.x;
    af.y = sf.y;
    sf.acted = 1;
  }
  af.full_range = af.range_left = static_cast<i16>(af.member_count == 0 ? -1 : range);
  af.trans_cap = 0;
  clear_passengers(af);
  af.flight_state = 0;
  int n = 0;
  AF_MEMBER* m = af_member_array(af, &n);
  // Every member is set to class 3 here, whatever its origin.
  for (int i = 0; i < n; ++i) {
    m[i].by_class[0] = m[i].by_class[1] = m[i].by_class[2] = 0;
    m[i].by_class[3] = m[i].total;
  }
}

// The entry is looked up by type for each member, so packing the ship's list in between leaves no
// stale index. A member whose type is not aboard takes neither aircraft nor gasoline.
void af_take_from_ships(int side, int formation) {
  for_shipborne_members(side, formation, [side](const AF_MEMBER& m, SHIP_DATA& sh) {
    const int e = ac_stack_find(m.type, sh.ac);
    if (e < 0) return;
    sh.ac[e].count[0] = static_cast<i16>(std::max(sh.ac[e].count[0] - m.total, -32768));
    if (side == 0 && supply_set() && valid_eqd(m.equip_val)) {
      const long long used = static_cast<long long>(m.total) * loadout(side, m.type, m.equip_val).gas;
      sh.set_gasoline(std::max<long long>(sh.get_gasoline() - used, 0));
    }
    ac_stack_pack(sh.ac);
  });
}

// Adds the aircraft to count 0 and gives no gasoline back. The members stay in the formation, so a
// second call would add the same aircraft again.
void af_back_to_ships(int side, int formation) {
  for_shipborne_members(side, formation, [](const AF_MEMBER& m, SHIP_DATA& sh) {
    int e = ac_stack_find(m.type, sh.ac);
    if (e < 0) {
      // Finding a free slot packs the ship's list first, so an entry index from before this call
      // no longer holds.
      e = ac_stack_free_slot(sh.ac);
      if (e < 0) return;  // no room aboard: those aircraft are lost
      ac_stack_clear(sh.ac[e]);
      sh.ac[e].type = static_cast<u8>(m.type);
    }
    sh.ac[e].count[0] = static_cast<i16>(std::clamp(sh.ac[e].count[0] + m.total, -32768, 32767));
  });
}

// Aircraft go to the ready count and, with the aircrew option on, the flying crews to the base's
// pools. Both must happen before the release, since the member pointer refers to the released
// array.
void af_dissolve_base(int formation, int base, int side) {
  if (formation < 0 || formation >= AF_MAX || !valid_base(base)) return;
  AF_DATA& af = af_data_get(side, formation);
  BS_DATA& b = bs_data_get(base);
  int n = 0;
  AF_MEMBER* m = af_member_array(af, &n);
  for (int i = 0; i < n; ++i) {
    ac_stack_add_ready(side, b.ac, &m[i]);
    if (aircrew_on()) bs_pilot_return(side, &m[i], base);
  }
  campaign().members.release(af.oad);
  af.oad = 0;
  af.member_count = 0;
  clear_passengers(af);
  // Frees the record for af_alloc, which resets the remaining fields such as route and position
  // when it hands the slot out again.
  af.exists = 0;
  b.af_sent = 0;
}
