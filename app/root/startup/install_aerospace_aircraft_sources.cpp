#include "root/startup/install_aerospace_aircraft_sources.h"

#include "aerospace/aircraft/aircraft_catalogue_hosts.h"
#include "aerospace/aircraft/aircraft_user_sources.h"
#include "aerospace/aircraft/core/built_in_aircraft_catalogue.h"
#include "platform/core/preferences.h"
#include "user_data/aircraft_catalogue/aircraft_source_catalogue_holder.h"

namespace orvane::root {

void installAerospaceAircraftSources() {
  const platform::Preferences& store = platform::Preferences::instance();
  user_data::aircraftSourceCatalogue().publish(aerospace::builtInAircraftCatalogue(aerospace::aircraftCatalogueHosts(store)));
  aerospace::loadAircraftUserSources(&store);
}

}  // namespace orvane::root
