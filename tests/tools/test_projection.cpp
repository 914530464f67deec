// The game's one projection: straight world distances between the bases of
// the main theatre stay close to the great circle, and the far corners of
// the theatre lie inside the 26000 x 12000 world.
#include <gtest/gtest.h>

#include <cmath>

#include "projection.h"

namespace {

// Projects known places onto the flat world map and checks the result three ways: straight map
// distances against the great circle, outlying places against the world's edges, and single points
// against their direction, inverse and rounded values. Latitudes and longitudes are in degrees,
// with south and west negative. The places are shared by the tests, and some expected figures are
// worked out from them.
struct Place {
  const char* name;
  double lat;
  double lon;
};

const Place kYokosuka{"Yokosuka", 35.28, 139.67};
const Place kTokyo{"Tokyo", 35.68, 139.77};
const Place kKure{"Kure", 34.23, 132.57};
const Place kTruk{"Truk", 7.45, 151.85};
const Place kRabaul{"Rabaul", -4.20, 152.18};
// The 6199 km distance and the map point (13679, 4353) expected below both depend on these
// coordinates, so they change together.
const Place kPearl{"Pearl Harbor", 21.35, -157.95};
const Place kMidway{"Midway", 28.21, -177.37};
const Place kManila{"Manila", 14.60, 120.98};
const Place kSingapore{"Singapore", 1.29, 103.85};
const Place kSaipan{"Saipan", 15.18, 145.75};
const Place kGuadalcanal{"Guadalcanal", -9.43, 160.05};
const Place kWake{"Wake", 19.28, 166.65};
const Place kKwajalein{"Kwajalein", 8.72, 167.73};
const Place kMoresby{"Port Moresby", -9.44, 147.18};
const Place kHongKong{"Hong Kong", 22.30, 114.17};
const Place kBatavia{"Batavia", -6.20, 106.80};
const Place kColombo{"Colombo", 6.93, 79.85};
const Place kSanFrancisco{"San Francisco", 37.77, -122.42};
const Place kSanDiego{"San Diego", 32.72, -117.16};
const Place kPanama{"Balboa", 8.95, -79.57};

// Plain Pythagoras on the map, whose unit is the kilometre, so the result compares directly with
// the great circle. It holds across the date line only because project() places west longitudes to
// the east of 180 degrees.
double world_km(const Place& a, const Place& b) {
  const tools::WorldPoint p = tools::project(a.lat, a.lon);
  const tools::WorldPoint q = tools::project(b.lat, b.lon);
  return std::hypot(p.x - q.x, p.y - q.y);
}

TEST(Projection, TheatreDistancesStayNearTheGreatCircle) {
  const struct {
    Place a, b;
  } pairs[] = {
      {kYokosuka, kTruk},     {kTruk, kRabaul},       {kPearl, kMidway},     {kManila, kSingapore},
      {kSaipan, kTokyo},      {kTruk, kSaipan},       {kRabaul, kGuadalcanal}, {kMidway, kWake},
      {kWake, kKwajalein},    {kKwajalein, kTruk},    {kPearl, kKwajalein},  {kManila, kHongKong},
      {kSingapore, kBatavia}, {kYokosuka, kPearl},    {kTruk, kMoresby},     {kKure, kYokosuka},
      {kColombo, kSingapore}, {kPearl, kSanFrancisco}, {kPearl, kGuadalcanal}, {kSanDiego, kPanama},
      {kManila, kTruk},       {kTokyo, kMidway},
  };
  for (const auto& p : pairs) {
    const double gc = tools::great_circle_km(p.a.lat, p.a.lon, p.b.lat, p.b.lon);
    const double w = world_km(p.a, p.b);
    // The map may stretch or shrink a distance by up to 15 percent: for Yokosuka to Pearl Harbor,
    // about 6199 km, anything from roughly 5269 to 7129 passes.
    EXPECT_NEAR(w / gc, 1.0, 0.15) << p.a.name << " - " << p.b.name << ": " << gc << " km, world " << w;
  }
  // The great circle itself: Yokosuka to Pearl Harbor is about 6,200 km.
  EXPECT_NEAR(tools::great_circle_km(kYokosuka.lat, kYokosuka.lon, kPearl.lat, kPearl.lon), 6199, 20);
}

TEST(Projection, TheCornersOfTheTheatreLieInsideTheWorld) {
  // The extremes here are Colombo in the west, Colon in the east (-79.90, that is 280.10), Kodiak
  // in the north and Invercargill in the south.
  const Place corners[] = {
      {"Colombo", 6.93, 79.85},          {"Bay of Bengal, Calcutta", 22.57, 88.36},
      {"Petropavlovsk", 53.02, 158.65},  {"Attu", 52.90, 173.20},
      {"Dutch Harbor", 53.89, -166.54},  {"Kodiak", 57.79, -152.41},
      {"Seattle", 47.60, -122.33},       {"San Diego", 32.72, -117.16},
      {"Panama, Colon", 9.36, -79.90},   {"Auckland", -36.85, 174.76},
      {"Invercargill", -46.41, 168.35},  {"Perth", -31.95, 115.86},
  };
  for (const Place& c : corners) {
    const tools::WorldPoint p = tools::project(c.lat, c.lon);
    // The bounds are strict, so a place exactly on the world's edge fails.
    EXPECT_GT(p.x, 0) << c.name;
    EXPECT_LT(p.x, tools::kWorldWidthKm) << c.name;
    EXPECT_GT(p.y, 0) << c.name;
    EXPECT_LT(p.y, tools::kWorldHeightKm) << c.name;
  }
}

TEST(Projection, EastAndSouthArePositiveAndTheWayBackMatches) {
  const tools::WorldPoint tokyo = tools::project(kTokyo.lat, kTokyo.lon);
  const tools::WorldPoint truk = tools::project(kTruk.lat, kTruk.lon);
  EXPECT_GT(truk.x, tokyo.x);
  // y grows downwards from the north edge, so Truk at 7.45 north has a larger y than Tokyo at
  // 35.68.
  EXPECT_GT(truk.y, tokyo.y);
  // West longitudes may be given either way.
  const tools::WorldPoint a = tools::project(kPearl.lat, kPearl.lon);
  // -157.95 and 202.05 name the same meridian and must give the same x.
  const tools::WorldPoint b = tools::project(kPearl.lat, kPearl.lon + 360.0);
  EXPECT_DOUBLE_EQ(a.x, b.x);
  double lat = 0, lon = 0;
  tools::unproject(a.x, a.y, &lat, &lon);
  EXPECT_NEAR(lat, kPearl.lat, 1e-9);
  // The way back does not fold the longitude into -180 to 180: Pearl Harbor returns as 202.05,
  // although it went in as -157.95.
  EXPECT_NEAR(lon, kPearl.lon + 360.0, 1e-9);
  // Whole kilometres, rounded: Pearl Harbor is (13679, 4353) as in the
  // table of content/world/README.md.
  const tools::WorldKm km = tools::project_km(kPearl.lat, kPearl.lon);
  EXPECT_EQ(km.x, 13679);
  EXPECT_EQ(km.y, 4353);
  // The world's top-left corner.
  const tools::WorldPoint corner = tools::project(tools::kWorldNorthLat, tools::kWorldWestLon);
  EXPECT_NEAR(corner.x, 0, 1e-9);
  EXPECT_NEAR(corner.y, 0, 1e-9);
}

}  // namespace
