#include "user_data/sync/sync_failure_notice.h"

#include <utility>

#include "common/backend/signed_in_user.h"
#include "common/net/connectivity.h"
#include "user_data/sync/ports.h"
#include "user_data/sync/sync_failure_report.h"
#include "user_data/sync/sync_failure_text.h"

namespace orvane::user_data {
namespace {

// The same staff text shows again only after this long.
constexpr auto kStaffRepeatPeriod = std::chrono::microseconds(1'799'999'999);

SyncFailureHook& hookSlot() {
  static SyncFailureHook hook;
  return hook;
}

}  // namespace

SyncFailureNotice::SyncFailureNotice(Clock now) : now_(std::move(now)) {}

void SyncFailureNotice::show(const std::exception_ptr& error, const std::string& stack, const std::string& phase,
                             const std::string& text) {
  reportUserDataSyncFailure(error, stack, phase, text);

  const SyncNoticeShellPort& shell = syncNoticeShellPort.get();
  const auto now = now_();
  if (isSyncFailureQuietTime(now)) return;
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
