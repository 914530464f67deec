// Battle-screen drawing and ship-pair lists the bombings call. The full
// versions live with the battle screens and the strength sums and replace
// these stand-in bodies.
#pragma once

#include "platform/win32.h"
#include "records.h"

// sb_anime, ship_bomb_clip_play, ship_picture_draw, sink_report.
#include "battle_clips.h"

// The fleet table of the battle panel. Stand-in: nothing.
void bat_tf_state_draw(HWND window, HDC background, int tf, int side);
// The submarine list of the search-plane attack screen. Stand-in: nothing.
void bat20_sf_draw(HWND window, HDC background, int fleet, int side);

// The search planes' attack on a submarine fleet: the screen opens when a
// member entry carries a weapon. Stand-in: no battle, nothing changes.
void WindowBAT20(int side, int count, AF_MEMBER* members, int sf);
