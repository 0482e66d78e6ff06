#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::aerospace {

// One download attempt of the satellite catalogue, or one answer given
// without a request.
struct CatalogueRequestLogEntry {
  base::DateTime time{};     // local wall-clock time of the entry
  std::string label{};       // the cache key's log label ("group:visual", "tle_iss")
  bool ok = false;
  bool requested = false;    // false for an answer from the store or a joined request
  std::int64_t elapsedMs = 0;  // from the start of the attempt (slot wait included); 0 when skipped
  std::string detail{};      // "HTTP 200", "empty", "HTTP 503", "timeout", an error type, "cache", "in-flight"
};

// The catalogue's requests of this run, oldest first, at most 100, with
// counters that only grow. Listeners are called synchronously after each
// change. Used on the UI loop.
class CatalogueRequestLog : public platform::Listenable {
 public:
  static constexpr std::size_t kMaxEntries = 100;

  CatalogueRequestLog() = default;
  CatalogueRequestLog(const CatalogueRequestLog&) = delete;
  CatalogueRequestLog& operator=(const CatalogueRequestLog&) = delete;

  // Appends a request that went out (now, label, ok, elapsed ms, detail),
  // counts it as a success or a failure and notifies.
  void logCatalogueRequest(std::string label, bool ok, std::int64_t elapsedMs, std::string detail);
  // Counts an answer without a request and appends it (ok, not requested,
  // 0 ms, detail "cache" or "in-flight"); notifies.
  void logCatalogueSkip(std::string label, std::string detail);

  std::vector<CatalogueRequestLogEntry> entries() const { return {entries_.begin(), entries_.end()}; }
  std::int64_t successCount() const { return successCount_; }
  std::int64_t failureCount() const { return failureCount_; }
  std::int64_t skippedCount() const { return skippedCount_; }

  platform::ListenerHandle addListener(std::function<void()> listener) override;

  // Empties the log and its counters, for tests that look at whole counts.
  void resetForTesting();

 private:
  void append(CatalogueRequestLogEntry entry);

  std::deque<CatalogueRequestLogEntry> entries_;
  std::int64_t successCount_ = 0;
  std::int64_t failureCount_ = 0;
  std::int64_t skippedCount_ = 0;
  platform::ListenerList<> listeners_;
};

// The process's log, created on first use.
CatalogueRequestLog& catalogueRequestLog();

// The log label of a cache key: the key, with a leading "group_" shown as
// "group:".
std::string catalogueLogLabel(const std::string& cacheKey);

}  // namespace orvane::aerospace
