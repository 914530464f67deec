/*
 * Judges which aircraft may join an air formation, fills the formation automatically from a base
 * or a ship, and launches or drops it. The route record names the formation and its origin. The
 * members live in a pooled block reached through the formation's oad handle, which is looked up
 * again after an append. The automatic walks add to whatever members are there, so a caller
 * wanting a fresh composition releases the old block first. The sortie functions check the members
 * before handing the formation over.
 */
#include "af_form_rules.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "ac_stack.h"
#include "air_formation.h"
#include "campaign_state.h"
#include "window_message.h"
#include "fleet_ops.h"
#include "weather.h"

namespace {

// Without the supply rule nothing is subtracted from this figure, so the tests that end a walk
// when the gasoline runs out do not fire.
constexpr long long AUTO_GAS_UNLIMITED = INT_MAX;  // 2^31 - 1 without the supply rule

bool valid_base(int b) { return b >= 0 && b < BASE_MAX; }
bool valid_ship(int s) { return s >= 0 && s < SHIP_MAX; }

// Neither index is checked here: callers pass a valid type and a loadout from 0 to 4.
const EQD& eqd_of(int type, int k) { return ac_type_get(0, type).eqd[k]; }

// The same four categories that af_landing_suits lets down on deck bit 1.
bool is_carrier_cat(int cat) { return cat == 2 || cat == 5 || cat == 7 || cat == 12; }

// Crews of the base at skill levels from..3, fighter and bomber together.
long long crews_from(int base, int from) {
  if (!valid_base(base)) return 0;
  const BS_DATA& b = bs_data_get(base);
  long long sum = 0;
  // A level of -1 counts from 0, and a level of 4 or more leaves nothing to add, so the sum is 0.
  // With from = 2 the crews at levels 2 and 3 are counted.
  for (int c = std::max(from, 0); c < 4; ++c) sum += b.fighter_crew[c] + b.bomber_crew[c];
  return sum;
}

// Both halves must be set; a side without an index, or the reverse, counts as following nothing.
bool follow_set(const rute_set_st* rs) { return rs->follow_side != -1 && rs->follow_index != -1; }

// Null (passed) and the empty text (refused without a word) both open no box, so callers can hand
// over a check's result as it is.
void show(const char* text) {
  if (text && *text) WindowMessage(text, 0, 1, nullptr, GetActiveWindow());
}

// Adding 99 before the division rounds up for values from 0: 25 percent of 10 gives (250 + 99) /
// 100 = 3.
long long ceil_pct(long long value, long long pct) { return (value * pct + 99) / 100; }

// Submarines index their own class table, so the ship type has to be looked at before the class
// number. A class past the end of its table carries no aircraft.
int ship_capacity(const SHIP_DATA& sh) {
  const int cls = static_cast<int>(sh.get_class());
  if (sh.get_ship_type() == KIND_SUBMARINE)
    return cls < SUBM_CLASS_MAX ? static_cast<int>(subm_class_get(0, cls).get_ac_capacity()) : 0;
  return cls < SHIP_CLASS_MAX ? static_cast<int>(ship_class_get(0, cls).get_ac_capacity()) : 0;
}

}  // namespace

const char* af_mission_name(int mission) {
  static const char* const names[5] = {"移動", "爆撃", "偵察", "索敵", "迎撃"};
  return mission >= 0 && mission < 5 ? names[mission] : "？？";
}

const char* af_loadout_label(int eqd) {
  static const char* const labels[5] = {"移動", "偵察", "装備１", "装備２", "索敵"};
  return eqd >= 0 && eqd < 5 ? labels[eqd] : "";
}

bool af_valid_type(int type) { return type >= 0 && type < AC_TYPE_MAX; }
int af_crew_group(int type) {
  // The -1 for an invalid type matches neither crew group. Code that takes every group but 0 for
  // bombers must therefore test the type first.
  return af_valid_type(type) ? static_cast<int>(ac_type_get(0, type).get_crew_group()) : -1;
}
int af_category(int type) {
  return af_valid_type(type) ? static_cast<int>(ac_type_get(0, type).get_category()) : -1;
}

const char* ac_name(int type) { return af_valid_type(type) ? ac_type_get(0, type).name : ""; }

const char* af_group_mark(int type) {
  const int g = af_crew_group(type);
  return g == 0 ? "F" : g == 1 ? "B" : "";
}

