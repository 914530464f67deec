/*
 * Resolves air strikes against bases, task forces and submarine fleets, changing the campaign
 * records directly. A base strike runs in a fixed order: reset the BaseStrike, note the target
 * values, turn anti-aircraft strength into a hit chance, take the attacker's losses, bomb with
 * whatever is left, then read the target again. The step functions share bombs_walk, which feeds
 * them the surviving armed aircraft one at a time, and the rolls come from btl_draw, so the order
 * of loops and tests decides the outcome. Port, fleet and submarine attacks also drive a
 * BattleView while they are being worked out, whereas the other base strikes are settled without
 * one.
 */
#include "air_strike.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <new>

#include "ac_plant_plan.h"
#include "ac_stack.h"
#include "air_formation.h"
#include "battle_log.h"
#include "campaign_state.h"
#include "helpers.h"
#include "production.h"
#include "ship_bomb.h"
#include "ship_list.h"
#include "ship_loss.h"
#include "strength.h"
#include "unit_hit.h"

// Percent chance by skill class, compared with a draw below 100 in bomb_hits: class 0 passes a
// quarter of the time, class 3 every time.
const int strike_crew_hit[4] = {25, 50, 75, 100};

const char* const factory_type_names[9] = {"－－－",   "アルミ工場", "製鉄所", "製油所", "人造石油",
                                           "航空機工場", "弾薬工場",   "造船所", "運河"};

// Weakens anti-aircraft strength by the formation's condition, rounding down and treating negative
// input as 0. With aa 50, condition 2 gives 37 and condition 3 gives 25; condition 4 gives 12 when
// the flag is set and 37 when it is not. Other conditions leave it at 50.
int strike_aa_scaled(int aa, int condition, bool quarter_on_4) {
  aa = std::max(0, aa);
  switch (condition) {
    case 2: return aa * 75 / 100;
    case 3: return aa / 2;
    case 4: return quarter_on_4 ? aa * 25 / 100 : aa * 75 / 100;
    default: return aa;
  }
}

// The division comes before the doubling, so the result is always even and the remainder is lost:
// aa 50 against 20 aircraft gives 2 * 2 = 4, and aa below w gives 0. The cap is 100. With no
// aircraft there is nothing to divide by, so the caller's earlier value is returned.
int strike_hit_chance(int aa, int w, int previous) {
  if (w <= 0) return previous;
  const long long h = static_cast<long long>(std::max(0, aa) / w) * 2;
  return static_cast<int>(std::min<long long>(h, 100));
}

