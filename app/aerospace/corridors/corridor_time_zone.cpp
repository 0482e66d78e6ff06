#include "aerospace/corridors/corridor_time_zone.h"

#include <exception>
#include <string>

#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "astronomy/time_zones/time_zone_name_lookup.h"
#include "platform/core/log.h"
#include "platform/core/qt_zone_rules.h"

namespace orvane::aerospace {

std::shared_ptr<const base::IanaZone> corridorTimeZone() {
  const std::optional<common::GeoPoint>& observer = AircraftCorridorController::instance().observer();
  if (!observer) return nullptr;
  const std::optional<std::string_view> name = astro::offlineTimeZoneAt(observer->latitude, observer->longitude);
  if (!name) return nullptr;
  try {
    return platform::systemZoneRules()->findZone(*name);
  } catch (const base::ZoneRulesError& error) {
    platform::logLine("[aircraft corridors] time zone " + std::string(*name) + " not resolved: " + error.what());
    return nullptr;
  }
}

}  // namespace orvane::aerospace
