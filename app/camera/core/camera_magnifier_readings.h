#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvane::camera {

// What a body tells of its live-view magnifier. Levels are tenths of
// magnification (10 = ×1.0); the area size and position are in the body's own
// magnifier coordinates. Empty for a body without a magnifier.
struct CameraMagnifierReadings {
  std::optional<std::int64_t> level;
  std::vector<std::int64_t> levels;
  std::optional<std::array<std::int64_t, 2>> areaSize;  // width, height
  std::optional<std::array<std::int64_t, 2>> position;  // x, y
  bool settable = false;
};

}  // namespace orvane::camera
