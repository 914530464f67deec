/*
 * Keeps the per-type aircraft lists of ships and bases and moves aircraft from formation members
 * into them. An entry is empty when its type is 255; its seven counts split the aircraft by
 * readiness, and arrivals go to the count that arrival_slot names. ac_stack_pack can move entries,
 * so an index holds only until the next pack or free-slot search. af_land_ship checks category,
 * damage and room before it alters any count, and the fleet functions walk linked ship lists to
 * count aircraft and to tell which kinds can land.
 */
#include "ac_stack.h"

#include <algorithm>
#include <cstdio>

#include "campaign_state.h"
#include "record_hooks.h"
#include "window_message.h"

namespace {

bool holds_aircraft(const AC_STACK& e) { return e.type != 255 && ac_stack_count(e) > 0; }

// Counts are 16-bit: a sum that would wrap stops at the largest count.
i16 count_add(int a, long long b) {
  const long long v = std::clamp<long long>(a + b, -32768, 32767);
  return static_cast<i16>(v);
}

// The readiness count that aircraft arriving from a formation go into.
int arrival_slot(int side, int type) {
  return 3 + static_cast<int>(ac_type_get(side, type).get_ready_offset());
}

bool valid_type(int type) { return type >= 0 && type < AC_TYPE_MAX; }
bool valid_ship(int ship) { return ship >= 0 && ship < SHIP_MAX; }

// Calls f for every ship of a list; a damaged list ends after 1,200 steps.
template <class F>
void walk(int head, int side, F f) {
  for (int s = head, steps = 0; valid_ship(s) && steps < SHIP_MAX; ++steps) {
    // The link is read before f runs, so f may change the ship's own link without losing the walk.
    const int next = ship_link_get(side, s).next;
    f(s);
    s = next;
  }
}

int ship_ac_capacity(int side, int ship) {
  const SHIP_DATA& sh = ship_data_get(side, ship);
  const int cls = static_cast<int>(sh.get_class());
  if (sh.get_ship_type() == KIND_SUBMARINE)
    return cls < SUBM_CLASS_MAX ? static_cast<int>(subm_class_get(side, cls).get_ac_capacity()) : 0;
  return cls < SHIP_CLASS_MAX ? static_cast<int>(ship_class_get(side, cls).get_ac_capacity()) : 0;
}

void report(int side, bool show, const char* text) {
  if (side == 0 && show) WindowMessage(text, 0, 1, nullptr, nullptr);
}

// Landing rules 1-3 by ship kind; merchant ships take any category.
bool category_refused(int side, int ship, int type, bool show) {
  const int kind = static_cast<int>(ship_data_get(side, ship).get_ship_type());
  const int cat = static_cast<int>(ac_type_get(side, type).get_category());
  if (kind == KIND_SUBMARINE && cat != 9) {
    report(side, show, "この機種は潜水艦に着艦できません。");
    return true;
  }
  if (kind == KIND_WARSHIP && cat != 8) {
    report(side, show, "この機種は戦闘艦に着艦できません。");
    return true;
  }
  if (kind == KIND_CARRIER && cat != 2 && cat != 5 && cat != 7 && cat != 12) {
    report(side, show, "この機種は空母に着艦できません。");
    return true;
  }
  return false;
}

}  // namespace

int ac_stack_count(const AC_STACK& entry) { return ac_stack_aircraft(entry); }

int ac_stack_total(const AC_STACK list[AC_STACK_MAX]) {
  int n = 0;
  for (int i = 0; i < AC_STACK_MAX; ++i) n += ac_stack_count(list[i]);
  return n;
}

void ac_stack_clear(AC_STACK& entry) {
  entry.type = 255;
  for (int i = 0; i < 7; ++i) entry.count[i] = 0;
}

// Empty entries are excluded explicitly, so a search for 255 returns -1 and not the first empty
// entry.
int ac_stack_find(int type, const AC_STACK list[AC_STACK_MAX]) {
  for (int i = 0; i < AC_STACK_MAX; ++i)
    if (list[i].type != 255 && list[i].type == type) return i;
  return -1;
}

