// The base information dialog, called by the campaign helpers. The fleet
// dialogs module declares and defines it in full; this declaration and the
// stand-in body in stubs_dialogs_fleet.cpp are replaced by it.
#pragma once

#include "platform/win32.h"

struct rute_set_st;

// Runs the base information dialog IDD_COM19 for the base, owned by the
// main screen; returns 0.
int RunDlgCOM19(int base);

// The retreat of a beaten Japanese garrison (IDD_COMNEW2): up to five
// candidate bases (255 = none); with one the garrison goes there, with
// several the player chooses, and the troops, stocks and crews move.
int WindowCOMNEW2(int base, const int candidates[5], HWND owner);

// The fleet command menu IDD_COM_SHIP of an own task force (sub 0) or
// submarine fleet (sub 1); a transport fleet goes to its own menu. It runs
// the chosen orders itself. COM_SHIP_MOVE: the player gave a move order;
// the menu has filled the route record (the fleet as routed unit, its former
// base as origin) and the fleet has left port; the caller starts the route
// input. 0 when the menu was closed, other command codes otherwise.
constexpr int COM_SHIP_MOVE = 1052;
int WindowComShip(HWND owner, int fleet, int sub, rute_set_st* rs, int mode);
// The enemy fleet information IDD_COM45 of Allied task force `fleet`.
int WindowCOM45(int fleet);

// What the stand-ins of the two menus above saw and will answer (tests).
struct COM_SHIP_STUB {
  int calls = 0;
  int fleet = -1;
  int sub = -1;
  int result = 0;     // what WindowComShip returns next
  int com45_calls = 0;
  int com45_fleet = -1;
};
COM_SHIP_STUB& com_ship_stub();

// The land-battle force dialog over the land order in `slot`, from the
// origin base (kind 0) or the landing task force (kind 1).
void WindowCOM10(HWND owner, int slot, int origin, int kind);

// The cargo of one merchant ship (IDD_COM27): WindowCOM27 for a transport,
// WindowCOM30 for a tanker; mode 0 bounded by the base's holding and the
// ship's capacity, mode 1 (a transport-fleet leg) by the capacity only.
// The choice is written into the ship's cargo kind and amount; 1 when a
// cargo (or none) was chosen, 0 when the dialog was closed.
int WindowCOM27(HWND owner, int ship, int base, int mode);
int WindowCOM30(HWND owner, int ship, int base, int mode);

// What the stand-ins of the two cargo dialogs saw and will answer (tests):
// with result 1 they write kind and amount into the ship.
struct COM27_STUB {
  int calls = 0;
  int last_ship = -1;
  int last_mode = -1;
  int result = 1;
  int kind = 13;
  int amount = 0;
};
COM27_STUB& com27_stub();