// Two columns of 16 rows, 18 pixels apart. Cell 17 is row 1 of the right column: with no offset it
// spans x 180 to 336 and y 83 to 100.
RECT af_form_cell_rect(int cell, int ox, int oy) {
  const int k = cell % 16;
  const int left = cell < 16 ? 6 : 180;
  const int right = cell < 16 ? 168 : 336;
  return RECT{ox + left, oy + 65 + 18 * k, ox + right, oy + 82 + 18 * k};
}

int af_form_hit_test(int x, int y, int ox, int oy) {
  for (int cell = 0; cell < 32; ++cell) {
    const RECT r = af_form_cell_rect(cell, ox, oy);
    // All four edges count as inside, so row 0 ends at y 82 and row 1 starts at 83 with no dead
    // line between them. The strip between the columns, x 169 to 179, hits nothing.
    if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return cell;
  }
  return -1;
}

// A null result is also how the search sectors show themselves: af_row_color then applies the
// search rule instead of the formation rules.
AF_DATA* af_of(const rute_set_st* rs) {
  if (rs == nullptr || rs->organize_no < 0 || rs->organize_no >= AF_MAX) return nullptr;
  return &af_data_get(0, rs->organize_no);
}

bool af_landing_suits(const AF_DATA& af, int cat, bool auto_rule) {
  const bool base = af.home_kind == 0;
  // home_index is read as a base number only when the home is a base, and for any other home the
  // anchorage is false.
  const bool anchorage = base && valid_base(af.home_index) && bs_data_get(af.home_index).port_cap != 0;
  const int deck = af.land_mask;
  switch (cat) {
    case 0: case 1: case 3: case 4: case 6: case 11:
      return base;
    case 2: case 5: case 7: case 12:
      return base || (deck & 1);
    case 8:
      return base ? anchorage : (deck & 2) != 0;
    case 9:
      // The automatic rule asks for the deck bit in both cases and for the anchorage on top when
      // the home is a base.
      if (auto_rule) return (deck & 4) && (!base || anchorage);
      return base ? anchorage : (deck & 4) != 0;
    case 10:
      // Without a base as home the anchorage is false, so this category is refused aboard any
      // fleet.
      return anchorage;
    default:
      // A category not listed above is not restricted, and that includes the -1 of an invalid
      // type.
      return true;
  }
}

COLORREF af_row_color(int type, int stack, const rute_set_st* rs) {
  if (!af_valid_type(type) || rs == nullptr) return AF_GREY;
  const int group = af_crew_group(type);
  const AF_DATA* af = af_of(rs);
  // The search sectors have no formation: search aircraft only.
  if (af == nullptr) return group != 0 && eqd_of(type, 4).range != 0 ? AF_WHITE : AF_GREY;

  const int cat = af_category(type);
  if (!af_landing_suits(*af, cat, false)) return AF_GREY;

  const int route = af->full_range;
  switch (rs->mission) {
    case MIS_MOVE:
      if (eqd_of(type, 0).range < route) return AF_GREY;
      break;
    case MIS_BOMB: {
      const int r2 = eqd_of(type, 2).range, r3 = eqd_of(type, 3).range;
      // One of the two loadouts reaching the target is enough: with a route of 5, ranges 3 and 6
      // pass. The second half matters when the route is 0, where no range is smaller than the
      // route and a type with no bombing loadout would otherwise get through.
      if ((r2 < route && r3 < route) || (r2 == 0 && r3 == 0)) return AF_GREY;
      break;
    }
    case MIS_RECON:
      if (eqd_of(type, 1).range < route || group == 0) return AF_GREY;
      break;
    case MIS_SEARCH:
      if (group == 0) return AF_GREY;
      // Search is decided here, so crews, stock and target do not affect its colour.
      return cat == 11 ? AF_GREY : AF_WHITE;
    case MIS_INTERCEPT:
      if (group == 1) return AF_GREY;
      break;
    default:
      break;
  }

  const int fc = rs->flight_condition;
  if (fc == -1) return AF_GREY;
  // Crew levels matter only to a launch from a base. With a level of 2, one crew at level 2 or 3
  // is enough to pass.
  if (weather_on() && aircrew_on() && rs->organize_kind == 0 &&
      (fc >= 4 || crews_from(rs->origin, fc) == 0))
    return AF_GREY;

  if (rs->organize_kind == 0) {
    // The stack number is tested before it indexes the base's stacks. A launch from a fleet skips
    // this block, so its stock is not looked at here.
    if (!valid_base(rs->origin) || stack < 0 || stack >= AC_STACK_MAX) return AF_GREY;
    if (bs_data_get(rs->origin).ac[stack].count[0] == 0) return AF_GREY;
  }
  // An empty refusal is still a refusal: only null makes the row white.
  return af_target_refusal(rs, *af) == nullptr ? AF_WHITE : AF_GREY;
}

