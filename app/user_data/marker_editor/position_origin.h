#pragma once

#include <optional>
#include <string_view>

namespace orvane::user_data {

// Where the position of a new marker came from.
enum class PositionOrigin { selectedPoint = 0, mapCenter = 1, cameraPin = 2, scenePin = 3 };

// The origin of its name ("selectedPoint", "mapCenter", "cameraPin",
// "scenePin"); none for any other text.
constexpr std::optional<PositionOrigin> positionOriginFromName(std::string_view name) {
  if (name == "selectedPoint") return PositionOrigin::selectedPoint;
  if (name == "mapCenter") return PositionOrigin::mapCenter;
  if (name == "cameraPin") return PositionOrigin::cameraPin;
  if (name == "scenePin") return PositionOrigin::scenePin;
  return std::nullopt;
}

}  // namespace orvane::user_data
