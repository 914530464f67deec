/*
 * Checks what becomes of an air formation's aircraft when it comes home: landing on a carrier,
 * landing at a base, and being lost when the home task force does not exist. Each test starts from
 * an emptied campaign, fills formation 0 of side 0, makes one landing or return call, and then
 * reads the ship, base or loss records in the shared campaign state.
 */
#include <gtest/gtest.h>

#include "formation_landing.h"
#include "air_formation.h"
#include "campaign_state.h"
#include "platform/host.h"
#include "support/dialog_fixtures.h"
#include "support/model_fixtures.h"

namespace {

// Puts all aircraft into class 0 so that by_class and total agree at the start. The ship landing
// test relies on this to show that only total is reduced afterwards.
AF_MEMBER member(int type, int total, int ship = -1) {
  AF_MEMBER m{};
  m.type = static_cast<i16>(type);
  m.equip_val = -1;
  m.by_class[0] = total;
  m.total = total;
  m.belong_ship_val = static_cast<i16>(ship);
  return m;
}

class AfReturn : public ::testing::Test {
 protected:
  // Answers the common dialogs and records what the player was told.
  dlgfx::CommonDialogs dialogs_;

  void SetUp() override {
    fx::empty_campaign();
    fx::ac_type(0, 5, 1, 0).set_ready_offset(2);  // lands into count 5
    fx::ac_type(0, 6, 2, 1);                      // lands into count 3
    // The 20 is the aircraft room that the ship landing cases work against.
    fx::ship_class(0, 1, TYPE_CARRIER, 100, 30, 20);
  }
  // Formation 0 of side 0 holding the given members.
  static AF_MEMBER* formation(std::initializer_list<AF_MEMBER> ms) {
    AF_DATA& af = af_data_get(0, 0);
    af.exists = 1;
    // The entries live in the campaign's member pool, so oad has to be set before af_members is
    // asked for them.
    af.oad = campaign().members.alloc(ms.size());
    af.member_count = static_cast<u16>(ms.size());
    AF_MEMBER* m = af_members(af);
    int i = 0;
    for (const AF_MEMBER& x : ms) m[i++] = x;
    return m;
  }
};

TEST_F(AfReturn, ShipLandingByRoomAndState) {
  struct Case {
    int state, aboard, total, remaining, landed, result;
  };
  const Case cases[] = {
      {ST_INTACT, 0, 15, 0, 15, 0},   // fits entirely
      {ST_INTACT, 0, 30, 10, 20, 1},  // room for 20 of 30: 10 stay, skill counts kept
      {ST_LIGHT, 20, 5, 5, 0, 1},     // no room left
      {ST_MEDIUM, 0, 5, 5, 0, 1},     // medium damage takes nothing
  };
  for (const Case& c : cases) {
    // Rebuilds the campaign for each row, so aircraft landed in one case take no room in the next.
    SetUp();
    SHIP_DATA& s = fx::ship(0, 40, KIND_CARRIER, 1, c.state);
    if (c.aboard > 0) fx::stack(s.ac[0], 9, c.aboard);
    AF_MEMBER* m = formation({member(6, c.total, 40)});
    EXPECT_EQ(af_ship_land(0, 0), c.result) << c.state << " " << c.total;
    EXPECT_EQ(+af_data_get(0, 0).member_count, c.remaining > 0 ? 1 : 0);
    if (c.remaining > 0) {
      EXPECT_EQ(+m[0].total, c.remaining);
      EXPECT_EQ(+m[0].by_class[0], c.total);
    }
    // An unrelated type 9 stack occupies entry 0 when aircraft are already aboard, so type 6 would
    // have to show up in entry 1.
    const int e = c.aboard > 0 ? 1 : 0;
    EXPECT_EQ(+campaign().ship[0][40].ac[e].count[3], c.landed);
  }
}

TEST_F(AfReturn, LandAtBaseAddsMembersAndCrews) {
  BS_DATA& b = fx::base(3);
  fx::stack(b.ac[0], 9, 7);
  // The 12 aircraft of type 5 would bring this pool to 10007, so it stops at 9999. Bomber crews
  // add up without a limit in the way: 3 carried by the formation plus 4 from type 6 give 7.
  b.fighter_crew[0] = 9995;
  campaign().level.aircrew = 1;
  formation({member(5, 12), member(6, 4)});
  AF_DATA& af = af_data_get(0, 0);
  af.home_kind = 0;
  af.home_index = 3;
  af.fighter_crew[1] = 2;
  af.bomber_crew[0] = 3;
  EXPECT_EQ(af_land_at_base(0, 0), 1);
  EXPECT_EQ(b.ac[0].type, 9);
  EXPECT_EQ(+b.ac[0].count[0], 7);
  EXPECT_EQ(b.ac[1].type, 5);
  EXPECT_EQ(+b.ac[1].count[5], 12);
  EXPECT_EQ(b.ac[2].type, 6);
  EXPECT_EQ(+b.ac[2].count[3], 4);
  // Type 5 has fighter crews, type 6 bomber crews; pools stop at 9,999.
  EXPECT_EQ(+b.fighter_crew[0], 9999);
  EXPECT_EQ(+b.fighter_crew[1], 2);
  EXPECT_EQ(+b.bomber_crew[0], 7);
}

TEST_F(AfReturn, FleetGoneLosesEveryAircraft) {
  dialogs_.clear();
  // The empty third entry must add nothing to the losses.
  formation({member(5, 12), member(6, 4), member(6, 0)});
  AF_DATA& af = af_data_get(0, 0);
  af.home_kind = 1;
  af.home_index = 2;  // task force 2 does not exist
  af.recon_target = -1;
  af_return_home(0, 0);
  EXPECT_EQ(dialogs_.told(), std::vector<std::string>{"艦隊が存在しません。航空機は全て失われます。"});
  for (int r = 0; r < 2; ++r) {
    const LOSS_STAT& l = campaign().loss[0][r];
    EXPECT_EQ(+l.fighter_crew[3], 12);
    EXPECT_EQ(+l.bomber_crew[3], 4);
    // Indexed by the third argument given to fx::ac_type in SetUp: 1 for type 5, 2 for type 6.
    EXPECT_EQ(+l.aircraft[1], 12);
    EXPECT_EQ(+l.aircraft[2], 4);
  }
  EXPECT_EQ(af_data_get(0, 0).exists, 0);
}

}  // namespace