namespace {

// Indexes the formation table directly, as active() does, so the formation must lie in 0 to AF_MAX
// - 1.
int condition_of(int formation, int side) { return campaign().af[side_of(side)][formation].condition; }
bool active(int formation, int side) { return campaign().af[side_of(side)][formation].exists != 0; }

// The count is zeroed before the range test, so loops over a bad formation number simply run zero
// times.
AF_MEMBER* members_of(int formation, int side, int* n) {
  *n = 0;
  if (formation < 0 || formation >= AF_MAX) return nullptr;
  return af_member_array(campaign().af[side_of(side)][formation], n);
}

// The loadout of a member when it carries a weapon, else null.
const EQD* weapon_of(const AF_MEMBER& m, int side) {
  // A member whose type or equipment number lies outside its table counts as unarmed, which keeps
  // the lookups below within bounds.
  if (m.type < 0 || m.type >= AC_TYPE_MAX || m.equip_val < 0 || m.equip_val > 4) return nullptr;
  const EQD& e = ac_type_get(side, m.type).eqd[m.equip_val];
  return e.weapon == 0 ? nullptr : &e;
}

// The work array of the members' types; false after the memory message
// (none for the airfield strike).
bool types_copy(int formation, int side, const char* message) {
  int n = 0;
  const AF_MEMBER* m = members_of(formation, side, &n);
  try {
    std::vector<int> types(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) types[static_cast<std::size_t>(i)] = m[i].type;
  } catch (const std::bad_alloc&) {
    if (message != nullptr) MessageBoxA(GetActiveWindow(), message, "ERROR", MB_OK | MB_ICONWARNING);
    return false;
  }
  return true;
}

// The bombs of the survivors, member by member over the weapon carriers,
// skill class by class, aircraft by aircraft. `per_aircraft` returns true
// when the step is over; `done` is asked again after every class.
template <class PerAircraft, class Done>
void bombs_walk(int formation, int side, PerAircraft per_aircraft, Done done) {
  // The members are read from the live formation, so the walk must follow air_combat_calc for the
  // losses to count. A true from either callback leaves all three loops at once.
  int n = 0;
  AF_MEMBER* m = members_of(formation, side, &n);
  for (int i = 0; i < n; ++i) {
    const EQD* e = weapon_of(m[i], side);
    if (e == nullptr) continue;
    const int w0 = e->weapon, w1 = e->weapon_count, w2 = e->attack3;
    for (int c = 0; c < 4; ++c) {
      const int count = m[i].by_class[c];
      for (int a = 0; a < count; ++a)
        if (per_aircraft(w0, w1, w2, c)) return;
      // Asked even after a class with no aircraft, so a target that is already finished can end
      // the walk before the next bomb falls.
      if (done()) return;
    }
  }
}

// One bomb's two rolls: aim, then the crew's class.
bool bomb_hits(int w2, int c) {
  // A failed aim returns before the crew draw, so a miss uses one draw and a good aim two. With w2
  // at 40 and class 1 the chance is 40% of 50%, or 20%.
  if (btl_draw("aim", 100) >= w2) return false;
  return btl_draw("crew", 100) < strike_crew_hit[c];
}

// A 1 left in troops[1] or troops[2] counts as nothing, but troops[0] must be exactly 0: {0, 1, 1}
// is spent, {1, 0, 0} is not.
bool no_units(const BS_DATA& b) { return b.troops[2] <= 1 && b.troops[1] <= 1 && b.troops[0] == 0; }

// The owner of the base, not the attacker, selects the yard table. Null means that no yard is
// recorded for this base.
DOCK_DATA* yard_of(int base) {
  const int side = bs_side(bs_data_get(base));
  DOCK_DATA* yards = side == 0 ? campaign().jp_dock : campaign().al_dock;
  const int count = side == 0 ? JP_DOCK_MAX : AL_DOCK_MAX;
  for (int i = 0; i < count; ++i)
    if (yards[i].base == base) return &yards[i];
  return nullptr;
}

// ---- target values -------------------------------------------------------------

void target_values(BaseStrike& s, int* v) {
  // Called with the same kind before and after the bombing, so the two arrays can be compared slot
  // by slot.
  const BS_DATA& b = bs_data_get(s.base);
  switch (s.kind) {
    case STRIKE_AIRFIELD:
      v[0] = b.af_cap;
      v[1] = ac_stack_total(b.ac);
      break;
    case STRIKE_TROOPS:
      for (int k = 0; k < 3; ++k) v[k] = b.troops[k];
      break;
    case STRIKE_FACTORY: v[0] = b.factory_cap; break;
    case STRIKE_DEFENCES: v[0] = b.defences; break;
    case STRIKE_PORT: {
      int c[4];
      port_ships_count(s.base, s.defender, c);
      // Panel order: warships, carriers, submarines, merchant ships.
      v[0] = c[1];
      v[1] = c[0];
      v[2] = c[3];
      v[3] = c[2];
      break;
    }
    default: break;
  }
}

// Must agree with the number of slots target_values fills for the kind.
int values_of(int kind) {
  switch (kind) {
    case STRIKE_AIRFIELD: return 2;
    case STRIKE_TROOPS: return 3;
    case STRIKE_PORT: return 4;
    default: return 1;
  }
}

// ---- target steps ----------------------------------------------------------------

void airfield_step(BaseStrike& s) {
  // Each aircraft does two things: its load wears down capacity through a shared pool, and each of
  // its bombs separately rolls to hit parked aircraft.
  BS_DATA& b = bs_data_get(s.base);
  int d = 0;
  int last_n = bs_ac_stack_count(s.base);
  bombs_walk(
      s.formation, s.side,
      [&](int w0, int w1, int w2, int c) {
        d += w0 * w1;
        // Capacity falls only in whole tens and the rest carries over to the next aircraft: a pool
        // of 25 takes off 20 and keeps 5. The clamp at 0 comes before the cast, since a negative
        // number would wrap to a huge unsigned capacity.
        if (d >= 10) {
          b.af_cap = static_cast<u16>(std::max(0, static_cast<int>(b.af_cap) - (d / 10) * 10));
          d %= 10;
          btl_log("  airfield capacity %d", b.af_cap);
        }
        for (int k = 0; k < w1; ++k)
          if (bomb_hits(w2, c)) last_n = bs_ac_hit(s.base);
        // Both targets must be gone to stop early. last_n starts from the real stack count, so a
        // field without aircraft can finish on capacity alone.
        return b.af_cap == 0 && last_n == 0;
      },
      [] { return false; });
}

void troops_step(BaseStrike& s) {
  BS_DATA& b = bs_data_get(s.base);
  // Load needed for one hit on the troops, fixed for the whole strike: defences 0 need 30, 40 need
  // 70, and 60 or more need 90.
  const int u = std::min(b.defences + 30, 90);
  int v = 0;
  bombs_walk(
      s.formation, s.side,
      [&](int w0, int w1, int, int) {
        v = static_cast<i16>(v + w1 * w0);
        if (v >= u) {
          // With a threshold of 70 and 150 gathered, two hits land and 10 carries over. The test
          // inside the loop drops the remaining hits once the troops are spent.
          const int k = v / u;
          for (int hit = 0; hit < k; ++hit) {
            if (hit > 0 && no_units(b)) break;
            bs_unit_hit(s.base);
            btl_log("  troops %d %d %d", b.troops[0], b.troops[1], b.troops[2]);
          }
          v %= u;
        }
        return no_units(b);
      },
      [] { return false; });
}

void defences_step(BaseStrike& s) {
  BS_DATA& b = bs_data_get(s.base);
  int v = 0;
  bombs_walk(
      s.formation, s.side,
      [&](int w0, int w1, int, int) {
        v = static_cast<i16>(v + w1 * w0);
        // Every 20 points of load remove one level of defences: 47 removes 2 and leaves 7 in the
        // pool. Clamping before the cast keeps the unsigned byte from wrapping.
        if (v >= 20) {
          b.defences = static_cast<u8>(std::max(0, b.defences - v / 20));
          v %= 20;
          btl_log("  defences %d", b.defences);
        }
        return b.defences == 0;
      },
      [] { return false; });
}

void factory_step(BaseStrike& s) {
  BS_DATA& b = bs_data_get(s.base);
  const int type = b.factory;
  const int side = bs_side(b);
  // A shipyard is worn down through its docks, other types through factory_cap. If no yard is
  // found, busy stays 0 and the null pointer is never followed.
  DOCK_DATA* yard = type == FACTORY_SHIPYARD ? yard_of(s.base) : nullptr;
  int busy = yard != nullptr ? dock_busy_count(*yard) : 0;
  int n = 0;
  bool over = false;
  // The walk ends when a shipyard has no occupied dock left, or when any other type has no
  // capability left.
  const auto end = [&] { return type == FACTORY_SHIPYARD ? busy == 0 : b.factory_cap == 0; };
  bombs_walk(
      s.formation, s.side,
      [&](int w0, int w1, int w2, int c) {
        n = static_cast<i16>(n + w0 * w1);
        // Exactly 10 waits for the next aircraft; 25 gives two steps and leaves 5.
        if (n > 10) {
          const int k = n / 10;
          if (type != FACTORY_SHIPYARD) {
            if (b.factory_cap == 0) {
              over = true;
              return true;
            }
            b.factory_cap = static_cast<i16>(std::max(0, b.factory_cap - k));
            btl_log("  factory capability %d", b.factory_cap);
            // Outside scenario kind 2, base 38 also loses one level here each time the pool pays
            // out, however large k is: three steps cost 3 capability but a single level.
            if (campaign().date.scn_kind != 2 && s.base == 38) {
              i16& oil = campaign().tech.level[0][3];
              oil = static_cast<i16>(std::max(0, oil - 1));
              btl_log("  synthetic oil level %d", oil);
            }
          } else {
            if (busy == 0) {
              over = true;
              return true;
            }
            // Each step draws one of eight docks, and a draw that lands on an empty dock is
            // wasted. The busy count changes only when a hull is destroyed, so it is recounted
            // only then.
            for (int hit = 0; hit < k; ++hit)
              if (shipyard_dock_hit(*yard, btl_draw("dock", 8), side)) busy = dock_busy_count(*yard);
          }
          n %= 10;
        }
        // A canal also suffers from single bombs, on top of the pooled load. Each hit by a weapon
        // of strength 3 or more takes 100: capability 250 goes to 150, 50, then 0.
        if (type == FACTORY_CANAL) {
          for (int k = 0; k < w1; ++k) {
            // bomb_hits comes first in the test, so the draws are made even for weapons too weak
            // to count; reordering it would shift the later rolls.
            if (!bomb_hits(w2, c) || b.factory_cap <= 0 || w0 < 3) continue;
            if (b.factory_cap < 100) {
              b.factory_cap = 0;
              btl_log("  canal capability 0");
              break;
            }
            b.factory_cap = static_cast<i16>(b.factory_cap - 100);
            btl_log("  canal capability %d", b.factory_cap);
          }
        }
        return end();
      },
      [&] { return over || end(); });
}

void fire(BaseStrike& s) {
  // Count and load are taken before any losses, because strike_close works out the survivors from
  // this count.
  s.w = af_ac_count(s.formation, 2, s.side);
  s.p0 = af_strike_power(s.formation, s.side);
  // Only airfield and troop strikes get the quarter rate at condition 4; the others use 75%.
  const bool quarter = s.kind == STRIKE_AIRFIELD || s.kind == STRIKE_TROOPS;
  s.aa = strike_aa_scaled(bs_aa_get(s.base), condition_of(s.formation, s.side), quarter);
  s.h = strike_hit_chance(s.aa, s.w, 0);
  btl_log("STRIKE kind %d formation %d base %d side %d w %d p0 %d aa %d h %d", s.kind, s.formation, s.base, s.side,
          s.w, s.p0, s.aa, s.h);
}

// Clears the whole record first, so a reused BaseStrike keeps no losses or values from an earlier
// strike.
void strike_begin(BaseStrike& s, int kind, int formation, int base, int side) {
  s = BaseStrike{};
  s.kind = kind;
  s.formation = formation;
  s.base = base;
  s.side = side_of(side);
  s.defender = 1 - s.side;
  s.values = values_of(kind);
  s.factory_type = bs_data_get(base).factory;
}

// Needs s.lost to be set and the bombing to be over, since load and target values are read from
// the records as they now stand.
void strike_close(BaseStrike& s) {
  s.w1 = s.w - s.lost;
  s.p1 = af_strike_power(s.formation, s.side);
  target_values(s, s.after);
  btl_log("  outcome: lost %d, load %d, target %d %d %d %d", s.lost, s.p1, s.after[0], s.after[1], s.after[2],
          s.after[3]);
}

}  // namespace

