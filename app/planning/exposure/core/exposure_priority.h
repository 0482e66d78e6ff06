#pragma once

#include <algorithm>
#include <vector>

namespace orvane::planning {

// What the adaptive exposure of a timelapse keeps right, in the order the choices are shown.
enum class TimelapseExposurePriority {
  skyAndClouds,
  foregroundDetail,
  silhouette,
  cityLights,
  sun,
  moon,
  starsAndMilkyWay,
  snowAndReflections,
};

// A set of priorities in the order they were chosen.
using ExposurePriorities = std::vector<TimelapseExposurePriority>;

inline bool hasPriority(const ExposurePriorities& priorities, TimelapseExposurePriority p) {
  return std::find(priorities.begin(), priorities.end(), p) != priorities.end();
}

}  // namespace orvane::planning
