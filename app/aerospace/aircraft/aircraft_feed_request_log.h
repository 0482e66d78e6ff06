#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "aerospace/aircraft/core/aircraft_source_rotation.h"
#include "base/date_time.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::aerospace {

// One line of the request log: a request or a rotation decision.
struct AircraftFeedRequestEntry {
  base::DateTime time;
  std::string label;
  bool ok = false;
  int latencyMs = 0;  // 0 for rotation entries
  std::string text{};
  std::optional<AirplaneAutoSourceAction> action{};  // rotation entries only
  std::optional<base::DateTime> retryTime{};         // rotation entries only
};

// The aircraft requests and rotation decisions of the process, at most 100,
// oldest first, with counters that only grow. Listeners hear every change.
class AircraftFeedRequestLog : public platform::Listenable {
 public:
  static constexpr std::size_t kMaxEntries = 100;

  static AircraftFeedRequestLog& instance();

  // A request: its counters move (failed ones that read as blocked count as blocked too).
  void logFeedRequest(std::string label, bool ok, int latencyMs, std::string text);
  // A rotation decision, labelled with its source; the counters stay.
  void logRotationEvent(const SourceRotationEvent& event);
  void addRotationLogEntry(std::string label, AirplaneAutoSourceAction action, std::string text,
                           std::optional<base::DateTime> retryTime);

  const std::deque<AircraftFeedRequestEntry>& entries() const { return entries_; }
  long long okCount() const { return okCount_; }
  long long failedCount() const { return failedCount_; }
  long long blockedCount() const { return blockedCount_; }
  // Empties the log and zeroes its counters (the request sheet's Reset).
  void reset();

  platform::ListenerHandle addListener(std::function<void()> listener) override;

  // The clock of the entries' times (tests give their own; none: the real one).
  void setClockForTesting(std::function<base::DateTime()> clock) { clock_ = std::move(clock); }

 private:
  void append(AircraftFeedRequestEntry entry);

  std::function<base::DateTime()> clock_{};
  std::deque<AircraftFeedRequestEntry> entries_;
  long long okCount_ = 0;
  long long failedCount_ = 0;
  long long blockedCount_ = 0;
  platform::ListenerList<> listeners_;
};

// The log as the request sheet shows it: the entries newest first, and the
// number of plain requests per source (retry events not counted), sources in
// the order they were first seen.
struct AircraftRequestEntries {
  std::vector<AircraftFeedRequestEntry> newestFirst;
  std::vector<std::pair<std::string, int>> countsBySource;
};
AircraftRequestEntries aircraftRequestEntries(const AircraftFeedRequestLog& log);

// The request log's two entry points on the process's log.
void logFeedRequest(std::string label, bool ok, int latencyMs, std::string text);
void logRotationEvent(const SourceRotationEvent& event);

}  // namespace orvane::aerospace
