// Decisions of the computer side that the campaign tables call. The computer
// opponent's module replaces these declarations and the stand-in bodies in
// stubs_ai.cpp.
#pragma once

#include "records.h"

// Chooses which of 32 candidate stacks (type 255 = empty) a carrier or a
// forward base keeps, and writes at most 16 of them into `out`.
void aircraft_del_think(const AC_STACK work[32], AC_STACK out[AC_STACK_MAX]);
// The same for the stacks of a home base.
void aircraft_del_think_home(const AC_STACK work[32], AC_STACK out[AC_STACK_MAX]);

// Moves a defeated garrison of the computer side to one of the candidate
// road neighbours (255 = none) by its rule.
void retreat_base_think(int base, const int neighbours[5]);