COLORREF mft_row_color(int type, int stack, int ship_kind, const rute_set_st* rs) {
  if (ship_kind == KIND_CARRIER && !is_carrier_cat(af_category(type))) return AF_GREY;
  return af_row_color(type, stack, rs);
}

const char* af_pilot_refusal(const rute_set_st* rs) {
  static const char* const short_crews = "搭乗員練度不足！";
  if (!weather_on()) return nullptr;
  const int fc = rs->flight_condition;
  if (fc == -1) return short_crews;
  // Past the -1 test, only a base launch with the aircrew rule on depends on the crews in stock.
  if (!aircrew_on() || rs->organize_kind != 0) return nullptr;
  if (fc < 4 && crews_from(rs->origin, fc) > 0) return nullptr;
  return short_crews;
}

bool af_pilot_check(const rute_set_st* rs) {
  const char* refusal = af_pilot_refusal(rs);
  show(refusal);
  return refusal == nullptr;
}

const char* af_target_refusal(const rute_set_st* rs, const AF_DATA& af) {
  // A range other than 0 is taken as proof of a target; the rest deals with a formation whose
  // range is still 0.
  if (af.full_range != 0) return nullptr;
  if (rs->mission == MIS_MOVE) {
    if (follow_set(rs)) {
      if (rs->organize_kind == 0) return nullptr;
      // A task force may follow any index but its own. Origin 3 following 3 falls through to the
      // count test below, while origin 3 following 5 passes.
      if (rs->organize_kind == 1 && rs->follow_index != rs->origin) return nullptr;
    } else if (rs->organize_kind == 1) {
      return nullptr;
    }
  }
  // Interception needs no target, and a count of 2 or more in the record passes for every mission.
  if (rs->mission == MIS_INTERCEPT || rs->count >= 2) return nullptr;
  switch (rs->mission) {
    case MIS_MOVE: return "移動目標を設定してください。";
    case MIS_BOMB: return "爆撃目標を設定してください。";
    case MIS_RECON: return "偵察目標を設定してください。";
    // Search and unknown missions are refused here without a word.
    default: return "";
  }
}

// With `shown` false the answer is the same but no box opens.
bool af_target_check(const rute_set_st* rs, const AF_DATA& af, bool shown) {
  const char* refusal = af_target_refusal(rs, af);
  if (shown) show(refusal);
  return refusal == nullptr;
}

// The bombing case reads the loadout table directly, so the type must be valid when this is
// called.
const char* af_mission_refusal(int mission, int type, const AF_DATA& af) {
  const int group = af_crew_group(type);
  switch (mission) {
    case MIS_MOVE:
      return nullptr;
    case MIS_BOMB:
      if (eqd_of(type, 2).range == 0 && eqd_of(type, 3).range == 0) return "爆撃の装備がありません。";
      return nullptr;
    case MIS_RECON: {
      int n = 0;
      const AF_MEMBER* m = af_member_array(af, &n);
      // Comparing with the first member is enough to keep a reconnaissance formation to one type,
      // as long as each addition passes through here. An empty formation takes any type outside
      // the fighter group.
      if (n > 0 && m[0].type != type) return "偵察は単一機種３機編成です。";
      if (group == 0) return "戦闘機は偵察できません。";
      return nullptr;
    }
    case MIS_SEARCH:
      return group == 0 ? "戦闘機は索敵できません。" : nullptr;
    case MIS_INTERCEPT:
      return group == 1 ? "爆撃機は迎撃できません。" : nullptr;
    default:
      return "";
  }
}

void af_auto_buttons(const AC_STACK stacks[AC_STACK_MAX], int mission, bool enabled[3]) {
  bool fighters = false, bombers = false;
  for (int s = 0; s < AC_STACK_MAX; ++s) {
    // Type 255 marks an empty stack.
    if (stacks[s].type == 255 || !af_valid_type(stacks[s].type)) continue;
    const int g = af_crew_group(stacks[s].type);
    fighters |= g == 0;
    bombers |= g == 1;
  }
  enabled[0] = true;
  enabled[1] = bombers;
  enabled[2] = fighters;
  // The mission has the last word: the stacks' findings are overwritten for reconnaissance and
  // search, and interception keeps only the fighter button, which still needs a fighter in stock.
  if (mission == MIS_RECON || mission == MIS_SEARCH) enabled[0] = enabled[1] = enabled[2] = false;
  if (mission == MIS_INTERCEPT) enabled[0] = enabled[1] = false;
}

