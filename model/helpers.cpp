/*
 * Separate helper functions that read the campaign tables or work on plain text and times, keeping
 * no state of their own. Table lookups are made afresh on each call, so the answers follow the
 * current records. base_name checks its index, while tf_weather_ok and bs_ship_size_sum count on
 * the caller for a valid one.
 */
#include "helpers.h"

#include <cstring>

#include "campaign_state.h"

std::string base_name(int base) {
  if (base < 0 || base >= BASE_MAX) return std::string();
  return field_text(bs_data_get(base).name);
}

void str_join(char* dest, const char* a, const char* b) {
  const std::size_t la = std::strlen(a);
  const std::size_t lb = std::strlen(b);
  // memmove: the destination may be a itself.
  std::memmove(dest, a, la);
  // The extra byte carries b's NUL. b must not lie in the part of dest that the copy of a has just
  // overwritten.
  std::memmove(dest + la, b, lb + 1);
}

void digits_to_fullwidth(char* out, const char* text) {
  const std::size_t n = std::strlen(text);
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      // Full-width 0-9 are 0x824F-0x8258 in Shift-JIS.
      out[2 * i] = static_cast<char>(0x82);
      // The ten digits are consecutive in the second byte: '7' gives 0x4F + 7 = 0x56.
      out[2 * i + 1] = static_cast<char>(0x4F + (c - '0'));
    }
  }
  out[2 * n] = '\0';
}

int tf_weather_ok(int fleet) {
  CampaignState& c = campaign();
  if (c.level.weather == 0) return 1;
  const TF_DATA& f = c.tf[0][fleet];
  // The map's far edge (and an unplaced fleet) falls outside the grid; such
  // a place reads the nearest cell instead of memory beside the grid.
  int col = f.x / WEATHER_CELL;
  int row = f.y / WEATHER_CELL;
  if (col < 0) col = 0;
  if (col >= WEATHER_COLS) col = WEATHER_COLS - 1;
  if (row < 0) row = 0;
  if (row >= WEATHER_ROWS) row = WEATHER_ROWS - 1;
  const unsigned w = weather_code(c.weather[row][col]);
  return (w == 2 || w == 4 || w >= 6) ? 0 : 1;
}

int bs_ship_size_sum(int base) {
  const BS_DATA& b = bs_data_get(base);
  const SHIP_LINK* l = &ship_link_get(1, -1);
  const SHIP_DATA* sh = &ship_data_get(1, -1);
  int sum = 0;
  for (int k = 0; k < 4; ++k) {
    int s = b.list_head[k];
    // The guard ends the walk after SHIP_MAX steps, so a chain that loops back on itself cannot
    // hang the sum.
    for (int guard = 0; s >= 0 && s < SHIP_MAX && guard < SHIP_MAX; ++guard) {
      const int cls = static_cast<int>(sh[s].get_class());
      sum += k == KIND_SUBMARINE ? subm_class_get(1, cls).size : ship_class_get(1, cls).size;
      s = l[s].next;
    }
  }
  return sum;
}

void save_time_stamp(i16 out[9], std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  const int fields[9] = {tm.tm_sec,  tm.tm_min,  tm.tm_hour, tm.tm_mday, tm.tm_mon,
                         tm.tm_year, tm.tm_wday, tm.tm_yday, tm.tm_isdst};
  for (int i = 0; i < 9; ++i) out[i] = static_cast<i16>(fields[i]);
}

int str_index_of(const char* text, int ch) {
  // The loop stops at the NUL before comparing it, so searching for 0 gives -1.
  for (int i = 0; text[i] != '\0'; ++i)
    if (text[i] == static_cast<char>(ch)) return i;
  return -1;
}

bool scout_slot_used(const SCOUT_SLOT slots[SCOUT_SLOT_MAX]) {
  for (int i = 0; i < SCOUT_SLOT_MAX; ++i)
    if (slots[i].state != -1) return true;
  return false;
}
