// The scout cycle at the end of every phase.
#pragma once

// Search formations land and take off, aircraft are repaired and the
// per-phase marks of fleets and bases are cleared.
void scout_cycle();
