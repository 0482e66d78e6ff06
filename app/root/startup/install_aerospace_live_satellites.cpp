#include "root/startup/install_aerospace_live_satellites.h"

#include <memory>

#include "aerospace/satellites/live_satellite_layer.h"
#include "home/timers/post_first_frame_bootstrap.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/ports.h"
#include "viewfinder/overlays/ports.h"

namespace orvane::root {

namespace {

// The one layer of the run, made by the post-first-frame bootstrap.
std::unique_ptr<aerospace::LiveSatelliteLayer>& liveSatelliteLayer() {
  static std::unique_ptr<aerospace::LiveSatelliteLayer> layer;
  return layer;
}

}  // namespace

void installAerospaceLiveSatellitePorts() {
  home::postFirstFrameAttachments()[home::PostFirstFrameStep::liveSatelliteLayer] = [] {
    if (liveSatelliteLayer()) return;
    liveSatelliteLayer() = std::make_unique<aerospace::LiveSatelliteLayer>(map::HomeMapController::instance());
    // The stored switch of the layers sheet.
    liveSatelliteLayer()->configure(std::nullopt, map::homeMapLayerFlags().liveSatellites.value());
  };

  map::MapLayerFeaturesPort features = map::mapLayerFeaturesPort.get();
  // Before the first frame there is no layer yet; it reads the switch when made.
  features.configureLiveSatelliteLayer = [](std::optional<bool> focusDemand, std::optional<bool> overlayDemand) {
    if (liveSatelliteLayer()) liveSatelliteLayer()->configure(focusDemand, overlayDemand);
  };
  map::mapLayerFeaturesPort.fill(std::move(features));

  // The sky overlays ask the layer, when it exists, to follow their time.
  viewfinder::ArOverlayFeedsPort feeds = viewfinder::arOverlayFeedsPort.get();
  feeds.refreshLiveSatellites = [](base::DateTime) -> QCoro::Task<> {
    if (liveSatelliteLayer()) co_await liveSatelliteLayer()->refreshLiveSatellites();
  };
  viewfinder::arOverlayFeedsPort.fill(std::move(feeds));
}

}  // namespace orvane::root
