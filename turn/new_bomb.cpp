/*
 * Decides whether an Allied strike ends with the bomb and, if so, carries out its effects on the
 * base. abomb_target_chk goes through its conditions in turn and calls abomb_drop once they all
 * hold; abomb_drop itself checks just the base index. The drop works directly on the shared
 * campaign state: ships in port first, then the factory or docks, then defences, troops, aircraft,
 * crews and stocks.
 */
#include "new_bomb.h"

#include <cstdio>
#include <vector>

#include "ac_plant_plan.h"
#include "ac_stack.h"
#include "fleet_reset.h"
#include "ship_list.h"
#include "ship_loss.h"
#include "narration.h"

namespace {

constexpr int kTargets[] = {16, 28, 38, 57, 78, 81, 82, 85, 128, 129, 135, 140, 141};
constexpr int kTechNuclear = 6;
constexpr int kFactoryAircraft = 5;
constexpr int kFactoryShipyard = 7;
// The shipyard records looked at for a base's docks.
constexpr int kBombDocks = 4;

void plant_stop(int plant) {
  // With output 0, plan_plant in turn/production.cpp has only a line's carry left to spend on
  // aircraft.
  for (PROD_LINE& line : campaign().plant[plant].line) line.output = 0;
}

void docks_sunk(int base) {
  for (int d = 0; d < kBombDocks; ++d) {
    DOCK_DATA& dock = campaign().jp_dock[d];
    if (dock.base != base) continue;
    for (int k = 0; k < 8; ++k) {
      const int ship = dock.ship[k];
      if (ship < 0 || ship >= SHIP_MAX) continue;
      ship_data_get(0, ship).set_STATE(ST_SUNK);
      // Merchant ships take the slots from 950 on.
      if (ship >= WARSHIP_SLOTS) merchant_count_down(0);
      // dock_step skips a slot holding -1, so a sunk ship gains no more work and is not launched.
      dock.ship[k] = -1;
      dock.work[k] = 0;
    }
    return;
  }
}

}  // namespace

bool abomb_base_chk(int base) {
  for (int t : kTargets)
    if (t == base) return true;
  return false;
}

int abomb_target_chk(int formation, int base) {
  if (!abomb_base_chk(base)) return 0;
  if (campaign().tech.level[1][kTechNuclear] < ABOMB_TECH) return 0;
  if (formation < 0 || formation >= AF_MAX) return 0;
  const AF_DATA& af = campaign().af[1][formation];
  const AF_MEMBER* members = af_members(af);
  bool carrier = false;
  // A formation without a member list, or with no bomb-capable member, leaves carrier false and
  // the base is spared.
  for (int m = 0; members != nullptr && m < af.member_count; ++m)
    if (abomb_type_chk(members[m].type)) carrier = true;
  if (!carrier) return 0;
  if (bs_data_get(base).nation != 0) return 0;
  abomb_drop(base);
  return 1;
}

void abomb_drop(int base) {
  if (base < 0 || base >= BASE_MAX) return;
  BS_DATA& b = bs_data_get(base);
  char text[96];
  std::snprintf(text, sizeof text, "%sに新型爆弾が投下されました！", b.name);
  narration(29, text, nullptr);

  for (int k = 0; k < 4; ++k) {
    // Ships are disposed of while the list heads still lead to them; heads and fleet records are
    // reset only afterwards.
    for (int ship : list_ships(b.list_head[k], 0)) dispose_btm2(base, ship, 0);
    b.list_head[k] = -1;
  }
  for (int f = 0; f < 15; ++f) {
    TF_DATA& tf = campaign().tf[0][f];
    if (!tf.exists || tf.port != base) continue;
    for (int k = 0; k < 3; ++k)
      for (int ship : list_ships(tf.list_head[k], 0)) tf_ship_dispose(f, ship, 0);
    tf_reset(f, 0);
  }
  for (int f = 0; f < SF_MAX; ++f) {
    SF_DATA& sf = campaign().sf[0][f];
    if (!sf.exists || sf.port != base) continue;
    for (int ship : list_ships(sf.list_head, 0)) sf_ship_dispose(f, ship, 0);
    sf_reset(f, 0);
  }
  b.ships_in_port = 0;

  if (b.factory != 0 && b.factory_cap != 0) {
    if (b.factory == kFactoryShipyard) {
      docks_sunk(base);
    } else {
      b.factory_cap = 0;
      if (b.factory == kFactoryAircraft && campaign().date.scn_kind != 2) {
        // Losing the factory at 82 halts the navy plant's lines, at 129 the army plant's; the
        // capacity is worked out again only after the outputs are 0.
        if (base == 82) {
          plant_stop(PLANT_NAVY);
          dev_capacity_calc_navy();
        } else if (base == 129) {
          plant_stop(PLANT_ARMY);
          dev_capacity_calc_army();
        }
      }
    }
  }

  b.defences = 0;
  b.af_cap = 0;
  for (u8& t : b.troops) t = 0;
  for (AC_STACK& e : b.ac) ac_stack_clear(e);
  ac_stack_pack(b.ac);
  for (int k = 0; k < 4; ++k) {
    b.fighter_crew[k] = 0;
    b.bomber_crew[k] = 0;
  }
  for (int k = 0; k < STOCK_KINDS; ++k) b.stock[k] = 0;
}
