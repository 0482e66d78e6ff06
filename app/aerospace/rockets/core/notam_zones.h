#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "aerospace/rockets/core/rocket_launch_params.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// One launch hazard area of a NOTAM.
struct RocketNotamZone {
  std::optional<std::string> notamId{};  // trimmed, never empty
  std::optional<std::string> kind{};
  std::optional<base::DateTime> from{};  // UTC
  std::optional<base::DateTime> to{};    // UTC
  std::vector<std::pair<double, double>> ring{};  // [latitude, longitude], at least 3
  bool operator==(const RocketNotamZone&) const = default;
};

// An automatically generated snapshot of a launch's zones with the azimuth
// and booster downrange distance derived from them.
struct RocketNotamAutoSnapshot {
  RocketLaunchParams params{};  // az and boosterDownrangeKm only
  std::vector<RocketNotamZone> zones{};
  base::DateTime expiresAt{};
  bool operator==(const RocketNotamAutoSnapshot&) const = default;
};

using NotamZoneTable = std::map<std::string, std::vector<RocketNotamZone>>;
using NotamSnapshotTable = std::map<std::string, RocketNotamAutoSnapshot>;

// A zone, or none (no object, a ring of fewer than 3 points, a bad point).
std::optional<RocketNotamZone> parseNotamZone(const nlohmann::json& json);
// A snapshot that is current at `now` and passes every rule, or none.
std::optional<RocketNotamAutoSnapshot> parseNotamAutoSnapshot(const nlohmann::json& json, const base::DateTime& now);

// The stored snapshot of the launch when it expires after `now`.
const RocketNotamAutoSnapshot* activeNotamSnapshot(const NotamSnapshotTable& snapshots, const std::string& launchId,
                                                   const base::DateTime& now);
// The server record merged over the snapshot's params (either may be absent).
std::optional<RocketLaunchParams> mergeLaunchParams(const RocketLaunchParams* server,
                                                    const RocketLaunchParams* snapshot);

// Same ids, and per id the same zones in the same order.
bool zoneTablesEqual(const NotamZoneTable& a, const NotamZoneTable& b);

// The earliest expiry after `now` among the snapshots, or none.
std::optional<base::DateTime> nextNotamExpiry(const NotamSnapshotTable& snapshots, const base::DateTime& now);
// The snapshots that expire after `now`.
NotamSnapshotTable withoutExpiredSnapshots(const NotamSnapshotTable& snapshots, const base::DateTime& now);

}  // namespace orvane::aerospace
