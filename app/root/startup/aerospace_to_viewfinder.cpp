#include "root/startup/aerospace_to_viewfinder.h"

#include "aerospace/satellites/live_satellite_map_layer.h"
#include "viewfinder/overlays/ports.h"

namespace orvane::root {

void connectAerospaceToViewfinder() {
  viewfinder::ArOverlayFeedsPort feeds = viewfinder::arOverlayFeedsPort.get();
  // Nothing before the first frame, when the map has made no layer yet.
  feeds.refreshLiveSatellites = [](base::DateTime) -> QCoro::Task<> {
    const auto& layers = aerospace::LiveSatelliteMapLayer::onMaps();
    if (!layers.empty()) co_await layers.front()->layer().refreshLiveSatellites();
  };
  viewfinder::arOverlayFeedsPort.fill(std::move(feeds));
}

}  // namespace orvane::root