// Takes 5 off the work in dock d and returns true only when that destroys the hull. Work of 12
// goes to 7, then 2, and the third hit destroys it; a hull at 5 or less is lost at once. An empty
// dock or a number outside 0 to 7 returns false and changes nothing.
bool shipyard_dock_hit(DOCK_DATA& yard, int d, int side) {
  if (d < 0 || d >= 8 || yard.ship[d] < 0) return false;
  const int work = yard.work[d];
  yard.work[d] = static_cast<i16>(work <= 5 ? 0 : work - 5);
  btl_log("  dock %d work %d", d, yard.work[d]);
  if (yard.work[d] != 0) return false;
  const int ship = yard.ship[d];
  if (ship < SHIP_MAX) ship_data_get(side, ship).set_STATE(ST_SUNK);
  // Slots from 950 on are merchant ships.
  if (ship >= WARSHIP_SLOTS) {
    MERCHANT_COUNT& m = campaign().merchant[side_of(side)];
    m.count = static_cast<i16>(m.count - 1);
  }
  yard.ship[d] = -1;
  yard.work[d] = 0;
  btl_log("  hull %d destroyed in dock %d", ship, d);
  return true;
}

// One armed member is enough. A null list or a count of 0 gives false.
bool search_attack_possible(int side, int n, const AF_MEMBER* members) {
  for (int i = 0; members != nullptr && i < n; ++i)
    if (weapon_of(members[i], side) != nullptr) return true;
  return false;
}

