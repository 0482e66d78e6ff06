#include "common/context/planning_place.h"

#include <cmath>

#include "common/context/location_service.h"
#include "common/context/planning_context.h"

namespace orvane::common::inline context {

namespace {

bool& homeScreenStateCreated() {
  static bool created = false;
  return created;
}

}  // namespace

double currentLatitude() {
  const std::optional<GeoPoint>& place = PlanningContext::instance().place().value();
  return place ? place->latitude : LocationService::instance().deviceLatitude;
}

double currentLongitude() {
  const std::optional<GeoPoint>& place = PlanningContext::instance().place().value();
  return place ? place->longitude : LocationService::instance().deviceLongitude;
}

double readReferenceLatitude() { return homeScreenStateCreated() ? currentLatitude() : 0; }

double readReferenceLongitude() { return homeScreenStateCreated() ? currentLongitude() : 0; }

void markHomeScreenStateCreated() { homeScreenStateCreated() = true; }

bool isHomeScreenStateCreated() { return homeScreenStateCreated(); }

void forgetHomeScreenStateForTesting() { homeScreenStateCreated() = false; }

}  // namespace orvane::common::context
