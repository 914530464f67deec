// The Allied plants, aircraft deliveries, home-base crews and home fleets at
// the turn start.
#include "ai_production.h"

#include <array>
#include <cstring>

#include "ac_stack.h"
#include "campaign_state.h"
#include "main_window.h"
#include "ship_list.h"
#include "strength.h"
#include "think.h"
#include "transcript.h"

namespace {

// ---- the supply table ---------------------------------------------------------

// One delivery of a supply row: column 1-26 (a delivery line) and a count.
struct Cell {
  int col;
  int count;
};
// A row as written below: its receiving base and the deliveries of each era.
struct RowSource {
  int base;
  std::array<std::initializer_list<Cell>, AC_SUPPLY_ERAS> era;
};

// The deliveries grow with the era. US and Australian bases take the US
// navy (columns 1-9) and army (10-14) lines, British bases the British
// lines (15-22), the Soviet base the fourth block (23-24) and the Chinese
// capital the fifth (25-26).
const RowSource kRowsPacific[] = {
    {67, {{{{8, 1}, {10, 2}, {11, 3}, {13, 3}},
           {{1, 6}, {2, 4}, {4, 4}, {10, 3}, {11, 3}, {13, 4}},
           {{1, 8}, {2, 6}, {4, 6}, {6, 2}, {10, 4}, {11, 4}, {13, 6}},
           {{1, 10}, {2, 8}, {4, 8}, {6, 4}, {10, 4}, {11, 4}, {13, 8}}}}},
    {100, {{{{1, 2}, {4, 2}, {10, 2}},
            {{1, 4}, {4, 3}, {10, 2}, {12, 2}},
            {{1, 6}, {4, 4}, {10, 3}, {12, 3}},
            {{1, 8}, {2, 4}, {4, 6}, {10, 4}, {12, 4}}}}},
    {39, {{{{1, 2}, {2, 2}, {10, 1}},
           {{2, 6}, {6, 2}, {10, 2}, {13, 4}},
           {{2, 8}, {6, 3}, {8, 1}, {10, 2}, {13, 6}},
           {{2, 12}, {6, 4}, {8, 1}, {10, 2}, {13, 10}}}}},
    {87, {{{{10, 2}, {13, 2}},
           {{10, 3}, {11, 2}, {13, 3}},
           {{10, 4}, {11, 3}, {13, 4}, {14, 2}},
           {{10, 6}, {11, 4}, {13, 6}, {14, 4}}}}},
    {64, {{{{1, 1}, {10, 1}}, {{1, 2}, {10, 2}, {11, 1}}, {{1, 3}, {10, 3}, {11, 2}}, {{1, 4}, {10, 4}, {11, 3}}}}},
    {119, {{{{10, 1}, {11, 1}}, {{10, 2}, {11, 2}}, {{10, 3}, {11, 2}, {14, 1}}, {{10, 4}, {11, 3}, {14, 2}}}}},
    {131, {{{{16, 6}, {17, 2}, {19, 4}, {20, 1}},
            {{16, 6}, {17, 3}, {19, 4}, {20, 2}, {21, 1}},
            {{16, 8}, {17, 4}, {19, 6}, {20, 2}, {21, 2}},
            {{16, 10}, {17, 4}, {19, 8}, {20, 3}, {21, 3}, {22, 2}}}}},
    {2, {{{{15, 2}, {18, 2}}, {{15, 3}, {18, 3}, {22, 1}}, {{15, 4}, {18, 4}, {22, 2}}, {{15, 6}, {18, 6}, {22, 3}}}}},
    {56, {{{{25, 2}, {26, 1}}, {{25, 3}, {26, 2}}, {{25, 4}, {26, 3}}, {{25, 5}, {26, 4}}}}},
    {8, {{{{23, 2}, {24, 1}}, {{23, 3}, {24, 3}}, {{23, 4}, {24, 5}}, {{23, 6}, {24, 8}}}}},
};

// The American war of scenario kind 2 (its rows 0-9; kind 3 uses all of
// them but base 67, whose row comes from the Pacific rows).
const RowSource kRowsAmerican[] = {
    {4, {{{{1, 2}, {10, 2}}, {{1, 4}, {10, 3}}, {{1, 6}, {10, 4}}, {{1, 8}, {10, 5}}}}},
    {15, {{{{10, 2}, {13, 1}}, {{10, 3}, {13, 2}}, {{10, 4}, {13, 3}}, {{10, 5}, {13, 4}}}}},
    {18, {{{{10, 2}, {11, 2}, {12, 2}, {13, 2}},
           {{10, 4}, {11, 4}, {12, 4}, {13, 4}},
           {{10, 6}, {11, 6}, {12, 6}, {13, 6}},
           {{10, 8}, {11, 8}, {12, 8}, {13, 8}}}}},
    {41, {{{{1, 2}, {4, 1}}, {{1, 3}, {4, 2}}, {{1, 4}, {4, 3}}, {{1, 5}, {4, 4}}}}},
    {44, {{{{1, 3}, {4, 2}, {10, 1}}, {{1, 4}, {4, 3}, {10, 2}}, {{1, 5}, {4, 4}, {10, 3}}, {{1, 6}, {4, 5}, {10, 4}}}}},
    {92, {{{{2, 4}, {3, 4}, {5, 2}, {6, 2}, {8, 1}},
           {{2, 5}, {3, 5}, {5, 3}, {6, 3}, {8, 1}},
           {{2, 6}, {3, 6}, {5, 4}, {6, 4}, {8, 2}},
           {{2, 8}, {3, 8}, {5, 4}, {6, 4}, {8, 2}}}}},
    {31, {{{{2, 2}, {10, 1}}, {{2, 3}, {10, 2}}, {{2, 4}, {10, 3}}, {{2, 5}, {10, 4}}}}},
    {67, {{{{1, 4}, {4, 2}, {10, 2}, {11, 2}},
           {{1, 5}, {4, 3}, {10, 3}, {11, 3}},
           {{1, 6}, {4, 4}, {10, 4}, {11, 4}},
           {{1, 8}, {4, 5}, {10, 5}, {11, 5}}}}},
    {150, {{{{10, 1}, {13, 1}}, {{10, 2}, {13, 1}}, {{10, 2}, {13, 2}}, {{10, 3}, {13, 3}}}}},
    {155, {{{{1, 1}, {10, 1}}, {{1, 2}, {10, 1}}, {{1, 2}, {10, 2}}, {{1, 3}, {10, 3}}}}},
};

using Table = std::array<std::array<std::array<i16, AC_SUPPLY_COLS>, AC_SUPPLY_ROWS>, AC_SUPPLY_ERAS>;

void put_row(Table& t, int row, const RowSource& src) {
  for (int e = 0; e < AC_SUPPLY_ERAS; ++e) {
    auto& r = t[static_cast<size_t>(e)][static_cast<size_t>(row)];
    r.fill(0);
    r[0] = static_cast<i16>(src.base);
    for (const Cell& c : src.era[static_cast<size_t>(e)]) r[static_cast<size_t>(c.col)] = static_cast<i16>(c.count);
  }
}

Table empty_table() {
  Table t{};
  for (auto& era : t)
    for (auto& row : era) {
      row.fill(0);
      row[0] = -1;
    }
  return t;
}

// Kind groups: 0 for kinds 0 and 1, 1 for kind 2, 2 for kind 3.
const Table& supply_table(int group) {
  static const std::array<Table, 3> tables = [] {
    std::array<Table, 3> all{empty_table(), empty_table(), empty_table()};
    int row = 0;
    for (const RowSource& r : kRowsPacific) put_row(all[0], row++, r);
    row = 0;
    for (const RowSource& r : kRowsAmerican) put_row(all[1], row++, r);
    row = 0;
    for (const RowSource& r : kRowsPacific) put_row(all[2], row++, r);
    for (const RowSource& r : kRowsAmerican)
      if (r.base != 67) put_row(all[2], row++, r);
    return all;
  }();
  return tables[static_cast<size_t>(group)];
}

int kind_group() {
  const int kind = campaign().date.scn_kind;
  return kind == 2 ? 1 : kind == 3 ? 2 : 0;
}

// The delivery lines, in the order of the supply columns 1-26: (Allied
// plant block 0-4, line).
constexpr int kDeliveryLines[AC_SUPPLY_COLS - 1][2] = {
    {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9},
    {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4},
    {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 7},
    {3, 0}, {3, 1},
    {4, 0}, {4, 1}};

constexpr int kFirstAlliedPlant = 2;
constexpr int kUsHome = 165;
constexpr int kBritishHome = 166;

AC_PLANT& allied_plant(int block) { return campaign().plant[kFirstAlliedPlant + block]; }
int line_type(int block, int line) { return allied_plant(block).line[line].type; }

bool held_by_japan(int base) { return campaign().base[base].nation == 0; }

// Adds n ready aircraft of the type to the base: into its stack of the
// type, else a free stack; a full base first gives up aircraft by the
// computer side's rule. When even that frees no stack the delivery is lost.
void deliver(int base, int type, int n) {
  int slot = bs_ac_find(base, type);
  for (int tries = 0; slot < 0 && tries < AC_STACK_MAX; ++tries) {
    slot = bs_ac_free_slot(base);
    if (slot >= 0) break;
    BS_DATA& b = campaign().base[base];
    AC_STACK none[AC_STACK_MAX];
    AC_STACK kept[AC_STACK_MAX];
    for (AC_STACK& e : none) ac_stack_clear(e);
    AC_STACK mine[AC_STACK_MAX];
    std::memcpy(mine, b.ac, sizeof mine);
    ac_stack_merge_prune(mine, none, kept, 1, 0, game_main_window());
    std::memcpy(b.ac, kept, sizeof kept);
    slot = bs_ac_find(base, type);
  }
  ai_transcript(campaign().base[base].nation, "BASE", base, slot < 0 ? "delivery_lost" : "delivery", type);
  if (slot < 0) return;
  AC_STACK& e = campaign().base[base].ac[slot];
  const int sum = e.count[0] + n;
  e.count[0] = static_cast<i16>(sum > 32767 ? 32767 : sum);
  e.type = static_cast<u8>(type);
  ac_stack_trim(e, AC_STACK_CAP);
}

// The ships of one of a base's four lists, read before any may leave.
std::vector<int> base_list(int base, int kind) { return list_ships(campaign().base[base].list_head[kind], 1); }

void move_ship(int from, int kind, int ship, int to) {
  list_unlink(&campaign().base[from].list_head[kind], ship, 1);
  bs_ins(to, ship, 1);
}

int class_capacity(int ship) {
  return static_cast<int>(ship_class_get(1, static_cast<int>(ship_data_get(1, ship).get_class())).get_ac_capacity());
}

void give_stack(SHIP_DATA& s, int slot, int type, int n) {
  if (type == 255) return;  // an idle plant line gives nothing
  s.ac[slot].type = static_cast<u8>(type);
  s.ac[slot].count[0] = static_cast<i16>(n);
}

// Carriers of a home port get new aircraft of the port's plant lines.
void rearm_carriers(int base, int block, const int lines[], const int parts) {
  for (int ship : base_list(base, KIND_CARRIER)) {
    SHIP_DATA& s = ship_data_get(1, ship);
    if (s.get_STATE() != ST_INTACT) continue;
    for (AC_STACK& e : s.ac) ac_stack_clear(e);
    const int k = class_capacity(ship);
    if (parts == 3) {
      give_stack(s, 0, line_type(block, lines[0]), k / 3 + k % 3);
      give_stack(s, 1, line_type(block, lines[1]), k / 3);
      give_stack(s, 2, line_type(block, lines[2]), k / 3);
    } else {
      give_stack(s, 0, line_type(block, lines[0]), k - k / 2);
      give_stack(s, 1, line_type(block, lines[1]), k / 2);
    }
  }
}

}  // namespace

