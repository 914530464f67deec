// The computer side's decisions inside innings and battles.
#include "decisions.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ac_stack.h"
#include "formation_landing.h"
#include "air_formation.h"
#include "air_strike_plans.h"
#include "campaign_state.h"
#include "random.h"
#include "ship_list.h"
#include "strength.h"
#include "transcript.h"
#include "weather.h"

namespace {

// Makes the Allied side's choices while innings and battles run: interceptors, targets, landings
// on carriers, battle stance, retreats and which aircraft stacks to keep. Each function reads the
// campaign tables and puts its answer into the formation, fleet or base concerned, except the
// stack choices, which fill an array of the caller. Several choices draw from kv::rand, so adding
// or moving a draw changes the later ones. The value 127 stands for no target chosen.
constexpr int kNone = 127;

// Ship number 0 is a valid head, so only negative values mean an empty list.
bool list_empty(i16 head) { return head < 0; }

// The ship-target priority against a group of ships: carriers 3; no
// warships 6; a first warship of a small class (size below 101) 5; else 1.
int ship_priority(i16 carriers, i16 warships, int side) {
  if (!list_empty(carriers)) return 3;
  if (list_empty(warships)) return 6;
  const SHIP_DATA& s = ship_data_get(side, warships);
  // Only the first warship of the list is looked at: size 100 gives 5, size 101 gives 1.
  return ship_class_get(side, static_cast<int>(s.get_class())).size < 101 ? 5 : 1;
}

int base_aircraft(const BS_DATA& b) { return ac_stack_total(b.ac); }

// ---- landing on the task force -------------------------------------------------

int ship_capacity(int ship) {
  const SHIP_DATA& s = ship_data_get(1, ship);
  return static_cast<int>(ship_class_get(1, static_cast<int>(s.get_class())).get_ac_capacity());
}

// Both landing passes skip ships in any other state, whatever room they have.
bool deck_usable(int ship) {
  const unsigned st = ship_data_get(1, ship).get_STATE();
  return st == ST_INTACT || st == ST_LIGHT;
}

// Puts up to n aircraft of the member onto the ship, into the stack of its
// type (a new entry when the type is not aboard) at its repair level.
// Returns how many went aboard (0 when the ship has no free entry).
int put_aboard(int ship, AF_MEMBER& m, int n) {
  // Callers pass the room left, which can be zero or negative on a full deck.
  if (n < 1) return 0;
  SHIP_DATA& s = ship_data_get(1, ship);
  int e = ac_stack_find(m.type, s.ac);
  if (e < 0) {
    e = ac_stack_free_slot(s.ac);
    if (e < 0) return 0;
    // Wipes whatever counts the free entry still held before the new type goes in.
    ac_stack_clear(s.ac[e]);
    s.ac[e].type = static_cast<u8>(m.type);
  }
  // Landed aircraft do not become ready at once: they go not into count[0] but, with a ready
  // offset of 1, into count[4].
  const int k = 3 + static_cast<int>(ac_type_get(1, m.type).get_ready_offset());
  s.ac[e].count[k] = static_cast<i16>(std::min(s.ac[e].count[k] + n, 32767));
  m.total -= n;
  return n;
}

// ---- stack choice --------------------------------------------------------------

struct Scored {
  // Position in the 32-entry work array, not within the group.
  int index;
  long long score;
};

// The formulas run on different scales. That is harmless because keep_groups compares scores only
// within a group, and in aircraft_del_think categories 0, 1 and 3 each have a group of their own
// while the rest share the default formula.
long long stack_score(int type) {
  const AC_TYPE& t = ac_type_get(1, type);
  const EQD& q = t.eqd[2];
  const long long f = t.get_atk_fighter(), b = t.get_atk_bomber();
  const long long d1 = t.get_defence1(), d2 = t.get_defence2();
  const long long grade = q.grade;
  switch (t.get_category()) {
    // Attack 50, defence 30 and grade 4 give 80 * 10 = 800.
    case 0: return (f + d1) * (grade + 6);
    case 1: return (f + b + d1 + d2) * (grade + 6);
    case 3: return static_cast<long long>(q.attack3) * q.weapon_count * q.weapon + (f + d1) * 20;
    default:
      return q.range / 200 + static_cast<long long>(q.weapon_count) * q.weapon + q.attack3 + f + b + d1 + d2;
  }
}

// Sorts the used work entries into category groups and copies the best of each group to out, in
// group order. keep needs one number per group, plus one for the extra group when others_last is
// set. out must not overlap work, which is still being read while out is filled.
void keep_groups(const AC_STACK work[32], AC_STACK out[AC_STACK_MAX], const std::vector<std::vector<int>>& cats,
                 const std::vector<int>& keep, bool by_type, bool others_last) {
  std::vector<std::vector<Scored>> groups(cats.size() + (others_last ? 1 : 0));
  for (int i = 0; i < 32; ++i) {
    if (work[i].type == 255) continue;
    const int cat = static_cast<int>(ac_type_get(1, work[i].type).get_category());
    size_t g = 0;
    for (; g < cats.size(); ++g)
      if (std::find(cats[g].begin(), cats[g].end(), cat) != cats[g].end()) break;
    if (g == cats.size() && !others_last) continue;  // a category nobody keeps
    groups[g].push_back({i, by_type ? work[i].type : stack_score(work[i].type)});
  }
  int o = 0;
  for (size_t g = 0; g < groups.size(); ++g) {
    // Highest first; the stable sort leaves equal scores in their work order, so the result is
    // repeatable.
    std::stable_sort(groups[g].begin(), groups[g].end(),
                     [](const Scored& a, const Scored& b) { return a.score > b.score; });
    for (int k = 0; k < keep[g] && k < static_cast<int>(groups[g].size()) && o < AC_STACK_MAX; ++k)
      out[o++] = work[groups[g][static_cast<size_t>(k)].index];
  }
  // Clears the entries not filled, so nothing the caller had in out survives.
  for (; o < AC_STACK_MAX; ++o) ac_stack_clear(out[o]);
  ac_stack_pack(out);
}

}  // namespace

