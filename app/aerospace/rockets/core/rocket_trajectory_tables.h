#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "aerospace/rockets/core/notam_zones.h"
#include "aerospace/rockets/core/provisional_profile.h"
#include "aerospace/rockets/core/rocket_launch_params.h"
#include "aerospace/rockets/core/rocket_track_rows.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// The per-launch trajectory tables, keyed by launch id: the user's imported
// tracks and headings and the backend's records. A holder replaces a table
// whole, so a copy of this value is a consistent snapshot.
struct RocketTrajectoryTables {
  std::map<std::string, TrackRows> rocketVehicleTracks{};
  std::map<std::string, TrackRows> rocketBoosterTracks{};
  std::map<std::string, double> rocketLaunchAzimuths{};  // degrees [0, 360)
  std::map<std::string, RocketLaunchParams> serverLaunchParams{};
  NotamZoneTable notamZonesByLaunch{};
  NotamSnapshotTable notamSnapshots{};
  std::map<std::string, RocketProvisionalProfile> provisionalLaunchProfiles{};
};

// The heading the user set for the launch, degrees, or none.
std::optional<double> manualAzimuthFor(const RocketTrajectoryTables& tables, const std::string& launchId);
// The imported vehicle track of the launch, or none.
std::optional<TrackRows> cachedTrackRows(const RocketTrajectoryTables& tables, const std::string& launchId);
// At least two imported vehicle rows / more than one booster row.
bool hasImportedVehicleTrack(const RocketTrajectoryTables& tables, const std::string& launchId);
bool hasImportedBoosterTrack(const RocketTrajectoryTables& tables, const std::string& launchId);
// The server record of the launch holds a track.
bool hasServerTrajectory(const RocketTrajectoryTables& tables, const std::string& launchId);
bool hasLaunchTrajectoryOverride(const RocketTrajectoryTables& tables, const std::string& launchId);
// The server record, or none.
const RocketLaunchParams* serverLaunchParamsFor(const RocketTrajectoryTables& tables, const std::string& launchId);
// The manual values of the launch's server record; an empty object without one.
nlohmann::ordered_json launchParamsJsonFor(const RocketTrajectoryTables& tables, const std::string& launchId);
// The server record merged over the params of a snapshot still current at `now`.
std::optional<RocketLaunchParams> effectiveLaunchParams(const RocketTrajectoryTables& tables,
                                                        const std::string& launchId, const base::DateTime& now);

}  // namespace orvane::aerospace
