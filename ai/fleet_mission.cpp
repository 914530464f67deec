#include "fleet_mission.h"

#include "campaign_state.h"
#include "fleet_forming.h"
#include "fleet_reset.h"
#include "geometry.h"
#include "land_mask.h"
#include "model_error.h"
#include "random.h"
#include "routes.h"
#include "ship_list.h"
#include "ship_loss.h"
#include "strength.h"
#include "trans_route.h"
#include "transcript.h"

namespace {

constexpr int AL = 1;
constexpr int NONE8 = 255;  // "none" in a byte of a mission triple or destination

const char* const mission_names[12] = {"mission0", "cover",  "landing", "attack", "station", "return",
                                       "homeless", "idle",   "patrol",  "pursue", "chase",  "landed"};
const char* mission_name(int kind) { return kind >= 0 && kind <= 11 ? mission_names[kind] : "mission?"; }

bool valid_base(int b) { return b >= 0 && b < BASE_MAX; }
bool valid_jp_fleet(int f) { return f >= 0 && f < TF_MAX; }
// A base held by Japan (false for no base).
bool japanese(int b) { return valid_base(b) && bs_data_get(b).nation == 0; }
bool allied(int b) { return valid_base(b) && bs_data_get(b).nation != 0; }

int dist(int x1, int y1, int x2, int y2) {
  return dist_get(static_cast<i16>(x1), static_cast<i16>(y1), static_cast<i16>(x2), static_cast<i16>(y2));
}
bool land_between(int x1, int y1, int x2, int y2) { return (land_between_chk(x1, y1, x2, y2) & LAND_MET) != 0; }

WAYPOINT base_pos(int b) { return WAYPOINT{bs_data_get(b).x, bs_data_get(b).y}; }

// The mission triple written, and the change told to the transcript.
void set_tf(int nation, int tf, int kind, int a1, int a2) {
  tf_mission_set(tf, kind, a1, a2);
  ai_transcript(nation, "TF", tf, mission_name(kind), kind == MISSION_IDLE || kind == MISSION_HOMELESS ? -1 : a1);
}
void set_sf(int nation, int sf, int kind, int a1, int a2) {
  sf_mission_set(sf, kind, a1, a2);
  ai_transcript(nation, "SF", sf, mission_name(kind), kind == MISSION_IDLE || kind == MISSION_HOMELESS ? -1 : a1);
}

template <class Fleet>
void pursue_clear(Fleet& f) {
  f.pursue_side = -1;
  f.pursue_index = -1;
}
template <class Fleet>
void pursue_set(Fleet& f, int jp) {
  f.pursue_side = 0;
  f.pursue_index = static_cast<i16>(jp);
}

// The pursued Japanese fleet is still worth the chase: active, at sea,
// within reach of the pursuer and not too far from the home base.
template <class Fleet>
bool chase_holds(const Fleet& f, int jp, int home) {
  if (!valid_jp_fleet(jp) || !valid_base(home)) return false;
  const TF_DATA& j = campaign().tf[0][jp];
  if (j.exists == 0 || j.port != -1) return false;
  const BS_DATA& h = bs_data_get(home);
  return dist(f.x, f.y, j.x, j.y) <= CHASE_REACH && dist(j.x, j.y, h.x, h.y) <= CHASE_LEASH;
}
template <class Fleet>
void chase_on(Fleet& f, int jp) {
  const TF_DATA& j = campaign().tf[0][jp];
  f.way[0] = WAYPOINT{j.x, j.y};
  f.way[1] = j.way[0];
}

// What the steps both kinds of fleet share call on each kind for.
template <class Fleet>
struct Kind;
template <>
struct Kind<TF_DATA> {
  static constexpr const char* tag = "TF";
  static constexpr bool sub_search = false;
  static constexpr bool open_sea_home = true;  // the way home must not cross land
  static void set(int nation, int i, int kind, int a1, int a2) { set_tf(nation, i, kind, a1, a2); }
  static void line_to(int i, int jp) { tf_line_set_2(i, jp); }
  static int nearest_port(int i) { return near_std_tf(i); }
  static void lost_disband(int i) { tf_lost_disband(i); }
};
template <>
struct Kind<SF_DATA> {
  static constexpr const char* tag = "SF";
  static constexpr bool sub_search = true;
  static constexpr bool open_sea_home = false;
  static void set(int nation, int i, int kind, int a1, int a2) { set_sf(nation, i, kind, a1, a2); }
  static void line_to(int i, int jp) { sf_line_set_2(i, jp); }
  static int nearest_port(int i) { return near_std_sf(i); }
  static void lost_disband(int i) { sf_lost_disband(i); }
};

// The nearest Japanese fleet at sea within reach, if any, is taken up:
// the line laid to it, the mission `kind` (argument 2 `a2`) set, the
// pursuit recorded.
template <class Fleet>
void take_up_nearest(int nation, int i, Fleet& f, int kind, int a2) {
  int d = 0;
  const int jp = nearest_jp_fleet_at_sea(f.x, f.y, Kind<Fleet>::sub_search, &d);
  if (jp != -1 && d < CHASE_REACH) {
    Kind<Fleet>::line_to(i, jp);
    Kind<Fleet>::set(nation, i, kind, jp, a2);
    pursue_set(f, jp);
  }
}

// A fleet returning to base `home` that is no longer Allied is homeless.
template <class Fleet>
void return_checked(int nation, int i, Fleet& f, int home) {
  if (!allied(home)) {
    waypoints_clear_all(f.way);
    Kind<Fleet>::set(nation, i, MISSION_HOMELESS, 0, 0);
  }
}

// A homeless fleet returns to the nearest port with room (for a task force
// one in sight across open sea), or is left idle when there is none.
template <class Fleet>
void seek_port(int nation, int i, Fleet& f) {
  const int b = Kind<Fleet>::nearest_port(i);
  waypoints_clear_all(f.way);
  if (b != -1 && (!Kind<Fleet>::open_sea_home || !land_between(f.x, f.y, bs_data_get(b).x, bs_data_get(b).y))) {
    f.way[0] = base_pos(b);
    f.dest = static_cast<u8>(b);
    Kind<Fleet>::set(nation, i, MISSION_RETURN, b, 0);
  } else {
    Kind<Fleet>::set(nation, i, MISSION_IDLE, 0, 0);
  }
}

template <class Fleet>
void disband(int nation, int i) {
  ai_transcript(nation, Kind<Fleet>::tag, i, "disband", -1);
  Kind<Fleet>::lost_disband(i);
}

// ---- task forces ------------------------------------------------------------------

void tf_return_home(int nation, int tf, int kind, int a1) {
  TF_DATA& f = campaign().tf[AL][tf];
  const int b = kind == MISSION_STATION ? near_app_bs_1(a1, nation) : near_app_tf_1(tf, nation);
  if (b == -1 || tf_retline_set(tf, b, a1, nation) != 0) {
    waypoints_clear_all(f.way);
    set_tf(nation, tf, MISSION_HOMELESS, 0, 0);
    return;
  }
  set_tf(nation, tf, MISSION_RETURN, b, 0);
  f.dest = static_cast<u8>(b);
}

// A task force whose attack on a Japanese fleet is over goes back to its
// home base A2 when it is Allied and in sight across open sea.
void tf_attack_over(int nation, int tf, int home) {
  TF_DATA& f = campaign().tf[AL][tf];
  waypoints_clear_all(f.way);
  if (allied(home) && !land_between(f.x, f.y, bs_data_get(home).x, bs_data_get(home).y)) {
    f.way[0] = base_pos(home);
    set_tf(nation, tf, MISSION_RETURN, home, 0);
    f.dest = static_cast<u8>(home);
  } else {
    set_tf(nation, tf, MISSION_HOMELESS, 0, 0);
    f.dest = NONE8;
  }
  pursue_clear(f);
}

bool cover_holds(int tf, int target) {
  const TF_DATA& f = campaign().tf[AL][tf];
  if (list_count(f.list_head[KIND_CARRIER], AL) < 4 || list_count(f.list_head[KIND_WARSHIP], AL) < 4) return false;
  if (!japanese(target)) return false;
  const BS_DATA& t = bs_data_get(target);
  if (t.af_cap < 50 && t.troops[0] < 1) return false;
  if (f.range < TF_RANGE_MIN) return false;
  // The carriers cover the army's landing force: once the first army slot
  // is free or on its way home they go home too.
  return campaign().tf[AL][8].exists != 0 && tf_mission_kind_get(8) != MISSION_RETURN;
}

bool landing_holds(int tf, int target) {
  const TF_DATA& f = campaign().tf[AL][tf];
  return tf_cargo_get(tf, GOODS_COMBAT, AL) >= LANDING_TROOPS_MIN && tf_cargo_get(tf, GOODS_AMMO, AL) > 0 &&
         japanese(target) && bs_data_get(target).port_cap != 0 && f.range >= TF_RANGE_MIN;
}

void tf_examine(int nation, int tf) {
  TF_DATA& f = campaign().tf[AL][tf];
  if (f.exists == 0) {
    tf_mission_set(tf, MISSION_IDLE, 0, 0);
    return;
  }
  const int kind = static_cast<int>(tf_mission_kind_get(tf));
  const int a1 = static_cast<int>(tf_mission_arg1_get(tf));
  const int a2 = static_cast<int>(tf_mission_arg2_get(tf));
  switch (kind) {
    case MISSION_COVER:
      if (!cover_holds(tf, a1)) tf_return_home(nation, tf, kind, a1);
      return;
    case MISSION_LANDING:
    case MISSION_LANDED:
      if (!landing_holds(tf, a1)) tf_return_home(nation, tf, kind, a1);
      return;
    case MISSION_ATTACK:
    case MISSION_PURSUE:
      if (chase_holds(f, a1, a2)) {
        const TF_DATA& j = campaign().tf[0][a1];
        if (!land_between(f.x, f.y, j.x, j.y)) {
          chase_on(f, a1);
        } else {
          tf_attack_over(nation, tf, a2);
        }
        return;
      }
      if (kind == MISSION_ATTACK) {
        tf_attack_over(nation, tf, a2);
        return;
      }
      waypoints_clear_all(f.way);
      if (a2 != NONE8) {
        f.way[0] = base_pos(a2);
        set_tf(nation, tf, MISSION_STATION, a2, 0);
        f.dest = NONE8;
      } else {
        set_tf(nation, tf, MISSION_HOMELESS, 0, 0);
      }
      pursue_clear(f);
      return;
    case MISSION_STATION:
      if (f.range < TF_RANGE_MIN) {
        tf_return_home(nation, tf, kind, a1);
        return;
      }
      take_up_nearest(nation, tf, f, MISSION_PURSUE, a1);
      return;
    case MISSION_RETURN:
      return_checked(nation, tf, f, a1);
      return;
    case MISSION_HOMELESS:
      seek_port(nation, tf, f);
      return;
    case MISSION_IDLE:
      disband<TF_DATA>(nation, tf);
      return;
    default:
      model_error_box("%s(%d)艦隊任務異常(%d)\n", MODEL_SRC, __LINE__, kind);
      disband<TF_DATA>(nation, tf);
      return;
  }
}

// ---- submarine fleets -----------------------------------------------------------------

void sf_return_home(int nation, int sf, int a1) {
  SF_DATA& f = campaign().sf[AL][sf];
  const int b = near_app_bs_1(a1, nation);
  if (b == -1 || sf_retline_set(sf, b, a1, nation) != 0) {
    waypoints_clear_all(f.way);
    set_sf(nation, sf, MISSION_HOMELESS, 0, 0);
    return;
  }
  set_sf(nation, sf, MISSION_RETURN, b, 0);
  f.dest = static_cast<u8>(b);
}

// Whether a submarine fleet may keep a chase. Only in scenario kind 2, and
// only while the last active task force of the nation has no contact flag
// set for this submarine fleet's number (no active task force: no chase).
bool sf_chase_allowed(int sf, int last_tf) {
  if (campaign().date.scn_kind != 2 || last_tf < 0) return false;
  return campaign().tf[AL][last_tf].contact_sf[sf] != 1;
}

void sf_examine(int nation, int sf, int last_tf) {
  SF_DATA& f = campaign().sf[AL][sf];
  if (f.exists == 0) {
    sf_mission_set(sf, MISSION_IDLE, 0, 0);
    return;
  }
  const int kind = static_cast<int>(sf_mission_kind_get(sf));
  const int a1 = static_cast<int>(sf_mission_arg1_get(sf));
  const int a2 = static_cast<int>(sf_mission_arg2_get(sf));
  switch (kind) {
    case MISSION_ATTACK:
    case MISSION_PURSUE:
    case MISSION_CHASE:
      if (sf_chase_allowed(sf, last_tf) && chase_holds(f, a1, a2)) {
        chase_on(f, a1);
        return;
      }
      waypoints_clear_all(f.way);
      if (kind == MISSION_CHASE) {
        set_sf(nation, sf, MISSION_PATROL, a2, 0);
        return;
      }
      if (a2 != NONE8) {
        f.way[0] = base_pos(a2);
        if (kind == MISSION_ATTACK) {
          set_sf(nation, sf, MISSION_RETURN, a2, 0);
          f.dest = static_cast<u8>(a2);
        } else {
          set_sf(nation, sf, MISSION_STATION, a2, 0);
          f.dest = NONE8;
        }
      } else {
        set_sf(nation, sf, MISSION_HOMELESS, 0, 0);
      }
      pursue_clear(f);
      return;
    case MISSION_STATION:
      if (f.range < SF_STATION_RANGE_MIN) {
        sf_return_home(nation, sf, a1);
        return;
      }
      take_up_nearest(nation, sf, f, MISSION_PURSUE, a1);
      return;
    case MISSION_RETURN:
      return_checked(nation, sf, f, a1);
      return;
    case MISSION_HOMELESS:
      seek_port(nation, sf, f);
      return;
    case MISSION_IDLE:
      disband<SF_DATA>(nation, sf);
      return;
    case MISSION_PATROL:
      if (f.range < SF_PATROL_RANGE_MIN) {
        f.dest = static_cast<u8>(US_HOME_PORT);
        ai_transcript(nation, "SF", sf, "enter_port", US_HOME_PORT);
        sf_enter_port(sf, AL);
        return;
      }
      take_up_nearest(nation, sf, f, MISSION_CHASE, a1);
      return;
    default:
      model_error_box("%s(%d)艦隊任務異常(%d)\n", MODEL_SRC, __LINE__, kind);
      disband<SF_DATA>(nation, sf);
      return;
  }
}

}  // namespace

