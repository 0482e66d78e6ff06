#pragma once

#include <optional>

namespace orvane::equipment {

// What the live view shows over the camera frame while the mount centres a
// target: the frame size, the target point (absent: the frame centre) and
// the tracked star (all three star fields present when one is tracked), in
// frame pixels.
struct TrackingOverlayData {
  int frameWidth = 0;
  int frameHeight = 0;
  std::optional<double> targetX{};
  std::optional<double> targetY{};
  std::optional<double> starX{};
  std::optional<double> starY{};
  std::optional<double> starRadius{};
  // The centring has reached its holding state.
  bool holding = false;
};

}  // namespace orvane::equipment
