// Program-shell services the scenario loader calls. The shell's options
// dialog and developer panels declare and define them in full; these
// declarations and the stand-in bodies in stubs_shell.cpp are replaced.
#pragma once

#include "map_view.h"    // the map switches a new campaign sets
#include "options.h"     // start_bonus_get

// Raises the Japanese bases (the developer refill).
void jp_bs_doping();
// The developer's automatic refill of the Japanese bases at every end of
// phase; nothing unless its switch is on.
void jp_bs_recover();
