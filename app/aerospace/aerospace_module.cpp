/*
 * Gathers the registrations of the aerospace area behind two functions, one for its services and
 * map ports and one for its pages, so that the application needs no header of the single parts.
 */
#include "aerospace/aerospace_module.h"

#include "aerospace/aerospace_legend.h"
#include "aerospace/aerospace_map_layers.h"
#include "aerospace/aircraft/aircraft_registration.h"
#include "aerospace/aircraft/aircraft_sources_registration.h"
#include "aerospace/corridors/corridors_registration.h"
#include "aerospace/rockets/rocket_transit_map_layer.h"
#include "aerospace/rockets/rockets_registration.h"
#include "aerospace/satellites/satellites_registration.h"
#include "aerospace/station_transits/station_transits_registration.h"
#include "aerospace/track_corridor_registration.h"
#include "aerospace/ui/routes.h"

namespace orvane::aerospace {

// Only forwards to the area's route list; a new page is added there, not here.
void registerAerospaceAreaRoutes(platform::ui::RouteRegistry& registry) { registerAerospaceRoutes(registry); }

void registerAerospaceModule() {
  registerAircraft();
  registerAircraftSources();
  registerCorridors();
  registerSatellites();
  registerStationTransits();
  registerRockets();
  registerRocketTransitMapLayer();
  registerAerospaceLegend();
  registerAerospaceMapLayers();
  registerTrackCorridor();
}

}  // namespace orvane::aerospace
