#include "astronomy/engine/comet_magnitude.h"

#include <cmath>

namespace orvane::astro {

std::optional<double> cometMagnitude(const CometPhotometry& body, std::optional<double> slopeOverride,
                                     std::optional<double> absoluteOverride, double julianDay,
                                     const MinorBodyDistancesAt& distancesAt) {
  if (!body.elements) return std::nullopt;
  const MinorBodyDistances d = distancesAt(*body.elements, julianDay);
  // Only a distance known to be at or below zero is refused; one that is not
  // a number carries through into the magnitude.
  if (d.heliocentric <= 0.0 || d.geocentric <= 0.0) return std::nullopt;
  const double h = absoluteOverride.value_or(body.absoluteMagnitude);
  const double k = slopeOverride.value_or(body.slope);
  return h + 5.0 * std::log10(d.geocentric) + k * std::log10(d.heliocentric);
}

}  // namespace orvane::astro
