// The interception order of the air inning: the player composes the
// interceptor of a Japanese base or task force that detected a raid.
#pragma once

// From a free formation slot, with at most `percent` per cent of the
// aircraft (kind 0 base, 1 task force): the base formation dialog or the
// fleet sortie dialog with mission 4. The new formation, or -1 when nothing
// was launched or no slot is free.
int intercept_form_open(int detector, int kind, int percent);
