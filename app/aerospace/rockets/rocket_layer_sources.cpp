/*
 * Binds the rocket transit layer's function slots to this area's own computations. The launch, map
 * and track functions read the shared RocketTrajectoryStore, which belongs to the UI thread, and
 * those that fetch launches first load stored tracks and headings into it. The contour functions
 * work from the map handed to them, so the full computation can run on a background worker.
 */
#include "aerospace/rockets/rocket_layer_sources.h"

#include <string>
#include <utility>

#include "aerospace/rockets/core/rocket_ascent_model.h"
#include "aerospace/rockets/core/rocket_launch_params.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/server_launch_params.h"
#include "aerospace/rockets/upcoming_launches.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// Tables and the current UTC time are read at each call, so a track imported since the last call
// counts in the next one.
std::optional<RocketTransitMap> transitMapForLaunch(const RocketLaunch& launch, const GroundElevationKm& elevationKm,
                                                    bool keepEmpty) {
  TransitMapOptions options;
  options.keepEmpty = keepEmpty;
  options.groundElevation = elevationKm;
  return computeRocketTransitMap(launch, RocketTrajectoryStore::instance().tables(), base::DateTime::now().toUtc(),
                                 options);
}

RocketTransitSources rocketTransitSources() {
  RocketTransitSources sources;
  sources.fetchUpcomingLaunches = [](bool force) -> QCoro::Task<std::vector<RocketLaunch>> {
    const UpcomingLaunchList list = co_await fetchUpcomingLaunches(force);
    // Stored tracks and headings go into the tables before the launches are handed out, so a map
    // computed for one of them already uses the user's imports.
    for (const RocketLaunch& launch : list.launches) RocketTrajectoryStore::instance().loadRocketTrackCache(launch.id);
    co_return std::as_const(list.launches);
  };
  // Before a launch's map is computed its backend record is made recent (a
  // wait of at most 4 s) and the record's time and pad apply.
  sources.loadLaunchDetails = [](RocketLaunch launch) -> QCoro::Task<RocketLaunch> {
    RocketTrajectoryStore::instance().loadRocketTrackCache(launch.id);
    co_await ensureServerLaunchParams(launch.id);
    // Read after the wait, so that the overrides come from the record as the refresh left it. The
    // launch is a parameter by value and thus survives the suspension.
    const RocketTrajectoryTables& tables = RocketTrajectoryStore::instance().tables();
    co_return applyServerLaunchOverrides(launch, serverLaunchParamsFor(tables, launch.id));
  };
  sources.buildRocketAscentTrack = [](const RocketLaunch& launch, double latitude, double longitude,
                                      double padElevationKm) {
    return buildRocketAscentTrack(launch, latitude, longitude, RocketTrajectoryStore::instance().tables(),
                                  base::DateTime::now().toUtc(), padElevationKm);
  };
  sources.computeRocketTransitMap = &transitMapForLaunch;
  // Without lit points the contours come from the cells at once; with them
  // they wait for the background computation.
  sources.cachedContours = [](const RocketTransitMap& map) -> std::optional<std::vector<PlumeContour>> {
    if (!map.litPoints.empty()) return std::nullopt;
    return computePlumeAltitudeContours(map);
  };
  sources.computeContours = &computePlumeAltitudeContours;
  return sources;
}

}  // namespace orvane::aerospace
