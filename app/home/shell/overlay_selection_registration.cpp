/*
 * Connects the process's overlay selection watcher to the live application state. It supplies
 * callbacks that read the current selections when asked, others that switch overlay items on, and
 * the notifiers to listen to. Registering only stores a step in the post-first-frame table; the
 * sources are built and the watcher is made when that step runs.
 */
#include "home/shell/overlay_selection_registration.h"

#include <memory>
#include <optional>

#include "aerospace/station_transits/station_pass_map_focus.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "home/shell/overlay_selection_watcher.h"
#include "home/timers/post_first_frame_bootstrap.h"
#include "map/overlays/controller/pin_following_place.h"
#include "map/selection/home_selection.h"
#include "viewfinder/overlays/overlay_preferences.h"

namespace orvane::home {

namespace {

// The watcher's view of the selections: the viewfinder, the selected
// aircraft, the pass on the map and the first published transit.
OverlaySelectionWatcher::Sources overlaySelectionSources() {
  return {
      .viewfinderShown = [] { return map::viewfinderModeActive().value(); },
      .aircraftId =
          [] {
            // Only the identifier is passed on, so a new value for the same aircraft compares
            // equal in the watcher and does not switch the item on again.
            const auto& aircraft = map::selectedAircraft().value();
            return aircraft ? std::optional(aircraft->id) : std::nullopt;
          },
      .skyTargetKey =
          [] {
            // The shared pointer is copied so that the entry referenced below stays alive even if
            // the notifier is given another set meanwhile.
            const std::shared_ptr<const aerospace::TransitPathSet> paths = aerospace::stationTransitPaths().value();
            std::optional<SkyTargetSelection> transit;
            // Only the front entry forms the key, so a change further down the list does not count
            // as a new target.
            if (paths && !paths->entries.empty()) {
              const aerospace::TransitPathEntry& first = paths->entries.front();
              transit = SkyTargetSelection{first.baseName, first.prediction.time};
            }
            std::optional<SkyTargetSelection> pass;
            if (const auto& focused = aerospace::focusedStationPass().value()) {
              pass = SkyTargetSelection{focused->name, focused->time};
            }
            return skyTargetKey(transit, pass);
          },
      .watched = {&map::viewfinderModeActive(), &map::selectedAircraft(), &aerospace::focusedStationPass(),
                  &aerospace::stationTransitPaths()},
      .showAircraftItem =
          [] {
            auto& overlays = viewfinder::OverlayPreferences::instance();
            // Only the off mode is replaced; another mode the user has chosen stays as it is.
            if (overlays.aircraftMode == viewfinder::AirplaneOverlayMode::off) {
              viewfinder::setAircraftOverlayMode(overlays, viewfinder::AirplaneOverlayMode::all);
            }
          },
      .showSatelliteItem =
          [] {
            auto& overlays = viewfinder::OverlayPreferences::instance();
            // The call is a toggle, so the test has to come first: without it, stations already
            // shown would be switched off.
            if (!overlays.showStations) viewfinder::toggleOverlayFlag(overlays, "stations");
          },
  };
}

}  // namespace

void registerOverlaySelectionWatcher() {
  postFirstFrameAttachments()[PostFirstFrameStep::overlaySelectionWatcher] = [] {
    overlaySelectionWatcher(overlaySelectionSources());
  };
}

}  // namespace orvane::home
