// Battle-screen drawing, clips and ship-pair lists the bombings call. The
// full versions live with the battle screens, the clip player and the
// strength sums and replace these stand-in bodies.
#pragma once

#include <vector>

#include "platform/win32.h"

// One ship lying in a base: its index and damage state.
struct SHIP_PAIR {
  int ship;
  int state;
};

// Fills pairs with the (ship, state) pairs of one of the base's four lists
// (carriers, warships, transports, submarines) in list order; for side 0
// the full version then appends that list of every active Japanese task
// force (list 3: submarine fleet) anchored there. Returns the count; a list
// above 3 gives 0. Stand-in: the base's own list only.
int bs_ship_list_build(int side, int base, int list, std::vector<SHIP_PAIR>& pairs);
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