int ac_stack_find32(int type, const AC_STACK list[AC_STACK_WORK]) {
  for (int i = 0; i < AC_STACK_WORK; ++i)
    if (list[i].type != 255 && list[i].type == type) return i;
  return -1;
}

// Packing comes first because an entry without aircraft may still hold a type. It can move
// entries, so an index the caller found earlier must be looked up again.
int ac_stack_free_slot(AC_STACK list[AC_STACK_MAX]) {
  ac_stack_pack(list);
  for (int i = 0; i < AC_STACK_MAX; ++i)
    if (list[i].type == 255) return i;
  return -1;
}

void ac_stack_pack(AC_STACK list[AC_STACK_MAX]) {
  int to = 0;
  for (int i = 0; i < AC_STACK_MAX; ++i) {
    if (!holds_aircraft(list[i])) {
      ac_stack_clear(list[i]);
      continue;
    }
    // Without this test an entry already in place would be copied onto itself and then cleared.
    if (to != i) {
      list[to] = list[i];
      ac_stack_clear(list[i]);
    }
    ++to;
  }
  // Duplicates are merged into their first entry and nothing is moved up afterwards: types 5, 5, 7
  // end as 5, empty, 7.
  for (int p = 0; p < AC_STACK_MAX - 1; ++p) {
    if (list[p].type == 255) continue;
    for (int q = p + 1; q < AC_STACK_MAX; ++q) {
      if (list[q].type != list[p].type) continue;
      for (int c = 0; c < 7; ++c) list[p].count[c] = count_add(list[p].count[c], list[q].count[c]);
      ac_stack_clear(list[q]);
    }
  }
}

void bs_ac_stack_pack(int base) { ac_stack_pack(bs_data_get(base).ac); }

int ac_stack_trim(AC_STACK& entry, int n) {
  const int excess = ac_stack_count(entry) - n;
  if (excess <= 0) return 0;
  int left = excess;
  // Counts are emptied from 6 down and count 0 pays last. With 10 in count 0, 4 in count 3 and 3
  // in count 6, trimming to 12 has an excess of 5: count 6 gives 3, count 3 gives 2 and count 0
  // keeps its 10.
  for (int c = 6; c >= 1 && left > 0; --c) {
    if (entry.count[c] <= 0) continue;
    const int take = std::min<int>(entry.count[c], left);
    entry.count[c] = static_cast<i16>(entry.count[c] - take);
    left -= take;
  }
  entry.count[0] = count_add(entry.count[0], -left);
  return excess;
}

// Both inputs are packed in place. Entries of b come first in the work list, then those of a join
// the same type or are appended, so the work list must have room for both lists together.
void ac_stack_merge_prune(AC_STACK a[AC_STACK_MAX], AC_STACK b[AC_STACK_MAX],
                          AC_STACK out[AC_STACK_MAX], int side, int is_base, HWND owner) {
  AC_STACK work[AC_STACK_WORK];
  for (auto& e : work) ac_stack_clear(e);
  ac_stack_pack(a);
  ac_stack_pack(b);
  int used = 0;
  for (int i = 0; i < AC_STACK_MAX; ++i)
    if (b[i].type != 255) work[used++] = b[i];
  for (int i = 0; i < AC_STACK_MAX; ++i) {
    if (a[i].type == 255) continue;
    const int w = ac_stack_find32(a[i].type, work);
    if (w < 0) {
      work[used++] = a[i];
      continue;
    }
    // Summed in full width first, so the cap sees the true total.
    int sum[7];
    int total = 0;
    for (int c = 0; c < 7; ++c) total += (sum[c] = work[w].count[c] + a[i].count[c]);
    // The cap applies only to a type found in both lists; the surplus comes off count 6 first, so
    // count 0 is kept longest.
    for (int c = 6; c >= 0 && total > AC_STACK_CAP; --c) {
      const int take = std::min(std::max(sum[c], 0), total - AC_STACK_CAP);
      sum[c] -= take;
      total -= take;
    }
    for (int c = 0; c < 7; ++c) work[w].count[c] = count_add(sum[c], 0);
  }
  // Everything needed is in work by now, so out may be the same array as a or b.
  for (int i = 0; i < AC_STACK_MAX; ++i) ac_stack_clear(out[i]);
  const RecordHooks& hooks = record_hooks();
  // A hook decides what is kept and has to fill out, which is empty at this point. Without one the
  // first AC_STACK_MAX work entries are taken, so types appended from a are the ones to drop out.
  if (side == 0 && hooks.ac_keep_player != nullptr)
    hooks.ac_keep_player(work, out, owner);
  else if (side != 0 && hooks.ac_keep_computer != nullptr)
    hooks.ac_keep_computer(work, out, is_base != 0);
  else
    for (int i = 0; i < AC_STACK_MAX; ++i) out[i] = work[i];
}

