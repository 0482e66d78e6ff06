#pragma once

#include <functional>
#include <optional>

#include "astronomy/engine/orbital_elements.h"

namespace orvane::astro {

// What the total magnitude of a comet needs of its record: the orbit (none
// when the record has no elements), the absolute magnitude H and the slope K.
struct CometPhotometry {
  std::optional<OrbitalElements> elements;
  double absoluteMagnitude;
  double slope;
};

// Heliocentric distance r and geocentric distance Δ of a body, AU.
struct MinorBodyDistances {
  double heliocentric;
  double geocentric;
};

// The comet ephemeris that gives a body's distances from its elements at a
// Julian day.
using MinorBodyDistancesAt = std::function<MinorBodyDistances(const OrbitalElements&, double julianDay)>;

// Total magnitude H + 5 log10 Δ + K log10 r at a Julian day, with H and K
// replaced by the overrides when given; none without elements or when a
// distance is not above 0.
std::optional<double> cometMagnitude(const CometPhotometry& body, std::optional<double> slopeOverride,
                                     std::optional<double> absoluteOverride, double julianDay,
                                     const MinorBodyDistancesAt& distancesAt);

}  // namespace orvane::astro