int af_auto_code_checked(const rute_set_st* rs, const AF_DATA& af) {
  // The target check is not reached when the crews refuse, so one press opens at most one refusal
  // box.
  if (!af_pilot_check(rs) || !af_target_check(rs, af, true)) return -1;
  return af_auto_code(rs->mission);
}

int af_auto_code(int mission) {
  switch (mission) {
    case MIS_MOVE: return AUTO_MOVE;
    case MIS_BOMB: return AUTO_BOMB;
    case MIS_INTERCEPT: return AUTO_INTERCEPT;
    default: return -1;
  }
}

int af_allowance(int capacity, int aircraft, int pct) {
  if (pct == -1) return std::min(capacity, aircraft);
  // Capacity 50, 33 aircraft and 30 percent give 15 and 9.9 rounded up to 10, so the allowance is
  // 10. The last minimum matters only above 100 percent, where the scaled capacity would exceed
  // the real one.
  const long long a = std::min<long long>(ceil_pct(capacity, pct), ceil_pct(aircraft, pct));
  return static_cast<int>(std::min<long long>(capacity, a));
}

long long af_gas_need(int n, const AF_MEMBER* members) {
  long long gas = 0;
  for (int i = 0; members && i < n; ++i) {
    const AF_MEMBER& m = members[i];
    // Cleared entries (type -1) and loadouts outside 0 to 4 cost nothing; the test also keeps both
    // table indexes in range.
    if (!af_valid_type(m.type) || m.equip_val < 0 || m.equip_val > 4) continue;
    gas += static_cast<long long>(m.total) * eqd_of(m.type, m.equip_val).gas;
  }
  return gas;
}

// The outputs are zeroed first, so callers need not prepare them. The group total is summed from
// each member's own total and not from its levels, so the members' totals must have been set
// before.
void af_group_counts(int n, const AF_MEMBER* members, long long by_class[2][4], long long totals[2]) {
  for (int g = 0; g < 2; ++g) {
    totals[g] = 0;
    for (int c = 0; c < 4; ++c) by_class[g][c] = 0;
  }
  for (int i = 0; members && i < n; ++i) {
    const AF_MEMBER& m = members[i];
    if (!af_valid_type(m.type)) continue;
    const int g = af_crew_group(m.type) == 0 ? 0 : 1;
    for (int c = 0; c < 4; ++c) by_class[g][c] += m.by_class[c];
    totals[g] += m.total;
  }
}

int af_member_append(AF_DATA& af, int type, int eqd, int origin) {
  MemberPool& pool = campaign().members;
  int n = 0;
  af_member_array(af, &n);
  // A formation without a live block starts over with one entry at index 0, whatever count it
  // held.
  if (af.oad == 0 || pool.get(af.oad) == nullptr) {
    af.oad = pool.alloc(1);
    n = 0;
    if (af.oad == 0) return -1;
  } else if (!pool.resize(af.oad, static_cast<std::size_t>(n) + 1)) {
    return -1;
  }
  // The pointer is fetched only once the block has its final size. Pointers a caller took before
  // the append must not be used after it, because the block may have moved.
  AF_MEMBER* m = pool.get(af.oad);
  if (m == nullptr) return -1;
  af_member_init(m[n]);
  m[n].type = static_cast<i16>(type);
  m[n].equip_val = static_cast<i16>(eqd);
  m[n].belong_ship_val = static_cast<i16>(origin);
  // The count is raised last, so a failed append leaves it as it was.
  af.member_count = static_cast<u16>(n + 1);
  return n;
}

namespace {

// A priority leaves the other crew groups out altogether; they are not used to fill up what
// remains.
bool priority_skips(int priority, int group) {
  if (priority == PRIO_BOMB) return group != 1;
  if (priority == PRIO_INTERCEPT) return group != 0;
  return false;
}

bool no_bomb_loadout(int type) { return eqd_of(type, 2).range == 0 && eqd_of(type, 3).range == 0; }

void error_box(const char* text) { MessageBoxA(nullptr, text, "ERROR", MB_OK); }

}  // namespace

