#pragma once

namespace orvane::map {

// Fixes the camera's focus distance, metres: turns focus-follows-scene off,
// holds a finite value within 0.1..200000 (NaN and infinity are focus at
// infinity), publishes it and stores it ("-1" standing for infinity).
void setCameraFocusDistance(double metres);

}  // namespace orvane::map
