/*
 * Returns the campaign object, the modules that keep state outside it and the run-control globals
 * to their starting values. The order matters at the top, where the settings are carried across
 * the wipe; the rest are independent assignments and module resets.
 */
#include "game_reset.h"

#include <cstring>

#include "air_inning.h"
#include "battle_frame.h"
#include "campaign_state.h"
#include "diplomacy.h"
#include "events.h"
#include "game_main.h"
#include "land_trans.h"
#include "map_view.h"
#include "options.h"
#include "phase_clock.h"
#include "save_game.h"
#include "scn_load.h"
#include "sighting.h"
#include "sighting_save.h"

void game_state_reset() {
  CampaignState& c = campaign();
  // Copied by value, because reset() below clears the object it lives in.
  const ENV_SETTING env = c.env;
  c.reset();
  c.env = env;

  sight_save_set(SIGHT_SAVE{});
  std::memset(bs_seen_mask, 0, sizeof bs_seen_mask);
  diplo_state_reset();
  event_count_clear();
  land_trans_clear();
  air_intercept_clear();
  scn_kept() = SCN_KEPT{};

  g_map_zoom = 0;
  g_map_place_names = 0;
  g_map_weather_shown = 0;
  map_views_reset();
  battle_screens_reset();
  game_main_reset();

  start_bonus_set(0, 0);
  start_bonus_set(1, 0);
  ending_file_set("");

  run_stopped = 1;
  run_budget = 0;
  phase_busy = 0;
  game_ended = 0;
  just_loaded = 0;
  ceasefire_seen = 0;
  unsaved_run = 0;
  end_code = -1;
}
