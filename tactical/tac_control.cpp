/*
 * Fights the battle on the session's shared unit table and map, one step at a time. An idle unit
 * gets an order from Decide, Execute advances it through order_state and order_flags, and
 * OrderArrived moves it from travelling to acting and then back to idle. Combat works on copies:
 * Build fills a TAC_ENGAGE from two units, Resolve computes the losses inside it, and Apply writes
 * them back, so estimates can use the same steps without touching a unit. The map and terrain must
 * be given to the route finder through SetUp before the first Step.
 */
#include "tac_control.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "random.h"
#include "tac_data.h"
#include "tac_hex.h"
#include "tac_session.h"
#include "tac_unit.h"

namespace {

// Indexed by the low two bits of the skill; the same bonus raises both the hit factor and the
// defence value.
constexpr int kSkillMod[4] = {-1, 0, 1, 2};
// Indexed by the low two bits of the move type. It is subtracted when firing and added when
// defending, so move type 2 hits less often but is harder to hurt, and type 0 is the reverse.
constexpr int kMoveMod[4] = {-1, 0, 1, 0};
// Tenths of the damage, drawn with equal weight: four chances in ten each for 5 and 6, one each
// for 7 and 8, on average 5.9.
constexpr int kScale[10] = {5, 5, 5, 5, 6, 6, 6, 6, 7, 8};

TacSession& S() { return tac_session(); }
// Accepts raw indices, including the -1 of an empty cell or a cleared target, and turns those
// outside the table into null.
TAC_UNIT* unit_at(int i) { return i >= 0 && i < TAC_UNIT_MAX ? tac_unit(i) : nullptr; }
// The target is a signed field where -1 means none; the cast makes it 0xFFFF. Index 0 is a real
// target, so a plain truth test would be wrong here.
bool has_target(const TAC_UNIT& u) { return static_cast<std::uint16_t>(u.target) != 0xFFFF; }
bool on_cell(const TAC_UNIT& u) { return tac_unit_cell(u) != TAC_NO_CELL; }
int cell_distance(const TAC_UNIT& a, const TAC_UNIT& b) {
  const std::uint16_t ca = tac_unit_cell(a), cb = tac_unit_cell(b);
  return hex_distance(static_cast<std::uint16_t>(tac_cx(ca)), static_cast<std::uint16_t>(tac_cy(ca)),
                      static_cast<std::uint16_t>(tac_cx(cb)), static_cast<std::uint16_t>(tac_cy(cb)));
}
// Side 0 takes no attacking decision while its force ratio is 49 or less; AutoAttack, AutoTorpedo
// and ApproachThreat all stop here, which leaves escape as the remaining choice.
bool holding_back(const TAC_UNIT& u) { return u.side() == 0 && S().force_ratio <= 49; }
bool counts_elements(const TAC_UNIT& u) { return (u.kind() & TK_AIR) != 0; }

// The record's own index must survive the clearing, since targets, map marks and engagements refer
// to a unit by it.
void remove_unit(TAC_UNIT& u) {
  const std::uint16_t self = u.self;
  tac_unit_clear(u);
  u.self = self;
}

// Copies the slots into engagement entries. A slot with index -1 keeps cls -1, which the later
// steps use to skip it; chosen starts at 255, so an entry does not fire until choose gives it a
// weapon.
void fill_entries(TAC_ENGAGE_ENTRY* out, const TAC_UNIT& u) {
  for (int j = 0; j < TAC_SUB_MAX; ++j) {
    TAC_ENGAGE_ENTRY& e = out[j];
    std::memset(&e, 0, sizeof e);
    const TAC_SLOT& s = u.slot[j];
    e.cls = s.index;
    e.chosen = 255;
    if (s.index == -1) continue;
    if (counts_elements(u)) {
      const int one = std::max<int>(1, s.one);
      // Rounded up, so a damaged element still counts: strength 25 at 10 each gives (25 + 9) / 10
      // = 3 elements, and strength 0 gives none. The lower bound of 1 on the divisor guards
      // against a zero size.
      e.n = static_cast<std::uint16_t>((s.strength + one - 1) / one);
      e.skill = u.skill;
    } else {
      // Units other than aircraft fight as one element per sub-unit whatever its strength, with
      // skill index 1, whose modifier is 0.
      e.n = s.strength ? 1 : 0;
      e.skill = 1;
    }
    // Both start equal, so an entry that takes no damage is written back unchanged by Apply.
    e.before = e.after = s.strength;
    for (int c = 0; c < 4; ++c) {
      e.uses[c] = s.weapon[c].uses;
      e.reload[c] = s.weapon[c].countdown;
    }
  }
}

// The weapon choice of one side against the other's category.
bool choose(TAC_ENGAGE_ENTRY* entries, const TAC_UNIT& shooter, const TAC_UNIT& target, int range, int mode) {
  // Mode 1 also demands a finished reload, mode 0 ignores it; range 0 skips the reach test.
  // AttackClass combines these to tell why a shot is impossible.
  if (!tac_alive(shooter) || !tac_alive(target)) return false;
  const int f = tac_target_category(target);
  bool any = false;
  for (int j = 0; j < TAC_SUB_MAX; ++j) {
    TAC_ENGAGE_ENTRY& e = entries[j];
    if (e.cls == -1) continue;
    // Torpedoes (category 4) have no defence and are no target.
    if (f > 3) continue;
    const TAC_SLOT& s = shooter.slot[j];
    // Set before the weapon tests, because a sub-unit that cannot fire back still defends itself.
    e.defence = s.defence[f];
    const TAC_WEAPON& w = s.weapon[f];
    // A destroyed sub-unit does not fire.
    if (e.n == 0 || e.uses[f] == 0 || (mode == 1 && e.reload[f] != 0) || w.power == 0) continue;
    if (range != 0 && w.reach < range) continue;
    // A submarine does not use its category 2 weapon in a direct engagement; AutoTorpedo reads
    // that weapon for launching instead.
    if (shooter.kind() == TK_SUBM && f == 2) continue;
    e.chosen = static_cast<std::uint8_t>(f);
    e.power = w.power;
    e.accuracy = w.accuracy;
    any = true;
  }
  return any;
}

// Damage is per target element and can be zero or negative when the defence outweighs the fire, so
// whether anything fired is kept apart from the amount.
struct Fire {
  bool fired = false;
  int dmg = 0;
};

// Averages the hit factor over the firing elements, multiplies it by their total power, takes off
// the summed defence and shares the rest among the target's elements. With 4 elements of power 30,
// an average factor of 0.5, defence 10 and 5 target elements: (60 - 10) / 5 = 10 each. It spends
// uses in the entries only, not in the units.
Fire fire(TAC_ENGAGE_ENTRY* shooters, int shooter_mt, TAC_ENGAGE_ENTRY* targets, int target_mt, int distance) {
  Fire r;
  long long sum_n = 0, sum_p = 0;
  double sum_h = 0;
  for (int j = 0; j < TAC_SUB_MAX; ++j) {
    TAC_ENGAGE_ENTRY& e = shooters[j];
    if (e.cls == -1 || e.chosen == 255) continue;
    sum_h += tac_hit_chance(e.accuracy, e.skill, distance, shooter_mt, e.n);
    sum_n += e.n;
    sum_p += static_cast<long long>(e.n) * e.power;
    // Anti-aircraft fire spends one use of both anti-aircraft weapons.
    if (e.chosen <= 1) {
      if (e.uses[0] > 0) {
        --e.uses[0];
        if (e.uses[1] > 0) --e.uses[1];
      }
    } else if (e.uses[e.chosen] > 0) {
      --e.uses[e.chosen];
    }
  }
  // Without a firing element there is nothing to average; leaving here also avoids a division by
  // zero.
  if (sum_n == 0) return r;
  r.fired = true;
  long long sum_d = 0, sum_e = 0;
  for (int j = 0; j < TAC_SUB_MAX; ++j) {
    const TAC_ENGAGE_ENTRY& e = targets[j];
    if (e.cls == -1 || e.n == 0) continue;
    sum_d += tac_defence_value(e.defence, e.skill, target_mt, e.n);
    sum_e += e.n;
  }
  // A negative hit factor would wrap to a huge damage: held to 0-65,535.
  const double qd = std::trunc(sum_h / static_cast<double>(sum_n) * static_cast<double>(sum_p));
  const long long q = qd < 0 ? 0 : qd > 65535 ? 65535 : static_cast<long long>(qd);
  // The lower bound of 1 covers a target with no elements left. Defence larger than the fire gives
  // a negative result, which damage treats as no loss.
  r.dmg = static_cast<int>((q - sum_d) / std::max<long long>(1, sum_e));
  return r;
}

void damage(TAC_ENGAGE_ENTRY* targets, int dmg) {
  for (int j = 0; j < TAC_SUB_MAX; ++j) {
    TAC_ENGAGE_ENTRY& e = targets[j];
    if (e.cls == -1 || e.n == 0) continue;
    // The loss is per element: 10 damage on 3 elements takes 30 from the strength, stopping at 0.
    // The minimum on the next line keeps a negative damage from raising the strength above its
    // starting value.
    const long long left = std::max<long long>(0, static_cast<long long>(e.before) - static_cast<long long>(dmg) * e.n);
    e.after = static_cast<std::uint16_t>(std::min<long long>(e.before, left));
  }
}

TacCombatSide summary(const TAC_UNIT& u, const TAC_ENGAGE_ENTRY* entries) {
  TacCombatSide s{u.self, u.type, u.x, u.y, 0, 0, 255};
  for (int j = 0; j < TAC_SUB_MAX; ++j) {
    const TAC_ENGAGE_ENTRY& e = entries[j];
    if (e.cls == -1 || e.before == 0) continue;
    // Takes the category from the first sub-unit that had strength, even if that one did not fire;
    // once its strength is added, later ones can no longer replace it.
    if (s.category == 255 && s.before == 0) s.category = e.chosen;
    s.before += e.before;
    s.after += e.after;
  }
  return s;
}

// The first living enemy on the rings of radius 1..R around the unit, in
// ring order, that `ok` (enemy, radius) accepts; null when none.
template <class Ok>
TAC_UNIT* first_enemy_in_rings(const TAC_UNIT& u, int R, Ok ok) {
  // Working outwards makes the first accepted enemy a nearest one. Torpedoes are passed over, and
  // the ring's order settles ties at equal distance.
  const std::uint16_t here = tac_unit_cell(u);
  static TAC_CELL_INFO ring[TAC_CELLS];
  for (int r = 1; r <= R; ++r) {
    const int n = S().map.ring(tac_cx(here), tac_cy(here), r, ring, TAC_CELLS);
    for (int k = 0; k < n; ++k) {
      TAC_UNIT* o = unit_at(ring[k].occupant);
      if (o && tac_alive(*o) && o->side() != u.side() && o->kind() != TK_TORPEDO && ok(*o, r)) return o;
    }
  }
  return nullptr;
}

}  // namespace

