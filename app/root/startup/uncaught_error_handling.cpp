#include "root/startup/uncaught_error_handling.h"

#include <string>

#include "base/text_trim.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/services/crash_reporter.h"

namespace orvane::root {
namespace {

constexpr std::string_view kReason = "uncaught async error";

bool isConnectionFailure(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const platform::HttpError& httpError) {
    return httpError.kind() == platform::HttpErrorKind::unreachable;
  } catch (...) {
    return false;
  }
}

}  // namespace

bool isUnattributableSocketError(const std::exception_ptr& error, std::string_view stack) {
  return error && isConnectionFailure(error) && base::trimmedText(stack).empty();
}

void handleUncaughtError(const std::exception_ptr& error, std::string_view stack) {
  const std::string text = platform::describeError(error);
  if (isUnattributableSocketError(error, stack)) {
    platform::logLine("Suppressed unattributable socket error: " + text);
    return;
  }
  auto& reporter = platform::services::crashReporter();
  if (platform::services::isCrashReportingReady()) {
    reporter.recordNonFatal(text, stack, kReason);
    return;
  }
  reporter.logLocalError("uncaught", text, stack, kReason);
  platform::logLine("Uncaught error: " + text);
  if (!stack.empty()) platform::logLine(std::string(stack));
}

void installUncaughtErrorHandler() {
  platform::setUncaughtErrorHandler([](std::exception_ptr error) { handleUncaughtError(error, {}); });
}

}  // namespace orvane::root
