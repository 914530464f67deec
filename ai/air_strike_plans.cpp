// The Allied air-strike planning and the forward transfers of aircraft.
#include "air_strike_plans.h"

#include <algorithm>

#include "ac_stack.h"
#include "air_formation.h"
#include "air_ratings.h"
#include "campaign_state.h"
#include "geometry.h"
#include "land_aftermath.h"
#include "model_error.h"
#include "random.h"
#include "ship_list.h"
#include "think.h"
#include "transcript.h"
#include "weather.h"

namespace {

// Plans the Allied air formations of one phase. For each nation at war the Japanese bases and
// fleets near enough to its strike sources are scored into two short lists, and each listed target
// is then handed to the strongest source in reach. The number of strikes launched is carried into
// the transfers along the base chains, which share the same cap, so strikes have to be planned
// first. Sources marked by af_sent or acted are passed over throughout, and each formation ends up
// as a side-1 record with its route, home and exists mark set.
constexpr int DIST_NONE = 32767;
// Purpose codes by which ac_eqd_select picks a loadout; target kind 0 becomes purpose 2 and target
// kind 1 becomes purpose 3.
constexpr int PURPOSE_MOVE = 0;
constexpr int PURPOSE_BASE = 2;
constexpr int PURPOSE_FLEET = 3;
constexpr int MIN_ARMED = 5;           // a strike needs five armed aircraft
// Strictly more is needed: a base with exactly 200 aircraft sends none.
constexpr int TRANSFER_FROM_MIN = 200; // aircraft a rear base must hold to send some forward
constexpr int TRANSFER_TO_AIRFIELD = 100;

// Level -1 grounds aircraft and any other level lets them fly. Callers ask only while
// weather_set() holds.
bool flyable(int code) { return weather_air_level(code) != -1; }
int kind_now() { return campaign().date.scn_kind; }

// Planning rows by scenario kind: 0 and 1 share one, 2 and 3 have their
// own; any other kind plans as kind 0.
int param_row(int kind) { return kind == 2 ? 1 : kind == 3 ? 2 : 0; }

// ---- forward chains -------------------------------------------------------------

// A chain written as its bases; the row ends with -1 and the twelfth value
// names the index of its last base.
struct Chain {
  // Indexes 0-10 hold bases and index 11 the position of the last one, so a chain has room for
  // eleven bases.
  i16 v[CHAIN_LEN];
};
// {2, 33, 86} becomes 2, 33, 86, then -1 up to index 10, and 2 at index 11. With eleven bases no
// -1 is written at all, so a reader has to stop at index 10 by itself. A twelfth base would be
// overwritten by the index.
constexpr Chain chain(std::initializer_list<int> bases) {
  Chain c{};
  int n = 0;
  for (int b : bases) c.v[n++] = static_cast<i16>(b);
  for (int i = n; i < CHAIN_LEN - 1; ++i) c.v[i] = -1;
  c.v[CHAIN_LEN - 1] = static_cast<i16>(n - 1);
  return c;
}

// nation_chains selects rows by position, so inserting, removing or moving a row here means
// adjusting its ranges as well.
constexpr Chain kChains0[10] = {
    chain({67, 1, 23, 3}),
    chain({100, 49, 134}),
    chain({39, 105, 69, 137, 27, 10, 127}),
    chain({87, 147, 106, 20, 79}),
    chain({64, 120, 11, 104, 116, 95, 14, 25, 36, 6}),
    chain({119, 59, 68, 148, 132, 90, 65, 61, 17, 81}),
    chain({2, 33, 86}),
    chain({131, 21, 0, 145, 102, 35, 42, 50}),
    chain({8, 13, 70, 88, 54, 60, 97, 51, 118}),
    chain({56, 47, 29, 48, 101, 52, 113}),
};
// Same as the table of kind 0 except for rows 1, 3 and 6, which run on to more bases.
constexpr Chain kChains1[10] = {
    chain({67, 1, 23, 3}),
    chain({100, 49, 134, 10, 127}),
    chain({39, 105, 69, 137, 27, 10, 127}),
    chain({87, 147, 106, 20, 79, 124, 27, 10, 127}),
    chain({64, 120, 11, 104, 116, 95, 14, 25, 36, 6}),
    chain({119, 59, 68, 148, 132, 90, 65, 61, 17, 81}),
    chain({2, 33, 86, 53, 115}),
    chain({131, 21, 0, 145, 102, 35, 42, 50}),
    chain({8, 13, 70, 88, 54, 60, 97, 51, 118}),
    chain({56, 47, 29, 48, 101, 52, 113}),
};
// Row 4 has a single base and therefore no link to fly; nation_chains leaves it out of both ranges
// of this kind.
constexpr Chain kChains2[10] = {
    chain({67, 1, 23, 3}),
    chain({44, 100, 49, 137}),
    chain({31, 136, 24}),
    chain({150, 152, 151, 153, 162}),
    chain({92}),
    chain({4, 67, 1, 134, 10}),
    chain({15, 66, 121, 117, 37, 44, 100, 49, 137}),
    chain({18, 143, 43, 149, 100, 98, 39, 105, 69}),
    chain({41, 108, 136, 24}),
    chain({155, 156, 161, 157, 154}),
};
// The rows stand in nation order, 0-6 for nation 2 up to row 17 for nation 6. Row 18 belongs to no
// range.
constexpr Chain kChains3[19] = {
    chain({67, 1, 23, 3}),
    chain({44, 100, 49, 137}),
    chain({31, 136, 24, 163, 164}),
    chain({100, 49, 134, 10, 127}),
    chain({39, 105, 69, 137, 27, 10, 127}),
    chain({87, 147, 106, 20, 79, 124, 27, 10, 127}),
    chain({150, 152, 151, 153, 162}),
    chain({64, 120, 11, 104, 116, 95, 14, 25, 36, 6}),
    chain({119, 59, 68, 148, 132, 90, 65, 61, 17, 81}),
    chain({4, 67, 1, 134, 10}),
    chain({15, 66, 121, 117, 37, 44, 100, 49, 137}),
    chain({18, 143, 43, 149, 100, 98, 39, 105, 69, 159, 160}),
    chain({41, 108, 136, 24}),
    chain({155, 156, 161, 157, 154}),
    chain({2, 33, 86, 53, 115}),
    chain({131, 21, 0, 145, 102, 35, 42, 50}),
    chain({8, 13, 70, 88, 54, 60, 97, 51, 118}),
    chain({56, 47, 29, 48, 101, 52, 113}),
    chain({92}),
};

// The row counts are written by hand and must equal the array lengths, because forward_chain
// checks its index against them. Unlisted kinds fall back to kChains0, in step with param_row.
const Chain* chain_table(int kind, int* rows) {
  switch (kind) {
    case 1: *rows = 10; return kChains1;
    case 2: *rows = 10; return kChains2;
    case 3: *rows = 19; return kChains3;
    default: *rows = 10; return kChains0;
  }
}

// ---- small helpers ---------------------------------------------------------------------

bool nation_in_range(int nation) { return nation >= NATION_US_NAVY && nation <= NATION_CHINA; }

// Nation 2 and 3 may strike each other's bases; the others only their own.
bool owner_matches(int base, int nation) {
  // Bases from 168 up are not looked up in the table; they get owner 0, which matches none of the
  // nations 2-6.
  const int owner = base < 168 ? allied_owner_tbl[base] : 0;
  if (owner == nation) return true;
  if (nation == NATION_US_NAVY) return owner == NATION_US_ARMY;
  if (nation == NATION_US_ARMY) return owner == NATION_US_NAVY;
  return false;
}

struct Pos {
  i16 x;
  i16 y;
};
// Kind 0 means a base, anything else a side-0 task force. The target index is used unchecked.
Pos target_pos(int kind, int target) {
  if (kind == 0) {
    const BS_DATA& b = bs_data_get(target);
    return {b.x, b.y};
  }
  const TF_DATA& f = campaign().tf[0][target];
  return {f.x, f.y};
}
int target_weather(int kind, int target) {
  return kind == 0 ? bs_weather_get(target) : tf_weather_get(0, target);
}

// Ready aircraft x first x third attack value of the loadout chosen for
// the purpose and distance, over one list of 16 stacks.
long long stacks_power(const AC_STACK list[AC_STACK_MAX], int distance, int side, int purpose) {
  long long sum = 0;
  for (int s = 0; s < AC_STACK_MAX; ++s) {
    const AC_STACK& st = list[s];
    // 255 marks an empty stack. Other numbers past the type table are skipped too, so ac_type_get
    // is not asked for them.
    if (st.type == 255 || st.type >= AC_TYPE_MAX) continue;
    const int l = ac_eqd_select(side, st.type, purpose, distance);
    // No loadout fits this purpose and distance, so the stack adds nothing however many aircraft
    // it has.
    if (l < 0) continue;
    const EQD& q = ac_type_get(side, st.type).eqd[l];
    // Ten ready aircraft with weapon 2 and attack3 30 add 600. The cast comes first so that the
    // whole product is formed in 64 bits.
    sum += static_cast<long long>(st.count[0]) * q.weapon * q.attack3;
  }
  return sum;
}

// Shared by tf_bompow_get and strike_from_fleet, so that the ships counted as striking power are
// the same ones asked for aircraft.
bool intact_or_light(const SHIP_DATA& sh) {
  const unsigned st = sh.get_STATE();
  return st == ST_INTACT || st == ST_LIGHT;
}

// A strike or transfer of too few aircraft: what was composed goes back.
void drop_formation(int f) { af_reset(f, 1); }

// way[0] is where the formation flies to and way[1] where it returns. A transfer has no return leg
// and leaves way[1] untouched.
void set_route(AF_DATA& af, Pos first, Pos second, bool with_second) {
  af.way[0] = WAYPOINT{first.x, first.y};
  if (with_second) af.way[1] = WAYPOINT{second.x, second.y};
}

}  // namespace