// Walks the base's stacks in order and adds one member for each suitable stack, sharing out
// capacity, crews, gasoline and allowance as it goes. These are local copies: the base itself is
// not charged here, only the formation changes.
void mfb_auto_form(int side, int formation, int base, int route, int condition, int code, int pct,
                   int recon_limit, int priority) {
  if (formation < 0 || formation >= AF_MAX || !valid_base(base)) return;
  AF_DATA& af = af_data_get(side, formation);
  BS_DATA& b = bs_data_get(base);

  // The stricter of the caller's level and the weather's counts, and a home other than a base asks
  // for level 3 at least. Condition 1 with weather level 2 gives 2, so crews of levels 3 and 2
  // fly; at level 4 the filling loop below has no step to take.
  int lowest = std::max(condition, weather_air_level(bs_weather_get(base)));
  if (af.home_kind != 0 && lowest < 3) lowest = 3;
  lowest = std::max(lowest, 0);

  long long allowance = std::min<long long>(ac_stack_total(b.ac), b.af_cap);
  // 40 aircraft at a base with capacity 30 give 30, and 50 percent of that gives 15.
  if (pct != -1) allowance = ceil_pct(allowance, pct);
  // The limit works as a switch: any value from 0 to 3 caps the allowance at 3 aircraft, and -1
  // turns the cap off.
  if (recon_limit >= 0 && recon_limit <= 3 && allowance > 3) allowance = 3;
  long long capacity = b.af_cap;
  // Only side 0 pays for gasoline. For another side the stock is read but not drawn down.
  const bool charge_gas = side == 0 && supply_on();
  // The base's gasoline is read unsigned: a negative stock counts as none.
  long long gas = supply_on() ? std::max<long long>(b.stock[GOODS_GASOLINE], 0) : AUTO_GAS_UNLIMITED;
  long long crew[2][4];
  for (int c = 0; c < 4; ++c) {
    // Without the aircrew rule each level starts with CREW_CAP crews, which are still used up
    // stack by stack.
    crew[0][c] = aircrew_on() ? +b.fighter_crew[c] : CREW_CAP;
    crew[1][c] = aircrew_on() ? +b.bomber_crew[c] : CREW_CAP;
  }
  bool gas_box_shown = false;

  for (int s = 0; s < AC_STACK_MAX; ++s) {
    const AC_STACK& st = b.ac[s];
    const int type = st.type;
    if (type == 255 || !af_valid_type(type)) continue;
    const int group = af_crew_group(type);
    if (code == AUTO_INTERCEPT && group != 0) continue;
    if (priority_skips(priority, group)) continue;
    if (code == AUTO_BOMB && no_bomb_loadout(type)) continue;
    if (!af_landing_suits(af, af_category(type), true)) continue;
    const int eqd = ac_eqd_select(side, type, code, route);
    if (eqd < 0) continue;
    const int per = eqd_of(type, eqd).gas;
    // A loadout without a gasoline figure cannot be charged: that stack
    // stays out (told once per run) and the walk goes on, so the members
    // composed so far keep their totals.
    if (charge_gas && per == 0) {
      if (!gas_box_shown) {
        char text[64];
        std::snprintf(text, sizeof text, "[%s].gas = 0\n", ac_type_get(side, type).name);
        error_box(text);
        gas_box_shown = true;
      }
      continue;
    }
    // The origin -1 says that the member comes from no ship.
    const int idx = af_member_append(af, type, eqd, -1);
    if (idx < 0) {
      error_box("根拠地航空機編隊自動編成:メモリ確保エラー");
      break;
    }
    // Looked up in each round, since the append just made may have changed the block.
    AF_MEMBER& mem = af_member_array(af, nullptr)[idx];
    const int g = group == 0 ? 0 : 1;
    long long untaken = st.count[0];
    // The best crews are used first. With 10 aircraft, lowest level 2, 6 crews at level 3 and 9 at
    // level 2, the member gets 6 and then 4, provided the other limits allow it.
    for (int j = 3; j >= lowest; --j) {
      long long n = std::min({untaken, capacity, crew[g][j], allowance});
      // Only whole aircraft can be fuelled: 50 units at 8 each allow 6. The divisor cannot be 0
      // here, because such stacks were passed over above.
      if (charge_gas) n = std::min(n, gas / per);
      // A limit that is already negative must not take aircraft away from the member.
      n = std::max(n, 0LL);
      mem.by_class[j] += static_cast<i32>(n);
      untaken -= n;
      capacity -= n;
      allowance -= n;
      crew[g][j] -= n;
      if (charge_gas) gas -= n * per;
    }
    bool crews_left = false;
    for (int gg = 0; gg < 2; ++gg)
      for (int c = 0; c < 4; ++c) crews_left |= crew[gg][c] > 0;
    if (capacity <= 0 || gas <= 0 || !crews_left || allowance <= 0) break;
  }
  int n = 0;
  AF_MEMBER* m = af_member_array(af, &n);
  // The totals are set once the walk has ended, on every way out of the loop, and also cover
  // members that were there before the call. Cleared entries keep theirs.
  for (int i = 0; i < n; ++i)
    if (m[i].type != -1) m[i].total = m[i].by_class[0] + m[i].by_class[1] + m[i].by_class[2] + m[i].by_class[3];
}

