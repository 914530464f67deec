// The once-a-turn bookkeeping at the start of a turn, in its fixed order:
// weather, the seen-bases mask, technology and development, income and
// production, the sixty-turn aircrew steps, crews, food, garrisons,
// shipyards, German deliveries, events and diplomacy.
#pragma once

#include "records.h"

// The whole sequence. While `just_loaded` is set only the steps that must
// follow a load run (seen bases, date line, map, diplomacy, occupations).
void turn_start();

// New weather for every cell from the season's table by climate zone;
// nothing changes while the weather rule is off.
void weather_renewal();
// The chance in percent of weather code w in climate zone z in a season.
int weather_chance(int season, int code, int zone);
// Every 60 turns with the aircrew option: each crew moves up a skill level,
// what does not fit under 9,999 stays a level lower.
void crew_promotion();
// Every 60 turns: trained crews become ready (times the training
// multiplier, at most 9,999), the intake goes into training; then the
// computer side places its ready crews.
void crew_pool_step();
// With the supply rule: every Japanese base of the scenario eats 10 food a
// unit; a shortfall above 50 costs units (combat first).
void food_consume();
// The garrison growth of the turn by scenario kind and turn counter.
void garrison_renewal();
void jp_garrison_reinforce();
void kwajalein_garrison_reinforce();

// One row of the Allied garrison tables: base, three caps, increments of
// the three periods (combat, construction, maintenance each).
struct GARRISON_ROW {
  i16 base;  // -1 ends a table
  i16 cap[3];
  i16 inc[3][3];
};
// Tables A (kinds 0 and 1), B (kind 2) and C (kind 3).
extern const GARRISON_ROW garrison_table_a[];
extern const GARRISON_ROW garrison_table_b[];
extern const GARRISON_ROW garrison_table_c[];
void allied_garrison_table_step(const GARRISON_ROW* table);
// Flag 1: combat units + 5 + rand % 5; 2: one construction unit; 4: one
// maintenance unit; for every base of the scenario the Allies hold.
void allied_garrison_grow(int flags);
