#include "viewfinder/scene_loading/sky_refresh_loop.h"

#include <utility>

namespace orvane::viewfinder {

SkyRefreshLoop::SkyRefreshLoop(common::SkyBodyPositions& positions, std::function<bool()> mounted)
    : positions_(positions), mounted_(std::move(mounted)) {}

SkyRefreshLoop::~SkyRefreshLoop() = default;

std::int64_t SkyRefreshLoop::secondNow() const {
  // Division in C++ rounds towards zero, as the seconds are counted.
  return positions_.time().millisecondsSinceEpoch() / 1000;
}

bool SkyRefreshLoop::timeChanged() const { return lastSecond_ != secondNow(); }

QCoro::Task<> SkyRefreshLoop::refreshSkyForPlanningTime() {
  if (running_) {
    again_ = true;
    co_return;
  }
  running_ = true;
  const std::weak_ptr<int> alive = alive_;
  common::SkyBodyPositions& positions = positions_;
  try {
    while (true) {
      again_ = false;
      lastSecond_ = secondNow();
      co_await common::requestSkyBodyRefresh(positions);
      if (alive.expired()) co_return;
      if (!mounted_() || !again_) break;
    }
  } catch (...) {
    // A later request starts a new loop; the failure goes to the caller.
    if (!alive.expired()) running_ = false;
    throw;
  }
  running_ = false;
}

}  // namespace orvane::viewfinder
