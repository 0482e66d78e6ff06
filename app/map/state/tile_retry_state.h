#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/core/value_notifier.h"

class QTimer;

namespace orvane::map {

// The retries of tile overlays whose tiles failed to load: a pending retry
// timer and the number of retries already run per overlay id, and the ids of
// the overlays that fetched tiles at all. The tracked tile fetch keeps it
// (tracked_tile_fetch.h); a retry of the user resets it. One instance for
// the process. Used on the UI thread.
class TileRetryState {
 public:
  static TileRetryState& instance();

  TileRetryState();
  ~TileRetryState();
  TileRetryState(const TileRetryState&) = delete;
  TileRetryState& operator=(const TileRetryState&) = delete;

  std::map<std::string, std::unique_ptr<QTimer>>& pendingRetries() { return pendingRetries_; }
  std::map<std::string, int>& failureCounts() { return failureCounts_; }
  std::set<std::string>& fetchedOverlayIds() { return fetchedOverlayIds_; }

  // Stops every pending retry timer and forgets them, and clears the failure
  // counts; the ids of the overlays that fetched tiles stay.
  void cancelRetries();

  // A fired retry refreshes its overlay only while this is set (on at start).
  platform::ValueNotifier<bool>& retryEnabled() { return retryEnabled_; }
  // How much shorter than their real delays retries wait (1: as they are;
  // tests make it small).
  double& delayScale() { return delayScale_; }

 private:
  platform::ValueNotifier<bool> retryEnabled_{true};
  double delayScale_ = 1;
  std::map<std::string, std::unique_ptr<QTimer>> pendingRetries_;
  std::map<std::string, int> failureCounts_;
  std::set<std::string> fetchedOverlayIds_;
};

}  // namespace orvane::map
