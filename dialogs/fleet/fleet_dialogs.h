// The fleet and ship command dialogs: their openers, as the main screen, the
// base dialogs and the campaign helpers call them. The rules they carry out
// are in fleet_rules.h.
#pragma once

#include "platform/win32.h"
#include "records.h"

struct rute_set_st;

// ---- the fleet command menu (IDD_COM_SHIP) ---------------------------------------

// The fleet has just left port; the caller starts the route input (the
// record names the fleet, its former base as origin).
constexpr int COM_SHIP_MOVE = 1052;
// The fleet was disbanded in port.
constexpr int COM_SHIP_DISBANDED = 1064;

// The fleet command menu of an own task force (sub 0) or submarine fleet
// (sub 1); fleets 15-29 get the transport-fleet menu. 0 when it was closed
// or an order went on to a map input, COM_SHIP_MOVE, COM_SHIP_DISBANDED.
// The fifth argument is not read.
int WindowComShip(HWND owner, int fleet, int sub, rute_set_st* rs, int mode);
// The transport-fleet menu IDD_COM01_2 of fleet 15-29; always 0.
int WindowCOM01_2(HWND owner, int fleet, rute_set_st* rs);
// The enemy fleet window IDD_COM45 of Allied task force `fleet`.
int WindowCOM45(int fleet);
// The repair-yard choice IDD_COM62: the yard button 1105-1108, -1 closed.
int WindowCOM62(HWND owner);


// ---- ships -----------------------------------------------------------------------

// The ship state window of a base (kind 0), task force (1) or submarine
// fleet (2) of either side; the ships still listed when it closed, 0 when
// none is left (or none was there).
int WindowShipState(HWND owner, int side, int unit, int kind);
// The ship order menu of a ship picked on a base's ship page (list kind
// 0 base, 1 task force, 2 submarine fleet): 1105-1113, -1 closed.
int WindowCOM38(HWND owner, int list_kind, int ship);

// ---- split, merge, land force ----------------------------------------------------

// Splits a new fleet off the fleet (kind 0 task force, 1 submarine fleet);
// 1 when carried out.
int WindowCOM21(HWND owner, int fleet, int kind);
// Merges task force `fleet` into one on the same point: the list index of
// the receiver, -1 when cancelled or refused; 0 for a fleet outside 0-14
// returns -1 too.
int WindowCOM61(int fleet);
// The land-battle force of LAND_ORDER slot `slot` (side 0) from a base
// (kind 0) or a task force's transports (kind 1); 1 issued, 0 cancelled.
int WindowCOM10(HWND owner, int slot, int source, int kind);

// ---- bases -----------------------------------------------------------------------

// The information dialog of a foreign base, owned by the main screen; 0.
int RunDlgCOM19(int base);
// Unit disband and aircraft scrapping of one of the player's bases; 1 when
// something changed.
int WindowCOM22(HWND owner, int base);
int WindowCOM23(HWND owner, int base);
// A beaten Japanese garrison's retreat to one of up to five road-linked
// bases (255 none): none surrenders, one goes there, several the player
// chooses among; troops, stocks and crews move.
int WindowCOMNEW2(int base, const int candidates[5], HWND owner);

// ---- cargo -----------------------------------------------------------------------

// The cargo of a transport (WindowCOM27) or tanker (WindowCOM30) in base
// mode (0, bounded by the base's holding) or leg mode (1); 1 when a cargo
// or none was chosen, 0 when closed. Only the ship record changes.
int WindowCOM27(HWND owner, int ship, int base, int mode);
int WindowCOM30(HWND owner, int ship, int base, int mode);