// Does for one candidate ship what mfb_auto_form does for a base, with no crew levels: every
// aircraft taken goes in at level 3. Each member gets its total at once, so leaving the walk early
// keeps the earlier members complete.
void mft_auto_form(int side, int formation, int candidate, const OSA_ENTRY* osa, int ship_num,
                   int code, int route, int pct, int recon_limit, int priority) {
  if (formation < 0 || formation >= AF_MAX || osa == nullptr || candidate < 0 || candidate >= ship_num)
    return;
  const int ship = osa[candidate].ship;
  if (!valid_ship(ship)) return;
  AF_DATA& af = af_data_get(side, formation);
  const SHIP_DATA& sh = ship_data_get(side, ship);
  const int kind = static_cast<int>(sh.get_ship_type());

  // The percentage counts only for interception. At 100 the rounding changes nothing: (18 * 100 +
  // 99) / 100 is 18 again.
  const long long q = code == AUTO_INTERCEPT && pct != -1 ? pct : 100;
  long long allowance = ceil_pct(ac_stack_total(sh.ac), q);
  if (code == AUTO_INTERCEPT && recon_limit >= 0 && recon_limit <= 3 && allowance > 3) allowance = 3;
  long long capacity = ship_capacity(sh);
  const bool charge_gas = side == 0 && supply_on();
  long long gas = supply_on() ? static_cast<long long>(sh.get_gasoline()) : AUTO_GAS_UNLIMITED;
  // Aircraft per crew group stand in for the crew pools of a base; they limit each member and end
  // the walk when both groups are used up.
  long long by_group[2] = {0, 0};
  for (const AC_STACK& st : sh.ac)
    if (st.type != 255 && af_valid_type(st.type))
      by_group[af_crew_group(st.type) == 0 ? 0 : 1] += ac_stack_count(st);

  for (int s = 0; s < AC_STACK_MAX; ++s) {
    const AC_STACK& st = sh.ac[s];
    const int type = st.type;
    if (type == 255 || !af_valid_type(type)) continue;
    const int cat = af_category(type);
    // Each kind of ship sends only its own categories: the four carrier ones, 8 from a warship, 9
    // from a submarine.
    const bool flies = (kind == KIND_CARRIER && is_carrier_cat(cat)) || (kind == KIND_WARSHIP && cat == 8) ||
                       (kind == KIND_SUBMARINE && cat == 9);
    if (!flies) continue;
    const int group = af_crew_group(type);
    if (priority_skips(priority, group)) continue;
    if (code == AUTO_BOMB && no_bomb_loadout(type)) continue;
    if (!af_landing_suits(af, cat, true)) continue;
    if (side == 0) {
      int n = 0;
      const AF_MEMBER* mm = af_member_array(af, &n);
      if (!af_type_room_chk(type, mm, n)) continue;
    }
    if (code == AUTO_INTERCEPT && group != 0) continue;
    const int eqd = ac_eqd_select(side, type, code, route);
    if (eqd < 0) continue;
    const int per = eqd_of(type, eqd).gas;
    if (charge_gas && per == 0) {
      char text[64];
      std::snprintf(text, sizeof text, "[%s].eqd[%d].gas = 0\n", ac_type_get(side, type).name, eqd);
      error_box(text);
      // A missing gasoline figure ends the whole walk here, where the base version only passes the
      // stack over.
      return;
    }
    const int g = group == 0 ? 0 : 1;
    long long n = std::min({static_cast<long long>(st.count[0]), capacity, by_group[g], allowance});
    if (charge_gas) n = std::min(n, gas / per);
    n = std::max(n, 0LL);
    const int idx = af_member_append(af, type, eqd, ship);
    if (idx < 0) {
      // Nothing is subtracted after a failed append, so the remaining stacks are still tried with
      // the limits unchanged.
      error_box("艦隊航空機編隊自動編成:メモリ確保エラー");
    } else {
      AF_MEMBER& mem = af_member_array(af, nullptr)[idx];
      mem.by_class[3] = static_cast<i32>(n);
      mem.total = static_cast<i32>(n);
      capacity -= n;
      allowance -= n;
      by_group[g] -= n;
      if (charge_gas) gas -= n * per;
    }
    if (capacity <= 0 || gas <= 0 || allowance <= 0 || (by_group[0] <= 0 && by_group[1] <= 0)) break;
  }
}

