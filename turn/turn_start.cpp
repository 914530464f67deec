/*
 * Carries out a new turn's bookkeeping on the shared campaign state. One sequence function calls
 * the weather, production, aircrew, food, garrison and event steps in a fixed order, passing
 * almost nothing between them: each step reads and writes the campaign record itself. Many steps
 * first test a rule option in the level settings or a remainder of the turn counter, so a call may
 * change nothing. Order matters: weather is rolled before the map is redrawn, and food is eaten
 * before garrisons grow, so units added this turn first eat on the next.
 */
#include "turn_start.h"

#include <cstdio>

#include "campaign_state.h"
#include "diplomacy.h"
#include "economy.h"
#include "events.h"
#include "map_view.h"
#include "officer.h"
#include "phase_clock.h"
#include "production.h"
#include "random.h"
#include "sighting.h"
#include "narration.h"
#include "main_window.h"
#include "technology.h"
#include "think.h"
#include "transport_end.h"
#include "turn_screens.h"

namespace {

// Weather chances in percent: [season][code][zone].
constexpr int WEATHER_P[2][9][8] = {
    {
        {60, 50, 50, 40, 60, 50, 70, 50},  // clear
        {20, 30, 20, 20, 20, 0, 20, 30},   // rain
        {0, 10, 0, 40, 0, 10, 0, 0},       // heavy rain
        {0, 0, 0, 0, 0, 40, 0, 0},         // squall
        {20, 10, 10, 0, 0, 0, 10, 10},     // fog
        {0, 0, 0, 0, 0, 0, 10, 10},        // snow
        {0, 0, 0, 0, 0, 0, 0, 0},          // blizzard
        {0, 0, 0, 0, 20, 0, 0, 0},         // typhoon
        {0, 0, 0, 20, 0, 0, 0, 0},         // storm
    },
    {
        {30, 60, 40, 80, 70, 60, 90, 80},
        {0, 20, 10, 10, 10, 0, 10, 10},
        {0, 0, 0, 0, 10, 0, 0, 0},
        {0, 0, 0, 10, 10, 30, 0, 0},
        {10, 10, 10, 0, 0, 0, 0, 10},
        {30, 10, 10, 0, 0, 0, 0, 0},
        {30, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 30, 0, 0, 10, 0, 10},
    },
};

constexpr int WEATHER_CODES = 9;

// Adds in int, so a sum past 255 is capped instead of wrapping in the u8. A count already above
// the cap comes down to it: 47 plus 1 at a cap of 40 gives 40.
u8 troop_add(int count, int add, int cap) {
  const int v = count + add;
  return static_cast<u8>(v > cap ? cap : v);
}

// Nation 0 is Japan; the garrison steps below treat every other value as Allied.
bool held_by_japan(const BS_DATA& b) { return b.nation == 0; }

// One crew array of a base moved up a skill level (k = 3, 2, 1).
void promote(i32* crews) {
  // Running from the top level down moves each crew one level at most; upward, the same crews
  // would be carried on again by the next pass. With 9,000 at level 2 and 3,000 at level 3, the
  // sum 12,000 leaves 9,999 at level 3 and 2,001 at level 2, which level 1 then joins.
  for (int k = 3; k >= 1; --k) {
    const long long s = static_cast<long long>(crews[k - 1]) + crews[k];
    if (s > CREW_CAP) {
      crews[k] = CREW_CAP;
      crews[k - 1] = static_cast<i32>(s - CREW_CAP);
    } else {
      crews[k] = static_cast<i32>(s);
      crews[k - 1] = 0;
    }
  }
}

}  // namespace

// ---- weather ------------------------------------------------------------------

int weather_chance(int season, int code, int zone) {
  // Indices outside the table give a chance of 0 instead of reading past the array.
  if (season < 0 || season > 1 || code < 0 || code >= WEATHER_CODES || zone < 0 || zone > 7) return 0;
  return WEATHER_P[season][code][zone];
}

