// Sighting and detection.
#pragma once

#include "records.h"

// The bases the Japanese side has seen this turn: bit base % 16 of word
// base / 16. Saved with the game; reset at every turn start.
extern u16 bs_seen_mask[12];

// The hunt for submarine fleets, once a phase before the air inning.
void sf_detect();
// Allied bases seen by Japanese fleets; every base with fog of war off.
void bs_seen_chk();
