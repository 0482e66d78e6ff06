/*
 * Turns the present Sun and Moon directions into the targets the preview can aim at.
 * buildTransitTargets filters by allowed kind and altitude, and asks the sundog and rainbow
 * helpers, which answer none when the Sun is too low or too high for them. Directions are in
 * degrees and are converted to radians just for the trigonometry.
 */
#include "planning/ephemeris/transit_preview/core/transit_preview_target.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::planning::ephemeris {
namespace {

constexpr double kRadians = std::numbers::pi / 180;
constexpr double kBodyUpAltitude = -0.5;
constexpr double kRainbowRadius = 42;
constexpr double kSundogOffset = 22;
constexpr double kSundogMaxSunAltitude = 61;

// fmod keeps the sign of its first operand, so -34 stays -34 and needs the added 360 to become
// 326.
double wrapDegrees(double value) {
  const double wrapped = std::fmod(value, 360.0);
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

}  // namespace

double angularSeparation(double az1, double alt1, double az2, double alt2) {
  const double c = std::sin(alt1 * kRadians) * std::sin(alt2 * kRadians) +
                   std::cos(alt1 * kRadians) * std::cos(alt2 * kRadians) * std::cos((az1 - az2) * kRadians);
  // Rounding can push the cosine just past 1 for equal directions, where acos would give NaN.
  return std::acos(std::clamp(c, -1.0, 1.0)) / kRadians;
}

std::optional<TransitPreviewTarget> rainbowTarget(const SkyDirection& sun) {
  if (!(sun.altitude > 0 && sun.altitude < kRainbowRadius)) return std::nullopt;
  // A Sun at azimuth 200, altitude 30 puts the bow's top at azimuth 380, wrapped to 20, and
  // altitude 12.
  return TransitPreviewTarget{"rainbow", "Rainbow", wrapDegrees(sun.azimuth + 180), kRainbowRadius - sun.altitude,
                              "filter_hdr_rounded", 0xFFFF8A3D, {}};
}

std::optional<TransitPreviewTarget> sundogTarget(const SkyDirection& sun, const std::optional<AircraftFocus>& focus) {
  if (!(sun.altitude > 0 && sun.altitude < kSundogMaxSunAltitude)) return std::nullopt;
  // The halo's apparent azimuth spread grows as 1/cos of the Sun's altitude.
  const double c = std::clamp(std::cos(sun.altitude * kRadians), 0.05, 1.0);
  // For a Sun at azimuth 10, altitude 60 the cosine is 0.5, so the offset is 44 and the two sides
  // are 326 and 54.
  const double left = wrapDegrees(sun.azimuth - kSundogOffset / c);
  const double right = wrapDegrees(sun.azimuth + kSundogOffset / c);
  double azimuth = right;
  // The left side must be strictly nearer, so a tie keeps the right one.
  if (focus && angularSeparation(left, sun.altitude, focus->azimuth, focus->altitude) <
                   angularSeparation(right, sun.altitude, focus->azimuth, focus->altitude)) {
    azimuth = left;
  }
  return TransitPreviewTarget{"sundog", "Sundog", azimuth, sun.altitude, "wb_sunny_outlined", 0xFFFFD36A, {}};
}

std::vector<TransitPreviewTarget> buildTransitTargets(const TransitTargetInputs& inputs) {
  std::vector<TransitPreviewTarget> targets;
  const auto allowed = [&](SkyTargetKind kind) { return inputs.allowed.count(kind) > 0; };
  if (allowed(SkyTargetKind::sun) && inputs.sun.altitude > kBodyUpAltitude) {
    targets.push_back({"sun", inputs.sunName, inputs.sun.azimuth, inputs.sun.altitude, "wb_sunny_rounded",
                       inputs.sunColour, {}});
  }
  if (allowed(SkyTargetKind::moon) && inputs.moon.altitude > kBodyUpAltitude) {
    targets.push_back({"moon", inputs.moonName, inputs.moon.azimuth, inputs.moon.altitude, "nightlight_round",
                       inputs.moonColour, {}});
  }
  if (allowed(SkyTargetKind::sundog)) {
    if (auto sundog = sundogTarget(inputs.sun, inputs.aircraftFocus)) targets.push_back(std::move(*sundog));
  }
  if (allowed(SkyTargetKind::rainbow)) {
    if (auto rainbow = rainbowTarget(inputs.sun)) targets.push_back(std::move(*rainbow));
  }
  return targets;
}

}  // namespace orvane::planning::ephemeris