// ---- planning tables ----------------------------------------------------------------

int strike_radius(int nation, int turn) {
  static constexpr int pairs[5][3][2] = {
      {{1085, 0}, {1610, 40}, {3300, 340}},
      {{1085, 0}, {1610, 40}, {3300, 340}},
      {{1165, 0}, {3280, 60}, {3300, 334}},
      {{1100, 0}, {1100, 70}, {1100, 80}},
      {{0, 0}, {1690, 130}, {3300, 340}},
  };
  if (!nation_in_range(nation)) return 0;
  int radius = 0;
  // The pairs stand in rising turn order and the last match wins: nation 2 at turn 100 passes 0
  // and 40 but not 340, giving 1610. Nation 6 has radius 0 before turn 130, and since distances
  // must be strictly below the radius, it strikes nothing until then.
  for (const auto& p : pairs[nation - NATION_US_NAVY])
    if (p[1] <= turn) radius = p[0];
  return radius;
}

int strike_limit(int kind, int nation) {
  // A 0 keeps a nation from striking even when it has targets: kind 2 allows four strikes each to
  // nations 2 and 3 and none to the others.
  static constexpr int limit[3][5] = {{1, 1, 1, 1, 1}, {4, 4, 0, 0, 0}, {1, 1, 1, 1, 1}};
  if (!nation_in_range(nation)) return 0;
  return limit[param_row(kind)][nation - NATION_US_NAVY];
}