// Slot 0 of an airfield is its capacity, which airfield_step lowers in tens, so its countdown
// moves in tens as well.
int strike_countdown_step(const BaseStrike& s, int i) { return s.kind == STRIKE_AIRFIELD && i == 0 ? 10 : 1; }

void port_ships_count(int base, int defender, int counts[4]) {
  const BS_DATA& b = bs_data_get(base);
  for (int k = 0; k < 4; ++k) counts[k] = list_count(b.list_head[k], defender);
  // For side 1 only the base's own lists are counted. For side 0 the fleets lying in this port are
  // added: task forces to the first three counts, submarine fleets to the fourth.
  if (side_of(defender) != 0) return;
  for (int f = 0; f < TF_MAX; ++f) {
    const TF_DATA& tf = campaign().tf[0][f];
    // Only active fleets, as the bombing of the ships in port takes them.
    if (tf.exists != 1 || tf.port != base) continue;
    for (int k = 0; k < 3; ++k) counts[k] += list_count(tf.list_head[k], 0);
  }
  for (int f = 0; f < SF_MAX; ++f) {
    const SF_DATA& sf = campaign().sf[0][f];
    if (sf.exists != 1 || sf.port != base) continue;
    counts[3] += list_count(sf.list_head, 0);
  }
}

// Settles the whole strike in one call, so the before and after values and the loss table are
// ready on return. False means that it stopped before any shot was fired and the base is
// unchanged.
bool base_strike_setup(BaseStrike& s, int kind, int formation, int base, int side) {
  strike_begin(s, kind, formation, base, side);
  // Indexed by kind; a null entry makes the failure silent.
  static const char* const messages[6] = {nullptr,
                                          "メモリが確保できません。（在泊艦船爆撃）",
                                          nullptr,
                                          "メモリが確保できません。（部隊爆撃）",
                                          "メモリが確保できません。（工場爆撃）",
                                          "メモリが確保できません。（防御施設爆撃）"};
  if (!types_copy(formation, s.side, kind >= 1 && kind <= 5 ? messages[kind] : nullptr)) return false;
  target_values(s, s.before);
  fire(s);
  s.lost = air_combat_calc(formation, s.h, 3, s.side, s.table);
  // The losses may have wiped out the formation, so its existence is tested again before any bomb
  // falls. A port kind passed here takes losses but does no bombing.
  if (active(formation, s.side)) {
    switch (kind) {
      case STRIKE_AIRFIELD: airfield_step(s); break;
      case STRIKE_TROOPS: troops_step(s); break;
      case STRIKE_FACTORY: factory_step(s); break;
      case STRIKE_DEFENCES: defences_step(s); break;
      default: break;
    }
  }
  strike_close(s);
  return true;
}

