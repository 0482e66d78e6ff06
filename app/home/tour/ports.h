#pragma once

#include <functional>

#include "common/state/core/port_registry.h"

namespace orvane::home {

// The units the date-time panel steps by.
enum class DateTimeUnit { year, month, day, hour, minute, second };

// The date-time panel's unit, which a tour to its rise and set times sets to
// day first, from the date-time panel. While it is empty that tour fails as
// not available.
struct TourDateTimePanelPort {
  // Stores the panel's unit and notifies when it changed.
  std::function<void(DateTimeUnit unit)> setDateTimeUnit{};
};
inline common::Port<TourDateTimePanelPort> tourDateTimePanelPort{"home/tour/TourDateTimePanelPort",
                                                                 common::PortNeed::optional};

}  // namespace orvane::home
