/*
 * Connects the satellite, aircraft and station transit layers to the home map. The layers are only
 * described to the registry here; its create callbacks build them later, and from then on the port
 * callbacks find them through each layer class's onMaps(). Switches reach the layers on all maps,
 * while the transit preview and the camera pin use the first station transit layer. The layers are
 * registered once per process, but the ports are filled on each call.
 */
#include "aerospace/aerospace_map_layers.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "aerospace/aircraft/live_aircraft_map_layer.h"
#include "aerospace/aircraft/stop_all_live_aircraft_data.h"
#include "aerospace/satellites/live_satellite_map_layer.h"
#include "aerospace/station_transits/core/station_transit_view.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "aerospace/station_transits/station_transit_map_layer.h"
#include "common/context/planning_place.h"
#include "map/pins/ports.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_layer_registry.h"
#include "map/surface/ports.h"

namespace orvane::aerospace {
namespace {

// The order among the layers made after the first frame.
constexpr int kStationTransitsOrder = 10;
constexpr int kLiveSatellitesOrder = 20;
constexpr int kLiveAircraftOrder = 30;

// Each entry pairs a unique key with a recipe for the layer. The three order values, 10, 20 and
// 30, leave room to put another layer in between without renumbering.
void registerLayers() {
  map::MapLayerRegistry& registry = map::MapLayerRegistry::instance();
  map::HomeMapLayerFlags& flags = map::homeMapLayerFlags();
  // Layers of the run: they write into the process's map items, which every map draws.
  registry.add({.key = "station_transits",
                .place = map::MapLayerPlace::afterFirstFrame,
                .order = kStationTransitsOrder,
                .create = [](const map::MapLayerSetup&) -> std::unique_ptr<map::MapLayer> {
                  // The shared map items and camera are looked up when the layer is made, not when
                  // it is registered. This entry has no toggle, unlike the two below.
                  return std::make_unique<StationTransitMapLayer>(map::homeMapItems(), map::homeMapCamera());
                }});
  registry.add({.key = "live_satellites",
                .place = map::MapLayerPlace::afterFirstFrame,
                .order = kLiveSatellitesOrder,
                .create = [](const map::MapLayerSetup&) -> std::unique_ptr<map::MapLayer> {
                  return std::make_unique<LiveSatelliteMapLayer>(map::homeMapItems(), map::homeMapCamera());
                },
                .toggle = &flags.liveSatellites});
  // The toggle is the address of a member of the shared flags, so those flags must live as long as
  // the registry entry.
  registry.add({.key = "live_aircraft",
                .place = map::MapLayerPlace::afterFirstFrame,
                .order = kLiveAircraftOrder,
                .create = [](const map::MapLayerSetup&) -> std::unique_ptr<map::MapLayer> {
                  return std::make_unique<LiveAircraftMapLayer>(map::homeMapItems(), map::homeMapCamera());
                },
                .toggle = &flags.liveAirplanes});
}

// Reads the port's present content, replaces three callbacks and writes the whole back, so members
// filled by others are kept. Filling it with a new port object would lose them.
void fillLayerSwitches() {
  map::MapLayerFeaturesPort features = map::mapLayerFeaturesPort.get();
  // Before the first frame there are no layers yet; each reads its switch when made.
  features.configureLiveSatelliteLayer = [](std::optional<bool> focusDemand, std::optional<bool> overlayDemand) {
    for (LiveSatelliteMapLayer* layer : LiveSatelliteMapLayer::onMaps()) {
      // An absent demand means no change, so a call that only carries a focus demand leaves the
      // layer's switch alone. With an overlay demand the switch is applied before the layer is
      // configured.
      if (overlayDemand) layer->applySwitch(*overlayDemand);
      layer->layer().configure(focusDemand, overlayDemand);
    }
  };
  features.setLiveAircraftLayerEnabled = [](bool on) {
    for (LiveAircraftMapLayer* layer : LiveAircraftMapLayer::onMaps()) layer->applySwitch(on);
  };
  // Closing the live aircraft rows of the legend stops every live aircraft
  // display, the transit watch with them.
  features.dismissAircraftLayer = [] { stopAllLiveAircraftData(); };
  map::mapLayerFeaturesPort.fill(std::move(features));
}

void fillStationTransitHooks() {
  // The hooks below outlive this function and hold a reference to the camera, so it must be the
  // process-wide one and never a local copy.
  map::HomeMapCamera& camera = map::homeMapCamera();
  stationTransitLayerPort.fill(StationTransitLayerHooks{
      .stationTransitsMapHosted = true,
      .transitMapCentreHook =
          [&camera] {
            const std::optional<common::GeoPoint> target = camera.currentCameraTarget();
            // The current coordinates are only read once the home screen state exists; before that
            // the location counts as unknown and the choice rests on the camera target.
            const std::optional<common::GeoPoint> location =
                common::isHomeScreenStateCreated()
                    ? std::optional(common::GeoPoint{common::currentLatitude(), common::currentLongitude()})
                    : std::nullopt;
            // Either argument may be absent; the helper settles on one place, so the hook can
            // return a coordinate pair in every case.
            const common::GeoPoint place = stationPlanningPlace(target, location);
            return LatLngPair{place.latitude, place.longitude};
          },
      .transitMapChangeNotifier = &camera.idleRevisionChanges(),
      .transitPreviewHook = [](const QWidget* view, TransitPathSet set, int index) -> QCoro::Task<> {
        const auto& layers = StationTransitMapLayer::onMaps();
        // With no map open there is nothing to preview on, and the task ends at once.
        if (layers.empty()) co_return;
        // The preview is awaited, and the view may be destroyed meanwhile. A QPointer turns null
        // in that case where a raw pointer would dangle.
        co_await layers.front()->layer().previewTransitInViewfinder(QPointer<const QWidget>(view), std::move(set),
                                                                    index);
      },
  });
  // The camera pin offers each placement to the layer first.
  map::PinPlacementPort pins = map::pinPlacementPort.filled() ? map::pinPlacementPort.get() : map::PinPlacementPort{};
  // Only this callback of the pin port is replaced; what others put into the port was copied above
  // and goes back with it.
  pins.snapCameraToTransit = [](common::GeoPoint camera) {
    const auto& layers = StationTransitMapLayer::onMaps();
    // True means the transit layer has used the placement. Without a layer the result is false and
    // the pin is placed as usual.
    return !layers.empty() && layers.front()->layer().handleStationTransitPick(camera);
  };
  map::pinPlacementPort.fill(std::move(pins));
}

}  // namespace

// The static's initialiser runs on the first call only, so the registry does not get the same keys
// twice. The ports are refilled each time, as the callbacks hold no state of an earlier start-up.
void registerAerospaceMapLayers() {
  // The registry is the process's; a second start-up (tests) finds them there.
  [[maybe_unused]] static const bool kRegistered = [] {
    registerLayers();
    return true;
  }();
  fillLayerSwitches();
  fillStationTransitHooks();
}

}  // namespace orvane::aerospace
