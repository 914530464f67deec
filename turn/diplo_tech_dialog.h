// The technology-grant dialog of a diplomacy event: the player grants up to
// ten points of the technology the mission asks for, and deciding trades
// them for gains in every technology the event offers. The screen lives
// with the other event screens (dialogs/event/dlg_diplomacy_tech.h); its rule here.
#pragma once

#include "platform/win32.h"

struct DIPLO_EVENT;

// Runs the dialog for the current diplomacy event; 1 when the player
// decided with a grant, else 0 (stopping restores every level).
int WindowDiploTech(HWND owner);

// Deciding: each offered technology gains its offered value + points / 2 +
// the even draws among (points + 1) / 2, held at 999 (synthetic oil also
// raises base 38's factory outside scenario kind 2); the diplomacy state
// keeps the last such technology and its actual rise. Granting synthetic
// oil takes the points off base 38's factory again.
void diplo_grant_apply(const DIPLO_EVENT& ev, int points);
