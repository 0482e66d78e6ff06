#include "weather/bodies/small_body_horizontal.h"

#include "astronomy/engine/horizontal_frame.h"
#include "base/zoned_date_time.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"

namespace orvane::weather {

base::DateTime smallBodyListInstant() { return common::PlanningContext::instance().currentPlanningTime().toUtc(); }

std::optional<HorizontalAngles> smallBodyHorizontal(const SmallBodyPosition& position) {
  common::PlanningContext& context = common::PlanningContext::instance();
  if (!context.hasSkyPlace()) return std::nullopt;
  const auto [azimuth, altitude] =
      astro::horizontalFromEquatorial(base::ZonedDateTime(smallBodyListInstant()), position.declination,
                                      common::currentLatitude(), common::currentLongitude(), position.rightAscension);
  return HorizontalAngles{azimuth, altitude};
}

}  // namespace orvane::weather
