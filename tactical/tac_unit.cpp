/*
 * Builds the unit records of a battle from campaign forces and answers questions about them. The
 * tac_make functions take a free record, clear it, copy a template into its slots, scale the
 * strength and work out the movement interval. The remaining functions work on a finished unit:
 * strength and survival, orders, movement and reload counters, firing and capabilities. Strength
 * and weapons live in the slots, so a unit's state is mostly a sum or a search over them. A type
 * of 0 marks a free record, and a record's own number must survive clearing.
 */
#include "tac_unit.h"

#include <algorithm>
#include <cstring>

#include "air_formation.h"
#include "campaign_state.h"
#include "ship_list.h"
#include "tac_data.h"

#include <vector>

// Zero is a valid cell and a valid index, so positions get 255 and references -1 after the wipe.
// The wipe also zeroes self, which callers save beforehand and put back.
void tac_unit_clear(TAC_UNIT& u) {
  std::memset(&u, 0, sizeof u);
  u.x = u.y = 255;
  u.hold_x = u.hold_y = u.dest_x = u.dest_y = 255;
  u.target = -1;
  u.launch_x = u.launch_y = 255;
  for (auto& s : u.slot) s.unit = s.index = -1;
}

int tac_strength_now(const TAC_UNIT& u) {
  int n = 0;
  for (const auto& s : u.slot)
    if (tac_slot_occupied(s)) n += s.strength;
  return n;
}

int tac_strength_full(const TAC_UNIT& u) {
  int n = 0;
  for (const auto& s : u.slot)
    if (tac_slot_occupied(s)) n += s.full;
  return n;
}

// All three tests are needed: a used record, some strength left, and no gone bit, since a unit can
// leave play with strength remaining.
bool tac_alive(const TAC_UNIT& u) { return u.type && tac_strength_now(u) && !(u.state & SB_GONE); }

bool tac_has_alive_slot(const TAC_UNIT& u) {
  for (const auto& s : u.slot)
    if (tac_slot_alive(s)) return true;
  return false;
}

// Rounds up, so a damaged aircraft still counts: strength 61 at 30 each gives (61 + 29) / 30 = 3.
// The minimum of 1 avoids dividing by zero on a cleared slot.
int tac_aircraft_count(const TAC_UNIT& u) {
  const int one = std::max<int>(1, u.slot[0].one);
  return (u.slot[0].strength + one - 1) / one;
}

int tac_aircraft_full(const TAC_UNIT& u) {
  const int one = std::max<int>(1, u.slot[0].one);
  return (u.slot[0].full + one - 1) / one;
}

int tac_ships_afloat(const TAC_UNIT& u) {
  int n = 0;
  for (const auto& s : u.slot) n += tac_slot_alive(s);
  return n;
}

int tac_ships_occupied(const TAC_UNIT& u) {
  int n = 0;
  for (const auto& s : u.slot) n += tac_slot_occupied(s);
  return n;
}

// Categories 0-3 index the defence, weapon and sound arrays. The 4 for other kinds lies past their
// end and must not be used as an index.
int tac_target_category(const TAC_UNIT& u) {
  switch (u.kind()) {
    case TK_AIR: return u.crew == 0 ? 0 : 1;
    case TK_SHIP: return 2;
    case TK_SUBM: return 3;
    default: return 4;
  }
}

void tac_clear_hold(TAC_UNIT& u) {
  u.state = static_cast<u8>(u.state & ~SB_HOLD);
  u.hold_x = u.hold_y = 255;
}

void tac_set_hold(TAC_UNIT& u, int x, int y) {
  u.hold_x = static_cast<u16>(x);
  u.hold_y = static_cast<u16>(y);
  u.state = static_cast<u8>(u.state | SB_HOLD);
}

void tac_cancel_orders(TAC_UNIT& u) {
  u.target = -1;
  u.dest_x = u.dest_y = 255;
  u.order_flags = 0;
  u.order_state = OS_IDLE;
  tac_clear_hold(u);
}

