#include "root/startup/home_to_aerospace.h"

#include "aerospace/satellites/ports.h"
#include "home/shell/home_page_slot.h"

namespace orvane::root {

void connectHomeToAerospace() {
  aerospace::satelliteHomePort.fill(
      aerospace::SatelliteHomePort{.homePageExists = [] { return home::currentHomePage() != nullptr; }});
}

}  // namespace orvane::root
