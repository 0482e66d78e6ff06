/*
 * Gathers distant targets by one-degree cell and works out how far a cell's terrain patch must
 * reach past them. A target's place gives the cell key, addToDistantGroup folds the target into
 * the running extremes, and the two margin functions read those extremes, so they count once the
 * targets are in.
 */
#include "viewfinder/overlays/core/distant_target_group.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kMetresPerDegree = 111'320;

// The minimum and maximum of reals, a NaN on either side giving NaN.
double realMin(double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : std::min(a, b); }
double realMax(double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : std::max(a, b); }

}  // namespace

std::string distantGroupKey(double latitude, double longitude) {
  // Flooring, unlike a plain cast, keeps the cells on either side of zero apart: -0.5 gives -1 and
  // 0.5 gives 0.
  return std::to_string(static_cast<long long>(std::floor(latitude))) + "_" +
         std::to_string(static_cast<long long>(std::floor(longitude)));
}

void addToDistantGroup(DistantTargetGroup& group, double distance, double height, double latitude, double longitude) {
  // The extent starts inverted (90 to -90, 180 to -180), so the first target sets both ends.
  group.lowestLatitude = realMin(group.lowestLatitude, latitude);
  group.highestLatitude = realMax(group.highestLatitude, latitude);
  group.lowestLongitude = realMin(group.lowestLongitude, longitude);
  group.highestLongitude = realMax(group.highestLongitude, longitude);
  group.latitudeSum += latitude;
  group.count += 1;
  group.highestHeight = realMax(group.highestHeight, height);
  group.smallestDistance = realMin(group.smallestDistance, distance);
}

double distantGroupMargin(const DistantTargetGroup& group) {
  // The 2 % rule applies between 300 km and 1,250 km; an empty group's infinite distance gives
  // 25,000.
  return std::clamp(group.smallestDistance * 0.02, 6000.0, 25000.0);
}

double distantGroupLongitudeMargin(const DistantTargetGroup& group) {
  const double meanLatitude = group.count == 0 ? 0 : group.latitudeSum / group.count;
  // The lower limit keeps the division bounded near the poles, where a degree of longitude shrinks
  // to nothing. At 60° a 10,000 m margin becomes about 0.18°.
  const double cosine = std::clamp(std::fabs(std::cos(meanLatitude * std::numbers::pi / 180)), 0.05, 1.0);
  return distantGroupMargin(group) / (cosine * kMetresPerDegree);
}

}  // namespace orvane::viewfinder