// ---- interception -------------------------------------------------------------

namespace {

// The two composition parameters of the forming: c at random in steps of
// 10 up to 50, d the same raised by a tenth of the Allied radar, at most 50.
void intercept_params(int* c, int* d) {
  *c = 10 * (kv::rand() % 6);
  *d = std::min(*c + campaign().tech.level[1][2] / 10, 50);
}

// The formed interceptors take off: the formation marked in being, its home
// a base (0) or a task force (1), the forming told to the transcript.
int intercept_launched(int formation, int home_kind, const char* from_what, int from) {
  AF_DATA& af = af_data_get(1, formation);
  af.exists = 1;
  af.home_kind = static_cast<u8>(home_kind);
  ai_transcript(1, "AF", formation, from_what, from);
  return formation;
}

}  // namespace

int intersept_think(int source_kind, int source, int attacking) {
  return source_kind == 1 ? intersept_think_fleet(source, attacking) : intersept_think_base(source, attacking);
}

int intersept_think_fleet(int fleet, int) {
  const int formation = af_alloc(1);
  if (formation < 0) return -1;
  int c = 0, d = 0;
  // One draw is spent even if the weather then forbids the launch. A draw giving c = 30 with radar
  // level 75 makes d = 37; c = 50 leaves d at 50.
  intercept_params(&c, &d);
  const TF_DATA& tf = campaign().tf[1][fleet];
  if (campaign().level.weather != 0) {
    const int w = tf_weather_get(1, fleet);
    if (w != 0 && w != 3) return -1;
  }
  if (list_empty(tf.list_head[0])) return -1;
  for (int ship : list_ships(tf.list_head[0], 1)) af_auto_form_tf(1, formation, ship, 5, 0, c, d);
  // Takes the aircraft off the ships' ready counts and may drop members, so the emptiness test has
  // to follow it.
  ac_bufset_af(formation);
  if (af_empty_reset(formation, 1)) return -1;
  af_set_intercept_tf(formation, fleet, 1);
  return intercept_launched(formation, 1, "intercept_from_fleet", fleet);
}

int intersept_think_base(int base, int) {
  const int formation = af_alloc(1);
  if (formation < 0) return -1;
  int c = 0, d = 0;
  intercept_params(&c, &d);
  // Stands before the reset and af_dissolve_base, so bad weather leaves the record and the base as
  // they were.
  if (campaign().level.weather != 0 && weather_air_level(bs_weather_get(base)) == -1) return -1;
  af_reset(formation, 1);
  af_dissolve_base(formation, base, 1);
  af_auto_form_base(1, formation, base, 0, 0, 5, c, d);
  if (af_empty_reset(formation, 1)) return -1;
  af_set_intercept_base(formation, base, 1);
  return intercept_launched(formation, 0, "intercept_from_base", base);
}

// The first match wins: factory capacity 30 gives 4 even at a base with a large, busy airfield.
// With kNone the choice passes to the looser tests of boming_think.
int bs_target_kind_get(int base) {
  const BS_DATA& b = bs_data_get(base);
  if (b.factory_cap > 25) return 4;
  if (b.af_cap > 100 && base_aircraft(b) > 10 && b.troops[2] > 1) return 2;
  if (b.troops[0] > 3) return 3;
  if (b.defences > 80 && b.defences < 100) return 5;
  return kNone;
}

