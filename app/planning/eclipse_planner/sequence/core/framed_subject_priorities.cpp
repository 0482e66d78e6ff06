/*
 * Builds exposure priority sets and thins a list of instants. Both set builders drop duplicates,
 * keep the order of first occurrence and fall back to skyAndClouds instead of returning an empty
 * set. The clash between foreground detail and silhouette is settled in
 * normalisedExposurePriorities, not in prioritiesForSubjects.
 */
#include "planning/eclipse_planner/sequence/core/framed_subject_priorities.h"

#include <algorithm>
#include <cmath>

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
  // Runs after the copy, so the order in which the two were given does not matter.
  if (has(set, Priority::foregroundDetail)) std::erase(set, Priority::silhouette);
  return set;
}

common::ExposurePrioritySet prioritiesForSubjects(const common::ExposurePrioritySet& current,
                                                  const std::function<bool(ExposureSubject)>& isFramed) {
  common::ExposurePrioritySet set;
  for (const Priority priority : current) {
    // These three are dropped even when still framed; the isFramed calls below add them again, so
    // they come last and cannot appear twice.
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

std::vector<std::int64_t> sampleInstants(const std::vector<std::int64_t>& instants) {
  constexpr std::size_t kSamples = 24;
  if (instants.size() <= kSamples) return instants;
  std::vector<std::int64_t> samples;
  samples.reserve(kSamples);
  const double last = static_cast<double>(instants.size() - 1);
  for (std::size_t j = 0; j < kSamples; ++j) {
    // With 47 instants the step is 46 / 23 = 2, so j = 1 takes index 2. Above 24 entries the step
    // exceeds 1, so no index repeats.
    samples.push_back(instants[static_cast<std::size_t>(std::round(last * static_cast<double>(j) / (kSamples - 1)))]);
  }
  return samples;
}

}  // namespace orvane::planning
