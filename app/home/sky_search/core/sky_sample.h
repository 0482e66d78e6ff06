#pragma once

#include <optional>
#include <string>

#include "base/zoned_date_time.h"
#include "common/sky/core/sky_direction.h"

namespace orvane::home {

// Whether an object comes back to the same place in the sky within the
// searched period in a way worth searching for again (the Milky-Way core,
// planets, minor bodies) or is found once (stars, deep-sky objects, the Sun
// and the Moon).
enum class SkySampleMode { recurring, oneShot };

// One object of the sky at one instant.
struct SkySample {
  std::string label;  // display name in the user's language
  double azimuth = 0;   // degrees
  double altitude = 0;  // degrees
  SkySampleMode mode = SkySampleMode::oneShot;
  double extentRadius = 0;  // angular radius of an extended object (degrees): 5 for the Milky-Way core
  double discRadius = 0;    // apparent radius of the Sun's or Moon's disc (degrees)
  std::optional<double> moonPhaseAngle;  // degrees, Moon samples only: 180 new, 0 full

  common::SkyDirection direction() const { return {azimuth, altitude}; }
};

struct TimedSkySample {
  base::ZonedDateTime time;
  SkySample sample;
};

}  // namespace orvane::home
