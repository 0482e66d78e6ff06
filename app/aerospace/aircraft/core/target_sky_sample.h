#pragma once

#include <optional>

namespace orvane::aerospace {

// Where the Sun and the Moon stand at one second (degrees); each pair is
// present only when a chosen target needs it.
struct TargetSkySample {
  std::optional<double> sunAzimuth{};
  std::optional<double> sunAltitude{};
  std::optional<double> moonAzimuth{};
  std::optional<double> moonAltitude{};
};

}  // namespace orvane::aerospace
