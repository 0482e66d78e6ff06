#pragma once

#include <functional>
#include <optional>

#include "common/state/core/port_registry.h"

namespace orvane::planning {

// The camera that the viewfinder page publishes while it is open: where it
// looks (degrees) and its 35 mm equivalent focal length (millimetres).
struct ViewfinderCamera {
  double yaw = 0;
  double pitch = 0;
  double focalLength35 = 50;
};

// What the eclipse planner reads of the viewfinder. While it is empty the
// viewfinder counts as closed: no published camera.
struct EclipseViewfinderPort {
  std::function<std::optional<ViewfinderCamera>()> publishedViewfinderCamera{};
};
inline common::Port<EclipseViewfinderPort> eclipseViewfinderPort{"planning/eclipse_planner/EclipseViewfinderPort",
                                                                 common::PortNeed::optional};

// Whether the direction (degrees) lies within half the horizontal field of
// view of the camera; true without a camera (the viewfinder is closed).
bool inViewfinderFrame(double azimuth, double altitude, const std::optional<ViewfinderCamera>& camera);

}  // namespace orvane::planning
