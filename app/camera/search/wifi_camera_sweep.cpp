/*
 * Asks each address that answered for its camera name and keeps those whose name reveals a brand.
 * The sweep awaits identifyWifiCamera for one address before going on to the next, and both log
 * their errors instead of passing them on.
 */
#include "camera/search/wifi_camera_sweep.h"

#include <exception>

#include "camera/search/core/camera_brand_from_name.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::camera {

namespace {

void logIdentified(const std::string& address, const std::optional<std::string>& name,
                   const std::optional<CameraBrand>& brand) {
  platform::logLine("ridizu[find]: " + address + " -> " + name.value_or("no name") + " (" +
                    (brand ? cameraBrandMemberName(*brand) : std::string("null")) + ")");
}

void logIdentifyFailure(const std::string& address, std::exception_ptr error) {
  platform::logLine("ridizu[find]: manual wifi identify failed for " + address + ": " + platform::describeError(error));
}

void logSweepFailure(std::exception_ptr error) {
  platform::logLine("ridizu[find]: wifi sweep failed: " + platform::describeError(error));
}

}  // namespace

QCoro::Task<std::optional<DiscoveredCamera>> identifyWifiCamera(std::string address, SonyIdentifySettings settings) {
  try {
    const std::optional<std::string> name = co_await identifySonyCameraOrNull(address, settings);
    const std::optional<CameraBrand> brand = name ? cameraBrandFromName(*name) : std::nullopt;
    // Logged before the test below, so addresses that are turned down leave a line too.
    logIdentified(address, name, brand);
    if (!name || !brand) co_return std::nullopt;
    co_return DiscoveredCamera{.name = *name, .brand = *brand, .link = CameraLink::wifi, .host = address};
  } catch (...) {
    logIdentifyFailure(address, std::current_exception());
  }
  co_return std::nullopt;
}

QCoro::Task<std::vector<DiscoveredCamera>> wifiSweep(WifiCameraSweepSettings settings) {
  try {
    std::vector<DiscoveredCamera> cameras;
    const std::vector<std::string> addresses = co_await settings.answeringAddresses();
    for (const std::string& address : addresses) {
      // identifyWifiCamera catches its own errors, so one address that fails gives none and the
      // loop goes on to the next.
      if (std::optional<DiscoveredCamera> camera = co_await identifyWifiCamera(address, settings.identify)) {
        cameras.push_back(std::move(*camera));
      }
    }
    co_return cameras;
  } catch (...) {
    logSweepFailure(std::current_exception());
  }
  // Reached when the sweep itself throws, as when listing the addresses fails; cameras gathered
  // until then are dropped.
  co_return std::vector<DiscoveredCamera>{};
}

}  // namespace orvane::camera