bool sf_mission_range(int nation, int* first, int* last) {
  if (campaign().date.scn_kind == 2) {
    if (nation != 2 && nation != 3) return false;
    *first = 0, *last = 14;
    return true;
  }
  if (nation == 2 || nation == 3) {
    *first = 0, *last = 9;
    return true;
  }
  if (nation == 4) {
    *first = 10, *last = 13;
    return true;
  }
  return false;
}

int nearest_jp_fleet_at_sea(int x, int y, bool sub_search, int* distance) {
  int best = -1, best_d = 0;
  for (int i = 0; i < TF_MAX; ++i) {
    const TF_DATA& j = campaign().tf[0][i];
    if (j.exists == 0 || j.port != -1) continue;
    const int d = dist(x, y, j.x, j.y);
    if (best != -1 && d >= best_d) continue;
    // A submarine fleet prefers merchant convoys: a task force takes the
    // place of the nearest so far only now and then.
    if (sub_search && i < TF_COMBAT_MAX && kv::rand() % 100 >= 10) continue;
    best = i;
    best_d = d;
  }
  *distance = best_d;
  return best;
}

void tf_lost_disband(int tf) {
  TF_DATA& f = campaign().tf[AL][tf];
  for (int k = 0; k < 3; ++k)
    for (int guard = 0; guard < SHIP_MAX && f.list_head[k] != -1; ++guard) tf_ship_dispose(tf, f.list_head[k], AL);
  tf_reset(tf, AL);
  tf_mission_set(tf, MISSION_IDLE, 0, 0);
}

void sf_lost_disband(int sf) {
  SF_DATA& f = campaign().sf[AL][sf];
  for (int guard = 0; guard < SHIP_MAX && f.list_head != -1; ++guard) sf_ship_dispose(sf, f.list_head, AL);
  sf_reset(sf, AL);
  sf_mission_set(sf, MISSION_IDLE, 0, 0);
}

void presen_tf_think_change_1(int nation) {
  int first, last;
  if (!tf_slot_range(nation, &first, &last)) {
    model_error_box("%s(%d):指定国ERROR presen_tf_think_change(%d)\n", MODEL_SRC, __LINE__, nation);
    return;
  }
  int last_active = -1;
  for (int tf = first; tf <= last; ++tf) {
    if (campaign().tf[AL][tf].exists != 0) last_active = tf;
    tf_examine(nation, tf);
  }
  int sf_first, sf_last;
  if (!sf_mission_range(nation, &sf_first, &sf_last)) return;
  for (int sf = sf_first; sf <= sf_last; ++sf) sf_examine(nation, sf, last_active);
}

void presen_tf_think_change(int nation) { presen_tf_think_change_1(nation); }
