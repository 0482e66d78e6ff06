#pragma once

#include <optional>

#include "base/zoned_date_time.h"
#include "planning/comets_meteors/core/comet_entry.h"
#include "planning/comets_meteors/core/comet_orbital_elements.h"

namespace orvane::planning {

// A comet's geometry at one instant: geocentric, J2000 equator and equinox,
// without light time, aberration or nutation.
struct MinorBodyEphemerisPoint {
  double r;             // heliocentric distance, AU
  double delta;         // geocentric distance, AU
  double elongation;    // Sun-Earth-comet, degrees 0..180
  double phaseAngle;    // Sun-comet-Earth, degrees 0..180
  double rightAscension;  // hours
  double declination;     // degrees
};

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
