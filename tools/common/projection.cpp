/*
 * Maps degrees to flat world kilometres and back by linear scales, and measures true distances on
 * the sphere separately.
 */
#include "projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

}  // namespace

double km_per_deg_lat() { return kEarthRadiusKm * kDeg; }

double km_per_deg_lon() { return km_per_deg_lat() * std::cos(kTrueScaleLat * kDeg); }

WorldPoint project(double lat, double lon) {
  // fmod keeps the sign of its first argument, hence the correction below: longitude -157.9 gives
  // -217.9, then 142.1 degrees east of the edge.
  double east = std::fmod(lon - kWorldWestLon, 360.0);
  if (east < 0) east += 360.0;
  return {east * km_per_deg_lon(), (kWorldNorthLat - lat) * km_per_deg_lat()};
}

WorldKm project_km(double lat, double lon) {
  const WorldPoint p = project(lat, lon);
  return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

void unproject(double x, double y, double* lat, double* lon) {
  *lon = kWorldWestLon + x / km_per_deg_lon();
  *lat = kWorldNorthLat - y / km_per_deg_lat();
}

double great_circle_km(double lat1, double lon1, double lat2, double lon2) {
  const double p1 = lat1 * kDeg;
  const double p2 = lat2 * kDeg;
  const double dp = p2 - p1;
  const double dl = (lon2 - lon1) * kDeg;
  // The haversine formula needs no wrapping of longitude, as its squared sine repeats every 360
  // degrees.
  const double a = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
  // Rounding may lift a slightly above 1 near opposite points, where asin would give NaN.
  return 2 * kEarthRadiusKm * std::asin(std::sqrt(std::min(1.0, a)));
}

}  // namespace tools