int formation_cap(int kind, int nation) {
  // Read together with strike_limit: in kind 0 nation 2 may strike once and still has three
  // formations for transfers, while for nations 4-6 a single strike uses up the cap. In kind 2
  // four strikes leave nothing to transfer with.
  static constexpr int cap[3][5] = {{4, 2, 1, 1, 1}, {4, 4, 0, 0, 0}, {4, 2, 1, 1, 1}};
  if (!nation_in_range(nation)) return 0;
  return cap[param_row(kind)][nation - NATION_US_NAVY];
}

int forward_chain_count(int kind) {
  int rows = 0;
  chain_table(kind, &rows);
  return rows;
}

const i16* forward_chain(int kind, int row) {
  int rows = 0;
  const Chain* t = chain_table(kind, &rows);
  return row >= 0 && row < rows ? t[row].v : nullptr;
}

// A nation outside 2-6 and a nation with the entry {0, -1} both get an empty range, so a loop from
// first to last does nothing.
void nation_chains(int kind, int nation, int* first, int* last) {
  // first and last row per nation 2-6.
  static constexpr int rows[3][5][2] = {
      {{0, 3}, {4, 5}, {6, 7}, {8, 8}, {9, 9}},
      {{0, 3}, {5, 9}, {0, -1}, {0, -1}, {0, -1}},
      {{0, 6}, {7, 13}, {14, 15}, {16, 16}, {17, 17}},
  };
  *first = 0;
  *last = -1;
  if (!nation_in_range(nation)) return;
  *first = rows[param_row(kind)][nation - NATION_US_NAVY][0];
  *last = rows[param_row(kind)][nation - NATION_US_NAVY][1];
}

