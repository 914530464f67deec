// What the air-formation tests share: an empty campaign with one Japanese
// base, a task force with a carrier and a cruiser, a few aircraft types and
// a route record that composes a formation from the base.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "af_form_rules.h"
#include "air_formation.h"
#include "campaign_state.h"
#include "platform/host.h"
#include "route_record.h"
#include "ship_list.h"
#include "support/model_fixtures.h"

namespace airfx {

constexpr int BASE = 10;
constexpr int TF = 2;
constexpr int CARRIER = 100;  // ship indices
constexpr int CRUISER = 101;
constexpr int FIGHTER = 1;    // carrier fighter: group 0, category 2
constexpr int BOMBER = 2;     // carrier bomber: group 1, category 5
constexpr int FLOAT = 3;      // floatplane: group 2, category 8
constexpr int TRANSPORT = 4;  // group 2, category 11
constexpr int LANDBOMB = 5;   // land bomber: group 1, category 3
constexpr int FORMATION = 0;

inline void loadout(int type, int k, int range, int gas, int weapon = 1, int count = 1) {
  EQD& q = ac_type_get(0, type).eqd[k];
  q.range = static_cast<i16>(range);
  q.gas = static_cast<u8>(gas);
  q.weapon = static_cast<u16>(weapon);
  q.weapon_count = static_cast<u16>(count);
}

inline void types() {
  const struct { int type, cat, group; const char* name; } all[] = {
      {FIGHTER, 2, 0, "零戦"}, {BOMBER, 5, 1, "九九艦爆"}, {FLOAT, 8, 2, "零観"},
      {TRANSPORT, 11, 2, "輸送機"}, {LANDBOMB, 3, 1, "一式陸攻"}};
  for (const auto& t : all) {
    AC_TYPE& a = fx::ac_type(0, t.type, t.cat, t.group);
    std::strncpy(a.name, t.name, sizeof a.name - 1);
    for (int k = 0; k < 5; ++k) loadout(t.type, k, 1200, 2);
  }
}

class AirTest : public ::testing::Test {
 public:
  void SetUp() override {
    fx::empty_campaign();
    platform::message_box_log_clear();
    // The weather, supply and aircrew rules off unless a case turns them on.
    campaign().level.weather = campaign().level.supply = 0;
    campaign().level.aircrew = 0;
    types();
    BS_DATA& b = fx::base(BASE, 0, "ラバウル");
    b.af_cap = b.af_cap_full = 100;
    b.port_cap = 50;
    b.stock[GOODS_GASOLINE] = 5000;
    for (int c = 0; c < 4; ++c) b.fighter_crew[c] = b.bomber_crew[c] = 50;
    fx::stack(b.ac[0], FIGHTER, 20);
    fx::stack(b.ac[1], BOMBER, 20);
    fx::stack(b.ac[2], LANDBOMB, 10);

    fx::ship_class(0, 1, TYPE_CARRIER, 200, 30, 60);
    fx::ship_class(0, 2, TYPE_HEAVY_CRUISER, 100, 30, 3);
    fx::fleet(0, TF, "第一航空艦隊");
    SHIP_DATA& cv = fx::ship(0, CARRIER, KIND_CARRIER, 1, ST_INTACT, "赤城");
    cv.set_gasoline(1000);
    fx::stack(cv.ac[0], FIGHTER, 18);
    fx::stack(cv.ac[1], BOMBER, 18);
    SHIP_DATA& ca = fx::ship(0, CRUISER, KIND_WARSHIP, 2, ST_INTACT, "利根");
    ca.set_gasoline(100);
    fx::stack(ca.ac[0], FLOAT, 3);
    ship_list_add(&campaign().tf[0][TF].list_head[0], CARRIER, 0);
    ship_list_add(&campaign().tf[0][TF].list_head[1], CRUISER, 0);

    rute_set_init(&rs);
    from_base(MIS_MOVE);
  }
  void TearDown() override { rute_set_free(&rs); }

  // A fresh formation slot bound for the base, with a route of 300.
  void from_base(int mission, int route = 300) {
    af_reset(FORMATION, 0);
    AF_DATA& f = af();
    f.full_range = static_cast<i16>(route);
    f.home_kind = 0;
    f.home_index = BASE;
    f.land_mask = 7;
    rs.unit_kind = 0;
    rs.organize_no = FORMATION;
    rs.organize_kind = 0;
    rs.origin = BASE;
    rs.mission = mission;
    rs.flight_condition = 0;
  }
  void from_fleet(int mission, int route = 300) {
    from_base(mission, route);
    rs.organize_kind = 1;
    rs.origin = TF;
    rs.flight_condition = 4;
    af().home_kind = 1;
    af().home_index = TF;
    af().land_mask = 1;
  }
  static AF_DATA& af() { return af_data_get(0, FORMATION); }
  static BS_DATA& base() { return bs_data_get(BASE); }
  static AF_MEMBER* members(int* n) { return af_member_array(af(), n); }
  static int member_count() {
    int n = 0;
    members(&n);
    return n;
  }
  static void add_member(int type, int eqd, int origin, int total) {
    const int i = af_member_append(af(), type, eqd, origin);
    AF_MEMBER& m = af_member_array(af(), nullptr)[i];
    m.by_class[3] = total;
    m.total = total;
  }
  static std::vector<std::string> boxes() {
    std::vector<std::string> out;
    for (const auto& r : platform::message_box_log()) out.push_back(r.text);
    return out;
  }

 public:
  rute_set_st rs{};
};

}  // namespace airfx
