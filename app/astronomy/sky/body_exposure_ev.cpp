/*
 * Rates the two discs by starting from a fixed EV and subtracting losses in stops, both with the
 * default extinction coefficient.
 */
#include "astronomy/sky/body_exposure_ev.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "astronomy/sky/atmospheric_extinction.h"

namespace orvane::astro::sky {
namespace {

// Stops per magnitude: log2(10) / 2.5.
constexpr double kStopsPerMagnitude = 1.3288;

}  // namespace

double sunEvForAltitude(double altitudeDeg) { return 30 - extinctionLossEv(std::nullopt, altitudeDeg); }

double moonEvForAltitude(double altitudeDeg, double phaseAngleDeg, double illuminatedFraction, double extraLossEv) {
  const double t = std::fabs(phaseAngleDeg) * std::numbers::pi / 180;
  const double phaseLossEv = kStopsPerMagnitude * (1.49 * t + 0.0431 * t * t * t * t);
  // At half lit, -log2(0.5) gives one stop back; the 0.02 clamp limits that gain to about 5.6
  // stops and avoids log2(0).
  return 15 - phaseLossEv - std::log2(std::clamp(illuminatedFraction, 0.02, 1.0)) -
         (extinctionLossEv(std::nullopt, altitudeDeg) + extraLossEv);
}

}  // namespace orvane::astro::sky
