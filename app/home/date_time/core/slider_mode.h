#pragma once

#include <cstddef>

namespace orvane::home {

// The time unit of the date-time panel's time strip. The first three are the
// time-of-day modes (a continuous time axis), the others the calendar modes
// (the strip moves in whole units).
enum class SliderMode { second, minute, hour, day, month, year };

inline constexpr std::size_t kSliderModeCount = 6;

inline constexpr bool isCalendarMode(SliderMode mode) {
  return mode == SliderMode::day || mode == SliderMode::month || mode == SliderMode::year;
}

}  // namespace orvane::home