// Sums the hit factor over n elements; fire divides by the element count again. The random part
// depends on distance and lowers the factor, except up to distance 2, where its sign is turned and
// it helps. Accuracy 60, skill 2, distance 8, move type 1 and a draw of 5 give 0.6 + (1 - 0.5 - 0)
// * 0.1 = 0.65 per element, so 2.6 for four.
double tac_hit_chance(int a, int e, int d, int s, int n) {
  int lo, hi;
  if (d <= 2) lo = 0, hi = 7;
  else if (d <= 5) lo = 0, hi = 5;
  else if (d <= 9) lo = 5, hi = 10;
  else if (d <= 14) lo = 10, hi = 15;
  else if (d <= 20) lo = 15, hi = 20;
  else lo = 20, hi = 30;
  double r = rand_range(lo, hi) * 0.1;
  if (d <= 2) r = -r;
  return (a * 0.01 + (kSkillMod[e & 3] - r - kMoveMod[s & 3]) * 0.1) * n;
}

// Defence 3 with skill 3 and move type 0 gives 2 - 1 + 3 = 4 per element, so 20 for five elements;
// the sum may be negative for a low defence.
int tac_defence_value(int v, int e, int s, int n) { return n * (kSkillMod[e & 3] + kMoveMod[s & 3] + v); }

