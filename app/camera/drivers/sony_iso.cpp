/*
 * Sends an ISO value down one of two routes, chosen by looking for the dial property in the list
 * the caller passes in.
 */
#include "camera/drivers/sony_iso.h"

#include <algorithm>

#include "camera/camera_error.h"

namespace orvane::camera {

// Lowest byte first whatever the host's byte order: 6400 is 0x1900 and becomes 00 19 00 00.
std::vector<std::uint8_t> sonyUint32Bytes(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
          static_cast<std::uint8_t>((value >> 16) & 0xFF), static_cast<std::uint8_t>((value >> 24) & 0xFF)};
}

QCoro::Task<> setSonyIso(SonyCameraDriver& camera, std::uint32_t iso,
                         std::vector<std::uint32_t> supportedProperties, SonyIsoDialStepper stepDial) {
  const bool dialBody =
      std::find(supportedProperties.begin(), supportedProperties.end(), kSonyIsoDial) != supportedProperties.end();
  if (!dialBody) {
    co_await camera.writeSonyProperty(kSonySetControlDeviceA, kSonyIso, sonyUint32Bytes(iso));
    co_return;
  }
  // Calling an empty std::function would throw std::bad_function_call, so the default `stepDial`
  // is turned into a CameraError first.
  if (!stepDial) throw CameraError(CameraErrorKind::failed, "ISO dial stepping not available");
  co_await stepDial(camera, iso);
}

}  // namespace orvane::camera
