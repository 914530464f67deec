#include "technology.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "ac_plant_plan.h"
#include "campaign_state.h"
#include "helpers.h"
#include "names.h"
#include "random.h"
#include "narration.h"
#include "window_message.h"
#include "turn_rules.h"

using turn_rules::jp_holds;

namespace {

constexpr int TECH_MAX = 999;
constexpr int TECHS = 7;
constexpr int TECH_SYNTHETIC_OIL = 3;
// The synthetic-oil works that grows with its technology.
constexpr int SYNTHETIC_OIL_BASE = 38;

i16 level_add(int level, int amount) {
  return static_cast<i16>(std::min(level + amount, TECH_MAX));
}

// Base 38's synthetic-oil works grows with research of the technology.
void synthetic_oil_works_grow(int amount) {
  BS_DATA& b = bs_data_get(SYNTHETIC_OIL_BASE);
  b.factory_cap = level_add(b.factory_cap, amount);
  b.factory_cap_max = level_add(b.factory_cap_max, amount);
}

int held_count(std::initializer_list<int> bases) {
  int n = 0;
  for (const int b : bases)
    if (jp_holds(b)) ++n;
  return n;
}

// Copies a name into a fixed field, always terminated.
template <std::size_t N>
void name_set(char (&field)[N], const char* name) {
  std::memset(field, 0, N);
  std::strncpy(field, name, N - 1);
}

// The finished type becomes producible in its category's block of the
// plant (block 12 holds the types of any other category); true when a pair
// named it.
bool producible_set(AC_PLANT& plant, int type, int category) {
  int block = 12;
  for (int k = 0; k < 13; ++k)
    if (plant.maker[k].maker == category) {
      block = k;
      break;
    }
  for (auto& pair : plant.maker[block].type_flag)
    if (pair[0] == type) {
      pair[1] = 1;
      return true;
    }
  return false;
}

// Three Allied types are also built by the fifth Allied plant, in fixed
// pairs of its first two blocks.
void allied_plant5_set(int type) {
  AC_PLANT& p5 = campaign().plant[6];
  int block = -1, pair = -1;
  if (type == 32) block = 0, pair = 1;
  if (type == 48) block = 1, pair = 0;
  if (type == 49) block = 1, pair = 1;
  if (block < 0) return;
  p5.maker[block].type_flag[pair][0] = static_cast<u8>(type);
  p5.maker[block].type_flag[pair][1] = 1;
}

// The intelligence page: five lines of 60 bytes, blank-padded. A line that
// starts with a blank is free; so is one that starts with a zero (a page
// never filled), else reports would queue behind unreadable lines.
constexpr int INTEL_LINE = 60;
constexpr int INTEL_LINES = 5;

bool line_empty(const char* line) { return line[0] == ' ' || line[0] == '\0'; }

void intel_line_put(char* line, const char* text) {
  std::memset(line, ' ', INTEL_LINE);
  std::memcpy(line, text, std::min<std::size_t>(std::strlen(text), INTEL_LINE));
}

}  // namespace

void tech_renewal() {
  CampaignState& c = campaign();
  TECH_LEVEL& t = c.tech;
  for (int j = 0; j < TECHS; ++j) t.level[0][j] = level_add(t.level[0][j], t.research[0][j]);
  if (t.research[0][TECH_SYNTHETIC_OIL] != 0 && c.date.scn_kind != 2)
    synthetic_oil_works_grow(t.research[0][TECH_SYNTHETIC_OIL]);

  // The Allies research everything but synthetic oil; one technology a turn
  // (never the nuclear one) pauses, and level 4 pauses twice as often.
  int r = kv::rand() % 6;
  if (r == TECH_SYNTHETIC_OIL) r = 4;
  for (int j = 0; j < TECHS; ++j) {
    if (j == TECH_SYNTHETIC_OIL) continue;
    t.level[1][j] = level_add(t.level[1][j], t.research[1][j]);
    t.research[1][j] = j != r ? 1 : 0;
  }
}

void german_tech_arrival() {
  CampaignState& c = campaign();
  if (c.date.turn >= 415) return;
  const int chance = 25 + 25 * held_count({2, 33, 86});
  if (kv::rand() % 100 >= chance) return;
  const int t = kv::rand() % 6;
  c.tech.level[0][t] = level_add(c.tech.level[0][t], 50);
  if (t == TECH_SYNTHETIC_OIL && c.date.scn_kind != 2) {
    BS_DATA& b = bs_data_get(SYNTHETIC_OIL_BASE);
    b.factory_cap = level_add(b.factory_cap, 50);
    b.factory_cap_max = std::max(b.factory_cap_max, b.factory_cap);
  }
  char text[160];
  std::snprintf(text, sizeof text, "ドイツよりＵボートが到着！%sに５０ポイント追加されます。",
                tech_names[t]);
  WindowMessage(text, 0, 1, nullptr, nullptr);
}

