#pragma once

#include <functional>

#include "common/state/core/port_registry.h"
#include "platform/core/listenable.h"

namespace orvane::map {

// What the day-night layer needs of the application root. While the member
// is empty the layer follows only the planning clock.
struct DayNightClockPort {
  // The live clock's tick, bumped every second while the planning time
  // follows now.
  std::function<platform::Listenable*()> liveClockTick{};
};
inline common::Port<DayNightClockPort> dayNightClockPort{"map/overlays/day_night/DayNightClockPort",
                                                         common::PortNeed::optional};

}  // namespace orvane::map
