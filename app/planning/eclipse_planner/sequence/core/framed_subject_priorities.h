#pragma once

#include <functional>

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

}  // namespace orvane::planning