// The slowest living slot sets the pace. Under move type 1 intervals 3 and 4 give 4; under type 0
// the running value goes to 4, then 5. With no living slot the result is 0, which tac_capabilities
// takes as unable to move.
u8 tac_move_interval_calc(TAC_UNIT& u) {
  u8 v = 0;
  const unsigned mt = u.get_move_type();
  for (const auto& s : u.slot) {
    if (!tac_slot_alive(s) || s.move_interval < v) continue;
    v = s.move_interval;
    if (mt == 0) v = static_cast<u8>(v + 1);
    else if (mt == 2) v = static_cast<u8>(v - 1);
  }
  u.move_interval = v;
  return v;
}

// A full round takes interval + 1 calls: from 2 the count goes 1, 0, then back to 2. The interval
// is recomputed only at that point, so a lost slot or a new move type shows in the next round.
void tac_move_step(TAC_UNIT& u) {
  if (u.move_count > 0) {
    --u.move_count;
  } else {
    u.move_count = tac_move_interval_calc(u);
  }
}

void tac_retarget_step(TAC_UNIT& u) {
  if (u.retarget > 0) --u.retarget;
}

void tac_reload_step(TAC_UNIT& u) {
  for (auto& s : u.slot) {
    if (!tac_slot_alive(s)) continue;
    for (auto& w : s.weapon)
      if (w.countdown > 0) --w.countdown;
  }
}

// Move type 0 saves a step and type 2 costs one, then skill shortens the reload of air units. A
// reload of 10 under type 2 at skill 3 gives 11 * 85 / 100 = 9. The clamp keeps the result within
// the byte-sized countdown.
int tac_reload_adjusted(const TAC_UNIT& u, int reload) {
  const unsigned mt = u.get_move_type();
  if (mt == 0) reload = std::max(0, reload - 1);
  else if (mt == 2) reload += 1;
  if (u.kind() == TK_AIR) {
    static constexpr int pct[4] = {100, 95, 90, 85};
    reload = reload * pct[u.skill & 3] / 100;
  }
  return std::clamp(reload, 0, 255);
}

void tac_reset_reloads(TAC_UNIT& u) {
  for (auto& s : u.slot) {
    if (!tac_slot_alive(s)) continue;
    for (auto& w : s.weapon) w.countdown = static_cast<u8>(tac_reload_adjusted(u, w.reload));
  }
}

bool tac_weapon_ready(const TAC_UNIT& u, int slot, int weapon) {
  const TAC_WEAPON& w = u.slot[slot].weapon[weapon];
  return w.countdown == 0 || w.uses == 0;
}

// Does not test whether the weapon may fire; the caller must have done so. The check on uses keeps
// the unsigned count from wrapping below 0.
void tac_fire(TAC_UNIT& u, int slot, int weapon) {
  TAC_WEAPON& w = u.slot[slot].weapon[weapon];
  w.countdown = static_cast<u8>(tac_reload_adjusted(u, w.reload));
  if (w.uses > 0) --w.uses;
}

// A submarine's weapon 2 is its torpedo, which tac_torpedo_ready handles, so only weapons 0 and 1
// count here. With ready false, a weapon still reloading counts too.
bool tac_can_attack(const TAC_UNIT& u, bool ready) {
  const int last = u.kind() == TK_SUBM ? 2 : 4;
  for (const auto& s : u.slot) {
    if (!tac_slot_alive(s)) continue;
    for (int j = 0; j < last; ++j) {
      const TAC_WEAPON& w = s.weapon[j];
      if (w.power && w.uses && (!ready || w.countdown == 0)) return true;
    }
  }
  return false;
}

bool tac_torpedo_ready(const TAC_UNIT& u, bool ready) {
  if (u.kind() != TK_SUBM) return false;
  for (const auto& s : u.slot) {
    const TAC_WEAPON& w = s.weapon[2];
    if (tac_slot_alive(s) && w.power && w.uses && (!ready || w.countdown == 0)) return true;
  }
  return false;
}

// Bits 1, 4, 8 and 16 have the values of TacOrderFlag. A reloading gun still reports attack, while
// launch needs a torpedo loaded now.
int tac_capabilities(const TAC_UNIT& u) {
  int c = 1;
  if (u.move_interval) c |= 2 | 16;
  if (tac_can_attack(u, false)) c |= 4;
  if (tac_torpedo_ready(u, true)) c |= 8;
  if (u.state & SB_AUTO) c |= 32;
  return c;
}

