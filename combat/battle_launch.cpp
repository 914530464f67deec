/*
 * Fills the record that offers a battle to the tactical game: the kind picks the map, the switch
 * and the attack codes, and the two forces are then written in the same way for each known kind.
 * Kinds 1, 2, 3 and 5 use up one random draw, so building a record moves the game's generator on.
 */
#include "battle_launch.h"

#include <cstring>

#include "battle_log.h"
#include "campaign_state.h"

void tac_launch_build(TAC_LAUNCH* out, int kind, int side_a, int unit_a, int unit_b, int attack_a) {
  std::memset(out, 0, sizeof *out);
  out->kind = kind;
  int code_a = 5;
  int code_b = 5;
  switch (kind) {
    case 1:
      code_b = 12;
      [[fallthrough]];
    case 2:
    case 3:
      out->map_no = 200 + btl_draw("tactical-map", 2);
      out->map_switch = 1;
      break;
    case 4:
      out->map_no = unit_b;
      out->map_switch = 0;
      code_a = attack_a;
      code_b = 12;
      break;
    case 5:
      out->map_no = 202 + btl_draw("tactical-map", 2);
      out->map_switch = 2;
      code_a = code_b = 12;
      break;
    default:
      return;
  }
  // Any nonzero side counts as 1, so 1 - sa is the opponent.
  const int sa = side_a == 0 ? 0 : 1;
  out->force_a.side = sa;
  out->force_a.unit = unit_a;
  out->force_a.ordinal = 0;
  out->force_a.stance = 6;
  out->force_a.attack_code = code_a;
  out->force_b.side = 1 - sa;
  out->force_b.unit = unit_b;
  out->force_b.ordinal = 1;
  out->force_b.stance = 6;
  out->force_b.attack_code = code_b;
}

bool tac_switch_on() { return campaign().env.tactical == 1; }
