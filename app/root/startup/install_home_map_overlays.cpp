#include "root/startup/install_home_map_overlays.h"

#include "aerospace/rockets/core/body_transit_points.h"
#include "home/date_time/time_slider_state.h"
#include "home/offline_imagery/offline_imagery_layers.h"
#include "geodata/elevation/elevation_grids.h"
#include "home/page/ports.h"
#include "home/sky_ranges/sky_range_service.h"
#include "home/sky_ranges/sweep_arc_items.h"
#include "home/timers/post_first_frame_bootstrap.h"
#include "map/overlays/live_track/live_track_line.h"
#include "map/overlays/markers/user_marker_layer.h"
#include "map/overlays/rockets/ports.h"
#include "map/painters/ports.h"
#include "map/pins/map_focus.h"
#include "map/selection/tracks/ports.h"
#include "map/selection/tracks/track_overlay.h"
#include "map/selection/ui/tracks/ports.h"
#include "map/state/network_restored_signal.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/layers_after_first_frame.h"
#include "map/surface/ports.h"
#include "platform/core/async.h"
#include "platform/core/listenable.h"

namespace orvane::root {
namespace {

// The track's Sun and Moon transit centre lines, from the rocket launches'
// computation of where a flying object is seen in front of a body.
map::SunMoonCorridor trackCorridor(map::CorridorInput input) {
  std::vector<aerospace::TimedTrackPoint> points;
  for (const map::TransitInputPoint& p : input.points) {
    points.push_back({p.latitude, p.longitude, p.altitudeKm, base::DateTime::fromMillisecondsSinceEpoch(p.time, true)});
  }
  aerospace::GroundElevationKm ground;
  if (input.groundKm != 0) ground = [height = input.groundKm](double, double) { return std::optional(height); };
  const auto samples = [&](astro::Body body) {
    std::vector<map::CorridorSample> out;
    for (const aerospace::BodyTransitPoint& t : aerospace::trackBodyTransitPoints(body, points, ground)) {
      out.push_back({.azimuth = t.bodyAzimuthDeg, .extentBehind = t.farExtentKm, .halfWidth = t.halfWidthKm,
                     .latitude = t.latitude, .longitude = t.longitude, .extentAhead = t.nearExtentKm,
                     .time = t.instant.millisecondsSinceEpoch()});
    }
    return out;
  };
  return {.sun = samples(astro::Body::Sun), .moon = samples(astro::Body::Moon)};
}

}  // namespace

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

  map::RocketLaunchesPort launches = map::rocketLaunchesPort.get();
  launches.setTimeScaleStep = [](double step) { home::TimeSliderState::instance().setTimeScaleStep(step); };
  map::rocketLaunchesPort.fill(std::move(launches));

  home::PostFirstFrameAttachments& attachments = home::postFirstFrameAttachments();
  // The aerospace area's layers of the run (aerospace_map_layers.h and the
  // rocket transit layer), each at its place among the start-up's post-frame work.
  attachments[home::PostFirstFrameStep::rocketTrajectoryLayer] = [] { map::startLayerAfterFirstFrame("rockets"); };
  attachments[home::PostFirstFrameStep::stationTransitLayer] = [] { map::startLayerAfterFirstFrame("station_transits"); };
  attachments[home::PostFirstFrameStep::liveSatelliteLayer] = [] { map::startLayerAfterFirstFrame("live_satellites"); };
  attachments[home::PostFirstFrameStep::liveAircraftLayer] = [] { map::startLayerAfterFirstFrame("live_aircraft"); };
  attachments[home::PostFirstFrameStep::userMarkerLayer] = [] {
    map::UserMarkerLayer::instance().attach(
        [](std::string sid) { platform::runDetached(map::focusMarkerOnMap(std::move(sid))); });
  };
  attachments[home::PostFirstFrameStep::trackOverlay] = [] {
    map::TrackOverlay& tracks = map::TrackOverlay::instance();
    tracks.attachListeners();
    platform::runDetached(tracks.start());
  };
  attachments[home::PostFirstFrameStep::trackRecorder] = [] { map::LiveTrackLine::instance().start(); };
  // The sweeps' store starts on the dome's first look, following the sweep
  // switches and the sky search from then on.
  map::homeMapSweepArcsPort.fill(
      {.sweepArcItems =
           [](const common::FormatContext& context) {
             return home::sweepArcItems(context, home::SkyRangeService::instance());
           },
       .changes = []() -> platform::Listenable* { return &home::SkyRangeService::instance(); }});
  map::trackCorridorPort.fill(
      {.computeTrackCorridor = &trackCorridor, .lookupGroundElevation = &geodata::lookupGroundElevation});
  map::trackOverlayPort.fill({.selectTrack = [](const std::string& trackId) {
    platform::runDetached(map::TrackOverlay::instance().selectTrack(trackId));
  }});
}

}  // namespace orvane::root