// Adding 5 before the division rounds to the nearest whole: 15 at factor 7 gives 110 / 10 = 11.
int tac_rand_scale(int x) { return (x * kScale[kv::rand() % 10] + 5) / 10; }

// The map belongs to the session, so the route finder starts without one and receives it in reset
// or SetUp.
TacController::TacController() : range(nullptr) {}

void TacController::reset() {
  current_ = 0xFFFF;
  pause_ = 0;
  ended_ = 0;
  range.set_map(&S().map);
}

// ---- engagements -------------------------------------------------------------

bool TacController::Build(TAC_ENGAGE& e, const TAC_UNIT& att, const TAC_UNIT& def, int g, int mode, int kind) {
  // Clears the whole record, distances included, so a caller must set distance and launch_distance
  // after this call.
  std::memset(&e, 0, sizeof e);
  e.att = att.self;
  e.def = def.self;
  e.att_mt = static_cast<std::uint8_t>(att.state >> 4);
  e.def_mt = static_cast<std::uint8_t>(def.state >> 4);
  e.kind = static_cast<std::uint8_t>(kind);
  fill_entries(e.a, att);
  fill_entries(e.d, def);
  // Fails when the attacker has no usable weapon; the defender's entries are then filled in but
  // hold neither weapon nor defence.
  if (!choose(e.a, att, def, g, mode)) return false;
  // A torpedo hit (kind 3) is not answered, so the defender chooses no weapon and its defence
  // figures stay 0; only skill and move type still count for it.
  if (kind != 3) choose(e.d, def, att, g, mode);
  return true;
}

int TacController::Resolve(TAC_ENGAGE& e, bool estimate) {
  // A torpedo is judged by the distance it was launched from, since at the hit it stands on the
  // target's own cell.
  const int D = e.kind == 3 ? e.launch_distance : e.distance;
  const Fire f = fire(e.a, e.att_mt, e.d, e.def_mt, D);
  if (!f.fired) return 0;
  // An estimate stops before any strength changes. It still draws random numbers, so two estimates
  // of the same pair can differ.
  if (estimate) return f.dmg;
  int dmg = f.dmg;
  const TAC_UNIT* a = unit_at(e.att);
  const TAC_UNIT* d = unit_at(e.def);
  if (a && d && (d->kind() & TK_SHIP) && (a->kind() & TK_AIR)) dmg = tac_rand_scale(dmg);
  damage(e.d, dmg);
  if (e.kind == 3) return dmg;
  // The return fire uses the element counts from before the first damage, because damage changes
  // only the after values; both sides thus shoot as if at the same moment.
  const Fire back = fire(e.d, e.def_mt, e.a, e.att_mt, e.distance);
  if (back.fired) damage(e.a, back.dmg);
  return dmg;
}

// Writes both sides back to the real units. Weapons that were chosen start reloading, while
// entries that chose none keep their countdown.
void TacController::Apply(const TAC_ENGAGE& e) {
  for (int side = 0; side < 2; ++side) {
    TAC_UNIT* u = unit_at(side ? e.def : e.att);
    if (!u || !tac_alive(*u)) continue;
    const TAC_ENGAGE_ENTRY* entries = side ? e.d : e.a;
    for (int j = 0; j < TAC_SUB_MAX; ++j) {
      const TAC_ENGAGE_ENTRY& en = entries[j];
      if (en.cls == -1) continue;
      TAC_SLOT& s = u->slot[j];
      s.strength = en.after;
      for (int c = 0; c < 4; ++c) s.weapon[c].uses = en.uses[c];
      if (en.chosen < 4) s.weapon[en.chosen].countdown = s.weapon[en.chosen].reload;
    }
    if (!tac_alive(*u)) {
      const std::uint16_t c = tac_unit_cell(*u);
      // A destroyed unit gives up its cell so that others can enter, but only if the mark there is
      // its own.
      if (c != TAC_NO_CELL && S().map.occ(c)->occupant == static_cast<i16>(u->self)) S().map.set_occupant(tac_cx(c), tac_cy(c), -1);
    }
    // Recalculated after the losses have been written to the slots.
    tac_move_interval_calc(*u);
  }
}

// Needs a living unit with a living target, otherwise returns 0. It returns 1 even when no weapon
// could be used; the copied values are then written back unchanged.
int TacController::Attack(TAC_UNIT& u, int kind) {
  TAC_UNIT* t = has_target(u) ? unit_at(u.target) : nullptr;
  if (!tac_alive(u) || !t || !tac_alive(*t)) return 0;
  TAC_ENGAGE e;
  const int dist = cell_distance(u, *t);
  const bool can = Build(e, u, *t, dist, 1, kind);
  e.distance = static_cast<std::uint16_t>(dist);
  if (kind == 3) {
    const std::uint16_t tc = tac_unit_cell(*t);
    // The launch point was stored by LaunchTorpedo; the current distance would be 0 here and would
    // make a long shot count as a close one.
    e.launch_distance = hex_distance(static_cast<std::uint16_t>(u.launch_x), static_cast<std::uint16_t>(u.launch_y),
                                     static_cast<std::uint16_t>(tac_cx(tc)), static_cast<std::uint16_t>(tac_cy(tc)));
  }
  if (can) Resolve(e, false);
  if (kind == 0 || kind == 3) ViewFollow(tac_unit_cell(u));
  const TacCombatSide sa = summary(u, e.a), sd = summary(*t, e.d);
  // The summaries go out before Apply, with losses from the copies; after EndBattle the combat
  // event is no longer sent.
  if (!ended_) S().ev().combat(sa, sd);
  tac_note("engage %s #%d %d->%d vs #%d %d->%d at %d", kind == 3 ? "torpedo" : "fire", u.self, sa.before, sa.after,
           t->self, sd.before, sd.after, dist);
  Apply(e);
  // The killer's order is finished. A pure wait order keeps its flag, which also stops Step from
  // handing the unit to automatic control.
  if (tac_alive(u) && !tac_alive(*t)) {
    u.order_state = OS_IDLE;
    if (u.order_flags != OF_WAIT) u.order_flags = 0;
    u.target = -1;
    u.dest_x = u.dest_y = 255;
  }
  return 1;
}

