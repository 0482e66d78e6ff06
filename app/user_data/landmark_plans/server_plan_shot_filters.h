#pragma once

#include <set>
#include <vector>

#include "common/sky/sky_time_filters.h"
#include "user_data/landmark_plans/core/server_plan_groups.h"

namespace orvane::user_data {

// The filters of a landmark's shots page.
struct ServerPlanShotFilters {
  PlanBodyEvent bodyEvent = PlanBodyEvent::all;
  // The largest camera-to-subject distance, metres; 0 for none.
  double subjectDistanceMetres = 0;
  PlanQuality quality = PlanQuality::any;
  std::set<common::SkyMoonPhaseFilter> phases{};
  std::set<common::SkyTimeFilter> light{};
  ServerPlanSort sort = ServerPlanSort::time;
};

// The items that pass the filters, in the filters' order: of the body and
// event; with a subject no farther than the limit; of at least the quality;
// Moon shots of a chosen phase when phases are chosen; in the chosen light,
// the hour read in the zone of the plan's camera (the device's without one).
std::vector<ServerPlanShotItem> filterServerPlanShots(const std::vector<ServerPlanShotItem>& items,
                                                      const ServerPlanShotFilters& filters);

// Whether any filter differs from its default (the sort does not count).
bool serverPlanShotFiltersActive(const ServerPlanShotFilters& filters);

}  // namespace orvane::user_data
