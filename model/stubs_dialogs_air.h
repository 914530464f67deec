// The base command dialog, called by the campaign helpers. The air and base
// dialogs module declares and defines it in full; this declaration and the
// stand-in body in stubs_dialogs_air.cpp are replaced by it.
#pragma once

#include "platform/win32.h"

struct rute_set_st;
struct AC_STACK;

// The base command dialog IDD_BASE of one of the player's bases; returns the
// dialog's result.
int WindowBASE(HWND owner, int base, rute_set_st* context);

// The stack-merge dialog IDD_COMNEW1: the player marks types of a work list
// of 32 stacks for deletion until at most 16 remain; the unmarked entries
// are copied in order into the 16-entry out list, the rest of it emptied.
void WindowCOMNEW1(AC_STACK* work, AC_STACK* out, HWND owner);

// The engagement dialog of a Japanese task force meeting an enemy fleet:
// sets the fleet's stance (6 aggressive, 7 cautious, 8 evasive) and its
// engagement target for the coming fleet battle.
void WindowShipAttack(int tf);
// The ship-target priority dialog over fleet `index` (`fleet` 1: a fleet
// target; `submarine` 1: chosen for a submarine fleet): the priority code
// 0-6, or -1 when cancelled.
int WindowShipbom(int index, int fleet, int submarine);
// The base-target dialog of a Japanese formation over an enemy base: writes
// the chosen target (1 anchorage, 2 airfield, 3 troops, 4 factory,
// 5 defences) into the formation's base-target byte and returns 1; 0 when
// cancelled.
int WindowBaseBom(int formation, int base);
struct BS_DATA;
struct SHIP_DATA;
// The search-unit status IDD_SEARCH_ENEMY, started for the search unit in
// the route record; 1 while the modeless input runs, else 0.
int WindowSearchEnemy(HWND owner, rute_set_st* rs);
// The carried-aircraft list of one Japanese ship; the dialog's end value.
int WindowCarryList(HWND owner, int side, int cls, int ship, int submarine);
// The carrier aircraft setting IDD_COM60 of a ship lying in a base; 1 when
// the player confirmed.
int WindowCOM60(HWND owner, BS_DATA* base, SHIP_DATA* ship);
