/*
 * Works out two things for a plant from the campaign state: how many aircraft each busy line
 * builds this turn, and how much the idle lines add to development. Both calculations go through
 * their entries in order and spend a shrinking budget, so earlier lines and rows are served first.
 * The results are written back into those lines and rows.
 */
#include "ac_plant_plan.h"

#include <algorithm>
#include <climits>

#include "campaign_state.h"

namespace {

constexpr long long UNLIMITED = LLONG_MAX / 4;

// e when the budget covers more than e units of `per`, else what it covers.
long long by_budget(long long budget, long long e, long long per) {
  // With budget 100, e 12 and per 10, 100 is not above 120 and the result is 10. A per of 0 gets
  // past this test only when the budget is 0 or less, hence the guard against dividing by it.
  if (budget > e * per) return e;
  return per == 0 ? 0 : budget / per;
}

void plan(int plant_index) {
  CampaignState& c = campaign();
  AC_PLANT& plant = c.plant[plant_index];
  const BS_DATA& home = c.base[plant.home_base < BASE_MAX ? plant.home_base : 0];
  // A negative stock is an empty one, not an endless one.
  long long iron = std::max(+home.stock[GOODS_IRON], 0);
  long long alu = std::max(+home.stock[GOODS_ALUMINIUM], 0);
  const int lines = std::clamp<int>(plant.lines, 0, 24);
  for (int i = 0; i < lines; ++i) {
    PROD_LINE& l = plant.line[i];
    if (l.type == 255) continue;
    if (l.planned < 0) l.planned = l.this_turn = l.carry = 0;
    if (c.level.supply == 0 || c.date.scn_kind == 2) iron = alu = UNLIMITED;
    const AC_TYPE& t = ac_type_get(0, l.type < AC_TYPE_MAX ? l.type : 0);
    const long long e = l.planned;
    // While change_turns is not 0 the line has no capacity and so builds nothing this turn.
    const long long capacity = l.change_turns != 0 ? 0 : static_cast<long long>(l.output) + l.carry;
    const long long n = std::min({by_budget(iron, e, t.iron), by_budget(alu, e, t.aluminium),
                                  by_budget(capacity, e, t.effort)});
    l.this_turn = static_cast<i16>(std::clamp<long long>(n, 0, 32767));
    iron -= l.this_turn * static_cast<long long>(t.iron);
    alu -= l.this_turn * static_cast<long long>(t.aluminium);
  }
}

template <int N>
void share(int plant_index, const int (&makers)[N], int table) {
  CampaignState& c = campaign();
  const AC_PLANT& plant = c.plant[plant_index];
  long long pool[N] = {};
  auto slot = [&](int maker) {
    for (int k = 0; k < N; ++k)
      if (makers[k] == maker) return k;
    return -1;
  };
  const int lines = std::clamp<int>(plant.lines, 0, 24);
  for (int i = 0; i < lines; ++i) {
    const PROD_LINE& l = plant.line[i];
    if (l.type != 255) continue;
    const int k = slot(l.maker);
    // Each line is divided on its own, so remainders are lost: two lines of 30 give 1 + 1, not 3.
    if (k >= 0) pool[k] += l.output / 20;
  }
  for (int r = 0; r < dev_table_rows[table]; ++r) {
    DEV_ROW& row = c.dev[dev_table_start[table] + r];
    const int k = slot(row.maker);
    if (k < 0) continue;
    if (row.type == 255) {
      row.bonus_cap = row.bonus = 0;
      continue;
    }
    // A pool of 5 pays caps of 3 and 4 with 3 and 2, and later rows of that maker get 0.
    const long long b = std::clamp<long long>(row.bonus_cap, 0, pool[k]);
    row.bonus = static_cast<i8>(b);
    pool[k] -= b;
  }
}

constexpr int NAVY_MAKERS[] = {0, 1, 2, 3, 4, 8};
constexpr int ARMY_MAKERS[] = {0, 1, 5, 6, 9};

}  // namespace

void ac_plant_calc_navy() { plan(PLANT_NAVY); }
void ac_plant_calc_army() { plan(PLANT_ARMY); }
void dev_capacity_calc_navy() { share(PLANT_NAVY, NAVY_MAKERS, 0); }
void dev_capacity_calc_army() { share(PLANT_ARMY, ARMY_MAKERS, 1); }
