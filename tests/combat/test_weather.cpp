#include <gtest/gtest.h>

#include "campaign_state.h"
#include "support/model_fixtures.h"
#include "weather.h"

namespace {

// Every cell gets its own code from its index, so a lookup shows which cell
// it read: code = (row * 13 + column) % 9.
class Weather : public ::testing::Test {
 protected:
  void SetUp() override {
    fx::empty_campaign();
    CampaignState& c = campaign();
    c.level.weather = 1;
    for (int r = 0; r < WEATHER_ROWS; ++r)
      for (int col = 0; col < WEATHER_COLS; ++col)
        c.weather[r][col] = weather_code_put(2, (r * WEATHER_COLS + col) % 9);  // zone 2 in bits 0-2
  }
  static int code_of(int row, int col) { return (row * WEATHER_COLS + col) % 9; }
};

TEST_F(Weather, CellOfEveryUnitKindAtTheGridEdges) {
  struct Case {
    int x, y, row, col;
  };
  const Case cases[] = {
      {0, 0, 0, 0},          {1999, 0, 0, 0},       {2000, 0, 0, 1},
      {23999, 0, 0, 11},     {24000, 0, 0, 12},     {25999, 11999, 5, 12},
      {0, 1999, 0, 0},       {0, 2000, 1, 0},       {0, 10000, 5, 0},
      {-1999, -1999, 0, 0},  // truncation toward zero keeps these in cell 0
      {-5000, 3000, 1, 0},   // off the map: nearest edge cell
      {30000, 20000, 5, 12},
  };
  CampaignState& c = campaign();
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "x=" << k.x << " y=" << k.y);
    const i16 x = static_cast<i16>(k.x), y = static_cast<i16>(k.y);
    c.base[7].x = x;
    c.base[7].y = y;
    c.af[1][3].x = x;
    c.af[1][3].y = y;
    c.tf[0][4].x = x;
    c.tf[0][4].y = y;
    c.sf[1][2].x = x;
    c.sf[1][2].y = y;
    const int want = code_of(k.row, k.col);
    EXPECT_EQ(weather_at(k.x, k.y), want);
    EXPECT_EQ(bs_weather_get(7), want);
    EXPECT_EQ(af_weather_get(1, 3), want);
    EXPECT_EQ(tf_weather_get(0, 4), want);
    EXPECT_EQ(sf_weather_get(5, 2), want);  // any side but 0 is the Allies
  }
}

// A task force and a submarine fleet of one index in different cells: the
// fleet's lookup reads the record its kind names.
TEST_F(Weather, FleetReadsTheRecordOfItsKind) {
  CampaignState& c = campaign();
  c.tf[0][4].x = 2000;  // cell (0, 1)
  c.sf[0][4].x = 4000;  // cell (0, 2)
  EXPECT_EQ(fleet_weather_get(0, 4, false), code_of(0, 1));
  EXPECT_EQ(fleet_weather_get(0, 4, true), code_of(0, 2));
}

TEST_F(Weather, RuleOffGivesClearAndEveryoneFlies) {
  campaign().base[0].x = 2000;  // cell 1: rain
  ASSERT_EQ(bs_weather_get(0), 1);
  campaign().level.weather = 0;
  EXPECT_EQ(bs_weather_get(0), 0);
  EXPECT_EQ(tf_weather_get(0, 0), 0);
  for (int code = 0; code <= 8; ++code) EXPECT_EQ(weather_air_level(code), 0) << code;
  campaign().level.weather = 2;  // on for the lookups, but not the flying rule
  EXPECT_EQ(bs_weather_get(0), 1);
  EXPECT_EQ(weather_air_level(2), 0);
}

TEST_F(Weather, LowestSkillClassByWeather) {
  const int want[9] = {0, 2, -1, 1, -1, 3, -1, -1, 1};
  for (int code = 0; code <= 8; ++code) EXPECT_EQ(weather_air_level(code), want[code]) << code;
  EXPECT_EQ(weather_air_level(9), -1);
  EXPECT_EQ(weather_air_level(-1), -1);
}

TEST_F(Weather, LowestCrewSkillOfFormationsAndSearchSlots) {
  CampaignState& c = campaign();
  AF_DATA& f = c.af[0][5];
  f.exists = 1;
  f.member_count = 3;
  f.oad = c.members.alloc(3);
  AF_MEMBER* m = af_members(f);
  for (int i = 0; i < 3; ++i) m[i] = AF_MEMBER{-1, -1, {0, 0, 0, 0}, 0, -1};
  m[0].type = 2;
  m[0].by_class[3] = 12;
  m[0].total = 12;
  EXPECT_EQ(af_min_crew_skill(0, 5), 3);
  m[1].type = 4;
  m[1].by_class[1] = 1;
  m[1].total = 1;
  EXPECT_EQ(af_min_crew_skill(0, 5), 1);
  m[2].by_class[0] = 5;  // an empty entry's counts are not read
  EXPECT_EQ(af_min_crew_skill(0, 5), 1);
  m[2].type = 4;
  EXPECT_EQ(af_min_crew_skill(0, 5), 0);
  f.exists = 2;
  EXPECT_EQ(af_min_crew_skill(0, 5), -1);

  // Snow lets only class 3 fly: this formation stays on the ground.
  f.exists = 1;
  EXPECT_LT(af_min_crew_skill(0, 5), weather_air_level(5));

  SCOUT_SLOT slot{-1, 100, 1, 0};
  EXPECT_EQ(scout_min_crew_skill(slot), -1);
  slot.state = 1;
  EXPECT_EQ(scout_min_crew_skill(slot), 3);  // no entries at all
  slot.oad = c.members.alloc(1);
  AF_MEMBER* s = scout_members(slot);
  s[0] = AF_MEMBER{3, 0, {0, 0, 2, 0}, 2, -1};
  EXPECT_EQ(scout_min_crew_skill(slot), 2);
}

}  // namespace
