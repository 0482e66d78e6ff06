#include "root/startup/install_aerospace_station_transit_layer.h"

#include <QPointer>
#include <QWidget>
#include <memory>

#include "aerospace/station_transits/core/station_transit_view.h"
#include "aerospace/station_transits/ports.h"
#include "aerospace/station_transits/station_pass_map_focus.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "aerospace/station_transits/station_transit_layer.h"
#include "common/context/planning_place.h"
#include "home/date_time/time_slider_state.h"
#include "home/shell/overlay_selection_watcher.h"
#include "home/timers/post_first_frame_bootstrap.h"
#include "map/overlays/controller/pin_following_place.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/ports.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_controller.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/overlays/viewfinder_satellite_revision.h"

namespace orvane::root {

namespace {

// The one layer of the run, made by the post-first-frame bootstrap.
std::unique_ptr<aerospace::StationTransitLayer>& stationTransitLayer() {
  static std::unique_ptr<aerospace::StationTransitLayer> layer;
  return layer;
}

// Hands the layer to the transits page and the pins, then starts it.
void installStationTransitLayer(aerospace::StationTransitLayer& layer) {
  auto& map = map::HomeMapController::instance();
  aerospace::stationTransitLayerPort.fill(aerospace::StationTransitLayerHooks{
      .stationTransitsMapHosted = true,
      .transitMapCentreHook =
          [&map] {
            const std::optional<common::GeoPoint> target = map.camera().currentCameraTarget();
            const std::optional<common::GeoPoint> location =
                common::isHomeScreenStateCreated()
                    ? std::optional(common::GeoPoint{common::currentLatitude(), common::currentLongitude()})
                    : std::nullopt;
            const common::GeoPoint place = aerospace::stationPlanningPlace(target, location);
            return aerospace::LatLngPair{place.latitude, place.longitude};
          },
      .transitMapChangeNotifier = &map.camera().idleRevisionChanges(),
      .transitPreviewHook =
          [&layer](const QWidget* view, aerospace::TransitPathSet set, int index) {
            return layer.previewTransitInViewfinder(QPointer<const QWidget>(view), std::move(set), index);
          },
  });
  layer.attachListeners();
}

// The watcher's view of the selections: the viewfinder, the selected
// aircraft, the pass on the map and the first published transit.
home::OverlaySelectionWatcher::Sources overlaySelectionSources() {
  return {
      .viewfinderShown = [] { return map::viewfinderModeActive().value(); },
      .aircraftId =
          [] {
            const auto& aircraft = map::selectedAircraft().value();
            return aircraft ? std::optional(aircraft->id) : std::nullopt;
          },
      .skyTargetKey =
          [] {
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
            return home::skyTargetKey(transit, pass);
          },
      .watched = {&map::viewfinderModeActive(), &map::selectedAircraft(), &aerospace::focusedStationPass(),
                  &aerospace::stationTransitPaths()},
      .showAircraftItem =
          [] {
            auto& overlays = viewfinder::OverlayPreferences::instance();
            if (overlays.aircraftMode == viewfinder::AirplaneOverlayMode::off) {
              viewfinder::setAircraftOverlayMode(overlays, viewfinder::AirplaneOverlayMode::all);
            }
          },
      .showSatelliteItem =
          [] {
            auto& overlays = viewfinder::OverlayPreferences::instance();
            if (!overlays.showStations) viewfinder::toggleOverlayFlag(overlays, "stations");
          },
  };
}

}  // namespace

void installAerospaceStationTransitLayerPorts() {
  home::PostFirstFrameAttachments& attachments = home::postFirstFrameAttachments();
  attachments[home::PostFirstFrameStep::stationTransitLayer] = [] {
    if (stationTransitLayer()) return;
    stationTransitLayer() = std::make_unique<aerospace::StationTransitLayer>(map::HomeMapController::instance());
    installStationTransitLayer(*stationTransitLayer());
  };
  attachments[home::PostFirstFrameStep::overlaySelectionWatcher] = [] {
    home::overlaySelectionWatcher(overlaySelectionSources());
  };

  // The camera pin offers each placement to the layer first.
  map::PinPlacementPort pins = map::pinPlacementPort.get();
  pins.snapCameraToTransit = [before = pins.snapCameraToTransit](common::GeoPoint camera) {
    if (stationTransitLayer() && stationTransitLayer()->handleStationTransitPick(camera)) return true;
    return before && before(camera);
  };
  map::pinPlacementPort.fill(std::move(pins));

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
}

}  // namespace orvane::root
