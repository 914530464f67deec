// The rules of the transport dialogs, as plain functions over the tables:
// fleet organisation, the transport-fleet order and its panel, the leg
// cargo of a transport fleet, the land-transport goods and route list, and
// the regular sea transport list. The dialogs call these and draw; the
// tests call them without a window.
//
// Where a rule asks the player (a yes/no question, a cargo choice) or tells
// him something, it takes the question as a function, so that the dialogs
// pass the real boxes and the tests their answers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "records.h"

// A yes/no question (true = yes) and a message.
using TransAsk = std::function<bool(const char* text)>;
using TransTell = std::function<void(const char* text)>;
// A cargo choice for one ship at a base (the cargo dialogs): 1 when a cargo
// (or none) was chosen and written into the ship, else 0.
using TransCargoChoice = std::function<int(int ship, int base)>;

// The ship type of a side-0 ship's class (SHIP_CLASS +0 bits 3-6).
int trans_ship_type(int ship);
// A goods code read from a 6-bit field as a signed value: all six bits set
// (-1) is none, 13; anything outside 0-12 is none as well.
int trans_goods_of(int raw);

// ---- fleet organisation ----------------------------------------------------------

enum { COM28_TF = 0, COM28_SF = 1, COM28_TRANSPORT = 2 };

struct COM28_ENTRY {
  int ship = -1;
  int in_fleet = 0;
  int cargo = GOODS_NONE;  // goods code chosen when it joined, 13 none
  int amount = 0;
  int gasoline = 0;        // gasoline the ship held after joining
};

// The base's ships that may join a fleet of the kind: carriers, warships
// and merchant ships (task force, transport fleet), or submarines.
std::vector<COM28_ENTRY> com28_candidates(int kind, int base);

// A click on candidate `index`: a ship in the fleet is taken out (the fleet
// is dissolved into the port and rebuilt from the others still marked, in
// list order, with their saved gasoline and cargo); a ship outside joins,
// a transport or tanker after its cargo choice. Nothing happens for an
// index past the list.
struct Com28Cargo {
  TransCargoChoice transport;  // WindowCOM27, base mode
  TransCargoChoice tanker;     // WindowCOM30, base mode
};
void com28_row_click(std::vector<COM28_ENTRY>& list, int index, int kind, int fleet, int base, const Com28Cargo& cargo);
// "クリア", "中止": every ship back into the port, every mark cleared.
void com28_clear(std::vector<COM28_ENTRY>& list, int kind, int fleet, int base);
// "決定": the fleet is created at the base; the message that keeps the
// dialog open, or "" when the fleet is formed.
std::string com28_decide(int kind, int fleet, int base);

// The summary grid: ships in the fleet by row (0-6 warship types, 7-10
// carrier types, 11 submarines, 12-13 merchant types) and state 0-3.
constexpr int COM28_SUMMARY_ROWS = 14;
struct Com28Summary {
  int count[COM28_SUMMARY_ROWS][4] = {};
};
Com28Summary com28_summary(int kind, int fleet);
// The ship type counted in each summary row (-1 for the submarine row).
extern const int kCom28SummaryTypes[COM28_SUMMARY_ROWS];

// ---- the transport-fleet order -------------------------------------------------

// Results of the order dialog.
enum { COM34_RUNS = 0, COM34_STOPPED = 1, COM34_DISBANDED = -1 };

// The order of transport fleet 15-29 (side 0); null for another number.
TRANS_ORDER* trans_order_of(int fleet);
// "実行": starts a fleet that is not running, or lifts a stop (asked).
int com34_execute(int fleet, const TransAsk& ask);
// "中止": orders the stop after the current run, or dissolves a fleet that
// waits for cargo (asked).
int com34_stop(int fleet, const TransAsk& ask, const TransTell& tell);

// The panel's figures.
struct TRANS_CARGO_SUM {
  int transports = 0;
  int tankers = 0;
  int gas_capacity = 0;
  int oil_capacity = 0;
  // 0 outbound plan, 1 outbound loaded or loadable, 2 return plan, 3 return
  // loadable or loaded; by goods code 0-12.
  int block[4][GOODS_NONE] = {};
  bool outbound = false;
};
// `dest` is the order's destination: the fleet is on its outbound voyage
// while it sails there.
void trans_cargo_sum(TRANS_CARGO_SUM* sum, int fleet, int dest);
// The holding of goods code 0-12 at a base (stock or unit count).
int trans_base_holding(int base, int goods);
// The goods codes of the panel rows, in order.
extern const int kTransGoodsRows[GOODS_NONE];

// ---- the leg cargo -------------------------------------------------------------

enum { LEG_OUTBOUND = 0, LEG_RETURN = 1 };

