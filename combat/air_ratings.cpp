/*
 * Rates the fighting power, strike load and anti-aircraft strength of one side's forces, and rolls
 * the aircraft losses of an air combat. Ratings and loss engines reach a formation through the
 * same bounded member lookup, and an entry whose type is out of range adds nothing to either. A
 * loss engine builds its table first, then rolls member by member and class by class, lowering the
 * members in place and raising the campaign's loss records as it goes. Ratings read after a combat
 * therefore show the survivors, while the table keeps the state before it.
 */
#include "air_ratings.h"

#include <algorithm>
#include <new>

#include "battle_log.h"
#include "campaign_state.h"
#include "platform/win32.h"
#include "random.h"
#include "air_formation.h"
#include "strength.h"

namespace {

bool valid_type(int type) { return type >= 0 && type < AC_TYPE_MAX; }

// The weapon value of the member's current loadout; 0 without one.
int weapon_of(int side, const AF_MEMBER& m) {
  // Both indexes are checked here, since an emptied member has type -1 and eqd is read only for
  // loadouts 0 to 4. A nonzero result thus tells callers that type and loadout are usable.
  if (!valid_type(m.type) || m.equip_val < 0 || m.equip_val > 4) return 0;
  return ac_type_get(side, m.type).eqd[m.equip_val].weapon;
}

// Kind 2 looks at the loadout and not at the crew, so one member can count under kind 2 as well as
// under 0 or 1. The kinds must not be added up as a total.
bool of_kind(int side, const AF_MEMBER& m, int kind) {
  if (!valid_type(m.type)) return false;
  const AC_TYPE& t = ac_type_get(side, m.type);
  switch (kind) {
    case 0: return t.get_crew_group() == 0;
    case 1: return t.get_crew_group() == 1;
    case 2: return weapon_of(side, m) != 0;
    default: return false;
  }
}

// The formation's member array and how many entries may be read.
AF_MEMBER* members_of(int side, int formation, int* n) {
  *n = 0;
  // A bad index or a missing member array leaves n at 0, so callers can loop over the result
  // without testing the pointer. Otherwise n is capped by the size the member pool reports.
  if (formation < 0 || formation >= AF_MAX) return nullptr;
  const AF_DATA& f = campaign().af[side_of(side)][formation];
  AF_MEMBER* m = af_members(f);
  if (m == nullptr) return nullptr;
  *n = static_cast<int>(std::min<std::size_t>(f.member_count, campaign().members.size(f.oad)));
  return m;
}

int attack_of(const AC_TYPE& t, int flag) {
  return static_cast<int>(flag == 0 ? t.get_atk_fighter() : t.get_atk_bomber());
}

// One lost aircraft of skill class c into both loss records of the side.
void count_loss(int side, const AC_TYPE& t, int c) {
  for (LOSS_STAT& st : campaign().loss[side_of(side)]) {
    const unsigned cat = t.get_category();
    // A category of 13 or above has no counter and is skipped, but the crew is still counted
    // below.
    if (cat < 13) ++st.aircraft[cat];
    if (t.get_crew_group() == 0)
      ++st.fighter_crew[c];
    else
      ++st.bomber_crew[c];
  }
}

// Rolls `rolls` aircraft of class c of the member against threshold T;
// returns the losses (already taken off the member and counted).
int roll_class(int side, AF_MEMBER& m, int c, int rolls, int hit, int threshold, int member = 0,
               const AirLossHook* hook = nullptr) {
  // The type is looked up once, before the rolls; callers set an emptied member's type to -1 only
  // after all four classes are done.
  const AC_TYPE& t = ac_type_get(side, m.type);
  int lost = 0;
  for (int i = 0; i < rolls; ++i) {
    const int r1 = btl_draw("air hit", 100);
    if (r1 >= hit) continue;
    const int r2 = btl_draw("air loss", 40);
    // A draw equal to the threshold survives: with threshold 11, a draw of 11 spares the aircraft
    // and 12 destroys it.
    if (r2 <= threshold) continue;
    // Class count and total fall together, because the engines test the total to decide that a
    // member is empty.
    m.by_class[c] = m.by_class[c] - 1;
    m.total = m.total - 1;
    count_loss(side, t, c);
    ++lost;
    btl_log("  aircraft lost: side %d member %d class %d", side_of(side), member, c);
    // The hook runs after the counts are lowered, so a redraw from it shows the loss. An empty
    // function is skipped, as calling one would throw.
    if (hook != nullptr && *hook) (*hook)(member);
  }
  return lost;
}

// The new table of this run, or false after the allocation failure was
// reported (the table is then empty and the game is told to quit).
bool table_new(std::vector<AIR_LOSS_ROW>& table, int rows, const char* error) {
  // Swapping with a temporary frees the last run's memory before the new rows are allocated;
  // clear() would keep the capacity.
  std::vector<AIR_LOSS_ROW>().swap(table);
  try {
    table.resize(static_cast<std::size_t>(rows));
  } catch (const std::bad_alloc&) {
    std::vector<AIR_LOSS_ROW>().swap(table);
    OutputDebugStringA(error);
    MessageBoxA(GetActiveWindow(), error, "ERROR", MB_OK);
    // This only posts the quit message and control returns to the engine, which reports 0 losses
    // without a roll.
    PostQuitMessage(-1);
    return false;
  }
  return true;
}

int state_factor(unsigned state) {
  static constexpr int factor[4] = {100, 75, 50, 25};
  return state < 4 ? factor[state] : 0;
}

// Saturates at the 16-bit limits, so a large sum cannot wrap to a negative strength.
i16 to_i16(long long v) { return static_cast<i16>(std::clamp<long long>(v, -32768, 32767)); }

}  // namespace

