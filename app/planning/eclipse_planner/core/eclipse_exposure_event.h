#pragma once

#include <string>
#include <string_view>

#include "base/message_lookup.h"

namespace orvane::planning {

// The contact events of a solar eclipse that carry an exposure label.
enum class SolarEclipseExposureEvent {
  partialBegin,
  partialGreatest,
  partialEnd,
  totalBegin,
  totalGreatest,
  totalEnd,
  annularBegin,
  annularGreatest,
  annularEnd,
};

// The contact events of a lunar eclipse that carry an exposure label.
enum class LunarEclipseExposureEvent {
  penumbralBegin,
  penumbralGreatest,
  penumbralEnd,
  partialBegin,
  partialGreatest,
  partialEnd,
  totalBegin,
  totalGreatest,
  totalEnd,
};

// The message key of each event's label ("eclipse_exposure_event_solar_partial_begin" …).
std::string_view solarEventLabelKey(SolarEclipseExposureEvent event);
std::string_view lunarEventLabelKey(LunarEclipseExposureEvent event);

std::string solarEventLabel(const base::MessageLookup& messages, SolarEclipseExposureEvent event);
std::string lunarEventLabel(const base::MessageLookup& messages, LunarEclipseExposureEvent event);

}  // namespace orvane::planning
