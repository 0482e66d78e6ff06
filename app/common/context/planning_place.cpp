#include "common/context/planning_place.h"

#include <cmath>

#include "astronomy/time_zones/services/time_zone_confirmation.h"
#include "common/context/location_service.h"
#include "common/context/planning_clock.h"
#include "common/context/sky_body_positions.h"
#include "common/context/sun_event_timeline.h"
#include "platform/core/async.h"

namespace orvane::common::inline context {

namespace {

bool& homeScreenStateCreated() {
  static bool created = false;
  return created;
}

QCoro::Task<> confirmZoneThenRefresh(double latitude, double longitude) {
  const bool changed = co_await astro::confirmTimeZoneAt(latitude, longitude);
  if (changed) onTimeZoneConfirmed();
}

}  // namespace

platform::ValueNotifier<std::optional<GeoPoint>>& planningPlaceNotifier() {
  static auto* notifier = new platform::ValueNotifier<std::optional<GeoPoint>>(std::nullopt);
  return *notifier;
}

bool isValidLatLng(const std::optional<GeoPoint>& point) {
  if (!point || !std::isfinite(point->latitude) || !std::isfinite(point->longitude)) return false;
  return std::abs(point->latitude) <= 90 && std::abs(point->longitude) <= 180;
}

void setPlanningLocation(const GeoPoint& point) {
  if (!isValidLatLng(point)) return;
  resetSkyBrightness(LocationService::instance());
  planningPlaceNotifier().setValue(point);
  movePlanningContextTo(point.latitude, point.longitude, true);
}

void movePlanningContextTo(double latitude, double longitude, bool confirmDisplayZone) {
  SkyBodyPositions& positions = SkyBodyPositions::instance();
  positions.setLocation(latitude, longitude);
  if (confirmDisplayZone) startDisplayZoneConfirmation(latitude, longitude);
  // Not awaited: a failing refresh loop reports itself.
  static_cast<void>(requestSkyBodyRefresh(positions));

  SunEventTimeline& timeline = SunEventTimeline::instance();
  timeline.setLocation(latitude, longitude);
  setTimelineDate(timeline, currentPlanningTime());
  platform::runDetached(recomputeSunEventTimeline(timeline, true));
}

void startDisplayZoneConfirmation(double latitude, double longitude) {
  platform::runDetached(confirmZoneThenRefresh(latitude, longitude));
}

void onTimeZoneConfirmed() {
  static_cast<void>(requestSkyBodyRefresh(SkyBodyPositions::instance()));
  SunEventTimeline& timeline = SunEventTimeline::instance();
  setTimelineDate(timeline, currentPlanningTime());
  platform::runDetached(recomputeSunEventTimeline(timeline, true));
}

double currentLatitude() {
  const std::optional<GeoPoint>& place = planningPlaceNotifier().value();
  return place ? place->latitude : LocationService::instance().deviceLatitude;
}

double currentLongitude() {
  const std::optional<GeoPoint>& place = planningPlaceNotifier().value();
  return place ? place->longitude : LocationService::instance().deviceLongitude;
}

double readReferenceLatitude() { return homeScreenStateCreated() ? currentLatitude() : 0; }

double readReferenceLongitude() { return homeScreenStateCreated() ? currentLongitude() : 0; }

void markHomeScreenStateCreated() { homeScreenStateCreated() = true; }

}  // namespace orvane::common::context
