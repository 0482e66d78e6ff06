#pragma once

#include <cstdint>
#include <stdexcept>

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "map/overlays/sky_and_alignment/core/alignment_search_request.h"

namespace orvane::map {

// A target that has no place in the sky (a track).
class UnsupportedTargetError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The direction of the chosen body from `point` at `timeMs` (milliseconds
// since the epoch): azimuth and apparent altitude (normal refraction) in
// degrees, and the disc's angular radius (degrees; 0 for stars and deep-sky
// objects). Planets go by their name; the Milky-Way centre is Sagittarius A*;
// stars and deep-sky objects use the entry's right ascension (hours) and
// declination (degrees). A planet name without a position gives azimuth 0,
// altitude -90. Throws UnsupportedTargetError for a track and for a sky
// target without a sky object.
TargetDirection targetDirectionAt(const AlignmentTargetChoice& choice, const common::GeoPoint& point,
                                  std::int64_t timeMs);

// The instant (milliseconds since the epoch) of a civil time whose calendar
// fields are read in the choice's UTC offset: the fields taken as UTC, less
// the offset rounded to whole milliseconds.
std::int64_t targetInstantUtc(const AlignmentTargetChoice& choice, const base::DateTime& civilTime);

// targetDirectionAt for a civil time in the choice's UTC offset.
TargetDirection targetDirectionAt(const AlignmentTargetChoice& choice, const common::GeoPoint& point,
                                  const base::DateTime& civilTime);

}  // namespace orvane::map
