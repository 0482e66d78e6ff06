#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "aerospace/rockets/core/rocket_launch.h"
#include "aerospace/rockets/core/rocket_trajectory_tables.h"

namespace orvane::aerospace {

// What a launch's trajectory holds, on this device or on the server: the
// vehicle (upper stage) track, the booster track, a heading (degrees) and
// any other staff-set value.
struct TrajectoryParts {
  bool vehicleTrack = false;
  bool boosterTrack = false;
  std::optional<double> heading{};
  bool other = false;
  bool empty() const { return !vehicleTrack && !boosterTrack && !heading && !other; }
  bool operator==(const TrajectoryParts&) const = default;
};

// The launch's imported tracks and hand-set heading.
TrajectoryParts localTrajectoryParts(const RocketTrajectoryTables& tables, const std::string& launchId);
// The parts of the launch's server record; none without a record.
std::optional<TrajectoryParts> serverTrajectoryParts(const RocketTrajectoryTables& tables,
                                                     const std::string& launchId);

// A track row rounded member by member: latitude and longitude to 5
// decimals, altitude to 3, seconds to 1, every further member to a whole
// number.
TrackRow roundTrackRow(const TrackRow& row);

// What this device publishes for the launch, at most "track", "boosterTrack"
// and "az" (the heading to 1 decimal), in this order.
nlohmann::ordered_json localTrajectoryParams(const RocketTrajectoryTables& tables, const std::string& launchId);

// The name the server keeps with the record: the launch name and, with a
// liftoff time, " (YYYY-MM-DD)" of its UTC date.
std::string publishedLaunchName(const RocketLaunch& launch);

// The parameters of the backend function for a publish: {"launchId", "set":
// the local parameters plus "name", "unset": those of "track",
// "boosterTrack" and "az" that are not set}.
nlohmann::ordered_json publishTrajectoryRequest(const RocketLaunch& launch, const RocketTrajectoryTables& tables);
// {"launchId", "remove": true}.
nlohmann::ordered_json removeTrajectoryRequest(const std::string& launchId);

}  // namespace orvane::aerospace
