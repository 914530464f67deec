/*
 * Clears run-time state first, then derives fleet ranges and the diplomacy baseline from the
 * loaded tables.
 */
#include "scenario_start.h"

#include "campaign_state.h"
#include "diplomacy.h"
#include "land_trans.h"
#include "movement.h"
#include "phase_clock.h"
#include "sighting.h"

void turn_scenario_start() {
  CampaignState& c = campaign();
  land_trans_clear();
  run_stop();
  sight_scenario_start();
  for (int s = 0; s < SIDES; ++s) {
    for (int f = 0; f < TF_COMBAT_MAX; ++f)
      if (c.tf[s][f].exists == 1) fleet_range_set(f, 0, s);
    for (int f = 0; f < SF_MAX; ++f)
      if (c.sf[s][f].exists == 1) fleet_range_set(f, 1, s);
  }
  diplo_last_set(0, c.news.war_flags);
  // Follows sight_scenario_start so that its reset cannot undo the reveal.
  if (c.level.fog == 0) sight_reveal_all();
}
