/*
 * Keeps the latest status and passes statuses and frames to listeners through two streams that
 * dispose closes. A new status is stored even when its stream is closed.
 */
#include "camera/camera_driver.h"

#include <utility>

namespace orvane::camera {

CameraDriver::CameraDriver() : lifetime_(std::make_shared<const int>(0)) {}

CameraDriver::~CameraDriver() = default;

QCoro::Task<> CameraDriver::setBetweenFrames(bool) { co_return; }

void CameraDriver::dispose() {
  statusStream_.close();
  frameStream_.close();
}

void CameraDriver::refuseUnsupported(const std::string& operation) const { refuseUnsupportedOperation(operation); }

bool CameraDriver::publishStatus(const CameraStatus& status) {
  if (status == latestStatus_) return false;
  latestStatus_ = status;
  // False here too, though latestStatus_ has changed: the answer tells whether the status was
  // published, not whether it is new.
  if (statusStream_.isClosed()) return false;
  statusStream_.add(latestStatus_);
  return true;
}

void CameraDriver::republishStatus(const CameraStatus& status) {
  latestStatus_ = status;
  if (!statusStream_.isClosed()) statusStream_.add(latestStatus_);
}

void CameraDriver::publishFrame(std::vector<std::uint8_t> jpeg) {
  if (!frameStream_.isClosed()) frameStream_.add(jpeg);
}

}  // namespace orvane::camera
