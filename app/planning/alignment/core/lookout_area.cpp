#include "planning/alignment/core/lookout_area.h"

#include <algorithm>
#include <cmath>

#include "common/geo/geodesy.h"

namespace orvane::planning {

namespace {

constexpr double kEquatorMetres = 40'075'016.686;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

double zoomForRadius(double latitudeDegrees, double radiusMetres) {
  // Near the poles the cosine is held at 0.01 so the zoom stays finite.
  const double c = std::clamp(std::abs(std::cos(latitudeDegrees * kPi / 180.0)), 0.01, 1.0);
  const double metresPerPixel = radiusMetres * 3.0 / 360.0;
  if (!(metresPerPixel > 0)) return 14;
  return std::clamp(std::log2(c * kEquatorMetres / (metresPerPixel * 256.0)), 2.0, 16.0);
}

int lookoutElevationTileCount(const common::GeoPoint& centre, double radiusMetres) {
  const double south = common::destinationPoint(centre, radiusMetres, 180).latitude;
  const double north = common::destinationPoint(centre, radiusMetres, 0).latitude;
  const double west = common::destinationPoint(centre, radiusMetres, 270).longitude;
  double east = common::destinationPoint(centre, radiusMetres, 90).longitude;
  // A box across the antimeridian: its east edge comes back wrapped.
  if (east < west) east += 360;
  const auto span = [](double low, double high) {
    return static_cast<int>(std::floor(high) - std::floor(low)) + 1;
  };
  return span(south, north) * span(west, east);
}

}  // namespace orvane::planning
