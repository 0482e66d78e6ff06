/*
 * Answers a request for the cloud grid at one hour from whole grids kept in memory by request URL.
 * fetchCloudPointGrid looks through the kept grids first, then joins a request in flight for the
 * same URL or sends its own through requestGrid, and finally cuts its hour out of the shared grid.
 * An empty grid pointer stands for an answer that can't be used, while quota and transport
 * failures travel as exceptions to the sender and its waiters alike. The two maps are static and
 * have no lock.
 */
#include "weather/forecast/cloud_point_grid_fetch.h"

#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/json_parse.h"
#include "platform/core/completer.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "weather/forecast/core/cloud_level_answer.h"
#include "weather/forecast/core/cloud_point_grid.h"
#include "weather/forecast/core/forecast_model_table.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/forecast_errors.h"
#include "weather/forecast/forecast_json_fetch.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"

namespace orvane::weather {
namespace {

using namespace std::chrono_literals;

constexpr base::Duration kFreshFor = base::Duration::minutes(30);
constexpr std::chrono::milliseconds kDomeTimeLimit = 30s;

struct Parsed {
  std::shared_ptr<const CloudLevelTimeGrid> grid;
  base::DateTime fetchedAt;
};

// Completed by the fetch that sent the request, with the grid, an empty pointer or the sender's
// exception.
struct Pending {
  std::vector<platform::Completer<std::shared_ptr<const CloudLevelTimeGrid>>> waiters;
};

std::map<std::string, Parsed>& parsedGrids() {
  static std::map<std::string, Parsed> grids;
  return grids;
}
std::map<std::string, std::shared_ptr<Pending>>& pendingGrids() {
  static std::map<std::string, std::shared_ptr<Pending>> pending;
  return pending;
}

// One GET of the dome's points, logged "dome": the grid of a list of every
// point; none for an error answer, another list or another status. Throws the
// quota error under the block (counted) and after a quota answer, and the
// request's own failure.
QCoro::Task<std::shared_ptr<const CloudLevelTimeGrid>> requestGrid(std::string url, CloudGridPoints points,
                                                                   std::string label) {
  // Throws before the clock starts, so a refused call makes no "dome" entry here.
  throwForecastQuotaIfBlocked();
  const auto started = std::chrono::steady_clock::now();
  const auto elapsedMs = [started] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  };
  platform::HttpResponse response;
  try {
    response = co_await platform::HttpClient().get(url, {}, kDomeTimeLimit);
  } catch (...) {
    forecastRequestLog().recordForecastRequest("dome", false, elapsedMs(),
                                               forecastErrorLabel(std::current_exception()));
    throw;
  }
  ForecastRequestLog& log = forecastRequestLog();
  // An unreadable body doesn't throw; it is neither object nor array and ends in the status check
  // below.
  const nlohmann::json body = base::parseJsonOrDiscarded(response.body);
  if (body.is_object() && body.contains("error") && body["error"] == true) {
    const std::string reason = answerReason(body);
    if (reasonSpeaksOfQuota(reason)) {
      blockForecastQuotaUntilNextUtcDay();
      log.recordForecastRequest("dome", false, elapsedMs(), "quota limit");
      throw ForecastServiceError(ForecastServiceError::Kind::quota,
                                 "dome request: the daily forecast quota is used up");
    }
    log.recordForecastRequest("dome", false, elapsedMs(), "error: " + reason);
    co_return std::shared_ptr<const CloudLevelTimeGrid>();
  }
  if (response.status != 200 || !body.is_array()) {
    log.recordForecastRequest("dome", false, elapsedMs(), "HTTP " + std::to_string(response.status));
    co_return std::shared_ptr<const CloudLevelTimeGrid>();
  }
  const std::size_t count = points.latitudes.size() * points.longitudes.size();
  const std::string expected = std::to_string(count);
  // The points are told apart by their place in the list, so the count must be the full product of
  // both axes, 13 x 13 = 169.
  if (body.size() != count) {
    log.recordForecastRequest("dome", false, elapsedMs(),
                              std::to_string(body.size()) + " pts (expected " + expected + ")");
    co_return std::shared_ptr<const CloudLevelTimeGrid>();
  }
  // Logged as a success before parsing: the request log judges the transfer and the point count,
  // while a grid that can't be read goes to the platform log and still returns an empty pointer.
  log.recordForecastRequest("dome", true, elapsedMs(), "HTTP 200 · " + expected + " pts");
  try {
    if (auto grid = parseCloudLevelTimeGrid(body, points, label)) {
      co_return std::make_shared<const CloudLevelTimeGrid>(std::move(*grid));
    }
    platform::logLine("[weather] dome point grid without hours: " + url);
  } catch (const CloudLevelAnswerError& error) {
    platform::logLine(std::string("[weather] dome point grid unreadable: ") + error.what());
  }
  co_return std::shared_ptr<const CloudLevelTimeGrid>();
}

}  // namespace

