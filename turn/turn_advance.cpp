/*
 * Starts a new turn and decides whether the game goes on. turn_advance raises the turn number,
 * weighs the general end conditions, then lets victory_check replace the outcome in scenarios 2 to
 * 5; only a game that goes on reaches plant growth, repairs, the per-turn resets and the release
 * of new ship classes. The calendar is moved separately, by date_advance and month_change, yet
 * scenarios 2 and 3 judge their deadlines by it. All of them work on the one shared campaign
 * state.
 */
#include "turn_advance.h"

#include "campaign_state.h"
#include "economy.h"
#include "map_view.h"
#include "officer.h"
#include "phase_clock.h"
#include "production.h"
#include "ship_loss.h"
#include "turn_screens.h"
#include "movie.h"
#include "main_window.h"

namespace {

bool held_by_japan(int base) { return bs_data_get(base).nation == 0; }

// Kind-2 bases of the scenario: the whole the ceasefire count is measured
// against.
int scenario_kind2_bases() {
  int n = 0;
  for (int b = 0; b < BASE_MAX; ++b)
    if (base_counted(b) && bs_data_get(b).kind == 2) ++n;
  return n;
}

// Bases outside the scenario are passed over, so they can't block the result.
bool all_scenario_bases_japanese() {
  for (int b = 0; b < BASE_MAX; ++b)
    if (base_counted(b) && !held_by_japan(b)) return false;
  return true;
}

}  // namespace

int month_length(int year, int month) {
  if (month == 2) return year == 19 ? 29 : 28;
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  return 31;
}

// Crosses one month end at most, so the days left over must fit in the next month: day 25 plus 10
// in a 30-day month gives 35 - 30, day 5.
void date_advance(int days) {
  GAME_DATE& d = campaign().date;
  const int length = month_length(d.year, d.month);
  if (d.day + days > length)
    month_change(d.day + days - length);
  else
    d.day = static_cast<u8>(d.day + days);
}

void month_change(int day) {
  CampaignState& c = campaign();
  GAME_DATE& d = c.date;
  d.day = static_cast<u8>(day);
  if (d.month >= 12) {
    d.month = 1;
    d.year = static_cast<u8>(d.year + 1);
  } else {
    d.month = static_cast<u8>(d.month + 1);
    // The season changes only on entering months 5 and 11; the months between keep it.
    if (d.month == 5) d.season = 0;
    if (d.month == 11) d.season = 1;
  }
  // The losses must be shown before the loop below clears them; by now the date already stands in
  // the new month.
  if (turn_screens().month_losses != nullptr) turn_screens().month_losses(game_main_window());
  report_run_stop();
  for (int s = 0; s < SIDES; ++s) btl_stat_clear(c.loss[s][0]);
}

// Returns 1 when the scenario has its own rule, which always overwrites the result, even back to
// TURN_GOES_ON; 0 leaves the caller's value untouched.
int victory_check(int* result) {
  const GAME_DATE& d = campaign().date;
  int& r = *result;
  switch (scn_no_get()) {
    case 2: {
      static constexpr int keys[4] = {102, 53, 115, 50};
      bool all = true;
      for (int b : keys) all = all && held_by_japan(b);
      if (all) {
        r = TURN_TIME_UP_HELD;
        if (campaign().env.movies) play_movie(game_main_window(), 0, 0, -1, -1, "ending/004a", 0);
      } else {
        r = TURN_GOES_ON;
        if (d.year == 17 && d.month == 2 && d.day >= 16) r = TURN_TIME_UP_SHORT;
      }
      return 1;
    }
    case 3: {
      static constexpr int keys[17] = {105, 39, 87, 3, 23, 120, 19, 147, 111,
                                       11, 130, 59, 104, 40, 80, 69, 134};
      int held = 0;
      for (int b : keys) held += held_by_japan(b) ? 1 : 0;
      if (held >= 10) {
        r = TURN_TIME_UP_HELD;
      } else {
        r = TURN_GOES_ON;
        if (d.year == 18 && d.month == 4 && d.day >= 1) r = TURN_TIME_UP_SHORT;
      }
      return 1;
    }
    case 4:
      if (all_scenario_bases_japanese() || d.japan_kind2 == scenario_kind2_bases())
        r = TURN_TIME_UP_HELD;
      else
        r = d.turn >= 700 ? TURN_TIME_UP_SHORT : TURN_GOES_ON;
      return 1;
    case 5: {
      // A scenario without kind-2 bases has no share to reach.
      const int kind2 = scenario_kind2_bases();
      // Whole-number percent, rounded down: 8 of 13 bases give 61 and fall short, 9 give 69 and
      // win.
      if (kind2 > 0 && d.japan_kind2 * 100 / kind2 >= 62)
        r = TURN_TIME_UP_HELD;
      else
        r = d.turn >= 700 ? TURN_TIME_UP_SHORT : TURN_GOES_ON;
      return 1;
    }
    default:
      return 0;
  }
}

