#include "camera/connections/shared_live_view.h"

namespace orvane::camera {

SharedLiveView& SharedLiveView::instance() {
  static SharedLiveView holds;
  return holds;
}

QCoro::Task<> SharedLiveView::acquire(std::shared_ptr<CameraDriver> driver) {
  if (!driver->liveView()) throw CameraError(CameraErrorKind::state, "camera has no live view");
  int& count = holders_[driver->lifetime()];
  if (count++ > 0) co_return;
  std::exception_ptr failure;
  try {
    co_await driver->liveView()->startLiveView();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    holders_.erase(driver->lifetime());
    std::rethrow_exception(failure);
  }
}

QCoro::Task<> SharedLiveView::release(std::shared_ptr<CameraDriver> driver) {
  const auto found = holders_.find(driver->lifetime());
  if (found == holders_.end()) co_return;
  if (--found->second > 0) co_return;
  holders_.erase(found);
  co_await requireCapability(*driver, driver->liveView(), "stopLiveView").stopLiveView();
}

int SharedLiveView::holders(const CameraDriver& driver) const {
  const auto found = holders_.find(driver.lifetime());
  return found == holders_.end() ? 0 : found->second;
}

}  // namespace orvane::camera
