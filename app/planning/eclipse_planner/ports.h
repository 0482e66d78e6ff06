#pragma once

#include <functional>

#include "common/state/core/port_registry.h"

namespace orvane::planning {

// What the eclipse exposure planner needs of the viewfinder, the skyglow
// layer and the home map's camera direction. While a member is empty the
// planner treats every direction as framed, the viewfinder as closed, the
// sky as free of skyglow, and offers no aiming.
struct EclipsePlannerHooks {
  // Whether the direction (degrees: azimuth, altitude) lies in the
  // viewfinder's frame; true while the viewfinder is closed.
  std::function<bool(double azimuth, double altitude)> inViewfinderFrame{};
  // Whether the viewfinder is open (publishes its camera).
  std::function<bool()> viewfinderOpen{};
  // The skyglow's share of the sky's brightness, 0..1.
  std::function<double()> skyglowExposureFactor{};
  // Points the shared camera direction to the azimuth (degrees).
  std::function<void(double azimuth)> setCameraDirection{};
};
inline common::Port<EclipsePlannerHooks> eclipsePlannerHooksPort{"planning/eclipse_planner/EclipsePlannerHooks",
                                                                 common::PortNeed::optional};

}  // namespace orvane::planning
