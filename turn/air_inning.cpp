/*
 * Plays out the air phase step by step until neither side has a formation airborne. A step moves
 * the formations, refreshes sighting, redraws the map and then gives each slot of both sides its
 * turn: weather losses, interception by enemy units that detect it, reconnaissance, and a strike
 * on whatever lies underneath. Side 0 is the player and answers through prompts and screens, while
 * side 1 gets its decisions from the think functions. Two pieces of shared state tie this
 * together: af_intercept_tbl links an interceptor to its raid, and flight_state turns to 1 once a
 * formation is done with its mission. The table has to be cleared before the first step.
 */
#include "air_inning.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ac_stack.h"
#include "formation_landing.h"
#include "air_formation.h"
#include "battle_openers.h"
#include "air_ratings.h"
#include "campaign_state.h"
#include "decisions.h"
#include "diplomacy.h"
#include "geometry.h"
#include "helpers.h"
#include "map_hooks.h"
#include "map_hit.h"
#include "map_view.h"
#include "movement.h"
#include "narration.h"
#include "new_bomb.h"
#include "phase_clock.h"
#include "random.h"
#include "sighting.h"
#include "turn_rules.h"
#include "turn_screens.h"
#include "weather.h"
#include "window_message.h"
#include "question.h"

// Indexed by the interceptor's side and slot, it holds the slot of the enemy formation being
// intercepted, or -1 for a formation that intercepts nobody. Zero is a real slot, so the table
// must be filled with -1 before use.
int af_intercept_tbl[SIDES][AF_MAX];

