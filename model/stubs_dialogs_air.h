// The base command dialog, called by the campaign helpers. The air and base
// dialogs module declares and defines it in full; this declaration and the
// stand-in body in stubs_dialogs_air.cpp are replaced by it.
#pragma once

#include "platform/win32.h"

struct rute_set_st;

// The base command dialog IDD_BASE of one of the player's bases; returns the
// dialog's result.
int WindowBASE(HWND owner, int base, rute_set_st* context);

struct BS_DATA;
struct SHIP_DATA;
// The carried-aircraft list of one Japanese ship; the dialog's end value.
int WindowCarryList(HWND owner, int side, int cls, int ship, int submarine);
// The carrier aircraft setting IDD_COM60 of a ship lying in a base; 1 when
// the player confirmed.
int WindowCOM60(HWND owner, BS_DATA* base, SHIP_DATA* ship);
