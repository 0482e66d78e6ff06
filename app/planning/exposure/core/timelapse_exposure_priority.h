#pragma once

#include <array>

namespace orvane::planning {

// What adaptive exposure protects or favours, in member order (the order of
// lists and of joined labels).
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

inline constexpr std::array<TimelapseExposurePriority, 8> kTimelapseExposurePriorities{
    TimelapseExposurePriority::skyAndClouds,     TimelapseExposurePriority::foregroundDetail,
    TimelapseExposurePriority::silhouette,       TimelapseExposurePriority::cityLights,
    TimelapseExposurePriority::sun,              TimelapseExposurePriority::moon,
    TimelapseExposurePriority::starsAndMilkyWay, TimelapseExposurePriority::snowAndReflections,
};

}  // namespace orvane::planning
