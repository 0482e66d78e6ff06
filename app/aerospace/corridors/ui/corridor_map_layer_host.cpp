/*
 * Ties the home map to the corridor controller for as long as the layer object lives. Construction
 * attaches it as a map view and starts listening to the account; destruction undoes both. Marker
 * taps come in through the controller and account changes through the account service.
 */
#include "aerospace/corridors/ui/corridor_map_layer_host.h"

#include <memory>
#include <utility>

#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "aerospace/corridors/ui/corridor_marker_panel.h"
#include "map/state/map_layer_registry.h"
#include "map/state/map_popup_overlay.h"
#include "platform/core/async.h"
#include "user_data/account/account_service.h"

namespace orvane::aerospace {

CorridorMapLayerHost::CorridorMapLayerHost(QWidget* map)
    : map_(map), staff_(AircraftCorridorController::instance().staffToolsEnabled()) {
  AircraftCorridorController::instance().attachCorridorMapView(this, [this](int index) { onMarkerTap(index); });
  accountListener_ = user_data::accountService().listeners().addListener([this] { onCorridorAccountChanged(); });
}

CorridorMapLayerHost::~CorridorMapLayerHost() {
  // The listener goes first, so that an account change cannot call into an object being torn down.
  accountListener_.remove();
  closeCorridorPanel();
  AircraftCorridorController::instance().detachCorridorMapView(this);
}

void CorridorMapLayerHost::onMarkerTap(int index) {
  // The guarded pointer turns null if the map widget is destroyed before this layer, and the tap
  // is then ignored.
  if (map_ && map_->isVisible()) openCorridorPanelForMarker(index, map_);
}

void CorridorMapLayerHost::onCorridorAccountChanged() {
  AircraftCorridorController& controller = AircraftCorridorController::instance();
  // Only the end of staff access: a user who never had it may have other
  // overlay flows open that are none of the corridors' business.
  const bool wasStaff = std::exchange(staff_, controller.staffToolsEnabled());
  // Only a change from staff to non-staff passes; gaining access or keeping the same state ends
  // here.
  if (staff_ || !wasStaff) return;
  map::dismissOverlayFlow();
  closeCorridorPanel();
  platform::runDetached(controller.setCorridorLayerEnabled(false));
}

namespace {

// Constructing this static object registers the layer; no other code here refers to it.
[[maybe_unused]] const map::MapLayerRegistrar kRegistrar({
    .key = "aircraft_corridors",
    .place = map::MapLayerPlace::mapHost,
    .create = [](const map::MapLayerSetup& context) -> std::unique_ptr<map::MapLayer> {
      return std::make_unique<CorridorMapLayerHost>(context.owner);
    },
});

}  // namespace

}  // namespace orvane::aerospace
