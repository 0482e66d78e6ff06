/*
 * Answers questions about one launch from the trajectory tables without changing them. An unknown
 * launch id gives none, false, a null pointer or an empty object, not an error. The server record
 * is reached through one lookup that hands out a pointer into the table; the server track check,
 * the JSON form and the merge with a NOTAM snapshot build on it.
 */
#include "aerospace/rockets/core/rocket_trajectory_tables.h"

namespace orvane::aerospace {

std::optional<double> manualAzimuthFor(const RocketTrajectoryTables& tables, const std::string& launchId) {
  const auto found = tables.rocketLaunchAzimuths.find(launchId);
  // None must stay apart from 0, which is a valid heading.
  if (found == tables.rocketLaunchAzimuths.end()) return std::nullopt;
  return found->second;
}

std::optional<TrackRows> cachedTrackRows(const RocketTrajectoryTables& tables, const std::string& launchId) {
  const auto found = tables.rocketVehicleTracks.find(launchId);
  if (found == tables.rocketVehicleTracks.end()) return std::nullopt;
  return found->second;
}

bool hasImportedVehicleTrack(const RocketTrajectoryTables& tables, const std::string& launchId) {
  const auto found = tables.rocketVehicleTracks.find(launchId);
  // A stored track of one row does not count here, though cachedTrackRows still returns it.
  return found != tables.rocketVehicleTracks.end() && found->second.size() >= 2;
}

bool hasImportedBoosterTrack(const RocketTrajectoryTables& tables, const std::string& launchId) {
  const auto found = tables.rocketBoosterTracks.find(launchId);
  return found != tables.rocketBoosterTracks.end() && found->second.size() > 1;
}

bool hasServerTrajectory(const RocketTrajectoryTables& tables, const std::string& launchId) {
  const RocketLaunchParams* record = serverLaunchParamsFor(tables, launchId);
  // Both tests are needed, as a record can exist without a track.
  return record != nullptr && record->track.has_value();
}

bool hasLaunchTrajectoryOverride(const RocketTrajectoryTables& tables, const std::string& launchId) {
  return hasImportedVehicleTrack(tables, launchId) || hasServerTrajectory(tables, launchId);
}

const RocketLaunchParams* serverLaunchParamsFor(const RocketTrajectoryTables& tables, const std::string& launchId) {
  const auto found = tables.serverLaunchParams.find(launchId);
  // The pointer refers to the element inside the map, so it must not be used after the tables are
  // destroyed or the entry is erased.
  return found == tables.serverLaunchParams.end() ? nullptr : &found->second;
}

nlohmann::ordered_json launchParamsJsonFor(const RocketTrajectoryTables& tables, const std::string& launchId) {
  const RocketLaunchParams* record = serverLaunchParamsFor(tables, launchId);
  return record == nullptr ? nlohmann::ordered_json::object() : launchParamsJson(*record);
}

std::optional<RocketLaunchParams> effectiveLaunchParams(const RocketTrajectoryTables& tables,
                                                        const std::string& launchId, const base::DateTime& now) {
  const RocketNotamAutoSnapshot* snapshot = activeNotamSnapshot(tables.notamSnapshots, launchId, now);
  // A missing side goes to the merge as null, and the merge runs even when both are missing.
  return mergeLaunchParams(serverLaunchParamsFor(tables, launchId), snapshot == nullptr ? nullptr : &snapshot->params);
}

}  // namespace orvane::aerospace