// The tests run in order, so the later ones cover only what is left: 2-3 for 0x403 and 11-12 for
// 0x404. The high byte of the result is the kind, ship or submarine, and make_fleet uses the code
// as the unit's type word.
int tac_ship_group(int t) {
  if (t >= 4 && t <= 6) return 0x400;
  if (t >= 7 && t <= 10) return 0x401;
  if (t <= 1) return 0x402;
  if (t <= 3) return 0x403;
  if (t <= 12) return 0x404;
  return 0x800;
}

// ---- the table -------------------------------------------------------------

void tac_units_attach() {
  TAC_UNIT* t = tac_units();
  for (int i = 0; i < TAC_UNIT_MAX; ++i) {
    t[i].self = static_cast<u16>(i);
    t[i].link = 0;
  }
}

void tac_units_clear_all() {
  TAC_UNIT* t = tac_units();
  for (int i = 0; i < TAC_UNIT_MAX; ++i) {
    tac_unit_clear(t[i]);
    t[i].self = static_cast<u16>(i);
  }
}

// The record stays free until its type is set, so a second call before then returns the same one.
TAC_UNIT* tac_unit_free_slot() {
  TAC_UNIT* t = tac_units();
  for (int i = 0; i < TAC_UNIT_MAX; ++i)
    if (!t[i].type) {
      t[i].self = static_cast<u16>(i);
      return &t[i];
    }
  return nullptr;
}

namespace {

void force_bits(TAC_UNIT& u, const TAC_LAUNCH_FORCE& f) {
  u.set_side(f.side ? 1 : 0);
  u.set_role(f.ordinal);
  u.set_stance(f.stance);
  u.set_code(f.attack_code);
}

void copy_template(TAC_SLOT& dst, const TAC_SLOT* t) {
  if (t) std::memcpy(&dst, t, sizeof dst);
  else std::memset(&dst, 0, sizeof dst);
}

// Copies at most 20 bytes, so the last byte stays 0 and the name is terminated even when the
// source fills its field.
void name_copy(char (&dst)[21], const char* src, std::size_t n) {
  std::memset(dst, 0, sizeof dst);
  std::memcpy(dst, src, std::min<std::size_t>(n, sizeof dst - 1));
}

bool weapon_kept(const AF_DATA& af, const AC_TYPE& t) {
  const auto* b = reinterpret_cast<const u8*>(&t);
  // Reads little-endian words at fixed byte offsets of AC_TYPE, so a change to that layout must be
  // followed here.
  auto word = [&](int off) { return static_cast<int>(b[off] | b[off + 1] << 8); };
  switch (af.mission) {
    case -1: return af.flight_state != 0;
    case 0:
    case 4: return word(40) != 0;
    case 1: return word(70) + word(60) != 0;
    case 2: return word(50) != 0;
    case 3: return word(80) != 0;
    default: return false;
  }
}

}  // namespace

