#include "weather.h"

#include <algorithm>

#include "campaign_state.h"

namespace {

int lookup(int x, int y) {
  if (!weather_set()) return 0;
  return weather_at(x, y);
}

// Lowest skill class holding aircraft among n entries; 3 when none below.
int min_skill(const AF_MEMBER* m, std::size_t n) {
  int lowest = 3;
  for (std::size_t i = 0; m != nullptr && i < n; ++i) {
    if (m[i].type == -1) continue;
    for (int c = 0; c < lowest; ++c)
      if (m[i].by_class[c] > 0) {
        lowest = c;
        break;
      }
  }
  return lowest;
}

}  // namespace

int weather_at(int x, int y) {
  // A unit pushed past the map's edge still reads the edge cell; the plain
  // row * 13 + column index would run into the next row or off the grid.
  const int col = std::clamp(x / WEATHER_CELL, 0, WEATHER_COLS - 1);
  const int row = std::clamp(y / WEATHER_CELL, 0, WEATHER_ROWS - 1);
  return static_cast<int>(weather_code(campaign().weather[row][col]));
}

int bs_weather_get(int base) {
  if (base < 0 || base >= BASE_MAX) return 0;
  const BS_DATA& b = bs_data_get(base);
  return lookup(b.x, b.y);
}

int af_weather_get(int side, int formation) {
  if (formation < 0 || formation >= AF_MAX) return 0;
  const AF_DATA& f = campaign().af[side_of(side)][formation];
  return lookup(f.x, f.y);
}

int tf_weather_get(int side, int tf) {
  if (tf < 0 || tf >= TF_MAX) return 0;
  const TF_DATA& f = campaign().tf[side_of(side)][tf];
  return lookup(f.x, f.y);
}

int sf_weather_get(int side, int sf) {
  if (sf < 0 || sf >= SF_MAX) return 0;
  const SF_DATA& f = campaign().sf[side_of(side)][sf];
  return lookup(f.x, f.y);
}

int fleet_weather_get(int side, int fleet, bool submarine) {
  return submarine ? sf_weather_get(side, fleet) : tf_weather_get(side, fleet);
}

int weather_air_level(int code) {
  if (campaign().level.weather != 1) return 0;
  // clear, rain, heavy rain, squall, fog, snow, blizzard, typhoon, storm
  static constexpr int level[9] = {0, 2, -1, 1, -1, 3, -1, -1, 1};
  // A code the grid cannot hold in play is taken as unflyable.
  if (code < 0 || code > 8) return -1;
  return level[code];
}

int af_min_crew_skill(int side, int formation) {
  if (formation < 0 || formation >= AF_MAX) return -1;
  const AF_DATA& f = campaign().af[side_of(side)][formation];
  if (f.exists != 1) return -1;
  const std::size_t n = std::min<std::size_t>(f.member_count, campaign().members.size(f.oad));
  return min_skill(af_members(f), n);
}

int scout_min_crew_skill(const SCOUT_SLOT& slot) {
  if (slot.state == -1) return -1;
  const std::size_t n = std::min<std::size_t>(slot.count, campaign().members.size(slot.oad));
  return min_skill(scout_members(slot), n);
}
