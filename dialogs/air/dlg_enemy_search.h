// The search-unit status IDD_SEARCH_ENEMY ("索敵部隊状況"): the twelve
// sectors of a base or a task force around it, modeless on the main
// screen; a free sector opens its composition, a searching one its
// formation list IDD_SEARCH_LIST (base WindowSearchListB, fleet
// WindowSearchListF), from which the formation may be disbanded.
#pragma once

#include "platform/win32.h"
#include "route_record.h"

// Starts the status for the unit in the record (organize_kind 0 a base,
// else a task force; origin its index); 1 while it runs, else 0.
int WindowSearchEnemy(HWND owner, rute_set_st* rs);
// The status window while it is open, else null.
HWND search_enemy_window();

// The formation list of a searching sector: 0 when the player chose to
// disband (or the dialog could not be made), 1 when it stays.
int WindowSearchListB(HWND owner, int base, int sector);
int WindowSearchListF(HWND owner, int fleet, int sector);

