/*
 * Turns the host's list of picture-transfer devices into USB cameras, keeping those whose name
 * reveals a brand. An error while listing is logged and becomes an empty result.
 */
#include "camera/search/usb_camera_sweep.h"

#include <exception>
#include <string>

#include "camera/search/core/camera_brand_from_name.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::camera {

namespace {

std::vector<DiscoveredCamera> camerasOf(const std::vector<NativePtpConnection>& devices) {
  std::vector<DiscoveredCamera> cameras;
  for (const NativePtpConnection& device : devices) {
    const std::optional<CameraBrand> brand = cameraBrandFromName(device.name);
    // A device whose name gives no brand is left out, so the result can be shorter than the list.
    if (!brand) continue;
    cameras.push_back({.name = device.name,
                       .brand = *brand,
                       .link = CameraLink::usb,
                       .vendorId = 0,
                       .productId = 0,
                       .iosDeviceId = device.id});
  }
  return cameras;
}

void logSweepFailure(std::exception_ptr error) {
  platform::logLine("ridizu[find]: ios usb sweep failed: " + platform::describeError(error));
}

}  // namespace

QCoro::Task<std::vector<DiscoveredCamera>> usbSweep(UsbSweepSettings settings) {
  try {
    // Awaiting inside the try catches both a throw from the call itself and one from the task it
    // returns.
    co_return camerasOf(co_await settings.listDevices());
  } catch (...) {
    logSweepFailure(std::current_exception());
  }
  co_return std::vector<DiscoveredCamera>{};
}

}  // namespace orvane::camera