// The run has to be unbroken from the rear: if index 2 is Japanese the result is 1, even when
// index 3 is in Allied hands.
int chain_front_index(const i16 row[CHAIN_LEN]) {
  int last = -1;
  for (int i = 0; i < CHAIN_LEN - 1; ++i) {
    const int b = row[i];
    if (b < 0 || b >= BASE_MAX || bs_data_get(b).nation == 0) break;
    last = i;
  }
  return last;
}

// ---- target lists --------------------------------------------------------------------

void strike_targets_clear(StrikeTarget list[STRIKE_TARGETS]) {
  // The empty score of -1 loses to every score from 0 up, so an insert needs no separate test for
  // free entries.
  for (int i = 0; i < STRIKE_TARGETS; ++i) list[i] = StrikeTarget{-1, -1};
}

// With scores 300, 250, -1, -1 a new 280 stops at index 1, pushes 250 to index 2 and takes its
// place. Equal scores stay in order of arrival.
void strike_target_insert(StrikeTarget list[STRIKE_TARGETS], int index, int score, int floor) {
  if (score <= floor) return;
  for (int i = 0; i < STRIKE_TARGETS; ++i) {
    if (score <= list[i].score) continue;
    // Runs from the end so that no entry is overwritten before it has been copied down.
    for (int j = STRIKE_TARGETS - 1; j > i; --j) list[j] = list[j - 1];
    list[i] = StrikeTarget{index, score};
    return;
  }
}

// ---- values ---------------------------------------------------------------------------

namespace {

// Where a nation can strike from: its bases of the scenario with no
// formation out, then its task forces at sea that have not launched this
// phase. Gathered once for a search over many targets (nothing launches
// in between), so each target walks these points, not the tables.
struct StrikeSources {
  // Large enough for every base on the map plus TF_MAX task forces, which is why strike_sources
  // adds points without a bounds check.
  Pos at[BASE_ON_MAP + TF_MAX];
  int n = 0;
};

// Applies the same conditions as the two loops of max_acpow. Change them together, or a target
// could pass the distance test through a source that max_acpow then refuses.
void strike_sources(int nation, StrikeSources& out) {
  out.n = 0;
  for (int b = 0; b < BASE_ON_MAP; ++b) {
    const BS_DATA& s = bs_data_get(b);
    if (!base_in_scenario(b, -1) || s.nation != nation || s.af_sent != 0) continue;
    out.at[out.n++] = Pos{s.x, s.y};
  }
  int first = 0, last = -1;
  think_tf_slots(nation, &first, &last);
  for (int i = first; i <= last; ++i) {
    const TF_DATA& f = campaign().tf[1][i];
    if (f.exists != 1 || f.acted != 0) continue;
    out.at[out.n++] = Pos{f.x, f.y};
  }
}

// The least distance from t to a source; the order of the sources does
// not matter, a source certainly farther than the best so far is passed
// over without a root.
int nearest_source(const StrikeSources& from, Pos t) {
  // Without any source this stays at 32767, beyond every radius in the table, so the target drops
  // out.
  int best = DIST_NONE;
  for (int i = 0; i < from.n; ++i) {
    const Pos s = from.at[i];
    if (dist_beyond(t.x, t.y, s.x, s.y, best)) continue;
    best = std::min<int>(best, dist_get(t.x, t.y, s.x, s.y));
  }
  return best;
}

}  // namespace

