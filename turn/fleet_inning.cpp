#include "fleet_inning.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "battle_openers.h"
#include "campaign_state.h"
#include "damage.h"
#include "decisions.h"
#include "geometry.h"
#include "helpers.h"
#include "land_mask.h"
#include "map_hooks.h"
#include "map_view.h"
#include "movement.h"
#include "narration.h"
#include "phase_clock.h"
#include "ship_list.h"
#include "sighting.h"
#include "strength.h"
#include "trans_route.h"
#include "turn_rules.h"
#include "turn_screens.h"
#include "weather.h"
#include "window_message.h"
#include "question.h"

namespace {

constexpr int FLEET_STEPS = 12;  // one hour of sea time each
constexpr int WEATHER_TYPHOON = 7;
constexpr int ALLIED_SUB_HOME = 165;

// Mission kinds of an Allied submarine fleet this inning moves on.
constexpr unsigned MISSION_STATION = 4;
constexpr unsigned MISSION_PATROL = 8;
constexpr unsigned MISSION_CHASE_FROM_STATION = 9;
constexpr unsigned MISSION_CHASE_FROM_PATROL = 10;

// A task force is asked about (or damaged by) a typhoon once an inning.
u8 typhoon_met[SIDES][TF_MAX];


TF_DATA& tf_rec(int side, int tf) { return campaign().tf[side][tf]; }
SF_DATA& sf_rec(int side, int sf) { return campaign().sf[side][sf]; }

template <class Fleet>
bool at_sea(const Fleet& f) {
  return f.exists != 0 && f.port == -1;
}

template <class A, class B>
int distance(const A& a, const B& b) {
  return dist_get(a.x, a.y, b.x, b.y);
}

bool land_between(int x1, int y1, int x2, int y2) { return (land_between_chk(x1, y1, x2, y2) & LAND_MET) != 0; }

void tell(const std::string& text) { WindowMessage(text.c_str(), 0, 1, nullptr, nullptr); }

// "目標艦隊　T　が消失P　停止します。" and its kin, with the pursued fleet's and the
// pursuer's names.
std::string pursuit_text(const char* format, const std::string& target, const std::string& pursuer) {
  char text[192];
  std::snprintf(text, sizeof text, format, target.c_str(), pursuer.c_str());
  return text;
}
constexpr const char* kPursuitLost = "目標艦隊　%s　が消失%s　停止します。";
constexpr const char* kPursuitBlocked = "目標艦隊　%s　との間に陸地が有ります%s　停止します。";

// A task force of `side` holding its place for a landing or a bombardment
// it is the source of.
bool held_by_land_order(int tf, int side) {
  for (const LAND_ORDER& o : campaign().land_order[side]) {
    if (o.get_in_use() == 0 || (o.get_landing() == 0 && o.get_bombard() == 0)) continue;
    if (static_cast<int>(o.get_source()) == tf) return true;
  }
  return false;
}

// The typhoon rule at the position a task force is about to take: the
// player is asked once an inning, the computer side always sails on; a
// fleet that sails on takes the typhoon damage. False when the player
// refused.
bool typhoon_pass(int tf, int side, WAYPOINT p, HWND window) {
  if (weather_at_point(p) != WEATHER_TYPHOON || typhoon_met[side][tf] != 0) return true;
  typhoon_met[side][tf] = 1;
  if (side == 0) {
    map_center_on_hooked(p.x, p.y);
    if (WindowUNION(window, "台風に突入しますか", nullptr, 1) != kUnionYes) return false;
  }
  tf_typhoon_damage(tf, side);
  return true;
}

enum class Leg { Moved, Reached, Grounded };

// One step towards the first waypoint, to the new position `p` or, when it
// would carry the fleet past it, onto the waypoint itself (the route then
// moves up). With `check_land` a step over land is refused: the player is
// told, the route cleared and the run stops with the reports switch.
template <class Fleet>
Leg leg_step(Fleet& f, WAYPOINT p, bool check_land) {
  const WAYPOINT w = f.way[0];
  const int d0 = distance(f, w);
  const int d1 = distance(p, w);
  if (d1 < d0) {
    if (check_land && land_between(f.x, f.y, p.x, p.y)) {
      char text[128];
      std::snprintf(text, sizeof text, "%sは座礁の危険性が有るので停止します。", field_text(f.name).c_str());
      tell(text);
      way_clear(f.way);
      report_run_stop();
      return Leg::Grounded;
    }
    f.x = p.x;
    f.y = p.y;
    return Leg::Moved;
  }
  f.x = w.x;
  f.y = w.y;
  way_shift(f.way);
  return Leg::Reached;
}

// The pursued fleet is gone: it does not exist, lies in port, or, for the
// player, is an Allied fleet out of sight. A pair that names no fleet of
// either side counts as gone.
bool pursuit_lost(int side, int t_side, int t_index) {
  if (t_side != 0 && t_side != 1) return true;
  if (t_index < 0 || t_index >= TF_MAX) return true;
  const TF_DATA& t = tf_rec(t_side, t_index);
  if (!at_sea(t)) return true;
  return side == 0 && t_side == 1 && !tf_sighted(1, t_index);
}

std::string pursued_name(int t_side, int t_index) {
  if ((t_side != 0 && t_side != 1) || t_index < 0 || t_index >= TF_MAX) return {};
  return field_text(tf_rec(t_side, t_index).name);
}

// ---- A: submarine contacts -------------------------------------------------------

void submarine_contacts() {
  for (int s = 0; s < SIDES; ++s) {
    for (int j = 0; j < SF_MAX; ++j) {
      SF_DATA& sub = sf_rec(s, j);
      if (!at_sea(sub)) continue;
      const int c = sf_contact_chk(j, s);
      if (c < 0) continue;
      TF_DATA& prey = tf_rec(1 - s, c);
      prey.contact_sf[j] = 1;
      if (s == 1) {
        sf_sight_mask[1] = static_cast<u16>(sf_sight_mask[1] | (1u << j));
        map_center_on_hooked(prey.x, prey.y);
        narration(7, (field_text(prey.name) + "より入電！敵潜水艦を発見！").c_str(), nullptr);
        torpedo_target_think(j, c);
      } else {
        map_center_on_hooked(sub.x, sub.y);
        narration(14, (field_text(sub.name) + "より入電！敵艦隊接近中！").c_str(), nullptr);
        sf_target_prompt(j, c);
      }
      WindowBAT07(c, j, s);
      if (s == 1) {
        // The attack ends the chase: a fleet on a chase from its station
        // goes back to it, a patrol goes home to port.
        sub.pursue_side = sub.pursue_index = -1;
        const unsigned kind = sf_mission_kind_get(j);
        if (kind == MISSION_CHASE_FROM_STATION) {
          sf_mission_set(j, static_cast<int>(MISSION_STATION), static_cast<int>(sf_mission_arg2_get(j)), 0);
        } else if ((kind == MISSION_CHASE_FROM_PATROL || kind == MISSION_PATROL) && sub.exists != 0) {
          sub.dest = ALLIED_SUB_HOME;
          sf_enter_port(j, 1);
        }
        sf_sight_mask[1] = 0;
        map_screen_redraw(0);
      }
      report_run_stop();
    }
  }
}

// ---- B: task forces --------------------------------------------------------------

// Along the route. True when the fleet was stopped in this step (held for a
// land order, a typhoon refused, grounded).
bool tf_route_step(int b, int s, HWND window) {
  if (held_by_land_order(b, s)) return true;
  TF_DATA& f = tf_rec(s, b);
  WAYPOINT p{};
  tf_step_pos(b, &p, s);
  if (!typhoon_pass(b, s, p, window)) {
    way_clear(f.way);
    return true;
  }
  if (f.exists == 0) return false;  // lost to the typhoon
  const Leg leg = leg_step(f, p, s == 0);
  if (leg == Leg::Grounded) return true;
  tf_fuel_use(b, s);
  if (leg == Leg::Reached && f.exists != 0 && f.dest != 255 && tf_base_at(b, s) == f.dest) tf_enter_port(b, s);
  return false;
}

// After a pursued fleet. True when a typhoon was refused.
bool tf_pursuit_step(int b, int s, HWND window) {
  TF_DATA& f = tf_rec(s, b);
  const int t_side = f.pursue_side;
  const int t_index = f.pursue_index;
  if (pursuit_lost(s, t_side, t_index)) {
    if (s == 0) tell(pursuit_text(kPursuitLost, pursued_name(t_side, t_index), field_text(f.name)));
    f.pursue_side = f.pursue_index = -1;
    report_run_stop();
    return false;
  }
  TF_DATA& t = tf_rec(t_side, t_index);
  const WAYPOINT target{t.x, t.y};
  WAYPOINT p{};
  tf_pursuit_pos(b, target, &p, s);
  const int d0 = distance(f, target);
  const int d1 = distance(p, target);
  if (d1 >= d0) p = target;
  if (land_between(f.x, f.y, p.x, p.y)) {
    f.pursue_side = f.pursue_index = -1;
    if (s == 0) {
      map_center_on_hooked(f.x, f.y);
      tell(pursuit_text(kPursuitBlocked, field_text(t.name), field_text(f.name)));
      report_run_stop();
    }
    return false;
  }
  if (!typhoon_pass(b, s, p, window)) {
    tell("目標艦隊の追尾を中止します。");
    f.pursue_side = f.pursue_index = -1;
    return true;
  }
  if (f.exists == 0) return false;
  f.x = p.x;
  f.y = p.y;
  tf_fuel_use(b, s);
  // Two fleets chasing each other stop when they meet.
  if (d1 >= d0 && t.pursue_side == s && t.pursue_index == b) {
    t.pursue_side = t.pursue_index = -1;
    f.pursue_side = f.pursue_index = -1;
  }
  return false;
}

void task_force_step(int b, int s, int step, HWND window) {
  TF_DATA& f = tf_rec(s, b);
  if (f.exists == 0) return;
  bool stopped = false;
  if (f.port == -1) {
    if (way_has_first(f.way))
      stopped = tf_route_step(b, s, window);
    else if (f.pursue_index != -1)
      stopped = tf_pursuit_step(b, s, window);
    else if (step == 0)
      tf_fuel_use(b, s);  // standing at sea: once a phase
  }
  // The last hour of the phase: the tankers supply the fleet in fair weather.
  if (step == FLEET_STEPS - 1 && at_sea(f) && !stopped) {
    const int w = tf_weather_get(s, b);
    if (w == 0 || w == 3) {
      tf_sea_supply(b, s);
      tf_values_calc(b, s);
    }
  }
}

// ---- C: transport fleets ---------------------------------------------------------

void transport_step(int b, int s, int step) {
  TF_DATA& f = tf_rec(s, b);
  if (!at_sea(f)) return;
  if (way_has_first(f.way)) {
    WAYPOINT p{};
    tf_step_pos(b, &p, s);
    if (weather_at_point(p) == WEATHER_TYPHOON) return;  // waits for the typhoon to pass
    const Leg leg = leg_step(f, p, false);
    tf_fuel_use(b, s);
    if (leg == Leg::Reached && f.exists != 0 && f.dest != 255 && tf_base_at(b, s) == f.dest) tf_enter_port(b, s);
    return;
  }
  if (step != 0) return;
  const TRANS_ORDER& o = campaign().trans_order[s][b - TF_COMBAT_MAX];
  if (o.get_wait_dest() != 0)
    trans_tf_load_return(b, o.dest, s);
  else if (o.get_wait_origin() != 0)
    trans_tf_load_outbound(b, static_cast<int>(o.get_origin()), s);
}

// ---- D: submarine fleets ---------------------------------------------------------

void sf_pursuit_step(int j, int s) {
  SF_DATA& f = sf_rec(s, j);
  const int t_side = f.pursue_side;
  const int t_index = f.pursue_index;
  if (pursuit_lost(s, t_side, t_index)) {
    f.pursue_side = f.pursue_index = -1;
    if (s == 0) {
      tell(pursuit_text(kPursuitLost, pursued_name(t_side, t_index), field_text(f.name)));
      report_run_stop();
    } else {
      const unsigned kind = sf_mission_kind_get(j);
      const int back = static_cast<int>(sf_mission_arg2_get(j));
      if (kind == MISSION_CHASE_FROM_STATION) sf_mission_set(j, static_cast<int>(MISSION_STATION), back, 0);
      if (kind == MISSION_CHASE_FROM_PATROL) sf_mission_set(j, static_cast<int>(MISSION_PATROL), back, 0);
    }
    return;
  }
  const TF_DATA& t = tf_rec(t_side, t_index);
  const WAYPOINT target{t.x, t.y};
  WAYPOINT p{};
  sf_pursuit_pos(j, target, &p, s);
  if (distance(p, target) >= distance(f, target)) p = target;
  // The computer's boats chase under the coast as well.
  if (s == 0 && land_between(f.x, f.y, p.x, p.y)) {
    f.pursue_side = f.pursue_index = -1;
    map_center_on_hooked(f.x, f.y);
    tell(pursuit_text(kPursuitBlocked, field_text(t.name), field_text(f.name)));
    report_run_stop();
    return;
  }
  f.x = p.x;
  f.y = p.y;
  sf_fuel_use(j, s);
}

void submarine_step(int j, int s, int step) {
  SF_DATA& f = sf_rec(s, j);
  if (!at_sea(f)) return;
  if (way_has_first(f.way)) {
    WAYPOINT p{};
    sf_step_pos(j, &p, s);
    const Leg leg = leg_step(f, p, s == 0);
    if (leg == Leg::Grounded) return;
    sf_fuel_use(j, s);
    if (leg == Leg::Reached && f.exists != 0 && f.dest != 255 && sf_base_at(j, s) == f.dest) sf_enter_port(j, s);
    return;
  }
  if (f.pursue_index != -1) {
    sf_pursuit_step(j, s);
    return;
  }
  if (step == 0) sf_fuel_use(j, s);
}

// ---- F, G: the map and the fleet contacts ----------------------------------------

void map_area_repaint(HWND window) {
  if (!window) return;
  const RECT area{MAP_AREA_X, MAP_AREA_Y, MAP_AREA_X + MAP_AREA_W, MAP_AREA_Y + MAP_AREA_H};
  InvalidateRect(window, &area, FALSE);
  UpdateWindow(window);
}

void fleet_contacts() {
  for (int s = 0; s < SIDES; ++s) {
    for (int i = 0; i < TF_COMBAT_MAX; ++i) {
      TF_DATA& f = tf_rec(s, i);
      if (!at_sea(f)) continue;
      const int e = fleet_btl_chk(i, s);
      if (e < 0 || f.contact_tf[e] != 0) continue;
      TF_DATA& g = tf_rec(1 - s, e);
      f.contact_tf[e] = 1;
      g.contact_tf[i] = 1;
      const int jp = s == 0 ? i : e;
      const int al = s == 0 ? e : i;
      const TF_DATA& japanese = tf_rec(0, jp);
      // The engagement choices use the bombardment-target byte for the
      // battle; the fleets' own values come back afterwards.
      const u8 keep_f = f.target;
      const u8 keep_g = g.target;
      map_center_on_hooked(japanese.x, japanese.y);
      narration(14, (field_text(japanese.name) + "より入電！敵艦隊接近中！").c_str(), nullptr);
      tf_engage_prompt(jp);
      fleet_btl_think(al, jp);
      WindowBAT08(i, e, s);
      f.target = keep_f;
      g.target = keep_g;
      report_run_stop();
    }
  }
}

bool battle_weather(int code) {
  if (campaign().level.weather == 0) return true;
  return code == 0 || code == 1 || code == 3 || code == 5;
}

}  // namespace

