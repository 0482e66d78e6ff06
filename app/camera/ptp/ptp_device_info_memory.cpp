/*
 * Remembers camera DeviceInfo in two function-local statics: a map keyed by driver address and one
 * most recent value. Each map entry carries a weak handle to its driver's lifetime, so storing and
 * looking up by driver first sweep out entries whose driver is gone.
 */
#include "camera/ptp/ptp_device_info_memory.h"

#include <map>
#include <memory>

#include "camera/camera_driver.h"

namespace orvane::camera {

namespace {

struct Remembered {
  std::weak_ptr<const void> driver;
  PtpDeviceInfo info;
};

std::map<const CameraDriver*, Remembered>& byDriver() {
  static std::map<const CameraDriver*, Remembered> entries;
  return entries;
}

std::optional<PtpDeviceInfo>& lastSeen() {
  static std::optional<PtpDeviceInfo> info;
  return info;
}

// Entries whose driver is gone; a new driver may reuse their address.
void forgetTheGone() {
  auto& entries = byDriver();
  std::erase_if(entries, [](const auto& entry) { return entry.second.driver.expired(); });
}

}  // namespace

void rememberDeviceInfo(const CameraDriver& driver, const PtpDeviceInfo& info) {
  forgetTheGone();
  byDriver()[&driver] = Remembered{driver.lifetime(), info};
  lastSeen() = info;
}

std::optional<PtpDeviceInfo> rememberedDeviceInfo(const CameraDriver& driver) {
  forgetTheGone();
  const auto found = byDriver().find(&driver);
  if (found == byDriver().end()) return std::nullopt;
  const std::weak_ptr<const void> lifetime = driver.lifetime();
  // Neither handle ordering before the other means both share one owner; an equal address alone
  // does not prove that this is the driver that stored the entry.
  const bool same = !found->second.driver.owner_before(lifetime) && !lifetime.owner_before(found->second.driver);
  if (!same) return std::nullopt;
  return found->second.info;
}

std::optional<PtpDeviceInfo> lastDeviceInfo() { return lastSeen(); }

}  // namespace orvane::camera
