#include "planning/eclipse_planner/sequence/core/framed_subject_priorities.h"

#include <algorithm>

namespace orvane::planning {

using common::ExposureSubject;
using Priority = common::TimelapseExposurePriority;

namespace {

bool has(const common::ExposurePrioritySet& set, Priority priority) {
  return std::find(set.begin(), set.end(), priority) != set.end();
}

}  // namespace

common::ExposurePrioritySet normalisedExposurePriorities(const common::ExposurePrioritySet& priorities) {
  common::ExposurePrioritySet set;
  for (const Priority priority : priorities) {
    if (!has(set, priority)) set.push_back(priority);
  }
  if (set.empty()) return {Priority::skyAndClouds};
  if (has(set, Priority::foregroundDetail)) std::erase(set, Priority::silhouette);
  return set;
}

common::ExposurePrioritySet prioritiesForSubjects(const common::ExposurePrioritySet& current,
                                                  const std::function<bool(ExposureSubject)>& isFramed) {
  common::ExposurePrioritySet set;
  for (const Priority priority : current) {
    if (priority != Priority::sun && priority != Priority::moon && priority != Priority::starsAndMilkyWay &&
        !has(set, priority)) {
      set.push_back(priority);
    }
  }
  if (isFramed(ExposureSubject::sun)) set.push_back(Priority::sun);
  if (isFramed(ExposureSubject::moon)) set.push_back(Priority::moon);
  if (isFramed(ExposureSubject::milkyWay)) set.push_back(Priority::starsAndMilkyWay);
  if (set.empty()) set.push_back(Priority::skyAndClouds);
  return set;
}

}  // namespace orvane::planning
