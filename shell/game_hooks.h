// The hooks through which the records and the rules reach the libraries
// above them (record_hooks.h, turn_screens.h, combat_screens.h): the
// program sets them once at start-up, before any campaign is loaded.
#pragma once

void game_hooks_install();