namespace {
// Returns the index of the next unused entry, or AC_STACK_MAX when the list is full; without
// members it only packs. Members that are added keep their type and total, so a second call would
// count them again.
int add_members(int side, AC_STACK list[AC_STACK_MAX], int n, AF_MEMBER* members, bool filter,
                int ship) {
  ac_stack_pack(list);
  // Packing leaves merged duplicates as holes among used entries, so the
  // next unused entry is always searched for, never just counted on.
  auto next_free = [&](int from) {
    while (from < AC_STACK_MAX && list[from].type != 255) ++from;
    return from;
  };
  int next = next_free(0);
  if (members == nullptr) return next;
  for (int i = 0; i < n; ++i) {
    AF_MEMBER& m = members[i];
    const int type = m.type;
    if (type == -1 || m.total <= 0) continue;
    if (filter && m.belong_ship_val != ship) continue;
    if (!valid_type(type)) continue;  // a corrupt type names no stack
    int e = ac_stack_find(type, list);
    if (e < 0) {
      if (next >= AC_STACK_MAX) {
        // No entry is left for this type, so the member is emptied and its aircraft are gone;
        // later members of types already listed are still added.
        m.total = 0;
        m.type = -1;
        continue;
      }
      e = next;
      next = next_free(next + 1);
      ac_stack_clear(list[e]);
      list[e].type = static_cast<u8>(type);
    }
    const int slot = arrival_slot(side, type);
    list[e].count[slot] = count_add(list[e].count[slot], m.total);
  }
  return next;
}

}  // namespace

int ac_stack_add_members(int side, AC_STACK list[AC_STACK_MAX], int n, AF_MEMBER* members) {
  return add_members(side, list, n, members, false, -1);
}

int ac_stack_add_members(int side, AC_STACK list[AC_STACK_MAX], int n, AF_MEMBER* members,
                         int ship) {
  return add_members(side, list, n, members, true, ship);
}

namespace {

// Adds a member's total into count `slot` of its type's entry, taking a
// cleared free entry when the type has none. 0 when the list is full.
int add_member(AC_STACK list[AC_STACK_MAX], const AF_MEMBER& member, int slot) {
  int e = ac_stack_find(member.type, list);
  if (e < 0) {
    e = ac_stack_free_slot(list);
    if (e < 0) return 0;
    ac_stack_clear(list[e]);
    list[e].type = static_cast<u8>(member.type);
  }
  list[e].count[slot] = count_add(list[e].count[slot], member.total);
  return 1;
}

bool member_present(const AF_MEMBER* member) { return member != nullptr && valid_type(member->type); }

}  // namespace

// A missing member answers 1 like a success, so 0 means only that the list has no room. The member
// itself is not changed; emptying it is left to the caller.
int ac_stack_add_landed(int side, AC_STACK list[AC_STACK_MAX], AF_MEMBER* member) {
  if (!member_present(member)) return 1;
  return add_member(list, *member, arrival_slot(side, member->type));
}

// These aircraft go into count 0 directly, bypassing the type's ready offset.
int ac_stack_add_ready(int, AC_STACK list[AC_STACK_MAX], AF_MEMBER* member) {
  if (!member_present(member)) return 1;
  return add_member(list, *member, 0);
}