namespace {

using turn_rules::base_end;

// The range test lets callers pass -1 or an unchecked slot number. Only an exists value of exactly
// 1 counts as flying.
bool airborne(int side, int k) {
  return k >= 0 && k < AF_MAX && campaign().af[side_of(side)][k].exists == 1;
}

// Whether the base is held by side `side` and takes part in the scenario.
bool scn_base_of(int b, int side) {
  return base_in_scenario(b, -1) && bs_side(campaign().base[b]) == side_of(side);
}

// A port of -1 means the fleet is in no port. Fleets in port neither detect raids nor become fleet
// targets here.
bool fleet_at_sea(const TF_DATA& f) { return f.exists != 0 && f.port == -1; }

// One bit per formation, 32 to a word: slot 37 would be bit 5 of word 1.
void af_sighted_set(int side, int k) { af_sight_mask[side_of(side)][k / 32] |= 1u << (k % 32); }

// The name of a detecting or target unit.
std::string unit_name(int kind, int side, int index) {
  if (kind == AIR_UNIT_FLEET) return field_text(campaign().tf[side_of(side)][index].name);
  return field_text(campaign().base[index].name);
}

void show(const std::string& text) { WindowMessage(text.c_str(), 0, 1, nullptr, nullptr); }

template <typename... A>
std::string format(const char* fmt, A... args) {
  // Longer text is cut at 255 bytes. The arguments go through C varargs, so strings must be passed
  // as char pointers.
  char text[256];
  std::snprintf(text, sizeof text, fmt, args...);
  return text;
}

// A refused interception order: the reason with the detector's name; -1.
int refuse(const char* fmt, const char* name) {
  show(format(fmt, name));
  return -1;
}

void repaint(HWND window) {
  if (window == nullptr) return;
  // UpdateWindow makes the window paint at once instead of leaving the invalidated area for the
  // message loop.
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

int af_total(int side, int k) {
  int n = 0;
  const AF_MEMBER* m = af_member_array(campaign().af[side_of(side)][k], &n);
  return af_member_total(n, m);
}

// Whether any member entry's loadout carries a weapon.
bool af_armed(int side, int k) {
  int n = 0;
  const AF_MEMBER* m = af_member_array(campaign().af[side_of(side)][k], &n);
  for (int i = 0; i < n; ++i) {
    const int type = m[i].type;
    const int equip = m[i].equip_val;
    // Both numbers are used as indexes below, so an entry with a type or loadout out of range is
    // skipped and counts as unarmed.
    if (type < 0 || type >= AC_TYPE_MAX || equip < 0 || equip > 4) continue;
    if (ac_type_get(side, type).eqd[equip].weapon != 0) return true;
  }
  return false;
}

// Interceptor (e, m) goes home and leaves the table.
void interceptor_home(int e, int m) {
  if (airborne(e, m)) af_return_home(e, m);
  // Cleared even when the interceptor was itself destroyed, so that a later formation in the same
  // slot does not inherit the interception.
  af_intercept_tbl[e][m] = -1;
}

// Every formation of side e intercepting formation k of the other side
// goes home.
void interceptors_of_home(int e, int k) {
  for (int m = 0; m < AF_MAX; ++m)
    if (af_intercept_tbl[e][m] == k) interceptor_home(e, m);
}

// Interceptor (e, m) goes home once the formation it intercepts has landed,
// been destroyed or flown its mission.
void interceptor_release_chk(int e, int m) {
  const int j = af_intercept_tbl[e][m];
  if (j < 0 || j >= AF_MAX || !airborne(e, m)) return;
  const AF_DATA& raid = campaign().af[1 - e][j];
  if (raid.exists != 1 || raid.flight_state == 1) interceptor_home(e, m);
}

// The interceptions of formation k of side s by the detectors that find it.
// Returns false when the formation was destroyed.
bool intercept_run(int s, int k) {
  const int e = 1 - s;
  int kind = 0, det = 0;
  while (enemy_air_chk(k, s, &kind, &det) == 1) {
    int m = -1;
    if (e == 0) {
      m = intercept_prompt(kind, det);
    } else {
      m = intersept_think(kind, det, af_total(s, k));
      if (m >= 0 && m < AF_MAX) show(unit_name(kind, e, det) + "より迎撃！");
    }
    // Without a sortie the detector keeps its raid_reported mark, so it is not asked again and
    // another detector in range gets its chance. That mark is also what brings this loop to an
    // end.
    if (m < 0 || m >= AF_MAX) continue;
    af_intercept_tbl[e][m] = k;
    WindowBAT15(m, k, 126 + (kind != AIR_UNIT_FLEET ? 1 : 0), e);
    report_run_stop();
    if (!airborne(s, k)) {
      // The caller leaves the turn early when the raid is gone, so the interceptor is sent home
      // here.
      interceptor_home(e, m);
      return false;
    }
  }
  return true;
}

// The strike on the target under the formation. Returns false when the
// formation was destroyed.
bool attack_run(int s, int k) {
  AF_DATA& af = campaign().af[s][k];
  int kind = 0, target = 0;
  // Having no target is not a loss: true only tells the caller that the formation still exists.
  if (af_attack_target_chk(k, s, &kind, &target) != 1) return true;
  const int go = s == 0 ? af_attack_prompt(k, kind, target)
                        : boming_think(k, kind == AIR_UNIT_FLEET ? 1 : 0, target);
  if (go == 1) {
    // With flight_state at 1, af_attack_target_chk refuses the formation from now on, so it
    // strikes only once, and interceptor_release_chk lets its interceptors go.
    af.flight_state = 1;
    if (kind == AIR_UNIT_FLEET) {
      WindowBAT06(k, target, s);
    } else {
      // The kind of base target picks the battle window. Any other value opens none, yet the
      // mission still counts as flown.
      switch (af.base_target) {
        case 1: WindowBAT12(k, target, s); break;
        case 2: WindowBAT10(k, target, s); break;
        case 3: WindowBAT11(k, target, s); break;
        case 4: WindowBAT13(k, target, s); break;
        case 5: WindowBAT14(k, target, s); break;
        default: break;
      }
      if (s == 0)
        ussr_dec_chk(target);
      else if (campaign().date.scn_kind != 2)
        abomb_target_chk(k, target);
    }
    report_run_stop();
    if (!airborne(s, k)) {
      interceptors_of_home(1 - s, k);
      return false;
    }
  }
  // Reached only with a target underneath, including after a declined strike: a formation with no
  // weapon aboard ends its mission anyway.
  if (!af_armed(s, k)) af.flight_state = 1;
  return true;
}

// Everything formation k of side s does in this step.
void formation_turn(HWND window, int s, int k) {
  const int e = 1 - s;
  AF_DATA& af = campaign().af[s][k];
  if (af.exists != 1) return;

  const int level = weather_air_level(af_weather_get(s, k));
  // Level -1 brings losses whatever the skill. Otherwise the weakest crew decides: a lowest skill
  // of 2 against level 3 means a crash, while 3 against 3 flies on.
  if (level == -1 || af_min_crew_skill(s, k) < level) {
    // The position is taken before the crash, because the map is centred on it afterwards, when
    // the formation may no longer exist.
    const int x = af.x, y = af.y;
    af_weather_crash(k, s);
    const bool gone = af.exists != 1;
    if (s == 0) {
      map_center_on_hooked(x, y);
      narration(18, "航空機が悪天候のため墜落しました！", nullptr);
      if (gone) narration(13, "編隊は全滅しました！", nullptr);
    }
    // Survivors of the crash carry on with the rest of their turn.
    if (gone) {
      map_screen_af_marks(2);
      repaint(window);
      return;
    }
  }

  // Interceptors skip this whole block: they are not intercepted themselves, and neither scout nor
  // strike.
  if (af_intercept_tbl[s][k] == -1) {
    if (!intercept_run(s, k)) return;
    if (s == 0 && af.flight_state == 0 && af.mission == 2) {
      int b = -1;
      if (af_recon_chk(k, &b) == 1) {
        // An accepted reconnaissance uses up the mission, so attack_run below finds no target for
        // this formation.
        af.flight_state = 1;
        af.recon_target = static_cast<i16>(b);
      }
    }
    if (!attack_run(s, k)) return;
  }

  interceptor_release_chk(e, k);
}

// An interceptor is released at the turn of the formation with its own
// number on the other side; when that slot is empty nothing else would
// send it home and the inning would never end, so it is looked at here.
// Entries of interceptors no longer airborne are dropped.
void interceptor_sweep() {
  for (int e = 0; e < SIDES; ++e)
    for (int m = 0; m < AF_MAX; ++m) {
      if (af_intercept_tbl[e][m] == -1) continue;
      if (!airborne(e, m))
        af_intercept_tbl[e][m] = -1;
      else if (!airborne(1 - e, m))
        interceptor_release_chk(e, m);
    }
}

int airborne_count() {
  int n = 0;
  for (int s = 0; s < SIDES; ++s)
    for (int k = 0; k < AF_MAX; ++k) n += airborne(s, k) ? 1 : 0;
  return n;
}

// Tick count at the start of the latest step, handed to step_delay_wait before the next one.
DWORD g_last_step = 0;

// The player's answers through the screens (turn_screens.h); unset, the
// prompt counts as cancelled.
int intercept_form(int detector, int kind, int percent) {
  return turn_screens().intercept_form != nullptr ? turn_screens().intercept_form(detector, kind, percent) : -1;
}
int ship_target(int index, int fleet, int submarine) {
  return turn_screens().ship_target != nullptr ? turn_screens().ship_target(index, fleet, submarine) : -1;
}

}  // namespace

void air_intercept_clear() {
  for (auto& side : af_intercept_tbl) std::fill(std::begin(side), std::end(side), -1);
}

int air_inning_step(HWND window) {
  step_delay_wait(g_last_step);
  g_last_step = GetTickCount();
  // Movement comes first so that sighting, the redraw and the turns below all work with the new
  // positions.
  af_move_step(af_intercept_tbl);
  af_sight_all();
  map_screen_redraw(0);
  // Slot k of both sides acts before slot k + 1, side 0 first. A formation destroyed in an earlier
  // turn is skipped by formation_turn.
  for (int k = 0; k < AF_MAX; ++k)
    for (int s = 0; s < SIDES; ++s) formation_turn(window, s, k);
  interceptor_sweep();
  return airborne_count();
}

void air_inning(HWND window) {
  air_intercept_clear();
  g_last_step = GetTickCount();
  while (airborne_count() > 0) air_inning_step(window);
  map_screen_af_marks(3);
  repaint(window);
}

// ---- detection and interception ------------------------------------------------

int enemy_air_chk(int k, int side, int* kind, int* index) {
  // Bases and fleets are searched separately for the nearest unit that has not yet reported a
  // raid. It must lie strictly inside the detection radius, and is then marked so that later calls
  // pass over it.
  if (k < 0 || k >= AF_MAX) return -1;
  const int s = side_of(side);
  const int e = 1 - s;
  const AF_DATA& af = campaign().af[s][k];
  const int r = sight_air_radius(e);
  int result = -1;

  int best = -1, best_d = 0;
  for (int b = 0; b < base_end(); ++b) {
    const BS_DATA& base = campaign().base[b];
    if (!scn_base_of(b, e) || base.raid_reported != 0) continue;
    // Certainly no nearer than the nearest so far: no root needed.
    if (best >= 0 && dist_beyond(base.x, base.y, af.x, af.y, best_d - 1)) continue;
    const int d = dist_get(base.x, base.y, af.x, af.y);
    // The strict comparison keeps the lower index on a tie: with bases 4 and 9 both at distance 6,
    // base 4 reports.
    if (best < 0 || d < best_d) {
      best = b;
      best_d = d;
    }
  }
  if (best >= 0 && best_d < r) {
    BS_DATA& base = campaign().base[best];
    // Only a raid by the computer side is announced to the player and marked as sighted.
    if (s == 1) {
      af_sighted_set(s, k);
      map_center_on_hooked(base.x, base.y);
      narration(28, (field_text(base.name) + "より入電！敵機来襲！").c_str(), nullptr);
    }
    base.raid_reported = 1;
    *kind = AIR_UNIT_BASE;
    *index = best;
    result = 1;
  }

  // best_d needs no reset, since it is not looked at while best is negative.
  best = -1;
  for (int f = 0; f < TF_MAX; ++f) {
    const TF_DATA& tf = campaign().tf[e][f];
    if (!fleet_at_sea(tf) || tf.raid_reported != 0) continue;
    if (best >= 0 && dist_beyond(tf.x, tf.y, af.x, af.y, best_d - 1)) continue;
    const int d = dist_get(tf.x, tf.y, af.x, af.y);
    if (best < 0 || d < best_d) {
      best = f;
      best_d = d;
    }
  }
  if (best >= 0 && best_d < r) {
    TF_DATA& tf = campaign().tf[e][best];
    tf.raid_reported = 1;
    if (s == 1) {
      af_sighted_set(s, k);
      map_center_on_hooked(tf.x, tf.y);
      narration(28, (field_text(tf.name) + "より入電！敵機来襲！").c_str(), nullptr);
    }
    // A fleet whose list starts with -1 still reports the raid, but is not handed to the caller
    // for an interception.
    if (tf.list_head[0] != -1) {
      *kind = AIR_UNIT_FLEET;
      *index = best;
      result = 1;
    }
  }
  return result;
}

int intercept_sortie_pct() {
  // A roll of 0 to 50 in tens, plus ten for each full 100 of the tech level. A roll of 40 at level
  // 250 gives 60, which is capped to 50; a roll of 0 below level 100 leaves 0, which
  // intercept_prompt refuses.
  const int pct = (kv::rand() % 6) * 10 + (campaign().tech.level[0][2] / 100) * 10;
  return std::min(pct, 50);
}

int intercept_prompt(int kind, int index) {
  const bool fleet = kind == AIR_UNIT_FLEET;
  if (index < 0 || index >= (fleet ? TF_MAX : BASE_MAX)) return -1;
  const std::string name = unit_name(kind, 0, index);
  const char* n = name.c_str();
  bool free_slot = false;
  // The interceptors need a formation slot of their own, so a full table rules out any sortie.
  for (int m = 0; m < AF_MAX && !free_slot; ++m) free_slot = campaign().af[0][m].exists == 0;
  if (!free_slot) {
    return refuse("指揮能力超過により%sでの迎撃部隊編成不可能！", n);
  }
  // Rolled once and passed on to the form, so the checks here and the player's screen use the same
  // percentage.
  const int pct = intercept_sortie_pct();
  if (fleet) {
    const int w = tf_weather_get(0, index);
    // Only weather values 0 and 3 let a fleet launch, whereas a base goes by weather_air_level.
    if (w != 0 && w != 3) {
      return refuse("悪天候のため%sでの迎撃はできません。", n);
    }
    if (pct == 0) {
      return refuse("出撃率が０％なので%sでの迎撃は不可能です。", n);
    }
    return intercept_form(index, 1, pct);
  }
  const BS_DATA& base = campaign().base[index];
  if (weather_air_level(bs_weather_get(index)) == -1) {
    return refuse("悪天候のため%sでの迎撃はできません。", n);
  }
  const int aircraft = ac_stack_total(base.ac);
  if (aircraft == 0) {
    return refuse("%sには航空機が配備されていないので迎撃できません。", n);
  }
  // Pilots matter only when the aircrew level setting is 1.
  if (campaign().level.aircrew == 1 && bs_pilot_count(index, 0, 4) == 0) {
    return refuse("%sには搭乗員が配備されていないので迎撃できません。", n);
  }
  const int cap = base.af_cap;
  // Both shares round up. With 7 aircraft, a cap of 4 and 30 percent they are 3 and 2, so 2 can
  // fly. Once aircraft and percentage are above zero, only a cap of zero gives 0.
  const int sortie = std::min({(aircraft * pct + 99) / 100, (cap * pct + 99) / 100, cap});
  if (pct == 0) {
    return refuse("出撃率が０％なので%sでの迎撃は不可能です。", n);
  }
  if (sortie == 0) {
    return refuse("出撃可能機数が０機なので%sでの迎撃は不可能です。", n);
  }
  return intercept_form(index, 0, pct);
}

// ---- reconnaissance and attack ---------------------------------------------------

int af_attack_target_chk(int k, int side, int* kind, int* target) {
  if (k < 0 || k >= AF_MAX) return -1;
  const int s = side_of(side);
  const int e = 1 - s;
  AF_DATA& af = campaign().af[s][k];
  if (af.flight_state != 0 || af_ac_count(k, 2, s) == 0) return -1;

  int base = -1;
  for (int b = 0; b < base_end() && base < 0; ++b) {
    const BS_DATA& bs = campaign().base[b];
    // The formation must stand exactly on the base's coordinates; being near is not enough.
    if (scn_base_of(b, e) && bs.x == af.x && bs.y == af.y) base = b;
  }
  CLICK_UNIT_LIST list;
  for (int f = 0; f < TF_MAX; ++f) {
    const TF_DATA& tf = campaign().tf[e][f];
    if (fleet_at_sea(tf) && tf.x == af.x && tf.y == af.y) click_unit_list_add(&list, 1, CLICK_TF, f);
  }
  // Added after the fleets, so that in a list of several entries the first is a fleet. The
  // computer's choice below relies on this order.
  if (base >= 0) click_unit_list_add(&list, 1, CLICK_BASE, base);

  int chosen = -1;
  if (list.count == 1) {
    chosen = 0;
  } else if (list.count > 1 && s == 1) {
    chosen = 0;  // the computer side takes the first fleet
  } else if (list.count > 1) {
    // A cancelled choice asks whether to give up bombing here; after a no
    // the list opens once more, and a second cancel gives up as well.
    for (int round = 0; round < 2 && chosen < 0; ++round) {
      chosen = turn_screens().bomb_unit != nullptr ? turn_screens().bomb_unit(&list, k) : -1;
      // An answer past the end of the list is treated as a cancelled choice.
      if (chosen >= list.count) chosen = -1;
      if (chosen >= 0 || round == 1) break;
      if (WindowUNION(GetActiveWindow(), "現在の座標での爆撃を中止しますか？", nullptr, 1) == kUnionYes) break;
    }
  }
  int result = -1;
  if (chosen >= 0) {
    const CLICK_UNIT u = list.click_unit[chosen];
    *kind = u.kind == CLICK_BASE ? AIR_UNIT_BASE : AIR_UNIT_FLEET;
    *target = u.index;
    // The struck base is remembered in the same field that reconnaissance uses.
    if (u.kind == CLICK_BASE) af.recon_target = static_cast<i16>(u.index);
    result = 1;
  }
  // Every path since the list was created ends here, so a return added in between would skip the
  // release.
  click_unit_list_free(&list);
  return result;
}

int af_recon_chk(int k, int* base) {
  if (k < 0 || k >= AF_MAX) return -1;
  const AF_DATA& af = campaign().af[0][k];
  if (af.flight_state != 0) return -1;
  for (int b = 0; b < base_end(); ++b) {
    const BS_DATA& bs = campaign().base[b];
    if (!scn_base_of(b, 1) || bs.x != af.x || bs.y != af.y) continue;
    const std::string text = format("%s を偵察しますか？", field_text(bs.name).c_str());
    // A no stores nothing and leaves flight_state at 0, so the formation can still strike in the
    // same turn. On a yes the caller records the base.
    if (WindowUNION(GetActiveWindow(), text.c_str(), nullptr, 1) != kUnionYes) return -1;
    *base = b;
    return 1;
  }
  return -1;
}

int af_attack_prompt(int k, int kind, int target) {
  if (k < 0 || k >= AF_MAX) return 0;
  AF_DATA& af = campaign().af[0][k];
  map_center_on_hooked(af.x, af.y);
  if (kind == AIR_UNIT_FLEET) {
    // -1 means the player cancelled; the formation is then left unchanged and no strike follows.
    const int priority = ship_target(target, 1, 0);
    if (priority == -1) return 0;
    af.flight_state = 1;
    af.ship_target = static_cast<u8>(priority);
    return 1;
  }
  // A missing screen counts as a refusal, like a cancelled one.
  if (turn_screens().base_target == nullptr || turn_screens().base_target(k, target) != 1) return 0;
  af.flight_state = 1;
  // Read after the screen has run, and only target kind 1 also needs a ship priority.
  if (af.base_target == 1) {
    const int priority = ship_target(target, 0, 0);
    if (priority == -1) return 0;
    af.ship_target = static_cast<u8>(priority);
  }
  return 1;
}
