#pragma once

#include <cstdint>
#include <vector>

#include "astronomy/engine/body.h"
#include "astronomy/engine/observer.h"

namespace orvane::planning {

// A body's topocentric direction of date at evenly spaced instants. The right
// ascensions are unwrapped (neighbours differ by at most 12 hours); both lists
// hold the same number of entries, at least 2.
struct BodyTrack {
  std::int64_t startMs = 0;
  std::int64_t stepMs = 0;
  std::vector<double> raHours;
  std::vector<double> decDegrees;
};

// A direction ready for altitude sums: right ascension in degrees and the sine
// and cosine of the declination.
struct InterpolatedDirection {
  double raDegrees = 0;
  double sinDec = 0;
  double cosDec = 1;
};

// (end − start) / step entries (truncated) plus 2, from `startMs` on: the body's
// aberration-corrected geocentric vector less the observer's, turned to the
// equator of date.
BodyTrack sampleBodyTrack(astro::Body body, const astro::Observer& observer, std::int64_t startMs,
                                           std::int64_t endMs, std::int64_t stepMs);

// Linear interpolation between the two entries around `timeMs`; before the
// start the first two and after the end the last two extrapolate.
InterpolatedDirection bodyTrackPosition(const BodyTrack& table, std::int64_t timeMs);

}  // namespace orvane::planning
