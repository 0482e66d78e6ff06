#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::common::inline net {

struct NetworkLogEntry {
  base::DateTime time{};  // local, when recorded
  std::string source{};       // the service or cache category ("aurora")
  bool ok = false;
  bool fromNetwork = false;   // false for a use of cached data
  std::int64_t duration = 0;  // milliseconds the request took; 0 for a cache use
  std::string note{};         // "HTTP 200", "fresh cache", "HTTP 503; stale"
};

// The network requests and cache uses of the data services, newest last, at
// most 120, with counters that only grow. Listeners are called synchronously
// after each change; one that throws goes to the uncaught-error handler. Used
// on the UI loop.
class NetworkLog : public platform::Listenable {
 public:
  static constexpr std::size_t kMaxEntries = 120;

  NetworkLog() = default;
  NetworkLog(const NetworkLog&) = delete;
  NetworkLog& operator=(const NetworkLog&) = delete;

  // Appends a request (now, source, ok, from the network, duration in ms,
  // note), counts it as a success or a failure and notifies.
  void recordNetworkFetch(std::string source, bool ok, std::int64_t durationMs, std::string note);
  // Counts a cache hit, appends (now, source, ok, not from the network, 0 ms,
  // note) and notifies.
  void recordCacheHit(std::string source, std::string note);

  // The entries whose source is in `sources`, all of them without a set;
  // oldest first.
  std::vector<NetworkLogEntry> networkLogEntriesFor(
      const std::optional<std::set<std::string>>& sources = std::nullopt) const;

  std::int64_t successes() const { return successes_; }
  std::int64_t failures() const { return failures_; }
  std::int64_t cacheHits() const { return cacheHits_; }

  platform::ListenerHandle addListener(std::function<void()> listener) override;

 private:
  void append(NetworkLogEntry entry);

  std::deque<NetworkLogEntry> entries_;
  std::int64_t successes_ = 0;
  std::int64_t failures_ = 0;
  std::int64_t cacheHits_ = 0;
  platform::ListenerList<> listeners_;
};

// The application's log, created on first use.
NetworkLog& networkLog();

// A use of cached data.
bool isCacheEntry(const NetworkLogEntry& entry);
// A request that failed.
bool isFailedFetch(const NetworkLogEntry& entry);
// A request that succeeded.
bool isSuccessfulFetch(const NetworkLogEntry& entry);

}  // namespace orvane::common::net
