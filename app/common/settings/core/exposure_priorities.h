#pragma once

#include <string_view>
#include <vector>

namespace orvane::common::inline settings {

// What a photo is exposed for.
enum class ExposureSubject { background, sun, moon, milkyWay };

// The member's name, as stored and as written into plan notes.
std::string_view exposureSubjectName(ExposureSubject subject);

// What a timelapse keeps well exposed as the light changes.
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

// Sets kept in insertion order, which is the order they are stored in.
using ExposureSubjectSet = std::vector<ExposureSubject>;
using ExposurePrioritySet = std::vector<TimelapseExposurePriority>;

}  // namespace orvane::common::settings
