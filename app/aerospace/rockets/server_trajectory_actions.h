#pragma once

#include <qcoro/qcorotask.h>

#include "aerospace/rockets/core/rocket_launch.h"

namespace orvane::aerospace {

// The backend function that stores, replaces or removes a launch's record.
inline constexpr const char* kSetRocketLaunchParamsFunction = "orvaneSetRocketLaunchParams";

// Publishes this device's tracks and heading of the launch for every user,
// then refreshes the launch's server records past the cache. Fails with the
// backend's error (a caller without staff rights is refused there).
QCoro::Task<> publishLaunchTrajectory(RocketLaunch launch);
// Removes the launch's server record, then refreshes it the same way.
QCoro::Task<> removeLaunchTrajectory(RocketLaunch launch);

}  // namespace orvane::aerospace
