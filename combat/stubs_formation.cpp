/*
 * Tells whether a formation has no aircraft left, by scanning its members.
 */
#include "stubs_formation.h"

#include <algorithm>

#include "campaign_state.h"

__attribute__((weak)) int af_empty_reset(int formation, int side) {
  if (formation < 0 || formation >= AF_MAX) return 0;
  const AF_DATA& f = campaign().af[side_of(side)][formation];
  const AF_MEMBER* m = af_members(f);
  // The smaller of the two counts keeps the scan inside the stored block.
  const std::size_t n = std::min<std::size_t>(f.member_count, campaign().members.size(f.oad));
  for (std::size_t i = 0; m != nullptr && i < n; ++i)
    if (m[i].type != -1 && m[i].total > 0) return 0;
  return 1;
}
