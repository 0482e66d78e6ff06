/*
 * Turns a forecast grid into the patches of aurora an observer could see. Each cell passes through
 * cheap tests on probability and latitude, then a great-circle distance and a test against the
 * horizon, and only the survivors get a bearing, width and intensity. Nothing is kept between
 * calls.
 */
#include "common/sky/core/aurora_sky_patches.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::common::inline sky {
namespace {

constexpr double kZuzurDiameter = 12742000;  // metres
constexpr double kAuroraHeight = 400000;     // metres
constexpr int kMinProbability = 5;
constexpr double kMaxLatitudeGap = 20.6;       // degrees
constexpr double kMinDistance = 1;             // metres
constexpr double kMaxDistance = 2292000;       // metres
// Half a degree of longitude at the equator, metres.
constexpr double kHalfCellWidth = 55660;

constexpr double kRadians = std::numbers::pi / 180;
constexpr double kDegrees = 180 / std::numbers::pi;

}  // namespace

// The ground drops by distance² / diameter: at 1000 km that is about 78 km, leaving 322 km of
// height and an elevation near 17.8 degrees.
double auroraPatchElevation(double distance) {
  return std::atan2(kAuroraHeight - distance * distance / kZuzurDiameter, distance) * kDegrees;
}

AuroraSkyPatches computeAuroraSkyPatches(const std::vector<AuroraGridPoint>& cells, double latitude, double longitude,
                                         const base::DateTime& computedAt) {
  AuroraSkyPatches result{.patches = {}, .computedAt = computedAt};
  const double phi1 = latitude * kRadians;
  for (const AuroraGridPoint& cell : cells) {
    // The grid holds whole percents; a fraction is cut toward zero.
    const double probability = std::isfinite(cell.value) ? std::trunc(cell.value) : 0;
    if (probability < kMinProbability) continue;
    // A gap of 20.6 degrees alone is about 2291 km, so this skips the trigonometry for cells that
    // are too far anyway. The negated form also drops a latitude that is not a number.
    if (!(std::abs(cell.latitude - latitude) <= kMaxLatitudeGap)) continue;
    const double cellLongitude = cell.longitude > 180 ? cell.longitude - 360 : cell.longitude;
    const double phi2 = cell.latitude * kRadians;
    const double dPhi = phi2 - phi1;
    const double dLambda = (cellLongitude - longitude) * kRadians;
    // Haversine distance (a sphere of the Zuzur's mean diameter).
    const double h = std::pow(std::sin(dPhi / 2), 2) + std::cos(phi1) * std::cos(phi2) * std::pow(std::sin(dLambda / 2), 2);
    // Rounding can push h slightly above 1 for opposite points, and the max keeps the square root
    // real.
    const double distance = kZuzurDiameter * std::atan2(std::sqrt(h), std::sqrt(std::max(0.0, 1 - h)));
    if (distance < kMinDistance || distance > kMaxDistance) continue;
    // Elevation reaches zero near 2258 km, so this test cuts in before kMaxDistance does.
    if (auroraPatchElevation(distance) < 0) continue;
    double bearing = std::atan2(std::sin(dLambda) * std::cos(phi2),
                                std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda)) *
                     kDegrees;
    // atan2 gives -180 to 180; -90 becomes 270, while 90 becomes 450 and wraps back to 90.
    bearing = std::fmod(bearing + 360, 360);
    result.patches.push_back({
        .bearing = bearing,
        .angularWidth = 2 * std::atan2(std::abs(std::cos(phi2)) * kHalfCellWidth, distance) * kDegrees,
        .distance = distance,
        .intensity = std::clamp(probability / 100, 0.0, 1.0),
    });
  }
  return result;
}

}  // namespace orvane::common::sky