int oad_ac_count(int side, int n, const AF_MEMBER* members, int kind) {
  int sum = 0;
  for (int i = 0; members != nullptr && i < n; ++i)
    if (of_kind(side, members[i], kind)) sum += members[i].total;
  return sum;
}

int af_ac_count(int formation, int kind, int side) {
  int n = 0;
  const AF_MEMBER* m = members_of(side, formation, &n);
  return oad_ac_count(side, n, m, kind);
}

int af_air_power(int formation, int kind, int flag, int side) {
  if (kind != 0 && kind != 1) return 0;
  int n = 0;
  const AF_MEMBER* m = members_of(side, formation, &n);
  int sum = 0;
  for (int i = 0; i < n; ++i) {
    if (!of_kind(side, m[i], kind)) continue;
    const int a = attack_of(ac_type_get(side, m[i].type), flag);
    // With attack 10, three aircraft of class 2 give (10 + 2 + 1) * 3 = 39 for fighter crews and
    // 10 * 3 = 30 for bomber crews.
    for (int c = 0; c < 4; ++c) sum += (kind == 0 ? a + c + 1 : a) * m[i].by_class[c];
  }
  return sum;
}

int oad_air_power(int type, int flag, const int counts[4], int side) {
  if (!valid_type(type)) return 0;
  const int a = attack_of(ac_type_get(side, type), flag);
  int sum = 0;
  for (int c = 0; c < 4; ++c) sum += (a + c + 1) * counts[c];
  return sum;
}

int oad_strike_power(int side, int n, const AF_MEMBER* members) {
  int sum = 0;
  for (int i = 0; members != nullptr && i < n; ++i) {
    const int w = weapon_of(side, members[i]);
    // Skipping weapon 0 also keeps invalid types and loadouts away from the lookups below.
    if (w == 0) continue;
    const AC_TYPE& t = ac_type_get(side, members[i].type);
    sum += w * t.eqd[members[i].equip_val].weapon_count * members[i].total;
  }
  return sum;
}

int af_strike_power(int formation, int side) {
  int n = 0;
  const AF_MEMBER* m = members_of(side, formation, &n);
  return oad_strike_power(side, n, m);
}

int air_combat_calc(int formation, int hit, int mode, int side, std::vector<AIR_LOSS_ROW>& table) {
  return air_combat_calc(formation, hit, mode, side, table, AirLossHook());
}

int air_combat_calc(int formation, int hit, int mode, int side, std::vector<AIR_LOSS_ROW>& table,
                    const AirLossHook& on_loss) {
  int n = 0;
  AF_MEMBER* m = members_of(side, formation, &n);
  // Allocation comes before the first roll, so a failure leaves the formation untouched.
  if (!table_new(table, n, "空戦処理メモリ確保エラー(1)")) return 0;
  int lost = 0;
  for (int i = 0; i < n; ++i) {
    AF_MEMBER& mb = m[i];
    AIR_LOSS_ROW& row = table[static_cast<std::size_t>(i)];
    // Copied before the rolls, so the row keeps the type even when the member is emptied and
    // marked -1. Members that the mode does not admit get a row too, with 0 lost.
    row = AIR_LOSS_ROW{mb.type, mb.total, 0, mb.equip_val};
    if (!valid_type(mb.type)) continue;
    const AC_TYPE& t = ac_type_get(side, mb.type);
    const bool admitted = (mode == 0 || mode == 1) ? t.get_crew_group() == 0
                          : mode == 2              ? t.get_crew_group() == 1
                          : mode == 3              ? weapon_of(side, mb) != 0
                                                   : false;
    if (!admitted) continue;
    for (int c = 0; c < 4; ++c) {
      const int count = mb.by_class[c];
      if (count == 0) continue;
      // Defence 5 and class 3 give 5 + 6 + 2 = 13 in mode 0, so higher classes survive more draws.
      // In modes 2 and 3 the same defence gives 10 for every class.
      const int threshold = mode == 0   ? static_cast<int>(t.get_defence1()) + 2 * c + 2
                            : mode == 1 ? static_cast<int>(t.get_defence2()) + 2 * c + 2
                                        : 2 * static_cast<int>(t.get_defence1());
      const int l = roll_class(side, mb, c, count, hit, threshold, i, &on_loss);
      row.lost += l;
      lost += l;
    }
    if (mb.total == 0) mb.type = -1;
  }
  af_empty_reset(formation, side);
  return lost;
}

