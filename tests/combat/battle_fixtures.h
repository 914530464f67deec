// Small fleets, submarine fleets and bases for the battle tests, and a view
// that records what a battle shows and answers the land command from a
// script.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#ifdef MORVEL_COMBAT_EXPECTED_DIR
#include <gtest/gtest.h>
#endif

#include "battle_log.h"
#include "random.h"

#include "battle_view.h"
#include "campaign_state.h"
#include "ship_list.h"
#include "ship_loss.h"
#include "support/model_fixtures.h"

namespace btlfx {

// Records every presentation call as one line.
struct RecordingView : BattleView {
  std::vector<std::string> events;
  std::vector<int> commands;  // land commands by round (missing: go on)
  bool clips = false;
  bool clips_on() override { return clips; }
  void clip(int kind, int pic) override { events.push_back("clip " + std::to_string(kind) + " " + std::to_string(pic)); }
  void land_clip(int code, int event) override {
    events.push_back("land_clip " + std::to_string(code) + " " + std::to_string(event));
  }
  void occupy_clip(int variant) override { events.push_back("occupy " + std::to_string(variant)); }
  void narrate(int n, const char* text) override { events.push_back("narrate " + std::to_string(n) + " " + text); }
  void message(const char* text) override { events.push_back(std::string("message ") + text); }
  void sink_report(int entry, int per_side, int side) override {
    events.push_back("sink " + std::to_string(entry) + " " + std::to_string(per_side) + " " + std::to_string(side));
  }
  void aa_fire_clip(int side) override { events.push_back("aa_fire " + std::to_string(side)); }
  // The ship pictures shown, each as its place (0 left, 1 right) and picture.
  std::vector<std::pair<int, int>> pictures;
  void ship_picture(int place, int pic) override { pictures.emplace_back(place, pic); }
  void explosions() override { events.push_back("explosions"); }
  void panel() override { ++panels; }
  int panels = 0;
  int land_command(int round) override {
    return round < static_cast<int>(commands.size()) ? commands[static_cast<std::size_t>(round)] : 0;
  }
  bool has(const std::string& e) const {
    for (const auto& x : events)
      if (x == e) return true;
    return false;
  }
  int count_prefix(const std::string& p) const {
    int n = 0;
    for (const auto& x : events)
      if (x.rfind(p, 0) == 0) ++n;
    return n;
  }
};

// A warship class of a type with firepower, gun armour, torpedo and ASW
// ratings and a size (the durability of a new ship).
inline SHIP_CLASS& war_class(int side, int cls, int type, int size, int fire, int armour = 0, int torpedo = 0,
                             int asw = 0, int speed = 30, int picture = 8) {
  SHIP_CLASS& k = fx::ship_class(side, cls, type, size);
  k.firepower = static_cast<u8>(fire);
  k.set_gun_armour(armour);
  k.set_torpedo(torpedo);
  k.set_asw(asw);
  k.battle_speed = static_cast<i8>(speed);
  k.picture = static_cast<u16>(picture);
  return k;
}

// A ship of the class put into task force tf, intact with full durability.
inline int fleet_ship(int side, int tf, int ship, int cls, int state = ST_INTACT, const char* name = "ship") {
  const SHIP_CLASS& k = ship_class_get(side, cls);
  const int kind = static_cast<int>(k.get_kind());
  SHIP_DATA& s = fx::ship(side, ship, kind, cls, state, name);
  s.set_NOW_STEP(static_cast<unsigned>(k.size));
  s.set_BELONG(1);
  s.BEL_VAL = static_cast<u8>(tf);
  tf_ins(tf, ship, side);
  return ship;
}

// Every weather cell reads the code (the base is anywhere).
inline void weather_all(int code) {
  for (auto& row : campaign().weather)
    for (auto& cell : row) cell = weather_code_put(cell, code);
}

inline int sub_boat(int side, int sf, int ship, int cls, const char* name = "boat") {
  SHIP_DATA& s = fx::ship(side, ship, KIND_SUBMARINE, cls, ST_INTACT, name);
  s.set_NOW_STEP(static_cast<unsigned>(subm_class_get(side, cls).size));
  s.set_BELONG(2);
  s.BEL_VAL = static_cast<u8>(sf);
  sf_ins(sf, ship, side);
  return ship;
}

// One battle of each kind on small fixtures (the tests and the benchmark).

// Japanese base 10 (source) attacks Allied base 20 over a road of `road`.
inline LAND_ORDER& land_fixture(int troops, int garrison, int road = 0) {
  fx::empty_campaign();
  campaign().level.weather = 0;
  campaign().level.supply = 0;
  BS_DATA& src = fx::base(10, 0, "src");
  src.troops[0] = 200;
  src.road[0] = 20;
  src.road_class[0] = static_cast<u8>(road);
  BS_DATA& dst = fx::base(20, 2, "dst");
  dst.troops[0] = static_cast<u8>(garrison);
  dst.road[0] = 10;
  LAND_ORDER& o = campaign().land_order[0][0];
  o = LAND_ORDER{};
  o.set_in_use(1);
  o.set_issued(1);
  o.set_source(10);
  o.set_target(20);
  o.troops = static_cast<u8>(troops);
  return o;
}

// Allied task force 3 of `ships` destroyers (ASW 5 each) against Japanese
// submarine fleet 2 of `boats` boats; with sub_side 1 the sides change
// places (a Japanese task force against Allied boats).
inline void sub_fixture(int ships, int boats, int evasion = 0, int concealment = 0, int torpedo = 50, int sub_side = 0) {
  fx::empty_campaign();
  const int fleet_side = 1 - sub_side;
  btlfx::war_class(fleet_side, 1, TYPE_DESTROYER, 100, 10, 0, 0, 5);
  fx::fleet(fleet_side, 3, "TF");
  for (int i = 0; i < ships; ++i) btlfx::fleet_ship(fleet_side, 3, 100 + i, 1);
  SUBM_CLASS& k = fx::subm_class(sub_side, 0, 30);
  k.evasion = static_cast<i8>(evasion);
  k.set_concealment(concealment);
  k.set_torpedo(torpedo);
  fx::subfleet(sub_side, 2, "SF");
  for (int i = 0; i < boats; ++i) btlfx::sub_boat(sub_side, 2, 900 + i, 0);
  sunk_list_clear(1, 0);
  sunk_list_clear(1, 1);
}

// Japanese fleet 0 of battleships with `fire` between them (one ship up to
// 250, else ships of 100); Allied fleet 1 of `n` destroyers (durability
// 100, armour 10).
inline void fleet_fixture(int fire, int n) {
  fx::empty_campaign();
  const int ships = fire <= 250 ? 1 : fire / 100;
  btlfx::war_class(0, 0, TYPE_BATTLESHIP, 1000, fire / ships, 50, 0, 0, 25, 4);
  btlfx::war_class(1, 1, TYPE_DESTROYER, 100, 10, 10, 0, 0, 35, 21);
  fx::fleet(0, 0, "J").stance = 6;
  fx::fleet(1, 1, "A").stance = 6;
  for (int i = 0; i < ships; ++i) btlfx::fleet_ship(0, 0, i, 0);
  for (int i = 0; i < n; ++i) btlfx::fleet_ship(1, 1, 200 + i, 1);
  sunk_list_clear(1, 0);
  sunk_list_clear(1, 1);
}

inline void bombard_fixture(int target) {
  fx::empty_campaign();
  btlfx::war_class(0, 0, TYPE_BATTLESHIP, 1000, 60);
  btlfx::war_class(0, 1, TYPE_HEAVY_CRUISER, 500, 40);
  btlfx::war_class(0, 2, TYPE_DESTROYER, 100, 90);
  fx::fleet(0, 0, "J").target = static_cast<u8>(target);
  btlfx::fleet_ship(0, 0, 0, 0);
  btlfx::fleet_ship(0, 0, 1, 0);
  btlfx::fleet_ship(0, 0, 2, 1, ST_MEDIUM);
  btlfx::fleet_ship(0, 0, 3, 2);
  BS_DATA& b = fx::base(20, 2, "dst");
  b.troops[0] = 5;
  b.troops[1] = 1;
  b.troops[2] = 3;
}

// ---- air battles ------------------------------------------------------------------

namespace air {
constexpr int BOMBER = 1;
constexpr int FIGHTER = 2;
constexpr int RECON = 3;
constexpr int AL = 20;  // an Allied base
}  // namespace air

// Aircraft types of a side: a bomber whose loadout 0 carries w0 x w1 with
// aim w2, a fighter (loadout 0 unarmed, grade g) and a reconnaissance type.
inline void air_types(int side, int w0, int w1, int w2, int fighter_attack = 5, int grade = 0) {
  AC_TYPE& b = fx::ac_type(side, air::BOMBER, 3, 1);
  b.eqd[0] = EQD{static_cast<u16>(w0), static_cast<u16>(w1), static_cast<u16>(w2), 0, 0, 0};
  b.set_atk_bomber(2);
  b.set_atk_fighter(1);
  AC_TYPE& f = fx::ac_type(side, air::FIGHTER, 0, 0);
  f.set_atk_fighter(static_cast<unsigned>(fighter_attack));
  f.set_atk_bomber(static_cast<unsigned>(fighter_attack));
  f.eqd[0].grade = static_cast<u8>(grade);
  fx::ac_type(side, air::RECON, 5, 2);
  const char* const names[2][3] = {{"九七艦攻", "零式艦戦", "九七大艇"}, {"TBF", "F4F", "PBY"}};
  for (int t = 0; t < 3; ++t) std::snprintf(ac_type_get(side, t + 1).name, sizeof b.name, "%s", names[side][t]);
}

// A mixed raid on the side `target_side`: formation 0 of the other side,
// two bomber members in classes 0-3 and a fighter, in condition 2.
inline AF_DATA& air_raid_on(int target_side) {
  air_types(0, 3, 2, 60, 6, 1);
  air_types(1, 3, 2, 60, 5, 1);
  ac_type_get(0, air::BOMBER).set_defence1(3);
  ac_type_get(1, air::BOMBER).set_defence1(3);
  AF_DATA& af = fx::formation(1 - target_side, 0, 0, 0,
                              {fx::member(air::BOMBER, {4, 3, 2, 1}), fx::member(air::BOMBER, {2, 2, 0, 0}),
                               fx::member(air::FIGHTER, {3, 1})});
  af.condition = 2;
  return af;
}

// Allied base 20 "Wake": an airfield of 120 with eight aircraft parked,
// troops, defences and a works of 80.
inline int air_allied_base() {
  BS_DATA& b = fx::base(air::AL, 2, "Wake");
  b.af_cap = 120;
  b.troops[0] = 12;
  b.troops[1] = 3;
  b.troops[2] = 4;
  b.defences = 35;
  b.factory = 1;
  b.factory_cap = 80;
  fx::ac_type(1, 4, 2, 0);
  fx::stack(b.ac[0], 4, 6);
  fx::stack(b.ac[1], air::FIGHTER, 2);
  return air::AL;
}

// Three heavy cruisers of the Allies lying in the base.
inline void air_ships_in_port(int base) {
  btlfx::war_class(1, 0, TYPE_HEAVY_CRUISER, 300, 40, 0, 0, 0, 30, 20).set_aa(30);
  for (int i = 0; i < 3; ++i) {
    fx::ship(1, 100 + i, KIND_WARSHIP, 0).set_NOW_STEP(300);
    bs_ins(base, 100 + i, 1);
  }
}

// Allied task force 2 "TF-8" of four destroyers.
inline void air_target_fleet() {
  btlfx::war_class(1, 0, TYPE_DESTROYER, 100, 20, 0, 0, 0, 30, 21).set_aa(25);
  fx::fleet(1, 2, "TF-8");
  for (int i = 0; i < 4; ++i) btlfx::fleet_ship(1, 2, 100 + i, 0);
}

// Japanese submarine fleet 3 "伊号" of three boats (evasion 10) and the
// Allied search planes' types.
inline void air_hunted_boats() {
  air_types(1, 2, 2, 80);
  fx::subm_class(0, 0, 30).evasion = 10;
  std::snprintf(campaign().subm_doc[0][0].name, sizeof campaign().subm_doc[0][0].name, "%s", "巡潜乙");
  fx::subfleet(0, 3, "伊号");
  for (int i = 0; i < 3; ++i) btlfx::sub_boat(0, 3, 900 + i, 0);
}

#ifdef MORVEL_COMBAT_EXPECTED_DIR
// A whole battle's transcript against its checked-in file (rewritten with
// MORVEL_UPDATE_GOLDENS=1); battles start from seed 1941.
inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void expect_transcript(const std::string& name, const std::string& got) {
  const std::string path = std::string(MORVEL_COMBAT_EXPECTED_DIR) + "/" + name;
  const char* update = std::getenv("MORVEL_UPDATE_GOLDENS");
  if (update != nullptr && std::string(update) == "1") std::ofstream(path, std::ios::binary) << got;
  EXPECT_EQ(got, read_file(path)) << "MORVEL_UPDATE_GOLDENS=1 writes " << path;
}

template <class F>
std::string transcript_of(F&& battle) {
  std::string out;
  battle_transcript_sink(&out);
  kv::srand(1941);
  battle();
  battle_transcript_sink(nullptr);
  return out;
}
#endif

// A Japanese attack from base `src` (`troops` units) over the road of
// class `road_class` on the Allied base `dst` (`garrison` units behind
// `defences`): land order 0 of side 0.
inline LAND_ORDER& land_attack(int src, const char* src_name, int troops, int dst, const char* dst_name, int garrison,
                               int defences, int road_class) {
  BS_DATA& s = fx::base(src, 0, src_name);
  s.troops[0] = static_cast<u8>(troops);
  s.road[0] = static_cast<u8>(dst);
  s.road_class[0] = static_cast<u8>(road_class);
  BS_DATA& d = fx::base(dst, 2, dst_name);
  d.troops[0] = static_cast<u8>(garrison);
  d.defences = static_cast<u8>(defences);
  LAND_ORDER& o = campaign().land_order[0][0];
  o.set_in_use(1);
  o.set_source(static_cast<unsigned>(src));
  o.set_target(static_cast<unsigned>(dst));
  o.troops = static_cast<u8>(troops);
  return o;
}

// Three Japanese boats of submarine fleet 2 (class 0, torpedo 60) against
// the Allied convoy of task force 3: a destroyer of class 3 and three
// transports of class 4.
inline void convoy_under_attack() {
  CampaignState& c = campaign();
  fx::subm_class(0, 0, 30).set_torpedo(60);
  std::snprintf(c.subm_doc[0][0].name, sizeof c.subm_doc[0][0].name, "巡潜乙");
  fx::subfleet(0, 2, "第六潜水戦隊").target_prio = 0;
  for (int i = 0; i < 3; ++i) sub_boat(0, 2, 900 + i, 0);
  war_class(1, 3, TYPE_DESTROYER, 110, 12, 8, 40, 5, 36, 21);
  war_class(1, 4, TYPE_TRANSPORT, 100, 0, 0, 0, 0, 12, 27);
  fx::fleet(1, 3, "Convoy");
  fleet_ship(1, 3, 110, 3, ST_INTACT, "DD");
  for (int i = 0; i < 3; ++i) fleet_ship(1, 3, 111 + i, 4, ST_INTACT, "Liberty");
}

}  // namespace btlfx