// Gathers the sources anew on each call; nation_strikes goes around it to gather them once for all
// its targets.
int near_dist(int target, int kind, int nation) {
  if (!nation_in_range(nation)) {
    think_nation_error(MODEL_SRC, __LINE__, nation, true);
    return DIST_NONE;
  }
  StrikeSources from;
  strike_sources(nation, from);
  return nearest_source(from, target_pos(kind, target));
}

long long bs_bompow_get(int base, int distance, int side, int purpose) {
  const BS_DATA& b = bs_data_get(base);
  // Without troops[2] or airfield capacity the aircraft count for nothing, and max_acpow cannot
  // pick a base of power 0.
  if (b.troops[2] == 0 || b.af_cap == 0) return 0;
  return stacks_power(b.ac, distance, side, purpose);
}

long long tf_bompow_get(int tf, int distance, int side, int purpose) {
  long long sum = 0;
  // Only the ships of list 0 are counted; aircraft aboard ships of the other lists add no power.
  for (int ship : list_ships(campaign().tf[side_of(side)][tf].list_head[0], side)) {
    const SHIP_DATA& sh = ship_data_get(side, ship);
    if (intact_or_light(sh)) sum += stacks_power(sh.ac, distance, side, purpose);
  }
  return sum;
}

int max_acpow(int kind, int target, int nation, int radius, int* from_fleet, int* distance) {
  *from_fleet = 0;
  *distance = 0;
  if (!nation_in_range(nation)) {
    think_nation_error(MODEL_SRC, __LINE__, nation, true);
    return -1;
  }
  const int purpose = kind == 0 ? PURPOSE_BASE : PURPOSE_FLEET;
  const Pos t = target_pos(kind, target);
  int best = -1;
  long long best_power = 0;
  // A source within the radius replaces the best so far only when
  // strictly stronger.
  auto consider = [&](int source, i16 x, i16 y, bool fleet) {
    // The power is worked out at this source's own distance, so the same aircraft can be worth a
    // different amount from another place.
    const int d = dist_get(t.x, t.y, x, y);
    if (d >= radius) return;
    const long long p =
        fleet ? tf_bompow_get(source, d, 1, purpose) : bs_bompow_get(source, d, 1, purpose);
    if (p <= best_power) return;
    best_power = p;
    best = source;
    *distance = d;
    *from_fleet = fleet ? 1 : 0;
  };
  for (int b = 0; b < BASE_ON_MAP; ++b) {
    const BS_DATA& s = bs_data_get(b);
    if (base_in_scenario(b, -1) && s.nation == nation && s.af_sent == 0)
      consider(b, s.x, s.y, false);
  }
  int first = 0, last = -1;
  think_tf_slots(nation, &first, &last);
  for (int i = first; i <= last; ++i) {
    const TF_DATA& f = campaign().tf[1][i];
    if (f.exists == 1 && f.acted == 0) consider(i, f.x, f.y, true);
  }
  return best;
}

// One covering task force is enough and several do not add up. The 1000 outweighs the random part
// of the scores and also lifts a base over the floor of 200 in nation_strikes.
int mission_target_bonus(int target, int kind) {
  const unsigned wanted = kind == 0 ? 1u : 3u;
  for (int i = 0; i < TF_COMBAT_MAX; ++i)
    if (campaign().tf[1][i].exists == 1 && tf_mission_kind_get(i) == wanted &&
        static_cast<int>(tf_mission_arg1_get(i)) == target)
      return 1000;
  return 0;
}

