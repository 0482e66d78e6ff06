#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "aerospace/satellites/shared_outcome.h"
#include "aerospace/station_transits/core/search_day_range.h"
#include "aerospace/station_transits/core/transit_search_request.h"

namespace orvane::aerospace {

// The results of the recent transit searches by key, for the whole process:
// two searches with one key share one job, a finished result is shown at
// once, a failed job is forgotten so that its key runs again. At most 4 keys
// are kept. Used on the UI loop; only finished jobs write into it.
class TransitSearchCache {
 public:
  using Job = std::function<QCoro::Task<TransitSearchResult>()>;

  static TransitSearchCache& instance();

  // The key's result: the stored job's (running or finished), else a new
  // entry whose job is started now (the oldest key goes when more than 4 are
  // held). A failure removes the entry, when it is still the key's, and
  // reaches every waiter.
  QCoro::Task<TransitSearchResult> cachedSearchFuture(std::string key, Job job);
  // The result of the key's finished, successful job, else none.
  std::optional<TransitSearchResult> peekSearchResult(const std::string& key) const;

  // The kept keys, oldest first.
  std::vector<std::string> keys() const;
  // Forgets every kept result (the page's refresh, restored connectivity).
  void clear();
  void resetForTesting();

 private:
  struct Entry {
    std::shared_ptr<SharedOutcome<TransitSearchResult>> outcome;
    std::optional<TransitSearchResult> result;
  };
  TransitSearchCache() = default;
  std::vector<std::pair<std::string, std::shared_ptr<Entry>>> entries_;  // insertion order
};

// Runs the job in a background worker within its time limit (300 s with
// unlimited distance, 90 s in simultaneous mode, else 12 s); past it the
// task fails with platform::TimeoutError and the worker is told to stop.
QCoro::Task<TransitSearchResult> runSearchWithTimeout(TransitSearchRequest request);

// Runs `job` in a background worker for at most `limit` (milliseconds); past
// it the task fails with platform::TimeoutError and the token handed to the
// job is stopped, so the worker ends instead of running on unheard.
using StoppableSearchJob = std::function<TransitSearchResult(std::stop_token)>;
QCoro::Task<TransitSearchResult> runSearchJobWithin(StoppableSearchJob job, std::chrono::milliseconds limit);

// The day range of now with the page's day count.
SearchDayRange searchDayRangeNow(int days);

// The station-planning place when the map layer offers one (the layer's
// installation hands it in), else the given latitude and longitude.
std::pair<double, double> searchPlace(double latitude, double longitude,
                                      const std::function<std::pair<double, double>()>& stationPlanningPlace = {});

}  // namespace orvane::aerospace
