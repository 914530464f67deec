// Stand-in until the fleet dialogs exist: the full version shows the base
// information dialog modally. Here it closes at once.
#include "stubs_dialogs_fleet.h"

#include "campaign_state.h"
#include "rute_set.h"
#include "stub_calls.h"

int RunDlgCOM19(int base) {
  (void)base;
  return 0;
}

// Stand-in: the full version shows the retreat messages or the choice and
// moves the garrison; here nothing moves.
int WindowCOMNEW2(int base, const int candidates[5], HWND owner) {
  (void)base;
  (void)candidates;
  (void)owner;
  return 0;
}

COM_SHIP_STUB& com_ship_stub() {
  static COM_SHIP_STUB stub;
  return stub;
}

// Stand-in: the full menu runs the fleet's orders. Here it records the call
// and answers what the test set; for the move order it does what the menu
// does before it returns: the record names the fleet and its base, and the
// fleet leaves port.
int WindowComShip(HWND owner, int fleet, int sub, rute_set_st* rs, int mode) {
  (void)owner;
  (void)mode;
  COM_SHIP_STUB& stub = com_ship_stub();
  ++stub.calls;
  stub.fleet = fleet;
  stub.sub = sub;
  const int result = stub.result;
  if (result == COM_SHIP_MOVE && rs) {
    const bool ok = sub ? fleet >= 0 && fleet < SF_MAX : fleet >= 0 && fleet < TF_MAX;
    if (!ok) return 0;
    const i16 port_was = sub ? campaign().sf[0][fleet].port : campaign().tf[0][fleet].port;
    rs->unit_kind = sub ? RUTE_UNIT_SF : RUTE_UNIT_TF;
    rs->order_kind = RUTE_ORDER_ROUTE;
    rs->organize_no = fleet;
    rs->organize_kind = RUTE_FROM_BASE;
    rs->origin = port_was;
    rs->follow_side = rs->follow_index = -1;
    if (sub)
      campaign().sf[0][fleet].port = -1;
    else
      campaign().tf[0][fleet].port = -1;
  }
  return result;
}

// Stand-in: the full version shows the enemy fleet's information.
int WindowCOM45(int fleet) {
  COM_SHIP_STUB& stub = com_ship_stub();
  ++stub.com45_calls;
  stub.com45_fleet = fleet;
  return 0;
}

// Stand-in: the full version commits troops to the order; here it is noted.
void WindowCOM10(HWND owner, int slot, int origin, int kind) {
  (void)owner;
  (void)slot;
  (void)origin;
  (void)kind;
  stub_call("WindowCOM10");
}

COM27_STUB& com27_stub() {
  static COM27_STUB stub;
  return stub;
}

namespace {

// Stand-in for both cargo dialogs: the answer the test set, written into
// the ship as the dialog would.
int cargo_stub(int ship, int mode) {
  COM27_STUB& stub = com27_stub();
  ++stub.calls;
  stub.last_ship = ship;
  stub.last_mode = mode;
  if (stub.result == 1 && ship >= 0 && ship < SHIP_MAX) {
    SHIP_DATA& s = ship_data_get(0, ship);
    s.set_cargo_kind(stub.kind);
    s.cargo = stub.amount;
  }
  return stub.result;
}

}  // namespace

int WindowCOM27(HWND owner, int ship, int base, int mode) {
  (void)owner;
  (void)base;
  return cargo_stub(ship, mode);
}

int WindowCOM30(HWND owner, int ship, int base, int mode) {
  (void)owner;
  (void)base;
  return cargo_stub(ship, mode);
}