const i16* ac_supply_tbl_get(int era, int row) {
  if (era < 0) era = 0;
  if (era >= AC_SUPPLY_ERAS) era = AC_SUPPLY_ERAS - 1;
  if (row < 0 || row >= AC_SUPPLY_ROWS) row = 0;
  return supply_table(kind_group())[static_cast<size_t>(era)][static_cast<size_t>(row)].data();
}

int ac_supply_era(int turn) { return turn < 80 ? 0 : turn < 180 ? 1 : turn < 360 ? 2 : 3; }

void ac_plant_think() {
  for (int block = 0; block < 5; ++block) {
    AC_PLANT& p = allied_plant(block);
    int n = p.lines;
    if (n > 24) n = 24;
    for (int k = 0; k < n; ++k) {
      int type = 255;
      // A block has 13 maker entries; lines past them have nothing to make.
      if (k < 13)
        for (int j = 0; j < 12; ++j)
          if (p.maker[k].type_flag[j][0] != 255 && p.maker[k].type_flag[j][1] == 1) type = p.maker[k].type_flag[j][0];
      p.line[k].type = static_cast<u8>(type);
    }
  }
}

void ac_supply_think() {
  CampaignState& c = campaign();
  const int era = ac_supply_era(c.date.turn);
  for (int row = 0; row < AC_SUPPLY_ROWS; ++row) {
    const i16* r = ac_supply_tbl_get(era, row);
    const int base = r[0];
    if (base < 0 || base >= BASE_MAX || held_by_japan(base)) continue;
    for (int col = 1; col < AC_SUPPLY_COLS; ++col) {
      if (r[col] == 0) continue;
      const int type = line_type(kDeliveryLines[col - 1][0], kDeliveryLines[col - 1][1]);
      if (type == 255) continue;
      deliver(base, type, r[col]);
    }
  }
  // The army fighter line 3 of the second block also supplies base 66 by its
  // own factory's output.
  constexpr int kSecondBase = 66;
  constexpr int kSecondType = 49;
  if (c.date.scn_kind != 2 && !held_by_japan(kSecondBase) && line_type(1, 3) == kSecondType) {
    const int effort = ac_type_get(1, kSecondType).effort;
    if (effort > 0) {  // a type of no plant effort has no output to share
      const int n = c.base[kSecondBase].factory_cap / effort;
      if (n > 0) deliver(kSecondBase, kSecondType, n);
    }
  }
}

