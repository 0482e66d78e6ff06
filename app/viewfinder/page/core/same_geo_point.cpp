/*
 * Decides by a per-axis degree comparison whether the viewpoint has moved; missing values are
 * settled first, so the subtraction runs only with both present.
 */
#include "viewfinder/page/core/same_geo_point.h"

#include <cmath>

namespace orvane::viewfinder {

bool sameGeoPoint(const std::optional<common::GeoPoint>& previous, const std::optional<common::GeoPoint>& next) {
  if (!previous) return true;
  if (!next) return false;
  return std::abs(previous->latitude - next->latitude) < kSameGeoPointDegrees &&
         std::abs(previous->longitude - next->longitude) < kSameGeoPointDegrees;
}

}  // namespace orvane::viewfinder