// Three builds narrow the answer: -1 no usable weapon at any distance, 0 out of reach, 1 in reach
// but reloading, 2 ready to fire. With reach 3, a target at 5 gives 0; at 2 with a countdown of 4
// it gives 1.
int TacController::AttackClass(const TAC_UNIT& u, const TAC_UNIT& other) {
  TAC_ENGAGE e;
  if (!Build(e, u, other, 0, 0, 0)) return -1;
  const int d = cell_distance(u, other);
  if (!Build(e, u, other, d, 0, 0)) return 0;
  return Build(e, u, other, d, 1, 0) ? 2 : 1;
}

int TacController::ExpectedDamage(const TAC_UNIT& u, const TAC_UNIT& other) {
  TAC_ENGAGE e;
  // -32768 marks a target that cannot be attacked at all. Other negative results are valid scores
  // for well defended targets, and callers must not mix the two up.
  if (!Build(e, u, other, 0, 0, 0)) return -32768;
  return Resolve(e, true);
}

// Looks at the targets held by the units opposing u, so for a candidate enemy it tells whether the
// chooser's side, the chooser included, already aims at it.
int TacController::IsTargeted(const TAC_UNIT& u) {
  for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
    const TAC_UNIT& o = *tac_unit(i);
    if (tac_alive(o) && o.side() != u.side() && o.target == static_cast<i16>(u.self)) return 1;
  }
  return 0;
}

// Codes 5 to 11 prefer certain ship groups and fall through to the general choice when none fits.
// The result is a unit index, or 0xFFFF when no enemy can be attacked.
std::uint16_t TacController::ChooseTarget(const TAC_UNIT& u) {
  const int c = static_cast<int>(u.get_code());
  auto enemy = [&](int i) -> const TAC_UNIT* {
    const TAC_UNIT& o = *tac_unit(i);
    if (!tac_alive(o) || o.side() == u.side() || o.kind() == TK_TORPEDO) return nullptr;
    return &o;
  };
  auto group_of = [](const TAC_UNIT& o) { return o.type & 0xFF; };
  auto wanted = [&](const TAC_UNIT& o) {
    if (o.kind() != TK_SHIP) return false;
    switch (c) {
      case 5: return true;
      case 6: case 7: return group_of(o) <= 1;
      case 8: case 9: return group_of(o) == 2 || group_of(o) == 3;
      default: return group_of(o) == 4;
    }
  };
  if (c >= 5 && c <= 11) {
    if (c == 6 || c == 8) {
      int best_total = 0, best_dist = 255, best = -1;
      for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
        const TAC_UNIT* o = enemy(i);
        if (!o || !wanted(*o)) continue;
        const int total = tac_strength_now(*o), d = cell_distance(u, *o);
        // A candidate must be stronger and no farther away. After 100 strength at distance 4, 150
        // at distance 6 is refused but 120 at distance 3 is taken, so the result depends on the
        // table order.
        if (total > best_total && d <= best_dist) best_total = total, best_dist = d, best = i;
      }
      if (best >= 0) return static_cast<std::uint16_t>(best);
    } else {
      // The first pass spreads the attackers by leaving out ships already aimed at; the second
      // allows them, so a preferred ship is still chosen when all are taken.
      for (int pass = 0; pass < 2; ++pass) {
        int best_score = -32768, best_dist = 255, best = -1;
        for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
          const TAC_UNIT* o = enemy(i);
          if (!o || !wanted(*o)) continue;
          const int score = ExpectedDamage(u, *o);
          if (score == -32768 || (pass == 0 && IsTargeted(*o))) continue;
          const int d = cell_distance(u, *o);
          if (score >= best_score && d <= best_dist) best_score = score, best_dist = d, best = i;
        }
        if (best >= 0) return static_cast<std::uint16_t>(best);
      }
    }
  }
  // The general choice: the best untargeted enemy, else any attackable one
  // picked at random.
  int best_score = -32768, best_dist = 255, best = -1;
  for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
    const TAC_UNIT* o = enemy(i);
    if (!o) continue;
    const int score = ExpectedDamage(u, *o);
    if (score == -32768 || IsTargeted(*o)) continue;
    const int d = cell_distance(u, *o);
    if (score >= best_score && d <= best_dist) best_score = score, best_dist = d, best = i;
  }
  if (best >= 0) return static_cast<std::uint16_t>(best);
  // Reached only when each attackable enemy is already a target; doubling up is then allowed and
  // chance picks the one.
  int pool[TAC_UNIT_PLAY];
  int n = 0;
  for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
    const TAC_UNIT* o = enemy(i);
    if (o && ExpectedDamage(u, *o) != -32768) pool[n++] = i;
  }
  if (!n) return 0xFFFF;
  return static_cast<std::uint16_t>(pool[rand_range(0, n - 1)]);
}

