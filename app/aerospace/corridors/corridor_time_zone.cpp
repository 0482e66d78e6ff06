/*
 * Finds an observer's time zone from its coordinates. The overload without arguments passes on the
 * controller's present observer, so a missing point gives null through either one.
 */
#include "aerospace/corridors/corridor_time_zone.h"

#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "astronomy/time_zones/services/place_time_zones.h"

namespace orvane::aerospace {

std::shared_ptr<const base::IanaZone> corridorTimeZone(const std::optional<common::GeoPoint>& storedObserver) {
  if (!storedObserver) return nullptr;
  return astro::lookupTimeZoneId(storedObserver->latitude, storedObserver->longitude);
}

std::shared_ptr<const base::IanaZone> corridorTimeZone() {
  return corridorTimeZone(AircraftCorridorController::instance().observer());
}

}  // namespace orvane::aerospace
