#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <string>

namespace orvane::user_data {

// Records a failed sync run: an expected failure (isExpectedSyncFailure) only
// as the log line "Suppressed expected sync failure [<phase>]: <reason>";
// otherwise, once crash reporting is ready, as a non-fatal crash report with
// the custom keys "sync_phase" and "sync_reason"; before that, as the log
// line "Sync error [<phase>]: <reason>" with the error on the next line (and
// the start-up error log). Throws only what the crash reporter throws.
void reportUserDataSyncFailure(const std::exception_ptr& error, const std::string& stack, const std::string& phase,
                               const std::string& reason);

// Whether a sync failure now is to be expected from the lifecycle: the
// application is known not to be in the foreground, or came back there less
// than 15 s before `now`. False while the lifecycle is not known and no return
// to the foreground was recorded.
bool isSyncFailureQuietTime(std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

}  // namespace orvane::user_data
