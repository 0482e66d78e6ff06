/*
 * Keeps the catalogue's request history in a bounded deque beside three running counters. Both log
 * calls stamp an entry with local time, change the list and one counter, and notify last, so a
 * listener that reads the log sees the finished change. Entries that drop out stay counted, so the
 * counters together can exceed the number of entries.
 */
#include "aerospace/satellites/catalogue_request_log.h"

#include <utility>

#include "platform/core/uncaught_error.h"

namespace orvane::aerospace {

void CatalogueRequestLog::logCatalogueRequest(std::string label, bool ok, std::int64_t elapsedMs,
                                              std::string detail) {
  append({base::DateTime::now(), std::move(label), ok, true, elapsedMs, std::move(detail)});
  ++(ok ? successCount_ : failureCount_);
  listeners_.notify();
}

void CatalogueRequestLog::logCatalogueSkip(std::string label, std::string detail) {
  ++skippedCount_;
  append({base::DateTime::now(), std::move(label), true, false, 0, std::move(detail)});
  listeners_.notify();
}

void CatalogueRequestLog::append(CatalogueRequestLogEntry entry) {
  entries_.push_back(std::move(entry));
  // One entry is added per call, so dropping one is enough: the 101st pushes out the first.
  if (entries_.size() > kMaxEntries) entries_.pop_front();
}

platform::ListenerHandle CatalogueRequestLog::addListener(std::function<void()> listener) {
  return listeners_.add([listener = std::move(listener)] { platform::invokeReportingErrors(listener); });
}

void CatalogueRequestLog::resetForTesting() {
  entries_.clear();
  successCount_ = failureCount_ = skippedCount_ = 0;
  listeners_.notify();
}

CatalogueRequestLog& catalogueRequestLog() {
  static CatalogueRequestLog log;
  return log;
}

std::string catalogueLogLabel(const std::string& cacheKey) {
  constexpr std::string_view kGroupPrefix = "group_";
  if (cacheKey.starts_with(kGroupPrefix)) return "group:" + cacheKey.substr(kGroupPrefix.size());
  return cacheKey;
}

}  // namespace orvane::aerospace
