#include "production.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ac_stack.h"
#include "ai_production.h"
#include "campaign_state.h"
#include "helpers.h"
#include "ship_list.h"
#include "strength.h"
#include "narration.h"
#include "main_window.h"
#include "window_message.h"
#include "technology.h"
#include "turn_rules.h"


namespace {

constexpr int LINE_MAX = 24;
// Plants whose plan the turn start computes: the two Japanese plants and
// Allied plants 1-4.
constexpr int PLANNED_PLANTS = 6;

int line_count(const AC_PLANT& plant) { return std::clamp<int>(plant.lines, 0, LINE_MAX); }
int plant_side(int plant) { return plant < 2 ? 0 : 1; }
// A base of the map table the scenario fills (the home bases 165-169 of the
// Allied plants lie beyond it and keep no materials).
bool real_base(int base) { return base >= 0 && base < turn_rules::base_end(); }

i16 to_i16(long long v) { return static_cast<i16>(std::clamp<long long>(v, -32768, 32767)); }

// n cut to what the budget pays for at `per` each; the budget never goes
// below 0, so a per-aircraft amount of 0 never limits (or divides).
long long afford(long long n, long long budget, long long per) {
  return budget < n * per ? budget / per : n;
}

void plan_plant(int p) {
  CampaignState& c = campaign();
  AC_PLANT& plant = c.plant[p];
  const int side = plant_side(p);
  const int home = plant.home_base;
  const bool limited = supply_set() && real_base(home) &&
                       !(c.date.scn_kind == 2 && c.base[home].nation == 0);
  long long iron = limited ? std::max(+c.base[home].stock[GOODS_IRON], 0) : 0;
  long long alu = limited ? std::max(+c.base[home].stock[GOODS_ALUMINIUM], 0) : 0;
  for (int i = 0; i < line_count(plant); ++i) {
    PROD_LINE& l = plant.line[i];
    if (l.type == 255 || l.planned <= 0) {
      l.planned = l.this_turn = l.carry = 0;
      continue;
    }
    if (l.type >= AC_TYPE_MAX) continue;  // names no aircraft: left as it is
    const AC_TYPE& t = ac_type_get(side, l.type);
    long long w = static_cast<long long>(l.output) + l.carry;
    const long long e = t.effort;
    const long long m = l.planned;
    // A type that needs no work is limited only by the order.
    long long n = w < m * e ? (e > 0 ? w / e : 0) : m;
    n = std::max<long long>(n, 0);
    if (limited) {
      n = afford(n, iron, t.iron);
      n = afford(n, alu, t.aluminium);
      iron -= n * t.iron;
      alu -= n * t.aluminium;
    }
    w -= e * n;
    // Work is carried over only while the line keeps its pace.
    l.carry = n == l.this_turn ? to_i16(w) : 0;
    l.this_turn = to_i16(std::min(n, m));
  }
}

void line_message(const char* text) { WindowMessage(text, 0, 1, nullptr, nullptr); }

std::string type_name(int side, int type) {
  return type >= 0 && type < AC_TYPE_MAX ? field_text(ac_type_get(side, type).name) : std::string();
}

// The running model change of a line counts down; at its end the line takes
// its new type (reported to the player for his plants).
void model_change_step(PROD_LINE& l, const BS_DATA& home, int side) {
  l.change_turns = static_cast<i16>(l.change_turns - 1);
  if (l.change_turns != 0) return;
  const std::string base = field_text(home.name);
  const std::string to = type_name(side, l.next_type);
  if (side == 0) {
    char text[200];
    if (l.type == 255)
      std::snprintf(text, sizeof text, "%s における %s への生産機種変更が終了しました。",
                    base.c_str(), to.c_str());
    else
      std::snprintf(text, sizeof text, "%s における %s から %s への生産機種変更が終了しました。",
                    base.c_str(), type_name(side, l.type).c_str(), to.c_str());
    line_message(text);
    report_run_stop();
  }
  l.type = l.next_type;
  l.next_type = 255;
  std::fill(std::begin(l.name), std::end(l.name), '\0');
  to.copy(l.name, sizeof l.name - 1);
}

// The stack of the home base that takes a line's output: the type's own,
// else a free one; with all sixteen used, the new aircraft are offered with
// the base's list to the player (or the computer), who keeps sixteen types.
// -1 when the type was not kept.
int target_stack(BS_DATA& home, int home_index, int type, int planned, int side) {
  int slot = bs_ac_find(home_index, type);
  if (slot < 0) slot = bs_ac_free_slot(home_index);
  if (slot >= 0) return slot;
  AC_STACK fresh[AC_STACK_MAX];
  for (auto& st : fresh) ac_stack_clear(st);
  fresh[0].type = static_cast<u8>(type);
  fresh[0].count[0] = to_i16(planned);
  AC_STACK kept[AC_STACK_MAX];
  ac_stack_merge_prune(fresh, home.ac, kept, side, side == 0 ? 0 : 1, game_main_window());
  std::copy(std::begin(kept), std::end(kept), home.ac);
  if (home.ac[AC_STACK_MAX - 1].type != type) return -1;
  ac_stack_clear(home.ac[AC_STACK_MAX - 1]);
  home.ac[AC_STACK_MAX - 1].type = static_cast<u8>(type);
  return AC_STACK_MAX - 1;
}

void line_produce(PROD_LINE& l, BS_DATA& home, int home_index, int side) {
  CampaignState& c = campaign();
  const int type = l.type;
  if (type >= AC_TYPE_MAX || l.this_turn <= 0 || l.planned <= 0) return;
  const int slot = target_stack(home, home_index, type, l.this_turn, side);
  if (slot < 0) return;
  AC_STACK& st = home.ac[slot];
  const AC_TYPE& t = ac_type_get(side, type);
  long long u = std::clamp<long long>(l.this_turn, 0, AC_STACK_CAP - ac_stack_count(st));
  if (!(c.date.scn_kind == 2 && home.nation == 0) && supply_set() && real_base(home_index)) {
    u = std::min<long long>(u, l.planned);
    u = afford(u, std::max(+home.stock[GOODS_IRON], 0), t.iron);
    u = afford(u, std::max(+home.stock[GOODS_ALUMINIUM], 0), t.aluminium);
    home.stock[GOODS_IRON] = static_cast<i32>(home.stock[GOODS_IRON] - u * t.iron);
    home.stock[GOODS_ALUMINIUM] = static_cast<i32>(home.stock[GOODS_ALUMINIUM] - u * t.aluminium);
  }
  st.type = static_cast<u8>(type);
  st.count[0] = to_i16(st.count[0] + u);
  l.planned = to_i16(l.planned - u);
  if (l.planned > 0) return;
  l.planned = 0;
  if (side == 0) {
    char text[160];
    std::snprintf(text, sizeof text, "%s における %s の生産が終了しました。",
                  field_text(home.name).c_str(), field_text(t.name).c_str());
    line_message(text);
    report_run_stop();
  }
  l.carry = 0;
}

// ---- shipyards ----------------------------------------------------------------

// The work a dock job needs: the class's size; -1 for a class beyond its
// table (such a ship is left alone).
int job_size(const SHIP_DATA& s, int side) {
  const int cls = static_cast<int>(s.get_class());
  if (s.get_ship_type() == KIND_SUBMARINE)
    return cls < SUBM_CLASS_MAX ? subm_class_get(side, cls).size : -1;
  return cls < SHIP_CLASS_MAX ? ship_class_get(side, cls).size : -1;
}

int ac_capacity(const SHIP_DATA& s, int side) {
  const int cls = static_cast<int>(s.get_class());
  if (s.get_ship_type() == KIND_SUBMARINE)
    return static_cast<int>(subm_class_get(side, cls).get_ac_capacity());
  return static_cast<int>(ship_class_get(side, cls).get_ac_capacity());
}

// Work gained by one docked ship in this pass, with the iron it costs a
// Japanese yard under the supply rule.
long long dock_progress(const SHIP_DATA& s, BS_DATA& yard_base, int base, int side, long long p,
                        long long c) {
  const CampaignState& cs = campaign();
  const int supply = cs.level.supply;
  const bool real = real_base(base);
  const long long iron = yard_base.stock[GOODS_IRON];
  if (s.get_ship_type() == KIND_MERCHANT) {
    if (side != 0) return p + 100;
    if (!((supply == 1 && iron >= 100) || supply == 0 || !real)) return p;
    long long step = 10;
    if (real && supply != 0) {
      if (iron >= 1000) {
        yard_base.stock[GOODS_IRON] = static_cast<i32>(iron - 1000);
      } else {
        step = iron / 100;
        yard_base.stock[GOODS_IRON] = static_cast<i32>(iron % 100);
      }
    }
    return std::min(p + step, c);
  }
  if (!(supply == 0 || (supply == 1 && iron >= 100) || side != 0 || !real)) return p;
  if (supply == 1 && side == 0 && real) yard_base.stock[GOODS_IRON] = static_cast<i32>(iron - 100);
  return p + (side == 0 ? 1 : 2);
}

void job_done_report(const SHIP_DATA& s, int job, int ship, int side, long long c) {
  const bool merchant = s.get_ship_type() == KIND_MERCHANT;
  if (side != 0) {
    if (!merchant && c >= 100) intel_report(INTEL_SHIP, ship);
    return;
  }
  const std::string name = field_text(s.name);
  if (job == 2) {
    WindowMessage((name + "の改装終了。").c_str(), 0, 1, nullptr, nullptr);
  } else if (job == 3) {
    WindowMessage((name + "の修理終了。").c_str(), 0, 1, nullptr, nullptr);
  } else {
    narration(2, (name + "の建造終了。").c_str(), nullptr);
  }
  if (!merchant) report_run_stop();
}

// A refitted ship keeps only the aircraft its new class has room for; the
// least ready go first, from the last stack down.
void refit_trim(SHIP_DATA& s, int side, int ship) {
  int excess = ship_ac_count(ship, side) - ac_capacity(s, side);
  for (int k = AC_STACK_MAX - 1; k >= 0 && excess > 0; --k) {
    AC_STACK& st = s.ac[k];
    if (st.type == 255) continue;
    for (int n = 6; n >= 0 && excess > 0; --n) {
      const int have = st.count[n];
      if (have <= excess) {
        st.count[n] = 0;
        excess -= have;
      } else {
        st.count[n] = static_cast<i16>(have - excess);
        excess = 0;
      }
    }
    if (ac_stack_count(st) == 0) ac_stack_clear(st);
  }
}

// Launches a finished ship into the yard's base when the port has room;
// false when it stays in the dock.
bool dock_launch(DOCK_DATA& yard, int dock, int side, long long c) {
  const int base = yard.base;
  BS_DATA& b = bs_data_get(base);
  if (b.port_cap != -1 && b.port_cap - bs_durability_get(base, side) < c) return false;
  // A ship is launched only into a base of its own side; in a yard the other
  // side holds it waits in its dock rather than be lost.
  if (bs_side(b) != side_of(side)) return false;
  const int ship = yard.ship[dock];
  SHIP_DATA& s = ship_data_get(side, ship);
  s.set_NOW_STEP(c);
  s.set_gasoline(0);
  s.heavy_oil = 0;
  s.range = 0;
  s.set_cargo_kind(GOODS_NONE);
  s.set_STATE(ST_INTACT);
  s.cargo = 0;
  s.out_goods = GOODS_NONE;
  s.ret_goods = GOODS_NONE;
  s.out_amount = 0;
  s.ret_amount = 0;
  if (yard.job[dock] == 2) {
    refit_trim(s, side, ship);
  } else if (yard.job[dock] != 3) {
    for (auto& st : s.ac) ac_stack_clear(st);
  }
  SHIP_LINK& link = ship_link_get(side, ship);
  link.front = -1;
  link.next = -1;
  bs_ins(base, ship, side);
  yard.ship[dock] = -1;
  yard.work[dock] = 0;
  return true;
}

}  // namespace