std::uint16_t TacController::NearestTargetInReach(const TAC_UNIT& u) {
  // The longest loaded reach only limits the search; AttackClass then checks whether a weapon
  // suits the particular enemy.
  int R = 0;
  for (const auto& s : u.slot) {
    if (!tac_slot_alive(s)) continue;
    for (const auto& w : s.weapon)
      if (w.power && w.uses && w.countdown == 0) R = std::max<int>(R, w.reach);
  }
  if (R == 0) return 0xFFFF;
  const TAC_UNIT* o = first_enemy_in_rings(u, R, [&](const TAC_UNIT& e, int) { return AttackClass(u, e) == 2; });
  return o ? o->self : 0xFFFF;
}

// ---- orders -----------------------------------------------------------------

int TacController::TargetValid(const TAC_UNIT& u) {
  // No target counts as valid, so that orders toward a plain cell are not refused.
  if (!has_target(u)) return 1;
  const TAC_UNIT* t = unit_at(u.target);
  return t && tac_alive(*t) && on_cell(*t) ? 1 : 0;
}

int TacController::OnBorder(const TAC_UNIT& u) {
  const std::uint16_t c = tac_unit_cell(u);
  if (c == TAC_NO_CELL) return 0;
  const int last = S().map.cols() - 1;
  return tac_cx(c) == 0 || tac_cy(c) == 0 || tac_cx(c) == last || tac_cy(c) == last;
}

// Judges one step: 0 free, 1 an enemy in the way, 2 an own unit in the way, -1 the step is refused
// or the order has arrived, -2 off the map. It can change the unit's order through OrderArrived,
// so it is more than a query.
int TacController::TryStep(TAC_UNIT& u, std::uint16_t goal, TacStep step) {
  if (!TargetValid(u)) return -1;
  // A torpedo runs over land checks and occupied cells alike; TorpedoHit deals with what is there.
  if (u.kind() == TK_TORPEDO) return 0;
  const std::uint16_t here = tac_unit_cell(u);
  const int nx = tac_cx(here) + step.dx, ny = tac_cy(here) + step.dy;
  if (here == TAC_NO_CELL || !S().map.on_map(nx, ny)) return -2;
  if ((u.kind() == TK_SHIP || u.kind() == TK_SUBM) && !S().map.cell(nx, ny)->sea) return -1;
  const int who = S().map.occupant(nx, ny);
  if (who < 0) return 0;
  if ((u.order_flags & OF_ATTACK) && who == u.target) {
    OrderArrived(u);
    return -1;
  }
  if ((u.order_flags & OF_ESCAPE) && OnBorder(u)) {
    OrderArrived(u);
    return -1;
  }
  if (who == u.self) {
    OrderArrived(u);
    return -1;
  }
  if (tac_unit(who)->side() != u.side()) {
    // An enemy standing on the goal itself ends the journey, while one on the way only blocks it.
    if (tac_pack(nx, ny) == goal) {
      OrderArrived(u);
      return -1;
    }
    return 1;
  }
  return 2;
}

void TacController::MoveStep(TAC_UNIT& u) {
  const std::uint16_t here = tac_unit_cell(u);
  if (here == TAC_NO_CELL) return;
  // The ranges are computed anew from the present cell, because the route extracted below starts
  // there.
  range.Compute(&u, tac_cx(here), tac_cy(here), false);
  const bool torpedo = u.kind() == TK_TORPEDO;
  std::uint16_t goal;
  // A torpedo keeps to the cell it was aimed at; other units with a target follow that target's
  // current cell.
  if (!has_target(u) || torpedo) {
    goal = tac_pack(u.dest_x, u.dest_y);
    if (u.dest_x == 255 || u.dest_y == 255) return;
  } else {
    const TAC_UNIT* t = unit_at(u.target);
    if (!t || !tac_alive(*t)) {
      u.target = -1;
      OrderArrived(u);
      return;
    }
    goal = tac_unit_cell(*t);
    if (goal == TAC_NO_CELL) return;
  }
  static TacStep steps[TAC_ROUTE_MAX + 1];
  int n = range.ExtractRoute(steps, tac_cx(goal), tac_cy(goal));
  int r = n ? TryStep(u, goal, steps[0]) : (TargetValid(u) ? 0 : -1);
  if (r == -1) return;
  if (n == 0) {
    bool found = false;
    if (here != goal) {
      static TAC_CELL_INFO ring[TAC_CELLS];
      // With no route to the goal, the nearest reachable cell around it is tried, up to 10 rings
      // out. On success the steps array holds the route to that substitute cell.
      for (int radius = 1; radius <= 10 && !found; ++radius) {
        const int m = S().map.ring(tac_cx(goal), tac_cy(goal), radius, ring, TAC_CELLS);
        for (int k = 0; k < m && !found; ++k) {
          const std::uint16_t cand = tac_pack(ring[k].x, ring[k].y);
          if (cand == here) continue;
          if (!range.ExtractRoute(steps, ring[k].x, ring[k].y)) continue;
          if (TryStep(u, cand, steps[0]) != -1) found = true;
        }
      }
    }
    if (!found) {
      if (here == goal) OrderArrived(u);
      if (torpedo) {
        // A torpedo with nowhere left to go gets a last hit test. A hit already removes it, so the
        // type is checked before removing one that missed.
        TorpedoHit(u);
        if (u.type) remove_unit(u);
      }
      return;
    }
    // The search accepts blocked first steps too; the occupancy test before the move still keeps
    // the unit from entering them.
    r = 0;
  }
  // An own unit in the way may move on, so the order is kept and tried again at the next move.
  if (r == 2) return;
  const int nx = tac_cx(here) + steps[0].dx, ny = tac_cy(here) + steps[0].dy;
  if (S().map.on_map(nx, ny) && (torpedo || S().map.occupant(nx, ny) < 0)) {
    // The old mark is taken off before the unit gets its new position. A torpedo leaves marks
    // alone, since it may share a cell with another unit.
    if (!torpedo && S().map.occ(here)->occupant == static_cast<i16>(u.self)) S().map.set_occupant(tac_cx(here), tac_cy(here), -1);
    const std::uint16_t to = tac_pack(nx, ny);
    tac_place_unit(u, to);
    const int dir = S().view.direction_to(here, to);
    if (dir) u.set_facing(dir);
  }
  if (torpedo) TorpedoHit(u);
  // TorpedoHit may have cleared the record, hence the type check. An escaping unit looks for its
  // exit again after each move, or arrives once it is on the border.
  if (u.type && (u.order_flags & OF_ESCAPE)) {
    if (OnBorder(u)) {
      OrderArrived(u);
    } else {
      const std::uint16_t c = range.EscapeCell(&u);
      if (c != TAC_NO_CELL) {
        u.dest_x = static_cast<u16>(tac_cx(c));
        u.dest_y = static_cast<u16>(tac_cy(c));
      }
    }
  }
}

