// Builders that fill the campaign tables for a test case in a few lines.
//
//   fx::empty_campaign();                       // reset, every list empty
//   fx::ship_class(0, 4, TYPE_DESTROYER, 30);   // side, class, type, size
//   fx::ship(0, 12, KIND_WARSHIP, 4);           // side, ship, kind, class
//   fx::fleet(0, 2);                            // an existing, empty task force
//   ship_list_add(&campaign().tf[0][2].list_head[1], 12, 0);
//
// Records are packed and may lie at odd addresses: reach their 16- and
// 32-bit array fields by index, never through a range-for or a plain
// pointer (both bind a reference the alignment checker refuses).
#pragma once

#include <cstring>
#include <initializer_list>

#include "campaign_state.h"
#include "random.h"
#include "ship_loss.h"

namespace fx {

// Every ship slot empty (kind 7, no links), every list head and fleet empty,
// every stack empty; the rest as at program start.
inline void empty_campaign() {
  CampaignState& c = campaign();
  c.reset();
  c.env.tactical = 0;  // battles on their own screens unless a test turns the tactical game on
  for (int s = 0; s < SIDES; ++s) {
    for (int i = 0; i < SHIP_MAX; ++i) {
      SHIP_DATA& sh = c.ship[s][i];
      sh.set_ship_type(KIND_EMPTY);
      sh.set_cargo_kind(GOODS_NONE);
      sh.out_goods = GOODS_NONE;
      sh.ret_goods = GOODS_NONE;
      for (auto& st : sh.ac) st.type = 255;
      c.link[s][i] = SHIP_LINK{-1, -1, -1};
    }
    for (auto& tf : c.tf[s]) {
      for (int k = 0; k < 3; ++k) tf.list_head[k] = -1;
      tf.port = -1;
      tf.pursue_side = tf.pursue_index = -1;
    }
    for (auto& sf : c.sf[s]) {
      sf.list_head = -1;
      sf.port = -1;
      sf.pursue_side = sf.pursue_index = -1;
    }
  }
  for (auto& b : c.base) {
    for (int k = 0; k < 4; ++k) b.list_head[k] = -1;
    for (auto& st : b.ac) st.type = 255;
  }
  c.base_count = BASE_ON_MAP;
}

// Every ship list empty (bases, task forces, submarine fleets), as any
// campaign has them: in zeroed tables every list would hold ship 0 linked to
// itself, and a load refuses that.
inline void empty_ship_lists() {
  CampaignState& c = campaign();
  for (auto& b : c.base)
    for (int k = 0; k < 4; ++k) b.list_head[k] = -1;
  for (int s = 0; s < SIDES; ++s) {
    for (auto& f : c.tf[s])
      for (int k = 0; k < 3; ++k) f.list_head[k] = -1;
    for (auto& f : c.sf[s]) f.list_head = -1;
  }
}

// Nothing under way in the yards, plants and development tables: every
// dock free, every production line idle, every development line finished.
// A zeroed table would otherwise hold ship 0 in every dock and type 0 in
// every line.
inline void idle_production() {
  CampaignState& c = campaign();
  for (auto* yards : {c.jp_dock, c.al_dock}) {
    const int n = yards == c.jp_dock ? JP_DOCK_MAX : AL_DOCK_MAX;
    for (int y = 0; y < n; ++y)
      for (int d = 0; d < 8; ++d) yards[y].ship[d] = -1;
  }
  for (auto& p : c.plant)
    for (auto& l : p.line) l.type = l.next_type = 255;
  for (auto& row : c.dev) row.type = 255;
}

// The campaign a battle screen test starts from: empty, nothing under way in
// production, no movies, the battles on their own screens, the third music
// track, and the lists of the sunk (the battle's one and each side's) empty.
inline void battle_campaign() {
  empty_campaign();
  idle_production();
  CampaignState& c = campaign();
  c.env.movies = 0;
  c.env.tactical = 0;
  c.env.track = 3;
  sunk_list_clear(0, 0);
  sunk_list_clear(1, 0);
  sunk_list_clear(1, 1);
}

inline SHIP_CLASS& ship_class(int side, int cls, int type, int size, int knots = 30,
                              int ac_capacity = 0) {
  SHIP_CLASS& k = ship_class_get(side, cls);
  k = SHIP_CLASS{};
  k.set_exists(1);
  k.set_kind(type <= TYPE_ESCORT_CARRIER ? KIND_CARRIER
             : type >= TYPE_TRANSPORT    ? KIND_MERCHANT
                                         : KIND_WARSHIP);
  k.set_ship_type(type);
  k.size = static_cast<i16>(size);
  k.knots = static_cast<u8>(knots);
  k.set_ac_capacity(ac_capacity);
  return k;
}

inline SUBM_CLASS& subm_class(int side, int cls, int size, int knots = 20, int ac_capacity = 0) {
  SUBM_CLASS& k = subm_class_get(side, cls);
  k = SUBM_CLASS{};
  k.size = static_cast<i16>(size);
  k.knots = static_cast<u8>(knots);
  k.set_ac_capacity(ac_capacity);
  return k;
}

// A ship of the given kind and class, intact, in no list.
inline SHIP_DATA& ship(int side, int idx, int kind, int cls, int state = ST_INTACT,
                       const char* name = "ship") {
  SHIP_DATA& s = ship_data_get(side, idx);
  s = SHIP_DATA{};
  s.set_ship_type(kind);
  s.set_class(cls);
  s.set_STATE(state);
  s.set_cargo_kind(GOODS_NONE);
  s.out_goods = GOODS_NONE;
  s.ret_goods = GOODS_NONE;
  for (auto& st : s.ac) st.type = 255;
  std::strncpy(s.name, name, sizeof s.name - 1);
  ship_link_get(side, idx) = SHIP_LINK{static_cast<i8>(kind), -1, -1};
  return s;
}

inline BS_DATA& base(int idx, int nation = 0, const char* name = "base") {
  BS_DATA& b = bs_data_get(idx);
  b = BS_DATA{};
  b.nation = static_cast<u8>(nation);
  for (int k = 0; k < 4; ++k) b.list_head[k] = -1;
  for (auto& st : b.ac) st.type = 255;
  for (auto& r : b.road) r = 255;
  for (auto& sc : b.scout) sc.state = -1;
  std::strncpy(b.name, name, sizeof b.name - 1);
  b.scn_mask = 7;
  return b;
}

// An existing task force (or transport fleet, 15-29) at sea with no ships.
inline TF_DATA& fleet(int side, int idx, const char* name = "fleet") {
  TF_DATA& f = campaign().tf[side_of(side)][idx];
  f = TF_DATA{};
  f.exists = 1;
  f.port = -1;
  f.dest = 255;
  for (int k = 0; k < 3; ++k) f.list_head[k] = -1;
  for (auto& w : f.way) w = WAYPOINT{-1, -1};
  for (auto& sc : f.scout) sc.state = -1;
  f.pursue_side = f.pursue_index = -1;
  std::strncpy(f.name, name, sizeof f.name - 1);
  return f;
}

inline SF_DATA& subfleet(int side, int idx, const char* name = "subs") {
  SF_DATA& f = campaign().sf[side_of(side)][idx];
  f = SF_DATA{};
  f.exists = 1;
  f.port = -1;
  f.dest = 255;
  f.list_head = -1;
  for (auto& w : f.way) w = WAYPOINT{-1, -1};
  f.pursue_side = f.pursue_index = -1;
  std::strncpy(f.name, name, sizeof f.name - 1);
  return f;
}

inline AC_TYPE& ac_type(int side, int type, int category, int crew_group) {
  AC_TYPE& t = ac_type_get(side, type);
  t = AC_TYPE{};
  t.set_in_use(1);
  t.set_category(category);
  t.set_crew_group(crew_group);
  return t;
}

// A stack of n ready aircraft of a type.
inline void stack(AC_STACK& st, int type, int n) {
  st = AC_STACK{};
  st.type = static_cast<u8>(type);
  st.count[0] = static_cast<i16>(n);
}

// Seeds the generator so that its next draw mod `modulus` is `roll`.
inline void seed_roll(int roll, int modulus = 100) {
  for (std::uint32_t seed = 1;; ++seed) {
    kv::srand(seed);
    if (kv::rand() % modulus == roll) {
      kv::srand(seed);
      return;
    }
  }
}

// A member entry of a type with aircraft by crew skill class 0-3.
inline AF_MEMBER member(int type, std::initializer_list<int> by_class, int equip = 0) {
  AF_MEMBER m{};
  m.type = static_cast<i16>(type);
  m.equip_val = static_cast<i16>(equip);
  int k = 0;
  for (int n : by_class) {
    m.by_class[k++] = n;
    m.total = m.total + n;
  }
  m.belong_ship_val = -1;
  return m;
}

// An airborne formation at (x, y) with the members and no waypoints.
inline AF_DATA& formation(int side, int idx, int x, int y, std::initializer_list<AF_MEMBER> ms) {
  CampaignState& c = campaign();
  AF_DATA& af = c.af[side_of(side)][idx];
  af = AF_DATA{};
  af.exists = 1;
  af.x = static_cast<i16>(x);
  af.y = static_cast<i16>(y);
  for (auto& w : af.way) w = WAYPOINT{-1, -1};
  af.recon_target = -1;
  af.oad = c.members.alloc(ms.size());
  af.member_count = static_cast<u16>(ms.size());
  AF_MEMBER* m = af_members(af);
  for (const AF_MEMBER& e : ms) *m++ = e;
  return af;
}

}  // namespace fx
