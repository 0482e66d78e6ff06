#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace orvane::user_data {

// The notice of a failed sync run: records the failure (a log line for
// expected failures, else a crash report or, before crash reporting is
// ready, the start-up error path), then, while the application is in the
// foreground for at least 15 s and online, posts the home banner
// "sync_failed"; for staff users it also shows the technical text with a copy
// action, unless the failure is transient or the same text showed less than
// 30 minutes ago. Keeps the last staff text and its time for the life of the
// object. Used on the UI loop.
class SyncFailureNotice {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit SyncFailureNotice(Clock now = &std::chrono::steady_clock::now);

  // `phase`: "syncAll", "syncKind" or "syncPending"; `text`: the user text
  // (describeNetworkError). Throws only what the crash reporter throws.
  void show(const std::exception_ptr& error, const std::string& stack, const std::string& phase,
            const std::string& text);

 private:
  Clock now_;
  std::optional<std::string> lastStaffText_;
  std::chrono::steady_clock::time_point lastStaffShownAt_{};
};

// The application's notice (showSyncFailureNotice).
void showSyncFailureNotice(const std::exception_ptr& error, const std::string& stack, const std::string& phase,
                           const std::string& text);

// The sync service's failure hook: what reportSyncFailure calls; none by
// default. Returns the previous hook.
using SyncFailureHook = std::function<void(const std::exception_ptr& error, const std::string& stack,
                                           const std::string& phase, const std::string& text)>;
SyncFailureHook setSyncFailureHook(SyncFailureHook hook);

// Hands a failed run to the failure hook when one is set; else nothing.
void reportSyncFailure(const std::exception_ptr& error, const std::string& stack, const std::string& phase,
                       const std::string& text);

}  // namespace orvane::user_data
