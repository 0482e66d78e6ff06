#include "root/startup/viewfinder_to_aerospace.h"

#include "aerospace/aircraft/ports.h"
#include "aerospace/station_transits/ports.h"
#include "aerospace/station_transits/station_transits_registration.h"
#include "home/date_time/time_slider_state.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/home_map_pins.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/overlays/viewfinder_satellite_revision.h"
#include "viewfinder/page/ui/embedded_sky_view.h"

namespace orvane::root {

void connectViewfinderToAerospace() {
  aerospace::liveAircraftStopPort.fill({.switchOffViewfinderAircraftOverlay = [] {
    viewfinder::OverlayPreferences& overlays = viewfinder::OverlayPreferences::instance();
    if (overlays.aircraftMode != viewfinder::AirplaneOverlayMode::off) {
      viewfinder::setAircraftOverlayMode(overlays, viewfinder::AirplaneOverlayMode::off);
    }
  }});

  // The station transit layer's viewfinder: its overlay items, its aim (the
  // camera turned through the map's pins) and the date-time panel's time
  // scale, which the home shell shows beside it.
  aerospace::stationTransitViewfinderPort.fill(aerospace::StationTransitViewfinderPort{
      .stationsOverlayOn = [] { return viewfinder::OverlayPreferences::instance().showStations; },
      .toggleStationsOverlay =
          [] { viewfinder::toggleOverlayFlag(viewfinder::OverlayPreferences::instance(), "stations"); },
      .bumpSatelliteRevision =
          [] {
            auto& revision = viewfinder::viewfinderSatelliteRevision();
            revision.setValue(revision.value() + 1);
          },
      .aimViewfinderAt = [](double azimuthDeg, double altitudeDeg) -> QCoro::Task<> {
        co_await map::homeMapPinSettings().aimCameraAt(azimuthDeg, altitudeDeg);
        map::clearSelectedPin();
      },
      .setTimeScaleStep = [](double step) { home::TimeSliderState::instance().setTimeScaleStep(step); },
      .showRealisticBodies =
          []() -> std::function<void()> {
            auto& preferences = viewfinder::OverlayPreferences::instance();
            const viewfinder::CelestialBodyMode before = preferences.celestialBodyMode;
            viewfinder::setCelestialBodyMode(preferences, viewfinder::CelestialBodyMode::realImage);
            return [before] { viewfinder::setCelestialBodyMode(viewfinder::OverlayPreferences::instance(), before); };
          },
  });

  // The station pages' framing previews: the viewfinder reduced to the sky,
  // aimed and keyed as each preview asks; with it the pass planner offers
  // its VR preview.
  aerospace::embeddedViewfinderPort.fill({.build = [](const aerospace::EmbeddedViewfinderRequest& request,
                                                      QWidget* parent) {
    return viewfinder::buildEmbeddedSkyView({.key = request.key,
                                             .location = request.location,
                                             .aim = viewfinder::EmbeddedSkyAim{.azimuthDegrees = request.azimuthDeg,
                                                                               .altitudeDegrees = request.altitudeDeg},
                                             .focalLengthMm = request.focalLengthMm,
                                             .persistBackground = request.persistBackground},
                                            parent);
  }});
  aerospace::offerPassShootPreview();
}

}  // namespace orvane::root
