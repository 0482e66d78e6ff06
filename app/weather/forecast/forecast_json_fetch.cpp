/*
 * Fetches JSON from the forecast service and falls back on the last good body stored for the same
 * URL. Each outcome of getForecastJson goes the same way: it is recorded in the request log first,
 * then a fresh answer is stored and returned, while a failure looks in the cache and throws only
 * if that has nothing usable. Quota answers also set the block shared with the request log's code.
 */
#include "weather/forecast/forecast_json_fetch.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>

#include "base/json_parse.h"
#include "common/net/card_response_cache.h"
#include "common/net/network_log.h"
#include "platform/core/http_client.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/forecast_errors.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"

namespace orvane::weather {
namespace {

// The whole URL goes into the file name. Without a cache folder there is no path, so storing is
// skipped and reading finds nothing.
std::optional<std::filesystem::path> cacheFile(const std::string& url) {
  const auto folder = common::cardCacheDirectory(kForecastCacheKind);
  if (!folder) return std::nullopt;
  return *folder / common::cardCacheFileName(url);
}

void storeForecastBody(const std::string& url, const std::string& body) {
  const auto file = cacheFile(url);
  if (!file) return;
  // A failed write is logged by the cache and costs only the fallback.
  common::writeCardCacheEntry(*file, {forecastClockNow().toLocal(), body});
}

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

std::optional<ForecastJsonResult> readCachedForecast(const std::string& url, bool listAllowed) {
  const auto file = cacheFile(url);
  if (!file) return std::nullopt;
  const auto entry = common::readCardCacheEntry(*file);
  if (!entry) return std::nullopt;
  nlohmann::json body = base::parseJsonOrDiscarded(entry->body);
  // A body that failed to parse is neither an object nor a list, so this one test also rejects
  // damaged cache entries.
  if (!body.is_object() && !(listAllowed && body.is_array())) return std::nullopt;
  common::networkLog().recordCacheHit(kForecastCacheKind, "peek");
  return ForecastJsonResult{std::move(body), entry->fetchedAt, true};
}

QCoro::Task<ForecastJsonResult> getForecastJson(std::string url, std::string endpoint, bool listAllowed) {
  // A steady clock keeps the measured duration right when the system time is changed during the
  // request.
  const auto started = std::chrono::steady_clock::now();
  const auto elapsedMs = [started] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  };
  platform::HttpResponse response;
  std::exception_ptr requestError;
  try {
    response = co_await platform::HttpClient().get(url, {}, forecastServiceSettings().requestTimeout);
  } catch (...) {
    // Kept for two later uses: its label goes into the log, and it is rethrown unchanged when no
    // cached body can replace it.
    requestError = std::current_exception();
  }
  // The log in force when the answer arrives: the one of the start may have
  // been replaced while the request was out.
  ForecastRequestLog& log = forecastRequestLog();
  if (requestError) {
    // Recorded before the cache is tried, so the log shows the failure even when the caller gets a
    // usable cached answer.
    log.recordForecastRequest(endpoint, false, elapsedMs(), forecastErrorLabel(requestError));
    if (auto cached = readCachedForecast(url, listAllowed)) co_return std::move(*cached);
    std::rethrow_exception(requestError);
  }

  nlohmann::json body = base::parseJsonOrDiscarded(response.body);
  const bool isObject = body.is_object();
  // Tested before the status, so that the service's own reason is not lost behind a bare status
  // number. The object test comes first because looking up a key in a JSON list would throw. Only
  // a boolean true counts as an error mark.
  if (isObject && body.contains("error") && body["error"] == true) {
    const auto reasonIt = body.find("reason");
    const std::string reason = reasonIt != body.end() && reasonIt->is_string() ? reasonIt->get<std::string>() : "";
    const std::string lower = lowerCase(reason);
    if (lower.find("limit") != std::string::npos || lower.find("quota") != std::string::npos) {
      // Set before the cache is read, so the block holds even when this call still succeeds with a
      // stored body.
      blockForecastQuotaUntilNextUtcDay();
      log.recordForecastRequest(endpoint, false, elapsedMs(), "quota limit");
      if (auto cached = readCachedForecast(url, listAllowed)) co_return std::move(*cached);
      throw ForecastServiceError(ForecastServiceError::Kind::quota,
                                 endpoint + " request: the daily forecast quota is used up");
    }
    log.recordForecastRequest(endpoint, false, elapsedMs(), "error: " + reason);
    if (auto cached = readCachedForecast(url, listAllowed)) co_return std::move(*cached);
    throw FetchOutcomeError(common::FetchOutcome::badData, endpoint + " request: the service answered an error");
  }
  const bool usable = isObject || (listAllowed && body.is_array());
  // Also catches status 200 with an unreadable body: that is logged as failed with the detail
  // "HTTP 200", and the exception's text adds that the JSON object was lacking.
  if (response.status != 200 || !usable) {
    log.recordForecastRequest(endpoint, false, elapsedMs(), "HTTP " + std::to_string(response.status));
    if (auto cached = readCachedForecast(url, listAllowed)) co_return std::move(*cached);
    throw FetchOutcomeError(common::FetchOutcome::server,
                            endpoint + " request: HTTP " + std::to_string(response.status) +
                                (usable ? "" : " without a JSON object"));
  }
  log.recordForecastRequest(endpoint, true, elapsedMs(), "HTTP 200");
  // Reached only after all the checks, so an error answer cannot replace the last good body. The
  // raw text is stored, and readCachedForecast parses it again.
  storeForecastBody(url, response.body);
  co_return ForecastJsonResult{std::move(body), forecastClockNow().toLocal(), false};
}

}  // namespace orvane::weather
