// The transport dialogs: their openers, as the base command dialog, the
// transport-fleet menu and the route input call them.
#pragma once

#include "platform/win32.h"

struct rute_set_st;

// Fleet organisation IDD_COM28: the base's ships into fleet `fleet` of kind
// 0 task force, 1 submarine fleet, 2 transport fleet. 1 when the fleet was
// formed; 0 when cancelled, closed, or no ship could join.
int RunDlgCOM28(HWND owner, int fleet, int kind, int base);

// The parameter record of the transport-fleet order.
struct COM34_PARAM {
  int result;
  int fleet;
  int lock;  // not 0: the stop button is disabled
};
// The order of transport fleet `fleet` (15-29) IDD_COM34: 0 the transport
// runs, 1 a stop was ordered or nothing changed, -1 the fleet was
// disbanded. A fleet below 15 is refused with a box and 0.
int WindowCOM34(HWND owner, int fleet, int lock);

// Leg cargo IDD_COM31 of transport fleet `fleet` (kind 2) at `base`: leg 0
// outbound, 1 return. 1 when the dialog ran, 0 when nothing was shown.
int RunDlgCOM31(HWND owner, int fleet, int kind, int base, int leg);

// Land-transport goods IDD_COM29 of the route from `base` to `target` with
// key `key` (-1 new) of route kind 1 under way, 2 regular, 3 one-shot. 0
// when the route was stopped, else the kind.
int RunDlgCOM29(HWND owner, int base, int target, int key, int kind);

// The land-transport route list IDD_COM40 of the base in the record
// (origin), modeless on the main screen: mode 0 one-shot transports, 1
// regular routes. -1 when the list opened, 0 when nothing could be listed.
int RunDlgCOM40(HWND owner, rute_set_st* rs, int mode);
// The open route list, or null.
HWND com40_window();

// The regular sea transport IDD_COM41 of a base: 1 when the player asked
// for a new route (and a merchant ship lies in port), 0 otherwise.
int WindowCOM41(HWND owner, int base);
