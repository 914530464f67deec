/*
 * Holds the rules behind the management lists: which bases, fleets and ships appear, how bases are
 * sorted, and the figures and texts of a row. The functions read campaign records and return plain
 * values without drawing. Base sorting runs from base_list_sort through file-level settings to
 * compare_bases, which asks base_sort_key for the figure in the chosen tab and column. Ship totals
 * go through walk, which follows a chain of ship links.
 */
#include "list_rules.h"

#include <algorithm>

#include "campaign_state.h"
#include "helpers.h"
#include "map_hit.h"
#include "scout.h"
#include "sheet_rules.h"
#include "ship_list.h"
#include "strength.h"

namespace {

long long crews(const i32 (&c)[4]) {
  long long s = 0;
  for (int i = 0; i < 4; ++i) s += c[i];
  return s;
}

// Every ship of a list, in list order.
template <typename F>
void walk(int head, int side, F f) {
  // The guard stops after SHIP_MAX ships, so a chain that loops back on itself still ends. The
  // link is read after f has run, so f must leave the ship's link intact.
  for (int s = head, guard = 0; s >= 0 && s < SHIP_MAX && guard < SHIP_MAX; ++guard) {
    f(s);
    s = ship_link_get(side, s).next;
  }
}

int list_count_of(int head) { return head < 0 ? 0 : list_count(head, 0); }

// Submarines and surface ships look up their size in separate class tables; a class number beyond
// its table counts as size 0.
int class_size(int side, int ship) {
  const SHIP_DATA& sh = ship_data_get(side, ship);
  const int cls = static_cast<int>(sh.get_class());
  if (sh.get_ship_type() == KIND_SUBMARINE) return cls < SUBM_CLASS_MAX ? subm_class_get(side, cls).size : 0;
  return cls < SHIP_CLASS_MAX ? ship_class_get(side, cls).size : 0;
}

// Keys above every figure: stocks reach 999,999, sums stay far below.
constexpr long long kTop = 1000000000LL;

// The comparison is a plain function pointer and cannot carry tab, column or direction, so
// base_list_sort leaves them here. They must be set before compare_bases is used.
int g_sort_tab = 0;
int g_sort_column = 0;
int g_sort_direction = 0;

int compare_bases(int left, int right) {
  const long long a = base_sort_key(g_sort_tab, g_sort_column, left);
  const long long b = base_sort_key(g_sort_tab, g_sort_column, right);
  // A negative result makes the sort swap the pair, so direction 0 puts the largest key first and
  // any other value the smallest. The difference is reduced to -1, 0 or 1 because a long long may
  // not fit the int result.
  const long long d = g_sort_direction == 0 ? a - b : b - a;
  return d < 0 ? -1 : d > 0 ? 1 : 0;
}

}  // namespace

// Fills bases in ascending number order, so the caller's array needs room for as many as BASE_MAX
// entries. side_flag 0 keeps nation 0 without kind 4; any other value keeps the other nations
// without kind 3.
void base_list_build(int* count, int* bases, int side_flag) {
  int n = 0;
  const int used = std::min(campaign().base_count, BASE_MAX);
  for (int b = 0; b < used; ++b) {
    const BS_DATA& bs = bs_data_get(b);
    if (!base_in_scenario(b, -1)) continue;
    const bool keep = side_flag == 0 ? bs.nation == 0 && bs.kind != 4 : bs.nation != 0 && bs.kind != 3;
    if (keep) bases[n++] = b;
  }
  *count = n;
}

// Swaps neighbours until a pass changes nothing. Equal entries are not swapped, so they keep their
// earlier order. Keys 3, 7, 5 become 7, 5, 3 with direction 0.
void list_bubble_sort(int* bases, int count, int (*compare)(int, int)) {
  if (count < 2) return;
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 0; i + 1 < count; ++i) {
      if (compare(bases[i], bases[i + 1]) < 0) {
        std::swap(bases[i], bases[i + 1]);
        swapped = true;
      }
    }
  }
}

