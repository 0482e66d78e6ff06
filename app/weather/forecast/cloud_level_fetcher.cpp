#include "weather/forecast/cloud_level_fetcher.h"

#include <exception>
#include <utility>

#include "platform/core/completer.h"
#include "weather/forecast/core/cloud_level_answer.h"
#include "weather/forecast/core/forecast_request_urls.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/forecast_errors.h"
#include "weather/forecast/forecast_json_fetch.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"

namespace orvane::weather {

struct CloudLevelFetcher::PendingBatch {
  std::vector<platform::Completer<int>> waiters;  // completed with the BatchOutcome
};

QCoro::Task<std::vector<std::optional<CloudCellSeries>>> fetchCloudLevelBatch(CloudLevelBatchRequest request) {
  const std::optional<std::string> url = cloudLevelBatchUrl(currentForecastRequestContext(), request.forecastModel,
                                                            request.latitudes, request.longitudes, request.instant);
  if (!url) throw FetchOutcomeError(common::FetchOutcome::badData, "cloudmap request: the model has no cloud levels");
  const ForecastJsonResult answer = co_await getForecastJson(*url, "cloudmap", true);
  co_return readCloudCellSeries(answer.body, cloudBatchWantsHeights(request.forecastModel), request.cells.size());
}

CloudLevelFetcher::CloudLevelFetcher(CloudLevelBatchFetch fetchBatch) : fetchBatch_(std::move(fetchBatch)) {}

QCoro::Task<CloudLevelFetcher::BatchOutcome> CloudLevelFetcher::runBatch(CloudLevelBatchRequest request,
                                                                          std::string batchKey) {
  auto pending = std::make_shared<PendingBatch>();
  inFlight_[batchKey] = pending;
  BatchOutcome outcome = BatchOutcome::ok;
  std::optional<std::vector<std::optional<CloudCellSeries>>> answer;
  if (isForecastQuotaBlocked()) {
    forecastRequestLog().countQuotaBlockedRequest();
    outcome = BatchOutcome::quota;
  } else {
    ++requestCount_;
    try {
      answer = co_await fetchBatch_(request);
    } catch (const ForecastServiceError& error) {
      outcome = error.kind() == ForecastServiceError::Kind::quota ? BatchOutcome::quota : BatchOutcome::failed;
    } catch (...) {
      // The batch's own request logged why; its cells count as missing.
      outcome = BatchOutcome::failed;
    }
  }
  if (answer) {
    const base::DateTime now = forecastClockNow().toLocal();
    for (std::size_t i = 0; i < request.cells.size() && i < answer->size(); ++i) {
      if ((*answer)[i]) cache_.store(request.model, request.utcDate, request.cells[i], std::move(*(*answer)[i]), now);
    }
    cache_.trimCloudSeriesCache();
  }
  inFlight_.erase(batchKey);
  for (const auto& waiter : pending->waiters) waiter.complete(static_cast<int>(outcome));
  co_return outcome;
}

QCoro::Task<CloudLevelFetcher::BatchOutcome> CloudLevelFetcher::joinBatch(std::shared_ptr<PendingBatch> pending) {
  platform::Completer<int> done;
  pending->waiters.push_back(done);
  co_return static_cast<BatchOutcome>(co_await done);
}

QCoro::Task<CloudLevelFetchResult> CloudLevelFetcher::fetch(std::vector<CloudCellKey> cells,
                                                            std::optional<std::string> model,
                                                            base::DateTime instant) {
  // The WeatherNext ensemble mean has no cloud levels on the forecast endpoint.
  if (!forecastModelQuery(currentForecastRequestContext(), model)) co_return CloudLevelFetchResult{};
  const std::string modelId = model.value_or("best_match");
  const std::string date = utcDateText(instant);

  std::vector<CloudCellKey> missing;
  for (const CloudCellKey& cell : cells) {
    if (!cache_.findCachedCloudSeries(modelId, cell, instant, forecastClockNow())) missing.push_back(cell);
  }

  std::vector<QCoro::Task<BatchOutcome>> batches;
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
    std::string key = cloudBatchKey(modelId, date, request.cells);
    if (const auto joined = inFlight_.find(key); joined != inFlight_.end()) {
      batches.push_back(joinBatch(joined->second));
    } else {
      batches.push_back(runBatch(std::move(request), std::move(key)));
    }
  }
  bool quota = false;
  bool failed = false;
  for (auto& batch : batches) {
    const BatchOutcome outcome = co_await std::move(batch);
    quota = quota || outcome == BatchOutcome::quota;
    failed = failed || outcome == BatchOutcome::failed;
  }

  CloudLevelFetchResult result;
  std::size_t found = 0;
  for (const CloudCellKey& cell : cells) {
    const CloudCellSeries* series = cache_.findCachedCloudSeries(modelId, cell, instant, forecastClockNow());
    result.series.push_back(series ? std::optional<CloudCellSeries>(*series) : std::nullopt);
    if (result.series.back().has_value()) ++found;
  }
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
