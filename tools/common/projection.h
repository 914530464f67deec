// The one projection of the game: latitude and longitude to world
// kilometres. Every content tool that places something on the map (the
// coastlines, the map pictures, the land mask, the bases of the scenarios)
// goes through it, and content/world/make_coast.py repeats the same formula.
//
// The world is 26000 x 12000 km, x growing east and y growing south. It is
// an equirectangular projection with its true-scale parallel at 30 degrees
// north: a degree of latitude is 111.195 km everywhere, a degree of
// longitude 111.195 x cos 30 = 96.297 km. Between 10 S and 40 N, where the
// war is fought, east-west distances are 13 % short at the equator and 13 %
// long at 40 N, north-south distances are exact, so a straight world
// distance stays within 15 % of the great circle.
//
// The world's left edge is the meridian 60 E, its top edge the parallel
// 60.5 N: the world reaches from the Arabian Sea to 30 W in the Atlantic,
// and from Kamchatka and the Aleutians down to 47.4 S below New Zealand.
#pragma once

namespace tools {

constexpr double kEarthRadiusKm = 6371.0;
constexpr double kWorldWidthKm = 26000.0;
constexpr double kWorldHeightKm = 12000.0;
// The world's top-left corner and the parallel of true scale.
constexpr double kWorldWestLon = 60.0;
constexpr double kWorldNorthLat = 60.5;
constexpr double kTrueScaleLat = 30.0;

struct WorldPoint {
  double x;
  double y;
};

// Kilometres per degree of latitude, and of longitude on the map.
double km_per_deg_lat();
double km_per_deg_lon();

// A place to world kilometres. Longitude in degrees east; any value is
// first brought into [60, 420), so 157.9 W may be given as -157.9 or 202.1.
// Points outside the world get coordinates outside 0..26000 / 0..12000.
WorldPoint project(double lat, double lon);
// The same rounded to whole kilometres, the 16-bit world units of the game's
// records: every tool that places a base or a unit uses this, so the same
// place always gets the same point.
struct WorldKm {
  int x;
  int y;
};
WorldKm project_km(double lat, double lon);
// World kilometres back to latitude and longitude (longitude in [60, 420)
// for points inside the world).
void unproject(double x, double y, double* lat, double* lon);

// Great-circle distance in kilometres on the sphere of kEarthRadiusKm.
double great_circle_km(double lat1, double lon1, double lat2, double lon2);

}  // namespace tools
