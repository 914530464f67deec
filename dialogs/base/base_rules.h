// The rules of the base command dialog and its aircraft and ship pages, as
// plain functions over the tables: what lies in port, the road links, which
// tab and command buttons are on, each command's refusal and the route
// record it prepares, and what the base dialog's result starts next.
#pragma once

#include <string>
#include <vector>

#include "records.h"

struct rute_set_st;

// ---- ships in port and road links ---------------------------------------------

// The ships lying in a base: its own four lists and the lists of every
// Japanese fleet (task forces, transport fleets, submarine fleets) in port
// there; each ship counts once by its list kind, and the class sizes add up.
struct PortCount {
  int warships = 0;
  int carriers = 0;
  int transports = 0;
  int submarines = 0;
  long long size = 0;
  bool any() const { return warships + carriers + transports + submarines > 0; }
};
PortCount bs_port_count(int base);

// The base's road links (255 ends none): how many, and how many of them
// Japan holds.
struct RoadLinks {
  int own = 0;
  int all = 0;
};
RoadLinks bs_road_links(int base);

// ---- tabs and command buttons -------------------------------------------------

enum : int { BASE_TAB_STATUS = 0, BASE_TAB_AIR = 1, BASE_TAB_SEA = 2 };
// Control ids of the base dialog.
enum : int {
  BASE_BTN_STATUS = 1019, BASE_BTN_AIR = 1020, BASE_BTN_SEA = 1021,
  BASE_CMD1 = 1023, BASE_CMD2 = 1024, BASE_CMD3 = 1025, BASE_CMD4 = 1026, BASE_CMD5 = 1027,
  BASE_BTN_LIST = 1137,
};
// Results of the base dialog that go on to an input on the map.
enum : int {
  BASE_END_AIR = 1105,        // a formation's route, or the search-unit status
  BASE_END_FLEET = 1106,      // a fleet's route
  BASE_END_LAND_ONCE = 1107,  // the one-shot land-transport list
  BASE_END_TARGET = 1108,     // the land battle's target
  BASE_END_SEA_TRANS = 1109,  // a new transport fleet's route
  BASE_END_LAND_REG = 1110,   // the regular land-transport list
  BASE_END_LIST = 1137,       // the base list
};

// The tab buttons' and the five command buttons' states. They carry over
// from one tab to the next: a tab sets only what it names.
struct BaseButtons {
  bool air_tab = true;
  bool sea_tab = true;
  bool enabled[5] = {true, true, true, true, true};  // 1023-1027
  bool shown[5] = {true, true, true, true, true};
  bool on(int id) const { return enabled[id - BASE_CMD1] && shown[id - BASE_CMD1]; }
};

// The land buttons 1023-1025 of the status tab by the road links and the
// garrison.
void base_land_buttons(BaseButtons& b, int base);
// A tab pressed. False (nothing changed) when the ship tab is asked of a
// base without anchorage; the caller tells the player base_sea_refusal.
bool base_tab_apply(BaseButtons& b, int base, int tab);
constexpr const char* kNoAnchorage = "泊地が存在しません。";

// The button strips of a tab's five command buttons (null: hidden).
const char* base_cmd_strip(int tab, int k);

// ---- route-record presets -----------------------------------------------------

// A target order from the base (the land battle; land transports with
// mission -1).
void base_rute_target(rute_set_st* rs, int base, int mission);
// A route order of unit `no` of unit kind 0 formation, 1 fleet, 2 submarine
// fleet, given by the base.
void base_rute_route(rute_set_st* rs, int unit_kind, int no, int base);
// The search order of the base's aircraft.
void base_rute_search(rute_set_st* rs, int base);

// ---- commands -----------------------------------------------------------------

// What a command did: the dialog's end value (0: the dialog stays), or a
// refusal told to the player (a narration number when `narration` >= 0).
struct BaseCmd {
  int end = 0;
  std::string message;
  int narration = -1;
};

// The status tab's land battle (1023) and land transports (1024, 1025).
BaseCmd base_land_command(int base, int id, rute_set_st* rs);

// The aircraft tab's formation and search commands 1023-1026 (mission 0
// move, 1 bombing, 2 reconnaissance; 1026 search): the weather, the
// airfield and its gasoline, a formation already sent this phase; a
// formation slot reserved and its mission set.
BaseCmd base_air_command(int base, int id, rute_set_st* rs);
// Number of the base's 16 stacks that hold a type.
int bs_stack_types(int base);
constexpr const char* kNoAircraft = "航空機がありません。";

// The ship tab: the refusal of a new task force (1023) or submarine fleet
// (1024), empty when the base has ships for it.
std::string base_new_fleet_refusal(int base, int id);
// The anchored fleets of a base: task forces and transport fleets {1,
// index}, then submarine fleets {2, index}.
struct AnchoredFleet {
  int kind;  // 1 task force or transport fleet, 2 submarine fleet
  int index;
};
std::vector<AnchoredFleet> base_anchored_fleets(int base);
// The regular sea transport's new fleet has been organised: its route order
// and the origin of its transport order.
void base_sea_transport_order(rute_set_st* rs, int base, int fleet);

// ---- what the result starts ---------------------------------------------------

enum BaseStep : int {
  BASE_STEP_NONE = 0,
  BASE_STEP_ROUTE,          // WindowCOM04
  BASE_STEP_SEARCH,         // WindowSearchEnemy
  BASE_STEP_LAND_ONCE,      // RunDlgCOM40 mode 0
  BASE_STEP_LAND_REGULAR,   // RunDlgCOM40 mode 1
  BASE_STEP_TARGET,         // WindowCOM25
  BASE_STEP_BASE_LIST,      // WM_COMMAND 1112 to the main screen
};
BaseStep base_result_step(int result, const rute_set_st* rs);
// The base mark stays on the map while the input of results 1105-1110 runs.
bool base_mark_stays(int result);
// The tab the dialog opens on next time: the aircraft tab again after an
// air order, else the status tab.
int base_tab_after(int result, int tab);

// ---- the status page ----------------------------------------------------------

// The stock cells' goods in drawing order (names in names.h).
extern const int kBaseStockOrder[10];

// ---- the aircraft page --------------------------------------------------------

// Repair work the base's stacks need: over the stacks with a type, the
// aircraft under repair times the type's repair work per aircraft.
long long bs_repair_work(int base);
// Stack k to the top of a list of 16; 0 .. k-1 move down one place.
void ac_stack_to_top(AC_STACK list[AC_STACK_MAX], int k);

// ---- the ship page ------------------------------------------------------------

// The ships of a base, task force or submarine fleet for the ship page.
struct SHIP_ROSTER {
  i32 closed;
  i32 side;
  i32 index;
  i32 kind;  // 0 base, 1 task force, 2 submarine fleet
  i32 count;
  i32 ships[SHIP_MAX];
};
// Fills the roster's ships from the unit's lists; the count. A base of the
// other side and an unknown kind are told in a box and give 0 with the
// roster untouched.
int WindowBaseSeasubCOM(SHIP_ROSTER* roster);

// The combat values of the ship page's view 1: anti-aircraft,
// anti-submarine, anti-ship, by the damage state's factor.
struct ShipValues {
  int aa = 0;
  int asw = 0;
  int atk = 0;
};
ShipValues ship_page_values(int side, int ship);
// Aircraft aboard as the ship page counts them: the stacks from the first
// up to the first without a type.
int ship_page_aircraft(const SHIP_DATA& ship);
// "空母", "戦闘艦", "商船", "潜水艦" by list kind 0-3.
const char* ship_list_kind_name(int kind);
