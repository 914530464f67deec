// The phase thinking of the Allied side and its land-attack planning.
#include "think.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "air_strike_plans.h"
#include "campaign_state.h"
#include "fleet_plans.h"
#include "land_aftermath.h"
#include "model_error.h"
#include "platform/win32.h"
#include "strength.h"
#include "transcript.h"
#include "weather.h"

i16 think_air_on = 1;
i16 think_fleet_on = 1;
i16 think_land_on = 1;

namespace {

// Marks an unused road entry of a base.
constexpr int BASE_NONE = 255;
constexpr int MISSION_LANDING = 2;         // landing force bound for a Japanese base
constexpr int MISSION_LANDED_ONCE = 11;    // landing force after its first landing
constexpr int BOMBARD_TROOPS = 1;          // the task force's bombardment byte: the garrison

int scn_kind() { return campaign().date.scn_kind; }

bool on_map(int base) { return base >= 0 && base < BASE_ON_MAP; }

}  // namespace

// ---- the dispatcher ------------------------------------------------------------

void think_phase() {
  // Land attacks come last, so they read the bases and missions as the two earlier steps left
  // them.
  if (think_air_on == 1) air_strike_think();
  if (think_fleet_on == 1) tf_operation_think();
  if (think_land_on == 1) think_land();
}

// ---- nations and slots ------------------------------------------------------------

int think_nation_count(int kind) { return kind == 2 ? 2 : 5; }

bool think_at_war(int nation) {
  const unsigned flags = campaign().news.war_flags;
  return nation == NATION_SOVIET ? (flags & 1u) != 0 : (flags & 2u) != 0;
}

bool think_tf_slots(int nation, int* first, int* last) {
  // Rows run from nation 2. China's last of -1 makes a first..last loop run zero times, though the
  // call still returns true.
  static constexpr int slots[5][2] = {{0, 5}, {8, 9}, {10, 13}, {14, 14}, {0, -1}};
  if (nation < NATION_US_NAVY || nation > NATION_CHINA) return false;
  *first = slots[nation - NATION_US_NAVY][0];
  *last = slots[nation - NATION_US_NAVY][1];
  return true;
}

// The message box is modal, so the thinking waits here until it is dismissed; a text beyond the
// buffer is cut short.
void think_nation_error(const char* file, int line, int nation, bool with_nation) {
  char text[160];
  if (with_nation)
    std::snprintf(text, sizeof text, "%s(%d):指定国 ERROR (%d)\n", file, line, nation);
  else
    std::snprintf(text, sizeof text, "%s(%d):指定国 ERROR \n", file, line);
  MessageBoxA(GetActiveWindow(), text, "ERROR", MB_OK);
}

// ---- land-attack arithmetic ----------------------------------------------------------

int land_order_limit(int nation) {
  static constexpr int limit[5] = {1, 3, 2, 3, 3};
  if (nation < NATION_US_NAVY || nation > NATION_CHINA) return 0;
  return limit[nation - NATION_US_NAVY];
}

// Each bonus is capped at the troop count, so defence is at most three times the troops. With 40
// troops, defences 100, ammo 60 and supply on: 40 + 20 + 30 = 90.
int land_defence(int troops, int defences, int ammo, bool supply) {
  int d = troops + std::min(troops, defences / 5);
  if (supply) d += std::min(troops, ammo / 2);
  return d;
}

// Ammunition can at most double the free troops: 100 free troops with 5000 ammo give 200, with 60
// ammo 130.
int land_attack_power(int free_troops, int own_ammo, bool supply) {
  return free_troops + (supply ? std::min(free_troops, own_ammo / 2) : 0);
}

// The division drops the remainder and a tie refuses the attack: against a defence of 90, an
// attack of 272 gives 90 and is refused, 273 gives 91 and is ordered.
bool land_attack_ordered(int defence, int attack) { return defence < attack / 3; }

// The target is left out because it is the one being attacked. A base with 80 troops whose other
// Japanese neighbours hold 30 and 45 keeps 45.
int land_reserve(int base, int target) {
  const BS_DATA& b = bs_data_get(base);
  int reserve = 5;
  for (int k = 0; k < 5; ++k) {
    const int n = b.road[k];
    if (n == BASE_NONE || n == target || n >= BASE_MAX) continue;
    const BS_DATA& nb = bs_data_get(n);
    if (nb.nation == 0) reserve = std::max<int>(reserve, nb.troops[0]);
  }
  // The cap keeps the free troops in base_attack from going below zero. A base that must keep
  // everything gets an attack power of 0, which land_attack_ordered refuses.
  return std::min<int>(reserve, b.troops[0]);
}

bool land_weather_ok(int code) {
  return code == 0 || code == 1 || code == 3 || code == 4 || code == 5;
}
bool landing_weather_ok(int code) { return code == 0 || code == 3; }

// ---- land-attack planning ---------------------------------------------------------------

