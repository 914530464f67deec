/*
 * Carries the search sectors of bases and task forces through one phase: landing, repair,
 * take-off, in the order scout_cycle sets. A slot's state steers it all: 1 is flying, 0 is held on
 * the ground with its composition kept, -1 is no sector. A flying sector's aircraft are out of the
 * owner's stacks, so a landing must come between two take-offs or the same aircraft are deducted
 * twice. Landing leaves state at 1, and the next take-off settles it anew. Members live in a
 * campaign-wide pool reached through the slot's oad, and dissolving a sector gives that block
 * back.
 */
#include "scout.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ac_stack.h"
#include "campaign_state.h"
#include "fleet_ops.h"
#include "strength.h"
#include "weather.h"
#include "window_message.h"

namespace {

// ---- sectors ----------------------------------------------------------------

int member_count(const SCOUT_SLOT& slot) {
  // The smaller of the slot's count and its pool block's size, so that a loop over the members
  // stays inside the block even if the two disagree.
  return static_cast<int>(std::min<std::size_t>(slot.count, campaign().members.size(slot.oad)));
}

// Pointers and references to the sector's members must not be used after this, since their block
// goes back to the pool. Neither aircraft nor crews are returned here; the callers settle them
// first.
void sector_dissolve(SCOUT_SLOT& slot) {
  campaign().members.release(slot.oad);
  slot.oad = 0;
  slot.count = 0;
  slot.state = -1;
}

// Only side 0 is shown messages; the same events on the other side pass silently.
void tell(int side, const char* text) {
  if (side == 0) WindowMessage(text, 0, 1, nullptr, nullptr);
}

const char* type_name(int side, int type) {
  if (type < 0 || type >= AC_TYPE_MAX) return "";
  return ac_type_get(side, type).name;
}

// An unknown type, or a loadout outside 0 to 4, costs no gasoline instead of indexing past the
// tables.
int gas_per_aircraft(int side, const AF_MEMBER& m) {
  if (m.type < 0 || m.type >= AC_TYPE_MAX || m.equip_val < 0 || m.equip_val > 4) return 0;
  return ac_type_get(side, m.type).eqd[m.equip_val].gas;
}

bool valid_ship(int ship) { return ship >= 0 && ship < WARSHIP_SLOTS; }

// ---- repair -----------------------------------------------------------------

int repair_work(int side, int type) {
  // Zero makes ac_repair pass over the stack, which also keeps it from dividing by zero.
  if (type < 0 || type >= AC_TYPE_MAX) return 0;
  return ac_type_get(side, type).repair_work;
}

}  // namespace

// Level 0 counts the serviceable aircraft, levels 1 to 6 the damaged ones. Stacks are served in
// list order and low levels first, so a short budget runs out on the later entries.
int ac_repair(int side, int budget, AC_STACK stacks[AC_STACK_MAX]) {
  for (int e = 0; e < AC_STACK_MAX; ++e) {
    AC_STACK& s = stacks[e];
    if (s.type == 255) continue;
    const int w = repair_work(side, s.type);
    if (w <= 0) continue;
    // Going upwards, aircraft moved down to level - 1 are not met again, so one pass works on an
    // aircraft at most once.
    for (int level = 1; level <= 6; ++level) {
      const int n = s.count[level];
      if (n <= 0) continue;
      // The number of aircraft the budget pays for in full. With 10 aircraft of 300 work each and
      // a budget of 2000, min(3000, 2000) / 300 gives 6, which costs 1800 and leaves 200 for later
      // stacks.
      const int g = std::min(n * w, std::max(budget, 0)) / w;
      if (g <= 0) continue;
      // This share goes straight to serviceable and the rest drops one level. Of 10 aircraft at
      // level 2, 8 become serviceable and 2 go to level 1. The division rounds down: 3 aircraft at
      // level 6 give 0, so all 3 move to level 5.
      const int h = g * AC_REPAIR_SHARE[level] / 100;
      s.count[0] = static_cast<i16>(s.count[0] + h);
      s.count[level - 1] = static_cast<i16>(s.count[level - 1] + (g - h));
      s.count[level] = static_cast<i16>(s.count[level] - g);
      budget -= g * w;
    }
  }
  return budget;
}

