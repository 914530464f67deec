// A small Pacific for the fleet planning's tests: the navy's four start and
// home bases and the home port, all Allied with unlimited ports, and one
// Japanese base of the route table. Every other base is an empty record.
#pragma once

#include "fleet_forming.h"
#include "campaign_state.h"
#include "support/model_fixtures.h"

namespace fleetfx {

constexpr int kPearl = 100, kSanDiego = 67, kSanto = 39, kNoumea = 87;  // the navy's start and home bases
constexpr int kTarget = 3;                                              // a Japanese base of the route table

// A base of the nation at (x, y) with an unlimited port.
inline BS_DATA& place(int b, int nation, int x, int y) {
  BS_DATA& s = fx::base(b, nation);
  s.x = static_cast<i16>(x);
  s.y = static_cast<i16>(y);
  s.port_cap = -1;
  return s;
}

// An empty campaign of scenario kind 0 in turn 30 with the bases above.
inline void navy_world() {
  fx::empty_campaign();
  campaign().date.scn_kind = 0;
  campaign().date.turn = 30;
  place(kPearl, 2, 13679, 4353);
  place(kSanDiego, 2, 17582, 3098);
  place(kSanto, 2, 10336, 8452);
  place(kNoumea, 2, 10250, 9204);
  place(kTarget, 0, 8872, 7185);
  place(US_HOME_PORT, 2, 20000, 3000);
}

}  // namespace fleetfx
