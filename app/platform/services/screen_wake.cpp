/*
 * Forwards screen-wake requests to one replaceable, process-wide callback; with none installed a
 * request is dropped, and a std::exception the callback throws ends in the log.
 */
#include "platform/services/screen_wake.h"

#include <exception>
#include <string>

#include "platform/core/log.h"

namespace orvane::platform::services {
namespace {

std::function<void(bool)>& service() {
  static std::function<void(bool)> installed;
  return installed;
}

}  // namespace

void keepScreenOn(bool on) {
  if (!service()) return;
  try {
    service()(on);
  } catch (const std::exception& error) {
    logLine(std::string("Keeping the screen awake failed: ") + error.what());
  }
}

// An empty function removes the service.
void setScreenWakeService(std::function<void(bool on)> installed) { service() = std::move(installed); }

}  // namespace orvane::platform::services
