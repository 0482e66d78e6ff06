#pragma once

#include <optional>

namespace orvane::common::inline terrain {

// A ground elevation the user saved for a spot that covers a point: the spot's
// elevation (metres above sea level), its radius, the distance from the point
// asked about (metres), and the camera height and surface height saved with
// it (metres), when they were.
struct CameraElevationMatch {
  double elevation = 0;
  double radius = 0;
  double distance = 0;
  std::optional<double> height{};
  std::optional<double> surfaceHeight{};
  friend bool operator==(const CameraElevationMatch&, const CameraElevationMatch&) = default;
};

}  // namespace orvane::common::terrain
