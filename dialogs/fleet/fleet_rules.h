// The rules of the fleet and ship command dialogs as plain functions over
// the campaign tables: what the fleet command menu offers and shows, the
// checks of its orders and what they write, the ship commands, split and
// merge, the forces of a land attack, the base information cells, unit
// disband, aircraft scrapping, a garrison's retreat and a ship's cargo.
// The dialogs only show these and ask the player; nothing here opens a
// window except where a rule says it shows a message.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"
#include "records.h"

struct rute_set_st;

// ---- the fleet command menu ------------------------------------------------------

// Command ids of IDD_COM_SHIP.
enum ComShipCommand : int {
  COM_SHIP_CMD_MOVE = 1051,
  COM_SHIP_CMD_LEAVE = 1052,
  COM_SHIP_CMD_REFUEL = 1053,
  COM_SHIP_CMD_STATE = 1054,
  COM_SHIP_CMD_AIR_MOVE = 1055,
  COM_SHIP_CMD_AIR_BOMB = 1056,
  COM_SHIP_CMD_AIR_RECON = 1057,
  COM_SHIP_CMD_SEARCH = 1058,
  COM_SHIP_CMD_LANDING = 1059,
  COM_SHIP_CMD_BOMB_FIELD = 1060,
  COM_SHIP_CMD_BOMB_TROOPS = 1061,
  COM_SHIP_CMD_SPLIT = 1062,
  COM_SHIP_CMD_MERGE = 1063,
  COM_SHIP_CMD_DISBAND = 1064,
};
constexpr int COM_SHIP_CMD_COUNT = 14;

// Fleet kinds of the menu: 0 task force, 1 submarine fleet.
enum : int { FLEET_TF = 0, FLEET_SF = 1 };

// A refusal the player is told: its text, spoken as narration `narration`
// when that is not 0, else shown in the message window.
struct FleetRefusal {
  int narration = 0;
  std::string text;
  explicit operator bool() const { return !text.empty(); }
};
// Shows the refusal (message window or narration) on `owner`.
void fleet_refusal_show(const FleetRefusal& refusal, HWND owner);

// The fleet's base in port, -1 at sea (or for a bad number).
int fleet_port(int fleet, int kind);
// The fleet's name as text.
std::string fleet_name(int fleet, int kind);

// Another active Japanese task force 0-14 at sea on exactly the fleet's x
// and y.
bool com_ship_merge_partner(int fleet);
// Some aircraft type has 3 or more serviceable aircraft summed over the
// aircraft-capable ships of the task force's carrier and warship lists.
bool com_ship_search_enable(int fleet);
// The commands the menu offers, bit (id - 1051) set for each enabled id.
unsigned com_ship_enabled(int fleet, int kind);
inline bool com_ship_on(unsigned mask, int id) { return (mask >> (id - COM_SHIP_CMD_MOVE)) & 1u; }

// The figures of the menu's panel.
struct ComShipFigures {
  int warships = 0, carriers = 0, transports = 0, submarines = 0;
  int durability = 0, fire = 0, asw = 0, aa = 0, torpedo = 0, aircraft = 0, range = 0;
};
ComShipFigures com_ship_figures(int fleet, int kind);
// The durability cell: the figure, or "*****" above 99,999.
std::string com_ship_durability_text(int durability);

// The checks of the air-formation orders 1055-1057 in their order; none
// when the fleet may launch (a free formation slot included).
FleetRefusal com_ship_air_check(int fleet, int kind);
// The checks of the search order 1058.
FleetRefusal com_ship_search_check(int fleet);
// The checks of the landing order 1059: takes a LAND_ORDER slot (side 0)
// for the base at the fleet's position; *slot is that slot (-1 none).
FleetRefusal com_ship_landing_check(int fleet, int kind, int* slot);

// The writes of the orders that end the menu, into the route record:
// move (1051), an air formation with its mission (1055-1057; the
// formation is taken here, -1 when none is free), search (1058).
void com_ship_move_order(rute_set_st* rs, int fleet, int kind);
int com_ship_air_order(rute_set_st* rs, int fleet, int kind, int mission);
void com_ship_search_order(rute_set_st* rs, int fleet, int kind);
// Leave port (1052): the record names the fleet as routed unit with its
// former base as origin (no pursuit), then the fleet leaves port.
void com_ship_leave_port(rute_set_st* rs, int fleet, int kind);

// Bombardment (1060 airfield, 1061 troops), up to the question: a refusal,
// or the order written (record and TF_DATA +5) with `ask` set when another
// target of the same base was ordered before (`old_target`, 1 troops, 2
// airfield); the caller asks and on "no" calls com_ship_bombard_undo.
struct BombardOutcome {
  FleetRefusal refusal;
  bool ask = false;
  int old_target = 0;
  int slot = -1;
};
BombardOutcome com_ship_bombard(rute_set_st* rs, int fleet, int kind, int command);
void com_ship_bombard_undo(int fleet, int old_target);
// The question of a changed bombardment target.
std::string com_ship_bombard_question(int old_target);

// Refuel all (1053) from the base the fleet lies in: the heavy oil and the
// gasoline each filled on their own when the base has enough.
struct RefuelOutcome {
  bool oil_short = false;
  bool gas_short = false;
};
RefuelOutcome com_ship_refuel_all(int fleet, int kind);
extern const char* const kRefuelOilShort;
extern const char* const kRefuelGasShort;

// Disband (1064): only in a base; true when the fleet was disbanded.
bool com_ship_disband(int fleet, int kind);

// ---- the ship state window and the ship order menu -------------------------------

