#pragma once

#include <functional>

#include "common/state/core/port_registry.h"

namespace orvane::home {

// The units the date-time panel steps by.
enum class DateTimeUnit { year, month, day, hour, minute, second };

// The date-time panel's settings that a tour to one of its features resets
// first, from the date-time panel. While a member is empty that tour fails
// as not available.
struct TourDateTimePanelPort {
  // Clamps to [0, 1], stores and notifies when it changed.
  std::function<void(double position)> setTimeSliderPosition{};
  // Clamps to [0, 4], stores and notifies when it changed.
  std::function<void(int step)> setTimeScaleStep{};
  // Stores the panel's unit and notifies when it changed.
  std::function<void(DateTimeUnit unit)> setDateTimeUnit{};
};
inline common::Port<TourDateTimePanelPort> tourDateTimePanelPort{"home/tour/TourDateTimePanelPort",
                                                                 common::PortNeed::optional};

}  // namespace orvane::home