// A record whose flag is 0 only gets the flag set and no list; the call after that builds it.
// Building needs an empty record, as the two tests insist, because the list grows from osa and
// ship_num as they stand.
int WindowCOM46subCOM(rute_set_st* rs) {
  if (rs->flag == 0) {
    rs->flag = 1;
    return 1;
  }
  if (rs->ship_num != 0) {
    MessageBoxA(nullptr, "rute_set_st->ship_num != 0", "WindowCOM46subCOM()", MB_OK);
    return 0;
  }
  if (rs->osa != nullptr) {
    MessageBoxA(nullptr, "rute_set_st->osa != NULL", "WindowCOM46subCOM()", MB_OK);
    return 0;
  }
  auto add = [rs](int ship) {
    void* grown = std::realloc(rs->osa, sizeof(OSA_ENTRY) * static_cast<std::size_t>(rs->ship_num + 1));
    // On failure realloc leaves the old block alone, so osa is overwritten only after this test
    // and the list so far stays usable. The block belongs to the record and has to be released
    // with free.
    if (grown == nullptr) return false;
    rs->osa = static_cast<OSA_ENTRY*>(grown);
    rs->osa[rs->ship_num] = OSA_ENTRY{0, ship, {}};
    ++rs->ship_num;
    return true;
  };
  if (rs->organize_kind == 1 && rs->origin >= 0 && rs->origin < TF_MAX) {
    const TF_DATA& tf = campaign().tf[0][rs->origin];
    for (int list = 0; list < 2; ++list)
      for (int s = tf.list_head[list]; valid_ship(s); s = ship_link_get(0, s).next) {
        const SHIP_DATA& sh = ship_data_get(0, s);
        const int cls = static_cast<int>(sh.get_class());
        if (cls >= SHIP_CLASS_MAX || ship_class_get(0, cls).get_ac_capacity() == 0) continue;
        // Ships with a state above ST_LIGHT send no aircraft; the submarine list has no such test.
        if (sh.get_STATE() > ST_LIGHT) continue;
        add(s);  // a ship the list cannot take is left out
      }
  } else if (rs->organize_kind == 2 && rs->origin >= 0 && rs->origin < SF_MAX) {
    const SF_DATA& sf = campaign().sf[0][rs->origin];
    for (int s = sf.list_head; valid_ship(s); s = ship_link_get(0, s).next) {
      const int cls = static_cast<int>(ship_data_get(0, s).get_class());
      if (cls >= SUBM_CLASS_MAX || subm_class_get(0, cls).get_ac_capacity() == 0) continue;
      if (!add(s)) break;
    }
  }
  // An empty list also counts as success, so callers look at ship_num for candidates.
  return 1;
}

COLORREF com46_state_color(int state) {
  switch (state) {
    case 0: return AF_WHITE;
    case 1: return AF_GREY;
    case 2: return AF_CYAN;
    case 3: return AF_GREEN;
    default: return AF_WHITE;
  }
}

void osa_mark(rute_set_st* rs, int candidate, bool gives) {
  if (rs->osa == nullptr || candidate < 0 || candidate >= rs->ship_num) return;
  i32& state = rs->osa[candidate].state;
  // The other bits stay: state 2 becomes 3 and goes back to 2, which com46_state_color shows as
  // cyan, green and cyan again.
  state = gives ? (state | 1) : (state & ~1);
}

bool af_ship_gives(const AF_DATA& af, int ship) {
  int n = 0;
  const AF_MEMBER* m = af_member_array(af, &n);
  // An entry with no aircraft does not count, so a ship whose member was composed with 0 is not
  // reported as giving.
  for (int i = 0; i < n; ++i)
    if (m[i].type != -1 && m[i].belong_ship_val == ship && m[i].total > 0) return true;
  return false;
}

// The entries keep their places and the member count does not change, so indexes stay valid until
// the formation is packed.
void af_entries_clear_ship(int n, AF_MEMBER* members, int ship) {
  for (int i = 0; i < n; ++i)
    if (members[i].belong_ship_val == ship) {
      members[i].type = -1;
      members[i].total = 0;
    }
}

void af_ship_clear(AF_DATA& af, int ship) {
  int n = 0;
  AF_MEMBER* m = af_member_array(af, &n);
  af_entries_clear_ship(n, m, ship);
}

int af_ship_capacity(int ship) {
  if (!valid_ship(ship)) return 0;
  const SHIP_DATA& sh = ship_data_get(0, ship);
  const int cls = static_cast<int>(sh.get_class());
  if (sh.get_ship_type() == KIND_SUBMARINE)
    return cls < SUBM_CLASS_MAX ? static_cast<int>(subm_class_get(0, cls).get_ac_capacity()) : 0;
  return cls < SHIP_CLASS_MAX ? static_cast<int>(ship_class_get(0, cls).get_ac_capacity()) : 0;
}

