// The new-type bomb: an Allied strike on one of the listed Japanese bases by
// a formation carrying a bomb-capable type, once the Allied nuclear
// technology is high enough, wipes the base out with everything in it.
#pragma once

#include "campaign_state.h"  // abomb_type_chk

// The Allied nuclear technology the bomb needs.
constexpr int ABOMB_TECH = 360;

// Whether the base is one of the thirteen the bomb can fall on.
bool abomb_base_chk(int base);
// After an Allied base strike by Allied formation `formation`: drops the
// bomb on `base` when every condition holds. Returns 1 when it fell.
int abomb_target_chk(int formation, int base);
// The bomb's effects on the base, with no conditions.
void abomb_drop(int base);
