#include "user_data/sync/sync_failure_report.h"

#include <optional>

#include "platform/core/log.h"
#include "platform/services/crash_reporter.h"
#include "user_data/sync/ports.h"
#include "user_data/sync/sync_failure_text.h"

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;

// A failure right after the application came back is most likely the network
// still waking up.
constexpr auto kResumeQuietPeriod = 15s;

// The error itself as the records carry it, secrets removed.
std::string errorText(const std::exception_ptr& error) {
  std::string what;
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    // A thrown value without a text: its type name says all there is.
  }
  const std::string type = failureTypeName(error);
  return stripSecretsFromMessage(what.empty() ? type : type + ": " + what);
}

}  // namespace

void reportUserDataSyncFailure(const std::exception_ptr& error, const std::string& stack, const std::string& phase,
                               const std::string& reason) {
  if (isExpectedSyncFailure(error)) {
    platform::logLine("Suppressed expected sync failure [" + phase + "]: " + reason);
    return;
  }
  namespace services = platform::services;
  const std::string report = "user-data sync failed (" + phase + "): " + reason;
  if (services::isCrashReportingReady()) {
    services::crashReporter().setCustomKey("sync_phase", phase);
    services::crashReporter().setCustomKey("sync_reason", reason);
    services::crashReporter().recordNonFatal(errorText(error), stack, report);
    return;
  }
  services::crashReporter().logLocalError("sync", errorText(error), stack, report);
  platform::logLine("Sync error [" + phase + "]: " + reason + "\n" + errorText(error));
}

bool isSyncFailureQuietTime(std::chrono::steady_clock::time_point now) {
  const SyncNoticeShellPort& shell = syncNoticeShellPort.get();
  if (!shell.foreground) return false;
  const std::optional<AppForeground> state = shell.foreground();
  if (!state) return false;
  if (!state->resumed) return true;
  return state->resumedAt && now - *state->resumedAt < kResumeQuietPeriod;
}

}  // namespace orvane::user_data
