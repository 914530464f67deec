#include "ship_bomb.h"

#include <algorithm>
#include <vector>

#include "battle_log.h"
#include "campaign_state.h"
#include "damage.h"
#include "random.h"
#include "ship_list.h"
#include "ship_loss.h"
#include "strength.h"
#include "air_screens.h"
#include "battle_view.h"

namespace {

constexpr int kCrewHit[4] = {25, 50, 75, 100};
// Clip kinds by the target's side: Japanese ships take 3 (hit, sinking) and
// 4 (miss), Allied ships 8 and 9.
int hit_kind(int t) { return t == 0 ? 3 : 8; }
int miss_kind(int t) { return t == 0 ? 4 : 9; }

// The loadout of a member, or null when it carries no weapon.
const EQD* member_weapon(const AF_MEMBER& m, int side) {
  if (m.type < 0 || m.equip_val < 0 || m.equip_val > 4) return nullptr;
  const EQD& e = ac_type_get(side, m.type).eqd[m.equip_val];
  return e.weapon == 0 ? nullptr : &e;
}

// The three rolls of one weapon, each drawn only after the one before
// passed: aim, the crew's skill class, then the target's evasion (a third
// roll not above it misses).
bool weapon_hits(const EQD& e, int cls, int evasion) {
  if (btl_draw("aim", 100) >= static_cast<int>(e.attack3)) return false;
  if (btl_draw("crew", 100) >= kCrewHit[cls]) return false;
  return btl_draw("evasion", 100) > evasion;
}

// Takes damage off a ship's remaining steps; true when it is at least what
// is left (the ship sinks), else the steps are reduced.
bool steps_take(SHIP_DATA& sh, int damage) {
  const int step = static_cast<int>(sh.get_NOW_STEP());
  if (damage > 0 && damage >= step) return true;
  sh.set_NOW_STEP(static_cast<unsigned>(step - damage));
  return false;
}

// The clips of one bombing run on the battle screen: a miss is shown once
// until the next sinking, hits and sinkings every time.
struct RunClips {
  BattleView& view;
  int t;
  bool miss_due = true;
  void miss(int pic) {
    if (miss_due && view.clips_on()) {
      view.clip(miss_kind(t), pic);
      miss_due = false;
    }
  }
  void hit(int pic) {
    if (view.clips_on()) view.clip(hit_kind(t), pic);
  }
  // The bombing clip of a member's aircraft type, before its bombs.
  void bombing(int side, int type) {
    if (view.clips_on()) view.bomb_clip(ac_type_get(side, type).movie_row);
  }
};

// A ship sunk by the run: marked, into the single sunk list and reported.
void ship_sunk(BattleView& view, SHIP_DATA& sh, int ship, int t, int* sunk) {
  sh.set_STATE(ST_SUNK);
  sunk_list_add(ship, 0, t);
  view.sink_report(*sunk, 0, t);
  ++*sunk;
}

// A ship whose damage state changed: the report line the level allows.
void hit_report(BattleView& view, int t, int ship) {
  char text[128];
  ship_hit_text(t, ship, text);
  if (text[0] != '\0') view.message(text);
}

int pick_random(int head, int side) {
  const int n = list_count(head, side);
  if (n <= 0) return -1;
  return one_ship_get(head, btl_draw("ship", n), side);
}

// Orders that keep their target until it sinks.
bool keeps_target(int order) { return order == 1 || order == 3 || order == 5; }

int tf_choose(AF_DATA& af, const TF_DATA& f, int t) {
  for (;;) {
    int ship = -1;
    switch (af.ship_target) {
      case 1: ship = list_flagship(f.list_head[1], t); break;
      case 2: ship = pick_random(f.list_head[1], t); break;
      case 3: ship = list_flagship(f.list_head[0], t); break;
      case 4: ship = pick_random(f.list_head[0], t); break;
      case 5:
      case 6: ship = pick_random(f.list_head[2], t); break;
      default: {
        int total = 0;
        for (int k = 0; k < 3; ++k) total += list_count(f.list_head[k], t);
        if (total <= 0) return -1;
        int r = btl_draw("target", total);
        for (int k = 0; k < 3; ++k) {
          const int c = list_count(f.list_head[k], t);
          if (r < c) return one_ship_get(f.list_head[k], r, t);
          r -= c;
        }
        return -1;
      }
    }
    if (ship >= 0) return ship;
    // The list this order needs is empty: the formation attacks any ship from
    // now on.
    af.ship_target = 0;
  }
}

int port_choose(AF_DATA& af, const ShipPairs (&lists)[4], int t, int* list_of) {
  for (;;) {
    int k = -1;
    int ship = -1;
    auto random_of = [&](int which) {
      const int n = static_cast<int>(lists[which].size());
      if (n <= 0) return;
      k = which;
      ship = lists[which][static_cast<std::size_t>(btl_draw("ship", n))].ship;
    };
    switch (af.ship_target) {
      case 1: k = 1; ship = ship_pair_largest(lists[1], t); break;
      case 2: random_of(1); break;
      case 3: k = 0; ship = ship_pair_largest(lists[0], t); break;
      case 4: random_of(0); break;
      case 5:
      case 6: random_of(2); break;
      default: {
        int total = 0;
        for (const auto& l : lists) total += static_cast<int>(l.size());
        if (total <= 0) return -1;
        int r = btl_draw("target", total);
        for (int j = 0; j < 4; ++j) {
          const int c = static_cast<int>(lists[j].size());
          if (r < c) {
            *list_of = j;
            return lists[j][static_cast<std::size_t>(r)].ship;
          }
          r -= c;
        }
        return -1;
      }
    }
    if (ship >= 0) {
      *list_of = k;
      return ship;
    }
    af.ship_target = 0;
  }
}

int members_of(const AF_DATA& af, AF_MEMBER** out) {
  *out = af_members(af);
  if (*out == nullptr) return 0;
  return static_cast<int>(std::min<std::size_t>(af.member_count, campaign().members.size(af.oad)));
}

// A formation's attack in the order the rules give: member by member (one
// that carries no weapon sits out; the bombing clip of its type before its
// bombs), crew class by class, aircraft by aircraft, while `going` holds.
// `drop(e, c)` is one aircraft's attack with its weapon and its crew class;
// false ends that class's run.
template <class Going, class Drop>
void each_attacker(int n, const AF_MEMBER* members, int s, RunClips& clips, Going going, Drop drop) {
  for (int i = 0; i < n && going(); ++i) {
    const AF_MEMBER m = members[i];
    const EQD* eq = member_weapon(m, s);
    if (eq == nullptr) continue;
    const EQD e = *eq;
    clips.bombing(s, m.type);
    for (int c = 0; c < 4 && going(); ++c)
      for (int a = 0; a < m.by_class[c] && going(); ++a)
        if (!drop(e, c)) break;
  }
}

}  // namespace

