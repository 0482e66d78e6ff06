#pragma once

#include <qcoro/qcorotask.h>

#include <memory>

#include "camera/camera_driver.h"
#include "camera/connections/live_frame_feed.h"
#include "camera/connections/shared_live_view.h"

namespace orvane::camera {

// The live frames of the connected photo camera, over one hold of its
// shared live view.
class CameraLiveViewFeed : public LiveFrameFeed {
 public:
  // Acquires the camera's live-view hold and answers the feed over it;
  // fails as the hold does ("camera has no live view").
  static QCoro::Task<std::unique_ptr<CameraLiveViewFeed>> open(std::shared_ptr<CameraDriver> driver,
                                                               SharedLiveView& holds = SharedLiveView::instance());
  // Releases a hold the owner forgot.
  ~CameraLiveViewFeed() override;

  platform::Stream<std::vector<std::uint8_t>> frames() const override { return driver_->frameStream(); }
  // The first call gives the hold back (the last holder's release stops
  // live view); later calls do nothing.
  void release() override;
  bool released() const { return released_; }
  const std::shared_ptr<CameraDriver>& driver() const { return driver_; }

 private:
  CameraLiveViewFeed(std::shared_ptr<CameraDriver> driver, std::shared_ptr<LiveViewShare> share, SharedLiveView& holds)
      : driver_(std::move(driver)), share_(std::move(share)), holds_(holds) {}

  std::shared_ptr<CameraDriver> driver_;
  std::shared_ptr<LiveViewShare> share_;
  SharedLiveView& holds_;
  bool released_ = false;
};

}  // namespace orvane::camera
