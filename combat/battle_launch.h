// The launch records with which the battle openers offer a battle to the
// tactical game. One builder serves every opener: it zero-fills the record
// and writes the fields of its kind's row.
//
//   kind 1 air attack on a fleet   map 200 + rand() % 2, switch 1, codes 5 / 12
//   kind 2 submarine fleet vs fleet map 200 + rand() % 2, switch 1, codes 5 / 5
//   kind 3 fleet vs fleet           map 200 + rand() % 2, switch 1, codes 5 / 5
//   kind 4 air strike on a base     map = the base, switch 0, code by target / 12
//   kind 5 interception             map 202 + rand() % 2, switch 2, codes 12 / 12
//
// Force A is (side_a, unit_a), force B the other side's unit_b; both get
// their ordinals 0 and 1 and the stance 6. `attack_a` is read for kind 4
// only (0 airfield, 4 ground units, 3 ships in port, 1 factories,
// 2 defences). Any other kind gives a zero record of that kind.
#pragma once

#include "tac_launch.h"

void tac_launch_build(TAC_LAUNCH* out, int kind, int side_a, int unit_a, int unit_b, int attack_a = 0);
// The tactical-battle switch (ENV_SETTING word +18) is on.
bool tac_switch_on();
