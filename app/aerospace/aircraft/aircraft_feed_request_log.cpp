#include "aerospace/aircraft/aircraft_feed_request_log.h"

#include <utility>

#include "aerospace/aircraft/core/aircraft_feed_screening.h"

namespace orvane::aerospace {

AircraftFeedRequestLog& AircraftFeedRequestLog::instance() {
  static AircraftFeedRequestLog log;
  return log;
}

void AircraftFeedRequestLog::append(AircraftFeedRequestEntry entry) {
  if (entries_.size() >= kMaxEntries) entries_.pop_front();
  entries_.push_back(std::move(entry));
}

void AircraftFeedRequestLog::logFeedRequest(std::string label, bool ok, int latencyMs, std::string text) {
  const base::DateTime now = clock_ ? clock_() : base::DateTime::now();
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
  append({now, std::move(label), action == AirplaneAutoSourceAction::recovered, 0, std::move(text), action,
          retryTime});
  listeners_.notify();
}

platform::ListenerHandle AircraftFeedRequestLog::addListener(std::function<void()> listener) {
  return listeners_.add(std::move(listener));
}

void logFeedRequest(std::string label, bool ok, int latencyMs, std::string text) {
  AircraftFeedRequestLog::instance().logFeedRequest(std::move(label), ok, latencyMs, std::move(text));
}

void logRotationEvent(const SourceRotationEvent& event) { AircraftFeedRequestLog::instance().logRotationEvent(event); }

}  // namespace orvane::aerospace
