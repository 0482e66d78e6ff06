#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "user_data/store/core/user_data_kind.h"

namespace orvane::user_data {

// One change of the sync's published progress.
struct SyncProgressUpdate {
  std::optional<std::int64_t> done{};  // items processed in the stage; none keeps it
  bool setTotal = false;               // replace the total by `total` (none clears it)
  std::optional<std::int64_t> total{};
  bool freshCounts = false;  // re-read the store's item counts
};

// What one sync run gives the exchange with the backend: whether the run is
// still current, where its progress goes, and the data hooks of the marker
// pictures. Each member may be empty: the run is then always current,
// progress goes nowhere and data passes unchanged.
struct UserDataSyncRun {
  std::function<bool()> isCurrent{};
  std::function<void(const SyncProgressUpdate&)> publish{};
  // The total currently published; none when there is none.
  std::function<std::optional<std::int64_t>()> currentTotal{};
  // The data of a downloaded item before it is merged (kind, sid, data).
  std::function<QCoro::Task<std::string>(OrvaneUserDataKind, std::string, std::string)> incomingData{};
  // The data of an item before it is uploaded (kind, sid, data).
  std::function<QCoro::Task<std::string>(OrvaneUserDataKind, std::string, std::string)> outgoingData{};

  // Throws SyncCancelled when the run is no longer current.
  void checkGeneration() const;
  void publishDone(std::int64_t done) const;
  void publishTotal(std::optional<std::int64_t> total, std::int64_t done) const;
  void publishCounts(std::optional<std::int64_t> done = std::nullopt) const;
};

}  // namespace orvane::user_data
