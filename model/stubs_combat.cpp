// Stand-in until the combat tallies exist; it walks the lists as the full
// version will, without the growable block of that module.
#include "stubs_combat.h"

#include "campaign_state.h"

namespace {
void append(int head, int side, std::vector<SHIP_PAIR>& out) {
  // At most one walk over the whole table, so a looping list ends.
  for (int s = head, n = 0; s >= 0 && s < SHIP_MAX && n < SHIP_MAX; ++n) {
    out.push_back({s, static_cast<int>(ship_data_get(side, s).get_STATE())});
    s = ship_link_get(side, s).next;
  }
}
}  // namespace

int bs_ship_list_build(int side, int base, int list, std::vector<SHIP_PAIR>& out) {
  out.clear();
  if (list < 0 || list > 3 || base < 0 || base >= BASE_MAX) return 0;
  append(bs_data_get(base).list_head[list], side, out);
  if (side_of(side) == 0) {
    CampaignState& c = campaign();
    if (list < 3) {
      for (int f = 0; f < TF_MAX; ++f)
        if (c.tf[0][f].exists == 1 && c.tf[0][f].port == base) append(c.tf[0][f].list_head[list], 0, out);
    } else {
      for (int f = 0; f < SF_MAX; ++f)
        if (c.sf[0][f].exists == 1 && c.sf[0][f].port == base) append(c.sf[0][f].list_head, 0, out);
    }
  }
  return static_cast<int>(out.size());
}
