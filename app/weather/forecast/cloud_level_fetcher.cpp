/*
 * Serves cloud-level series for map cells from a cache and asks the service only for the cells it
 * lacks. fetch splits those into batches, and each batch either starts through runBatch or waits
 * on an equal one in flight through joinBatch. Batches report only an outcome; their series travel
 * through cache_, which fetch reads again once all batches have ended. fetchCloudLevelBatch is the
 * default sender: it makes the request, logs it and turns bad answers into exceptions, which
 * runBatch turns into outcomes.
 */
#include "weather/forecast/cloud_level_fetcher.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <utility>

#include "base/json_parse.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

#include "platform/core/completer.h"
#include "weather/forecast/core/cloud_level_answer.h"
#include "weather/forecast/core/forecast_request_urls.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/forecast_errors.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"

namespace orvane::weather {

// Owned jointly by the inFlight_ entry and the running runBatch, so the waiters outlast the
// erasing of the entry and can still be completed.
struct CloudLevelFetcher::PendingBatch {
  std::vector<platform::Completer<int>> waiters;  // completed with the BatchOutcome
};

namespace {

constexpr std::chrono::milliseconds kCloudBatchTimeout{30000};

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

QCoro::Task<std::vector<std::optional<CloudCellSeries>>> fetchCloudLevelBatch(CloudLevelBatchRequest request) {
  // A model without cloud levels yields no URL and throws before the clock starts, so such a call
  // leaves no entry in the request log.
  const std::optional<std::string> url = cloudLevelBatchUrl(currentForecastRequestContext(), request.forecastModel,
                                                            request.latitudes, request.longitudes, request.instant);
  if (!url) throw FetchOutcomeError(common::FetchOutcome::badData, "cloudmap request: the model has no cloud levels");
  ForecastRequestLog& log = forecastRequestLog();
  const auto started = std::chrono::steady_clock::now();
  const auto elapsedMs = [started] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  };
  platform::HttpResponse response;
  try {
    response = co_await platform::HttpClient().get(*url, {}, kCloudBatchTimeout);
  } catch (...) {
    log.recordForecastRequest("cloudmap", false, elapsedMs(), forecastErrorLabel(std::current_exception()));
    throw;
  }
  // An unreadable body ends the batch with the parser's own error.
  nlohmann::json answer = response.body.empty() ? nlohmann::json() : base::parseJson(response.body);
  // Tested before the HTTP status, so a quota refusal is recognised whatever status it comes with.
  if (answer.is_object() && answer.contains("error") && answer["error"] == true) {
    const auto reasonIt = answer.find("reason");
    const std::string reason = reasonIt != answer.end() && reasonIt->is_string() ? reasonIt->get<std::string>() : "";
    const std::string lower = lowerCase(reason);
    if (lower.find("limit") != std::string::npos || lower.find("quota") != std::string::npos) {
      blockForecastQuotaUntilNextUtcDay();
      log.recordForecastRequest("cloudmap", false, elapsedMs(), "quota limit");
      throw ForecastServiceError(ForecastServiceError::Kind::quota, "cloudmap request: the daily forecast quota is used up");
    }
    log.recordForecastRequest("cloudmap", false, elapsedMs(), "error: " + reason);
    throw FetchOutcomeError(common::FetchOutcome::badData, "Open-Meteo: " + reason);
  }
  // An answer for a single point may be a bare object; wrapped in an array it passes the same
  // count check and reader as a list. Error objects have already been thrown above.
  if (answer.is_object()) answer = nlohmann::json::array({std::move(answer)});
  const std::size_t received = answer.is_array() ? answer.size() : 0;
  const std::string cells = std::to_string(request.cells.size());
  // Series are matched to cells by position alone, so a short or long list can't be used in part.
  // With 149 elements for 150 cells the log reads "HTTP 200 · 149/150 pts".
  if (response.status != 200 || received != request.cells.size()) {
    log.recordForecastRequest("cloudmap", false, elapsedMs(),
                              "HTTP " + std::to_string(response.status) + " · " + std::to_string(received) + "/" +
                                  cells + " pts");
    throw FetchOutcomeError(common::FetchOutcome::server, "Open-Meteo: bad response");
  }
  std::vector<std::optional<CloudCellSeries>> series;
  try {
    series = readCloudCellSeries(answer, cloudBatchWantsHeights(request.forecastModel), request.cells.size());
  } catch (const CloudLevelAnswerError& error) {
    // One unreadable cell fails the whole batch.
    log.recordForecastRequest("cloudmap", false, elapsedMs(), "HTTP 200 · " + std::string(error.what()));
    throw;
  }
  log.recordForecastRequest("cloudmap", true, elapsedMs(), "HTTP 200 · " + cells + " pts");
  co_return series;
}

CloudLevelFetcher::CloudLevelFetcher(CloudLevelBatchFetch fetchBatch) : fetchBatch_(std::move(fetchBatch)) {}

// Runs one batch to its end and reports failure as an outcome, never letting an exception of
// fetchBatch_ out: fetch awaits several batches in turn, and the waiters must be completed in
// either case.
QCoro::Task<CloudLevelFetcher::BatchOutcome> CloudLevelFetcher::runBatch(CloudLevelBatchRequest request,
                                                                          std::string batchKey) {
  auto pending = std::make_shared<PendingBatch>();
  // Registered before the first suspension, so an equal batch asked for while this one waits finds
  // the entry and joins it.
  inFlight_[batchKey] = pending;
  BatchOutcome outcome = BatchOutcome::ok;
  std::optional<std::vector<std::optional<CloudCellSeries>>> answer;
  // Checked per batch, so a quota refusal of one batch also stops those started after it. A batch
  // stopped here counts in the log as blocked but not in requestCount_.
  if (isForecastQuotaBlocked()) {
    forecastRequestLog().countQuotaBlockedRequest();
    outcome = BatchOutcome::quota;
  } else {
    ++requestCount_;
    try {
      // fetchBatch_ gets a copy of the request, because the cells, model and date are needed again
      // below to store the answer.
      answer = co_await fetchBatch_(request);
    } catch (const ForecastServiceError& error) {
      outcome = error.kind() == ForecastServiceError::Kind::quota ? BatchOutcome::quota : BatchOutcome::failed;
    } catch (...) {
      // Its cells count as missing; the layer shows what the other batches gave.
      platform::logLine("[weather] cloudmap batch of " + std::to_string(request.cells.size()) +
                        " cells failed: " + platform::describeError(std::current_exception()));
      outcome = BatchOutcome::failed;
    }
  }
  if (answer) {
    const base::DateTime now = forecastClockNow().toLocal();
    // Both sizes bound the loop because an injected fetchBatch_ may return fewer series than
    // cells. A cell without a series is not stored, so the next fetch asks for it again.
    for (std::size_t i = 0; i < request.cells.size() && i < answer->size(); ++i) {
      if ((*answer)[i]) cache_.store(request.model, request.utcDate, request.cells[i], std::move(*(*answer)[i]), now);
    }
    cache_.trimCloudSeriesCache();
  }
  // The order matters: the series are in the cache before any waiter resumes and looks there, and
  // the entry is gone before the waiters complete, so no new fetch can join a batch that has
  // already ended.
  inFlight_.erase(batchKey);
  for (const auto& waiter : pending->waiters) waiter.complete(static_cast<int>(outcome));
  co_return outcome;
}

QCoro::Task<CloudLevelFetcher::BatchOutcome> CloudLevelFetcher::joinBatch(std::shared_ptr<PendingBatch> pending) {
  platform::Completer<int> done;
  // The waiter joins the list before this coroutine suspends, so the outcome can't be delivered
  // without it.
  pending->waiters.push_back(done);
  co_return static_cast<BatchOutcome>(co_await done);
}

QCoro::Task<CloudLevelCoverage> CloudLevelFetcher::fetch(std::vector<CloudCellKey> cells,
                                                         std::optional<std::string> model,
                                                         base::DateTime instant) {
  // The WeatherNext ensemble mean has no cloud levels on the forecast endpoint.
  if (!forecastModelQuery(currentForecastRequestContext(), model)) co_return CloudLevelCoverage{};
  const std::string modelId = model.value_or("best_match");
  const std::string date = utcDateText(instant);

  std::vector<CloudCellKey> missing;
  for (const CloudCellKey& cell : cells) {
    if (!cache_.findCachedCloudSeries(modelId, cell, instant, forecastClockNow())) missing.push_back(cell);
  }

  std::vector<QCoro::Task<BatchOutcome>> batches;
  // Cuts the missing cells into runs of at most 150: 400 cells start at 0, 150 and 300 and give
  // batches of 150, 150 and 100. With nothing missing the loop doesn't run and the cache answers
  // alone.
  for (std::size_t start = 0; start < missing.size(); start += kCloudBatchSize) {
    CloudLevelBatchRequest request{.model = modelId, .forecastModel = model, .instant = instant, .utcDate = date};
    for (std::size_t i = start; i < missing.size() && i < start + kCloudBatchSize; ++i) {
      const CloudCellKey& cell = missing[i];
      request.cells.push_back(cell);
      if (!request.latitudes.empty()) {
        request.latitudes += ',';
        request.longitudes += ',';
      }
      request.latitudes += cellLatitudeText(cell);
      request.longitudes += cellLongitudeText(cell);
    }
    // The key is made from the model, the UTC date and the cells, not the hour, so fetches for two
    // hours of one date can share a batch. It must be built before the request is moved away.
    std::string key = cloudBatchKey(modelId, date, request.cells);
    if (const auto joined = inFlight_.find(key); joined != inFlight_.end()) {
      batches.push_back(joinBatch(joined->second));
    } else {
      batches.push_back(runBatch(std::move(request), std::move(key)));
    }
  }
  bool quota = false;
  bool failed = false;
  // QCoro tasks start when called, so the batches are already under way together and this loop
  // only collects them. All are awaited even after a failure, since the others may still fill
  // cells.
  for (auto& batch : batches) {
    const BatchOutcome outcome = co_await std::move(batch);
    quota = quota || outcome == BatchOutcome::quota;
    failed = failed || outcome == BatchOutcome::failed;
  }

  CloudLevelCoverage result;
  std::size_t found = 0;
  for (const CloudCellKey& cell : cells) {
    // Looked up afresh because joined batches hand over no series and trimming may have dropped
    // some. The result holds copies, so it doesn't depend on what the cache keeps later.
    const CloudCellSeries* series = cache_.findCachedCloudSeries(modelId, cell, instant, forecastClockNow());
    result.series.push_back(series ? std::optional<CloudCellSeries>(*series) : std::nullopt);
    if (result.series.back().has_value()) ++found;
  }
  // Of 200 cells with 50 found, a quota outcome gives quota and otherwise the status is partial.
  // All 200 found still gives partial if a batch failed. An empty cell list also lands here, with
  // found at 0, and gives failed.
  if (found == 0) {
    result.status = quota ? CloudLevelFetchStatus::quota : CloudLevelFetchStatus::failed;
  } else if (found == cells.size() && !quota && !failed) {
    result.status = CloudLevelFetchStatus::complete;
  } else {
    result.status = quota ? CloudLevelFetchStatus::quota : CloudLevelFetchStatus::partial;
  }
  co_return result;
}

}  // namespace orvane::weather
