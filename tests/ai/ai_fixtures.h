// Small builders for the computer side's tests: an empty campaign where
// every nation is at war and no option is on, Allied bases on roads to
// Japanese ones, weather everywhere.
#pragma once

#include <string>

#include "campaign_state.h"
#include "land_aftermath.h"
#include "ship_list.h"
#include "support/model_fixtures.h"
#include "think.h"
#include "transcript.h"

namespace aifx {

// An empty campaign: all Allied nations at war, kind 0, turn 1, phase 0,
// no supply, weather or aircrew option; every base out of the scenario.
inline void campaign_at_war() {
  fx::empty_campaign();
  CampaignState& c = campaign();
  for (auto& b : c.base) {
    b.scn_mask = 0;
    for (auto& r : b.road) r = 255;
  }
  c.news.war_flags = 3;
  c.date.scn_kind = 0;
  c.date.turn = 1;
  c.date.phase = 0;
  c.level.supply = 0;
  c.level.weather = 0;
  c.level.aircrew = 0;
  think_air_on = think_fleet_on = think_land_on = 1;
}

// The k-th base (from 0) of the nation's sphere.
inline int sphere_base(int nation, int k) {
  for (int b = 0; b < BASE_ON_MAP; ++b)
    if (allied_owner_tbl[b] == nation && k-- == 0) return b;
  return -1;
}

// A base of the scenario held by `nation` at (x, y) with combat troops.
inline BS_DATA& base_at(int idx, int nation, int troops, int x = 0, int y = 0) {
  BS_DATA& b = fx::base(idx, nation);
  b.troops[0] = static_cast<u8>(troops);
  b.x = static_cast<i16>(x);
  b.y = static_cast<i16>(y);
  return b;
}

// The road list of a base, in order (the rest 255).
inline void roads(int base, std::initializer_list<int> to) {
  BS_DATA& b = bs_data_get(base);
  for (auto& r : b.road) r = 255;
  int k = 0;
  for (int t : to) b.road[k++] = static_cast<u8>(t);
}

// Every weather cell of the grid at the code.
inline void weather_everywhere(int code) {
  for (auto& row : campaign().weather)
    for (auto& cell : row) cell = weather_code_put(cell, code);
}

// The side-1 orders in use.
inline int orders_in_use() {
  int n = 0;
  for (const LAND_ORDER& o : campaign().land_order[1]) n += o.get_in_use() ? 1 : 0;
  return n;
}
inline void clear_orders() {
  for (LAND_ORDER& o : campaign().land_order[1]) o = LAND_ORDER{};
}

// Collects the transcript for the life of the object.
class Transcript {
 public:
  Transcript() { ai_transcript_sink(&text_); }
  ~Transcript() { ai_transcript_sink(nullptr); }
  Transcript(const Transcript&) = delete;
  Transcript& operator=(const Transcript&) = delete;
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The loaded fixture scenario with the war on and the units brought within
// reach of each other: TF16 (slot 0) near the Japanese carrier force with
// dive bombers that carry bombs, an army landing force (slot 8) with
// troops and ammunition aboard lying at Iwo Jima, TG7 on its way home to
// Pearl Harbor, and a strong garrison at Singapore on the road to Yokosuka.
inline void fixture_in_contact() {
  CampaignState& c = campaign();
  c.news.war_flags = 3;
  c.level.supply = 0;
  c.level.weather = 0;
  think_air_on = think_fleet_on = think_land_on = 1;
  c.ac_type[1][1].eqd[2] = EQD{4, 2, 6, 1500, 2, 1};
  fx::stack(c.ship[1][0].ac[1], 1, 24);
  c.tf[1][0].x = 3700;
  c.tf[1][0].y = 2800;

  TF_DATA& landing = fx::fleet(1, 8, "Landing force");
  landing.x = c.base[2].x;
  landing.y = c.base[2].y;
  landing.range = 3000;
  const int cargo[2][2] = {{GOODS_COMBAT, 40}, {GOODS_AMMO, 500}};
  for (int k = 0; k < 2; ++k) {
    SHIP_DATA& s = fx::ship(1, 951 + k, KIND_MERCHANT, 60);
    s.set_cargo_kind(cargo[k][0]);
    s.cargo = cargo[k][1];
    s.set_BELONG(BEL_TF);
    s.BEL_VAL = 8;
    ship_list_add(&landing.list_head[2], 951 + k, 1);
  }
  tf_mission_set(8, 2, 2, 0);
  sf_mission_set(0, 5, 3, 0);  // TG7 returning to Pearl Harbor

  c.base[5].troops[0] = 200;
  c.base[5].road[0] = 0;
  c.base[0].road[1] = 5;
}

}  // namespace aifx
