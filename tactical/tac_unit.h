// Tactical units: the operations on one TAC_UNIT record and the unit table
// of data block 4 (slots 0-199 take part in play; the free-slot search
// covers all 1,550).
#pragma once

#include "tac_records.h"

inline bool tac_slot_occupied(const TAC_SLOT& s) { return s.index != -1; }
inline bool tac_slot_alive(const TAC_SLOT& s) { return s.index != -1 && s.strength != 0; }

void tac_unit_clear(TAC_UNIT& u);
inline bool tac_in_use(const TAC_UNIT& u) { return u.type != 0; }
int tac_strength_now(const TAC_UNIT& u);
int tac_strength_full(const TAC_UNIT& u);
bool tac_alive(const TAC_UNIT& u);
bool tac_has_alive_slot(const TAC_UNIT& u);
// Slot 0's strength in aircraft, rounded up (one aircraft of strength 0
// counts as strength 1).
int tac_aircraft_count(const TAC_UNIT& u);
int tac_aircraft_full(const TAC_UNIT& u);
int tac_ships_afloat(const TAC_UNIT& u);
int tac_ships_occupied(const TAC_UNIT& u);
// 0 fighters, 1 bombers, 2 ships, 3 submarines, 4 anything else.
int tac_target_category(const TAC_UNIT& u);
void tac_cancel_orders(TAC_UNIT& u);
void tac_set_hold(TAC_UNIT& u, int x, int y);
void tac_clear_hold(TAC_UNIT& u);
// The unit's movement interval from its alive slots and move type (byte
// arithmetic: a fast unit of interval 0 gets 255); stored in +29.
u8 tac_move_interval_calc(TAC_UNIT& u);
void tac_move_step(TAC_UNIT& u);
inline bool tac_may_move(const TAC_UNIT& u) { return u.move_count == 0; }
void tac_retarget_step(TAC_UNIT& u);
inline bool tac_retarget_due(const TAC_UNIT& u) { return u.retarget == 0; }
void tac_reload_step(TAC_UNIT& u);
// Reload time less one when slow, plus one when fast (never below 0), then
// for an air group scaled by its crew skill (100, 95, 90, 85 %).
int tac_reload_adjusted(const TAC_UNIT& u, int reload);
void tac_reset_reloads(TAC_UNIT& u);
bool tac_weapon_ready(const TAC_UNIT& u, int slot, int weapon);
void tac_fire(TAC_UNIT& u, int slot, int weapon);
bool tac_can_attack(const TAC_UNIT& u, bool ready);
bool tac_torpedo_ready(const TAC_UNIT& u, bool ready);
int tac_capabilities(const TAC_UNIT& u);
// The ship group code of a ship type (0x400 + group; 0x800 submarines).
int tac_ship_group(int ship_type);

// ---- the unit table ------------------------------------------------------

// Own slot numbers set, drawing links 0.
void tac_units_attach();
void tac_units_clear_all();
// The first free slot 0-1549 with its own slot number set, or null.
TAC_UNIT* tac_unit_free_slot();
// Units from the campaign, by launch force. Air: false when no slot was
// free. Fleets: the ships of one group code (0x400-0x404, 0x800).
bool tac_make_air(const TAC_LAUNCH_FORCE& f);
void tac_make_fleet(const TAC_LAUNCH_FORCE& f, int code);
void tac_make_tf(const TAC_LAUNCH_FORCE& f);
void tac_make_sf(const TAC_LAUNCH_FORCE& f);
// A torpedo from the launcher toward the destination; null when none.
TAC_UNIT* tac_make_torpedo(TAC_UNIT& launcher, std::uint16_t dest, int min_reach, int facing);