// Unlike base_strike_setup, this mixes calculation with display: panel, headline and gun clip come
// before the losses, and the explosions come before the ships are bombed.
bool port_strike_fight(BaseStrike& s, int formation, int base, int side, BattleView& view) {
  strike_begin(s, STRIKE_PORT, formation, base, side);
  if (!types_copy(formation, s.side, "メモリが確保できません。（在泊艦船爆撃）")) return false;
  int c[4];
  port_ships_count(base, s.defender, c);
  // Refreshes the stored total from the lists just before the attack, so it includes ships of
  // fleets in port where those are counted.
  bs_data_get(base).ships_in_port = static_cast<i16>(c[0] + c[1] + c[2] + c[3]);
  target_values(s, s.before);
  fire(s);
  view.panel();  // the screen's panel and music
  char headline[64];
  std::snprintf(headline, sizeof headline, strike_headline(STRIKE_PORT),
                field_text(bs_data_get(base).name).c_str());
  view.narrate(strike_narration(STRIKE_PORT), headline);
  if (bs_has_battleship(s.defender, base) == 1 && view.clips_on()) view.aa_fire_clip(s.defender);
  s.lost = air_combat_calc(formation, s.h, 3, s.side, s.table);
  if (active(formation, s.side)) {
    view.explosions();
    bs_port_bomb(view, formation, base, s.side);
  }
  strike_close(s);
  return true;
}

int strike_narration(int kind) {
  switch (kind) {
    case STRIKE_PORT: return 1;
    case STRIKE_AIRFIELD: return 56;
    case STRIKE_TROOPS: return 57;
    case STRIKE_FACTORY: return 59;
    case STRIKE_DEFENCES: return 60;
    default: return 0;
  }
}

