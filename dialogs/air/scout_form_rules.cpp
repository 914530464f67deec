/*
 * Holds the rules for composing, launching and disbanding the search sectors of bases and task
 * forces. A sector's slot refers through oad to a block of entries in the campaign's member pool,
 * and scout_entries gives the usable part of it. Editing a fleet's sector starts with com46s_open,
 * which puts an active sector's aircraft back aboard and keeps a snapshot, and ends with either
 * com46s_decide or com46s_close; the com03_3s functions change one ship's share in between. The
 * decide and refusal functions return null for success, else a text, which is empty when an index
 * or record does not fit.
 */
#include "scout_form_rules.h"

#include <algorithm>
#include <cstdio>

#include "ac_stack.h"
#include "af_equip_rules.h"
#include "af_form_rules.h"
#include "air_formation.h"
#include "campaign_state.h"
#include "scout.h"

namespace {

bool valid_ship(int s) { return s >= 0 && s < SHIP_MAX; }

long long gas_of(const AF_MEMBER& m) { return equ_entry_gas(m); }

// The ship's gasoline grows by the amount, held at what its 12-bit field
// takes; the owner bits beside it stay as they are.
void ship_gas_back(SHIP_DATA& sh, long long amount) {
  // A negative amount counts as nothing, so giving back cannot lower the stock.
  sh.set_gasoline(static_cast<long long>(sh.get_gasoline()) + std::max(amount, 0LL));
}

// Each entry's aircraft back into its origin ship's stacks, with their
// gasoline; entries without an origin ship are skipped.
void back_aboard(int n, AF_MEMBER* m) {
  for (int i = 0; i < n; ++i) {
    if (m[i].type == -1 || !valid_ship(m[i].belong_ship_val)) continue;
    SHIP_DATA& sh = ship_data_get(0, m[i].belong_ship_val);
    ac_stack_add_ready(0, sh.ac, &m[i]);
    ship_gas_back(sh, gas_of(m[i]));
  }
}

void set_entries(SCOUT_SLOT& slot, const std::vector<AF_MEMBER>& entries) {
  MemberPool& pool = campaign().members;
  // The old block goes before the new one is taken, so `entries` must be a copy and not point into
  // the pool; entries_of makes such copies. If no block can be had, the slot is left empty with
  // oad 0.
  pool.release(slot.oad);
  slot.oad = 0;
  slot.count = 0;
  if (entries.empty()) return;
  slot.oad = pool.alloc(entries.size());
  AF_MEMBER* m = pool.get(slot.oad);
  if (m == nullptr) {
    slot.oad = 0;
    return;
  }
  std::copy(entries.begin(), entries.end(), m);
  slot.count = static_cast<u16>(entries.size());
}

std::vector<AF_MEMBER> entries_of(const SCOUT_SLOT& slot) {
  int n = 0;
  const AF_MEMBER* m = scout_entries(slot, &n);
  return m ? std::vector<AF_MEMBER>(m, m + n) : std::vector<AF_MEMBER>{};
}

void set_radius(SCOUT_SLOT& slot) {
  int n = 0;
  const AF_MEMBER* m = scout_entries(slot, &n);
  // The first entry speaks for the whole sector, which holds a single type. An empty slot gets
  // radius 0.
  slot.radius = static_cast<i16>(n > 0 ? scout_radius(m[0].type, m[0].equip_val) : 0);
}

// State 1 when an entry holds a type with aircraft, else -1.
bool mark_active(SCOUT_SLOT& slot) {
  int n = 0;
  const AF_MEMBER* m = scout_entries(slot, &n);
  // Set first, so a sector without aircraft is left inactive when this returns false.
  slot.state = -1;
  for (int i = 0; i < n; ++i)
    if (m[i].type != -1 && m[i].total > 0) slot.state = 1;
  return slot.state == 1;
}

}  // namespace

int scout_radius(int type, int eqd) {
  if (!af_valid_type(type) || eqd < 0 || eqd > 4) return 0;
  // A third of the range in whole numbers, held at the maximum: a range of 1000 gives 333 if the
  // maximum allows it.
  return std::min(ac_type_get(0, type).eqd[eqd].range / 3, SCOUT_RADIUS_MAX);
}

// n is set on every path, to 0 without a block, and is clipped to the block's size so that loops
// stay inside it. The pointer is stale once the slot's block is released.
AF_MEMBER* scout_entries(const SCOUT_SLOT& slot, int* n) {
  AF_MEMBER* m = scout_members(slot);
  *n = m ? static_cast<int>(std::min<std::size_t>(slot.count, campaign().members.size(slot.oad))) : 0;
  return m;
}

void scout_slot_free(SCOUT_SLOT& slot) {
  campaign().members.release(slot.oad);
  slot.oad = 0;
  slot.count = 0;
  slot.state = -1;
  slot.radius = 0;
}

