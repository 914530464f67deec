#include "unit_hit.h"

#include "campaign_state.h"
#include "random.h"

void bs_unit_hit(int base) {
  if (base < 0 || base >= BASE_MAX) return;
  BS_DATA& b = bs_data_get(base);
  const int combat = b.troops[0];
  const bool builders = b.troops[1] > 1;
  const bool crews = b.troops[2] > 1;

  // Thresholds by the kinds present: below p1 a combat unit is lost, below
  // p2 a construction unit, else a maintenance unit.
  int p1 = 0;
  int p2 = 0;
  if (combat > 0) {
    p1 = builders ? (crews ? 80 : 90) : (crews ? 90 : 100);
    p2 = builders ? (crews ? 90 : 100) : 0;
  } else if (builders) {
    p2 = crews ? 50 : 100;
  }

  const int r = kv::rand() % 100;
  LOSS_STAT* stats = campaign().loss[bs_side(b)];
  if (r < p1 && combat > 0) {
    b.troops[0] = static_cast<u8>(combat - 1);
    for (int k = 0; k < 2; ++k) stats[k].combat += 1;
  } else if (r < p2 && builders) {
    b.troops[1] = static_cast<u8>(b.troops[1] - 1);
    for (int k = 0; k < 2; ++k) stats[k].construction += 1;
  } else if (crews) {
    b.troops[2] = static_cast<u8>(b.troops[2] - 1);
    for (int k = 0; k < 2; ++k) stats[k].maintenance += 1;
  }
}
