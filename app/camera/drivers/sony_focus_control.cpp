// The Sony driver's focus writes: lens steps and the AF area.
#include "camera/drivers/sony_camera_driver.h"
#include "camera/sony/core/sony_wire_values.h"

namespace orvane::camera {

using namespace sony_code;

QCoro::Task<> SonyCameraDriver::stepFocus(int steps) {
  const auto raw = static_cast<std::uint16_t>(static_cast<std::int16_t>(steps));
  try {
    co_await sendSonyControl(kSonySetControlDeviceB, kFocusNearFar, u16Le(raw));
  } catch (const CameraError& error) {
    // A body outside manual focus answers the near/far control with a refusal.
    if (error.kind() == CameraErrorKind::refused) throw FocusDriveRefused(error.what());
    throw;
  }
}

QCoro::Task<> SonyCameraDriver::setFocusArea(std::int64_t code) {
  return sendSonyControl(kSonySetControlDeviceA, kFocusArea, u16Le(static_cast<std::uint64_t>(code)));
}

}  // namespace orvane::camera
