// The base command dialogs and the carrier dialogs: their openers, as the
// main screen, the campaign helpers, the ship dialogs and the end of a
// flight call them. The rules they carry out are in base_rules.h and
// carrier_rules.h; the attack targets are in target_dialogs.h.
#pragma once

#include "platform/win32.h"
#include "records.h"

struct rute_set_st;

// The base command dialog IDD_BASE of one of the player's bases, and the
// input on the map its result starts; the dialog's result.
int WindowBASE(HWND owner, int base, rute_set_st* context);
// The one opener of a base for the map, the fleet list and the base list:
// the command dialog of an own base (foreign 0) and its result, or the
// information dialog of a foreign base and 0.
int base_window_open(int base, int foreign, rute_set_st* context);

// The deletion of aircraft types IDD_COMNEW1 over a 32-entry work list: the
// kept entries in order into the 16-entry out list, the rest of it emptied.
void WindowCOMNEW1(AC_STACK* work, AC_STACK* out, HWND owner);

// Landing a formation over its home fleet (kind 0 task force, 1 submarine
// fleet) ship by ship, IDD_COM53; what is left in the air when it closes is
// lost. WindowCOM52 lands the entries on one ship; 1 when it ended.
int WindowCOM53(HWND owner, int formation, int kind, int fleet);
int WindowCOM52(HWND owner, int kind, int ship, int formation);

// The carried-aircraft list of a Japanese ship (side 0 only); 0.
int WindowCarryList(HWND owner, int side, int cls, int ship, int submarine);

// The aircrew a formation that can carry passengers takes from the base
// (IDD_COM07); 1 at once without the aircrew option, else 1 when decided.
int WindowCOM07(HWND owner, int formation, int base);