void ac_plant_calc_all() {
  for (int p = 0; p < PLANNED_PLANTS; ++p) plan_plant(p);
}

void ac_plant_produce(int plant_index, int side) {
  if (plant_index < 0 || plant_index >= AC_PLANT_MAX) return;
  AC_PLANT& plant = campaign().plant[plant_index];
  const int home_index = plant.home_base;
  if (home_index >= BASE_MAX) return;
  BS_DATA& home = bs_data_get(home_index);
  if (bs_side(home) != side_of(side)) return;  // the other side holds the home base
  for (int i = 0; i < line_count(plant); ++i) {
    PROD_LINE& l = plant.line[i];
    if (l.change_turns > 0) {
      model_change_step(l, home, side);
      continue;
    }
    line_produce(l, home, home_index, side);
  }
}

void ac_production_step() {
  ac_plant_calc_all();
  ac_plant_produce(0, 0);
  ac_plant_produce(1, 0);
  ac_plant_think();
  ac_supply_think();
}

int ac_plant_cap_left(int plant_index) {
  if (plant_index < 0 || plant_index >= AC_PLANT_MAX) return 0;
  const AC_PLANT& plant = campaign().plant[plant_index];
  if (plant.home_base >= BASE_MAX) return 0;
  int left = bs_data_get(plant.home_base).factory_cap;
  for (int i = 0; i < line_count(plant); ++i) left -= plant.line[i].output;
  return left;
}

void dock_step(DOCK_DATA* yards, int count, int side) {
  for (int y = 0; y < count; ++y) {
    DOCK_DATA& yard = yards[y];
    const int base = yard.base;
    if (base >= BASE_MAX) continue;
    BS_DATA& b = bs_data_get(base);
    if (side == 0 && b.nation != 0) continue;
    for (int d = 0; d < 8; ++d) {
      const int ship = yard.ship[d];
      if (ship < 0 || ship >= SHIP_MAX) continue;
      const SHIP_DATA& s = ship_data_get(side, ship);
      const long long c = job_size(s, side);
      if (c < 0) continue;
      long long p = yard.work[d];
      if (p < c) {
        p = dock_progress(s, b, base, side, p, c);
        yard.work[d] = to_i16(p);
        if (p >= c) job_done_report(s, yard.job[d], ship, side, c);
      }
      if (p >= c) dock_launch(yard, d, side, c);
    }
  }
}

void ship_construction_step() {
  CampaignState& c = campaign();
  for (int pass = 0; pass < c.level.yard_passes; ++pass) dock_step(c.jp_dock, JP_DOCK_MAX, 0);
  dock_step(c.al_dock, AL_DOCK_MAX, 1);
  ship_new_think();
  home_base_think();
}
