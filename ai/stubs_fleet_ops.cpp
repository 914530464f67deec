// Stand-in until the fleet planning exists: the Allies form no fleets and
// their fleets keep the missions they have.
#include "fleet_ops.h"

void tf_operation_think() {}
