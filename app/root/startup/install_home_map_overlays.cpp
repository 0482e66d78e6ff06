#include "root/startup/install_home_map_overlays.h"

#include "home/offline_imagery/offline_imagery_layers.h"
#include "home/page/ports.h"
#include "home/timers/post_first_frame_bootstrap.h"
#include "map/state/network_restored_signal.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/layers_after_first_frame.h"
#include "map/surface/ports.h"
#include "platform/core/listenable.h"

namespace orvane::root {

void installHomeMapOverlayPorts() {
  home::HomePageServicesPort services = home::homePageServicesPort.get();
  services.setOfflineImageryMode = [](bool on) { home::setOfflineImageryEnabled(on); };
  // The views that fetch reload when the network comes back.
  services.reconnected = [before = services.reconnected] {
    map::signalNetworkRestored();
    if (before) before();
  };
  services.satelliteMapTypeChosen = [] {
    const map::HomeMapType type = map::homeMapTypeChoice().value();
    return type == map::HomeMapType::satellite || type == map::HomeMapType::hybrid;
  };
  services.googleSatelliteSourceChosen = [] {
    const auto source = map::googleEngineTileSource().value();
    return source == map::HomeMapStyle::googleSatellite || source == map::HomeMapStyle::googleOfficialSatellite;
  };
  if (!services.listenMapChoices) {
    services.listenMapChoices = [](std::function<void()> changed) {
      return platform::listenToAll({&map::homeMapTypeChoice(), &map::googleEngineTileSource()}, changed);
    };
  }
  home::homePageServicesPort.fill(std::move(services));
  static platform::ListenerHandle roads = home::followSatelliteRoadsSetting();

  home::PostFirstFrameAttachments& attachments = home::postFirstFrameAttachments();
  // The aerospace area's layers of the run (aerospace_map_layers.h and the
  // rocket transit layer), each at its place among the start-up's post-frame work.
  attachments[home::PostFirstFrameStep::rocketTrajectoryLayer] = [] { map::startLayerAfterFirstFrame("rockets"); };
  attachments[home::PostFirstFrameStep::stationTransitLayer] = [] { map::startLayerAfterFirstFrame("station_transits"); };
  attachments[home::PostFirstFrameStep::liveSatelliteLayer] = [] { map::startLayerAfterFirstFrame("live_satellites"); };
  attachments[home::PostFirstFrameStep::liveAircraftLayer] = [] { map::startLayerAfterFirstFrame("live_aircraft"); };
  // The map's own layers of the run (map/map_overlay_layers.h).
  attachments[home::PostFirstFrameStep::userMarkerLayer] = [] { map::startLayerAfterFirstFrame("user_markers"); };
  attachments[home::PostFirstFrameStep::trackOverlay] = [] { map::startLayerAfterFirstFrame("tracks"); };
  attachments[home::PostFirstFrameStep::trackRecorder] = [] { map::startLayerAfterFirstFrame("recording_track_line"); };
}

}  // namespace orvane::root
