#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/cloud_series_cache.h"

namespace orvane::weather {

// One batch of the cloud-level request: at most kCloudBatchSize cells of one
// model for the UTC date of the instant (and the next day).
struct CloudLevelBatchRequest {
  std::vector<CloudCellKey> cells{};
  std::string model{};                        // the model's id, "best_match" for none
  std::optional<std::string> forecastModel{};  // the model asked for; none: best match
  base::DateTime instant{};
  std::string utcDate{};  // "YYYY-MM-DD"
  std::string latitudes{};   // the cells' latitudes joined with ","
  std::string longitudes{};  // their wrapped longitudes joined with ","
};

// Sends one batch and reads its answer: one series per cell, in the batch's
// order (none for a cell the answer lacks). Throws on failure, a
// ForecastServiceError quota when the service refused for its quota.
using CloudLevelBatchFetch = std::function<QCoro::Task<std::vector<std::optional<CloudCellSeries>>>(
    CloudLevelBatchRequest request)>;

// The batch request of the forecast endpoint (30 s), logged under
// "cloudmap" with the number of cells ("HTTP 200 · 150 pts"), and its answer
// read into series. Throws ForecastServiceError quota after a quota answer
// (which blocks the service until 00:00 UTC), FetchOutcomeError for another
// error answer, another status or an answer without exactly one element per
// cell ("Open-Meteo: bad response"), CloudLevelAnswerError for an answer
// with an unreadable cell, the request's own error when it fails, and the
// JSON reader's error for a body that is no JSON.
QCoro::Task<std::vector<std::optional<CloudCellSeries>>> fetchCloudLevelBatch(CloudLevelBatchRequest request);

inline constexpr std::size_t kCloudBatchSize = 150;

enum class CloudLevelFetchStatus { complete, partial, quota, failed };

// What a fetch found for the cells asked: a series per cell where one is
// kept, and whether all came, some, none, or the quota cut the fetch short.
struct CloudLevelCoverage {
  CloudLevelFetchStatus status = CloudLevelFetchStatus::failed;
  std::vector<std::optional<CloudCellSeries>> series{};  // per asked cell, in order
};

// Keeps the cloud-level series of map cells so that panning, zooming or a
// new hour rarely asks the service: cells with a fresh series covering the
// instant are not asked again, the rest go out in batches of 150, equal
// batches in flight are shared, and nothing is sent while the quota block
// is in force. UI thread only; the fetcher must outlive its fetches.
class CloudLevelFetcher {
 public:
  // Asks the forecast endpoint (fetchCloudLevelBatch) unless told otherwise.
  explicit CloudLevelFetcher(CloudLevelBatchFetch fetchBatch = &fetchCloudLevelBatch);

  QCoro::Task<CloudLevelCoverage> fetch(std::vector<CloudCellKey> cells, std::optional<std::string> model,
                                        base::DateTime instant);

  // Batches sent so far.
  int requestCount() const { return requestCount_; }
  const CloudSeriesCache& cache() const { return cache_; }

 private:
  struct PendingBatch;
  enum class BatchOutcome { ok, quota, failed };
  QCoro::Task<BatchOutcome> runBatch(CloudLevelBatchRequest request, std::string batchKey);
  QCoro::Task<BatchOutcome> joinBatch(std::shared_ptr<PendingBatch> pending);

  CloudLevelBatchFetch fetchBatch_;
  CloudSeriesCache cache_;
  std::map<std::string, std::shared_ptr<PendingBatch>> inFlight_;
  int requestCount_ = 0;
};

}  // namespace orvane::weather
