/*
 * Prepares one equipment dialog and answers what may be entered in it. equ_param_init must succeed
 * first: it fills the set-up with the stack, weather, supplies and limits, and finds or adds the
 * member entries to edit. After that equ_count_max gives the ceiling for a cell, equ_set_count or
 * equ_clear writes the counts straight into the campaign's member array, and the sums held by
 * other entries are refreshed. fo_totals works apart from the set-up and adds up a whole
 * formation.
 */
#include "af_equip_rules.h"

#include <algorithm>
#include <cstdio>

#include "ac_stack.h"
#include "af_form_rules.h"
#include "air_formation.h"
#include "campaign_state.h"
#include "weather.h"

namespace {

bool valid_base(int b) { return b >= 0 && b < BASE_MAX; }
bool valid_ship(int s) { return s >= 0 && s < SHIP_MAX; }

// Rounds up for amounts of zero or more: 50 percent of 7 is (350 + 99) / 100 = 4.
long long ceil_pct(long long v, long long p) { return (v * p + 99) / 100; }

// A negative weather level becomes 4, one above the highest skill index, so no crew qualifies.
int lowest_of(int code) {
  const int level = weather_air_level(code);
  return level < 0 ? 4 : level;
}

// A member of the type, loadout and origin, found or added; -1 when the
// array cannot grow.
int find_or_add(EQU_SETUP& s, int eqd) {
  // The search branch indexes the sector without checks of its own and relies on equ_param_init
  // having validated origin and sector through scout_slot_of.
  int n = 0;
  const AF_MEMBER* m = equ_members(s, &n);
  const int found = af_member_find(s.type, n, m, eqd, s.ship);
  if (found >= 0) return found;
  if (s.search) {
    SCOUT_SLOT* slot = &(s.organize_kind == 0 ? bs_data_get(s.origin).scout[s.formation]
                                              : campaign().tf[0][s.origin].scout[s.formation]);
    MemberPool& pool = campaign().members;
    // A slot without a live block gets a new one, and n returns to 0 so that the new member is
    // written at its start.
    if (slot->oad == 0 || pool.get(slot->oad) == nullptr) {
      slot->oad = pool.alloc(1);
      n = 0;
      if (slot->oad == 0) return -1;
    } else if (!pool.resize(slot->oad, static_cast<std::size_t>(n) + 1)) {
      return -1;
    }
    // The array is fetched again because m was read before the block was allocated or resized.
    AF_MEMBER* mm = pool.get(slot->oad);
    af_member_init(mm[n]);
    mm[n].type = static_cast<i16>(s.type);
    mm[n].equip_val = static_cast<i16>(eqd);
    mm[n].belong_ship_val = static_cast<i16>(s.ship);
    slot->count = static_cast<u16>(n + 1);
    return n;
  }
  return af_member_append(af_data_get(0, s.formation), s.type, eqd, s.ship);
}

// Null means the aircraft category may land at the formation's destination. The bits of land_mask
// stand for landing abilities: categories 2, 5, 7 and 12 need bit 1 on a fleet, category 8 needs
// bit 2 there, and category 9 needs bit 4 at a base as well. Categories 8 to 10 are also refused
// at a base without port capacity.
const char* landing_refusal(const AF_DATA& af, int cat) {
  const bool fleet = af.home_kind != 0;
  const bool no_port = !fleet && (!valid_base(af.home_index) || bs_data_get(af.home_index).port_cap == 0);
  const int deck = af.land_mask;
  static const char* const cannot = "移動先に着陸（着艦）できません。";
  static const char* const no_anchorage = "移動先根拠地に泊地能力が有りません。";
  switch (cat) {
    case 0: case 1: case 3: case 4: case 6: case 11:
      return fleet ? "移動先に着艦できません。" : nullptr;
    case 2: case 5: case 7: case 12:
      return fleet && !(deck & 1) ? cannot : nullptr;
    case 8:
      if (no_port) return no_anchorage;
      return fleet && !(deck & 2) ? cannot : nullptr;
    case 9:
      if (no_port) return no_anchorage;
      return !(deck & 4) ? cannot : nullptr;
    case 10:
      if (fleet) return "移動先が根拠地ではありません。";
      return no_port ? no_anchorage : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

// Null covers a missing record, a sector out of range and an invalid origin, so equ_param_init
// uses it as its validity test for searches.
SCOUT_SLOT* scout_slot_of(const rute_set_st* rs, int sector) {
  if (rs == nullptr || sector < 0 || sector >= SCOUT_SLOT_MAX) return nullptr;
  if (rs->organize_kind == 0) return valid_base(rs->origin) ? &bs_data_get(rs->origin).scout[sector] : nullptr;
  if (rs->origin < 0 || rs->origin >= TF_MAX) return nullptr;
  return &campaign().tf[0][rs->origin].scout[sector];
}

// The count is zeroed first, so a null result comes with a count of 0 and loops over the members
// simply don't run.
AF_MEMBER* equ_members(const EQU_SETUP& s, int* n) {
  *n = 0;
  if (s.search) {
    const SCOUT_SLOT* slot = nullptr;
    if (s.organize_kind == 0 && valid_base(s.origin)) slot = &bs_data_get(s.origin).scout[s.formation];
    if (s.organize_kind != 0 && s.origin >= 0 && s.origin < TF_MAX) slot = &campaign().tf[0][s.origin].scout[s.formation];
    if (slot == nullptr) return nullptr;
    AF_MEMBER* m = scout_members(*slot);
    if (m) *n = static_cast<int>(std::min<std::size_t>(slot->count, campaign().members.size(slot->oad)));
    return m;
  }
  if (s.formation < 0 || s.formation >= AF_MAX) return nullptr;
  return af_member_array(af_data_get(0, s.formation), n);
}

// Entries are kept as indices and looked up at each use, so they survive the array being moved
// when a member is added. An unset index of -1 gives null.
AF_MEMBER* equ_entry(const EQU_SETUP& s, int entry) {
  const int idx = entry == 0 ? s.main : s.second;
  int n = 0;
  AF_MEMBER* m = equ_members(s, &n);
  return idx >= 0 && idx < n ? &m[idx] : nullptr;
}

long long equ_entry_gas(const AF_MEMBER& m) {
  if (!af_valid_type(m.type) || m.equip_val < 0 || m.equip_val > 4) return 0;
  return static_cast<long long>(m.total) * ac_type_get(0, m.type).eqd[m.equip_val].gas;
}

// The refusals come before find_or_add, so a stack that is turned down for landing, range or
// serviceability leaves no empty entry behind. The set-up is reset first and filled step by step,
// which means its fields are complete only when null is returned.
const char* equ_param_init(EQU_SETUP& s, const rute_set_st* rs, int pct, int stack, int ship, int sector) {
  s = EQU_SETUP{};
  s.search = sector >= 0;
  s.mission = rs->mission;
  s.organize_kind = rs->organize_kind;
  s.origin = rs->origin;
  s.formation = s.search ? sector : rs->organize_no;
  s.stack = stack;
  s.ship = ship;
  s.pct = s.search || pct == -1 ? 100 : pct;
  if (s.search ? scout_slot_of(rs, sector) == nullptr : af_of(rs) == nullptr) return "";

  if (stack < 0 || stack >= AC_STACK_MAX) {
    char text[80];
    std::snprintf(text, sizeof text, "%s::ParamInit():select_ac=%d!!\n",
                  s.search ? "ClsDlgCOM03SEQU" : "ClsDlgCOM03EQU", stack);
    OutputDebugStringA(text);
    MessageBoxA(nullptr, text, "ERROR", MB_OK | MB_ICONWARNING);
    return "";
  }
  const AC_STACK* stacks = nullptr;
  if (s.organize_kind == 0) {
    if (!valid_base(s.origin)) return "";
    const BS_DATA& b = bs_data_get(s.origin);
    stacks = b.ac;
    // Negative stock counts as none, and with the supply rule off a fixed large figure takes its
    // place.
    s.gas = supply_on() ? std::max<long long>(b.stock[GOODS_GASOLINE], 0) : EQU_GAS_UNLIMITED;
    s.capacity = b.af_cap;
    s.weather = bs_weather_get(s.origin);
    s.lowest = lowest_of(s.weather);
  } else {
    if (!valid_ship(ship)) return "";
    const SHIP_DATA& sh = ship_data_get(0, ship);
    stacks = sh.ac;
    s.gas = supply_on() ? static_cast<long long>(sh.get_gasoline()) : EQU_GAS_UNLIMITED;
    const int cls = static_cast<int>(sh.get_class());
    // Submarines have their own class table. A class number beyond the table gives capacity 0,
    // which later holds every count at 0.
    if (sh.get_ship_type() == KIND_SUBMARINE)
      s.capacity = cls < SUBM_CLASS_MAX ? static_cast<int>(subm_class_get(0, cls).get_ac_capacity()) : 0;
    else
      s.capacity = cls < SHIP_CLASS_MAX ? static_cast<int>(ship_class_get(0, cls).get_ac_capacity()) : 0;
    s.weather = fleet_weather_get(0, s.origin, s.organize_kind == 2);
    // From a fleet only skill index 3 may fly; when the weather level is already 4 it stays 4 and
    // nobody may.
    s.lowest = std::max(lowest_of(s.weather), 3);
  }
  // Type 255 marks a free stack and is turned into -1 before the type check rejects it.
  s.type = stacks[stack].type == 255 ? -1 : stacks[stack].type;
  s.serviceable = stacks[stack].count[0];
  if (!af_valid_type(s.type)) return "";
  const AC_TYPE& t = ac_type_get(0, s.type);

  int route = 0;
  if (!s.search) {
    const AF_DATA& af = af_data_get(0, s.formation);
    route = af.full_range;
    s.fleet_landing = af.home_kind != 0;
    if (const char* refusal = landing_refusal(af, static_cast<int>(t.get_category()))) return refusal;
  }

  auto too_short = [&](int k) { return t.eqd[k].range < route; };
  static const char* const short_range = "航続距離が足りません。";
  if (s.search) {
    if (s.mission != MIS_SEARCH) return "";
    s.main_eqd = 4;
  } else {
    switch (s.mission) {
      case MIS_MOVE: s.main_eqd = too_short(0) ? -1 : 0; break;
      // Bombing prefers loadout 2 and falls back to 3. With a route of 500 and ranges of 400 and
      // 600, loadout 3 becomes the main entry and no second is made; with ranges of 500 and 600,
      // loadout 2 is the main one and 3 the second.
      case MIS_BOMB: s.main_eqd = !too_short(2) ? 2 : !too_short(3) ? 3 : -1; break;
      case MIS_RECON: s.main_eqd = too_short(1) ? -1 : 1; break;
      case MIS_INTERCEPT: s.main_eqd = 2; break;
      default: return "";
    }
    if (s.main_eqd < 0) {
      s.narrated = true;
      return short_range;
    }
  }
  if (s.organize_kind == 0 && s.serviceable == 0) return "稼動機がありません。";
  // A loadout without range can't be flown. This also covers search and interception, which skip
  // the route comparison above.
  if (t.eqd[s.main_eqd].range <= 0) return "";

  s.main = find_or_add(s, s.main_eqd);
  if (s.main < 0) {
    MessageBoxA(nullptr, "航空機編隊編成:メモリ確保エラー", "ERROR", MB_OK);
    return "";
  }
  // The second entry is added after the main one and may enlarge the array, which is harmless
  // because s.main is an index.
  if (!s.search && s.mission == MIS_BOMB && s.main_eqd == 2 && t.eqd[3].range > 0 && !too_short(3)) {
    s.second_eqd = 3;
    s.second = find_or_add(s, 3);
    if (s.second < 0) {
      MessageBoxA(nullptr, "航空機編隊編成:メモリ確保エラー", "ERROR", MB_OK);
      s.second_eqd = -1;
      return "";
    }
  }

  const int group = static_cast<int>(t.get_crew_group());
  if (s.organize_kind == 0) {
    const BS_DATA& b = bs_data_get(s.origin);
    // At a base the crews come from the fighter or bomber pool per skill class; with the aircrew
    // rule off each class gets CREW_CAP.
    for (int c = 0; c < 4; ++c)
      s.crews[c] = aircrew_on() ? (group == 0 ? b.fighter_crew[c] : b.bomber_crew[c]) : CREW_CAP;
    s.total_limit = std::min<long long>(ac_stack_total(b.ac), b.af_cap);
  } else {
    // On a ship the crews are taken from the aircraft aboard: all aircraft of the same crew group
    // count as crews of skill index 3, and the lower classes stay at 0.
    long long same = 0;
    for (int k = 0; k < AC_STACK_MAX; ++k)
      if (stacks[k].type != 255 && af_crew_group(stacks[k].type) == group) same += ac_stack_count(stacks[k]);
    s.crews[3] = same;
    s.total_limit = ac_stack_total(ship_data_get(0, ship).ac);
  }
  // The allowance is a share of the total limit, rounded up: 50 percent of 35 gives 18.
  s.pct_limit = s.search ? s.total_limit : ceil_pct(s.total_limit, s.pct);
  // This has to follow the adding of entries and the setting of type and ship, since it reads all
  // of them.
  equ_count_others(s);
  return nullptr;
}

// Entries of the set-up's own type are skipped because equ_count_max subtracts the main and second
// entries itself. Entries from another ship are skipped too, as they draw on that ship's crews,
// gasoline and capacity.
void equ_count_others(EQU_SETUP& s) {
  for (auto& c : s.other_crews) c = 0;
  s.other_aircraft = s.other_gas = 0;
  int n = 0;
  const AF_MEMBER* m = equ_members(s, &n);
  const int group = af_crew_group(s.type);
  for (int i = 0; i < n; ++i) {
    if (m[i].type == -1 || m[i].type == s.type || m[i].belong_ship_val != s.ship) continue;
    s.other_aircraft += m[i].total;
    s.other_gas += equ_entry_gas(m[i]);
    if (af_crew_group(m[i].type) == group)
      for (int c = 0; c < 4; ++c) s.other_crews[c] += m[i].by_class[c];
  }
}

// The result is the ceiling for the cell's new value, not for an increase, so the cell's present
// count is left out of own. Each bound below can only lower most.
int equ_count_max(const EQU_SETUP& s, int entry, int level) {
  const AF_MEMBER* e = equ_entry(s, entry);
  if (e == nullptr || level < 0 || level > 3) return 0;
  const AF_MEMBER* o = equ_entry(s, entry == 0 ? 1 : 0);
  long long own = 0;
  for (int c = 0; c < 4; ++c)
    if (c != level) own += e->by_class[c];
  const long long ot = o ? o->total : 0;
  const long long ol = o ? o->by_class[level] : 0;
  const long long og = o ? equ_entry_gas(*o) : 0;
  const long long g = ac_type_get(0, s.type).eqd[e->equip_val].gas;

  long long most = s.serviceable - ot - own;
  // A loadout without gasoline per aircraft has no gasoline bound.
  if (g > 0) most = std::min(most, (s.gas - own * g - s.other_gas - og) / g);
  // For example, 20 serviceable aircraft, 4 in this entry's other classes and 6 in the other entry
  // leave 10. With 1000 gasoline, 50 per aircraft, 200 used by other types and 300 by the other
  // entry, (1000 - 200 - 200 - 300) / 50 lowers that to 6. The crews of this class are compared
  // next.
  most = std::min(most, s.crews[level] - s.other_crews[level] - ol);
  most = std::min(most, s.capacity - s.other_aircraft - ot - own);
  most = std::min(most, s.pct_limit - s.other_aircraft - ot - own);
  int n = 0;
  const AF_MEMBER* m = equ_members(s, &n);
  if (s.search) {
    long long others = 0;
    for (int i = 0; i < n; ++i)
      if (m[i].type != -1 && m[i].belong_ship_val != s.ship) others += m[i].total;
    // Two aircraft from other ships in the sector leave room for one here; three or more leave
    // none.
    most = std::min(most, std::max(3 - others, 0LL));
  } else if (s.mission == MIS_RECON) {
    long long already = own;
    if (s.organize_kind != 0) {
      already = 0;
      for (int i = 0; i < n; ++i)
        if (m[i].type != -1 && m[i].belong_ship_val != s.ship) already += m[i].total;
    }
    most = std::min(most, std::max(3 - already, 0LL));
  }
  // Bounds go negative when other entries already use more than a limit allows, and the clamp
  // turns that into 0.
  return static_cast<int>(std::clamp<long long>(most, 0, 999999));
}

// The weather test applies only while the weather rule is on; the fleet landing test applies
// regardless of it, but not to searches.
const char* equ_cell_refusal(const EQU_SETUP& s, int level) {
  if (weather_on() && level < s.lowest) return "搭乗員練度不足！";
  if (!s.search && s.fleet_landing && level < 3) return "艦船に着艦できるのは錬度４の搭乗員のみです。";
  return nullptr;
}

// The value is stored as given, so it must be held within equ_count_max beforehand. The total is
// rebuilt from the four classes because the limits and gasoline sums read it.
void equ_set_count(EQU_SETUP& s, int entry, int level, int value) {
  AF_MEMBER* e = equ_entry(s, entry);
  if (e == nullptr || level < 0 || level > 3) return;
  e->by_class[level] = value;
  e->total = e->by_class[0] + e->by_class[1] + e->by_class[2] + e->by_class[3];
  equ_count_others(s);
}

// The entries stay in the member array with their type and loadout; only their counts become zero.
void equ_clear(EQU_SETUP& s) {
  for (int k = 0; k < 2; ++k)
    if (AF_MEMBER* e = equ_entry(s, k)) {
      for (std::size_t c = 0; c < sizeof e->by_class / sizeof e->by_class[0]; ++c) e->by_class[c] = 0;
      e->total = 0;
    }
  equ_count_others(s);
}

// Weather and lowest skill are filled in even when the record has no formation, in which case the
// sums stay 0. The record itself must not be null.
FO_TOTALS fo_totals(const rute_set_st* rs) {
  FO_TOTALS t;
  if (rs->organize_kind == 0) {
    t.weather = valid_base(rs->origin) ? bs_weather_get(rs->origin) : 0;
    t.lowest = lowest_of(t.weather);
  } else {
    t.weather = fleet_weather_get(0, rs->origin, rs->organize_kind == 2);
    t.lowest = std::max(lowest_of(t.weather), 3);
  }
  const AF_DATA* af = af_of(rs);
  if (af == nullptr) return t;
  int n = 0;
  const AF_MEMBER* m = af_member_array(*af, &n);
  for (int i = 0; i < n; ++i) {
    // Vacant members and unknown types are passed over before their type is used to look up crew
    // group and gasoline.
    if (m[i].type == -1 || !af_valid_type(m[i].type)) continue;
    t.all += m[i].total;
    (af_crew_group(m[i].type) == 0 ? t.fighters : t.bombers) += m[i].total;
    t.gas += equ_entry_gas(m[i]);
  }
  return t;
}
