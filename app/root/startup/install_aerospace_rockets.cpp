/*
 * Translates between the rocket launches and the short records the map layer works with. Fetching
 * a list stores each full launch by id and returns the short form. When the map layer later asks
 * for an ascent track, the id leads back to the full launch, the track is computed from it, and
 * the samples are copied into the map's own type. A launch that was never fetched still works, but
 * with the short record's fields alone.
 */
#include "root/startup/install_aerospace_rockets.h"

#include <map>
#include <string>

#include "aerospace/rockets/core/rocket_ascent_model.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/upcoming_launches.h"
#include "base/date_time.h"
#include "map/overlays/rockets/ports.h"

namespace orvane::root {
namespace {

// The map layer receives the kind as text, so these strings must match what it compares with. The
// switch has no default, which lets the compiler warn about a new enumerator; a value outside the
// enum ends as "category".
const char* sourceKindName(aerospace::TrajConfidence confidence) {
  switch (confidence) {
    case aerospace::TrajConfidence::imported: return "imported";
    case aerospace::TrajConfidence::mission: return "mission";
    case aerospace::TrajConfidence::manual: return "manual";
    case aerospace::TrajConfidence::server: return "server";
    case aerospace::TrajConfidence::provisional: return "provisional";
    case aerospace::TrajConfidence::numerical: return "numerical";
    case aerospace::TrajConfidence::category: return "category";
  }
  return "category";
}

// The full records of the last fetched list, so that the map layer's short
// launch record finds its timeline, orbit and vehicle again.
std::map<std::string, aerospace::RocketLaunch>& listedLaunches() {
  static std::map<std::string, aerospace::RocketLaunch> launches;
  return launches;
}

map::RocketLayerLaunch mapLaunchOf(const aerospace::RocketLaunch& launch) {
  map::RocketLayerLaunch out;
  out.id = launch.id;
  out.name = launch.name;
  if (launch.net) out.launchTimeMs = launch.net->millisecondsSinceEpoch();
  out.padLatitude = launch.padLatitude;
  out.padLongitude = launch.padLongitude;
  return out;
}

// The stored launch is the base and the map's record wins for the fields it carries. A record
// without a launch time therefore clears the stored time as well. An unknown id starts from an
// empty launch.
aerospace::RocketLaunch fullLaunchOf(const map::RocketLayerLaunch& launch) {
  aerospace::RocketLaunch full;
  if (const auto found = listedLaunches().find(launch.id); found != listedLaunches().end()) full = found->second;
  full.id = launch.id;
  full.name = launch.name;
  full.net = launch.launchTimeMs ? std::optional(base::DateTime::fromMillisecondsSinceEpoch(*launch.launchTimeMs, true))
                                 : std::nullopt;
  full.padLatitude = launch.padLatitude;
  full.padLongitude = launch.padLongitude;
  return full;
}

}  // namespace

void installAerospaceRocketPorts() {
  map::RocketLaunchesPort launches = map::rocketLaunchesPort.get();
  launches.fetchUpcomingLaunches = [](bool force) -> QCoro::Task<std::vector<map::RocketLayerLaunch>> {
    const aerospace::UpcomingLaunchList list = co_await aerospace::fetchUpcomingLaunches(force);
    std::vector<map::RocketLayerLaunch> out;
    for (const aerospace::RocketLaunch& launch : list.launches) {
      // Replaces the entry of the same id and removes none, so a launch from an earlier fetch can
      // still be found after it has dropped off the list.
      listedLaunches()[launch.id] = launch;
      // The track is later built in a plain call that cannot wait for a fetch, so the cached track
      // is requested here, before the list reaches the map layer.
      aerospace::RocketTrajectoryStore::instance().loadRocketTrackCache(launch.id);
      out.push_back(mapLaunchOf(launch));
    }
    co_return out;
  };
  launches.buildRocketAscentTrack = [](const map::RocketLayerLaunch& launch, double latitude, double longitude,
                                       double padElevationKm) -> std::optional<map::RocketLayerTrack> {
    const auto track = aerospace::buildRocketAscentTrack(fullLaunchOf(launch), latitude, longitude,
                                                         aerospace::RocketTrajectoryStore::instance().tables(),
                                                         base::DateTime::now().toUtc(), padElevationKm);
    // No track is passed on as an empty optional, not as a track without samples.
    if (!track) return std::nullopt;
    map::RocketLayerTrack out;
    out.sourceKind = sourceKindName(track->confidence);
    for (const auto& sample : track->samples) {
      out.samples.push_back({sample.timeS, sample.altitudeKm, sample.latitude, sample.longitude});
    }
    return out;
  };
  map::rocketLaunchesPort.fill(std::move(launches));
}

}  // namespace orvane::root
