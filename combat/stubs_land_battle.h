// The land battle the phase clock opens for a land order. The land-battle
// rules replace these declarations and the stand-in bodies in
// stubs_land_battle.cpp.
#pragma once

// 1 when the order's battle may be fought now, 0 when not. Stand-in: 0.
int land_attack_check(int slot, int side);
// The land battle screen of the order. Stand-in: nothing.
void WindowBAT05(int slot, int side);
