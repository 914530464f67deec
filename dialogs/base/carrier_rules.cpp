/*
 * Carries out the carrier dialogs' work on stacks, formations and crews. Com60Work copies a ship's
 * and a base's stacks in Begin, shifts aircraft between the two panes with Asking and Move, and
 * writes them back only in Commit, so dropping the object cancels the setting. The landing and
 * aircrew functions instead work directly on the campaign tables. Aircraft deletion copies the
 * typed stacks into marked items, then writes the unmarked ones out. An entry of type 255 is empty
 * throughout.
 */
#include "carrier_rules.h"

#include <algorithm>

#include "ac_stack.h"
#include "formation_landing.h"
#include "air_formation.h"
#include "campaign_state.h"
#include "dlg_kit.h"
#include "ship_list.h"

namespace {

bool valid_type(int type) { return type >= 0 && type < AC_TYPE_MAX; }

// In a packed list this index is also the number of stacks, which is how Rows uses it.
int first_empty(const AC_STACK list[AC_STACK_MAX]) {
  for (int i = 0; i < AC_STACK_MAX; ++i)
    if (list[i].type == 255) return i;
  return -1;
}

// The entry of the type in the list, else its first empty entry (given the
// type); -1 when neither.
int entry_for(AC_STACK list[AC_STACK_MAX], int type) {
  int e = ac_stack_find(type, list);
  if (e >= 0) return e;
  e = first_empty(list);
  if (e >= 0) {
    // Cleared first so that counts left in the empty entry are not taken over by the new type.
    ac_stack_clear(list[e]);
    list[e].type = static_cast<u8>(type);
  }
  return e;
}

}  // namespace

// The ship type picks the class table; a ship or class out of range has capacity 0 and so takes no
// aircraft.
int ship_aircraft_capacity(int ship) {
  if (ship < 0 || ship >= SHIP_MAX) return 0;
  const SHIP_DATA& s = ship_data_get(0, ship);
  const int cls = static_cast<int>(s.get_class());
  if (s.get_ship_type() == KIND_SUBMARINE)
    return cls < SUBM_CLASS_MAX ? static_cast<int>(subm_class_get(0, cls).get_ac_capacity()) : 0;
  return cls < SHIP_CLASS_MAX ? static_cast<int>(ship_class_get(0, cls).get_ac_capacity()) : 0;
}

// ---- the carried-aircraft list -------------------------------------------------------

int carry_stack_count(const SHIP_DATA& ship) {
  // An entry without a type still counts while count[0] is above 0, so this can exceed the number
  // of typed stacks.
  int n = 0;
  while (n < AC_STACK_MAX && (ship.ac[n].type != 255 || ship.ac[n].count[0] > 0)) ++n;
  return n;
}

// Rows are 18 high and share their edges; the first match wins, so y = 80 is row 0 and y = 81 is
// row 1.
int carry_hit_test(int x, int y, int rows) {
  if (x < 5 || x > 466) return -1;
  for (int k = 0; k < rows; ++k)
    if (y >= 62 + 18 * k && y <= 80 + 18 * k) return k;
  return -1;
}

// The picture already has room for one row, so 3 stacks add 36 and 0 or 1 add nothing.
int carry_client_height(int picture_height, int stacks) { return picture_height + 18 * std::max(0, stacks - 1); }

// ---- landing --------------------------------------------------------------------------

std::vector<LandingShip> landing_ship_list(int kind, int fleet) {
  std::vector<int> ships;
  if (kind == 0 && fleet >= 0 && fleet < TF_MAX) {
    const TF_DATA& t = campaign().tf[0][fleet];
    // Carriers are listed first and without a capacity test; warships and submarines only when
    // they can hold aircraft.
    ships = list_ships(t.list_head[KIND_CARRIER], 0);
    for (int s : list_ships(t.list_head[KIND_WARSHIP], 0))
      if (ship_aircraft_capacity(s) > 0) ships.push_back(s);
  } else if (kind == 1 && fleet >= 0 && fleet < SF_MAX) {
    for (int s : list_ships(campaign().sf[0][fleet].list_head, 0))
      if (ship_aircraft_capacity(s) > 0) ships.push_back(s);
  }
  std::vector<LandingShip> out;
  for (int s : ships) {
    // Packs the ship's real stacks in the table, before carry_check looks at the ship.
    ac_stack_pack(ship_data_get(0, s).ac);
    out.push_back({s, carry_check(s)});
  }
  return out;
}

COLORREF landing_row_colour(int ship, int full) {
  const int state = static_cast<int>(ship_data_get(0, ship).get_STATE());
  if (full) return state >= ST_MEDIUM ? kDlgRed : kDlgGrey;
  return state == ST_LIGHT ? kDlgCyan : kDlgWhite;
}

// With capacity 20, 15 aboard and 8 in the air the answer is 5. A ship holding more than its
// capacity gives 0, not a negative number.
int landing_max(int ship, int total) {
  const int room = std::max(0, ship_aircraft_capacity(ship) - ac_stack_total(ship_data_get(0, ship).ac));
  return std::max(0, std::min(total, room));
}

