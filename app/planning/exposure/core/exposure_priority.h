/*
 * Tells whether a priority is among the chosen ones by a linear search; an empty set gives false.
 */
#pragma once

#include <algorithm>

#include "common/settings/core/exposure_priorities.h"

namespace orvane::planning {

using common::ExposurePrioritySet;
using common::TimelapseExposurePriority;

inline bool hasPriority(const ExposurePrioritySet& priorities, TimelapseExposurePriority p) {
  return std::find(priorities.begin(), priorities.end(), p) != priorities.end();
}

}  // namespace orvane::planning
