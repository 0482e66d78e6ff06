#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

#include "common/state/core/port_registry.h"

namespace orvane::aerospace {

// What an aircraft intercept needs of the mount session: stopping the
// mount's Go To slew and its motion. Without a mount session no intercept can
// move a mount, so a stop has nothing to halt.
struct AircraftInterceptMountPort {
  // Stops a running Go To and completes once it has stopped.
  std::function<QCoro::Task<>()> stopGoTo{};
  // Stops the mount's motion (pending work, status timer, the driver).
  std::function<QCoro::Task<>()> stopMountMotion{};
};
inline common::Port<AircraftInterceptMountPort> aircraftInterceptMountPort{
    "aerospace/aircraft/AircraftInterceptMountPort", common::PortNeed::optional};

// What stopping every live aircraft display needs of the viewfinder: its
// aircraft overlay switched off (saved and announced) when it is not off.
// Without a viewfinder there is no such overlay to switch off.
struct LiveAircraftStopPort {
  std::function<void()> switchOffViewfinderAircraftOverlay{};
};
inline common::Port<LiveAircraftStopPort> liveAircraftStopPort{"aerospace/aircraft/LiveAircraftStopPort",
                                                              common::PortNeed::optional};

}  // namespace orvane::aerospace