void ac_repair_ship(int side, int ship) {
  if (ship < 0 || ship >= SHIP_MAX) return;
  SHIP_DATA& s = ship_data_get(side, ship);
  int budget = ship_class_get(side, static_cast<int>(s.get_class())).repair_capacity;
  // Repeated passes let an aircraft climb several levels in one phase. The loop ends because a
  // pass that repairs anything lowers the budget, and one that repairs nothing returns it
  // unchanged.
  for (;;) {
    const int left = ac_repair(side, budget, s.ac);
    if (left == budget) break;
    budget = left;
  }
}

int bs_repair_budget_get(int base) { return bs_data_get(base).troops[2] * 2000; }

void ac_repair_base(int base) {
  BS_DATA& b = bs_data_get(base);
  // What the single pass leaves of the budget is dropped, not carried to the next phase.
  ac_repair(bs_side(b), bs_repair_budget_get(base), b.ac);
}

// ---- landing ----------------------------------------------------------------

void base_scout_landing(int base) {
  BS_DATA& b = bs_data_get(base);
  const int side = bs_side(b);
  ac_stack_pack(b.ac);
  // No sector flying brings nothing in: the stacks are only trimmed.
  bool any_flying = false;
  for (const SCOUT_SLOT& slot : b.scout) any_flying = any_flying || slot.state == 1;
  if (!any_flying) {
    for (AC_STACK& e : b.ac)
      if (e.type != 255) ac_stack_trim(e, AC_STACK_CAP);
    return;
  }

  // The types the landing brings, gathered on copies so that the standing
  // compositions stay as they are.
  AC_STACK work[AC_STACK_MAX];
  for (AC_STACK& e : work) ac_stack_clear(e);
  int used = 0;
  for (SCOUT_SLOT& slot : b.scout) {
    if (slot.state != 1) continue;
    std::vector<AF_MEMBER> copy(scout_members(slot), scout_members(slot) + member_count(slot));
    // Assigned, not summed: work gathers the types of all flying sectors, so the last call's
    // result stands for the whole list.
    used = ac_stack_add_members(side, work, static_cast<int>(copy.size()), copy.data());
  }
  int types = used;
  // Counts the types of both lists together, shared ones once. With 3 types landing and 15 at the
  // base, 2 of them shared, the total is 3 + 13 = 16, which still fits.
  for (const AC_STACK& e : b.ac)
    if (e.type != 255 && ac_stack_find(e.type, work) < 0) ++types;

  if (types <= AC_STACK_MAX) {
    for (SCOUT_SLOT& slot : b.scout) {
      if (slot.state != 1) continue;
      AF_MEMBER* m = scout_members(slot);
      for (int k = 0; k < member_count(slot); ++k) {
        if (m[k].type < 0) continue;
        // The member keeps its composition after landing, so the same sector can be manned again
        // at take-off.
        ac_stack_add_landed(side, b.ac, &m[k]);
        bs_pilot_return(side, &m[k], base);
      }
    }
    for (AC_STACK& e : b.ac)
      if (e.type != 255) ac_stack_trim(e, AC_STACK_CAP);
    return;
  }

  char text[512];
  std::snprintf(text, sizeof text,
                "%sの索敵編隊の着陸で機種が１６機種を超えました。１６機種以下になるまで削除してください。"
                "(削除された機種が含まれる方向の索敵は中止されます。)",
                b.name);
  tell(side, text);
  AC_STACK kept[AC_STACK_MAX];
  for (AC_STACK& e : kept) ac_stack_clear(e);
  // The landing aircraft are already in work, so this merge brings them in and the loop below
  // returns only the crews. Landing them there as well would count them twice.
  ac_stack_merge_prune(work, b.ac, kept, side, 1, nullptr);
  std::copy(kept, kept + AC_STACK_MAX, b.ac);
  for (int n = 0; n < SCOUT_SLOT_MAX; ++n) {
    SCOUT_SLOT& slot = b.scout[n];
    if (slot.state != 1) continue;
    AF_MEMBER* m = scout_members(slot);
    bool removed = false;
    for (int k = 0; k < member_count(slot); ++k) {
      // The crews come home with their sector, kept or dissolved.
      if (m[k].type < 0) continue;
      bs_pilot_return(side, &m[k], base);
      // b.ac now holds the pruned list, so a type missing from it was removed and its sector
      // cannot fly again.
      if (ac_stack_find(m[k].type, b.ac) < 0) removed = true;
    }
    if (!removed) continue;
    sector_dissolve(slot);
    std::snprintf(text, sizeof text, "%sの第%d索敵編隊の編成が解除されました。", b.name, n + 1);
    tell(side, text);
  }
}