int scout_slot_pack(SCOUT_SLOT& slot) {
  int n = 0;
  AF_MEMBER* m = scout_entries(slot, &n);
  // The packed count is stored back, so later readers stop before the entries that packing
  // dropped.
  slot.count = static_cast<u16>(m ? af_entry_pack(n, m) : 0);
  return slot.count;
}

// The three may be spread over entries: 2 from one ship and 1 from another pass, while a second
// type fails at once.
bool scout_slot_three_of_one(const SCOUT_SLOT& slot) {
  int n = 0;
  const AF_MEMBER* m = scout_entries(slot, &n);
  int type = -1;
  long long total = 0;
  for (int i = 0; i < n; ++i) {
    if (m[i].type == -1) continue;
    if (type != -1 && m[i].type != type) return false;
    type = m[i].type;
    total += m[i].total;
  }
  return type != -1 && total == 3;
}

const char* com03s_click_refusal(const SCOUT_SLOT& slot, int type) {
  int n = 0;
  const AF_MEMBER* m = scout_entries(slot, &n);
  if (n > 0 && m[0].type != type) return "索敵は単一機種３機編成です。";
  if (af_crew_group(type) == 0) return "戦闘機は索敵できません。";
  if (af_category(type) == 11) return "輸送機は索敵できません。";
  return nullptr;
}

const char* com03s_decide(int base, int sector) {
  if (base < 0 || base >= BASE_MAX || sector < 0 || sector >= SCOUT_SLOT_MAX) return "";
  BS_DATA& b = bs_data_get(base);
  SCOUT_SLOT& slot = b.scout[sector];
  int n = 0;
  const AF_MEMBER* m = scout_entries(slot, &n);
  // An empty slot passes this test and gets the other message from mark_active.
  if (n > 0 && m[0].total != 3) return "索敵は単一機種３機編成です。";
  if (!mark_active(slot)) return "編隊が編成されていません。";
  set_radius(slot);
  base_scout_part_takeoff(base, sector);
  ac_stack_pack(b.ac);
  return nullptr;
}

bool com46s_open(rute_set_st* rs, int sector, SCOUT_SNAPSHOT& snap) {
  // Cleared before the checks, so a refused open leaves a snapshot that com46s_close will not
  // restore.
  snap = SCOUT_SNAPSHOT{};
  if (rs->origin < 0 || rs->origin >= TF_MAX || sector < 0 || sector >= SCOUT_SLOT_MAX) return false;
  TF_DATA& tf = campaign().tf[0][rs->origin];
  SCOUT_SLOT& slot = tf.scout[sector];
  // Every sector of the fleet is searched to mark the candidates: bit 0 for a ship in this sector,
  // bit 1 for one in another. A ship serving in both ends with 3.
  for (int i = 0; i < SCOUT_SLOT_MAX; ++i) {
    int n = 0;
    const AF_MEMBER* m = scout_entries(tf.scout[i], &n);
    for (int k = 0; k < n; ++k) {
      if (m[k].type == -1 || m[k].belong_ship_val == -1) continue;
      for (int c = 0; c < rs->ship_num; ++c)
        if (rs->osa[c].ship == m[k].belong_ship_val) rs->osa[c].state |= i == sector ? 1 : 2;
    }
  }
  if (slot.state == 1 && slot.count > 0) {
    int n = 0;
    AF_MEMBER* m = scout_entries(slot, &n);
    if (m == nullptr) return false;
    snap.active = true;
    // Copied before the aircraft go back aboard. The entries also stay in the slot, where the
    // editor can change them without touching the copy.
    snap.entries.assign(m, m + n);
    back_aboard(n, m);
  }
  return true;
}

const char* com46s_decide(rute_set_st* rs, int sector) {
  SCOUT_SLOT* slot = scout_slot_of(rs, sector);
  if (slot == nullptr) return "";
  if (!scout_slot_three_of_one(*slot)) return "索敵は単一機種３機編成です。";
  if (!mark_active(*slot)) return "編隊が編成されていません。";
  set_radius(*slot);
  fleet_scout_part_takeoff(0, rs->origin, sector);
  return nullptr;
}

// The cancelling counterpart of com46s_decide; called after it, this would replace or free the new
// sector.
void com46s_close(rute_set_st* rs, int sector, SCOUT_SNAPSHOT& snap) {
  SCOUT_SLOT* slot = scout_slot_of(rs, sector);
  if (slot == nullptr) return;
  if (snap.active) {
    // The old entries go back and take off again, which balances the return aboard in com46s_open.
    // The snapshot is then spent, so one open allows one close.
    set_entries(*slot, snap.entries);
    snap.entries.clear();
    snap.active = false;
    slot->state = 1;
    set_radius(*slot);
    fleet_scout_part_takeoff(0, rs->origin, sector);
  } else {
    scout_slot_free(*slot);
  }
}