int boming_think(int formation, int mode, int target) {
  AF_DATA& af = campaign().af[1][formation];
  if (mode == 1) {
    const TF_DATA& tf = campaign().tf[0][target];
    af.base_target = 0;
    af.ship_target = static_cast<u8>(ship_priority(tf.list_head[0], tf.list_head[1], 0));
    ai_transcript(1, "AF", formation, "strike_fleet", target);
    return 1;
  }
  const BS_DATA& b = bs_data_get(target);
  af.base_target = kNone;
  af.ship_target = kNone;
  int kind = bs_target_kind_get(target);
  const bool ships = !list_empty(b.list_head[0]) || !list_empty(b.list_head[1]) || !list_empty(b.list_head[2]);
  // Ships in harbour take over as the target half the time, or without a draw when the base itself
  // offered none.
  if (ships && (kind == kNone || kv::rand() % 2 == 0)) {
    kind = 1;
    af.ship_target = static_cast<u8>(ship_priority(b.list_head[0], b.list_head[1], 0));
  }
  // With troops[0] at 3, 20 aircraft are below 30 and give kind 3, while 30 aircraft give kind 2.
  if (kind == kNone && (b.troops[0] > 0 || base_aircraft(b) > 0))
    kind = base_aircraft(b) < b.troops[0] * 10 ? 3 : 2;
  // Lowers three thresholds together, from 20, 100 and 80 down to 2, 10 and 8, until one is
  // exceeded. Factories 5, airfield 45 and no defences give kind 2 at f = 4, before the factories
  // would count at f = 2.
  for (int f = 10; kind == kNone && f >= 1; --f) {
    const int g = 10 * f;
    if (2 * f < b.factory_cap)
      kind = 4;
    else if (g < b.af_cap)
      kind = 2;
    else if (8 * f < b.defences)
      kind = 5;
  }
  // Reached only with no troops[0] and no aircraft; it makes sure that a kind is always stored.
  if (kind == kNone) kind = (b.troops[2] > 1 || b.troops[1] > 1) ? 3 : 2;
  af.base_target = static_cast<u8>(kind);
  char what[24];
  std::snprintf(what, sizeof what, "strike_base_kind%d", kind);
  ai_transcript(1, "AF", formation, what, target);
  return 1;
}

void af_tf_landing_think(int formation, int fleet) {
  ai_transcript(1, "AF", formation, "land_fleet", fleet);
  if (af_ship_land(1, formation) == 0) return;
  AF_DATA& af = af_data_get(1, formation);
  int n = 0;
  AF_MEMBER* m = af_member_array(af, &n);
  if (m == nullptr) return;
  const TF_DATA& tf = campaign().tf[1][fleet];
  const std::vector<int> carriers = list_ships(tf.list_head[0], 1);
  const std::vector<int> warships = list_ships(tf.list_head[1], 1);

  // By type mix: a carrier keeps a third of its deck for each of fighters,
  // bombers and attack planes (the remainder to the fighters).
  for (int i = 0; i < n; ++i) {
    if (m[i].type < 0 || m[i].type >= AC_TYPE_MAX) continue;
    const int cat = static_cast<int>(ac_type_get(1, m[i].type).get_category());
    for (int ship : carriers) {
      if (m[i].total <= 0) break;
      if (!deck_usable(ship)) continue;
      const int k = ship_capacity(ship);
      const int aboard = ac_stack_cat_total(1, cat, ship_data_get(1, ship).ac);
      // A capacity of 80 allows 26 + 2 = 28 of category 2 and 26 each of categories 5 and 12.
      // Other categories get 0 here and wait for the second pass.
      int allow = cat == 2 ? k / 3 + k % 3 - aboard : (cat == 5 || cat == 12) ? k / 3 - aboard : 0;
      // Also held to the free room and to what the member still has; a negative result makes
      // put_aboard do nothing.
      allow = std::min({allow, k - ac_stack_total(ship_data_get(1, ship).ac), static_cast<int>(m[i].total)});
      put_aboard(ship, m[i], allow);
    }
    if (m[i].total <= 0) m[i].type = -1;
  }
  // Drops the members placed in full, so the second pass handles only what is left.
  n = af_entry_pack(n, m);
  af.member_count = static_cast<u16>(n);
  if (n == 0) return;

  // Then any free room: floatplanes on the warships, the rest on carriers.
  for (int i = 0; i < n; ++i) {
    if (m[i].type < 0 || m[i].type >= AC_TYPE_MAX) continue;
    const bool floatplane = ac_type_get(1, m[i].type).get_category() == 8;
    for (int ship : floatplane ? warships : carriers) {
      if (m[i].total <= 0) break;
      if (!deck_usable(ship)) continue;
      // No shares any more: earlier members take whatever room there is.
      const int room = ship_capacity(ship) - ac_stack_total(ship_data_get(1, ship).ac);
      put_aboard(ship, m[i], std::min(room, static_cast<int>(m[i].total)));
    }
    // What found no deck is lost.
    if (m[i].total > 0) af_member_lost(1, m[i]);
    // Emptied only after af_member_lost has been given the member, so that the final packing can
    // remove it.
    m[i].type = -1;
    m[i].total = 0;
  }
  af.member_count = static_cast<u16>(af_entry_pack(n, m));
}

