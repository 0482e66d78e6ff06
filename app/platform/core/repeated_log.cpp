/*
 * Thins out recurring lines: log decides under the mutex whether a line is written or only
 * counted, and flush gathers the summaries of the kinds that have a count. Both write after
 * releasing the lock, and both restart a kind's count and interval when they summarise it.
 */
#include "platform/core/repeated_log.h"

#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace orvane::platform {

RepeatedLog::RepeatedLog(Clock clock) : clock_(std::move(clock)) {}

RepeatedLog& RepeatedLog::instance() {
  // Never destroyed: threads may still log while the process exits.
  static auto* log = new RepeatedLog();
  return *log;
}

std::string RepeatedLog::summary(const Kind& kind) {
  return kind.lastLine + " (" + std::to_string(kind.counted) + (kind.counted == 1 ? " more time)" : " more times)");
}

void RepeatedLog::log(std::string_view kind, std::string_view line) {
  std::string written;
  {
    const std::lock_guard lock(mutex_);
    const auto now = clock_();
    auto found = kinds_.find(kind);
    if (found == kinds_.end()) {
      // The count starts at 0 because this line is written itself, so flush skips a kind seen only
      // once.
      kinds_.emplace(std::string(kind), Kind{.lastLine = {}, .counted = 0, .lastWritten = now});
      written = line;
    } else {
      Kind& seen = found->second;
      seen.lastLine = line;
      ++seen.counted;
      // With lines at 0, 10 and 70 seconds, the second only raises the count to 1; the third
      // raises it to 2 and is written with "(2 more times)".
      if (now - seen.lastWritten < kSummaryInterval) return;
      written = summary(seen);
      seen.counted = 0;
      seen.lastWritten = now;
    }
  }
  // Written outside the lock: a log sink may log again.
  logLine(written);
}

void RepeatedLog::flush() {
  std::vector<std::string> lines;
  {
    const std::lock_guard lock(mutex_);
    const auto now = clock_();
    for (auto& [name, kind] : kinds_) {
      if (kind.counted == 0) continue;
      lines.push_back(summary(kind));
      kind.counted = 0;
      kind.lastWritten = now;
    }
  }
  for (const std::string& line : lines) logLine(line);
}

void logRepeated(std::string_view kind, std::string_view line) { RepeatedLog::instance().log(kind, line); }

}  // namespace orvane::platform