// Makes one unit per aircraft type, skill level and batch of up to 20. It returns false when the
// table is full, and the units made until then stay.
bool tac_make_air(const TAC_LAUNCH_FORCE& f) {
  const int side = f.side ? 1 : 0;
  AF_DATA& af = af_data_get(side, f.unit);
  int n = 0;
  const AF_MEMBER* m = af_member_array(af, &n);
  for (int i = 0; i < n; ++i) {
    const int type = m[i].type;
    if (type < 0 || type >= AC_TYPE_MAX) continue;
    // A type is handled at the first member that has it, which gathers the aircraft of all later
    // members of that type. Without this test they would be counted again.
    bool first = true;
    for (int k = 0; k < i; ++k) first = first && m[k].type != type;
    if (!first) continue;
    long long by_level[4] = {0, 0, 0, 0};
    for (int k = i; k < n; ++k)
      if (m[k].type == type)
        for (int l = 0; l < 4; ++l) by_level[l] += std::max(0, static_cast<int>(m[k].by_class[l]));
    const AC_TYPE& at = ac_type_get(side, type);
    for (int level = 0; level < 4; ++level) {
      // 45 aircraft of one level become units of 20, 20 and 5.
      for (long long left = by_level[level]; left > 0; left -= 20) {
        const int size = static_cast<int>(std::min<long long>(20, left));
        TAC_UNIT* u = tac_unit_free_slot();
        if (!u) return false;
        const u16 self = u->self;
        tac_unit_clear(*u);
        u->self = self;
        name_copy(u->name, at.name, sizeof at.name);
        u->type = static_cast<u16>(0x200 + at.get_category());
        u->set_layer(5);
        u->skill = static_cast<u8>(level);
        u->crew = static_cast<u8>(at.get_crew_group());
        force_bits(*u, f);
        u->target = -1;
        u->state = static_cast<u8>((u->state & (SB_GONE | SB_HOLD | SB_SELECTED)) | SB_AUTO);
        u->set_move_type(1);
        TAC_SLOT& s = u->slot[0];
        const TAC_SLOT* t = tac_template(TK_AIR, side, type);
        copy_template(s, t);
        const int one = std::max<int>(1, t ? t->strength : 1);
        s.unit = static_cast<i16>(f.unit);
        s.member = static_cast<i16>(i);
        s.index = static_cast<i16>(type);
        // Strength is aircraft times the strength of one, capped to fit 16 bits: 5 aircraft at 30
        // give 150.
        s.strength = s.full = static_cast<u16>(std::min(65535, size * one));
        s.one = static_cast<u16>(one);
        // Clearing the weapon sets its power to 0, which the attack tests read as no weapon.
        if (!weapon_kept(af, at)) std::memset(&s.weapon[2], 0, sizeof s.weapon[2]);
        u->start_strength[0] = s.strength;
        tac_move_interval_calc(*u);
      }
    }
  }
  return true;
}

// Makes the units of one ship group. Dealing in turn spreads the leading ships: five ships of
// group 0x401 form units of 2, 1, 1 and 1, and with 18 the last two form a fifth unit.
void tac_make_fleet(const TAC_LAUNCH_FORCE& f, int code) {
  const int side = f.side ? 1 : 0;
  const bool subm = code == 0x800;
  // The fleet's ships of this group, in list order.
  std::vector<int> ships;
  for (int s : subm ? sf_ships(f.unit, side) : tf_ships(f.unit, side)) {
    const int type = subm ? 13 : static_cast<int>(ship_class_get(side, static_cast<int>(ship_data_get(side, s).get_class())).get_ship_type());
    if (tac_ship_group(type) == code) ships.push_back(s);
  }
  const int count = static_cast<int>(ships.size());
  int units = 2, per = 1;
  if (code == 0x401 || code == 0x800) units = 4, per = 4;
  else if (code == 0x403) units = 2, per = 2;
  else if (code == 0x404) units = 4, per = 6;
  // The first units * per ships are dealt out in turn, the rest go in list
  // order into further units of the same size.
  struct Group { int ship[TAC_SUB_MAX]; int n; };
  // Every group holds at least one ship, so there are never more groups than ships.
  std::vector<Group> groups(static_cast<std::size_t>(count) + 1);
  int ng = 0;
  const int dealt = std::min(count, units * per);
  // Opening no more groups than there are ships to deal keeps each one non-empty, as g.ship[0] is
  // read below.
  for (int k = 0; k < std::min(units, dealt); ++k) groups[ng++].n = 0;
  for (int k = 0; k < dealt; ++k) {
    Group& g = groups[k % units];
    g.ship[g.n++] = ships[k];
  }
  for (int k = dealt; k < count; k += per) {
    Group& g = groups[ng++];
    g.n = 0;
    for (int j = k; j < std::min(count, k + per); ++j) g.ship[g.n++] = ships[j];
  }
  for (int gi = 0; gi < ng; ++gi) {
    TAC_UNIT* u = tac_unit_free_slot();
    if (!u) continue;
    const u16 self = u->self;
    tac_unit_clear(*u);
    u->self = self;
    const Group& g = groups[gi];
    const SHIP_DATA& first = ship_data_get(side, g.ship[0]);
    name_copy(u->name, first.name, sizeof first.name);
    u->type = static_cast<u16>(code);
    u->set_layer(2);
    force_bits(*u, f);
    u->target = -1;
    u->state = SB_AUTO;
    u->set_move_type(1);
    u->crew = static_cast<u8>(subm ? 13 : ship_class_get(side, static_cast<int>(first.get_class())).get_ship_type());
    for (int j = 0; j < g.n; ++j) {
      const SHIP_DATA& sh = ship_data_get(side, g.ship[j]);
      const int cls = static_cast<int>(sh.get_class());
      const TAC_SLOT* t = tac_template(subm ? TK_SUBM : TK_SHIP, side, cls);
      TAC_SLOT& s = u->slot[j];
      copy_template(s, t);
      const int size = subm ? subm_class_get(side, cls).size : ship_class_get(side, cls).size;
      const int dur = static_cast<int>(sh.get_NOW_STEP());
      // A class of size 0 counts as undamaged.
      const int permille = size > 0 ? dur * 1000 / size : 1000;
      const int full = t ? t->strength : 0;
      s.unit = static_cast<i16>(f.unit);
      s.index = static_cast<i16>(g.ship[j]);
      // A ship at 25 of size 40 has 625 permille, so a full strength of 120 gives 75. The minimum
      // of 1 keeps a badly damaged ship from rounding to 0.
      s.strength = static_cast<u16>(std::max(1, permille * full / 1000));
      s.full = static_cast<u16>(full);
      u->start_strength[j] = s.strength;
      tac_move_interval_calc(*u);
    }
  }
}