void TacController::LeaveMap(TAC_UNIT& u) {
  const std::uint16_t c = tac_unit_cell(u);
  if (c == TAC_NO_CELL) return;
  u.order_state = OS_IDLE;
  u.order_flags = 0;
  // EndCount uses this flag to tell units of side 0 that left from those that were destroyed.
  u.state = static_cast<u8>(u.state | SB_GONE);
  // Only the unit's own mark leaves the cell; another unit there keeps it.
  if (S().map.occ(c)->occupant == static_cast<i16>(u.self)) S().map.set_occupant(tac_cx(c), tac_cy(c), -1);
  tac_note("escape #%d at %d,%d", u.self, tac_cx(c), tac_cy(c));
}

int TacController::CanLaunch(const TAC_UNIT& u) {
  return u.dest_x != 255 && u.dest_y != 255 && tac_torpedo_ready(u, true) ? 1 : 0;
}

// Fires at the destination cell, not at a unit. If no torpedo record can be made it returns 0 and
// leaves the order as it was.
int TacController::LaunchTorpedo(TAC_UNIT& u) {
  const std::uint16_t here = tac_unit_cell(u);
  const int d = hex_distance(static_cast<std::uint16_t>(tac_cx(here)), static_cast<std::uint16_t>(tac_cy(here)), u.dest_x,
                             u.dest_y);
  TAC_UNIT* t = tac_make_torpedo(u, tac_pack(u.dest_x, u.dest_y), d, static_cast<int>(u.get_facing()));
  if (!t) return 0;
  // Kept for Attack, which needs the distance from here when the torpedo hits.
  t->launch_x = static_cast<i16>(tac_cx(here));
  t->launch_y = static_cast<i16>(tac_cy(here));
  // Decide ignores torpedoes, so the order to move must be given here.
  t->order_state = OS_MOVE;
  tac_note("launch #%d -> #%d toward %d,%d", u.self, t->self, u.dest_x, u.dest_y);
  // With the flags at 0, OrderArrived returns the launching unit to idle and clears its
  // destination and target.
  u.order_flags = 0;
  OrderArrived(u);
  return 1;
}

void TacController::TorpedoHit(TAC_UNIT& t) {
  const std::uint16_t c = tac_unit_cell(t);
  if (c == TAC_NO_CELL) return;
  const int who = S().map.occupant(tac_cx(c), tac_cy(c));
  if (who < 0) return;
  TAC_UNIT& o = *tac_unit(who);
  // Only a living enemy ship or submarine sets the torpedo off; it runs on past anything else.
  if (!tac_alive(o) || !(o.kind() == TK_SHIP || o.kind() == TK_SUBM) || o.side() == t.side()) return;
  if (!tac_has_alive_slot(t)) return;
  // Attack takes its victim from this field. The torpedo is removed afterwards whatever damage it
  // did.
  t.target = static_cast<i16>(who);
  tac_note("torpedo hit #%d on #%d", t.self, who);
  Attack(t, 3);
  remove_unit(t);
}

// ---- automatic control ------------------------------------------------------

void TacController::SetUp(bool reset_orders) {
  range.set_map(&S().map);
  range.PrepareTerrain();
  if (!reset_orders) return;
  for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
    TAC_UNIT& u = *tac_unit(i);
    if (!tac_alive(u)) continue;
    if (u.kind() != TK_TORPEDO) {
      u.target = -1;
      u.dest_x = u.dest_y = 255;
    }
    // Decide passes over side 0 units without this flag, so it is set for the first decision and
    // then taken away again; side 1 keeps the bit of value 2.
    u.state = static_cast<u8>(u.state | SB_AUTO);
    Decide(u);
    u.state = static_cast<u8>((u.state & ~SB_AUTO) | (u.side() ? 2u : 0u));
    if (u.kind() == TK_SUBM)
      for (auto& s : u.slot) s.weapon[3].accuracy = s.weapon[2].accuracy;
  }
}

void TacController::SetPause(int bits, bool on) {
  // Reasons to pause are separate bits, and Step resumes only when the last one is cleared.
  if (on) pause_ |= bits;
  else pause_ &= ~bits;
}

int TacController::Step() {
  if (pause_) return pause_;
  // Reloads advance for the whole table before anyone acts, so a low index gives no head start in
  // loading. After that, units act in table order and losses count at once: a unit destroyed
  // earlier in the loop does not act.
  for (int i = 0; i < TAC_UNIT_PLAY; ++i)
    if (tac_alive(*tac_unit(i))) tac_reload_step(*tac_unit(i));
  for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
    TAC_UNIT& u = *tac_unit(i);
    if (!tac_alive(u)) continue;
    current_ = static_cast<std::uint16_t>(i);
    Decide(u);
    Execute(u);
    // A finished order hands the unit to automatic control, to be decided in the next step. The
    // type check skips a torpedo that was removed during Execute.
    if (u.type && u.order_state == OS_IDLE && u.order_flags != OF_WAIT) u.state = static_cast<u8>(u.state | SB_AUTO);
  }
  return 0;
}

