#include "user_data/sync/sync_failure_notice.h"

#include <utility>

#include "common/backend/signed_in_user.h"
#include "common/net/connectivity.h"
#include "platform/core/log.h"
#include "platform/services/crash_reporter.h"
#include "user_data/sync/ports.h"
#include "user_data/sync/sync_failure_text.h"

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;

// A failure right after the application came back is most likely the network
// still waking up: no banner for it.
constexpr auto kResumeQuietPeriod = 15s;
// The same staff text shows again only after this long.
constexpr auto kStaffRepeatPeriod = std::chrono::microseconds(1'799'999'999);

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

void record(const std::exception_ptr& error, const std::string& stack, const std::string& phase,
            const std::string& text) {
  if (isExpectedSyncFailure(error)) {
    platform::logLine("Suppressed expected sync failure [" + phase + "]: " + text);
    return;
  }
  namespace services = platform::services;
  const std::string reason = "user-data sync failed (" + phase + "): " + text;
  if (services::isCrashReportingReady()) {
    services::crashReporter().setCustomKey("sync_phase", phase);
    services::crashReporter().setCustomKey("sync_reason", text);
    services::crashReporter().recordNonFatal(errorText(error), stack, reason);
    return;
  }
  services::crashReporter().logLocalError("sync", errorText(error), stack, reason);
  platform::logLine("Sync error [" + phase + "]: " + text + "\n" + errorText(error));
}

SyncFailureHook& hookSlot() {
  static SyncFailureHook hook;
  return hook;
}

}  // namespace

SyncFailureNotice::SyncFailureNotice(Clock now) : now_(std::move(now)) {}

void SyncFailureNotice::show(const std::exception_ptr& error, const std::string& stack, const std::string& phase,
                             const std::string& text) {
  record(error, stack, phase, text);

  const SyncNoticeShellPort& shell = syncNoticeShellPort.get();
  const auto now = now_();
  if (shell.foreground) {
    if (const std::optional<AppForeground> state = shell.foreground()) {
      if (!state->resumed) return;
      if (state->resumedAt && now - *state->resumedAt < kResumeQuietPeriod) return;
    }
  }
  if (common::isDeviceOffline()) return;
  if (shell.postSyncFailedBanner) shell.postSyncFailedBanner();

  if (!common::isStaffUser()) return;
  if (isTransientSyncFailure(error)) return;
  const std::string notice = "Sync[" + phase + "] " + failureTypeName(error) + ": " + text;
  if (lastStaffText_ == notice && now - lastStaffShownAt_ <= kStaffRepeatPeriod) return;
  lastStaffText_ = notice;
  lastStaffShownAt_ = now;
  if (shell.showStaffNotice) shell.showStaffNotice(notice, notice + "\n" + stack);
}

void showSyncFailureNotice(const std::exception_ptr& error, const std::string& stack, const std::string& phase,
                           const std::string& text) {
  static SyncFailureNotice notice;
  notice.show(error, stack, phase, text);
}

SyncFailureHook setSyncFailureHook(SyncFailureHook hook) { return std::exchange(hookSlot(), std::move(hook)); }

void reportSyncFailure(const std::exception_ptr& error, const std::string& stack, const std::string& phase,
                       const std::string& text) {
  if (const SyncFailureHook& hook = hookSlot()) hook(error, stack, phase, text);
}

}  // namespace orvane::user_data
