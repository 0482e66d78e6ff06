#pragma once

#include <functional>

namespace orvane::platform::services {

// Asks the platform to keep the display awake (true) or to release it
// (false). This desktop has no such service, so the request does nothing
// unless one is installed; a failure of an installed one is logged and
// swallowed, never passed to the caller.
void keepScreenOn(bool on);
void setScreenWakeService(std::function<void(bool on)> service);

}  // namespace orvane::platform::services
