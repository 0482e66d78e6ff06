#pragma once

#include <optional>

#include "astronomy/engine/minor_body_ephemeris.h"
#include "base/zoned_date_time.h"
#include "planning/comets_meteors/core/comet_entry.h"
#include "planning/comets_meteors/core/comet_orbital_elements.h"

namespace orvane::planning {

using astro::MinorBodyEphemerisPoint;

// A comet for an observer at an instant.
struct CometSkyState {
  double altitude;  // degrees, geometric
  double azimuth;   // degrees from north through east, 0..360
  double elongation;
  std::optional<double> magnitude;
  double sevenDayChange;  // magnitude in seven days minus now; 0 when either is unknown
  double delta;
};

// The geometry at a Julian day (UTC) from the elements' two-body orbit and the
// low-precision Sun.
MinorBodyEphemerisPoint minorBodyEphemeris(const CometOrbitalElements& elements, double julianDay);

// H + 5 log10 Δ + K log10 r at a Julian day, with the overrides in place of
// the entry's K and H; none without elements or at a distance not above 0.
std::optional<double> cometMagnitudeAt(const CometEntry& comet, std::optional<double> slopeOverride,
                                       std::optional<double> absoluteOverride, double julianDay);

// Where the comet stands for the observer at `time` (read in the display
// zone); none when the comet has no elements.
std::optional<CometSkyState> minorBodyHorizontalPosition(const CometEntry& comet, const base::ZonedDateTime& time,
                                                         double latitude, double longitude,
                                                         std::optional<double> slopeOverride = std::nullopt,
                                                         std::optional<double> absoluteOverride = std::nullopt);

}  // namespace orvane::planning
