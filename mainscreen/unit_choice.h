// The unit-choice dialog IDD_COM47 ("操作対象選択"): the player picks one
// unit of a list of units under the cursor, a bombing target among several
// or an anchored fleet of a base.
#pragma once

#include "map_hit.h"

// The air inning's choice of a bombing target for Japanese formation
// `formation`: the chosen entry of the list, or -1 when the choice was
// cancelled. With at most one entry no dialog opens and the result is
// count - 1 (0 or -1).
int WindowCOM47_2(CLICK_UNIT_LIST* list, int formation);

// The choice among the units under the cursor: the chosen entry, or -1 when
// cancelled. With at most one entry no dialog opens and the result is 0.
int WindowCOM47(CLICK_UNIT_LIST* list);
