/*
 * Binds the finder's sources to the application's controller, account, camera pin and elevation
 * lookup. The lambdas fetch their object on each call, so they read the value of that moment, not
 * of the time the sources were built. The elevation limit and the search entry keep their member
 * defaults.
 */
#include "aerospace/corridors/transit_site_finder_sources.h"

#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "aerospace/corridors/core/corridor_records.h"
#include "aerospace/corridors/corridor_time_zone.h"
#include "geodata/elevation/elevation_grids.h"
#include "map/pins/home_map_pins.h"
#include "user_data/account/account_service.h"

namespace orvane::aerospace {

TransitSiteFinderSources defaultTransitSiteFinderSources() {
  TransitSiteFinderSources sources;
  sources.staffToolsEnabled = [] { return AircraftCorridorController::instance().staffToolsEnabled(); };
  sources.siteResult = [] { return AircraftCorridorController::instance().siteResult(); };
  sources.storedObserver = [] { return AircraftCorridorController::instance().observer(); };
  sources.groundElevationM = [] { return AircraftCorridorController::instance().groundElevationM(); };
  sources.cameraPin = [] { return map::pinLocationNotifier(map::HomeMapPinKind::camera).value(); };
  // Wrapped in a lambda because corridorTimeZone is overloaded, and its bare name could not be
  // assigned to a std::function.
  sources.corridorTimeZone = [] { return corridorTimeZone(); };
  sources.lookupGroundElevation = &geodata::lookupGroundElevation;
  // The handle goes back to the caller, who must keep it for as long as the calls are wanted.
  sources.listenToAccount = [](std::function<void()> listener) {
    return user_data::accountService().listeners().addListener(std::move(listener));
  };
  sources.listenToController = [](std::function<void()> listener) {
    return AircraftCorridorController::instance().addListener(std::move(listener));
  };
  sources.listenToCameraPin = [](std::function<void()> listener) {
    return map::pinLocationNotifier(map::HomeMapPinKind::camera).addListener(std::move(listener));
  };
  return sources;
}

}  // namespace orvane::aerospace
