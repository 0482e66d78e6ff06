#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

class QTimer;

namespace orvane::map {

// The retries of tile overlays whose tiles failed to load: a pending retry
// timer and a failure count per overlay id, and the ids of the overlays that
// fetched tiles at all. The tile loaders keep it; a retry of the user resets
// it. One instance for the process. Used on the UI thread.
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

 private:
  std::map<std::string, std::unique_ptr<QTimer>> pendingRetries_;
  std::map<std::string, int> failureCounts_;
  std::set<std::string> fetchedOverlayIds_;
};

}  // namespace orvane::map