void fleet_btl_think(int own, int enemy) {
  TF_DATA& tf = campaign().tf[1][own];
  const long long mine = tf_fire_get(own, 1);
  const long long theirs = tf_fire_get(enemy, 0);
  // Against a strength of 100, 200 or more gives stance 6, 80 to 199 gives 7 and less than 80
  // gives 8.
  if (mine < 2 * theirs)
    tf.stance = static_cast<u8>(mine < theirs * 80 / 100 ? 8 : 7);
  else
    tf.stance = 6;
  tf.target = static_cast<u8>(tf.ships <= 40 ? 1 : 0);
  ai_transcript(1, "TF", own, tf.stance == 6 ? "engage" : tf.stance == 7 ? "cautious" : "evade", enemy);
}

void torpedo_target_think(int fleet, int enemy) {
  SF_DATA& sf = campaign().sf[1][fleet];
  const TF_DATA& tf = campaign().tf[0][enemy];
  // List 1 is not consulted, so an enemy with warships alone gets priority 2. The draw is made
  // only when list 0 has ships.
  if (!list_empty(tf.list_head[0]))
    sf.target_prio = static_cast<u8>(kv::rand() % 2 == 0 ? 3 : 4);
  else if (!list_empty(tf.list_head[2]))
    sf.target_prio = 5;
  else
    sf.target_prio = 2;
  ai_transcript(1, "SF", fleet, sf.target_prio == 5 ? "torpedo_transports" : sf.target_prio == 2 ? "torpedo_any" : "torpedo_carriers", enemy);
}

void retreat_base_think(int base, const int neighbours[5]) {
  BS_DATA& from = bs_data_get(base);
  int dest = -1;
  long long best = 0;
  for (int k = 0; k < 5; ++k) {
    const int nb = neighbours[k];
    if (nb < 0 || nb >= BASE_MAX || nb == 255) continue;
    const BS_DATA& b = bs_data_get(nb);
    if (b.nation != from.nation) continue;
    // Only defences and the first two troop kinds are weighed. Equal sums stay with the earlier
    // neighbour.
    const long long sum = static_cast<long long>(b.defences) + b.troops[0] + b.troops[1];
    // With every neighbour at 0 the first one still takes the garrison in.
    if (dest < 0 || sum > best) {
      dest = nb;
      best = sum;
    }
  }
  ai_transcript(from.nation, "BASE", base, "retreat", dest);
  // With no neighbour of the same nation, the garrison and its stocks stay where they are.
  if (dest < 0) return;
  BS_DATA& to = bs_data_get(dest);
  for (int k = 0; k < 3; ++k) {
    // Whatever exceeds the cap is lost, since the source is set to 0 regardless.
    to.troops[k] = static_cast<u8>(std::min(to.troops[k] + from.troops[k], TROOP_CAP));
    from.troops[k] = 0;
  }
  for (int g = 0; g < STOCK_KINDS; ++g) {
    // Added in 64 bits, so two large stocks cannot overflow before the cap applies.
    to.stock[g] = static_cast<i32>(std::min<long long>(static_cast<long long>(to.stock[g]) + from.stock[g], STOCK_CAP));
    from.stock[g] = 0;
  }
  // Without this setting the crew pools of both bases stay untouched.
  if (campaign().level.aircrew == 1)
    for (int c = 0; c < 4; ++c) {
      to.fighter_crew[c] = static_cast<i32>(std::min<long long>(static_cast<long long>(to.fighter_crew[c]) + from.fighter_crew[c], CREW_CAP));
      to.bomber_crew[c] = static_cast<i32>(std::min<long long>(static_cast<long long>(to.bomber_crew[c]) + from.bomber_crew[c], CREW_CAP));
      from.fighter_crew[c] = 0;
      from.bomber_crew[c] = 0;
    }
}

// Keeps at most 4, 4 and 2 stacks of categories 0, 1 and 3 and 2 of all others together, so no
// more than 12 entries are filled.
void aircraft_del_think(const AC_STACK work[32], AC_STACK out[AC_STACK_MAX]) {
  keep_groups(work, out, {{0}, {1}, {3}}, {4, 4, 2, 2}, false, true);
}

// Eight groups of two can fill all 16 entries. Higher type numbers win instead of scores, and a
// category not listed is dropped.
void aircraft_del_think_home(const AC_STACK work[32], AC_STACK out[AC_STACK_MAX]) {
  keep_groups(work, out, {{0}, {1}, {2}, {3}, {5}, {12}, {8}, {10}}, {2, 2, 2, 2, 2, 2, 2, 2}, true, false);
}
