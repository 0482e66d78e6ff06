/*
 * Ties one acquired live-view hold to one feed object, which gives it back once, by an explicit
 * release or on destruction.
 */
#include "camera/connections/camera_live_view_feed.h"

#include "platform/core/async.h"

namespace orvane::camera {

QCoro::Task<std::unique_ptr<CameraLiveViewFeed>> CameraLiveViewFeed::open(std::shared_ptr<CameraDriver> driver,
                                                                          SharedLiveView& holds) {
  std::shared_ptr<LiveViewShare> share = co_await holds.acquire(driver);
  co_return std::unique_ptr<CameraLiveViewFeed>(new CameraLiveViewFeed(std::move(driver), std::move(share), holds));
}

CameraLiveViewFeed::~CameraLiveViewFeed() { release(); }

void CameraLiveViewFeed::release() {
  if (released_) return;
  released_ = true;
  // Detached because the destructor also comes through here and cannot await.
  platform::runDetached(holds_.release(driver_, share_));
}

}  // namespace orvane::camera