// ---- the checks and prompts ------------------------------------------------------

int sf_contact_chk(int sf, int side) {
  if (sf < 0 || sf >= SF_MAX) return -1;
  const int sd = side_of(side);
  const SF_DATA& sub = sf_rec(sd, sf);
  if (!at_sea(sub)) return -1;
  for (int c = 0; c < TF_MAX; ++c) {
    const TF_DATA& t = tf_rec(1 - sd, c);
    if (!at_sea(t) || t.contact_sf[sf] != 0) continue;
    if (distance(sub, t) <= FLEET_CONTACT_RANGE) return c;
  }
  return -1;
}

int fleet_btl_chk(int tf, int side) {
  if (tf < 0 || tf >= TF_MAX) return -1;
  const int sd = side_of(side);
  const TF_DATA& f = tf_rec(sd, tf);
  if (!at_sea(f) || !battle_weather(tf_weather_get(sd, tf))) return -1;
  for (int e = 0; e < TF_MAX; ++e) {
    const TF_DATA& g = tf_rec(1 - sd, e);
    if (!at_sea(g) || !battle_weather(tf_weather_get(1 - sd, e))) continue;
    if (distance(f, g) <= FLEET_CONTACT_RANGE) return e;
  }
  return -1;
}

int sf_target_prompt(int sf, int enemy_tf) {
  if (sf < 0 || sf >= SF_MAX) return -1;
  SF_DATA& sub = sf_rec(0, sf);
  sub.target_prio = 255;
  const int chosen = turn_screens().ship_target != nullptr ? turn_screens().ship_target(enemy_tf, 1, 1) : -1;
  if (chosen != -1) sub.target_prio = static_cast<u8>(chosen);
  return chosen;
}

