// Battle-screen drawing, clips and ship-pair lists the bombings call. The
// full versions live with the battle screens, the clip player and the
// strength sums and replace these stand-in bodies.
#pragma once

#include <vector>

#include "platform/win32.h"
#include "records.h"

// SHIP_PAIR and bs_ship_list_build, the pairs of ships lying in a base.
#include "stubs_combat.h"

// The ship of the largest class size among the pairs (the first of equals);
// -1 for none.
int ship_pair_largest(const std::vector<SHIP_PAIR>& pairs, int side);

// Plays one event clip centred in the window; a click sets *skip = 1.
// Stand-in: plays nothing, returns 0.
int sb_anime(HWND window, int anm_type, int lr, int ud, int index, int* skip);
// The bomb-drop clip of an aircraft clip row. Stand-in: returns 0.
int ship_bomb_clip_play(HWND window, int clip_row, int* skip);
// Draws a ship picture into the work picture at (x, y). Stand-in: nothing.
void ship_picture_draw(HWND window, HDC background, int picture, int x, int y);
// The report of entry number entry of a sunk list. Stand-in: nothing.
void sink_report(int entry, int per_side, int side);
// The fleet table of the battle panel. Stand-in: nothing.
void bat_tf_state_draw(HWND window, HDC background, int tf, int side);
// The submarine list of the search-plane attack screen. Stand-in: nothing.
void bat20_sf_draw(HWND window, HDC background, int fleet, int side);

// The search planes' attack on a submarine fleet: the screen opens when a
// member entry carries a weapon. Stand-in: no battle, nothing changes.
void WindowBAT20(int side, int count, AF_MEMBER* members, int sf);