// Unit kinds of a ship list: 0 base, 1 task force, 2 submarine fleet.
enum : int { SHIPS_BASE = 0, SHIPS_TF = 1, SHIPS_SF = 2 };
// The ships of the unit in list order (carriers, warships, merchants,
// submarines). 0 when filled; 1 the base is held by the other side; 2 the
// kind is unknown.
int ship_state_fill(int side, int unit, int kind, std::vector<int>* ships);
// The base the unit lies in: the base itself, or the fleet's base in port
// (-1 at sea).
int ship_state_port_base(int unit, int kind);
// The commands 1051-1059 for the selected side-0 ship, bit (id - 1051).
unsigned ship_state_enable(int side, int list_kind, int ship);
// The buttons of the ship order menu IDD_COM38 (bits by id - 1105 over
// 1105-1113) for a ship of a list of `list_kind`.
unsigned com38_enable(int list_kind, int ship);
// A ship's class carries aircraft (by SUBM_CLASS for a submarine).
bool ship_carries_aircraft(int side, int ship);
// The ship's fleet (or the base of a base list) lies in a base.
bool ship_in_port(int side, int list_kind, int ship);

// What the Allied side's table shows under the enemy-information option.
struct ShipStateVisible {
  bool type = true, cls = true, name = true, columns = true;
};
ShipStateVisible ship_state_visible(int side);

// Heavy oil (in whole stock units) and gasoline reloads from the base: the
// present value, the largest the player may set, and the write.
struct ReloadRange {
  int current = 0;
  int maximum = 0;
};
ReloadRange ship_oil_range(int ship, int base);
void ship_oil_set(int ship, int base, int value);
ReloadRange ship_gas_range(int ship, int base);
void ship_gas_set(int ship, int base, int value);

// The goods reload: the ship's old cargo goes back to the base first; the
// cargo dialog then chooses a new one, which the base gives; a cancelled
// choice puts ship and base back exactly as they were.
struct GoodsReload {
  int base = -1;
  int ship = -1;
  int old_kind = GOODS_NONE;
  int old_amount = 0;
  long long before = 0;
};
GoodsReload goods_reload_begin(int base, int ship);
void goods_reload_finish(const GoodsReload& saved, int chosen);

// Scuttle (1052), leave the fleet (1054) and send home (1059, the yard
// button 1105-1108) of a ship of the unit's list.
void ship_scuttle(int unit, int kind, int ship);
bool ship_leave_fleet(int unit, int kind, int ship);
int com62_yard_base(int id);
bool ship_send_home(int ship, int id);

// ---- split and merge -------------------------------------------------------------

// Every ship of the fleet: a task force's (or transport fleet's) carriers,
// warships and transports, a submarine fleet's boats.
std::vector<int> com21_candidates(int fleet, int kind);
// The figures of the split panel: per column (staying, marked) warships,
// carriers, merchants, submarines and total size; kinds 4 and above are
// not counted.
struct SplitColumn {
  int warships = 0, carriers = 0, merchants = 0, submarines = 0, size = 0;
};
SplitColumn com21_column(const std::vector<int>& ships);
// Moves the marked ships to the new fleet and activates it at the old
// fleet's position.
void com21_apply(int fleet, int new_fleet, int kind, const std::vector<int>& marked);

// The task forces the fleet may merge into, in number order.
std::vector<int> com61_candidates(int fleet);
// Merges task force `source` into `target`: its search formations land,
// its ships move across; a ship that does not leave stops the merge (the
// source keeps what it holds, and false). When the source is empty it is
// dissolved: pursuers stop, it is reset, its formations come home to the
// target.
bool com61_confluence(int source, int target);

// ---- land-battle force -----------------------------------------------------------

struct LandForce {
  int units = 0, ammo = 0, food = 0;
};
// What a base (kind 0) or the transports of a task force (kind 1) can
// commit.
LandForce com10_available(int source, int kind);
// The order can be issued: strength, and ammunition with the supply rule.
bool com10_complete(int slot);

// ---- base information ------------------------------------------------------------

// The Japanese side saw the base this turn.
bool com19_reconnoitred(int base);
// The dashes of the ships-in-port cell of a base not reconnoitred, by the
// digits of its port capacity.
const char* com19_port_dashes(int port_cap);
// The developer cells 16-52: the number input's start and maximum, and
// the write of a confirmed value.
ReloadRange com19_cell_range(int base, int cell);
void com19_cell_set(int base, int cell, int value);

// ---- disband, scrapping, retreat -------------------------------------------------

// The base's land units become `counts` (only lowered).
void com22_apply(int base, const int counts[3]);
// Takes `n` aircraft from the stack, last count first; with the supply rule
// the base gets the iron and aluminium back. The stack is emptied when no
// aircraft is left (the caller packs the base's stacks).
void com23_scrap(int base, int stack, int n);
// The garrison of the lost base moves to the destination: land units,
// stocks and, with the aircrew option, crews, each capped.
void garrison_retreat_move(int lost, int dest);
// The candidates other than 255.
int retreat_candidate_count(const int candidates[5]);

// ---- a ship's cargo --------------------------------------------------------------

// The rows of the transport (tanker false) and tanker dialogs.
const std::vector<int>& cargo_rows(bool tanker);
// The row answers a click (without the supply rule only the land units
// and none for a transport, crude oil and none for a tanker).
bool cargo_row_answers(bool tanker, int row);
// The base's holding of a goods code (0 for none).
long long cargo_holding(int base, int goods);
// The largest amount of the row in base mode (0 makes the row inert) or
// leg mode (mode 1, the capacity alone).
int cargo_row_max(int ship, int base, int goods, int mode);
// The number input's start: the ship's amount when it carries that kind.
int cargo_start(int ship, int goods);
// The choice written into the ship.
void cargo_choose(int ship, int goods, int amount);
// A cargo kind of all six bits set is written back as 13.
void cargo_kind_normalise(int ship);
