#include "home/home_module.h"

#include "home/location/location_registration.h"
#include "home/page/home_selection_registration.h"
#include "home/search/geocoders/geocoders_registration.h"
#include "home/status/map_status_registration.h"

namespace orvane::home {

void registerHomeModule() {
  registerGeocoders();
  registerLocationServices();
  registerHomeSelection();
  registerMapStatus();
}

}  // namespace orvane::home