void dev_table_step(DEV_ROW* table, int rows, AC_PLANT& plant, int side) {
  for (int r = 0; r < rows; ++r) {
    DEV_ROW& row = table[r];
    const int type = row.type;
    // 255 is a finished line; any other type beyond the table names no
    // aircraft and cannot be developed.
    if (type >= AC_TYPE_MAX) continue;
    row.progress = static_cast<i16>(std::min(row.progress + row.rate + row.bonus, 32767));
    if (row.progress < row.work) continue;

    AC_TYPE& done = ac_type_get(side, type);
    if (side == 0) {
      char text[64];
      std::snprintf(text, sizeof text, "%sの開発終了！", field_text(done.name).c_str());
      narration(9, text, nullptr);
      report_run_stop();
    } else {
      intel_report(INTEL_AIRCRAFT, type);
    }
    done.set_developed(1);

    int next = 255;
    for (int i = 0; i < 5; ++i)
      if (row.sequence[i] == type) {
        next = row.sequence[i + 1];
        break;
      }
    if (next >= AC_TYPE_MAX) {
      row.type = 255;
      name_set(row.name, "開発終了");
      row.progress = 0;
      row.rate = 0;
    } else {
      const AC_TYPE& t = ac_type_get(side, next);
      row.type = static_cast<u8>(next);
      name_set(row.name, field_text(t.name).c_str());
      row.work = t.dev_work;
      row.progress = 0;
    }

    if (producible_set(plant, type, static_cast<int>(done.get_category())) && side != 0)
      allied_plant5_set(type);
  }
}

void dev_renewal() {
  CampaignState& c = campaign();
  auto step = [&](int table, int plant, int side) {
    dev_table_step(&c.dev[dev_table_start[table]], dev_table_rows[table], c.plant[plant], side);
  };
  dev_capacity_calc_navy();
  step(0, PLANT_NAVY, 0);
  dev_capacity_calc_army();
  step(1, PLANT_ARMY, 0);
  // Allied tables 1-4 go with Allied plants 1-4 (plant records 2-5).
  for (int k = 1; k <= 4; ++k) {
    if (k == 4 && c.date.scn_kind == 2) break;
    step(1 + k, 1 + k, 1);
  }
}

void intel_report(int kind, int index) {
  CampaignState& c = campaign();
  const int chance = c.date.scn_kind != 2
                         ? 10 * held_count({2, 50, 126, 132, 32, 67, 100, 39, 87, 120})
                         : 60 + 10 * held_count({67, 100, 39, 87});
  if (kv::rand() % 100 >= chance) return;

  const char* what = "";
  std::string name;
  if (kind == INTEL_AIRCRAFT) {
    if (index >= 0 && index < AC_TYPE_MAX) {
      const AC_TYPE& t = ac_type_get(1, index);
      const unsigned cat = t.get_category();
      if (cat < 13) what = ac_category_names[cat];
      name = field_text(t.name);
    }
  } else if (index >= 0 && index < SHIP_MAX) {
    const SHIP_DATA& s = ship_data_get(1, index);
    const unsigned cls = s.get_class();
    if (cls < SHIP_CLASS_MAX) {
      const unsigned type = ship_class_get(1, static_cast<int>(cls)).get_ship_type();
      if (type < 13) what = ship_type_names[type];
    }
    name = field_text(s.name);
  }
  char text[160];
  // The name is told in about half of the reports.
  const bool named = kv::rand() % 2 == 0;
  std::snprintf(text, sizeof text, "%2d.%2d.%2d: 連合軍ﾊ%s%s%s", c.date.year, c.date.month,
                c.date.day, what, named ? name.c_str() : "",
                kind == INTEL_AIRCRAFT ? "ｦ戦力化ｾﾘ" : "ｦ艦隊ﾆ編入ｾﾘ");

  char* page = c.news.page[2];
  int line = -1;
  for (int k = 0; k < INTEL_LINES; ++k)
    if (line_empty(page + INTEL_LINE * k)) {
      line = k;
      break;
    }
  if (line < 0) {
    std::memmove(page, page + INTEL_LINE, INTEL_LINE * (INTEL_LINES - 1));
    line = INTEL_LINES - 1;
    page[INTEL_LINE * INTEL_LINES] = '\0';
  }
  intel_line_put(page + INTEL_LINE * line, text);
  WindowMessage(text, 0, 1, nullptr, nullptr);
}