void weather_renewal() {
  CampaignState& c = campaign();
  if (c.level.weather != 1) return;
  // A season byte other than 1 reads as summer.
  const int season = c.date.season == 1 ? 1 : 0;
  for (int col = 0; col < WEATHER_COLS; ++col) {
    for (int row = 0; row < WEATHER_ROWS; ++row) {
      const u16 cell = c.weather[row][col];
      const int zone = cell & 7;
      // The roll, 0 to 99, is worked down by each code's chance until it reaches zero or less. In
      // season 0, zone 0, a roll of 75 goes to 15 after code 0 and to -5 after code 1, so code 1
      // is taken.
      int d = kv::rand() % 100;
      for (int w = 0; w < WEATHER_CODES; ++w) {
        d -= WEATHER_P[season][w][zone];
        if (d <= 0) {
          // Bits 0 to 2 of a cell hold its zone and bits 3 to 10 its weather code. The mask clears
          // the code alone, so the zone survives for next turn's roll: zone 5 with code 4 is
          // stored as 5 + 32 = 37.
          c.weather[row][col] = static_cast<u16>((cell & ~0x07F8u) | (static_cast<unsigned>(w) << 3));
          break;
        }
      }
    }
  }
}

// ---- aircrew ------------------------------------------------------------------

void crew_promotion() {
  CampaignState& c = campaign();
  if (c.level.aircrew != 1) return;
  // Walks the whole base table with no test of nation or scenario, so Allied bases are promoted
  // too.
  for (auto& b : c.base) {
    i32 f[4], m[4];
    for (int k = 0; k < 4; ++k) {
      f[k] = b.fighter_crew[k];
      m[k] = b.bomber_crew[k];
    }
    promote(f);
    promote(m);
    for (int k = 0; k < 4; ++k) {
      b.fighter_crew[k] = f[k];
      b.bomber_crew[k] = m[k];
    }
  }
}

void crew_pool_step() {
  CampaignState& c = campaign();
  const long long mult = c.level.crew_growth;
  for (int rec = 0; rec < 2; ++rec) {
    // Each record has six counts in pairs: intake at 0 and 1, in training at 2 and 3, ready at 4
    // and 5.
    i32* pool = &c.crew_pool[rec * 6];
    for (int g = 0; g < 2; ++g) {
      // Ready crews must be raised before the training count is overwritten below, or the trained
      // group would be lost. With 100 ready, 50 in training and a multiplier of 3, 250 are ready.
      // The intake is copied, not cleared, so it enters training again at the next step.
      const long long ready = static_cast<long long>(pool[4 + g]) + static_cast<long long>(pool[2 + g]) * mult;
      pool[4 + g] = static_cast<i32>(ready > CREW_CAP ? CREW_CAP : ready);
      pool[2 + g] = pool[g];
    }
  }
  home_base_aircrew();
}

// ---- food ---------------------------------------------------------------------

void food_consume() {
  CampaignState& c = campaign();
  if (c.level.supply != 1) return;
  for (int i = 0; i < BASE_MAX; ++i) {
    if (!base_counted(i)) continue;
    BS_DATA& b = c.base[i];
    if (!held_by_japan(b)) continue;
    const int need = 10 * (b.troops[0] + b.troops[1] + b.troops[2]);
    const i32 food = b.stock[GOODS_FOOD];
    if (need <= food) {
      b.stock[GOODS_FOOD] = food - need;
      continue;
    }
    // A base of five units or fewer that runs short loses nothing: its stock stays as it was and
    // no message appears.
    if (need <= 50) continue;
    char text[64];
    std::snprintf(text, sizeof text, "%.17sは食料不足です。", b.name);
    narration(22, text, game_main_window());
    report_run_stop();
    const int shortfall = need - food;
    b.stock[GOODS_FOOD] = 0;
    const int q = shortfall / 10;
    // About one unit is lost for every 20 food missing, rounded up over whole tens. 25 units need
    // 250; with 90 in stock the shortfall is 160, q is 16 and 8 units go. A shortfall under 10
    // empties the stock but costs no unit.
    int lost = (q + 1) / 2;
    for (int k = 0; k < 3 && lost > 0; ++k) {
      const int take = lost < b.troops[k] ? lost : b.troops[k];
      b.troops[k] = static_cast<u8>(b.troops[k] - take);
      lost -= take;
    }
  }
}

// ---- garrisons ----------------------------------------------------------------

