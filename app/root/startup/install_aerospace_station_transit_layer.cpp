/*
 * Gives the overlay selection watcher its view of the app's selections, and the station transit
 * code its controls over the viewfinder, the camera aim and the time slider. The watcher is set up
 * by a step of the post-first-frame bootstrap, while the port is filled at once. Both sides go
 * through the same shared overlay preferences, so a change made by one is seen by the other.
 */
#include "root/startup/install_aerospace_station_transit_layer.h"

#include <memory>
#include <optional>

#include "aerospace/station_transits/ports.h"
#include "aerospace/station_transits/station_pass_map_focus.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "home/date_time/time_slider_state.h"
#include "home/shell/overlay_selection_watcher.h"
#include "home/timers/post_first_frame_bootstrap.h"
#include "map/overlays/controller/pin_following_place.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/overlays/viewfinder_satellite_revision.h"

namespace orvane::root {

namespace {

// The watcher's view of the selections: the viewfinder, the selected
// aircraft, the pass on the map and the first published transit.
home::OverlaySelectionWatcher::Sources overlaySelectionSources() {
  // The lambdas capture nothing and read the shared values on each call. A selection read here
  // should also be in the watched list, or its changes would go unnoticed until another one
  // changes.
  return {
      .viewfinderShown = [] { return map::viewfinderModeActive().value(); },
      .aircraftId =
          [] {
            const auto& aircraft = map::selectedAircraft().value();
            return aircraft ? std::optional(aircraft->id) : std::nullopt;
          },
      .skyTargetKey =
          [] {
            // The local shared pointer keeps the path set alive while its first entry is read,
            // even if a new set is published meanwhile. A null pointer and an empty set both count
            // as no transit.
            const std::shared_ptr<const aerospace::TransitPathSet> paths = aerospace::stationTransitPaths().value();
            std::optional<home::SkyTargetSelection> transit;
            if (paths && !paths->entries.empty()) {
              const aerospace::TransitPathEntry& first = paths->entries.front();
              transit = home::SkyTargetSelection{first.baseName, first.prediction.time};
            }
            std::optional<home::SkyTargetSelection> pass;
            if (const auto& focused = aerospace::focusedStationPass().value()) {
              pass = home::SkyTargetSelection{focused->name, focused->time};
            }
            // The transit and the pass are both handed over, and either may be empty; the choice
            // between them is left to this function.
            return home::skyTargetKey(transit, pass);
          },
      .watched = {&map::viewfinderModeActive(), &map::selectedAircraft(), &aerospace::focusedStationPass(),
                  &aerospace::stationTransitPaths()},
      .showAircraftItem =
          [] {
            auto& overlays = viewfinder::OverlayPreferences::instance();
            // Turns the overlay on just from off, so a narrower mode the user has picked is not
            // widened to all.
            if (overlays.aircraftMode == viewfinder::AirplaneOverlayMode::off) {
              viewfinder::setAircraftOverlayMode(overlays, viewfinder::AirplaneOverlayMode::all);
            }
          },
      .showSatelliteItem =
          [] {
            auto& overlays = viewfinder::OverlayPreferences::instance();
            // The call flips the flag, so without the check a selection would hide stations that
            // are already shown.
            if (!overlays.showStations) viewfinder::toggleOverlayFlag(overlays, "stations");
          },
  };
}

}  // namespace

void installAerospaceStationTransitLayerPorts() {
  home::postFirstFrameAttachments()[home::PostFirstFrameStep::overlaySelectionWatcher] = [] {
    home::overlaySelectionWatcher(overlaySelectionSources());
  };

  aerospace::stationTransitViewfinderPort.fill(aerospace::StationTransitViewfinderPort{
      .stationsOverlayOn = [] { return viewfinder::OverlayPreferences::instance().showStations; },
      .toggleStationsOverlay =
          [] { viewfinder::toggleOverlayFlag(viewfinder::OverlayPreferences::instance(), "stations"); },
      .bumpSatelliteRevision =
          [] {
            auto& revision = viewfinder::viewfinderSatelliteRevision();
            // The number itself carries no meaning; it changes on each call, say from 7 to 8, so
            // that watchers notice.
            revision.setValue(revision.value() + 1);
          },
      .aimViewfinderAt = [](double azimuthDeg, double altitudeDeg) -> QCoro::Task<> {
        // The pin is cleared after the aiming has finished; if the aiming throws, the pin stays
        // selected.
        co_await map::homeMapPinSettings().aimCameraAt(azimuthDeg, altitudeDeg);
        map::clearSelectedPin();
      },
      .setTimeScaleStep = [](double step) { home::TimeSliderState::instance().setTimeScaleStep(step); },
      .showRealisticBodies =
          []() -> std::function<void()> {
            auto& preferences = viewfinder::OverlayPreferences::instance();
            // Read before the mode is changed, because the returned function puts this value back,
            // whatever was set in between. Nested calls must be undone in reverse order: the
            // second one remembers realImage, so running its undo last would leave that mode on.
            const viewfinder::CelestialBodyMode before = preferences.celestialBodyMode;
            viewfinder::setCelestialBodyMode(preferences, viewfinder::CelestialBodyMode::realImage);
            return [before] { viewfinder::setCelestialBodyMode(viewfinder::OverlayPreferences::instance(), before); };
          },
  });
}

}  // namespace orvane::root
