/*
 * Summarises what the local tables and the server record each hold for a launch, and builds the
 * JSON bodies that publish or remove its trajectory. localTrajectoryParams tests the same
 * conditions as localTrajectoryParts, so a part reported by one is a key written by the other.
 * publishTrajectoryRequest adds the name and the keys to unset. Nothing here sends a request or
 * changes the tables.
 */
#include "aerospace/rockets/core/server_trajectory_request.h"

#include "aerospace/rockets/core/rocket_transit_map.h"

namespace orvane::aerospace {
namespace {

nlohmann::ordered_json rowsJson(const TrackRows& rows) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const TrackRow& row : rows) out.push_back(roundTrackRow(row));
  return out;
}

}  // namespace

TrajectoryParts localTrajectoryParts(const RocketTrajectoryTables& tables, const std::string& launchId) {
  // other stays false because localTrajectoryParams has no key for anything but the two tracks and
  // the heading.
  return {.vehicleTrack = hasImportedVehicleTrack(tables, launchId),
          .boosterTrack = hasImportedBoosterTrack(tables, launchId),
          .heading = manualAzimuthFor(tables, launchId),
          .other = false};
}

std::optional<TrajectoryParts> serverTrajectoryParts(const RocketTrajectoryTables& tables,
                                                     const std::string& launchId) {
  const RocketLaunchParams* record = serverLaunchParamsFor(tables, launchId);
  // No record differs from a record without values: the first gives none, the second gives parts
  // whose empty() is true.
  if (!record) return std::nullopt;
  const RocketLaunchParams& r = *record;
  const bool other = r.net || r.padLat || r.sepS || r.inc || r.insertionKm || r.ascentMidS || r.ascentWidthS ||
                     r.climbKm || r.flightS || r.boosterApogeeKm || r.boosterApogeeS || r.boosterLandS ||
                     r.boosterDownrangeKm;
  return TrajectoryParts{
      .vehicleTrack = r.track.has_value(), .boosterTrack = r.boosterTrack.has_value(), .heading = r.az, .other = other};
}

TrackRow roundTrackRow(const TrackRow& row) {
  TrackRow out;
  out.reserve(row.size());
  for (std::size_t i = 0; i < row.size(); ++i) {
    // A row {28.123456, -80.5, 12.34567, 61.27, 1} becomes {28.12346, -80.5, 12.346, 61.3, 1}.
    const int decimals = i < 2 ? 5 : i == 2 ? 3 : i == 3 ? 1 : 0;
    out.push_back(roundedToDecimals(row[i], decimals));
  }
  return out;
}

nlohmann::ordered_json localTrajectoryParams(const RocketTrajectoryTables& tables, const std::string& launchId) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // Each check guards the access behind it: the cached rows are dereferenced untested, and at()
  // throws for an id without an entry.
  if (hasImportedVehicleTrack(tables, launchId)) out["track"] = rowsJson(*cachedTrackRows(tables, launchId));
  if (hasImportedBoosterTrack(tables, launchId)) out["boosterTrack"] = rowsJson(tables.rocketBoosterTracks.at(launchId));
  if (const auto heading = manualAzimuthFor(tables, launchId)) out["az"] = roundedToDecimals(*heading, 1);
  return out;
}

std::string publishedLaunchName(const RocketLaunch& launch) {
  if (!launch.net) return launch.name;
  // The first 10 characters of the ISO text are the date. The change to UTC can move it: 01:00 on
  // 1 March at UTC+2 is named after the last day of February.
  return launch.name + " (" + launch.net->toUtc().toIso8601String().substr(0, 10) + ")";
}

nlohmann::ordered_json publishTrajectoryRequest(const RocketLaunch& launch, const RocketTrajectoryTables& tables) {
  nlohmann::ordered_json set = localTrajectoryParams(tables, launch.id);
  nlohmann::ordered_json unset = nlohmann::ordered_json::array();
  // With just a heading on this device, set holds "az" and unset becomes ["track",
  // "boosterTrack"], so each of the three keys is in exactly one of the two.
  for (const char* key : {"track", "boosterTrack", "az"}) {
    if (!set.contains(key)) unset.push_back(key);
  }
  set["name"] = publishedLaunchName(launch);
  return {{"launchId", launch.id}, {"set", std::move(set)}, {"unset", std::move(unset)}};
}

nlohmann::ordered_json removeTrajectoryRequest(const std::string& launchId) {
  return {{"launchId", launchId}, {"remove", true}};
}

}  // namespace orvane::aerospace
