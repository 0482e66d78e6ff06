#include "root/startup/viewfinder_to_aerospace.h"

#include "aerospace/aircraft/ports.h"
#include "viewfinder/overlays/overlay_preferences.h"

namespace orvane::root {

void connectViewfinderToAerospace() {
  aerospace::liveAircraftStopPort.fill({.switchOffViewfinderAircraftOverlay = [] {
    viewfinder::OverlayPreferences& overlays = viewfinder::OverlayPreferences::instance();
    if (overlays.aircraftMode != viewfinder::AirplaneOverlayMode::off) {
      viewfinder::setAircraftOverlayMode(overlays, viewfinder::AirplaneOverlayMode::off);
    }
  }});
}

}  // namespace orvane::root