void TacController::EndBattle() {
  for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
    TAC_UNIT& u = *tac_unit(i);
    if (!tac_alive(u)) continue;
    u.state = static_cast<u8>(u.state | SB_AUTO);
    // Torpedoes keep their running order so that they can finish; other units go idle and are
    // decided afresh. Clearing the pause lets Step continue.
    if (u.kind() != TK_TORPEDO) {
      tac_clear_hold(u);
      u.order_state = OS_IDLE;
    }
  }
  pause_ = 0;
  ended_ = 1;
}

void TacController::Skip() {
  EndBattle();
  for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
    TAC_UNIT& u = *tac_unit(i);
    if (tac_alive(u) && u.kind() != TK_TORPEDO) u.target = -1;
  }
}

void TacController::Decide(TAC_UNIT& u) {
  if (!tac_alive(u) || u.order_state != OS_IDLE || (u.side() == 0 && !(u.state & SB_AUTO)) ||
      u.kind() == TK_TORPEDO)
    return;
  // The capability bits set the priority: torpedoes and closing in (8), then attack (4), then
  // escape (16). Each choice is tried only if the earlier ones gave no order.
  const int c = tac_capabilities(u);
  if (c & 8) {
    if (AutoTorpedo(u)) return;
    if (ApproachThreat(u, false)) return;
  }
  if ((c & 4) && AutoAttack(u)) return;
  if (c & 16) AutoEscape(u);
}

int TacController::AutoAttack(TAC_UNIT& u) {
  if (holding_back(u)) return 0;
  const std::uint16_t t = ChooseTarget(u);
  if (t == 0xFFFF) return 0;
  u.target = static_cast<i16>(t);
  u.order_state = OS_MOVE;
  u.order_flags = OF_ATTACK;
  const int d = cell_distance(u, *tac_unit(t));
  // Steps until the target is chosen again: 60 at distance 8. An adjacent target gets -1, which
  // Execute neither counts down nor takes for 0, so the unit stays with it.
  u.retarget = static_cast<i16>(d == 1 ? -1 : 68 - d);
  tac_note("decide #%d attack #%d at %d", u.self, t, d);
  return 1;
}

int TacController::AutoTorpedo(TAC_UNIT& u) {
  if (holding_back(u) || u.kind() != TK_SUBM) return 0;
  auto ready = [](const TAC_WEAPON& w) { return w.power && w.uses && w.countdown == 0; };
  int R = 0;
  for (const auto& s : u.slot)
    if (tac_slot_alive(s) && ready(s.weapon[2])) R = std::max<int>(R, s.weapon[2].reach);
  if (R == 0) return 0;
  TAC_UNIT* o = first_enemy_in_rings(u, R, [&](const TAC_UNIT& e, int r) {
    if (e.kind() & TK_AIR) return false;
    for (const auto& s : u.slot)
      if (tac_slot_alive(s) && ready(s.weapon[2]) && s.weapon[2].reach >= r) return true;
    return false;
  });
  if (!o) return 0;
  const std::uint16_t c = tac_unit_cell(*o);
  // Aims at the cell where the enemy stands now; the torpedo does not follow if it moves away.
  u.dest_x = static_cast<u16>(tac_cx(c));
  u.dest_y = static_cast<u16>(tac_cy(c));
  tac_note("decide #%d torpedo #%d at %d", u.self, o->self, cell_distance(u, *o));
  LaunchTorpedo(u);
  return 1;
}

// Heads for the nearest enemy ship or submarine, the lowest index on a tie. With check_only it
// changes nothing, which lets EndCount ask the same question.
int TacController::ApproachThreat(TAC_UNIT& u, bool check_only) {
  if (holding_back(u)) return 0;
  int best = -1, best_d = 0x10000;
  for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
    const TAC_UNIT& o = *tac_unit(i);
    if (!tac_alive(o) || o.side() == u.side() || !(o.kind() & (TK_SHIP | TK_SUBM))) continue;
    const int d = cell_distance(u, o);
    if (d < best_d) best_d = d, best = i;
  }
  if (best < 0) return 0;
  if (check_only) return 1;
  u.target = static_cast<i16>(best);
  u.order_state = OS_MOVE;
  u.order_flags = OF_LAUNCH;
  tac_note("decide #%d approach #%d at %d", u.self, best, best_d);
  return 1;
}

int TacController::AutoEscape(TAC_UNIT& u) {
  // Side 1, and side 0 above a ratio of 50, leave only when there is no enemy they could still
  // fight. Side 0 at 50 or less skips that check and goes.
  if (u.side() == 1 || S().force_ratio > 50) {
    const bool torpedoes = tac_torpedo_ready(u, false);
    for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
      const TAC_UNIT& o = *tac_unit(i);
      if (!tac_alive(o) || o.side() == u.side()) continue;
      if ((torpedoes && (o.kind() & (TK_SHIP | TK_SUBM))) || AttackClass(u, o) != -1) return 0;
    }
  }
  const std::uint16_t c = range.EscapeCell(&u);
  if (c == TAC_NO_CELL) return 0;
  u.dest_x = static_cast<u16>(tac_cx(c));
  u.dest_y = static_cast<u16>(tac_cy(c));
  u.target = -1;
  u.order_state = OS_MOVE;
  u.order_flags = OF_ESCAPE;
  u.set_move_type(2);
  tac_move_interval_calc(u);
  tac_note("decide #%d escape to %d,%d", u.self, tac_cx(c), tac_cy(c));
  return 1;
}

int TacController::AttackClassByIndex(int unit, int target) {
  const TAC_UNIT* u = unit_at(unit);
  const TAC_UNIT* t = unit_at(target);
  // A cleared target (-1) becomes null and gives -1, which Execute takes as the end of the attack.
  if (!u || !t || !tac_alive(*u) || !tac_alive(*t) || !on_cell(*u) || !on_cell(*t) || u->side() == t->side())
    return -1;
  return AttackClass(*u, *t);
}

