/*
 * Gets a cloud grid for a time and place, from the named provider if it gives a usable one,
 * otherwise from GFS. fetchGfsGrid chooses a run and builds its URL, which is the key of both the
 * cache and the downloads in flight, so calls that overlap on one URL share a request. The maps
 * have no lock: calls must stay on one event loop, where other calls can only step in at a
 * co_await.
 */
#include "viewfinder/sky/gfs_cloud_grid_fetch.h"

#include <chrono>
#include <exception>
#include <utility>
#include <vector>

#include "platform/core/completer.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "viewfinder/sky/ports.h"

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kDownloadLimit = 30s;
constexpr base::Duration kFreshFor = base::Duration::minutes(30);

}  // namespace

// Holds the callers that joined a download already running; the caller that started it is not in
// the list.
struct GfsCloudGridFetch::Pending {
  std::vector<platform::Completer<std::optional<GfsGridRequest>>> waiters;
};

GfsCloudGridFetch::GfsCloudGridFetch(std::function<base::DateTime()> clock) : clock_(std::move(clock)) {}

QCoro::Task<std::optional<GfsGridRequest>> GfsCloudGridFetch::fetchCloudGrid(base::DateTime time,
                                                                       std::optional<std::string> provider,
                                                                       double latitude, double longitude) {
  const auto& providerGrid = providerCloudGridPort.get().fetchProviderCloudGrid;
  if (provider && providerGrid) {
    try {
      std::optional<GfsGridRequest> grid = co_await providerGrid(*provider, time, latitude, longitude);
      // A grid without cells or cloud cover counts as no answer and falls through to GFS.
      if (grid && grid->columns > 0 && grid->rows > 0 && !grid->cloudCover.empty()) co_return grid;
    } catch (...) {
      platform::logLine("[viewfinder] provider cloud grid of " + *provider +
                        " failed, trying GFS: " + platform::describeError(std::current_exception()));
    }
  }
  co_return co_await fetchGfsGrid(time, latitude, longitude);
}

QCoro::Task<std::optional<GfsGridRequest>> GfsCloudGridFetch::fetchGfsGrid(base::DateTime time, double latitude,
                                                                     double longitude) {
  const GfsGridSourcePort& source = gfsGridSourcePort.get();
  if (!source.chooseGfsRun || !source.gfsFilterUrl || !source.decodeGfsGrib) throw GfsGridNotAvailable();
  const std::optional<GfsRun> run = source.chooseGfsRun(time);
  if (!run) co_return std::nullopt;
  const std::string url = source.gfsFilterUrl(*run, latitude, longitude);

  if (const auto cached = gridCache_.find(url); cached != gridCache_.end()) {
    // A grid exactly 30 minutes old is already stale. It stays in the map until a later download
    // of the same URL replaces it.
    if (clock_().difference(gridFetchedAt_.at(url)) < kFreshFor) co_return std::optional<GfsGridRequest>(cached->second);
  }
  if (const auto pending = gridInFlight_.find(url); pending != gridInFlight_.end()) {
    platform::Completer<std::optional<GfsGridRequest>> waiter;
    pending->second->waiters.push_back(waiter);
    co_return co_await waiter;
  }

  const auto pending = std::make_shared<Pending>();
  // Registered before the co_await below, so that a call arriving during the download finds it and
  // waits.
  gridInFlight_[url] = pending;
  std::optional<GfsGridRequest> grid;
  std::exception_ptr error;
  try {
    grid = co_await downloadGfsGrid(url, *run);
  } catch (...) {
    // A handler cannot contain co_await, and the clean-up and the waiters must come before the
    // error goes on, so it is only stored here.
    error = std::current_exception();
  }
  // Removed before any waiter resumes: a waiter that asks again would otherwise join a finished
  // download whose list is no longer served.
  gridInFlight_.erase(url);
  if (grid) {
    // Both maps are written together because the freshness check reads the time with at(), which
    // throws for a missing key. An empty result is not cached, so the next call downloads again.
    gridCache_[url] = *grid;
    gridFetchedAt_[url] = clock_();
  }
  // Waiters resume at once and may start new fetches: they get their own list.
  const auto waiters = std::exchange(pending->waiters, {});
  for (const auto& waiter : waiters) {
    if (error) {
      waiter.completeError(error);
    } else {
      waiter.complete(grid);
    }
  }
  if (error) std::rethrow_exception(error);
  co_return grid;
}

// The URL and run are taken by value, so the coroutine keeps its own copies while it is suspended.
QCoro::Task<std::optional<GfsGridRequest>> GfsCloudGridFetch::downloadGfsGrid(std::string url, GfsRun run) {
  const auto& decode = gfsGridSourcePort.get().decodeGfsGrib;
  // Checked here too, because this method is public and can be called without fetchGfsGrid.
  if (!decode) throw GfsGridNotAvailable();
  platform::HttpClient http;
  const platform::HttpResponse response = co_await http.get(url, {}, kDownloadLimit);
  if (!common::isGribAnswer(response.status, response.body)) {
    platform::logLine("[viewfinder] GFS answer rejected (HTTP " + std::to_string(response.status) + ", " +
                      std::to_string(response.body.size()) + " bytes, not a GRIB file)");
    co_return std::nullopt;
  }
  // Only decoding is guarded; an exception from the download above reaches the caller.
  try {
    // The valid time is the run's start plus the forecast hour: a 06:00 run at hour 9 is valid at
    // 15:00.
    std::optional<GfsGridRequest> grid = decode(response.body, run.run.add(base::Duration::hours(run.forecastHour)), url);
    if (!grid) platform::logLine("[viewfinder] GFS answer without a level of cloud cover and height: " + url);
    co_return grid;
  } catch (const std::exception& error) {
    // A damaged answer counts as a failed download; the next call tries again.
    platform::logLine(std::string("[viewfinder] GFS answer unreadable: ") + error.what());
  }
  co_return std::nullopt;
}

GfsCloudGridFetch& gfsCloudGridFetch() {
  // Built on the first call and shared from then on, so all users of this function share one cache
  // and one set of running downloads.
  static GfsCloudGridFetch fetch;
  return fetch;
}

}  // namespace orvane::viewfinder
