#pragma once

#include <string>

#include "common/sky/core/deep_sky_object.h"

namespace orvane::planning {

// The coordinate and size texts of the deep-sky object cards.

// A right ascension in degrees as hours, minutes and seconds, each at least
// two digits, the seconds rounded with their carry into the minutes and the
// hours: 83.8221 gives "05h 35m 17s". A full 24 h reads as 00h. "—" when not
// finite.
std::string formatRightAscension(double degrees);

// A declination as sign ("+" for 0 and -0), degrees, arc minutes and rounded
// arc seconds, each at least two digits: -5.391 gives "-05° 23′ 28″". "—" when
// not finite.
std::string formatDeclination(double degrees);

// The object's size in arc minutes: "12.5′ x 7′", or the major axis alone
// ("16′") when the minor one is missing or equal; empty without a major axis.
std::string formatAngularSize(const common::DeepSkyObject& object);

// How high an object at `declination` culminates at `latitude` (degrees,
// within −90..90).
double localPeakAltitude(double declination, double latitude);

// An angle with `decimals` decimals without a trailing ".0", negative ones
// with the minus sign "−" and a value that rounds to zero unsigned.
std::string degreesTrimmed(double degrees, int decimals);

}  // namespace orvane::planning