// True as soon as one typed entry has its home ship in the list; a formation without an entry
// array gives false.
bool landing_origin_listed(const std::vector<LandingShip>& list, int formation) {
  int n = 0;
  const AF_MEMBER* m = af_member_array(af_data_get(0, formation), &n);
  for (int i = 0; m && i < n; ++i)
    for (const LandingShip& l : list)
      if (m[i].type >= 0 && m[i].belong_ship_val == l.ship) return true;
  return false;
}

void landing_give_up(int formation) {
  int n = 0;
  const AF_MEMBER* m = af_member_array(af_data_get(0, formation), &n);
  for (int i = 0; m && i < n; ++i) af_member_lost(0, m[i]);
}

// Packs the formation's entries in place and stores the new count, so entry indices taken before
// the call may no longer fit. Without an array the stored count is left alone.
int landing_entries(int formation) {
  AF_DATA& af = af_data_get(0, formation);
  int n = 0;
  AF_MEMBER* m = af_member_array(af, &n);
  if (!m) return 0;
  af.member_count = static_cast<u16>(af_entry_pack(n, m));
  return af.member_count;
}

// ---- carrier aircraft setting -----------------------------------------------------------

bool com60_fits(int type, int ship_kind) {
  // Keeps type 255 and other values outside the table from reaching the type lookup.
  if (!valid_type(type)) return false;
  const int cat = static_cast<int>(ac_type_get(0, type).get_category());
  switch (cat) {
    // In category 4 only type 36 may go on a carrier.
    case 4: return ship_kind == KIND_CARRIER && type == 36;
    case 8: return ship_kind == KIND_WARSHIP;
    case 9: return ship_kind == KIND_SUBMARINE;
    case 10:
    case 11: return false;
    default: return cat <= 12 && ship_kind == KIND_CARRIER;
  }
}

// Asking and Move both use this test, so the limit offered and the crews charged follow the same
// rule. Type 36 needs none on any ship, and categories 0, 1, 3 and 6 need none on a carrier.
bool com60_needs_crew(int type, int ship_kind) {
  if (!valid_type(type)) return false;
  if (type == 36) return false;
  const int cat = static_cast<int>(ac_type_get(0, type).get_category());
  return !(ship_kind == KIND_CARRIER && (cat == 0 || cat == 1 || cat == 3 || cat == 6));
}

void Com60Work::Begin(int ship_index, int base_index) {
  ship = ship_index;
  base = base_index;
  const SHIP_DATA& s = ship_data_get(0, ship);
  const BS_DATA& b = bs_data_get(base);
  ship_kind = static_cast<int>(s.get_ship_type());
  capacity = ship_aircraft_capacity(ship);
  for (int i = 0; i < AC_STACK_MAX; ++i) {
    pane[0][i] = s.ac[i];
    pane[1][i] = b.ac[i];
  }
  // Index 3 holds the level 4 crews, the only ones this setting draws on. Without the aircrew
  // option both pools are 0 and are not consulted.
  aircrew = campaign().level.aircrew == 1;
  fighters = aircrew ? b.fighter_crew[3] : 0;
  bombers = aircrew ? b.bomber_crew[3] : 0;
}

int Com60Work::Rows(int p) const {
  const int e = first_empty(pane[p]);
  return e < 0 ? AC_STACK_MAX : e;
}

bool Com60Work::Clickable(int p, int entry, int column) const {
  if (p < 0 || p > 1 || entry < 0 || entry >= Rows(p) || column < 0 || column > 6) return false;
  const AC_STACK& s = pane[p][entry];
  return com60_fits(s.type, ship_kind) && s.count[column] >= 1;
}

int Com60Work::ShipAircraft() const { return ac_stack_total(pane[0]); }

Com60Work::Ask Com60Work::Asking(int p, int entry, int column) const {
  Ask a;
  if (!Clickable(p, entry, column)) return a;
  const AC_STACK& s = pane[p][entry];
  const int other = 1 - p;
  // A stack of the same type on the other side is enough; a free entry is needed only for a new
  // type.
  const bool room = ac_stack_find(s.type, pane[other]) >= 0 || first_empty(pane[other]) >= 0;
  if (p == 0) {
    if (!room) {
      a.refusal = "根拠地に空きが有りません。";
      return a;
    }
    // Towards the base the whole column may go, as no capacity or crew limit applies.
    a.start = a.maximum = s.count[column];
    return a;
  }
  const int free_room = capacity - ShipAircraft();
  if (!room || free_room < 1) {
    a.refusal = "船に空きが有りません。";
    return a;
  }
  int m = s.count[column];
  if (aircrew && com60_needs_crew(s.type, ship_kind)) {
    const bool bomber = ac_type_get(0, s.type).get_crew_group() != 0;
    const int pool = bomber ? bombers : fighters;
    if (pool <= 0) {
      a.refusal = bomber ? "レベル４の爆撃機搭乗員がいません。" : "レベル４の戦闘機搭乗員がいません。";
      return a;
    }
    m = std::min(m, pool);
  }
  // The smallest of stock, crews and room wins: 9 in the column, 6 crews and 4 free places give
  // min(9, 6) = 6, then 4.
  m = std::min(m, free_room);
  a.start = a.maximum = m;
  return a;
}

