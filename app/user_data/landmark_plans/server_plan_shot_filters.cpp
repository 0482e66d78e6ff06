/*
 * Narrows a list of landmark shots to those passing the chosen filters and sorts what is left.
 * Each item runs through the checks in turn and is dropped at the first one it fails; an unset
 * filter lets it through. The input list stays unchanged, as the kept items are copied.
 */
#include "user_data/landmark_plans/server_plan_shot_filters.h"

#include <algorithm>
#include <cmath>

#include "astronomy/time_zones/services/place_time_zones.h"

namespace orvane::user_data {
namespace {

int hourAtCamera(const ServerPlanShotItem& item) {
  const astro::PlaceZone zone{astro::lookupTimeZoneId(item.plan.cameraLat, item.plan.cameraLng)};
  return zone.makeZonedDateTime(item.shot.time.millisecondsSinceEpoch()).wallClock().hour;
}

}  // namespace

std::vector<ServerPlanShotItem> filterServerPlanShots(const std::vector<ServerPlanShotItem>& items,
                                                      const ServerPlanShotFilters& filters) {
  const std::vector<common::SkyMoonPhaseFilter> phases(filters.phases.begin(), filters.phases.end());
  const std::vector<common::SkyTimeFilter> light(filters.light.begin(), filters.light.end());
  const double least = planQualityMinimum(filters.quality);
  std::vector<ServerPlanShotItem> kept;
  for (const ServerPlanShotItem& item : items) {
    if (!matchesBodyEvent(filters.bodyEvent, item.shot)) continue;
    // A plan with an unknown (NaN) distance is dropped only once a limit is set.
    if (filters.subjectDistanceMetres > 0 &&
        (std::isnan(item.plan.distance) || item.plan.distance > filters.subjectDistanceMetres)) {
      continue;
    }
    // Written as a negated >= so that a NaN quality fails too.
    if (!(item.shot.quality >= least)) continue;
    // Choosing a phase also drops every shot that isn't of the Moon.
    if (!phases.empty() && (item.shot.body != ServerPlanBody::moon ||
                            !common::passesPhaseFilters(phases, item.shot.moonPhaseAngle, 0))) {
      continue;
    }
    // Last, so the zone lookup runs only for items that passed the rest.
    if (!light.empty() && !common::passesTimeFilters(light, hourAtCamera(item), item.shot.sunAltitude)) continue;
    kept.push_back(item);
  }
  // Stable, so items that tie keep their input order.
  std::stable_sort(kept.begin(), kept.end(), [&](const ServerPlanShotItem& a, const ServerPlanShotItem& b) {
    return serverPlanShotBefore(a, b, filters.sort);
  });
  return kept;
}

bool serverPlanShotFiltersActive(const ServerPlanShotFilters& filters) {
  return filters.subjectDistanceMetres > 0 || filters.quality != PlanQuality::any ||
         filters.bodyEvent != PlanBodyEvent::all || !filters.light.empty() || !filters.phases.empty();
}

}  // namespace orvane::user_data
