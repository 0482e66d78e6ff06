/*
 * Keeps recent diagnostic lines in a bounded queue, with one mutex guarding every access, and
 * offers one shared instance through a free function.
 */
#include "aerospace/aircraft/core/capture_diagnostic_log.h"

#include <utility>

namespace orvane::aerospace {

void CaptureDiagnosticLog::append(std::string line) {
  const std::scoped_lock lock(mutex_);
  // Dropping before adding keeps the queue from ever exceeding the limit: 800 becomes 799, then
  // 800 again.
  if (lines_.size() >= kMaxLines) lines_.pop_front();
  lines_.push_back(std::move(line));
}

std::vector<std::string> CaptureDiagnosticLog::lines() const {
  const std::scoped_lock lock(mutex_);
  // The copy is made under the lock, so later appends do not affect it.
  return {lines_.begin(), lines_.end()};
}

std::size_t CaptureDiagnosticLog::size() const {
  const std::scoped_lock lock(mutex_);
  return lines_.size();
}

void CaptureDiagnosticLog::clear() {
  const std::scoped_lock lock(mutex_);
  lines_.clear();
}

CaptureDiagnosticLog& captureDiagnosticLog() {
  // Built on the first call; C++ makes that initialisation thread-safe.
  static CaptureDiagnosticLog log;
  return log;
}

void appendDiagnosticLine(std::string line) { captureDiagnosticLog().append(std::move(line)); }

}  // namespace orvane::aerospace
