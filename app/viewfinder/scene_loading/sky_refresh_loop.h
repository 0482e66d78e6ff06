#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/context/sky_body_positions.h"

namespace orvane::viewfinder {

// The viewfinder page's recomputation of the sky positions while the
// planning time follows the clock: at most one loop per page; a request
// while it waits is served by one more round, never lost nor run beside it.
// UI thread only.
class SkyRefreshLoop {
 public:
  // `mounted` tells whether the page is still open.
  SkyRefreshLoop(common::SkyBodyPositions& positions, std::function<bool()> mounted);
  ~SkyRefreshLoop();
  SkyRefreshLoop(const SkyRefreshLoop&) = delete;
  SkyRefreshLoop& operator=(const SkyRefreshLoop&) = delete;

  // Whether the positions' time, in whole seconds since the epoch (towards
  // zero), differs from the one last asked for (or none was asked for yet).
  bool timeChanged() const;
  // Starts the loop, or asks the running one for one more round; completes
  // when the loop it started ends (with its failure), or at once.
  QCoro::Task<> refreshSkyForPlanningTime();

  bool running() const { return running_; }
  std::optional<std::int64_t> lastSkyRefreshSecond() const { return lastSecond_; }

 private:
  std::int64_t secondNow() const;

  common::SkyBodyPositions& positions_;
  std::function<bool()> mounted_;
  bool running_ = false;
  bool again_ = false;
  std::optional<std::int64_t> lastSecond_;
  // Expires with the object: a loop that resumes after it leaves it alone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace orvane::viewfinder
