#pragma once

#include <functional>
#include <optional>

#include "platform/core/listener_handle.h"

namespace orvane::planning {

// The viewing direction of the 3D view while an aim sheet is open: its
// elevation and heading (degrees), a way to hear of elevation changes, and
// the release that stops the source following the view.
struct AimSource {
  std::function<double()> elevation;
  std::function<double()> heading;
  std::function<platform::ListenerHandle(std::function<void()>)> listenToElevation;
  std::function<void()> release;
};

// Filled at start-up; while empty the measure pages offer no aim and the aim
// sheet answers none at once.
using AimSourceHook = std::function<std::optional<AimSource>()>;
AimSourceHook& measureAimSourceHook();

}  // namespace orvane::planning
