#pragma once

#include <optional>
#include <string>

#include "common/geo/geo_point.h"

namespace orvane::map {

// A planning link as read: every field optional. Heights are metres, angles
// degrees, the focal length millimetres.
struct DeepLink {
  std::optional<common::GeoPoint> camera{};
  std::optional<double> cameraHeight{};
  std::optional<common::GeoPoint> scene{};
  std::optional<double> sceneHeight{};
  std::optional<common::GeoPoint> centre{};
  std::optional<double> zoom{};
  std::optional<double> bearing{};
  std::optional<double> tilt{};
  std::optional<double> aperture{};
  // "scene", "subject" or a distance in metres.
  std::optional<std::string> focusDistance{};
  std::optional<std::string> name{};
  // A feature id ("sky.deep", "weather.clouds").
  std::optional<std::string> view{};
};

}  // namespace orvane::map
