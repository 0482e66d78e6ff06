#pragma once

#include "base/date_time.h"

namespace orvane::map {

// The point where the Sun stands in the zenith.
struct SubsolarPoint {
  double declination = 0;  // degrees, true equator of date
  double longitude = 0;    // degrees east, [-180, 180)
};

// ((x + 180) mod 360) - 180 with a non-negative remainder: [-180, 180).
double wrapLongitude(double degrees);

// The subsolar point of an instant: the Sun's apparent geocentric position
// (aberration corrected) in the equator of date, its right ascension turned
// into a longitude by Greenwich apparent sidereal time.
SubsolarPoint subsolarPoint(const base::DateTime& instant);

// The geometric altitude (degrees, no refraction) of the Sun at a place.
double solarAltitudeAt(double latitude, double longitude, const SubsolarPoint& sun);

}  // namespace orvane::map