// Columns fed by supply or aircrew figures can be sorted only while that rule is switched on;
// column 0, the base number, can be sorted in any tab.
bool base_sort_allowed(int tab, int column) {
  if (column == 0) return true;
  if (tab == 0) return supply_on();
  if (tab == 1 && column == 5) return supply_on();
  if (tab == 1 && (column == 7 || column == 9)) return aircrew_on();
  return true;
}

// Kind 0 carries a number in value; kind 1 means at most 5 units, and kind 2 that local output
// covers the whole need. With 20 units the need is 200; if raw_goods is 4 and raw_output 50, 150
// remains, and a stock of 900 gives 6.
SELF_SUPPLY base_self_supply(int base) {
  const BS_DATA& b = bs_data_get(base);
  SELF_SUPPLY s{0, 0, b.troops[0] + b.troops[1] + b.troops[2]};
  if (s.units <= 5) {
    s.kind = 1;
    return s;
  }
  long long need = 10LL * s.units;
  if (b.raw_goods == 4) {
    if (need <= b.raw_output) {
      s.kind = 2;
      return s;
    }
    // The need was found larger than the output just above, so it stays positive and the division
    // below cannot be by zero.
    need -= b.raw_output;
  }
  s.value = b.stock[4] / need;
  return s;
}

long long base_aircraft_of_group(int base, int group) {
  const BS_DATA& b = bs_data_get(base);
  long long n = 0;
  for (int i = 0; i < AC_STACK_MAX; ++i) {
    const AC_STACK& st = b.ac[i];
    // 255 marks an empty stack. Numbers beyond the type table are skipped too, because the next
    // line looks the type up.
    if (st.type == 255 || st.type >= AC_TYPE_MAX) continue;
    if (static_cast<int>(ac_type_get(0, st.type).get_crew_group()) != group) continue;
    for (int k = 0; k < 7; ++k) n += st.count[k];
  }
  return n;
}

// k from 0 to 6 sums one of the seven counts over all stacks, and 7 sums them all. The type is not
// looked up, so only empty stacks are skipped.
long long base_aircraft_count(int base, int k) {
  const BS_DATA& b = bs_data_get(base);
  long long n = 0;
  for (int i = 0; i < AC_STACK_MAX; ++i) {
    const AC_STACK& st = b.ac[i];
    if (st.type == 255) continue;
    for (int c = 0; c < 7; ++c)
      if (k == 7 || c == k) n += st.count[c];
  }
  return n;
}

int base_stacks_occupied(int base) {
  const BS_DATA& b = bs_data_get(base);
  int n = 0;
  for (int i = 0; i < AC_STACK_MAX; ++i) n += b.ac[i].type != 255;
  return n;
}

// Adds up the ships in the base's own four lists. Ships of fleets lying in port are left out,
// unlike in base_ship_summary.
int base_own_size(int base, int side) {
  int size = 0;
  const BS_DATA& b = bs_data_get(base);
  for (int k = 0; k < 4; ++k) walk(b.list_head[k], side, [&](int s) { size += class_size(side, s); });
  return size;
}

BASE_SHIPS base_ship_summary(int base, int side) {
  BASE_SHIPS r{0, 0, 0, 0, 0};
  // Counts a ship under its list's number and adds its size to the common total. Submarine fleets
  // have one list, so their ships are passed as kind 3.
  auto add = [&](int list_kind, int ship) {
    switch (list_kind) {
      case 0: ++r.carriers; break;
      case 1: ++r.warships; break;
      case 2: ++r.merchants; break;
      default: ++r.submarines; break;
    }
    r.size += class_size(side, ship);
  };
  const BS_DATA& b = bs_data_get(base);
  for (int k = 0; k < 4; ++k) walk(b.list_head[k], side, [&](int s) { add(k, s); });
  for (int f = 0; f < TF_MAX; ++f) {
    const TF_DATA& tf = campaign().tf[side][f];
    // A fleet counts towards the base when its port is this base; its ships hang on the fleet's
    // lists, not on the base's.
    if (tf.port != base) continue;
    for (int k = 0; k < 3; ++k) walk(tf.list_head[k], side, [&](int s) { add(k, s); });
  }
  for (int f = 0; f < SF_MAX; ++f) {
    const SF_DATA& sf = campaign().sf[side][f];
    if (sf.port == base) walk(sf.list_head, side, [&](int s) { add(3, s); });
  }
  return r;
}

