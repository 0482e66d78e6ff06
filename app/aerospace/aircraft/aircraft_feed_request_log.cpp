/*
 * Keeps a bounded in-memory history in which feed requests and source rotation decisions share one
 * queue. Both kinds enter through the same append step, and a set action is what later tells a
 * rotation entry from a request. Listeners are notified once the entry and counters are in place,
 * so a callback reads a consistent log. The free functions at the end forward to the process-wide
 * log.
 */
#include "aerospace/aircraft/aircraft_feed_request_log.h"

#include <algorithm>
#include <utility>

#include "aerospace/aircraft/core/aircraft_feed_screening.h"

namespace orvane::aerospace {

AircraftFeedRequestLog& AircraftFeedRequestLog::instance() {
  static AircraftFeedRequestLog log;
  return log;
}

void AircraftFeedRequestLog::append(AircraftFeedRequestEntry entry) {
  // Evicting before the push keeps the size within kMaxEntries; the counters still include evicted
  // requests.
  if (entries_.size() >= kMaxEntries) entries_.pop_front();
  entries_.push_back(std::move(entry));
}

void AircraftFeedRequestLog::logFeedRequest(std::string label, bool ok, int latencyMs, std::string text) {
  const base::DateTime now = clock_ ? clock_() : base::DateTime::now();
  // Has to be worked out before the next statement moves the text into the entry.
  const bool blocked = !ok && isBlockedFailureText(text);
  append({now, std::move(label), ok, latencyMs, std::move(text), std::nullopt, std::nullopt});
  if (ok) {
    ++okCount_;
  } else {
    ++failedCount_;
    if (blocked) ++blockedCount_;
  }
  listeners_.notify();
}

void AircraftFeedRequestLog::logRotationEvent(const SourceRotationEvent& event) {
  addRotationLogEntry(aircraftSourceLabel(event.source), event.action, event.text.value_or(""), event.retryTime);
}

void AircraftFeedRequestLog::addRotationLogEntry(std::string label, AirplaneAutoSourceAction action, std::string text,
                                                 std::optional<base::DateTime> retryTime) {
  const base::DateTime now = clock_ ? clock_() : base::DateTime::now();
  // Of the rotation actions, only recovered is stored as ok.
  append({now, std::move(label), action == AirplaneAutoSourceAction::recovered, 0, std::move(text), action,
          retryTime});
  listeners_.notify();
}

void AircraftFeedRequestLog::reset() {
  entries_.clear();
  okCount_ = 0;
  failedCount_ = 0;
  blockedCount_ = 0;
  listeners_.notify();
}

platform::ListenerHandle AircraftFeedRequestLog::addListener(std::function<void()> listener) {
  return listeners_.add(std::move(listener));
}

AircraftRequestEntries aircraftRequestEntries(const AircraftFeedRequestLog& log) {
  AircraftRequestEntries shown;
  shown.newestFirst.assign(log.entries().rbegin(), log.entries().rend());
  // Walks oldest first, so labels A, B, A give A 2, B 1. Counts cover only entries still held, so
  // they can total less than okCount plus failedCount.
  for (const AircraftFeedRequestEntry& entry : log.entries()) {
    if (entry.action) continue;
    auto it = std::find_if(shown.countsBySource.begin(), shown.countsBySource.end(),
                           [&](const auto& count) { return count.first == entry.label; });
    if (it == shown.countsBySource.end()) {
      shown.countsBySource.emplace_back(entry.label, 1);
    } else {
      ++it->second;
    }
  }
  return shown;
}

void logFeedRequest(std::string label, bool ok, int latencyMs, std::string text) {
  AircraftFeedRequestLog::instance().logFeedRequest(std::move(label), ok, latencyMs, std::move(text));
}

void logRotationEvent(const SourceRotationEvent& event) { AircraftFeedRequestLog::instance().logRotationEvent(event); }

}  // namespace orvane::aerospace
