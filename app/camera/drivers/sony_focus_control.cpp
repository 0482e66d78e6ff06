// The Sony driver's focus writes: lens steps and the AF area.
#include "camera/drivers/sony_camera_driver.h"
#include "camera/ptp/core/ptp_vocabulary.h"
#include "camera/sony/core/sony_log_text.h"
#include "camera/sony/core/sony_wire_values.h"

namespace orvane::camera {

using namespace sony_code;

namespace {

// The answer of a body that will not drive its lens now (outside manual
// focus, or a lens it cannot move).
constexpr std::uint16_t kPtpAccessDenied = 0x200F;

[[noreturn]] void focusStepAnswered(std::uint16_t response) {
  if (response == kPtpAccessDenied || response == kPtpOperationNotSupported) {
    throw FocusDriveRefused("focus drive refused: " + sonyHex(response));
  }
  throw CameraError(CameraErrorKind::failed, "focus step failed: " + sonyHex(response));
}

}  // namespace

QCoro::Task<> SonyCameraDriver::stepFocus(int steps) {
  const auto guard = lifetime();
  co_await waitForHostTransfer();
  requireAlive(guard);
  const std::shared_ptr<PtpTransport> transport = transport_;
  if (!transport) throw CameraError(CameraErrorKind::notConnected, "camera not connected");
  const auto raw = static_cast<std::uint16_t>(static_cast<std::int16_t>(steps));
  const std::uint16_t response =
      (co_await transport->sendData(kSonySetControlDeviceB, {kFocusNearFar}, u16Le(raw))).code;
  if (response != kPtpOk) focusStepAnswered(response);
}

QCoro::Task<> SonyCameraDriver::setFocusArea(std::int64_t code) {
  return sendSonyControl(kSonySetControlDeviceA, kFocusArea, u16Le(static_cast<std::uint64_t>(code)));
}

}  // namespace orvane::camera
