#include "weather/forecast/cloud_point_grid_fetch.h"

#include <exception>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/completer.h"
#include "platform/core/log.h"
#include "weather/forecast/core/cloud_level_answer.h"
#include "weather/forecast/core/cloud_point_grid.h"
#include "weather/forecast/core/forecast_model_table.h"
#include "weather/forecast/forecast_json_fetch.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"

namespace orvane::weather {
namespace {

constexpr base::Duration kFreshFor = base::Duration::minutes(30);

struct Parsed {
  std::shared_ptr<const CloudLevelTimeGrid> grid;  // none: the answer was no grid
  base::DateTime fetchedAt;
};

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

QCoro::Task<std::shared_ptr<const CloudLevelTimeGrid>> requestGrid(std::string url, CloudGridPoints points,
                                                                   std::string label) {
  const ForecastJsonResult answer = co_await getForecastJson(url, "dome", true);
  try {
    if (auto grid = parseCloudLevelTimeGrid(answer.body, points, label)) {
      co_return std::make_shared<const CloudLevelTimeGrid>(std::move(*grid));
    }
    platform::logLine("[weather] dome point grid: the answer holds " +
                      std::to_string(answer.body.is_array() ? answer.body.size() : 1) + " points of " +
                      std::to_string(points.latitudes.size() * points.longitudes.size()) + " or no hours");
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
  const std::string url = cloudPointGridUrl(*parts, points, utcDateText(time.toUtc().subtract(base::Duration::days(1))));

  const base::DateTime now = forecastClockNow();
  std::shared_ptr<const CloudLevelTimeGrid> grid;
  if (const auto kept = parsedGrids().find(url);
      kept != parsedGrids().end() && now.difference(kept->second.fetchedAt) < kFreshFor) {
    grid = kept->second.grid;
  } else if (const auto joined = pendingGrids().find(url); joined != pendingGrids().end()) {
    platform::Completer<std::shared_ptr<const CloudLevelTimeGrid>> waiter;
    joined->second->waiters.push_back(waiter);
    grid = co_await waiter;
  } else if (isForecastQuotaBlocked()) {
    forecastRequestLog().countQuotaBlockedRequest();
    co_return std::nullopt;
  } else {
    const auto pending = std::make_shared<Pending>();
    pendingGrids()[url] = pending;
    std::exception_ptr error;
    try {
      grid = co_await requestGrid(url, points, forecastModelShortLabel(asked));
    } catch (...) {
      error = std::current_exception();
    }
    pendingGrids().erase(url);
    if (!error && grid) parsedGrids()[url] = {grid, forecastClockNow()};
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
  co_return cloudGridAtHour(*grid, time);
}

void resetCloudPointGridsForTesting() {
  parsedGrids().clear();
  pendingGrids().clear();
}

}  // namespace orvane::weather
