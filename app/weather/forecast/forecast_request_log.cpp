/*
 * Keeps the app-wide record of forecast requests, together with the clock and the quota block that
 * go with it. A finished request adds an entry and raises a counter; a request refused by the
 * block raises only its own counter. The clock stamps the entries and also decides when the block
 * ends, so a test clock moves both. The clock, the block and the log live in function-local
 * statics, created on first use, and this file does no locking of its own.
 */
#include "weather/forecast/forecast_request_log.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

std::function<base::DateTime()>& clock() {
  static std::function<base::DateTime()> now = &base::DateTime::now;
  return now;
}

std::optional<base::DateTime>& blockEnd() {
  static std::optional<base::DateTime> end;
  return end;
}

// A pointer, so that the log can be destroyed and made anew. References from forecastRequestLog()
// do not survive a reset, so they should not be held across a suspension.
std::unique_ptr<ForecastRequestLog>& logSlot() {
  static std::unique_ptr<ForecastRequestLog> log;
  return log;
}

}  // namespace

platform::ListenerHandle ForecastRequestLog::addListener(std::function<void()> listener) {
  return listeners_.add(std::move(listener));
}

void ForecastRequestLog::recordForecastRequest(std::string endpoint, bool ok, std::int64_t durationMs,
                                               std::string detail) {
  // The model is the one chosen at the moment of recording, which may differ from the choice when
  // the request was sent.
  entries_.push_back(ForecastRequestEntry{forecastClockNow().toLocal(), std::move(endpoint),
                                          weatherModelChoice().value(), ok, durationMs, std::move(detail)});
  // Only the list is bounded. The counters below are not lowered when the oldest entry goes, so
  // their sum can exceed the number of entries.
  if (entries_.size() > kMaxEntries) entries_.pop_front();
  ++(ok ? okCount_ : failedCount_);
  listeners_.notify();
}

void ForecastRequestLog::countQuotaBlockedRequest() {
  ++blockedCount_;
  listeners_.notify();
}

ForecastRequestLog& forecastRequestLog() {
  if (!logSlot()) logSlot() = std::make_unique<ForecastRequestLog>();
  return *logSlot();
}

std::vector<ForecastRequestEntry> recentForecastRequests(const ForecastRequestLog& log) {
  return {log.entries().rbegin(), log.entries().rend()};
}

// Counts only the entries still kept, in the order in which each endpoint first appears: A, B, A
// gives A 2, B 1.
std::vector<std::pair<std::string, int>> forecastRequestCountsByEndpoint(const ForecastRequestLog& log) {
  std::vector<std::pair<std::string, int>> counts;
  for (const ForecastRequestEntry& entry : log.entries()) {
    const auto known = std::find_if(counts.begin(), counts.end(),
                                    [&](const auto& count) { return count.first == entry.endpoint; });
    if (known == counts.end()) {
      counts.emplace_back(entry.endpoint, 1);
    } else {
      ++known->second;
    }
  }
  return counts;
}

base::DateTime forecastClockNow() { return clock()(); }

void setForecastClockForTesting(std::function<base::DateTime()> clockFunction) {
  // An empty function restores the real clock; stored as it is, it would make the next
  // forecastClockNow() throw.
  clock() = clockFunction ? std::move(clockFunction) : std::function<base::DateTime()>(&base::DateTime::now);
}

std::optional<base::DateTime> quotaBlockedUntil() { return blockEnd(); }

base::DateTime blockForecastQuotaUntilNextUtcDay() {
  const base::DateTime now = forecastClockNow().toUtc();
  // Built from the UTC date, whatever the local one is: 15:20 UTC on 10 May gives 11 May 00:00
  // UTC. On the last day of a month this passes a day beyond its end, which DateTime::utc has to
  // carry over.
  const base::DateTime end = base::DateTime::utc(now.year(), now.month(), now.day() + 1);
  blockEnd() = end;
  return end;
}

bool isForecastQuotaBlocked() {
  // Epoch values compare correctly whatever zone either time is in. The end itself is no longer
  // blocked, and a past end simply stays stored without effect.
  return blockEnd() && forecastClockNow().microsecondsSinceEpoch() < blockEnd()->microsecondsSinceEpoch();
}

// Meant to run before a request goes out: it returns quietly when there is no block, and otherwise
// counts the refusal and throws.
void throwForecastQuotaIfBlocked() {
  if (!isForecastQuotaBlocked()) return;
  forecastRequestLog().countQuotaBlockedRequest();
  throw ForecastServiceError(ForecastServiceError::Kind::quota,
                             "forecast requests are paused until the daily quota resets");
}

void resetForecastRequestsForTesting() {
  blockEnd().reset();
  logSlot().reset();
}

std::string quotaMessage(const l10n::cards::Messages& messages) {
  if (!blockEnd()) return messages.weatherQuota();
  const base::DateTime local = blockEnd()->toLocal();
  char text[32];
  // Local time, month before day: an end at 00:00 UTC on 11 May reads "5/11 02:00" two hours east
  // of UTC.
  std::snprintf(text, sizeof text, "%d/%d %02d:%02d", local.month(), local.day(), local.hour(), local.minute());
  return messages.weatherQuotaUntil(text);
}

}  // namespace orvane::weather