// Ammunition 20000, defences 50, troops 4, 5 and 2, factories 10, airfield 60 and 30 aircraft give
// 20 + 5 + 120 + 10 + 2 + 90 = 247, plus a draw of 0-99 and any mission bonus. The draw makes two
// calls for the same base differ.
int bs_target_value(int base) {
  const BS_DATA& b = bs_data_get(base);
  int v = kv::rand() % 100;
  v += b.stock[GOODS_AMMO] / 1000 + b.defences / 10;
  v += (b.troops[0] + b.factory_cap * 2) * 5 + b.troops[1] * 2 + b.troops[2];
  v += b.af_cap + ac_stack_total(b.ac);
  return v + mission_target_bonus(base, 0);
}

// Two ships in list 0, four in list 1 and ten in list 2 give 300 + 20 + 40 + 20 = 380, before
// aircraft, the draw and any bonus.
int tf_target_value(int tf) {
  const TF_DATA& f = campaign().tf[0][tf];
  int v = list_count(f.list_head[0], 0) * 150 + list_count(f.list_head[1], 0) * 5 + 40 +
          list_count(f.list_head[2], 0) * 2;
  v += f.aircraft;
  v += kv::rand() % 100;
  return v + mission_target_bonus(tf, 1);
}

// ---- formations -----------------------------------------------------------------------

void ac_bufset_af(int formation) {
  int n = 0;
  // Members without a valid type or origin ship are left as they are.
  AF_MEMBER* m = af_member_array(af_data_get(1, formation), &n);
  for (int i = 0; i < n; ++i) {
    if (m[i].type < 0 || m[i].type >= AC_TYPE_MAX) continue;
    if (m[i].belong_ship_val < 0 || m[i].belong_ship_val >= SHIP_MAX) continue;
    SHIP_DATA& sh = ship_data_get(1, m[i].belong_ship_val);
    const int e = ac_stack_find(m[i].type, sh.ac);
    if (e < 0) {
      m[i].type = -1;
      continue;
    }
    // Held at 0, so a member larger than the ready count cannot leave the stack negative.
    sh.ac[e].count[0] = static_cast<i16>(std::max(sh.ac[e].count[0] - m[i].total, 0));
  }
}