// Has an effect only when the aircrew option is 1. The type's crew group picks fighter or bomber
// crews, and each class is held within 0 to CREW_CAP, the surplus being lost. The member keeps its
// crews, so a second call would add them twice.
void bs_pilot_return(int side, AF_MEMBER* member, int base) {
  if (!member_present(member)) return;
  if (campaign().level.aircrew != 1) return;
  BS_DATA& b = bs_data_get(base);
  const bool bomber = ac_type_get(side, member->type).get_crew_group() != 0;
  for (int c = 0; c < 4; ++c) {
    const long long v = (bomber ? +b.bomber_crew[c] : +b.fighter_crew[c]) + static_cast<long long>(member->by_class[c]);
    const i32 capped = static_cast<i32>(std::clamp<long long>(v, 0, CREW_CAP));
    if (bomber)
      b.bomber_crew[c] = capped;
    else
      b.fighter_crew[c] = capped;
  }
}

namespace {
int formation_stack_list(AC_STACK list[AC_STACK_MAX], int side, int formation, bool filter,
                         int ship) {
  // Cleared before the formation number is tested, so an invalid one leaves an empty list and not
  // old entries.
  for (int i = 0; i < AC_STACK_MAX; ++i) ac_stack_clear(list[i]);
  if (formation < 0 || formation >= AF_MAX) return 0;
  const AF_DATA& af = campaign().af[side_of(side)][formation];
  AF_MEMBER* m = af_members(af);
  // The formation's own count is held to the size the member store gives for af.oad, so a larger
  // count does not run past it.
  const int n = std::min<int>(af.member_count, static_cast<int>(campaign().members.size(af.oad)));
  return add_members(side, list, n, m, filter, ship);
}
}  // namespace

int af_stack_list(AC_STACK list[AC_STACK_MAX], int side, int formation) {
  return formation_stack_list(list, side, formation, false, -1);
}

int af_ship_stack_list(AC_STACK list[AC_STACK_MAX], int formation, int ship) {
  return formation_stack_list(list, 0, formation, true, ship);
}

int oad_stack_list(AC_STACK list[AC_STACK_MAX], int n, AF_MEMBER* members) {
  for (int i = 0; i < AC_STACK_MAX; ++i) ac_stack_clear(list[i]);
  return add_members(0, list, n, members, false, -1);
}

int oad_ship_stack_list(AC_STACK list[AC_STACK_MAX], int n, AF_MEMBER* members, int ship) {
  for (int i = 0; i < AC_STACK_MAX; ++i) ac_stack_clear(list[i]);
  return add_members(0, list, n, members, true, ship);
}

namespace {

// The carrying ships on the lists heads[0 .. count) and the aircraft they
// hold, for the fleet aircraft counts (which always answer 1).
int aircraft_on_lists(int side, const i16* heads, int count, int* sum, int* n) {
  int total = 0, ships = 0;
  for (int k = 0; k < count; ++k)
    walk(heads[k], side, [&](int s) {
      if (ship_ac_capacity(side, s) <= 0) return;
      ++ships;
      total += ac_stack_total(ship_data_get(side, s).ac);
    });
  if (sum) *sum = total;
  if (n) *n = ships;
  return 1;
}

}  // namespace

// A task force's aircraft ride on its carriers and warships.
int tf_aircraft_count(int side, int fleet, int* sum, int* n) {
  // An invalid fleet is passed on as a null head with a count of 0, so no list is walked and both
  // results are 0.
  const bool valid = fleet >= 0 && fleet < TF_MAX;
  return aircraft_on_lists(side, valid ? campaign().tf[side_of(side)][fleet].list_head : nullptr, valid ? 2 : 0, sum,
                           n);
}

int sf_aircraft_count(int side, int fleet, int* sum, int* n) {
  const bool valid = fleet >= 0 && fleet < SF_MAX;
  return aircraft_on_lists(side, valid ? &campaign().sf[side_of(side)][fleet].list_head : nullptr, valid ? 1 : 0, sum,
                           n);
}

