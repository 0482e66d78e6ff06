/*
 * Records requests and cache uses in a bounded queue beside running totals. Both record methods
 * finish the entry and its counter before they notify, so a listener sees the two in step. Old
 * entries drop out but the totals stay, so the totals can exceed what the queue holds.
 */
#include "common/net/network_log.h"

#include <exception>
#include <utility>

#include "platform/core/uncaught_error.h"

namespace orvane::common::inline net {

void NetworkLog::recordNetworkFetch(std::string source, bool ok, std::int64_t durationMs, std::string note) {
  append({base::DateTime::now(), std::move(source), ok, true, durationMs, std::move(note)});
  // The conditional yields the member itself, so the increment lands on the chosen counter.
  ++(ok ? successes_ : failures_);
  listeners_.notify();
}

void NetworkLog::recordCacheHit(std::string source, std::string note) {
  ++cacheHits_;
  // A cache use is stored as ok but not from the network, so it matches neither fetch predicate
  // below.
  append({base::DateTime::now(), std::move(source), true, false, 0, std::move(note)});
  listeners_.notify();
}

void NetworkLog::append(NetworkLogEntry entry) {
  if (entries_.size() >= kMaxEntries) entries_.pop_front();
  entries_.push_back(std::move(entry));
}

std::vector<NetworkLogEntry> NetworkLog::networkLogEntriesFor(
    const std::optional<std::set<std::string>>& sources) const {
  std::vector<NetworkLogEntry> result;
  for (const auto& entry : entries_) {
    // An absent set selects everything, whereas an empty set selects nothing.
    if (!sources || sources->contains(entry.source)) result.push_back(entry);
  }
  return result;
}

platform::ListenerHandle NetworkLog::addListener(std::function<void()> listener) {
  return listeners_.add([listener = std::move(listener)] {
    platform::invokeReportingErrors(listener);
  });
}

NetworkLog& networkLog() {
  static NetworkLog log;
  return log;
}

bool isCacheEntry(const NetworkLogEntry& entry) { return !entry.fromNetwork; }

bool isFailedFetch(const NetworkLogEntry& entry) { return entry.fromNetwork && !entry.ok; }

bool isSuccessfulFetch(const NetworkLogEntry& entry) { return entry.fromNetwork && entry.ok; }

}  // namespace orvane::common::net
