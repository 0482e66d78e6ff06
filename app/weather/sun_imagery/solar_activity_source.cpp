#include "weather/sun_imagery/solar_activity_source.h"

#include <functional>
#include <memory>
#include <optional>

#include "base/json_parse.h"
#include "common/net/cached_fetch.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "weather/space_weather/space_weather_services.h"
#include "weather/sun_imagery/core/swpc_flare_events.h"

namespace orvane::weather {

namespace {

using common::FetchOutcome;

// What the three products of the summary share while they run.
struct SummaryProgress {
  std::vector<FetchOutcome> failures;  // in the order the requests failed
  bool fromCache = false;
};

// One product of the summary read by `reader`; none when it failed or read
// nothing, the failure recorded in `progress`.
template <typename T>
QCoro::Task<std::optional<T>> fetchSwpcProduct(std::string url,
                                               std::function<std::optional<T>(const nlohmann::json&)> reader,
                                               std::shared_ptr<SummaryProgress> progress) {
  // A product the reader gets nothing from is never kept: the last one it read
  // stands in.
  auto readsAsProduct = [&reader](const std::string& body) { return reader(base::parseJson(body)); };
  common::CachedFetchOptions options{.timeout = kSolarSummaryTimeout};
  common::CachedReadResult<T> read =
      co_await common::fetchCachedRead(url, "sun", std::move(options), std::move(readsAsProduct));
  if (read.value) {
    if (read.fetched.fromCache) progress->fromCache = true;
    co_return std::move(read.value);
  }
  if (!read.fetched.body && !read.fetched.badReply) {
    progress->failures.push_back(common::detail::sourceErrorOfFailedFetch("SWPC solar summary", url, read.fetched).outcome());
    co_return std::nullopt;
  }
  // Without a stored answer, a body that is no JSON is bad data; one the
  // reader read nothing from is no failure.
  if (read.readFailure) {
    platform::logLine("SWPC parse failed (" + platform::redactedUrl(url) +
                      "): " + platform::describeError(read.readFailure));
    progress->failures.push_back(FetchOutcome::badData);
  }
  co_return std::nullopt;
}

}  // namespace

QCoro::Task<common::SourceResult<common::Fetched<std::vector<ActiveRegion>>>> fetchActiveRegions() {
  co_return co_await common::sunFetchJson(
      "SWPC solar regions", swpcProductUrl(kSolarRegionsPath),
      [](const nlohmann::json& answer) { return parseActiveRegions(answer, base::DateTime::now().toUtc()); }, "sun");
}

QCoro::Task<common::SourceResult<common::Fetched<SolarSummary>>> fetchSolarSummary() {
  auto progress = std::make_shared<SummaryProgress>();
  // Tasks start at once: the three requests run side by side.
  QCoro::Task<std::optional<XrayClasses>> classes =
      fetchSwpcProduct<XrayClasses>(swpcProductUrl(kLatestFlaresPath), readXrayClasses, progress);
  QCoro::Task<std::optional<double>> kp =
      fetchSwpcProduct<double>(swpcProductUrl(kPlanetaryKIndexPath), readLatestKp, progress);
  QCoro::Task<std::optional<int>> flux =
      fetchSwpcProduct<int>(swpcProductUrl(kRadioFluxPath), readRadioFlux, progress);
  const std::optional<XrayClasses> classPair = co_await classes;
  SolarSummary summary;
  if (classPair) {
    summary.currentClass = classPair->first;
    summary.maxClass = classPair->second;
  }
  summary.kp = co_await kp;
  summary.radioFlux = co_await flux;
  if (summary.isEmpty()) {
    co_return common::sourceErrorOfOutcome(
        "SWPC solar summary", progress->failures.empty() ? FetchOutcome::unknown : progress->failures.front());
  }
  co_return common::Fetched<SolarSummary>{.value = std::move(summary), .fromCache = progress->fromCache};
}

QCoro::Task<common::SourceResult<common::Fetched<RegionFlareOdds>>> fetchRegionFlareOdds() {
  co_return co_await common::sunFetchJson("SWPC region flare odds", swpcProductUrl(kSolarRegionsPath),
                                          parseRegionFlareOdds, "sun");
}

QCoro::Task<common::SourceResult<common::Fetched<std::vector<SolarFlare>>>> fetchFlareEvents(base::Duration window) {
  const base::DateTime now = base::DateTime::now().toUtc();
  const base::DateTime start = now - window;
  co_return co_await common::sunFetchJson(
      "SWPC flare events", swpcProductUrl(kEditedEventsPath),
      [start, now](const nlohmann::json& answer) { return parseFlareEvents(answer, start, now); }, "sun");
}

}  // namespace orvane::weather