void tac_make_tf(const TAC_LAUNCH_FORCE& f) {
  for (int code = 0x400; code <= 0x404; ++code) tac_make_fleet(f, code);
}

void tac_make_sf(const TAC_LAUNCH_FORCE& f) { tac_make_fleet(f, 0x800); }

// The torpedo starts at the launcher's map pixels, but its destination is kept as cell numbers.
// Returns null when the table is full or no tube could arm it.
TAC_UNIT* tac_make_torpedo(TAC_UNIT& launcher, std::uint16_t dest, int min_reach, int facing) {
  TAC_UNIT* t = tac_unit_free_slot();
  if (!t) return nullptr;
  const u16 self = t->self;
  tac_unit_clear(*t);
  t->self = self;
  t->type = 0x2000;
  t->move_interval = 2;
  t->set_side(launcher.side());
  t->set_layer(1);
  t->x = launcher.x;
  t->y = launcher.y;
  t->dest_x = static_cast<u16>(tac_cx(dest));
  t->dest_y = static_cast<u16>(tac_cy(dest));
  t->set_facing(facing);
  t->set_move_type(1);
  t->target = -1;
  for (int j = 0; j < TAC_SUB_MAX; ++j) {
    TAC_SLOT& ls = launcher.slot[j];
    const TAC_WEAPON& w = ls.weapon[2];
    // A launcher slot arms the torpedo slot of the same number, with power,
    // uses left and no reload running.
    if (!tac_slot_alive(ls) || !w.power || !w.uses || w.countdown || w.reach < min_reach) continue;
    TAC_SLOT& s = t->slot[j];
    s.index = 0;
    s.strength = s.full = 1;
    s.move_interval = 2;
    // Only weapons 2 and 3 are armed, the categories of ships and submarines, with one use each.
    for (int k = 2; k < 4; ++k) {
      s.weapon[k].power = w.power;
      s.weapon[k].accuracy = w.accuracy;
      s.weapon[k].uses = 1;
    }
    std::memcpy(s.sound, ls.sound, sizeof s.sound);
    // Only a tube that armed a slot is fired, so a null return costs the launcher no torpedo.
    tac_fire(launcher, j, 2);
  }
  // A torpedo that no tube armed is no torpedo.
  if (!tac_has_alive_slot(*t)) {
    // Clearing sets the type back to 0, which returns the record to the free ones.
    tac_unit_clear(*t);
    t->self = self;
    return nullptr;
  }
  return t;
}