// Each member lands on its own ship, not on the fleet as a whole. A failed landing is marked by
// setting belong_ship_val to -1, and the check after the loop dissolves a sector with such a
// member.
void fleet_scout_landing(int side, int fleet) {
  TF_DATA& tf = campaign().tf[side_of(side)][fleet];
  char text[512];
  for (int n = 0; n < SCOUT_SLOT_MAX; ++n) {
    SCOUT_SLOT& slot = tf.scout[n];
    if (slot.state != 1) continue;
    AF_MEMBER* m = scout_members(slot);
    for (int k = 0; k < member_count(slot); ++k) {
      AF_MEMBER& mem = m[k];
      const int ship = mem.belong_ship_val;
      if (!valid_ship(ship) || mem.type < 0) continue;
      SHIP_DATA& s = ship_data_get(side, ship);
      const char* tname = type_name(side, mem.type);
      const int a = mem.total;
      const unsigned state = s.get_STATE();
      if (state == ST_SUNK) {
        std::snprintf(text, sizeof text,
                      "%s の 第%d索敵編隊の %s %d機 は、所属艦 %s の沈没により着艦できません。%s %d機 は失われます。",
                      tf.name, n + 1, tname, a, s.name, tname, a);
        tell(side, text);
        mem.belong_ship_val = -1;
      } else if (state == ST_INTACT || state == ST_LIGHT) {
        const int f = ship_ac_space_get(side, ship);
        if (f < a) {
          if (side_of(side) == 0) {
            // The message shows the places taken against the capacity. With a capacity of 40, room
            // for 2 and 3 aircraft arriving, it reads 38/40 and reports 1 lost.
            const int capacity =
                static_cast<int>(ship_class_get(side, static_cast<int>(s.get_class())).get_ac_capacity());
            std::snprintf(text, sizeof text,
                          "%s の 第%d索敵編隊の %s %d機 の内 %d機は、所属艦 %s の機数制限（%d/%d）より着艦できません。"
                          "%s %d機 は失われます。",
                          tf.name, n + 1, tname, a, a - f, s.name, capacity - f, capacity, tname, a - f);
            tell(side, text);
            if (f > 0) {
              AF_MEMBER landed = mem;
              landed.total = f;
              ac_stack_add_landed(side, s.ac, &landed);
              mem.total = a - f;
            }
          }
          mem.belong_ship_val = -1;
        } else if (ac_stack_add_landed(side, s.ac, &mem) == 0) {
          std::snprintf(text, sizeof text,
                        "%s の 第%d索敵編隊の %s %d機 は、所属艦 %s の機種数制限（16機種）より着艦できません。"
                        "%s %d機 は失われます。",
                        tf.name, n + 1, tname, a, s.name, tname, a);
          tell(side, text);
          mem.belong_ship_val = -1;
        }
      } else {
        std::snprintf(text, sizeof text,
                      "%s の 第%d索敵編隊の %s %d機 は、所属艦 %s の損傷により着艦できません。%s %d機 は失われます。",
                      tf.name, n + 1, tname, a, s.name, tname, a);
        tell(side, text);
        mem.belong_ship_val = -1;
      }
    }
    // One member without a ship ends the whole sector. Members that landed before it stay in their
    // ships' stacks, since the landing has already added them.
    bool orphan = false;
    for (int k = 0; k < member_count(slot); ++k)
      if (m[k].type >= 0 && m[k].belong_ship_val == -1) orphan = true;
    if (!orphan) continue;
    sector_dissolve(slot);
    std::snprintf(text, sizeof text, "%sの第%d索敵編隊の編成が解除されました。", tf.name, n + 1);
    tell(side, text);
  }
}

// ---- take-off ---------------------------------------------------------------