const char* rs_fleet_name(const rute_set_st* rs) {
  if (rs->organize_kind == 1 && rs->origin >= 0 && rs->origin < TF_MAX) return campaign().tf[0][rs->origin].name;
  if (rs->organize_kind == 2 && rs->origin >= 0 && rs->origin < SF_MAX) return campaign().sf[0][rs->origin].name;
  return "";
}

const char* mfb_sortie(rute_set_st* rs, int (*crew_transport)(int formation, int base)) {
  AF_DATA* af = af_of(rs);
  if (af == nullptr) return "編隊が編成されていません。";
  int n = 0;
  AF_MEMBER* m = af_member_array(*af, &n);
  if (n == 0) return "編隊が編成されていません。";
  // Exactly one entry with exactly 3 aircraft passes, so the members should be packed before this:
  // a leftover cleared entry would make the count 2.
  if (rs->mission == MIS_RECON && (n != 1 || m[0].total != 3)) return "偵察は単一機種３機編成です。";
  bool any = false;
  // Entries may exist and still all be cleared; the formation then counts as absent, and its
  // exists mark is taken back.
  for (int i = 0; i < n; ++i) any |= m[i].type != -1 && m[i].total != -1;
  af->exists = any ? 1 : 0;
  if (!any) return "編隊が編成されていません。";
  const int formation = rs->organize_no;
  // Interceptors are bound to the base and leave here, before any question of passengers.
  if (rs->mission == MIS_INTERCEPT) {
    af_set_intercept_base(formation, rs->origin, 0);
    return nullptr;
  }
  af_transport_cap(formation);
  // Cleared before the transport is asked, so crews loaded in an earlier attempt are not carried
  // along when this one loads none.
  for (int c = 0; c < 4; ++c) af->fighter_crew[c] = af->bomber_crew[c] = 0;
  // The question is put only when there is room, the aircrew rule is on and a callback was given.
  // Any answer but 1 stops the launch without a text.
  if (af->trans_cap > 0 && aircrew_on() && crew_transport != nullptr &&
      crew_transport(formation, rs->origin) != 1)
    return "";
  af_set_base(formation, rs->origin, 0);
  return nullptr;
}

void mfb_discard(rute_set_st* rs) {
  AF_DATA* af = af_of(rs);
  if (af == nullptr) return;
  af->exists = 0;
  campaign().members.release(af->oad);
  // With the handle at 0 the next append allocates a new block instead of reaching for the
  // released one.
  af->oad = 0;
  af->member_count = 0;
}

const char* com46_sortie(rute_set_st* rs) {
  AF_DATA* af = af_of(rs);
  if (rs->mission == MIS_SEARCH || af == nullptr) return "";
  const int formation = rs->organize_no;
  int n = 0;
  const AF_MEMBER* m = af_member_array(*af, &n);
  const int total = af_member_total(n, m);
  if (rs->mission == MIS_INTERCEPT) {
    af_members_pack(formation);
    // Packing may drop entries, so the count is read again from the formation; n and m date from
    // before it.
    if (af->member_count == 0) return "迎撃する航空機が設定されていません。";
    af_set_intercept_tf(formation, rs->origin, 0);
    af_take_from_ships(0, formation);
    return nullptr;
  }
  // This comes before the general test, so a reconnaissance formation with no aircraft gets the
  // reconnaissance text.
  if (rs->mission == MIS_RECON && total < 3) return "偵察は単一機種３機編成です。";
  if (total == 0) return "出撃する航空機が設定されていません。";
  af_launch_fleet(formation, rs->origin, 0, rs->organize_kind);
  // The aircraft leave their ships only after the launch; every refusal above returns with the
  // ships untouched.
  af_take_from_ships(0, formation);
  return nullptr;
}

void com46_give_up(rute_set_st* rs) {
  // A search has sectors and no formation, so only these are cleared and the fleet's acted mark
  // stays as it is.
  if (rs->mission == MIS_SEARCH) {
    scout_clear(0, rs->organize_kind, rs->origin);
    return;
  }
  af_reset(rs->organize_no, 0);
  if (rs->organize_kind == 1 && rs->origin >= 0 && rs->origin < TF_MAX) campaign().tf[0][rs->origin].acted = 0;
  if (rs->organize_kind == 2 && rs->origin >= 0 && rs->origin < SF_MAX) campaign().sf[0][rs->origin].acted = 0;
}
