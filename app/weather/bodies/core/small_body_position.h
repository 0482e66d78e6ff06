#pragma once

#include "base/date_time.h"
#include "weather/bodies/core/small_body_elements.h"

namespace orvane::weather {

// Where an asteroid stands at an instant: geocentric J2000 right ascension
// and declination (degrees), heliocentric distance r and geocentric distance
// Δ (AU), elongation from the Sun (degrees) and apparent magnitude V.
struct SmallBodyPosition {
  double rightAscension;
  double declination;
  double r;
  double delta;
  double elongation;
  double magnitude;
};

// Milliseconds since the Unix epoch / 86 400 000 + 2 440 587.5.
double julianDayOfInstant(const base::DateTime& instant);

// The IAU H-G magnitude: H + 5 log10(r Δ) − 2.5 log10((1 − G) Φ1 + G Φ2).
double smallBodyMagnitude(double h, double g, double r, double delta, double phaseAngleDegrees);

// The two-body position at the instant's UTC (UT taken for the elements' TDB).
SmallBodyPosition computeSmallBodyPosition(const SmallBodyElements& elements, const base::DateTime& instant);

}  // namespace orvane::weather
