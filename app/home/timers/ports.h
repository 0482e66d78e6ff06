#pragma once

#include <functional>

#include "common/state/core/port_registry.h"

namespace orvane::home {

// What the one-second tick needs of the home map overlays. While the member
// is empty no overlay follows the current time and a new minute refreshes
// only the sky positions.
struct SecondTickOverlayPort {
  // Refreshes every registered overlay that follows the current time and is
  // due, then notifies their registry.
  std::function<void()> refreshClockFollowers{};
};
inline common::Port<SecondTickOverlayPort> secondTickOverlayPort{"home/timers/SecondTickOverlayPort",
                                                                 common::PortNeed::optional};

}  // namespace orvane::home