// Checks stock and capacity again but not the crew pool, so v must stay within the maximum from
// Asking. False leaves both panes as they were.
bool Com60Work::Move(int p, int entry, int column, int v) {
  if (v <= 0 || !Clickable(p, entry, column)) return false;
  AC_STACK& from = pane[p][entry];
  if (from.count[column] < v) return false;
  if (p == 1 && ShipAircraft() + v > capacity) return false;
  // Copied because packing below can move another stack into the place `from` refers to, while the
  // crew step still needs the type moved.
  const int type = from.type;
  // Comes after the other tests because it may claim an empty entry for the type.
  const int to = entry_for(pane[1 - p], type);
  if (to < 0) return false;
  pane[1 - p][to].count[column] = static_cast<i16>(pane[1 - p][to].count[column] + v);
  from.count[column] = static_cast<i16>(from.count[column] - v);
  ac_stack_pack(pane[p]);
  if (aircrew && com60_needs_crew(type, ship_kind)) {
    int& pool = ac_type_get(0, type).get_crew_group() != 0 ? bombers : fighters;
    // Aircraft put ashore give their crews back, up to CREW_CAP; aircraft taken aboard use them
    // up.
    pool = p == 0 ? std::min(CREW_CAP, pool + v) : pool - v;
  }
  return true;
}

// Overwrites both stack lists whole, so changes made to them in the tables since Begin are lost.
void Com60Work::Commit() const {
  SHIP_DATA& s = ship_data_get(0, ship);
  BS_DATA& b = bs_data_get(base);
  for (int i = 0; i < AC_STACK_MAX; ++i) {
    s.ac[i] = pane[0][i];
    b.ac[i] = pane[1][i];
  }
  // Without the option the pools are 0, and writing them would wipe out the base's crews.
  if (aircrew) {
    b.fighter_crew[3] = fighters;
    b.bomber_crew[3] = bombers;
  }
}

// ---- aircrew transport ----------------------------------------------------------------------

void com07_flying(int formation, int out[2][4]) {
  for (int k = 0; k < 2; ++k)
    for (int l = 0; l < 4; ++l) out[k][l] = 0;
  int n = 0;
  const AF_MEMBER* m = af_member_array(af_data_get(0, formation), &n);
  for (int i = 0; m && i < n; ++i) {
    if (!valid_type(m[i].type)) continue;
    const unsigned group = ac_type_get(0, m[i].type).get_crew_group();
    if (group > 1) continue;
    for (int l = 0; l < 4; ++l) out[group][l] += m[i].by_class[l];
  }
}

int com07_cell_max(int formation, int base, int kind, int level, const int flying[2][4]) {
  const AF_DATA& af = af_data_get(0, formation);
  const BS_DATA& b = bs_data_get(base);
  // Crews flying the formation's own aircraft cannot also be passengers, so they come off the
  // base's number first.
  const long long spare = static_cast<long long>(kind == 0 ? b.fighter_crew[level] : b.bomber_crew[level]) -
                          flying[kind][level];
  long long others = 0;
  for (int l = 0; l < 4; ++l) others += static_cast<long long>(af.fighter_crew[l]) + af.bomber_crew[l];
  // The input replaces the cell, so its own value is free room again.
  others -= kind == 0 ? af.fighter_crew[level] : af.bomber_crew[level];
  // With trans_cap 30, 25 passengers in all and 8 in this cell, the others are 17 and the room is
  // 13. If the base can spare 8, the maximum is 8.
  const long long room = af.trans_cap - others;
  return static_cast<int>(std::max(0LL, std::min(spare, room)));
}

// Writes the formation's cell only; the base's crews are not reduced here.
void com07_cell_set(int formation, int kind, int level, int value) {
  AF_DATA& af = af_data_get(0, formation);
  (kind == 0 ? af.fighter_crew[level] : af.bomber_crew[level]) = value;
}

// ---- aircraft deletion -------------------------------------------------------------------

int comnew1_items(const AC_STACK work[32], COMNEW1_ITEM items[32]) {
  int n = 0;
  for (int i = 0; i < 32; ++i) {
    if (work[i].type == 255) continue;
    items[n].deleted = 0;
    items[n].stack = work[i];
    ++n;
  }
  return n;
}

// comnew1_write takes at most 16 stacks, so this count tells whether all the kept ones will fit.
int comnew1_kept(const COMNEW1_ITEM* items, int n) {
  int k = 0;
  for (int i = 0; i < n; ++i)
    if (items[i].deleted == 0) ++k;
  return k;
}

void comnew1_write(const COMNEW1_ITEM* items, int n, AC_STACK out[AC_STACK_MAX]) {
  int o = 0;
  for (int i = 0; i < n && o < AC_STACK_MAX; ++i)
    if (items[i].deleted == 0) out[o++] = items[i].stack;
  // Empties the remaining entries so that none of the list's former stacks survive behind the kept
  // ones.
  for (; o < AC_STACK_MAX; ++o) ac_stack_clear(out[o]);
}
