#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

#include "common/state/core/port_registry.h"

namespace orvane::root {

// The camera that the viewfinder page publishes while it is open: where it
// looks (degrees) and its 35 mm equivalent focal length (millimetres).
struct ViewfinderCamera {
  double yaw = 0;
  double pitch = 0;
  double focalLength35 = 50;
};

// What the hook bodies of start-up need of the viewfinder and the home map
// overlays. While a member is empty the body that needs it answers "not
// available": no published camera (the viewfinder is closed), no camera
// direction to set (logged).
struct StartupFeaturePort {
  std::function<std::optional<ViewfinderCamera>()> publishedViewfinderCamera{};
  // Normalises the azimuth (degrees) to 0..360, publishes and stores it as
  // the shared camera direction.
  std::function<void(double azimuth)> setCameraDirectionDeg{};
};
inline common::Port<StartupFeaturePort> startupFeaturePort{"root/startup/StartupFeaturePort",
                                                           common::PortNeed::optional};

}  // namespace orvane::root
