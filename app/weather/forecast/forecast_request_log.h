#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::weather {

// One request sent to the forecast services.
struct ForecastRequestEntry {
  base::DateTime time{};             // local, when recorded
  std::string endpoint{};            // the caller's name: "forecast", "air", "7timer", "cloudmap", ...
  std::optional<std::string> model;  // the selected model when recorded; none: best match
  bool ok = false;
  std::int64_t durationMs = 0;
  std::string detail{};  // "HTTP 200", "HTTP 503", "quota limit", "error: ...", "timeout"
};

// The requests the forecast services were sent in this run, for the
// diagnostics view: the last kMaxEntries, and counters since start (never
// reset, never stored). Listeners are told after every change. UI thread only.
class ForecastRequestLog : public platform::Listenable {
 public:
  static constexpr std::size_t kMaxEntries = 100;

  const std::deque<ForecastRequestEntry>& entries() const { return entries_; }  // oldest first
  int okCount() const { return okCount_; }
  int failedCount() const { return failedCount_; }
  // Requests refused here because the quota block was in force.
  int blockedCount() const { return blockedCount_; }

  platform::ListenerHandle addListener(std::function<void()> listener) override;

  // Appends an entry stamped with the current time and the selected model.
  void recordForecastRequest(std::string endpoint, bool ok, std::int64_t durationMs, std::string detail);
  void countQuotaBlockedRequest();

 private:
  std::deque<ForecastRequestEntry> entries_;
  int okCount_ = 0;
  int failedCount_ = 0;
  int blockedCount_ = 0;
  platform::ListenerList<> listeners_;
};

// The process's log, made on first use.
ForecastRequestLog& forecastRequestLog();

// The log's entries, newest first.
std::vector<ForecastRequestEntry> recentForecastRequests(const ForecastRequestLog& log);
// The number of entries per endpoint name, names in the order they first appear.
std::vector<std::pair<std::string, int>> forecastRequestCountsByEndpoint(const ForecastRequestLog& log);

// The clock the log and the quota block read (local now). Tests move it.
base::DateTime forecastClockNow();
void setForecastClockForTesting(std::function<base::DateTime()> clock);

// The end of the daily-quota block (UTC), none while open. Not stored: a
// restart lifts the block.
std::optional<base::DateTime> quotaBlockedUntil();
// Blocks forecast requests until the next 00:00 UTC after now, and returns
// that end.
base::DateTime blockForecastQuotaUntilNextUtcDay();
// Whether now (UTC) is before the block's end; the end itself is open.
bool isForecastQuotaBlocked();
// While the block is in force: counts the refused request and throws
// ForecastServiceError quota, before anything is sent.
void throwForecastQuotaIfBlocked();
// Tests start from an open block and an empty log.
void resetForecastRequestsForTesting();

// The user's text about the block: the general quota text without an end,
// else the text with the end in local time ("6/2 02:00").
std::string quotaMessage(const l10n::cards::Messages& messages);

}  // namespace orvane::weather
