#include "root/startup/aerospace_to_viewfinder.h"

#include <map>
#include <string>

#include "aerospace/aircraft/aircraft_type_database.h"
#include "aerospace/aircraft/core/advance_live_aircraft.h"
#include "aerospace/aircraft/live_aircraft_feed.h"
#include "aerospace/rockets/core/rocket_ascent_model.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/upcoming_launches.h"
#include "aerospace/satellites/live_satellite_map_layer.h"
#include "map/selection/home_selection.h"
#include "viewfinder/overlays/ports.h"

namespace orvane::root {
namespace {

// The launches of the overlay's last list, by id, for their tracks.
std::map<std::string, aerospace::RocketLaunch>& overlayLaunches() {
  static std::map<std::string, aerospace::RocketLaunch> launches;
  return launches;
}

viewfinder::OverlayAscentTrack overlayTrackOf(const aerospace::RocketAscentTrack& track) {
  viewfinder::OverlayAscentTrack out;
  out.separationS = track.separationS;
  out.heightsAboveSeaLevel = aerospace::isPreciseTrack(track);
  out.estimated = track.confidence == aerospace::TrajConfidence::provisional ||
                  track.confidence == aerospace::TrajConfidence::numerical;
  for (const aerospace::AscentTrackSample& sample : track.samples) {
    out.samples.push_back({.latitude = sample.latitude,
                           .longitude = sample.longitude,
                           .heightKm = sample.altitudeKm,
                           .timeS = sample.timeS,
                           .azimuth = sample.azimuthDeg,
                           .sunlit = sample.sunlit});
  }
  return out;
}

// The live aircraft feed where the viewfinder's sky shows and aims at it.
void connectLiveAircraftToViewfinder() {
  using aerospace::LiveAircraftFeed;
  viewfinder::aircraftOverlayFeedPort.fill({
      .acquireFeed = [] { LiveAircraftFeed::instance().acquire(aerospace::AircraftLiveConsumer::overlay); },
      .releaseFeed = [] { LiveAircraftFeed::instance().release(aerospace::AircraftLiveConsumer::overlay); },
      .snapshot =
          [] {
            const aerospace::LiveAircraftSnapshot& snapshot = LiveAircraftFeed::instance().snapshot();
            return viewfinder::OverlayAircraftSnapshot{.aircraft = snapshot.aircraft, .time = snapshot.time};
          },
      .pinViewDirection =
          [](std::pair<double, double> viewDirection) {
            LiveAircraftFeed::instance().setPinnedViewDirection(viewDirection);
          },
      .listenToFeed =
          [](std::function<void()> changed) { return LiveAircraftFeed::instance().addListener(std::move(changed)); },
      .aircraftTypesLoaded = []() -> QCoro::Task<> { co_await aerospace::loadAircraftTypeDatabase(); },
      .aircraftIconName =
          [](const common::LiveAircraft& aircraft) {
            return aerospace::aircraftIconName(aerospace::AircraftTypeDatabase::instance(), aircraft.typeCode,
                                               aircraft.category);
          },
      .aircraftTypeLength =
          [](const std::string& typeCode) {
            return aerospace::aircraftTypeLength(aerospace::AircraftTypeDatabase::instance(), typeCode);
          },
      .selectedAircraftId = [] { return map::selectedAircraftId().value(); },
      .extrapolationOn = [] { return aerospace::aircraftMotionExtrapolation().value(); },
      .extrapolateAircraft = [](const common::LiveAircraft& aircraft,
                                double seconds) { return aerospace::advanceLiveAircraft(aircraft, seconds); },
  });
}

}  // namespace

void connectAerospaceToViewfinder() {
  // The sky overlays ask the live satellite layer, once the map has made it
  // after the first frame, to follow their time.
  viewfinder::arOverlayFeedsPort.fill({.refreshLiveSatellites = [](base::DateTime) -> QCoro::Task<> {
    const auto& layers = aerospace::LiveSatelliteMapLayer::onMaps();
    if (!layers.empty()) co_await layers.front()->layer().refreshLiveSatellites();
  }});
  viewfinder::ArOverlayRocketFeedPort feeds;
  feeds.fetchUpcomingLaunches = []() -> QCoro::Task<std::vector<viewfinder::OverlayLaunchCandidate>> {
    const aerospace::UpcomingLaunchList list = co_await aerospace::fetchUpcomingLaunches();
    std::vector<viewfinder::OverlayLaunchCandidate> candidates;
    overlayLaunches().clear();
    for (const aerospace::RocketLaunch& launch : list.launches) {
      overlayLaunches()[launch.id] = launch;
      candidates.push_back({.id = launch.id,
                            .timeMs = launch.net ? std::optional(launch.net->millisecondsSinceEpoch()) : std::nullopt,
                            .padLatitude = launch.padLatitude,
                            .padLongitude = launch.padLongitude});
    }
    co_return candidates;
  };
  feeds.loadRocketTrackCache = [](const std::string& launchId) {
    aerospace::RocketTrajectoryStore::instance().loadRocketTrackCache(launchId);
  };
  feeds.buildRocketAscentTrack = [](const std::string& launchId, double latitude, double longitude,
                                    double correctionKm) -> std::optional<viewfinder::OverlayAscentTrack> {
    const auto launch = overlayLaunches().find(launchId);
    if (launch == overlayLaunches().end()) return std::nullopt;
    const auto track = aerospace::buildRocketAscentTrack(launch->second, latitude, longitude,
                                                         aerospace::RocketTrajectoryStore::instance().tables(),
                                                         base::DateTime::now().toUtc(), correctionKm);
    if (!track) return std::nullopt;
    return overlayTrackOf(*track);
  };
  feeds.rocketTrackRevision = []() -> platform::ValueNotifier<int>* {
    return &aerospace::RocketTrajectoryStore::instance().rocketTrackRevision();
  };
  viewfinder::arOverlayRocketFeedPort.fill(std::move(feeds));
  connectLiveAircraftToViewfinder();
}

}  // namespace orvane::root