namespace {

// A strike from the task force's carriers; the formation or -1.
int strike_from_fleet(int kind, int target, int tf, int f, int distance) {
  const TF_DATA& src = campaign().tf[1][tf];
  if (weather_set()) {
    const int own = tf_weather_get(1, tf);
    // The launching task force needs weather 0 or 3, while the target's weather only has to pass
    // flyable.
    if ((own != 0 && own != 3) || !flyable(target_weather(kind, target))) return -1;
  }
  if (src.list_head[0] == -1) return -1;
  const int purpose = kind == 0 ? PURPOSE_BASE : PURPOSE_FLEET;
  // All usable carriers add to the same formation. The doubled distance covers the way out and
  // back: a target 400 away asks for 800.
  for (int ship : list_ships(src.list_head[0], 1))
    if (intact_or_light(ship_data_get(1, ship)))
      af_auto_form_tf(1, f, ship, purpose, 2 * distance, 100, -1);
  // Has to come before the emptiness test, because it can drop members.
  ac_bufset_af(f);
  if (af_empty_reset(f, 1)) return -1;
  if (af_ac_count(f, 2, 1) < MIN_ARMED) {
    // ac_bufset_af has already lowered the ready counts, so the aircraft must be handed back
    // before the record is reset.
    af_back_to_ships(1, f);
    drop_formation(f);
    return -1;
  }
  af_launch_fleet(f, tf, 1, 1);
  AF_DATA& af = af_data_get(1, f);
  set_route(af, target_pos(kind, target), Pos{src.x, src.y}, true);
  // home_kind 1 tells that home_index is a task force number; a formation from a base carries 0.
  af.home_index = static_cast<u8>(tf);
  af.exists = 1;
  af.home_kind = 1;
  return f;
}

// A strike from an Allied base; the formation or -1.
int strike_from_base(int kind, int target, int base, int f, int distance) {
  const BS_DATA& src = bs_data_get(base);
  // Tested before the record and the base are touched, so a grounded strike changes nothing.
  if (weather_set() &&
      (!flyable(bs_weather_get(base)) || !flyable(target_weather(kind, target))))
    return -1;
  af_reset(f, 1);
  af_dissolve_base(f, base, 1);
  AF_DATA& af = af_data_get(1, f);
  // The composition reads the formation's home for the seaplane rule.
  af.home_index = static_cast<u8>(base);
  const int purpose = kind == 0 ? PURPOSE_BASE : PURPOSE_FLEET;
  af_auto_form_base(1, f, base, 2 * distance, 0, purpose, kind == 0 ? 100 : -1, -1);
  if (af_empty_reset(f, 1)) return -1;
  if (af_ac_count(f, 2, 1) < MIN_ARMED) {
    // No af_back_to_ships here: ac_bufset_af, which lowers ship stacks, is not run for a base
    // strike.
    drop_formation(f);
    return -1;
  }
  af_set_base(f, base, 1);
  set_route(af, target_pos(kind, target), Pos{src.x, src.y}, true);
  af.home_index = static_cast<u8>(base);
  af.exists = 1;
  af.home_kind = 0;
  return f;
}

int strike(int kind, int target, int nation, int radius) {
  int from_fleet = 0, distance = 0;
  // The source is sought before a formation record, so a target nobody can reach asks for none.
  const int source = max_acpow(kind, target, nation, radius, &from_fleet, &distance);
  if (source < 0) return -1;
  const int f = af_alloc(1);
  if (f < 0) return -1;
  const int done = from_fleet ? strike_from_fleet(kind, target, source, f, distance)
                              : strike_from_base(kind, target, source, f, distance);
  if (done >= 0)
    ai_transcript(nation, from_fleet ? "TF" : "BASE", source,
                  kind == 0 ? "strike-base" : "strike-fleet", target);
  return done;
}

}  // namespace

int air_form_atkbs(int target, int nation, int radius) { return strike(0, target, nation, radius); }
int air_form_atktf(int target, int nation, int radius) { return strike(1, target, nation, radius); }

int air_form_trans(int from, int to) {
  const int f = af_alloc(1);
  if (f < 0) return -1;
  if (weather_set() && (!flyable(bs_weather_get(from)) || !flyable(bs_weather_get(to))))
    return -1;
  const BS_DATA& a = bs_data_get(from);
  BS_DATA& b = bs_data_get(to);
  const int distance = dist_get(a.x, a.y, b.x, b.y);
  af_reset(f, 1);
  af_dissolve_base(f, from, 1);
  AF_DATA& af = af_data_get(1, f);
  // The home is the destination, since the aircraft are to stay there. It is written again after
  // af_set_base, which is given the starting base.
  af.home_index = static_cast<u8>(to);
  // A one-way flight, so the distance is not doubled as it is for strikes.
  af_auto_form_base(1, f, from, distance, 0, PURPOSE_MOVE, -1, -1);
  if (af_empty_reset(f, 1)) return -1;
  af_set_base(f, from, 1);
  set_route(af, Pos{b.x, b.y}, Pos{}, false);
  af.home_index = static_cast<u8>(to);
  af.exists = 1;
  af.home_kind = 0;
  // Keeps another chain that shares this base from sending from it again while the mark stands.
  bs_data_get(from).af_sent = 1;
  return f;
}

// ---- the planning of a phase ------------------------------------------------------------

