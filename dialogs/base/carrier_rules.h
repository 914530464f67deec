// The rules of the aircraft that ships carry: the carried-aircraft list,
// landing a formation ship by ship, moving aircraft between a ship and its
// base, the crews a formation takes along and the deletion of types when
// two stack lists are merged.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"
#include "records.h"

// The aircraft capacity of a Japanese ship's class (its submarine class
// for a submarine).
int ship_aircraft_capacity(int ship);

// ---- the carried-aircraft list ----------------------------------------------------

// The ship's stacks in use: from stack 0 while a stack has a type or
// serviceable aircraft, at most 16.
int carry_stack_count(const SHIP_DATA& ship);
// Row 0 .. rows-1 of the list at a client point, -1 none.
int carry_hit_test(int x, int y, int rows);
// The list's client height: the picture and 18 dots per stack beyond the
// first.
int carry_client_height(int picture_height, int stacks);

// ---- landing on ships -------------------------------------------------------------

// A ship a formation may land on, and whether it is full (no room left, or
// damaged beyond light damage).
struct LandingShip {
  int ship;
  int full;
};
// Fleet kind 0 task force: its carriers, then its warships that carry
// aircraft; kind 1 submarine fleet: its boats that carry aircraft. Each
// ship's stacks are packed as it is taken.
std::vector<LandingShip> landing_ship_list(int kind, int fleet);
// A ship's row colour by its full flag and state.
COLORREF landing_row_colour(int ship, int full);
// The most aircraft of an entry of `total` that may land on the ship.
int landing_max(int ship, int total);
// The landing button: some listed ship is the origin ship of an entry.
bool landing_origin_listed(const std::vector<LandingShip>& list, int formation);
// The aircraft left in the air are lost: each entry counted in the month's
// and the war's loss statistics of side 0.
void landing_give_up(int formation);
// Entries of the formation with aircraft (after packing).
int landing_entries(int formation);

// ---- carrier aircraft setting ------------------------------------------------------

// Whether an aircraft type fits a ship of the kind (0 carrier, 1 warship,
// 3 submarine).
bool com60_fits(int type, int ship_kind);
// Under the aircrew option, whether moving the type takes level-4 crews:
// not for a carrier's land fighters, heavy fighters, light bombers and
// reconnaissance planes, nor for type 36, which ride as cargo.
bool com60_needs_crew(int type, int ship_kind);

// The dialog's copies: the ship's and the base's stacks and the base's two
// level-4 crew pools. Nothing reaches the tables before Commit.
struct Com60Work {
  int ship = -1;
  int base = -1;
  int ship_kind = 0;
  int capacity = 0;
  bool aircrew = false;
  AC_STACK pane[2][AC_STACK_MAX]{};  // 0 ship, 1 base
  int fighters = 0;                  // level-4 fighter crews
  int bombers = 0;                   // level-4 bomber crews

  void Begin(int ship_index, int base_index);
  // Entries before the first empty one.
  int Rows(int pane_index) const;
  // Whether cell (pane, entry, column) may be clicked.
  bool Clickable(int pane_index, int entry, int column) const;
  // Unloading from the ship (pane 0) or loading from the base (pane 1):
  // the refusal, or empty and the number input's start and maximum.
  struct Ask {
    std::string refusal;
    int start = 0;
    int maximum = 0;
  };
  Ask Asking(int pane_index, int entry, int column) const;
  // Moves v aircraft of (pane, entry, column) across; false when refused.
  bool Move(int pane_index, int entry, int column, int v);
  int ShipAircraft() const;
  // The copies into the ship, the base and (under the option) the pools.
  void Commit() const;
};

// ---- aircrew transport -------------------------------------------------------------

// The crews flying in the formation's own aircraft by level: [0] fighter
// crews (crew group 0), [1] bomber crews (group 1).
void com07_flying(int formation, int out[2][4]);
// The most crews cell (kind 0 fighter / 1 bomber, level) may carry: the
// base's crews less the flying ones, and the transport capacity less the
// crews carried in the other cells; never below 0.
int com07_cell_max(int formation, int base, int kind, int level, const int flying[2][4]);
// Sets a cell's carried crews.
void com07_cell_set(int formation, int kind, int level, int value);

// ---- aircraft deletion --------------------------------------------------------------

struct COMNEW1_ITEM {
  i32 deleted;
  AC_STACK stack;
};
// The non-empty entries of the 32-entry work list, in order, all kept.
int comnew1_items(const AC_STACK work[32], COMNEW1_ITEM items[32]);
int comnew1_kept(const COMNEW1_ITEM* items, int n);
// The kept items in order into the 16-entry out list (at most 16), the
// rest of it emptied.
void comnew1_write(const COMNEW1_ITEM* items, int n, AC_STACK out[AC_STACK_MAX]);
