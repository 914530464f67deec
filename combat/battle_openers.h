// The battle screens the innings open. Each is fought synchronously inside
// its modal screen and writes its outcome straight into the tables; when
// the call returns the battle is over. The battle rules define them; until
// then the bodies in stubs_battle_openers.cpp open no screen and change
// nothing.
#pragma once

// Naval bombardment of `base` by task force `fleet` of `side`.
void WindowBAT17(int fleet, int base, int side);
