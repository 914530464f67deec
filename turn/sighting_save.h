// The sighted bits as the save file keeps them: which formations, task
// forces, transport fleets and submarine fleets of each side the other
// side sees.
#pragma once

#include "records.h"

struct SIGHT_SAVE {
  u16 tf[SIDES];        // task forces 0-14 of each side, bit e
  u16 trans[SIDES];     // transport fleets 15-29 of each side, bit k - 15
  u32 af[SIDES][2];     // formations 0-63 of each side, two words
  u16 sf[SIDES];        // submarine fleets under attack after a detection
};

void sight_save_get(SIGHT_SAVE* out);
void sight_save_set(const SIGHT_SAVE& in);