namespace {

// A base is fit to attack: held by the nation, more than 10 troops and,
// with the supply option, ammunition for twelve rounds a unit. Any option
// value but 0 and 1 leaves every base unfit.
bool base_fit_to_attack(int base, int nation) {
  const BS_DATA& b = bs_data_get(base);
  if (!base_in_scenario(base, -1) || b.nation != nation || b.troops[0] <= 10) return false;
  const int supply = campaign().level.supply;
  // With supply on, 20 troops need more than 240 ammo.
  if (supply == 1) return b.stock[GOODS_AMMO] > static_cast<i32>(b.troops[0]) * 12;
  return supply == 0;
}

bool target_qualifies(int target, int nation) {
  if (target == BASE_NONE || target >= BASE_MAX) return false;
  if (bs_data_get(target).nation != 0) return false;
  // Outside scenario kind 2 the table gives a target to a single nation, so two nations do not
  // plan against the same base. The bound of 168 must hold before the table is indexed.
  return scn_kind() == 2 || (target < 168 && allied_owner_tbl[target] == nation);
}

// One attack from the base against the first neighbour that qualifies and
// is weak enough; true when an order was made.
bool base_attack(int base, int nation) {
  const BS_DATA& b = bs_data_get(base);
  const bool supply = supply_on();
  for (int k = 0; k < 5; ++k) {
    const int target = b.road[k];
    if (!target_qualifies(target, nation)) continue;
    const BS_DATA& t = bs_data_get(target);
    // Worked out anew for each target, since leaving out a different neighbour can change the
    // reserve.
    const int reserve = land_reserve(base, target);
    if (weather_set() && !land_weather_ok(bs_weather_get(target))) continue;
    const int own_ammo = b.stock[GOODS_AMMO];
    const int defence = land_defence(t.troops[0], t.defences, t.stock[GOODS_AMMO], supply);
    const int free_troops = b.troops[0] - reserve;
    const int attack = land_attack_power(free_troops, own_ammo, supply);
    if (!land_attack_ordered(defence, attack)) continue;
    // The last argument tells the source apart: 0 for a base here, 1 for a task force in
    // tf_landing. Without a free slot the next neighbour is tried.
    const int slot = land_order_alloc(base, target, 1, 0);
    if (slot < 0) continue;
    LAND_ORDER& o = campaign().land_order[1][slot];
    o.troops = static_cast<u8>(free_troops);
    // The same half of the stock that land_attack_power reckoned with.
    if (supply) o.ammo = own_ammo / 2;
    land_order_issue(slot, 1);
    ai_transcript(nation, "BASE", base, "attack", target);
    return true;
  }
  return false;
}

// The task force lies at the Japanese base: a landing force bound for it
// lands with bombardment, one that has landed before lands its cargo; the
// two alternate from phase to phase. Returns the orders made (0 or 1).
int tf_landing(int tf, int base, int nation) {
  const unsigned kind = tf_mission_kind_get(tf);
  if (kind != MISSION_LANDING && kind != MISSION_LANDED_ONCE) return 0;
  if (weather_set() && !landing_weather_ok(bs_weather_get(base))) return 0;
  // The first landing switches the mission to MISSION_LANDED_ONCE, so a later phase takes the
  // cargo branch below. If no slot is free, the mission stays as it is and the bombardment landing
  // is tried again.
  if (kind == MISSION_LANDING) {
    const int slot = land_order_alloc(tf, base, 1, 1);
    if (slot < 0) return 0;
    LAND_ORDER& o = campaign().land_order[1][slot];
    o.set_source(tf);
    o.set_landing(1);
    o.set_bombard(1);
    o.set_target(base);
    land_order_issue(slot, 1);
    campaign().tf[1][tf].target = BOMBARD_TROOPS;
    tf_mission_kind_set(tf, MISSION_LANDED_ONCE);
    ai_transcript(nation, "TF", tf, "landing", base);
    return 1;
  }
  const int troops = tf_cargo_get(tf, GOODS_COMBAT, 1);
  const int ammo = tf_cargo_get(tf, GOODS_AMMO, 1);
  int made = 0;
  const int slot = land_order_alloc(tf, base, 1, 1);
  if (slot >= 0) {
    LAND_ORDER& o = campaign().land_order[1][slot];
    o.set_landing(1);
    o.troops = static_cast<u8>(troops & 0xFF);
    o.ammo = ammo;
    o.supplies = 0;
    land_order_issue(slot, 1);
    ai_transcript(nation, "TF", tf, "cargo-landing", base);
    made = 1;
  } else {
    ai_transcript(nation, "TF", tf, "mission", MISSION_LANDING);
  }
  // Reached with or without an order slot, so the next landing is again one with bombardment.
  tf_mission_kind_set(tf, MISSION_LANDING);
  return made;
}

}  // namespace

// Bases are served before task forces and in index order, so once the limit is reached the
// higher-numbered ones get no order. base_attack stops at its first order, so a base makes at most
// one in a phase.
void think_land() {
  const int nations = think_nation_count(scn_kind());
  for (int nation = NATION_US_NAVY; nation < NATION_US_NAVY + nations; ++nation) {
    if (!think_at_war(nation)) continue;
    const int limit = land_order_limit(nation);
    int orders = 0;
    for (int base = 0; base < BASE_ON_MAP && orders < limit; ++base)
      if (base_fit_to_attack(base, nation) && base_attack(base, nation)) ++orders;

    int first = 0, last = -1;
    // Cannot fail for nations 2 to 6, which are all this loop visits; a failure would end the
    // planning for the remaining nations too.
    if (!think_tf_slots(nation, &first, &last)) {
      think_nation_error(MODEL_SRC, __LINE__, nation, false);
      return;
    }
    for (int tf = first; tf <= last && orders < limit; ++tf) {
      const TF_DATA& f = campaign().tf[1][tf];
      if (f.exists != 1) continue;
      const i16 x = f.x, y = f.y;
      for (int base = 0; on_map(base); ++base) {
        const BS_DATA& b = bs_data_get(base);
        // The base is found by position alone: the task force must stand on exactly its x and y.
        // tf_landing then checks the mission kind and the weather.
        if (!base_in_scenario(base, -1) || b.nation != 0 || b.x != x || b.y != y) continue;
        orders += tf_landing(tf, base, nation);
      }
    }
  }
}