// The text is used as a snprintf format with the base name as its only argument, so each string
// must keep exactly one %s.
const char* strike_headline(int kind) {
  switch (kind) {
    case STRIKE_PORT: return "%s : 在泊艦船爆撃！";
    case STRIKE_AIRFIELD: return "%s : 飛行場爆撃！";
    case STRIKE_TROOPS: return "%s : 部隊爆撃！";
    case STRIKE_FACTORY: return "%s : 工場爆撃！";
    case STRIKE_DEFENCES: return "%s : 防御施設爆撃！";
    default: return "%s";
  }
}

// The side is the attacker's, so side 1 selects the J_ pictures: the target then belongs to side
// 0, which owns the jp_dock yards.
const char* strike_picture(int kind, int side, bool canal) {
  const bool jp = side_of(side) == 1;
  switch (kind) {
    case STRIKE_AIRFIELD: return jp ? "J_HIKOU.BMP" : "U_HIKOU.BMP";
    case STRIKE_TROOPS: return jp ? "J_BUTAI.BMP" : "U_BUTAI.BMP";
    case STRIKE_PORT: return jp ? "J_MINATO.BMP" : "U_MINATO.BMP";
    case STRIKE_FACTORY:
      if (canal) return jp ? "J_MINATO.BMP" : "U_MINATO.BMP";
      return jp ? "J_KOJO.BMP" : "U_KOJO.BMP";
    case STRIKE_DEFENCES: return jp ? "J_BOUGYO.bmp" : "U_BOUGYO.bmp";
    default: return "";
  }
}

// Rectangles are left, top, right, bottom and belong to the picture that strike_picture returns
// for the same arguments. A canal borrows the port picture, so it takes the port's area too, one
// pixel lower at the top for side 0.
RECT strike_explosion_area(int kind, int side, bool canal) {
  const bool jp = side_of(side) == 1;
  switch (kind) {
    case STRIKE_AIRFIELD: return jp ? RECT{99, 207, 574, 438} : RECT{36, 57, 510, 378};
    case STRIKE_TROOPS: return jp ? RECT{130, 168, 537, 346} : RECT{86, 133, 438, 297};
    case STRIKE_PORT: return jp ? RECT{76, 213, 550, 438} : RECT{108, 247, 568, 443};
    case STRIKE_FACTORY:
      if (canal) return jp ? RECT{76, 213, 550, 438} : RECT{108, 248, 568, 443};
      return jp ? RECT{84, 127, 528, 440} : RECT{59, 89, 559, 430};
    case STRIKE_DEFENCES: return jp ? RECT{147, 131, 523, 352} : RECT{115, 144, 476, 368};
    default: return RECT{0, 0, 0, 0};
  }
}

void factory_strike_after() { ac_plant_calc_all(); }

// After a strike, cuts aircraft output to fit the remaining factory_cap, one unit at a time from
// randomly drawn lines. Outputs of 5, 0 and 3 with a cap of 6 lose two units in all. Only bases 82
// and 129 have a plant here, and scenario kind 2 skips the step.
void ac_plant_trim(int base) {
  if (campaign().date.scn_kind == 2) return;
  if (base != 82 && base != 129) return;
  AC_PLANT& p = campaign().plant[base == 82 ? PLANT_NAVY : PLANT_ARMY];
  const int lines = std::clamp(static_cast<int>(p.lines), 0, 24);
  if (lines == 0) return;
  int sum = 0;
  for (int i = 0; i < lines; ++i) sum += p.line[i].output;
  const int cap = bs_data_get(base).factory_cap;
  while (sum > cap) {
    // Without this test the loop would draw forever once no line has any output left while the sum
    // is still above the cap.
    bool any = false;
    for (int i = 0; i < lines; ++i) any = any || p.line[i].output > 0;
    if (!any) break;
    const int r = btl_draw("plant line", lines);
    // An idle line is drawn again without touching the sum, which therefore always matches the
    // outputs.
    if (p.line[r].output <= 0) continue;
    p.line[r].output = static_cast<i16>(p.line[r].output - 1);
    --sum;
  }
  btl_log("  plant of base %d trimmed to %d", base, sum);
  if (base == 82)
    dev_capacity_calc_navy();
  else
    dev_capacity_calc_army();
}