int turn_advance() {
  CampaignState& c = campaign();
  GAME_DATE& d = c.date;
  d.turn = static_cast<i16>(d.turn + 1);
  map_screen_redraw(0);

  int r = TURN_GOES_ON;
  const bool long_war = d.scn_kind == 1 || d.scn_kind == 3;
  // With last_turn 100, kinds 1 and 3 end on reaching turn 100, while the others still play it and
  // end at 101.
  const bool time_up = long_war ? d.turn >= d.last_turn : d.turn > d.last_turn;
  // The first condition that holds wins, so a loss outranks the time limit.
  if (d.scn_kind != 2 && d.allied_kind1 >= 20) {
    r = TURN_ALLIED_KIND1;
  } else if (d.scn_kind != 2 && !held_by_japan(78)) {
    r = TURN_KEY_BASE_LOST;
  } else if (time_up) {
    r = d.japan_held < d.hold_needed ? TURN_TIME_UP_SHORT : TURN_TIME_UP_HELD;
  }
  victory_check(&r);
  if (r != TURN_GOES_ON) {
    run_stop();
    return r;
  }

  plant_capacity_growth(1);
  // Asked every tenth turn, and only while plant 0 or 1 has capacity left.
  if (d.turn % 10 == 0 && (ac_plant_cap_left(0) > 0 || ac_plant_cap_left(1) > 0))
    if (turn_screens().plant_plan != nullptr) turn_screens().plant_plan(game_main_window(), 0, 0);
  if (d.scn_kind != 2) plant_capacity_growth(2);
  kwajalein_supply();

  for (int b = 0; b < BASE_MAX; ++b) {
    if (!base_counted(b)) continue;
    c.base[b].af_sent = 0;
    c.base[b].raid_reported = 0;
    c.base[b].captured = 0;
  }
  bs_repair_growth();
  factory_repair();

  for (int s = 0; s < SIDES; ++s) {
    for (auto& f : c.tf[s]) {
      // The order byte, the per-turn flags and the contact fields (+1-+3, +6-+50).
      f.acted = 0;
      f.raid_reported = 0;
      f.carried3 = 0;
      for (auto& k : f.contact_tf) k = 0;
      for (auto& k : f.contact_sf) k = 0;
    }
    for (auto& f : c.sf[s]) f.acted = 0;
    for (auto& o : c.land_order[s]) o.set_issued(0);
  }

  if (c.level.class_avail == 1) {
    for (int s = 0; s < SIDES; ++s) {
      for (int i = 0; i < WARSHIP_SLOTS; ++i) {
        SHIP_DATA& ship = c.ship[s][i];
        if (ship.get_STATE() != ST_UNDECIDED) continue;
        const int cls = static_cast<int>(ship.get_class());
        // A class number beyond its table gets 32767, a turn too far off to be reached in play.
        const int avail = ship.get_ship_type() == KIND_SUBMARINE
                              ? (cls < SUBM_CLASS_MAX ? c.subm_class[s][cls].avail_turn : 32767)
                              : (cls < SHIP_CLASS_MAX ? c.ship_class[s][cls].avail_turn : 32767);
        // The turn was raised above, so a class with avail_turn 50 is released at the start of
        // turn 50.
        if (avail <= d.turn) {
          ship.set_STATE(ST_PLANNED);
          ship.set_BELONG(BEL_WAIT_DOCK);
        }
      }
    }
  }
  return TURN_GOES_ON;
}