namespace {

// Whether the sector stays on the ground in weather code `weather`.
bool grounded(const SCOUT_SLOT& slot, int weather) {
  const int level = weather_air_level(weather);
  // The weakest crew decides: with a required level of 3, a sector whose lowest skill is 2 stays
  // down. Level -1 grounds everyone whatever their skill.
  return level == -1 || scout_min_crew_skill(slot) < level;
}

// The text is built before the sector is dissolved because m lies in the member block that the
// dissolving releases.
void takeoff_refused(int side, const char* owner, int sector, const AF_MEMBER& m, SCOUT_SLOT& slot) {
  char text[512];
  std::snprintf(text, sizeof text,
                "%sにおける第%d索敵編隊の%s[%d機]が編成できません。第%d索敵編隊の索敵を中止し編隊を解散します。",
                owner, sector + 1, type_name(side, m.type), m.total, sector + 1);
  tell(side, text);
  sector_dissolve(slot);
}

}  // namespace

// All or nothing: either every member gets its aircraft, gasoline and crews, or what was taken is
// given back and the sector is dissolved. A sector grounded by weather takes nothing and keeps its
// composition for the next phase.
void base_scout_part_takeoff(int base, int sector) {
  BS_DATA& b = bs_data_get(base);
  SCOUT_SLOT& slot = b.scout[sector];
  if (slot.state == -1) return;
  if (grounded(slot, bs_weather_get(base))) {
    slot.state = 0;
    return;
  }
  const int side = bs_side(b);
  slot.state = 1;
  AF_MEMBER* m = scout_members(slot);
  const int n = member_count(slot);
  // What the members manned so far took, given back when a later one fails.
  struct Taken {
    int entry;
    int aircraft;
    int gas;
    int crew[4];
  };
  std::vector<Taken> taken;
  for (int k = 0; k < n; ++k) {
    const AF_MEMBER& mem = m[k];
    if (mem.type < 0) continue;
    const int entry = ac_stack_find(mem.type, b.ac);
    const int gas = supply_set() ? mem.total * gas_per_aircraft(side, mem) : 0;
    // Only serviceable aircraft count. Members are deducted one by one, so two of the same type
    // compete: with 10 aircraft and two members of 6, the first leaves 4, the second fails, and
    // the 6 go back.
    bool ok = entry >= 0 && b.ac[entry].count[0] >= mem.total && b.stock[GOODS_GASOLINE] >= gas;
    if (ok && aircrew_on())
      for (int c = 0; c < 4; ++c)
        if (b.bomber_crew[c] < mem.by_class[c]) ok = false;
    if (!ok) {
      for (const Taken& t : taken) {
        // The stored entry index still fits because nothing reorders the stacks between the taking
        // and this return.
        b.ac[t.entry].count[0] = static_cast<i16>(b.ac[t.entry].count[0] + t.aircraft);
        b.stock[GOODS_GASOLINE] += t.gas;
        for (int c = 0; c < 4; ++c) b.bomber_crew[c] += t.crew[c];
      }
      takeoff_refused(side, b.name, sector, mem, slot);
      return;
    }
    Taken t{entry, mem.total, gas, {0, 0, 0, 0}};
    b.stock[GOODS_GASOLINE] -= gas;
    if (aircrew_on())
      for (int c = 0; c < 4; ++c) {
        t.crew[c] = mem.by_class[c];
        b.bomber_crew[c] -= mem.by_class[c];
      }
    b.ac[entry].count[0] = static_cast<i16>(b.ac[entry].count[0] - mem.total);
    taken.push_back(t);
  }
}