const char* com03_3s_click_refusal(const rute_set_st* rs, const SCOUT_SLOT& slot, int type) {
  if (af_crew_group(type) == 0) return "戦闘機は索敵できません。";
  if (af_category(type) == 11) return "輸送機は索敵できません。";
  int n = 0;
  const AF_MEMBER* m = scout_entries(slot, &n);
  // All entries are compared, not just the first, because several ships can add to the sector and
  // cleared entries may lie between theirs.
  for (int i = 0; i < n; ++i)
    if (m[i].type != -1 && m[i].type != type) return "索敵は単一機種３機編成です。";
  if (const AF_DATA* af = af_of(rs)) {
    int an = 0;
    const AF_MEMBER* am = af_member_array(*af, &an);
    if (!af_type_room_chk(type, am, an)) return "１６機種以上は設定できません。";
  }
  return nullptr;
}

// Returns copies, which outlive changes to the pool. Taken before an edit, they serve as the
// `before` of com03_3s_cancel.
std::vector<AF_MEMBER> scout_ship_entries(const SCOUT_SLOT& slot, int ship) {
  std::vector<AF_MEMBER> out;
  for (const AF_MEMBER& m : entries_of(slot))
    if (m.type != -1 && m.belong_ship_val == ship) out.push_back(m);
  return out;
}

void scout_ship_clear(SCOUT_SLOT& slot, int ship) {
  int n = 0;
  AF_MEMBER* m = scout_entries(slot, &n);
  af_entries_clear_ship(n, m, ship);
  scout_slot_pack(slot);
}

const char* com03_3s_decide(rute_set_st* rs, int candidate, SCOUT_SLOT& slot) {
  scout_slot_pack(slot);
  if (slot.count == 0) return "編隊が編成されていません。";
  if (rs->osa == nullptr || candidate < 0 || candidate >= rs->ship_num) return "";
  const int ship = rs->osa[candidate].ship;
  const bool gives = !scout_ship_entries(slot, ship).empty();
  i32& state = rs->osa[candidate].state;
  // Only bit 0 changes, so the mark for other sectors survives: 2 becomes 3 when the ship gives
  // aircraft, and 3 goes back to 2 when it does not.
  if (gives && (state == 0 || state == 2)) state |= 1;
  if (!gives && (state == 1 || state == 3)) state &= ~1;
  if (valid_ship(ship)) ac_stack_pack(ship_data_get(0, ship).ac);
  return nullptr;
}

void com03_3s_cancel(SCOUT_SLOT& slot, int ship, const std::vector<AF_MEMBER>& before) {
  // Other ships' entries stay as they are now; only this ship's are replaced by its earlier ones,
  // which go to the end of the list.
  std::vector<AF_MEMBER> kept;
  for (const AF_MEMBER& m : entries_of(slot))
    if (m.type != -1 && m.belong_ship_val != ship) kept.push_back(m);
  kept.insert(kept.end(), before.begin(), before.end());
  set_entries(slot, kept);
}

SCOUT_LABEL scout_label(const SCOUT_SLOT& slot, bool left) {
  SCOUT_LABEL l{};
  l.colour = AF_WHITE;
  if (slot.state == 1) {
    // The figure is padded to five places, so 300 gives "  300km:", exactly the 8 cells set below.
    std::snprintf(l.text, sizeof l.text, left ? "%5dkm:" : ":%5dkm", slot.radius);
    l.cells = 8;
  } else if (slot.state == -1) {
    std::snprintf(l.text, sizeof l.text, left ? "0km:" : ":0km");
    l.colour = AF_GREY;
    l.cells = 4;
  }
  return l;
}

void search_disband_base(int base, int sector) {
  if (base < 0 || base >= BASE_MAX || sector < 0 || sector >= SCOUT_SLOT_MAX) return;
  BS_DATA& b = bs_data_get(base);
  SCOUT_SLOT& slot = b.scout[sector];
  int n = 0;
  AF_MEMBER* m = scout_entries(slot, &n);
  // Aircraft, crews and gasoline all go back to the base before the slot is freed, since freeing
  // gives up the entries they are read from.
  for (int i = 0; i < n; ++i) {
    if (m[i].type == -1) continue;
    ac_stack_add_ready(0, b.ac, &m[i]);
    bs_pilot_return(0, &m[i], base);
    bs_stock_add(b, GOODS_GASOLINE, gas_of(m[i]));
  }
  scout_slot_free(slot);
}

void search_disband_fleet(int fleet, int sector) {
  if (fleet < 0 || fleet >= TF_MAX || sector < 0 || sector >= SCOUT_SLOT_MAX) return;
  SCOUT_SLOT& slot = campaign().tf[0][fleet].scout[sector];
  int n = 0;
  AF_MEMBER* m = scout_entries(slot, &n);
  // Each entry returns to its own ship, and no crews are handed back separately. An empty slot
  // gives n = 0, so the null pointer is not read.
  back_aboard(n, m);
  scout_slot_free(slot);
}
