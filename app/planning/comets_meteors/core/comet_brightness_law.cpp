/*
 * Estimates a comet's magnitude law from at most two sightings. Bare magnitudes first get their
 * distances from the ephemeris at their own Julian days, then the slope is settled, and last the
 * absolute magnitude that goes with that slope.
 */
#include "planning/comets_meteors/core/comet_brightness_law.h"

#include <algorithm>
#include <cmath>

#include "planning/comets_meteors/core/minor_body_ephemeris.h"

namespace orvane::planning {
namespace {

constexpr double kDefaultSlope = 10;
constexpr double kLeastSlope = 4;
constexpr double kGreatestSlope = 20;
// Below this spread of log10 r the two sightings cannot tell K apart from noise.
constexpr double kLeastLogDistanceSpread = 0.05;

// Both distances go into log10 later, which needs values above 0.
bool hasDistances(const std::optional<CometMagnitudeSighting>& sighting) {
  return sighting && sighting->delta > 0 && sighting->r > 0;
}

}  // namespace

CometBrightnessLaw cometBrightnessLawFrom(std::optional<CometMagnitudeSighting> first,
                                          std::optional<CometMagnitudeSighting> second, double fallbackAbsolute) {
  double slope = kDefaultSlope;
  if (hasDistances(first) && hasDistances(second)) {
    const double logR1 = std::log10(first->r);
    const double logR2 = std::log10(second->r);
    // A spread of 0.05 means the two solar distances differ by a factor of about 1.12.
    if (std::abs(logR1 - logR2) > kLeastLogDistanceSpread) {
      // Subtracting the two laws cancels H. With delta 1 for both, magnitude 11 at r 2 and 8 at r
      // 1 give 3 / 0.301, a slope of about 9.97.
      slope = ((first->magnitude - 5 * std::log10(first->delta)) - (second->magnitude - 5 * std::log10(second->delta))) /
              (logR1 - logR2);
    }
  }
  // The clamp must come before H is computed, or the law would miss the first sighting whenever
  // the slope is limited.
  slope = std::clamp(slope, kLeastSlope, kGreatestSlope);
  const double absolute = hasDistances(first)
                              ? first->magnitude - 5 * std::log10(first->delta) - slope * std::log10(first->r)
                              : fallbackAbsolute;
  return CometBrightnessLaw{slope, absolute};
}

CometBrightnessLaw fitCometMagnitudeParameters(const CometOrbitalElements& elements, std::optional<double> firstMagnitude,
                                         std::optional<CometMagnitudeReference> second, double julianDay) {
  std::optional<CometMagnitudeSighting> first;
  if (firstMagnitude) {
    const MinorBodyEphemerisPoint point = minorBodyEphemeris(elements, julianDay);
    first = CometMagnitudeSighting{*firstMagnitude, point.delta, point.r};
  }
  // Without this reference the slope stays at its default, though H can still come from the first
  // sighting.
  std::optional<CometMagnitudeSighting> later;
  if (second) {
    const MinorBodyEphemerisPoint point = minorBodyEphemeris(elements, second->julianDay);
    later = CometMagnitudeSighting{second->magnitude, point.delta, point.r};
  }
  return cometBrightnessLawFrom(first, later, elements.m1);
}

}  // namespace orvane::planning