QCoro::Task<std::optional<common::GfsGridRequest>> fetchCloudPointGrid(std::string model, base::DateTime time,
                                                                       double latitude, double longitude) {
  const std::optional<std::string> asked = model.empty() ? std::nullopt : std::optional(model);
  const std::optional<ForecastModelQuery> parts = forecastModelQuery(currentForecastRequestContext(), asked);
  if (!parts) co_return std::nullopt;
  const CloudGridPoints points = cloudGridPoints(latitude, longitude);
  const base::DateTime utc = time.toUtc();
  const std::string url = cloudPointGridUrl(*parts, points, utcDateText(utc));

  // The day before's request covers this date too.
  const base::DateTime now = forecastClockNow();
  // The date's own URL comes first, then the day before's: for 01:00 UTC on the 2nd, a kept grid
  // of the 1st can still serve. A grid that is 30 minutes old or lacks the hour is passed over.
  for (const std::string& keptUrl :
       {url, cloudPointGridUrl(*parts, points, utcDateText(utc.subtract(base::Duration::days(1))))}) {
    const auto kept = parsedGrids().find(keptUrl);
    if (kept == parsedGrids().end() || now.difference(kept->second.fetchedAt) >= kFreshFor) continue;
    if (std::optional<common::GfsGridRequest> hour = cloudGridAtHour(*kept->second.grid, time)) co_return hour;
  }

  std::shared_ptr<const CloudLevelTimeGrid> grid;
  if (const auto joined = pendingGrids().find(url); joined != pendingGrids().end()) {
    platform::Completer<std::shared_ptr<const CloudLevelTimeGrid>> waiter;
    joined->second->waiters.push_back(waiter);
    grid = co_await waiter;
  } else {
    const auto pending = std::make_shared<Pending>();
    // Entered before the request suspends, so a second call for the URL waits instead of sending
    // another one.
    pendingGrids()[url] = pending;
    // The exception is held back so that the entry is removed and the waiters are completed on
    // failure too; it is thrown again at the end.
    std::exception_ptr error;
    try {
      grid = co_await requestGrid(url, points, forecastModelShortLabel(asked));
    } catch (...) {
      error = std::current_exception();
    }
    // The reset may clear the map during the request and a newer fetch may enter its own Pending
    // under the same URL, so only this call's entry is erased.
    if (const auto entry = pendingGrids().find(url); entry != pendingGrids().end() && entry->second == pending) {
      pendingGrids().erase(entry);
    }
    // Only a usable grid is kept, so after a bad answer the next call asks again. The age counts
    // from the arrival of the answer.
    if (!error && grid) parsedGrids()[url] = {grid, forecastClockNow()};
    // The list is swapped out first, so nothing a resumed waiter does can change the list being
    // walked.
    for (const auto& waiter : std::exchange(pending->waiters, {})) {
      if (error) {
        waiter.completeError(error);
      } else {
        waiter.complete(grid);
      }
    }
    if (error) std::rethrow_exception(error);
  }
  if (!grid) co_return std::nullopt;
  // Each caller cuts its own hour, since callers sharing one URL may ask for different hours. The
  // result is none when the grid doesn't hold that hour.
  co_return cloudGridAtHour(*grid, time);
}

void resetCloudPointGridsForTesting() {
  // Clearing doesn't stop a request in flight: its coroutine still holds its Pending, completes
  // the waiters and stores its grid afterwards.
  parsedGrids().clear();
  pendingGrids().clear();
}

}  // namespace orvane::weather
