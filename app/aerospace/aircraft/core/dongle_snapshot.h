#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

#include "aerospace/aircraft/core/live_aircraft_fixes.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// One aircraft of the USB radio dongle service's snapshot ("lat", "lng",
// "gsKt", "altBaroFt", "altGeomFt", "hex", ...): none without a position or
// with neither an altitude nor a ground speed above 0.
std::optional<LiveAircraft> liveAircraftFromSnapshotJson(const nlohmann::json& item);

// The last snapshot that held aircraft, for the dongle fetch to answer with
// when a read fails.
class DongleSnapshotMemory {
 public:
  static constexpr double kMaxAgeSec = 120;

  void store(std::vector<LiveAircraft> aircraft, const base::DateTime& at);
  // The stored aircraft when they are at most 120 s old at `now`.
  std::optional<std::vector<LiveAircraft>> lastDongleSnapshot(const base::DateTime& now) const;

 private:
  std::optional<std::vector<LiveAircraft>> aircraft_;
  std::optional<base::DateTime> storedAt_;
};

}  // namespace orvane::aerospace
