// Plain sums over the lists, each walk guarded against a looping link table.
#include "stubs_strength.h"

#include "campaign_state.h"

namespace {

// The flag must match the list, since ships and submarines keep their class sizes in separate
// tables; an out-of-range head gives 0.
int list_size_sum(int head, int side, bool submarine) {
  int sum = 0;
  int ship = head;
  for (int guard = 0; guard < SHIP_MAX && ship >= 0 && ship < SHIP_MAX; ++guard) {
    const int cls = static_cast<int>(ship_data_get(side, ship).get_class());
    sum += submarine ? subm_class_get(side, cls).size : ship_class_get(side, cls).size;
    ship = ship_link_get(side, ship).next;
  }
  return sum;
}

}  // namespace

int tf_durability_get(int fleet, int side) {
  if (fleet < 0 || fleet >= TF_MAX) return 0;
  const TF_DATA& f = campaign().tf[side_of(side)][fleet];
  int sum = 0;
  for (int k = 0; k < 3; ++k) sum += list_size_sum(f.list_head[k], side, false);
  return sum;
}

int sf_durability_get(int fleet, int side) {
  if (fleet < 0 || fleet >= SF_MAX) return 0;
  return list_size_sum(campaign().sf[side_of(side)][fleet].list_head, side, true);
}

// port_refused_at subtracts this from port_cap: with a cap of 100 and 80 here, 20 is left and a
// fleet of 25 is refused.
int bs_durability_get(int base, int side) {
  if (base < 0 || base >= BASE_MAX) return 0;
  const BS_DATA& b = bs_data_get(base);
  int sum = 0;
  // List 3 holds the submarines.
  for (int k = 0; k < 4; ++k) sum += list_size_sum(b.list_head[k], side, k == 3);
  const int sd = side_of(side);
  // Ships of a fleet in port stay on the fleet's own lists, so they are added here; at sea port is
  // -1 and matches no base.
  for (int i = 0; i < TF_MAX; ++i)
    if (campaign().tf[sd][i].exists && campaign().tf[sd][i].port == base) sum += tf_durability_get(i, sd);
  for (int i = 0; i < SF_MAX; ++i)
    if (campaign().sf[sd][i].exists && campaign().sf[sd][i].port == base) sum += sf_durability_get(i, sd);
  return sum;
}
