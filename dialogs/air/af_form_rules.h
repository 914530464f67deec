// The rules of composing an air formation from a base or from the ships of a
// fleet: the cells of the formation picture, which aircraft may join (row
// colours, the crew, target and mission checks), the figures the dialogs
// show, the automatic compositions, the candidate ships of a fleet and the
// launch and give-up sequences. Plain functions over the campaign tables;
// the dialogs call them and draw.
//
// A check that refuses gives the text to show (nullptr when it passes; an
// empty text refuses without a word), so that the rule can be read without
// a window.
#pragma once

#include "platform/win32.h"
#include "records.h"
#include "route_record.h"

// Mission codes of a formation (the route record's and AF_DATA's mission).
enum AfMission : int { MIS_MOVE = 0, MIS_BOMB = 1, MIS_RECON = 2, MIS_SEARCH = 3, MIS_INTERCEPT = 4 };
// Loadout codes of the automatic compositions.
enum AfAutoCode : int { AUTO_MOVE = 0, AUTO_BOMB = 2, AUTO_INTERCEPT = 5 };
// Priorities of the three automatic buttons.
enum AfPriority : int { PRIO_NORMAL = 0, PRIO_BOMB = 1, PRIO_INTERCEPT = 2 };

constexpr COLORREF AF_WHITE = RGB(255, 255, 255);
constexpr COLORREF AF_GREY = RGB(100, 100, 100);
constexpr COLORREF AF_CYAN = RGB(0, 255, 255);
constexpr COLORREF AF_GREEN = RGB(0, 255, 0);

// "移動" .. "迎撃" for missions 0-4, "？？" for any other value.
const char* af_mission_name(int mission);
// "移動", "偵察", "装備１", "装備２", "索敵" for loadouts 0-4, "" otherwise.
const char* af_loadout_label(int eqd);
// "F" for the fighter crew group, "B" for group 1, "" for other groups.
const char* af_group_mark(int type);
// The side-0 type's name; "" for an index outside the table.
const char* ac_name(int type);

// Crew group and category of a side-0 aircraft type; group 0 flies with
// fighter crews, every other group with bomber crews.
int af_crew_group(int type);
int af_category(int type);
bool af_valid_type(int type);

// The cell of the formation picture under (x, y): 0-15 the source stacks,
// 16-31 the formation's stacks, -1 none; (ox, oy) is the picture's offset
// in the client area.
int af_form_hit_test(int x, int y, int ox, int oy);
// The client rectangle of a cell (both edges included, as the hit test).
RECT af_form_cell_rect(int cell, int ox, int oy);

// The formation of the record (side 0's AF_DATA of organize_no); null when
// organize_no is not 0-63.
AF_DATA* af_of(const rute_set_st* rs);

// Whether the type may land where the formation will land. The automatic
// compositions want deck bit 2 for a small floatplane bound for a base too
// (`auto_rule`); the row colours only its anchorage.
bool af_landing_suits(const AF_DATA& af, int category, bool auto_rule);

// White when the type of the base's (or ship's) stack may join the
// formation of the record, else dark grey; the first rule that says grey
// wins: landing place, mission, crews, stock (base launch) and target.
COLORREF af_row_color(int type, int stack, const rute_set_st* rs);
// On a carrier only carrier aircraft are white; otherwise af_row_color.
COLORREF mft_row_color(int type, int stack, int ship_kind, const rute_set_st* rs);

// Whether the crews allowed by the weather can fly ("搭乗員練度不足！").
const char* af_pilot_refusal(const rute_set_st* rs);
bool af_pilot_check(const rute_set_st* rs);
// Whether the formation has a target to fly to; the texts name the target
// the mission wants.
const char* af_target_refusal(const rute_set_st* rs, const AF_DATA& af);
bool af_target_check(const rute_set_st* rs, const AF_DATA& af, bool show);
// The mission rule of a click on a stack of the type (formation from a
// base; the ship dialog has the same rules).
const char* af_mission_refusal(int mission, int type, const AF_DATA& af);

// Enabling of the automatic buttons over a source's 16 stacks: [0] 1108
// "自動編成", [1] 1109 "爆撃優先", [2] 1110 "迎撃優先".
void af_auto_buttons(const AC_STACK stacks[AC_STACK_MAX], int mission, bool enabled[3]);
// The loadout code of the automatic buttons for a mission; -1 for missions
// the buttons do nothing for.
int af_auto_code(int mission);
// The loadout code of a press of an automatic button: the crews' and the
// target's checks first (their refusals told), -1 when one of them refuses
// or the mission has no automatic composition.
int af_auto_code_checked(const rute_set_st* rs, const AF_DATA& af);

// The sortie allowance: without a percentage (-1) the smaller of capacity
// and aircraft, with p the smaller of capacity, p x capacity / 100 and
// p x aircraft / 100, the divisions rounded up.
int af_allowance(int capacity, int aircraft, int pct);
// Gasoline the members need: total x the loadout's gasoline per aircraft.
long long af_gas_need(int n, const AF_MEMBER* members);
// The members' aircraft of a crew group (0 fighter; 1 bomber, every other
// group) at each of the four skill levels, and their totals.
void af_group_counts(int n, const AF_MEMBER* members, long long by_class[2][4], long long totals[2]);
// A member of the type, loadout and origin; -1 when absent.
int af_member_append(AF_DATA& af, int type, int eqd, int origin);

// The automatic compositions: members appended to the formation from the
// base's or one candidate ship's serviceable aircraft.
void mfb_auto_form(int side, int formation, int base, int route, int condition, int code,
                   int pct, int recon_limit, int priority);
void mft_auto_form(int side, int formation, int candidate, const OSA_ENTRY* osa, int ship_num,
                   int code, int route, int pct, int recon_limit, int priority);

// The candidate list of a fleet composition in the record's osa; 1 when it
// was built (or the record's flag asked for none), 0 on an inconsistent
// record (reported in a box).
int WindowCOM46subCOM(rute_set_st* rs);
// The colour of a candidate's state: 0 white, 1 grey, 2 cyan, 3 green.
COLORREF com46_state_color(int state);
// Bit 0 of the candidate's state: set while the ship gives aircraft.
void osa_mark(rute_set_st* rs, int candidate, bool gives);
// Whether any member of the formation comes from the ship.
bool af_ship_gives(const AF_DATA& af, int ship);
// The members from the ship lose their type and aircraft (packing drops them).
void af_ship_clear(AF_DATA& af, int ship);
// The entries of the ship among `n` lose their type and aircraft (a
// formation's or a search sector's; packing drops them).
void af_entries_clear_ship(int n, AF_MEMBER* members, int ship);

// Aircraft capacity of a side-0 ship: its class's, its submarine class's
// for a boat.
int af_ship_capacity(int ship);

// Name of the launching fleet of the record: a task force or submarine fleet.
const char* rs_fleet_name(const rute_set_st* rs);

// The base sortie ("出撃" of the base dialog) after the member checks:
// refusal text, or null when the formation was launched. `crew_transport`
// answers the aircrew transport of a formation that can carry passengers
// (1 confirmed).
const char* mfb_sortie(rute_set_st* rs, int (*crew_transport)(int formation, int base));
// The fleet sortie ("出撃" of the fleet dialog); null when launched.
const char* com46_sortie(rute_set_st* rs);
// The fleet formation given up ("中止", closing).
void com46_give_up(rute_set_st* rs);
// The base formation discarded (closing the base dialog).
void mfb_discard(rute_set_st* rs);
