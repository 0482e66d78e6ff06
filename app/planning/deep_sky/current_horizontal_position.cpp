/*
 * Converts a J2000 point to altitude and azimuth, reading the planning time and place anew on each
 * call.
 */
#include "planning/deep_sky/current_horizontal_position.h"

#include "astronomy/engine/horizontal_frame.h"
#include "base/zoned_date_time.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"

namespace orvane::planning {

std::optional<astro::AltAz> currentHorizontalPosition(double raDegrees, double declination) {
  // Must come before the planning context is touched, so that an early call simply gets no
  // position.
  if (!common::isHomeScreenStateCreated()) return std::nullopt;
  const base::DateTime time = common::PlanningContext::instance().currentPlanningTime();
  const auto [azimuth, altitude] =
      astro::horizontalFromEquatorial(base::ZonedDateTime::fromMillisecondsSinceEpoch(time.millisecondsSinceEpoch()),
                                      declination, common::currentLatitude(), common::currentLongitude(), raDegrees);
  // The conversion gives azimuth first, while AltAz is filled altitude first.
  return astro::AltAz{altitude, azimuth};
}

std::optional<astro::AltAz> currentHorizontalPosition(const common::DeepSkyObject& object) {
  return currentHorizontalPosition(object.raDeg, object.decDeg);
}

}  // namespace orvane::planning
