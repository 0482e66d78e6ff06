#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "aerospace/rockets/core/rocket_trajectory_tables.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// The rows of one backend class answer, read per launch id; none for a
// missing body or one that is no object with a "results" list.
std::optional<std::map<std::string, RocketLaunchParams>> readLaunchParamsResults(
    const std::optional<std::string>& body);
std::optional<NotamZoneTable> readNotamZoneResults(const std::optional<std::string>& body);
std::optional<NotamSnapshotTable> readNotamSnapshotResults(const std::optional<std::string>& body,
                                                           const base::DateTime& now);
std::optional<std::map<std::string, RocketProvisionalProfile>> readProvisionalProfileResults(
    const std::optional<std::string>& body, const LicenceRegistration& registerLicence = {});

// What one batch read of the four classes gave.
struct ServerLaunchBatch {
  std::optional<std::map<std::string, RocketLaunchParams>> params{};
  std::optional<NotamZoneTable> zones{};
  std::optional<NotamSnapshotTable> snapshots{};
  std::optional<std::map<std::string, RocketProvisionalProfile>> profiles{};
  base::DateTime batchTime{};  // the earliest fetch time of the four answers
};

// The tables after a batch for the (sorted, distinct) ids: an id refreshed
// later than the batch keeps its entries; a class read for the id puts or
// removes its entry; a launch read in all four classes gets the batch time
// in `lastServerRefresh`.
RocketTrajectoryTables mergeServerBatch(const RocketTrajectoryTables& tables,
                                        std::map<std::string, base::DateTime>& lastServerRefresh,
                                        const std::set<std::string>& ids, const ServerLaunchBatch& batch);

}  // namespace orvane::aerospace