int bomb_damage(int w, int armour) {
  if (w < armour) return w;
  if (w == armour) return 5 * w;
  return 10 * w;
}

int sub_bomb_damage(int w) {
  if (w == 1) return 5;
  return w > 1 ? 10 * w : 0;
}

void af_tf_bomb(BattleView& view, int formation, int tf, int side) {
  const int s = side_of(side);
  const int t = 1 - s;
  AF_DATA& af = campaign().af[s][formation];
  TF_DATA& f = campaign().tf[t][tf];
  AF_MEMBER* members = nullptr;
  const int n = members_of(af, &members);
  int sunk = 0;
  int target = -1;
  int shown = -1;
  RunClips clips{view, t};
  each_attacker(n, members, s, clips, [&] { return f.exists; }, [&](const EQD& e, int c) {
    int total = 0;
    for (int k = 0; k < 3; ++k) total += list_count(f.list_head[k], t);
    f.ships = static_cast<i16>(total);
    if (total <= 0) return false;
    if (target < 0) target = tf_choose(af, f, t);
    if (target < 0) return false;
    const int pic = ship_class_get(t, static_cast<int>(ship_data_get(t, target).get_class())).picture;
    if (target != shown) {
      view.target_picture(pic);
      shown = target;
    }
    for (int w = 0; w < static_cast<int>(e.weapon_count); ++w) {
      SHIP_DATA& sh = ship_data_get(t, target);
      const SHIP_CLASS& k = ship_class_get(t, static_cast<int>(sh.get_class()));
      const int old_state = static_cast<int>(sh.get_STATE());
      const int evade = old_state == ST_HEAVY ? 8 : k.battle_speed;
      if (!weapon_hits(e, c, evade)) {
        clips.miss(pic);
        continue;
      }
      const int d = bomb_damage(static_cast<int>(e.weapon), static_cast<int>(k.get_bomb_armour()));
      bool sinks = steps_take(sh, d);
      if (!sinks) {
        const int r = ship_step_permille(t, target);
        sinks = (sh.get_ship_type() == KIND_MERCHANT && r < 875) || r < 500;
        if (!sinks) {
          // At sea a damage state only worsens.
          int st = old_state;
          if (r < 625 && st < ST_HEAVY) st = ST_HEAVY;
          else if (r < 750 && st < ST_MEDIUM) st = ST_MEDIUM;
          else if (r < 875 && st < ST_LIGHT) st = ST_LIGHT;
          sh.set_STATE(static_cast<unsigned>(st));
        }
      }
      if (sinks) {
        clips.hit(pic);
        ship_sunk(view, sh, target, t, &sunk);
        tf_ship_dispose(tf, target, t);
        bat_tf_state_draw(view.screen(), view.background(), tf, t);
        target = -1;
        clips.miss_due = true;
        break;
      }
      const int new_state = static_cast<int>(sh.get_STATE());
      if (new_state != old_state) {
        clips.hit(pic);
        hit_report(view, t, target);
        bat_tf_state_draw(view.screen(), view.background(), tf, t);
      } else if (old_state == ST_INTACT) {
        clips.hit(pic);
      }
    }
    if (!keeps_target(af.ship_target)) target = -1;
    return true;
  });
}

