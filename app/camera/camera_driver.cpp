#include "camera/camera_driver.h"

#include <utility>

namespace orvane::camera {

CameraDriver::CameraDriver() : lifetime_(std::make_shared<const int>(0)) {}

CameraDriver::~CameraDriver() = default;

void CameraDriver::dispose() {
  statusStream_.close();
  frameStream_.close();
}

void CameraDriver::refuseUnsupported(const std::string& operation) {
  throw CameraError(CameraErrorKind::unsupported, operation + " is not supported on this camera");
}

QCoro::Task<> CameraDriver::pressShutter(bool, bool) {
  refuseUnsupported("pressShutter");
  co_return;
}

QCoro::Task<> CameraDriver::pressAutofocus(bool) {
  refuseUnsupported("pressAutofocus");
  co_return;
}

QCoro::Task<> CameraDriver::autofocusOnce() {
  refuseUnsupported("autofocusOnce");
  co_return;
}

QCoro::Task<> CameraDriver::setMovieRecord(bool) {
  refuseUnsupported("setMovieRecord");
  co_return;
}

QCoro::Task<> CameraDriver::setIso(std::int64_t) {
  refuseUnsupported("setIso");
  co_return;
}

QCoro::Task<> CameraDriver::setShutterSpeed(std::int64_t) {
  refuseUnsupported("setShutterSpeed");
  co_return;
}

QCoro::Task<> CameraDriver::setAperture(std::int64_t) {
  refuseUnsupported("setAperture");
  co_return;
}

QCoro::Task<> CameraDriver::setFocusMode(std::int64_t) {
  refuseUnsupported("setFocusMode");
  co_return;
}

QCoro::Task<> CameraDriver::setExposureMode(std::int64_t) {
  refuseUnsupported("setExposureMode");
  co_return;
}

QCoro::Task<> CameraDriver::setDriveMode(std::int64_t) {
  refuseUnsupported("setDriveMode");
  co_return;
}

QCoro::Task<> CameraDriver::startLiveView() {
  refuseUnsupported("startLiveView");
  co_return;
}

QCoro::Task<> CameraDriver::stopLiveView() {
  refuseUnsupported("stopLiveView");
  co_return;
}

bool CameraDriver::publishStatus(const CameraStatus& status) {
  if (status == latestStatus_) return false;
  latestStatus_ = status;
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
