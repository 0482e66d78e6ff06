/*
 * Connects the preview's port to the map's live aircraft flag: one function reads the flag, the
 * other passes on its changes.
 */
#include "planning/ephemeris/transit_preview/transit_preview_registration.h"

#include <functional>
#include <utility>

#include "map/state/home_map_layer_flags.h"
#include "planning/ephemeris/transit_preview/ports.h"

namespace orvane::planning::ephemeris {

void registerTransitPreview() {
  // The current port value is copied and then filled back whole, so members set earlier are kept.
  TransitPreviewServicesPort preview = transitPreviewServicesPort.get();
  preview.liveAircraftLayerOn = [] { return map::homeMapLayerFlags().liveAirplanes.value(); };
  preview.listenLiveAircraftLayer = [](std::function<void()> listener) {
    return map::homeMapLayerFlags().liveAirplanes.addListener(std::move(listener));
  };
  transitPreviewServicesPort.fill(std::move(preview));
}

}  // namespace orvane::planning::ephemeris
