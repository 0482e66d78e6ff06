/*
 * Decides whether a narrow, nearly level view gets a wedge of distant terrain, and works out that
 * wedge's reach, bounding box and key. farViewRegion drives the rest: it rejects blocked views,
 * then wide or steep ones, then those whose radius stays at the minimum, and builds the box last.
 * The half-angle feeds both the width test and the radius, so a change to it moves both. No state
 * is kept between calls. The key is rounded while box and yaw are not, so two regions with equal
 * keys can still differ.
 */
#include "viewfinder/scene_loading/core/far_view_region.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"

namespace orvane::viewfinder {
namespace {

constexpr double kDegrees = 180 / std::numbers::pi;
constexpr double kMaxHalfAngle = 0.2;
// Serves twice: added to each half-angle as a margin beyond the view's edge, and as the lower
// bound of the wedge.
constexpr double kMinHalfAngle = 0.035;
constexpr double kMaxPitch = 0.18;
constexpr double kBoxMargin = 0.015;  // degrees around the wedge's points
constexpr double kRadiusStep = 1.25;

// The standard ease-out curve, the cubic Bezier from (0, 0) to (1, 1) with
// control points (0, 0) and (0.58, 1), at abscissa `x` in 0..1. Its abscissa
// rises with the parameter, so bisection finds the parameter.
double easeOut(double x) {
  const auto at = [](double t, double c1, double c2) {
    const double u = 1 - t;
    return 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t;
  };
  double low = 0;
  double high = 1;
  // Sixty halvings shrink the interval to 2^-60, so the loop needs no tolerance test and ends for
  // every input.
  for (int i = 0; i < 60; ++i) {
    const double mid = (low + high) / 2;
    (at(mid, 0, 0.58) < x ? low : high) = mid;
  }
  return at((low + high) / 2, 0, 1);
}

// Rounded half away from zero.
std::string integerText(double value) { return std::to_string(static_cast<long long>(std::round(value))); }

}  // namespace

bool farTerrainBlocked(const FarViewInputs& in) {
  return !in.showTerrain || !in.showFarTerrain || !in.syntheticBackground || in.skyOnly ||
         in.projection != ViewfinderProjection::rectilinear;
}

double farViewHalfAngle(const FarViewInputs& in) {
  const double w = in.viewport.width;
  const double h = in.viewport.height;
  if (h <= 0) return kMaxHalfAngle;
  // A zero, negative or NaN scale counts as 1.
  const double scale = in.fieldOfViewScale > 0 ? in.fieldOfViewScale : 1;
  const double horizontal = std::atan(std::tan(in.fieldOfView / 2) * scale * w / h);
  // A pitched view sweeps a wider azimuth across the horizon.
  const double c = std::clamp(std::abs(std::cos(in.pitch)), 0.65, 1.0);
  // A level view 0.2 rad high in a square viewport gives 0.1 + 0.035 = 0.135. The lower clamp on
  // the cosine keeps a steep pitch from blowing the quotient up.
  return horizontal / c + kMinHalfAngle;
}

double farViewRadius(const FarViewInputs& in) {
  // The horizon of the eye (about 3.86 km per square-root metre of height,
  // with 2000 m of distant relief added), drawn in for wider lenses.
  const double horizonFull = std::clamp((std::sqrt(std::max(in.eyeAltitude, 0.0)) + 44.721359549995796) * 3.86 * 1000,
                                        kFarViewMinRadius, 250000.0);
  // Fields of view up to 8 degrees keep the full horizon; from 40 degrees on the horizon shrinks
  // to the minimum radius. 24 degrees gives a progress of 0.5.
  const double progress = std::clamp((in.fieldOfView * kDegrees - 8) / 32, 0.0, 1.0);
  const double horizon = horizonFull + (kFarViewMinRadius - horizonFull) * easeOut(progress);
  const double a = farViewHalfAngle(in);
  // A half-angle of 0.1 gives 80000 m, and 0.05 would give 160000 and is capped at 120000. From
  // 0.2 up this is the minimum radius, so without a distant pin there is no far view.
  const double byField =
      a <= 0 ? kFarViewMaxRadius : std::min(kFarViewMinRadius * std::clamp(0.2 / a, 1.0, 100.0), kFarViewMaxRadius);
  double r = std::min(horizon, byField);
  if (in.scenePinDistance) {
    const double d = std::isfinite(*in.scenePinDistance) ? *in.scenePinDistance : 0;
    // A pin beyond the minimum radius overrides both limits above: at 70000 m it asks for 82000. A
    // nearer pin, or a distance that is not finite, changes nothing.
    if (d > kFarViewMinRadius) r = std::max(r, d * 1.1 + 5000);
    r = std::min(r, kFarViewMaxRadius);
  }
  if (!std::isfinite(r) || r <= kFarViewMinRadius) return kFarViewMinRadius;
  // Rounding the exponent up keeps the step from falling short of r, the cap aside. For 82000 the
  // quotient is about 3.2, so k is 4 and the radius 97656.25; k = 5 would pass 120000 and is
  // capped.
  const double k = std::ceil(std::log(r / kFarViewMinRadius) / std::log(kRadiusStep));
  return std::min(kFarViewMinRadius * std::pow(kRadiusStep, k), kFarViewMaxRadius);
}

std::string farViewKey(double originLatitude, double originLongitude, double yaw, double pitch, double farDistance) {
  // fmod keeps the sign of the yaw, hence the shift: -10 degrees becomes 350 and enters the key as
  // 175.
  double yawDegrees = std::fmod(yaw * kDegrees, 360);
  if (yawDegrees < 0) yawDegrees += 360;
  return std::string(kFarViewKeyPrefix) + integerText(originLatitude * 100) + ":" + integerText(originLongitude * 100) +
         ":" + integerText(yawDegrees / 2) + ":" + integerText(pitch * kDegrees / 2) + ":" +
         integerText(farDistance / 10000);
}

std::optional<FarViewRegion> farViewRegion(const FarViewInputs& in) {
  if (farTerrainBlocked(in)) return std::nullopt;
  const double halfAngle = farViewHalfAngle(in);
  if (halfAngle > kMaxHalfAngle || std::abs(in.pitch) > kMaxPitch) return std::nullopt;
  const double radius = farViewRadius(in);
  if (radius <= kFarViewMinRadius) return std::nullopt;
  const double t = std::clamp(halfAngle, kMinHalfAngle, kMaxHalfAngle);
  const common::GeoPoint origin{in.originLatitude, in.originLongitude};
  // The bounds start inverted so that the first point replaces them.
  double south = 90;
  double north = -90;
  double west = 180;
  double east = -180;
  // Samples the near, middle and far arcs at seven bearings each, from yaw - t through yaw at l =
  // 3 to yaw + t.
  for (const double distance : {double(kFarViewNearDistance), (radius + kFarViewNearDistance) / 2, radius}) {
    for (int l = 0; l <= 6; ++l) {
      const double bearing = in.yaw - t + 2 * t * l / 6;
      const common::GeoPoint p = common::destinationPoint(origin, distance, bearing * kDegrees);
      south = std::min(south, p.latitude);
      north = std::max(north, p.latitude);
      west = std::min(west, p.longitude);
      east = std::max(east, p.longitude);
    }
  }
  // NaN coordinates lose every min and max comparison, so if no point is valid the inverted start
  // bounds remain and are rejected here.
  if (!(north > south) || !(east > west)) return std::nullopt;
  return FarViewRegion{.key = farViewKey(in.originLatitude, in.originLongitude, in.yaw, in.pitch, radius),
                       .south = std::clamp(south - kBoxMargin, -85.0, 85.0),
                       .north = std::clamp(north + kBoxMargin, -85.0, 85.0),
                       .west = std::clamp(west - kBoxMargin, -180.0, 180.0),
                       .east = std::clamp(east + kBoxMargin, -180.0, 180.0),
                       .nearDistance = kFarViewNearDistance,
                       .farDistance = radius,
                       .yaw = in.yaw,
                       .halfAngle = t};
}

}  // namespace orvane::viewfinder
