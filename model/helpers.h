// Small helpers the campaign tables offer to the rest of the game.
#pragma once

#include <cstddef>
#include <cstring>
#include <ctime>
#include <string>

#include "records.h"

struct rute_set_st;

// A text field of a record (a name, a title) as text: up to its NUL, or the
// whole field where it holds none.
template <std::size_t N>
std::string field_text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// A base's name as text; "" for an index outside the base table.
std::string base_name(int base);

// dest := a followed by b; dest must hold both and their NUL.
void str_join(char* dest, const char* a, const char* b);
// For each ASCII digit at position i of the text, output bytes 2i and 2i+1
// become its full-width Shift-JIS form; other positions keep their two
// bytes. Output byte 2 * length becomes 0.
void digits_to_fullwidth(char* out, const char* text);
// 1 when a Japanese task force may fly and fire in the weather at its
// place; 0 in heavy rain, fog, blizzard, typhoon or storm. Always 1 with the
// weather option off.
int tf_weather_ok(int fleet);
// Sum of the class sizes of the ships in the four lists of an Allied-held
// base, read from the Allied tables.
int bs_ship_size_sum(int base);
// The save file's time stamp: seconds, minutes, hours, day of the month,
// month 0-11, years since 1900, day of the week, day of the year,
// daylight-saving flag, from the local time of t.
void save_time_stamp(i16 out[9], std::time_t t);
// Index of the first occurrence of ch in the text, -1 when absent.
int str_index_of(const char* text, int ch);

// Some search slot of the unit's twelve is in use (state not -1).
bool scout_slot_used(const SCOUT_SLOT slots[SCOUT_SLOT_MAX]);
