#include "home/home_module.h"

#include "home/date_time/ephemeris_page_registration.h"
#include "home/search/sky_objects/sky_object_search_registration.h"
#include "home/status/status_registration.h"

namespace orvane::home {

void registerHomeModule() {
  registerStatusSync();
  registerEphemerisPage();
  registerSkyObjectSearchCatalogue();
}

}  // namespace orvane::home