std::vector<int> base_ship_numbers(int base, int side) {
  std::vector<int> out;
  const BS_DATA& b = bs_data_get(base);
  for (int k = 0; k < 4; ++k) walk(b.list_head[k], side, [&](int s) { out.push_back(s); });
  return out;
}

// Returns the figure a column is sorted by. Column meanings depend on the tab, and the default
// branches take the last column, so a new column needs its own case before them.
long long base_sort_key(int tab, int column, int base) {
  const BS_DATA& b = bs_data_get(base);
  if (column == 0) return base;
  switch (tab) {
    case 0: {
      // Maps a column to its stock slot: column 1 reads slot 4, column 9 slot 6. The -1 at column
      // 2 is not used as an index, because that column returns first.
      static const int kStock[10] = {0, 4, -1, 0, 1, 3, 2, 7, 5, 6};
      if (column == 2) {
        const SELF_SUPPLY s = base_self_supply(base);
        // Bases without a computed value rank above those that have one, and among themselves by
        // units: 4 units give 1,000,000,004.
        return s.kind == 0 ? s.value : kTop + s.units;
      }
      return b.stock[kStock[column]];
    }
    case 1:
      switch (column) {
        case 1: case 2: case 3: return b.troops[column - 1];
        case 4: return b.af_cap;
        case 5: return b.stock[9];
        case 6: return base_aircraft_of_group(base, 0);
        case 7: return crews(b.fighter_crew);
        case 8: return base_aircraft_of_group(base, 1);
        default: return crews(b.bomber_crew);
      }
    case 2:
      switch (column) {
        case 1: return list_count_of(b.list_head[1]);
        case 2: return list_count_of(b.list_head[0]);
        case 3: return list_count_of(b.list_head[2]);
        case 4: return list_count_of(b.list_head[3]);
        case 5: return base_own_size(base, 0);
        case 6: return b.port_cap == -1 ? kTop : b.port_cap;
        // A port_cap of -1 ranks above any real capacity, here and in column 6. Otherwise the key
        // is the room left, which goes negative when the ships exceed the capacity.
        case 7: return b.port_cap == -1 ? kTop : b.port_cap - base_own_size(base, 0);
        case 8: return b.stock[8];
        default: return b.stock[9];
      }
    case 3:
      // Columns 1 to 7 stand for counts 0 to 6; column 8 asks for 7, the sum of them all.
      if (column <= 7) return base_aircraft_count(base, column - 1);
      if (column == 8) return base_aircraft_count(base, 7);
      return b.troops[2];
    default:
      // Columns 1 to 4 are the four fighter crew figures, 5 to 8 the bomber ones, and the last
      // column is both together.
      if (column <= 4) return b.fighter_crew[column - 1];
      if (column <= 8) return b.bomber_crew[column - 5];
      return crews(b.fighter_crew) + crews(b.bomber_crew);
  }
}

void base_list_sort(int count, int* bases, int tab, int column, int direction) {
  g_sort_tab = tab;
  g_sort_column = column;
  g_sort_direction = direction;
  list_bubble_sort(bases, count, compare_bases);
}

// ---- fleet, ship and transport lists --------------------------------------------

std::vector<FLEET_ENTRY> fleet_list_build() {
  std::vector<FLEET_ENTRY> out;
  // Only task forces 0 to 14 are taken; numbers from 15 on belong to transport_list_build.
  // Submarine fleets follow, marked 1, with their own numbering from 0.
  for (int f = 0; f < 15; ++f)
    if (campaign().tf[0][f].exists == 1) out.push_back({f, 0});
  for (int f = 0; f < SF_MAX; ++f)
    if (campaign().sf[0][f].exists == 1) out.push_back({f, 1});
  return out;
}

std::vector<int> own_ship_list_build() {
  std::vector<int> out;
  for (int s = 0; s < SHIP_MAX; ++s) {
    const SHIP_DATA& sh = ship_data_get(0, s);
    // Drops empty slots and ships whose state lies beyond ST_HEAVY.
    if (sh.get_ship_type() != KIND_EMPTY && sh.get_STATE() <= ST_HEAVY) out.push_back(s);
  }
  return out;
}

