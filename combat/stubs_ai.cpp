/*
 * Lands the formation through af_ship_land and leaves the fleet unused.
 */
#include "stubs_ai.h"

#include "af_return.h"

void af_tf_landing_think(int formation, int fleet) {
  (void)fleet;
  af_ship_land(1, formation);
}
