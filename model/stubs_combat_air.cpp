// Stand-ins until the combat module's landing rules exist. They do what the
// full versions do, so that a dissolved formation really gives its aircraft
// and crews back.
#include "stubs_combat_air.h"

#include <algorithm>

#include "ac_stack.h"
#include "campaign_state.h"

int ac_stack_add_ready(int side, AC_STACK list[AC_STACK_MAX], AF_MEMBER* member) {
  (void)side;
  if (member == nullptr || member->type == -1) return 1;
  if (member->type < 0 || member->type >= AC_TYPE_MAX) return 1;
  int e = ac_stack_find(member->type, list);
  if (e < 0) {
    e = ac_stack_free_slot(list);
    if (e < 0) return 0;
    ac_stack_clear(list[e]);
    list[e].type = static_cast<u8>(member->type);
  }
  list[e].count[0] = static_cast<i16>(std::clamp(list[e].count[0] + member->total, -32768, 32767));
  return 1;
}

void bs_pilot_return(int side, AF_MEMBER* member, int base) {
  (void)side;
  if (member == nullptr || member->type < 0 || member->type >= AC_TYPE_MAX) return;
  if (campaign().level.aircrew != 1) return;
  BS_DATA& b = bs_data_get(base);
  const bool bomber = ac_type_get(side, member->type).get_crew_group() != 0;
  for (int c = 0; c < 4; ++c) {
    const long long v = (bomber ? +b.bomber_crew[c] : +b.fighter_crew[c]) + static_cast<long long>(member->by_class[c]);
    const i32 capped = static_cast<i32>(std::clamp<long long>(v, 0, CREW_CAP));
    if (bomber)
      b.bomber_crew[c] = capped;
    else
      b.fighter_crew[c] = capped;
  }
}
