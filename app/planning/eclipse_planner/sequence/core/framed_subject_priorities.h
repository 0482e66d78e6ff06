#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/settings/core/exposure_priorities.h"

namespace orvane::planning {

// The priorities the schedule's auto exposure works with: {skyAndClouds}
// for none; foreground detail wins over the silhouette.
common::ExposurePrioritySet normalisedExposurePriorities(const common::ExposurePrioritySet& priorities);

// The priorities after the framing: the current ones other than the Sun, the
// Moon and the Milky Way, then each of those that `isFramed` finds in the
// frame (Sun, Moon, Milky Way in that order); {skyAndClouds} when nothing is
// left.
common::ExposurePrioritySet prioritiesForSubjects(const common::ExposurePrioritySet& current,
                                                  const std::function<bool(common::ExposureSubject)>& isFramed);

// At most 24 of `instants`, spread evenly and keeping the first and the last
// (the j-th at index round((n − 1) × j / 23)); a list of 24 or fewer as it is.
std::vector<std::int64_t> sampleInstants(const std::vector<std::int64_t>& instants);

}  // namespace orvane::planning
