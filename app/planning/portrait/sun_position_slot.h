#pragma once

#include <functional>

#include "platform/core/listener_handle.h"

namespace orvane::planning {

// The Sun's place in the sky, degrees: azimuth from north through east, altitude.
struct SunSkyPosition {
  double azimuth = 0;
  double altitude = 0;
};

// Where the Sun stands at the planning time and place, and a way to follow
// it: `listen` calls its callback on each change while the handle lives.
struct SunPositionReader {
  std::function<SunSkyPosition()> read;
  std::function<platform::ListenerHandle(std::function<void()>)> listen;
};

// Filled at start-up; while `read` is empty the views that show the Sun
// assume it in the south at 45 degrees.
SunPositionReader& sunPositionSlot();

}  // namespace orvane::planning