namespace {
constexpr GARRISON_ROW row(int base, int c0, int c1, int c2, int a0, int a1, int a2, int b0, int b1,
                           int b2, int d0, int d1, int d2) {
  return GARRISON_ROW{static_cast<i16>(base),
                      {static_cast<i16>(c0), static_cast<i16>(c1), static_cast<i16>(c2)},
                      {{static_cast<i16>(a0), static_cast<i16>(a1), static_cast<i16>(a2)},
                       {static_cast<i16>(b0), static_cast<i16>(b1), static_cast<i16>(b2)},
                       {static_cast<i16>(d0), static_cast<i16>(d1), static_cast<i16>(d2)}}};
}
// The table step stops at the first negative base, so each table must end with this row.
constexpr GARRISON_ROW END_ROW = row(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
// Rows shared by tables A and C; a change here alters both.
#define GARRISON_ROWS_A                                            \
  row(87, 40, 10, 10, 1, 0, 0, 1, 0, 0, 1, 1, 1),                  \
      row(100, 80, 10, 10, 1, 0, 0, 2, 1, 1, 2, 1, 1),             \
      row(64, 80, 10, 10, 1, 0, 0, 2, 1, 1, 2, 1, 1),              \
      row(119, 80, 10, 10, 1, 0, 0, 2, 1, 1, 2, 1, 1),             \
      row(131, 200, 25, 25, 12, 2, 2, 15, 2, 4, 25, 3, 5),         \
      row(8, 250, 25, 25, 1, 0, 0, 1, 0, 0, 40, 5, 5),             \
      row(56, 100, 25, 25, 20, 0, 0, 20, 1, 1, 35, 2, 2),          \
      row(39, 40, 10, 10, 0, 0, 0, 0, 0, 0, 1, 0, 0),              \
      row(67, 40, 10, 10, 0, 0, 0, 0, 0, 0, 1, 0, 0),              \
      row(2, 20, 10, 10, 0, 0, 0, 0, 0, 0, 1, 0, 0)
}  // namespace

const GARRISON_ROW garrison_table_a[] = {GARRISON_ROWS_A, END_ROW};
const GARRISON_ROW garrison_table_c[] = {
    GARRISON_ROWS_A,
    row(150, 80, 10, 10, 1, 0, 0, 2, 1, 1, 2, 1, 1),
    row(155, 80, 10, 10, 1, 0, 0, 2, 1, 1, 2, 1, 1),
    END_ROW,
};
const GARRISON_ROW garrison_table_b[] = {
    row(67, 80, 20, 20, 1, 0, 0, 1, 1, 1, 2, 1, 1),
    row(44, 250, 25, 25, 1, 0, 0, 1, 1, 1, 1, 1, 1),
    row(31, 250, 25, 25, 1, 0, 0, 2, 1, 1, 5, 1, 1),
    row(92, 250, 25, 25, 1, 0, 0, 3, 2, 2, 10, 2, 4),
    row(4, 120, 20, 20, 1, 0, 0, 3, 1, 1, 5, 1, 1),
    row(15, 250, 25, 25, 1, 0, 0, 10, 1, 1, 20, 2, 2),
    row(18, 250, 25, 25, 1, 0, 0, 10, 1, 1, 20, 2, 2),
    row(41, 250, 25, 25, 1, 0, 0, 10, 1, 1, 20, 2, 2),
    END_ROW,
};
#undef GARRISON_ROWS_A

void jp_garrison_reinforce() {
  static constexpr int bases[13] = {16, 28, 38, 57, 78, 81, 82, 85, 128, 129, 135, 140, 141};
  CampaignState& c = campaign();
  const int supply = c.level.supply;
  for (int i : bases) {
    BS_DATA& b = c.base[i];
    if (!held_by_japan(b)) continue;
    // Setting 0 reinforces free and setting 1 takes 200 iron from the base's own stock. A base
    // with less iron, or any other setting, is passed over.
    if (supply == 0) {
      // free reinforcement
    } else if (supply == 1 && b.stock[GOODS_IRON] >= 200) {
      b.stock[GOODS_IRON] -= 200;
    } else {
      continue;
    }
    // Base 78 trains maintenance units, base 16 construction units; when
    // that count is full the gain goes to the combat units.
    const int own = i == 78 ? 2 : i == 16 ? 1 : 0;
    if (own != 0 && b.troops[own] < TROOP_CAP)
      b.troops[own] = static_cast<u8>(b.troops[own] + 1);
    else
      b.troops[0] = troop_add(b.troops[0], 1, TROOP_CAP);
  }
}

// Base 27 gains units without paying iron, whatever the supply setting.
void kwajalein_garrison_reinforce() {
  BS_DATA& b = bs_data_get(27);
  if (!held_by_japan(b)) return;
  b.troops[0] = troop_add(b.troops[0], 11, TROOP_CAP);
  b.troops[2] = troop_add(b.troops[2], 1, TROOP_CAP);
  b.troops[1] = troop_add(b.troops[1], 1, TROOP_CAP);
}

void allied_garrison_table_step(const GARRISON_ROW* table) {
  const int turn = campaign().date.turn;
  // Picks the column of increments: turns up to 59, 60 to 359, and 360 onwards.
  const int period = turn < 60 ? 0 : turn < 360 ? 1 : 2;
  for (const GARRISON_ROW* r = table; r->base >= 0; ++r) {
    if (r->base >= BASE_MAX) continue;
    BS_DATA& b = bs_data_get(r->base);
    if (held_by_japan(b)) continue;
    for (int k = 0; k < 3; ++k) {
      const int cap = r->cap[k] < TROOP_CAP ? r->cap[k] : TROOP_CAP;
      // At turn 100 base 131 is in period 1 and gains 15 combat units up to its cap of 200, so 190
      // becomes 200. Growth from the other Allied step that went past a row's cap is cut back
      // here.
      b.troops[k] = troop_add(b.troops[k], r->inc[period][k], cap);
    }
  }
}

void allied_garrison_grow(int flags) {
  CampaignState& c = campaign();
  for (int i = 0; i < BASE_MAX; ++i) {
    if (!base_counted(i)) continue;
    BS_DATA& b = c.base[i];
    if (held_by_japan(b)) continue;
    // Adds 5 to 9 units, drawn separately for each base.
    if (flags & 1) b.troops[0] = troop_add(b.troops[0], 5 + kv::rand() % 5, TROOP_CAP);
    if ((flags & 2) && b.troops[1] < TROOP_CAP) b.troops[1] = static_cast<u8>(b.troops[1] + 1);
    if ((flags & 4) && b.troops[2] < TROOP_CAP) b.troops[2] = static_cast<u8>(b.troops[2] + 1);
  }
}

void garrison_renewal() {
  const GAME_DATE& d = campaign().date;
  if (d.turn % 5 == 0) {
    if (d.scn_kind == 3) {
      jp_garrison_reinforce();
      allied_garrison_table_step(garrison_table_c);
    } else if (d.scn_kind == 2) {
      kwajalein_garrison_reinforce();
      allied_garrison_table_step(garrison_table_b);
    } else {
      jp_garrison_reinforce();
      allied_garrison_table_step(garrison_table_a);
    }
  }
  // These turns are also multiples of 5, so the table step has already run. At turn 60 all three
  // steps run, and this growth is bounded by the general troop cap, not by the row's.
  if (d.turn % 15 == 0) allied_garrison_grow(1);
  if (d.turn % 20 == 0) allied_garrison_grow(2 | 4);
}

// ---- the sequence -----------------------------------------------------------------

void turn_start() {
  CampaignState& c = campaign();
  // Steps that ran before a save are not repeated after a load.
  const bool fresh = just_loaded == 0;
  HWND owner = game_main_window();

  if (fresh) weather_renewal();
  // With fog on, every base starts the turn unseen; with it off, all bits are set.
  for (auto& w : bs_seen_mask) w = c.level.fog != 0 ? 0 : 0xFFFF;
  map_screen_date(c.date);
  if (map_weather_shown_get()) map_screen_redraw(0);
  if (fresh) {
    tech_renewal();
    dev_renewal();
    if (c.date.scn_kind != 2) resource_income();
    factory_production();
    ac_production_step();
    // Promotion comes before the pool step, so crews that step places are not promoted in the same
    // turn. The plan screen opens last and shows the updated pool; an unset hook skips it.
    if (c.date.turn % 60 == 0) {
      crew_promotion();
      crew_pool_step();
      if (turn_screens().crew_plan != nullptr) turn_screens().crew_plan(owner, 1);
    }
    af_pilot_set();
    food_consume();
    garrison_renewal();
    ship_construction_step();
    if (c.date.turn % 30 == 0 && c.date.scn_kind != 2) german_tech_arrival();
    turn_event_think();
    diplo_event_think();
    officer_renewal();
  }
  // These three lie outside the fresh test, so they run after a load as well.
  diplo_renewal();
  occupy_event_think();
  occupy_event_fail_chk();
}
