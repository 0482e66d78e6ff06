#pragma once

#include <cstdint>
#include <optional>

#include "astronomy/engine/eclipse_elements.h"
#include "base/message_lookup.h"
#include "planning/eclipse_planner/core/eclipse_exposure_keyframe.h"

namespace orvane::planning {

// The contacts of a solar eclipse at the planning place (ms).
struct SolarScheduleContacts {
  astro::EclipseKind kind = astro::EclipseKind::Partial;
  std::int64_t firstMs = 0;
  std::optional<std::int64_t> secondMs;
  std::int64_t greatestMs = 0;
  std::optional<std::int64_t> thirdMs;
  std::int64_t fourthMs = 0;
};

// The contacts of a lunar eclipse (ms): penumbral P1 and P4, umbral U1 to U4.
struct LunarScheduleContacts {
  std::int64_t penumbralBeginMs = 0;
  std::optional<std::int64_t> umbralBeginMs;
  std::optional<std::int64_t> totalBeginMs;
  std::int64_t greatestMs = 0;
  std::optional<std::int64_t> totalEndMs;
  std::optional<std::int64_t> umbralEndMs;
  std::int64_t penumbralEndMs = 0;
};

// The keyframes of one eclipse for the place, in time order, and the body's
// declination at greatest eclipse: solar when both are given, lunar, or no
// keyframes and declination 0 with neither. EVs include the extinction for
// the body's altitude and, in a solar eclipse's partial phases, the solar
// filter's stops.
EclipseExposureSchedule buildEclipseExposureSchedule(const base::MessageLookup& messages,
                                                     const std::optional<LunarScheduleContacts>& lunar,
                                                     const std::optional<SolarScheduleContacts>& solar,
                                                     double latitude, double longitude, double filterStops);

}  // namespace orvane::planning