void home_base_aircrew() {
  CampaignState& c = campaign();
  if (c.level.aircrew != 1) return;
  struct Amount {
    int base;
    int n;
  };
  std::vector<Amount> table;
  if (c.date.scn_kind == 2) {
    table = {{kUsHome, 256}};
  } else if (c.date.turn < 420) {
    table = {{165, 256}, {166, 128}, {167, 64}, {168, 64}};
  } else {
    table = {{165, 256}, {166, 192}, {167, 128}, {168, 64}};
  }
  // The Allied pool record: its ready fighter and bomber crews.
  i32* ready = &c.crew_pool[6 + 4];
  for (const Amount& a : table) {
    ready[0] -= a.n;
    ready[1] -= a.n;
    BS_DATA& b = c.base[a.base];
    b.fighter_crew[0] += a.n;
    b.bomber_crew[0] += a.n;
  }
}

void home_base_think() {
  CampaignState& c = campaign();
  const int kind = c.date.scn_kind;
  const int turn = c.date.turn;

  static const int kUsLines[3] = {0, 3, 4};
  static const int kBritishLines[2] = {0, 3};
  rearm_carriers(kUsHome, 0, kUsLines, 3);
  if (kind != 2) rearm_carriers(kBritishHome, 2, kBritishLines, 2);

  if (turn % 10 == 0) {
    std::vector<int> forward;
    if (kind == 2)
      forward = {44, 67, 92, 31};
    else if (kind == 3)
      forward = {67, 100, 39, 87, 44, 67, 92, 31};
    else
      forward = {67, 100, 39, 87};
    for (int base : forward) {
      if (held_by_japan(base)) continue;
      for (int k = 0; k < 4; ++k)
        for (int ship : base_list(base, k)) move_ship(base, k, ship, kUsHome);
    }
    constexpr int kRepairFrom = 3;
    if (kind != 2 && !held_by_japan(kRepairFrom))
      for (int k = 0; k < 4; ++k)
        for (int ship : base_list(kRepairFrom, k)) {
          const unsigned st = ship_data_get(1, ship).get_STATE();
          if (st >= ST_LIGHT && st <= ST_HEAVY) move_ship(kRepairFrom, k, ship, kBritishHome);
        }
  }

  constexpr int kBritishForward = 2;
  if (turn % 60 == 0 && kind != 2 && !held_by_japan(kBritishForward)) {
    // At most so many ships of each type go out to the forward base.
    static const int kQuota[11] = {1, 0, 1, 0, 2, 0, 4, 4, 0, 10, 0};
    for (int type = 0; type <= TYPE_ESCORT; ++type) {
      const int list = type <= TYPE_ESCORT_CARRIER ? KIND_CARRIER : KIND_WARSHIP;
      int left = kQuota[type];
      for (int ship : base_list(kBritishHome, list)) {
        if (left <= 0) break;
        const SHIP_DATA& s = ship_data_get(1, ship);
        if (static_cast<int>(ship_class_get(1, static_cast<int>(s.get_class())).get_ship_type()) != type) continue;
        move_ship(kBritishHome, list, ship, kBritishForward);
        --left;
      }
    }
  }
}
