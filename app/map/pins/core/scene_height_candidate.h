#pragma once

#include <optional>
#include <string>

#include "common/geo/geo_point.h"

namespace orvane::map {

// A structure marker near the scene pin that can give the scene its height
// and ground: its title, point, structure height (metres), distance from the
// scene pin and radius (metres), and the elevation above sea level of its
// base or the height of its base above the ground, when it records one.
struct SceneHeightCandidate {
  std::string title{};
  common::GeoPoint point{};
  double height = 0;
  double distance = 0;
  double radius = 5;
  std::optional<double> seaLevelBase{};
  std::optional<double> bottomHeight{};
  friend bool operator==(const SceneHeightCandidate&, const SceneHeightCandidate&) = default;
};

}  // namespace orvane::map
