#pragma once

#include <optional>

#include "planning/comets_meteors/core/comet_orbital_elements.h"

namespace orvane::planning {

// The magnitude law m = H + 5 log10 Δ + K log10 r of a comet (Δ from the
// Earth, r from the Sun, AU).
struct CometBrightnessLaw {
  double slope;              // K, 4..20
  double absoluteMagnitude;  // H

  friend bool operator==(const CometBrightnessLaw&, const CometBrightnessLaw&) = default;
};

// A magnitude seen at a distance from the Earth and from the Sun (AU).
struct CometMagnitudeSighting {
  double magnitude;
  double delta;
  double r;
};

// K from two sightings when both distances of each are above 0 and their
// log10 r differ by more than 0.05, else 10; clamped to 4..20. H passes
// the law through the first sighting when it exists with distances above 0,
// else it is `fallbackAbsolute`.
CometBrightnessLaw cometBrightnessLawFrom(std::optional<CometMagnitudeSighting> first,
                                          std::optional<CometMagnitudeSighting> second, double fallbackAbsolute);

// A magnitude at a Julian day (UTC).
struct CometMagnitudeReference {
  double julianDay;
  double magnitude;
};

// The law through `firstMagnitude` seen at `julianDay` and the `second`
// reference, the distances from the elements' orbit; H falls back to the
// elements' own.
CometBrightnessLaw fitCometMagnitudeParameters(const CometOrbitalElements& elements, std::optional<double> firstMagnitude,
                                         std::optional<CometMagnitudeReference> second, double julianDay);

}  // namespace orvane::planning