std::vector<int> transport_list_build() {
  std::vector<int> out;
  for (int f = 15; f < TF_MAX; ++f)
    if (campaign().tf[0][f].exists == 1) out.push_back(f);
  return out;
}

std::string tf_location_text(int tf) {
  const TF_DATA& t = campaign().tf[0][tf];
  // The checks run in order of precedence: a port gives the base's name, then a first waypoint
  // other than (-1, -1) means under way, then a landing order in use does.
  if (t.port >= 0 && t.port < BASE_MAX) return field_text(bs_data_get(t.port).name);
  if (t.way[0].x != -1 || t.way[0].y != -1) return "洋上行動中";
  // A landing under way against the base the fleet lies off: the order in
  // use is looked up, nothing is allocated.
  const int base = tf_pos_bs_get(tf);
  if (base >= 0) {
    for (int i = 0; i < LAND_ORDER_MAX; ++i) {
      const LAND_ORDER& o = campaign().land_order[0][i];
      if (o.get_in_use() && static_cast<int>(o.get_source()) == tf && static_cast<int>(o.get_target()) == base)
        return "洋上行動中";
    }
  }
  return "洋上";
}

std::string sf_location_text(int sf) {
  const SF_DATA& s = campaign().sf[0][sf];
  if (s.port >= 0 && s.port < BASE_MAX) return field_text(bs_data_get(s.port).name);
  return s.way[0].x == -1 && s.way[0].y == -1 ? "洋上" : "洋上行動中";
}

// Anti-air, anti-submarine and torpedo strength are scaled by a technology value in tenths: 57 at
// a value of 12 gives 684 / 10 = 68. The multiplication comes first so that the division loses
// less than one point.
FLEET_STRENGTH tf_strength(int tf) {
  FLEET_STRENGTH r{};
  r.durability = tf_durability_get(tf, 0);
  r.fire = tf_fire_get(tf, 0);
  r.aa = tf_aa_get(tf, 0) * tech_level_value(1, 0) / 10;
  int asw = tf_asw_get(tf, 0);
  // A task force with a ship in list 0 has its anti-submarine figure doubled before the technology
  // scaling.
  if (campaign().tf[0][tf].list_head[0] >= 0) asw *= 2;
  r.asw = asw * tech_level_value(5, 0) / 10;
  r.torpedo = tf_torpedo_get(tf, 0) * tech_level_value(0, 0) / 10;
  return r;
}

// Fire, anti-air and anti-submarine strength stay 0 from the initialiser.
FLEET_STRENGTH sf_strength(int sf) {
  FLEET_STRENGTH r{};
  r.durability = sf_durability_get(sf, 0);
  r.torpedo = sf_torpedo_get(sf, 0) * tech_level_value(0, 0) / 10;
  return r;
}

std::string ship_belong_text(int ship) {
  const SHIP_DATA& s = ship_data_get(0, ship);
  const int at = s.BEL_VAL;
  switch (s.get_BELONG()) {
    // Values 0 and 1 both refer to a task force, 2 to a submarine fleet and 3 to a base. A number
    // past the end of its table, or another kind, gives an empty text.
    case 0:
    case 1: return at < TF_MAX ? field_text(campaign().tf[0][at].name) : "";
    case 2: return at < SF_MAX ? field_text(campaign().sf[0][at].name) : "";
    case 3: return at < BASE_MAX ? field_text(bs_data_get(at).name) : "";
    default: return "";
  }
}

void transport_ship_counts(int fleet, int* transports, int* tankers) {
  *transports = 0;
  *tankers = 0;
  // Only list 2 is walked. A ship of any other type there adds to neither count, and neither does
  // one whose class is beyond the table.
  walk(campaign().tf[0][fleet].list_head[2], 0, [&](int s) {
    const int cls = static_cast<int>(ship_data_get(0, s).get_class());
    if (cls >= SHIP_CLASS_MAX) return;
    const unsigned type = ship_class_get(0, cls).get_ship_type();
    if (type == TYPE_TRANSPORT) ++*transports;
    if (type == TYPE_TANKER) ++*tankers;
  });
}