int air_combat_calc_engaged(int formation, int hit, int flag, int n, int engaged[][4], int side,
                            std::vector<AIR_LOSS_ROW>& table) {
  int count = 0;
  AF_MEMBER* m = members_of(side, formation, &count);
  if (!table_new(table, count, "空戦処理メモリ確保エラー(2)")) return 0;
  // Members beyond the first n are not rolled, but the next loop still gives them rows, so the
  // table matches the formation entry for entry.
  const int walk = std::min(n, count);
  for (int i = walk; i < count; ++i)
    table[static_cast<std::size_t>(i)] = AIR_LOSS_ROW{m[i].type, m[i].total, 0, m[i].equip_val};
  int lost = 0;
  for (int i = 0; i < walk; ++i) {
    AF_MEMBER& mb = m[i];
    AIR_LOSS_ROW& row = table[static_cast<std::size_t>(i)];
    row = AIR_LOSS_ROW{mb.type, mb.total, 0, mb.equip_val};
    if (!valid_type(mb.type)) continue;
    const AC_TYPE& t = ac_type_get(side, mb.type);
    const int defence = static_cast<int>(flag == 0 ? t.get_defence1() : t.get_defence2());
    for (int c = 0; c < 4; ++c) {
      // Never more rolls than the class has aircraft, whatever the caller
      // passed, so no count goes below zero.
      const int rolls = std::min(engaged[i][c], static_cast<int>(mb.by_class[c]));
      if (rolls <= 0) continue;
      const int l = roll_class(side, mb, c, rolls, hit, defence + 2 * c + 2, i);
      // The caller gets back the aircraft still engaged. With 6 engaged but 4 in the class, 4 are
      // rolled; one loss leaves 5 engaged and 3 in the class.
      engaged[i][c] -= l;
      row.lost += l;
      lost += l;
    }
    if (mb.total == 0) mb.type = -1;
  }
  af_empty_reset(formation, side);
  return lost;
}

i16 anchor_aa_get(int base, int side) {
  if (base < 0 || base >= BASE_MAX) return 0;
  const BS_DATA& b = bs_data_get(base);
  long long sum = 0;
  for (int list = 0; list < 3; ++list) {
    int ship = b.list_head[list];
    // One pass over the table at most, so a looping list still ends.
    for (int steps = 0; ship >= 0 && ship < SHIP_MAX && steps < SHIP_MAX; ++steps) {
      const SHIP_DATA& s = ship_data_get(side, ship);
      const int aa = static_cast<int>(ship_class_get(side, static_cast<int>(s.get_class())).get_aa());
      // Each ship's share is rounded down on its own: anti-aircraft 5 in state 1 adds 5 * 75 / 100
      // = 3.
      sum += aa * state_factor(s.get_STATE()) / 100;
      ship = ship_link_get(side, ship).next;
    }
  }
  if (side_of(side) == 0) {
    for (int f = 0; f < TF_MAX; ++f) {
      const TF_DATA& tf = campaign().tf[0][f];
      if (tf.exists == 1 && tf.port == base) sum += tf_aa_get(f, 0);
    }
  }
  return to_i16(sum);
}

i16 bs_aa_get(int base) {
  if (base < 0 || base >= BASE_MAX) return 0;
  const BS_DATA& b = bs_data_get(base);
  const int side = bs_side(b);
  // Ship sum 100 and 5 troops give 140; a tech value of 15 counts as tenths and makes it 210. The
  // strength is clamped before the multiplication and again after it.
  const i16 strength = to_i16(static_cast<long long>(anchor_aa_get(base, side)) + 8 * b.troops[0]);
  return to_i16(strength * tech_level_value(1, side) / 10);
}
