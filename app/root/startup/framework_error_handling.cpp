#include "root/startup/framework_error_handling.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/platform_error.h"
#include "platform/core/uncaught_error.h"
#include "platform/services/crash_reporter.h"

namespace orvane::root {
namespace {

constexpr const char* kLocationUnavailable = "LOCATION_UNAVAILABLE";

}  // namespace

bool isExpectedDeviceStateError(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const platform::PlatformError& platformError) {
    return platformError.code() == kLocationUnavailable;
  } catch (...) {
    return false;
  }
}

void handleFrameworkError(const platform::FrameworkErrorDetails& details) {
  if (isExpectedDeviceStateError(details.error)) {
    platform::logLine("Suppressed expected device-state error: " + platform::describeError(details.error));
    return;
  }
  if (platform::services::isCrashReportingReady()) {
    std::string description = details.context;
    for (const std::string& line : details.information) description += "\n" + line;
    platform::services::crashReporter().recordNonFatal(platform::describeError(details.error), description,
                                                       details.library);
  }
  platform::presentFrameworkError(details);
}

}  // namespace orvane::root
