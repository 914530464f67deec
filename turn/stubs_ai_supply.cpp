// Stand-in until the computer side's supply planning exists; the clear is
// the one that planning uses.
#include "stubs_ai_supply.h"

#include "campaign_state.h"

void trans_clear_af(int record) {
  if (record < 0 || record >= TRANS_ROUTE_MAX) return;
  TRANS_ROUTE& r = campaign().supply_route[record];
  r.in_use = 0;
  r.land_slot = 0;
  r.from = 255;
  r.to = 255;
  for (auto& t : r.troops) t = 0;
  for (int g = 0; g < 5; ++g) r.goods[g] = 0;
  r.fighter_crew[0] = 0;
  r.bomber_crew[0] = 0;
}
