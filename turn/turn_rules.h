// Small queries the turn-start and turn-advance steps share.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "campaign_state.h"
#include "phase_clock.h"

namespace turn_rules {

// True while Japan holds the base; false for an index outside the table.
inline bool jp_holds(int base) {
  return base >= 0 && base < BASE_MAX && bs_data_get(base).nation == 0;
}

// One past the last base of the map table the scenario fills; the "every
// base of the scenario" walks run over 0 to this, filtered by
// base_in_scenario.
inline int base_end() { return std::clamp(campaign().base_count, 0, BASE_MAX); }

}  // namespace turn_rules