void TacController::Execute(TAC_UNIT& u) {
  if (u.retarget > 0) --u.retarget;
  switch (u.order_state) {
    case OS_WAIT: {
      const std::uint16_t t = NearestTargetInReach(u);
      if (t != 0xFFFF) {
        u.target = static_cast<i16>(t);
        Attack(u, 0);
      }
      break;
    }
    case OS_MOVE: {
      // The unit acts when the count comes down to 0. An interval of 3 runs 3, 2, 1, 0, so it acts
      // on each fourth step; this also limits firing while under way.
      if (u.move_count > 0) --u.move_count;
      else u.move_count = tac_move_interval_calc(u);
      if (u.move_count != 0) break;
      if (u.order_flags & OF_ATTACK) {
        const int k = AttackClassByIndex(u.self, u.target);
        // A ready weapon is fired in place of the move. While it reloads (1) or the target is out
        // of reach (0), the unit keeps closing in.
        if (k == 2) {
          Attack(u, 0);
          break;
        }
        if (k == -1) {
          OrderArrived(u);
          break;
        }
        if ((u.state & SB_AUTO) && u.retarget == 0) AutoAttack(u);
      } else if ((u.order_flags & OF_LAUNCH) && tac_torpedo_ready(u, true)) {
        // After a launch the order is cleared, so the MoveStep below finds neither target nor
        // destination and returns.
        AutoTorpedo(u);
      }
      MoveStep(u);
      break;
    }
    case OS_ATTACK: {
      const int k = AttackClassByIndex(u.self, u.target);
      // The target has moved out of reach, so the chase begins again; while merely reloading, the
      // unit stays where it is.
      if (k == 0) {
        u.order_flags = OF_ATTACK;
        u.order_state = OS_MOVE;
      } else if (k == 2) {
        Attack(u, 0);
      } else if (k == -1) {
        OrderArrived(u);
      }
      break;
    }
    case OS_LAUNCH:
      if (CanLaunch(u)) LaunchTorpedo(u);
      else OrderArrived(u);
      break;
    case OS_ESCAPE:
      if (OnBorder(u)) {
        LeaveMap(u);
      } else {
        const std::uint16_t c = range.EscapeCell(&u);
        if (c != TAC_NO_CELL) {
          u.target = -1;
          u.order_state = OS_MOVE;
          u.dest_x = static_cast<u16>(tac_cx(c));
          u.dest_y = static_cast<u16>(tac_cy(c));
          u.order_flags = OF_ESCAPE;
        }
      }
      break;
    default:
      break;
  }
}

// Works in two stages: the first call turns the journey into its action state, and a call made in
// that state ends the order. A wait order has no second stage and stays in force. Torpedoes are
// left out, as their records are simply removed.
void TacController::OrderArrived(TAC_UNIT& u) {
  if (!tac_alive(u) || !on_cell(u) || u.kind() == TK_TORPEDO) return;
  const unsigned f = u.order_flags;
  if (f & OF_ATTACK) {
    if (u.order_state == OS_ATTACK) u.order_flags = 0;
    else u.order_state = OS_ATTACK;
  } else if (f & OF_LAUNCH) {
    if (u.order_state == OS_LAUNCH) u.order_flags = 0;
    else u.order_state = OS_LAUNCH;
  } else if (f & OF_WAIT) {
    u.order_state = OS_WAIT;
  } else if (f & OF_ESCAPE) {
    if (u.order_state == OS_ESCAPE) u.order_flags = 0;
    else u.order_state = OS_ESCAPE;
  }
  if (u.order_flags == 0) {
    u.order_state = OS_IDLE;
    u.dest_x = u.dest_y = 255;
    u.target = -1;
  }
}

int TacController::EndCount() {
  int a = 0, b = 0, g = 0;
  for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
    const TAC_UNIT& u = *tac_unit(i);
    if (tac_alive(u)) (u.side() ? b : a)++;
    else if (u.type && u.side() == 0 && (u.state & SB_GONE)) ++g;
  }
  // Side 0 is tested first, so with both sides gone the result is 33 if one of its units escaped,
  // else 1. Then 2 means side 1 has nobody left, 0 that the battle goes on, and 16 that neither
  // side can harm the other.
  if (a == 0) return g > 0 ? 33 : 1;
  if (b == 0) return 2;
  for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
    TAC_UNIT& u = *tac_unit(i);
    if (!tac_alive(u)) continue;
    // Approaching a threat is a submarine's way to fight: it keeps the
    // battle going only for a unit with torpedoes.
    if (tac_torpedo_ready(u, false) && ApproachThreat(u, true)) return 0;
    for (int k = 0; k < TAC_UNIT_PLAY; ++k) {
      const TAC_UNIT& o = *tac_unit(k);
      // Only -1 counts as unable; distance and reloading do not matter, since both can still
      // change.
      if (tac_alive(o) && o.side() != u.side() && AttackClass(u, o) != -1) return 0;
    }
  }
  return 16;
}

void TacController::ViewFollow(std::uint16_t cell) {
  // Filters out the marker for no cell, whose coordinates lie beyond the map.
  if (tac_cx(cell) > 254 || tac_cy(cell) > 254) return;
  TacMapView& v = S().view;
  int px, py;
  v.cell_to_pixel(tac_cx(cell), tac_cy(cell), &px, &py);
  const TacRect r = v.visible();
  // A cell at least 64 pixels inside the visible area leaves the view still; otherwise the view is
  // centred and the small map and the listener are told.
  if (px >= r.left + 64 && px < r.right - 64 && py >= r.top + 64 && py < r.bottom - 64) return;
  v.centre_on(cell);
  S().mini.update_from(v);
  S().ev().follow(cell);
}