// Works like the base take-off, but each member draws aircraft and gasoline from its own ship, so
// the record of what was taken names the ship too. Crew stocks are not checked here.
void fleet_scout_part_takeoff(int side, int fleet, int sector) {
  TF_DATA& tf = campaign().tf[side_of(side)][fleet];
  SCOUT_SLOT& slot = tf.scout[sector];
  if (slot.state == -1) return;
  if (grounded(slot, tf_weather_get(side, fleet))) {
    slot.state = 0;
    return;
  }
  slot.state = 1;
  AF_MEMBER* m = scout_members(slot);
  const int n = member_count(slot);
  struct Taken {
    int ship;
    int entry;
    int aircraft;
    int gas;
  };
  std::vector<Taken> taken;
  for (int k = 0; k < n; ++k) {
    AF_MEMBER& mem = m[k];
    if (mem.type < 0) continue;
    if (!valid_ship(mem.belong_ship_val)) {
      // A member without a valid ship is blanked and skipped, which does not refuse the sector;
      // the other members can still fly.
      mem = AF_MEMBER{-1, -1, {0, 0, 0, 0}, 0, -1};
      continue;
    }
    SHIP_DATA& s = ship_data_get(side, mem.belong_ship_val);
    const int entry = ac_stack_find(mem.type, s.ac);
    const int gas = supply_set() ? mem.total * gas_per_aircraft(side, mem) : 0;
    if (entry < 0 || s.ac[entry].count[0] < mem.total || static_cast<int>(s.get_gasoline()) < gas) {
      for (const Taken& t : taken) {
        SHIP_DATA& back = ship_data_get(side, t.ship);
        back.ac[t.entry].count[0] = static_cast<i16>(back.ac[t.entry].count[0] + t.aircraft);
        back.set_gasoline(static_cast<long long>(back.get_gasoline()) + t.gas);
      }
      takeoff_refused(side, tf.name, sector, mem, slot);
      return;
    }
    s.set_gasoline(static_cast<long long>(s.get_gasoline()) - gas);
    s.ac[entry].count[0] = static_cast<i16>(s.ac[entry].count[0] - mem.total);
    taken.push_back({mem.belong_ship_val, entry, mem.total, gas});
  }
}

// ---- the cycle --------------------------------------------------------------

namespace {

void ship_list_repair(int side, int head) {
  // Bounds the walk, so a list whose links form a ring still ends after SHIP_MAX ships. A negative
  // head repairs nothing.
  int steps = 0;
  for (int s = head; s >= 0 && s < SHIP_MAX && steps < SHIP_MAX; s = ship_link_get(side, s).next, ++steps)
    ac_repair_ship(side, s);
}

}  // namespace

// The three stages must keep this order across all owners. Landing puts the aircraft back into the
// stacks, repair raises the serviceable counts, and the take-off draws on those counts.
void scout_cycle() {
  CampaignState& c = campaign();
  for (int b = 0; b < BASE_MAX; ++b)
    if (base_in_scenario(b, -1)) base_scout_landing(b);
  for (int side = 0; side < SIDES; ++side)
    for (int f = 0; f < TF_MAX; ++f)
      if (c.tf[side][f].exists) fleet_scout_landing(side, f);

  for (int side = 0; side < SIDES; ++side)
    for (int f = 0; f < TF_MAX; ++f) {
      TF_DATA& tf = c.tf[side][f];
      if (!tf.exists) continue;
      tf.acted = 0;
      tf.raid_reported = 0;
      ship_list_repair(side, tf.list_head[KIND_WARSHIP]);
      ship_list_repair(side, tf.list_head[KIND_CARRIER]);
    }
  // Only side 0's submarine fleets are handled in this loop.
  for (int f = 0; f < SF_MAX; ++f) {
    SF_DATA& sf = c.sf[0][f];
    sf.acted = 0;
    ship_list_repair(0, sf.list_head);
  }
  for (int b = 0; b < BASE_MAX; ++b) {
    if (!base_in_scenario(b, -1)) continue;
    BS_DATA& base = bs_data_get(b);
    base.af_sent = 0;
    base.raid_reported = 0;
    ac_repair_base(b);
  }

  // Sectors are manned in number order from the same stock, so when supplies are short the
  // lower-numbered ones are served first.
  for (int b = 0; b < BASE_MAX; ++b)
    if (base_in_scenario(b, -1))
      for (int k = 0; k < SCOUT_SLOT_MAX; ++k) base_scout_part_takeoff(b, k);
  for (int side = 0; side < SIDES; ++side)
    for (int f = 0; f < TF_MAX; ++f)
      for (int k = 0; k < SCOUT_SLOT_MAX; ++k) fleet_scout_part_takeoff(side, f, k);
}

void fleet_scout_end(int side, int fleet) {
  if (fleet < 0 || fleet >= TF_MAX) return;
  // Landing has to come before the clearing, since it reads the members to return their aircraft
  // to the ships.
  fleet_scout_landing(side, fleet);
  scout_clear(side, 1, fleet);
}

void scout_re_set() {
  char text[128];
  std::snprintf(text, sizeof text, "%s(%d):scout_re_set()は未完成 \n", "scout", __LINE__);
  OutputDebugStringA(text);
  MessageBoxA(nullptr, text, "CHECK", MB_OK);
}