void bs_port_bomb(BattleView& view, int formation, int base, int side) {
  const int s = side_of(side);
  const int t = 1 - s;
  AF_DATA& af = campaign().af[s][formation];
  BS_DATA& b = bs_data_get(base);
  AF_MEMBER* members = nullptr;
  const int n = members_of(af, &members);
  sunk_list_clear(0, t);
  ShipPairs lists[4];
  int sunk = 0;
  int target = -1;
  int target_list = -1;
  bool done = false;
  RunClips clips{view, t};
  each_attacker(n, members, s, clips, [&] { return !done; }, [&](const EQD& e, int c) {
    int total = 0;
    for (int k = 0; k < 4; ++k) total += bs_ship_list_build(t, base, k, lists[k]);
    b.ships_in_port = static_cast<i16>(total);
    if (total <= 0) {
      done = true;
      return false;
    }
    if (target < 0) target = port_choose(af, lists, t, &target_list);
    if (target < 0) {
      done = true;
      return false;
    }
    for (int w = 0; w < static_cast<int>(e.weapon_count); ++w) {
      SHIP_DATA& sh = ship_data_get(t, target);
      const bool sub = target_list == 3;
      // Ships in port do not evade: only a third roll of 0 misses.
      if (!weapon_hits(e, c, 0)) continue;
      const int old_state = static_cast<int>(sh.get_STATE());
      bool sinks;
      int pic = 0;
      if (sub) {
        sinks = steps_take(sh, 10 * static_cast<int>(e.weapon)) || ship_step_permille(t, target) < 875;
      } else {
        const SHIP_CLASS& k = ship_class_get(t, static_cast<int>(sh.get_class()));
        pic = k.picture;
        const int d = bomb_damage(static_cast<int>(e.weapon), static_cast<int>(k.get_bomb_armour()));
        sinks = steps_take(sh, d) || ship_damage_rule(t, target) != 0;
      }
      if (sinks) {
        if (!sub) clips.hit(pic);
        ship_sunk(view, sh, target, t, &sunk);
        dispose_btm2(base, target, t);
        target = -1;
        break;
      }
      if (sub) continue;
      const int new_state = static_cast<int>(sh.get_STATE());
      if (new_state != old_state) {
        clips.hit(pic);
        hit_report(view, t, target);
      } else if (old_state == ST_INTACT) {
        clips.hit(pic);
      }
    }
    if (!keeps_target(af.ship_target)) target = -1;
    return true;
  });
}

void sf_air_attack(BattleView& view, int side, int n, const AF_MEMBER* members, int sf) {
  const int s = side_of(side);
  const int t = 1 - s;
  SF_DATA& f = campaign().sf[t][sf];
  if (members == nullptr) return;
  const int pic = t == 0 ? 29 : 30;
  int sunk = 0;
  int shown = -1;
  RunClips clips{view, t};
  each_attacker(n, members, s, clips, [&] { return f.exists; }, [&](const EQD& e, int c) {
    const int count = list_count(f.list_head, t);
    f.boats = static_cast<i16>(count);
    if (count <= 0) return false;
    int boat = -1;
    while (boat < 0) boat = one_ship_get(f.list_head, btl_draw("boat", count), t);
    if (boat != shown) {
      view.target_picture(pic);
      shown = boat;
    }
    for (int w = 0; w < static_cast<int>(e.weapon_count); ++w) {
      SHIP_DATA& sh = ship_data_get(t, boat);
      const SUBM_CLASS& k = subm_class_get(t, static_cast<int>(sh.get_class()));
      if (!weapon_hits(e, c, k.evasion)) {
        clips.miss(pic);
        continue;
      }
      const bool sinks = steps_take(sh, sub_bomb_damage(static_cast<int>(e.weapon))) ||
                         ship_step_permille(t, boat) < 875;
      if (!sinks) continue;
      clips.hit(pic);
      ship_sunk(view, sh, boat, t, &sunk);
      sf_ship_dispose(sf, boat, t);
      bat20_sf_draw(view.screen(), view.background(), sf, t);
      clips.miss_due = true;
      break;
    }
    return true;
  });
}
