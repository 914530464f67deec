// Stand-in until the scout cycle exists. The sector clearing is small
// enough to be done here as the full version does it.
#include "stubs_turn_capture.h"

#include "campaign_state.h"

void scout_clear(int side, int kind, int index) {
  SCOUT_SLOT* slots;
  if (kind == 0 && index >= 0 && index < BASE_MAX)
    slots = bs_data_get(index).scout;
  else if (kind == 1 && index >= 0 && index < TF_MAX)
    slots = campaign().tf[side_of(side)][index].scout;
  else
    return;
  for (int k = 0; k < SCOUT_SLOT_MAX; ++k) {
    campaign().members.release(slots[k].oad);
    slots[k].oad = 0;
    slots[k].state = -1;
    slots[k].radius = -1;
    slots[k].count = 0;
  }
}

