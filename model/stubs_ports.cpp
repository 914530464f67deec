// Stand-ins until the ports module exists: the fleet leaves the port and
// has no destination; the full versions also refill ranges without the
// supply option and recompute the fleet's values.
#include "stubs_ports.h"

#include "campaign_state.h"

void tf_leave_port(int fleet, int side) {
  TF_DATA& f = campaign().tf[side_of(side)][fleet];
  f.port = -1;
  f.dest = 255;
}

void sf_leave_port(int fleet, int side) {
  SF_DATA& f = campaign().sf[side_of(side)][fleet];
  f.port = -1;
  f.dest = 255;
}