namespace {

// Strikes of one nation at war; returns how many flew.
int nation_strikes(int nation, int kind) {
  const int radius = strike_radius(nation, campaign().date.turn);
  StrikeTarget bases[STRIKE_TARGETS], fleets[STRIKE_TARGETS];
  strike_targets_clear(bases);
  strike_targets_clear(fleets);
  // near_dist of every target, with the sources gathered once.
  StrikeSources from;
  strike_sources(nation, from);
  for (int b = 0; b < BASE_ON_MAP; ++b) {
    // Japanese bases must also belong to the nation by owner_matches; fleets below are open to
    // every nation.
    if (!base_in_scenario(b, -1) || bs_data_get(b).nation != 0 || !owner_matches(b, nation))
      continue;
    // Comes before the scoring, so targets out of reach use no random draw.
    if (nearest_source(from, target_pos(0, b)) >= radius) continue;
    strike_target_insert(bases, b, bs_target_value(b), 200);
  }
  for (int t = 0; t < TF_MAX; ++t) {
    if (campaign().tf[0][t].exists != 1) continue;
    if (nearest_source(from, target_pos(1, t)) >= radius) continue;
    // A fleet scores at least 40 from its fixed part, so with floor -1 every fleet in reach
    // competes for a place.
    strike_target_insert(fleets, t, tf_target_value(t), -1);
  }
  int launched = 0, next_base = 0, next_fleet = 0;
  const int limit = strike_limit(kind, nation);
  // Fleets come first and bases only when the fleet list is used up. The position moves on whether
  // or not the strike flew, so no target is tried twice and the loop ends after at most eight
  // tries.
  while (launched < limit) {
    const bool fleet_left = next_fleet < STRIKE_TARGETS && fleets[next_fleet].index != -1;
    const bool base_left = next_base < STRIKE_TARGETS && bases[next_base].index != -1;
    if (!fleet_left && !base_left) break;
    // Only a probe: without a free record no later target could be struck either.
    if (af_alloc(1) < 0) break;
    const int f = fleet_left ? air_form_atktf(fleets[next_fleet++].index, nation, radius)
                             : air_form_atkbs(bases[next_base++].index, nation, radius);
    if (f >= 0) ++launched;
  }
  return launched;
}

// Aircraft moved one link towards the front along the nation's chains.
void nation_transfers(int nation, int kind, int count) {
  const int cap = formation_cap(kind, nation);
  int first = 0, last = -1;
  nation_chains(kind, nation, &first, &last);
  for (int r = first; r <= last && count < cap; ++r) {
    const i16* row = forward_chain(kind, r);
    if (row == nullptr) continue;
    const int front = chain_front_index(row);
    if (front < 0) continue;
    // Works from the front back, so the foremost links get the remaining formations first. On 67,
    // 1, 23, 3 with front index 2 it tries 1 to 23, then 67 to 1, and a base passes aircraft on
    // before new ones are sent to it.
    for (int i = front; i >= 1 && count < cap; --i) {
      const int from = row[i - 1], to = row[i];
      const BS_DATA& a = bs_data_get(from);
      const BS_DATA& b = bs_data_get(to);
      if (ac_stack_total(a.ac) <= TRANSFER_FROM_MIN || a.af_sent != 0) continue;
      if (b.af_cap < TRANSFER_TO_AIRFIELD || b.troops[2] < 1) continue;
      if (air_form_trans(from, to) >= 0) {
        ai_transcript(nation, "BASE", from, "transfer", to);
        ++count;
      }
    }
  }
}

}  // namespace

void air_strike_think() {
  const int kind = kind_now();
  const int nations = think_nation_count(kind);
  const bool transfers = campaign().date.phase >= 3 && campaign().date.phase <= 5;
  for (int nation = NATION_US_NAVY; nation < NATION_US_NAVY + nations; ++nation) {
    // A nation not at war launches no strikes but still moves aircraft forward, with its whole cap
    // free.
    const int launched = think_at_war(nation) ? nation_strikes(nation, kind) : 0;
    if (transfers) nation_transfers(nation, kind, launched);
  }
}