struct COM31_ENTRY {
  int ship = -1;
  int set = 0;
};
// The fleet's ships: carriers, warships, merchant ships.
std::vector<COM31_ENTRY> com31_ships(int fleet);
// A ship's leg, as kind (13 none) and amount.
void trans_leg_get(int ship, int leg, int* kind, int* amount);
void trans_leg_set(int ship, int leg, int kind, int amount);
// A click on a ship: its leg is chosen in the cargo dialog (leg mode) and
// the ship keeps the cargo it has. Returns the entry's new set mark, or -1
// when nothing changed (a warship: `tell` says so; a choice declined).
int com31_row_click(int ship, int base, int leg, const Com28Cargo& cargo, const TransTell& tell);
// "クリア": the leg of every ship of the list to none.
void com31_clear(std::vector<COM31_ENTRY>& list, int leg);
// The base's holdings and the leg's totals by goods code 0-12.
void com31_sum_leg(int base, const std::vector<COM31_ENTRY>& list, int leg, int holding[GOODS_NONE],
                   int total[GOODS_NONE]);

// ---- the land-transport goods ------------------------------------------------

// Route kinds and their keys: 1 a transport under way (list id), 2 a
// regular route (standing slot 0-4), 3 a one-shot order (index 0-176).
enum { ROUTE_UNDER_WAY = 1, ROUTE_REGULAR = 2, ROUTE_ORDER = 3 };
// The commands that end the goods dialog (1108 until one did).
enum { COM29_SET = 1105, COM29_STOP = 1106, COM29_CANCEL = 1107, COM29_NONE = 1108 };

// The 21 editable cells: 0-2 units, 3-12 goods in display order, 13-16
// fighter crews by level, 17-20 bomber crews.
constexpr int COM29_CELLS = 21;
struct Com29Cell {
  int group;  // 0 units, 1 goods, 2 fighter crews, 3 bomber crews
  int index;  // goods code (units 10-12) or crew level 0-3
  int y;      // top of the cell
};
Com29Cell com29_cell(int cell);
// The goods codes of the ten goods rows, in display order.
extern const int kCom29GoodsOrder[STOCK_KINDS];

// The record's quantity of a cell, and its setter (units as a byte).
int com29_quantity(const TRANS_ROUTE& record, int cell);
void com29_quantity_set(TRANS_ROUTE& record, int cell, int value);
// The base's holding of a cell's quantity.
int com29_holding(int base, int cell);
// Whether a cell answers the mouse: only at the origin, never for a
// transport under way (its goods were loaded when it started), only goods
// for a regular route, crews only with the aircrew option.
bool com29_cell_answers(int cell, int kind, const TRANS_ROUTE& record, int base);
// Whether a click on the cell edits it: it answers, goods only with the
// supply rule, and the base holds some of it.
bool com29_cell_editable(int cell, int kind, const TRANS_ROUTE& record, int base);

// The working record of a route: a new one from base to target, or a copy
// of the existing one. False (with "輸送エラー" told) for an order number
// outside the table: nothing is read.
bool com29_load(int base, int target, int key, int kind, TRANS_ROUTE* record, const TransTell& tell);
// Whether "実行"/"定期設定" and "輸送中止" may be pressed.
bool com29_set_enabled(int base, int key, int kind, const TRANS_ROUTE& record);
bool com29_stop_enabled(int key);
// Applies the command that ended the dialog; returns the dialog's result
// (0 when the route was stopped, else the kind) and sets *key (-1 after a
// stop).
int com29_apply(int command, int base, int* key, int kind, TRANS_ROUTE record);
// The road path as the player is told it, "" when there is none.
std::string com29_path_text(int from, int to);
// A destination figure after arrival: holding + quantity, capped.
int com29_after_arrival(int dest, int cell, const TRANS_ROUTE& record);

// ---- the land-transport list ---------------------------------------------------

struct COM40_ENTRY {
  int kind = 0;
  int line = -1;
  int destination = -1;
  int key = -1;
};

// Every Japanese base joined to `base` by roads through Japanese bases,
// nearest links first; never the base itself, never a base twice, never a
// number outside the base table.
std::vector<int> com40_reachable_bases(int base);
// The key of a destination: n 0 the one-shot order, 1 the regular route,
// n >= 2 the (n - 1)-th transport under way from the base; -1 none.
int com40_find_key(int base, int dest, int n);
// The lines of mode 0 (orders, then transports under way) or 1 (regular
// routes).
std::vector<COM40_ENTRY> com40_build_list(int base, int mode);
// Every entry's key searched again (the standing slots moved down).
void com40_refind_keys(int base, std::vector<COM40_ENTRY>& list);
// The text of a line.
std::string com40_line_text(int base, int mode, const COM40_ENTRY& entry);
// Why a line without a key cannot be chosen, or null.
const char* com40_refusal(int base, const COM40_ENTRY& entry);
// The list after the goods dialog returned `c` for entry `index`.
void com40_after_goods(int base, int mode, std::vector<COM40_ENTRY>& list, int index, int c);

// ---- the regular sea transport -------------------------------------------------

// Active side-0 transport fleets whose order starts at the base, in order.
std::vector<int> com41_fleets_collect(int base);
// The window height: the picture's, one 18-pixel line more per fleet
// beyond the first.
int com41_height(int picture_height, int count);