void tf_engage_prompt(int tf) {
  if (turn_screens().tf_stance != nullptr) turn_screens().tf_stance(tf);
}

void btl_stance_name_get(int stance, char* text) {
  if (text == nullptr) return;
  const char* name = stance == 6 ? "積極戦" : stance == 7 ? "消極戦" : stance == 8 ? "退避戦" : nullptr;
  if (name != nullptr) std::strcpy(text, name);
}

// ---- the inning ------------------------------------------------------------------

void fleet_inning(HWND window) {
  std::memset(typhoon_met, 0, sizeof typhoon_met);
  for (int step = 0; step < FLEET_STEPS; ++step) {
    const DWORD start = GetTickCount();
    submarine_contacts();
    for (int b = 0; b < TF_COMBAT_MAX; ++b)
      for (int s = 0; s < SIDES; ++s) task_force_step(b, s, step, window);
    for (int b = TF_COMBAT_MAX; b < TF_MAX; ++b)
      for (int s = 0; s < SIDES; ++s) transport_step(b, s, step);
    for (int j = 0; j < SF_MAX; ++j)
      for (int s = 0; s < SIDES; ++s) submarine_step(j, s, step);
    bs_seen_chk();
    tf_detect();
    step_delay_wait(start);
    map_screen_redraw(0);
    map_area_repaint(window);
    fleet_contacts();
  }
}
