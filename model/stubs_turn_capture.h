// Turn-engine services called when a base is taken. The turn engine's scout
// cycle and scenario events declare and define them in full; these
// declarations and the stand-in bodies in stubs_turn_capture.cpp are
// replaced by them.
#pragma once

#include "events.h"  // occupy_event_capture

// Clears the twelve search sectors of a base (kind 0) or task force (kind
// 1) without landing them: state -1, radius -1, member array freed, no
// entries. Other kinds do nothing.
void scout_clear(int side, int kind, int index);
