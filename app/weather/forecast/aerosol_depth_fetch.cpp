/*
 * Keeps one aerosol series for the whole process and refreshes it on request. A fetch ends early
 * when the kept series still serves, another fetch runs or the quota block stands; otherwise it
 * marks the shared state as running, awaits the answer and hands it to takeAnswer, which replaces
 * the series and then raises the revision. Failures are logged, not thrown, and leave the old
 * series in place. The state has no lock, so the calls belong on one thread.
 */
#include "weather/forecast/aerosol_depth_fetch.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <string>
#include <utility>

#include "base/json_parse.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "weather/forecast/forecast_json_fetch.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"

namespace orvane::weather {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kAerosolTimeLimit = 20s;
constexpr base::Duration kFreshFor = base::Duration::minutes(30);

struct AerosolState {
  std::optional<AerosolDepthSeries> series;
  bool running = false;
};

// The static lives until the program ends, so the reference fetchAerosolDepth holds across its
// co_await stays valid.
AerosolState& aerosolState() {
  static AerosolState state;
  return state;
}

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Reads one answer into the kept series, logging it.
void takeAnswer(const platform::HttpResponse& response, const std::string& placeKey, std::int64_t elapsedMs) {
  const nlohmann::json body = base::parseJsonOrDiscarded(response.body);
  ForecastRequestLog& log = forecastRequestLog();
  if (response.status == 200 && body.is_object()) {
    if (body.contains("error") && body["error"] == true) {
      const std::string reason = lowerCase(answerReason(body));
      if (reasonSpeaksOfQuota(reason)) blockForecastQuotaUntilNextUtcDay();
      log.recordForecastRequest("aod", false, elapsedMs, "error: " + reason);
      return;
    }
    if (std::optional<AerosolHours> hours = parseAerosolHours(body)) {
      log.recordForecastRequest("aod", true, elapsedMs, "HTTP 200 · " + std::to_string(hours->hours.size()) + " h");
      // The series goes in before the revision changes, so a listener woken by the new number
      // already reads the new series. The age counts from this moment, when the answer arrived.
      aerosolState().series = AerosolDepthSeries{std::move(*hours), placeKey, forecastClockNow()};
      aerosolRevision().setValue(aerosolRevision().value() + 1);
      return;
    }
  }
  log.recordForecastRequest("aod", false, elapsedMs, "HTTP " + std::to_string(response.status));
}

}  // namespace

QCoro::Task<> fetchAerosolDepth(double latitude, double longitude) {
  AerosolState& state = aerosolState();
  const std::string placeKey = aerosolPlaceKey(latitude, longitude);
  // The comparison is strict: a series 29 minutes old is kept, one exactly 30 minutes old is
  // fetched again. Another place key misses at any age, since only one series is held.
  if (state.series && state.series->placeKey == placeKey &&
      forecastClockNow().difference(state.series->fetchedAt) < kFreshFor) {
    co_return;
  }
  if (state.running || isForecastQuotaBlocked()) co_return;
  state.running = true;
  const auto started = std::chrono::steady_clock::now();
  try {
    const platform::HttpResponse response = co_await platform::HttpClient().get(
        aerosolDepthUrl(currentForecastRequestContext(), latitude, longitude), {}, kAerosolTimeLimit);
    takeAnswer(
        response, placeKey,
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
  } catch (...) {
    // The sky keeps the series it had; the next refresh asks again.
    platform::logLine("[weather] aerosol depth fetch failed: " + platform::describeError(std::current_exception()));
  }
  // Reached after success and failure alike because the catch-all takes every exception; a flag
  // left set would turn away later fetches.
  aerosolState().running = false;
}

const std::optional<AerosolDepthSeries>& aerosolSeries() { return aerosolState().series; }

platform::ValueNotifier<int>& aerosolRevision() {
  static platform::ValueNotifier<int> revision{0};
  return revision;
}

void resetAerosolDepthForTesting() {
  aerosolState() = AerosolState{};
  aerosolRevision().setValue(0);
}

}  // namespace orvane::weather
