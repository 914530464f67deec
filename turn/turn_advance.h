// The turn advance at the end of the sixth phase, the calendar and the end
// of the game.
//
// The turn counter goes up, the game ends when time is up, too many bases
// are lost, the key base is lost or a scenario's own conditions are met;
// otherwise the turn's upkeep runs. Dates are era years (16 is 1941, 19 the
// leap year 1944), three days a turn.
#pragma once

// Results of the turn advance.
enum TurnResult : int {
  TURN_GOES_ON = 0,
  TURN_TIME_UP_HELD = 1,     // time up with the bases required held (or victory)
  TURN_TIME_UP_SHORT = 2,    // time up with fewer, or a scenario's deadline passed
  TURN_ALLIED_KIND1 = 4,     // the Allies hold 20 or more kind-1 bases
  TURN_KEY_BASE_LOST = 5,    // base 78 is held by the Allies
};

// Raises the turn counter and returns the result above; with 0 the turn's
// upkeep has run.
int turn_advance();
// Scenarios 2-5: overwrites the result by the scenario's own conditions and
// returns 1; other scenarios leave it and return 0.
int victory_check(int* result);
// Moves the date on by `days`, into the next month when it runs past the end.
void date_advance(int days);
// Starts the next month on day `day`: the year after December, the season at
// May and November, the monthly damage report and this month's statistics
// cleared.
void month_change(int day);
// Days of the month in the era year (February 29 days in year 19).
int month_length(int year, int month);
