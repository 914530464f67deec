#include "options.h"

#include "campaign_state.h"

namespace {
int g_start_bonus[2] = {0, 0};
}

int start_bonus_get(int which) { return which == 0 || which == 1 ? g_start_bonus[which] : 0; }

void start_bonus_set(int which, int value) {
  if (which == 0 || which == 1) g_start_bonus[which] = value;
}

bool level_preset(int preset, LEVEL_DATA* out) {
  if (preset < 0 || preset > 2) return false;
  // A preset is the campaign's default options with, per preset, its class
  // availability, weather, fog of war and knowledge of enemy ships, and
  // both crew factors at 0.
  static const int kClassAvail[3] = {0, 1, 1};
  static const int kWeather[3] = {0, 1, 1};
  static const int kFog[3] = {0, 0, 1};
  LEVEL_DATA l = level_data_defaults();
  l.class_avail = kClassAvail[preset];
  l.weather = static_cast<i16>(kWeather[preset]);
  l.fog = static_cast<i16>(kFog[preset]);
  l.enemy_knowledge = preset + 1;
  l.crew_factor1 = 0;
  l.crew_factor2 = 0;
  *out = l;
  return true;
}