// The view is used only for port strikes. The plant follow-up runs only after a factory strike
// that was really carried out, because it depends on the reduced capability.
void base_strike_fight(int kind, int formation, int base, int side, BattleView& view) {
  BaseStrike s;
  if (kind == STRIKE_PORT) {
    port_strike_fight(s, formation, base, side, view);
    return;
  }
  if (!base_strike_setup(s, kind, formation, base, side)) return;
  if (kind == STRIKE_FACTORY) {
    factory_strike_after();
    ac_plant_trim(base);
  }
}

// ---- air attack on a fleet ------------------------------------------------------

void fleet_strike_setup(FleetStrike& s, int formation, int tf, int side, int previous_h) {
  s = FleetStrike{};
  s.formation = formation;
  s.tf = tf;
  s.side = side_of(side);
  s.enemy = 1 - s.side;
  // Empties the enemy's sunk list before the attack, so that earlier sinkings are not mixed with
  // this one's.
  sunk_list_clear(0, s.enemy);
  s.w = af_ac_count(formation, 2, s.side);
  // The technology value works in tenths, and multiplying first keeps precision: 120 at a value of
  // 8 gives 96.
  const int aa = tf_aa_get(tf, s.enemy) * tech_level_value(1, s.enemy) / 10;
  s.aa = strike_aa_scaled(aa, condition_of(formation, s.side), true);
  // If no aircraft are counted, the caller's previous chance is kept, where a base strike would
  // fall back to 0.
  s.h = strike_hit_chance(s.aa, s.w, previous_h);
  s.picture = af_main_strike_type(formation, s.side);
  const int ship = tf_largest_ship(tf, s.enemy);
  // A fleet without a ship gives -1, and the test keeps that negative number from being used to
  // look up a ship record.
  s.ship_picture = ship < 0 ? -1 : ship_class_get(s.enemy, static_cast<int>(ship_data_get(s.enemy, ship).get_class())).picture;
  btl_log("FLEET STRIKE formation %d tf %d side %d w %d aa %d h %d", formation, tf, s.side, s.w, s.aa, s.h);
}

int bat06_aa_fire(int formation, int hit, int mode, int side, int tf, int picture, BattleView& view) {
  const int s = side_of(side);
  if (tf_has_battleship(1 - s, tf) == 1 && view.clips_on()) view.aa_fire_clip(1 - s);
  std::vector<int> clipped;
  std::vector<AIR_LOSS_ROW> table;
  // The callback plays the clip once per member but redraws the panel every time: calls for
  // members 2, 2 and 5 give two clips and three redraws. A member is noted even while clips are
  // off, so switching them on later does not replay it.
  const int lost = air_combat_calc(formation, hit, mode, s, table, [&](int member) {
    if (std::find(clipped.begin(), clipped.end(), member) == clipped.end()) {
      clipped.push_back(member);
      if (view.clips_on()) view.clip(1, picture);
    }
    view.panel();
  });
  return lost;
}

// Expects a record filled by fleet_strike_setup, whose hit chance and picture it uses. The
// formation bombs only if it still exists after the anti-aircraft fire.
void fleet_strike_fight(FleetStrike& s, BattleView& view) {
  view.skip_clear();
  s.lost = bat06_aa_fire(s.formation, s.h, 3, s.side, s.tf, s.picture, view);
  if (active(s.formation, s.side)) af_tf_bomb(view, s.formation, s.tf, s.side);
  const TF_DATA& f = campaign().tf[s.enemy][s.tf];
  btl_log("  outcome: lost %d, fleet %s", s.lost, f.exists == 1 ? "afloat" : "gone");
}

// ---- search planes against a submarine fleet ------------------------------------------

void search_attack_fight(int side, int n, AF_MEMBER* members, int sf, BattleView& view) {
  // No defensive fire is worked out here: the planes go straight to the attack. The submarine
  // fleet's record is read again afterwards, and a fleet that no longer exists is logged as 0
  // boats.
  const int s = side_of(side);
  sunk_list_clear(0, 1 - s);
  btl_log("SEARCH ATTACK side %d members %d sf %d load %d", s, n, sf, oad_strike_power(s, n, members));
  sf_air_attack(view, s, n, members, sf);
  const SF_DATA& f = campaign().sf[1 - s][sf];
  btl_log("  outcome: boats %d", f.exists == 1 ? list_count(f.list_head, 1 - s) : 0);
}
