#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <vector>

#include "aerospace/aircraft/core/dongle_snapshot.h"
#include "common/net/fetch_outcome.h"

namespace orvane::aerospace {

using common::FetchOutcome;

// The host channel of the USB radio dongle service. The desktop host does not
// answer it: there the dongle is not available.
inline constexpr const char* kRtlSdrChannel = "orvane/rtl_sdr_adsb";

// What one dongle read gave: its aircraft, or why there are none.
struct DongleFetchResult {
  std::vector<LiveAircraft> aircraft;
  std::optional<FetchOutcome> failure;
};

// The process's last dongle snapshot that held aircraft.
DongleSnapshotMemory& dongleSnapshotMemory();

// Asks the dongle service for the aircraft within radiusNm of a centre
// (degrees), waiting at most `limit`. A failed read answers with the last
// snapshot of the past 2 minutes when there is one; otherwise notFound (no
// dongle, no permission, no service on this platform), timeout or server.
QCoro::Task<DongleFetchResult> fetchDongleSnapshot(double latitude, double longitude, double radiusNm,
                                                   std::chrono::milliseconds limit = std::chrono::seconds(30));

}  // namespace orvane::aerospace