int tf_landing_kinds(int side, int fleet) {
  if (fleet < 0 || fleet >= TF_MAX) return 0;
  int mask = 0;
  const TF_DATA& f = campaign().tf[side_of(side)][fleet];
  for (int k = 0; k < 2; ++k)
    walk(f.list_head[k], side, [&](int s) {
      const SHIP_DATA& sh = ship_data_get(side, s);
      // The capacity test has to come before the class lookup: a ship other than a submarine whose
      // class is out of range has capacity 0 and leaves here.
      if (ship_ac_capacity(side, s) <= 0 || sh.get_STATE() > ST_LIGHT) return;
      const int cls = static_cast<int>(sh.get_class());
      const unsigned kind = ship_class_get(side, cls).get_kind();
      if (kind == 0) mask |= 1;
      if (kind == 1) mask |= 2;
    });
  return mask;
}

int sf_landing_kinds(int side, int fleet) {
  if (fleet < 0 || fleet >= SF_MAX) return 0;
  int mask = 0;
  walk(campaign().sf[side_of(side)][fleet].list_head, side, [&](int s) {
    // The value 4 stands apart from the 1 and 2 of tf_landing_kinds. Damage is not looked at here.
    if (ship_ac_capacity(side, s) > 0) mask = 4;
  });
  return mask;
}

// A refusal returns -1 with the ship's aircraft counts and the member unchanged. index is only
// tested for being negative, so the caller must keep it within members. The load is not compared
// with the ship's capacity here; carry_check does that.
int af_land_ship(int ship, int index, AF_MEMBER* members, int n, int side) {
  if (!valid_ship(ship) || members == nullptr || index < 0) return -1;
  AF_MEMBER& m = members[index];
  const int type = m.type;
  if (!valid_type(type)) return -1;
  if (category_refused(side, ship, type, true)) return -1;
  SHIP_DATA& sh = ship_data_get(side, ship);
  if (sh.get_STATE() >= ST_MEDIUM) {
    report(side, true, "中破以上の損害の艦船には着艦できません。");
    return -1;
  }
  int e = ac_stack_find(type, sh.ac);
  if (e < 0) {
    e = ac_stack_free_slot(sh.ac);
    if (e < 0) {
      report(side, true, "１６機種以上着艦できません。");
      return -1;
    }
    ac_stack_clear(sh.ac[e]);
    sh.ac[e].type = static_cast<u8>(type);
  }
  // A member never lands more aircraft than it has.
  n = std::clamp(n, 0, std::max(+m.total, 0));
  const int slot = arrival_slot(side, type);
  sh.ac[e].count[slot] = count_add(sh.ac[e].count[slot], n);
  // A member of 9 asked for 4 keeps 5; asked for 12 it lands 9, reaches 0 and gets type -1, which
  // add_members skips.
  m.total -= n;
  if (m.total == 0) m.type = -1;
  return 0;
}

int af_land_chk(int ship, int type, int side, int show) {
  if (!valid_ship(ship) || !valid_type(type)) return -1;
  const bool shown = show == 1;
  if (category_refused(side, ship, type, shown)) return -1;
  SHIP_DATA& sh = ship_data_get(side, ship);
  // A free entry is looked for only when the type has none yet. That search packs the ship's list,
  // so even a check can reorder it.
  if (ac_stack_find(type, sh.ac) < 0 && ac_stack_free_slot(sh.ac) < 0) {
    report(side, shown, "１６機種以上着艦できません。");
    return -1;
  }
  if (sh.get_STATE() >= ST_MEDIUM) {
    report(side, shown, "中破以上の損害の艦船には着艦できません。");
    return -1;
  }
  return 0;
}

// Answers 1 when the side 0 ship can take no more aircraft, whether for a bad number, an empty
// record, damage or a full load. With capacity 24 it gives 0 at 23 aboard and 1 at 24.
int carry_check(int ship) {
  if (!valid_ship(ship)) return 1;
  const SHIP_DATA& sh = ship_data_get(0, ship);
  if (sh.get_ship_type() == KIND_EMPTY) {
    char text[64];
    std::snprintf(text, sizeof text, "jap_ship[%d].type == NG", ship);
    MessageBoxA(nullptr, text, "carry_check()", MB_OK);
    return 1;
  }
  if (sh.get_STATE() >= ST_MEDIUM) return 1;
  return ac_stack_total(sh.ac) >= ship_ac_capacity(0, ship) ? 1 : 0;
}
