#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "base/duration.h"
#include "base/zoned_date_time.h"
#include "common/sky/core/sky_framing.h"
#include "home/sky_search/core/sky_sample.h"
#include "home/sky_search/core/sky_search_result.h"

namespace orvane::home {

// The part of a search step during which the straight track between the
// step's two samples lies inside the framing: fractions of the step, 0…1,
// enterFraction not above exitFraction.
struct SkyCrossing {
  double enterFraction = 0;
  double exitFraction = 1;
};

// The target's sample at an instant (SkySampler::sampleAt bound to a target and place).
using SkySampleAtTime = std::function<TimedSkySample(const base::ZonedDateTime&)>;

enum class FramingBoundary { entering, leaving };

// start + round(duration × fraction), to the microsecond, read at start's offset.
base::ZonedDateTime timeAtFraction(const base::ZonedDateTime& start, base::Duration duration, double fraction);

// The boundary of the framing by bisection to 250 ms. Entering: between
// `outside` (expected outside) and `inside`; leaving: between `inside` and
// `outside`. Returns a time at which the target is inside: `outside` itself
// when the target is inside there, else a time within 250 ms of the boundary.
base::ZonedDateTime findFramingBoundary(const SkySampleAtTime& sampleAt, const common::SkyFraming& framing,
                                        FramingBoundary boundary, const base::ZonedDateTime& outside,
                                        const base::ZonedDateTime& inside);

// The sample closest to the framing's centre among entry and the whole
// seconds after it up to exit that lie inside (entry's sample when none is closer).
TimedSkySample bestTimeInside(const SkySampleAtTime& sampleAt, const common::SkyFraming& framing,
                              const base::ZonedDateTime& entry, const base::ZonedDateTime& exit);

// The sample least far outside the framing, scanned every 250 ms from `from`
// to `to` (the first of equals); none when from is after to.
std::optional<TimedSkySample> closestApproachScan(const SkySampleAtTime& sampleAt, const common::SkyFraming& framing,
                                                  const base::ZonedDateTime& from, const base::ZonedDateTime& to);

// The windows of one search step with a crossing, refined to a quarter
// second, in time order: the step's part between the crossing's fractions,
// widened by 2 minutes on each side within the step, scanned at 1 s for
// seconds inside; each stretch of seconds inside is one window, its
// boundaries bisected between the last second on one side and the first on
// the other, and its best moment found. A target that is inside only between
// two whole seconds gives a one-instant window at its closest approach (found
// at 250 ms); one that comes near without getting inside gives none.
// previous and current are the samples at the step's start and end; framing
// is the one in force for the step (shrunk for a whole disc).
std::vector<SkySearchResult> refineSearchStep(const SkySampleAtTime& sampleAt, const common::SkyFraming& framing,
                                              const TimedSkySample& previous, const TimedSkySample& current,
                                              const SkyCrossing& crossing);

}  // namespace orvane::home
