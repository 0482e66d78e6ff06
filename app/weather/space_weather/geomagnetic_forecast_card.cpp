/*
 * Loads the Kp values and the 3-day geomagnetic forecast together and turns the two answers into
 * one card update. A load waits for both requests, records errors and the offline warning, judges
 * fresh answers for age, and last replaces the shown data. The answers are handled independently,
 * so when one product fails the other is still applied and the failed one keeps its earlier values
 * on the card.
 */
#include "weather/space_weather/geomagnetic_forecast_card.h"

#include <utility>

#include "weather/space_weather/geomagnetic_forecast_source.h"
#include "weather/space_weather/kp_forecast_source.h"

namespace orvane::weather {
namespace {

// With warnsWhenEmpty a Kp list that holds no observed value warns too, not just one whose last
// observation is too old.
const FeedWarningRule kKpRule{.source = "NOAA", .staleAfter = kKpObservedStaleAfter, .warnsWhenEmpty = true};
const FeedWarningRule kForecastRule{.source = "NOAA", .staleAfter = kGeomagneticForecastStaleAfter,
                                    .warnsWhenEmpty = false};

// Forecast points are skipped, since their later times would hide an old observation. The whole
// list is scanned, so its order does not matter: observed values at 06:00 and 09:00 with a
// forecast for 12:00 give 09:00.
std::optional<base::DateTime> lastObservedTime(const std::vector<KpPoint>& points) {
  std::optional<base::DateTime> last;
  for (const KpPoint& point : points) {
    if (point.observed && (!last || point.time.isAfter(*last))) last = point.time;
  }
  return last;
}

}  // namespace

GeomagneticForecastCard::GeomagneticForecastCard(SpaceWeatherCardTexts texts, std::function<base::DateTime()> now,
                                                 Sources sources)
    : SpaceWeatherCardState(/*clearsIssuesOnRefresh=*/true),
      texts_(std::move(texts)),
      now_(std::move(now)),
      sources_(std::move(sources)) {}

std::shared_ptr<GeomagneticForecastCard> GeomagneticForecastCard::create(SpaceWeatherCardTexts texts,
                                                                         std::function<base::DateTime()> now,
                                                                         Sources sources) {
  // The constructor is private, which std::make_shared could not reach; load() needs the card to
  // be owned by a shared_ptr.
  return std::shared_ptr<GeomagneticForecastCard>(
      new GeomagneticForecastCard(std::move(texts), std::move(now), std::move(sources)));
}

GeomagneticForecastCard::Sources GeomagneticForecastCard::defaultSources() {
  return {.kp = [] { return fetchKpForecast(); }, .forecast = [] { return fetchGeomagneticForecast(); }};
}

QCoro::Task<> GeomagneticForecastCard::load() {
  if (!shown_) co_return;
  // Keeps the card alive across both awaits, even if its last outside owner lets go meanwhile.
  const auto self = shared_from_this();
  loading_ = true;
  rebuild();
  // Both tasks start here and run side by side; they are joined before
  // anything is applied.
  auto kpTask = sources_.kp();
  auto forecastTask = sources_.forecast();
  common::SourceResult<common::Fetched<std::vector<KpPoint>>> kp = co_await std::move(kpTask);
  common::SourceResult<common::Fetched<GeomagneticForecast>> forecast = co_await std::move(forecastTask);
  // The card may have been hidden during the wait; its answers are then dropped before they touch
  // the issues or the data.
  if (!shown_) co_return;

  const bool kpFailed = !kp.ok();
  const bool forecastFailed = !forecast.ok();
  if (kpFailed) issues_.addIssueError(texts_.outcome(kp.error().outcome()));
  if (forecastFailed) {
    issues_.addIssueError(texts_.outcome(forecast.error().outcome()));
  }
  const bool kpFromCache = kp.ok() && kp->fromCache;
  const std::optional<base::DateTime> kpFetchedAt = kp.ok() ? kp->fetchedAt : std::nullopt;
  const bool forecastFromCache = forecast.ok() && forecast->fromCache;
  const std::optional<base::DateTime> forecastFetchedAt = forecast.ok() ? forecast->fetchedAt : std::nullopt;
  const bool anyCached = kpFromCache || forecastFromCache;
  // With both answers cached, Kp at 10:00 and the forecast at 08:00, this gives 10:00; two fresh
  // answers clear it.
  savedAt_ = anyCached ? (kpFetchedAt ? kpFetchedAt : forecastFetchedAt) : std::nullopt;
  if (anyCached) issues_.addIssueWarning(texts_.outcome(common::FetchOutcome::offline));

  const base::DateTime now = now_();
  std::optional<std::string> kpWarning;
  // A cached answer is covered by the offline warning, so its age is not judged as well.
  if (!kpFailed && !kpFromCache) kpWarning = feedWarningFor(lastObservedTime(kp->value), kKpRule, texts_, now);
  std::optional<std::string> forecastWarning;
  if (!forecastFailed && !forecastFromCache) {
    forecastWarning = feedWarningFor(forecast->value.issuedAt, kForecastRule, texts_, now);
  }
  std::optional<std::string> warning;
  if (kpWarning && forecastWarning) {
    warning = *kpWarning + "\n" + *forecastWarning;
  } else if (kpWarning || forecastWarning) {
    warning = kpWarning ? kpWarning : forecastWarning;
  }

  // The moves come last because the checks above still read both values. An empty Kp answer leaves
  // the old points standing.
  if (!kpFailed && !kp->value.empty()) kpPoints_ = std::move(kp->value);
  if (!forecastFailed) forecast_ = std::move(forecast->value);
  finishAddingLoad(std::move(warning));
}

}  // namespace orvane::weather
