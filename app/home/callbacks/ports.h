#pragma once

#include <functional>

#include "common/state/core/port_registry.h"

namespace orvane::home {

// What the home screen's callbacks need of the date-time panel. While the
// member is empty there is no panel ticker to start.
struct HomeCallbacksPort {
  // Makes sure the date-time panel's one-second ticker runs.
  std::function<void()> startSecondTicker{};
};
inline common::Port<HomeCallbacksPort> homeCallbacksPort{"home/callbacks/HomeCallbacksPort",
                                                         common::PortNeed::optional};

}  // namespace orvane::home
