// The sighted bits of the sighting module as the save file keeps them.
#include "sighting_save.h"

#include "sighting.h"

void sight_save_get(SIGHT_SAVE* out) {
  for (int s = 0; s < SIDES; ++s) {
    out->tf[s] = tf_sight_mask[s];
    out->trans[s] = trans_sight_mask[s];
    out->af[s][0] = af_sight_mask[s][0];
    out->af[s][1] = af_sight_mask[s][1];
    out->sf[s] = sf_sight_mask[s];
  }
}

void sight_save_set(const SIGHT_SAVE& in) {
  for (int s = 0; s < SIDES; ++s) {
    tf_sight_mask[s] = in.tf[s];
    trans_sight_mask[s] = in.trans[s];
    af_sight_mask[s][0] = in.af[s][0];
    af_sight_mask[s][1] = in.af[s][1];
    sf_sight_mask[s] = in.sf[s];
  }
}
