#include "weather/space_weather/geomagnetic_forecast_card.h"

#include <utility>

#include "platform/core/async.h"
#include "weather/space_weather/geomagnetic_forecast_source.h"
#include "weather/space_weather/kp_forecast_source.h"

namespace orvane::weather {
namespace {

const FeedWarningRule kKpRule{.source = "NOAA", .staleAfter = kKpObservedStaleAfter, .warnsWhenEmpty = true};
const FeedWarningRule kForecastRule{.source = "NOAA", .staleAfter = kGeomagneticForecastStaleAfter,
                                    .warnsWhenEmpty = false};

bool failed(const auto& answer) { return answer.outcome.has_value() || !answer.value; }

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
    : texts(std::move(texts)), now(std::move(now)), sources(std::move(sources)) {}

GeomagneticForecastCard::Sources GeomagneticForecastCard::defaultSources() {
  return {.kp = [] { return fetchKpForecast(); }, .forecast = [] { return fetchGeomagneticForecast(); }};
}

QCoro::Task<> loadGeomagneticForecastCard(std::shared_ptr<GeomagneticForecastCard> card) {
  if (!card->shown) co_return;
  card->loading = true;
  card->changed();
  // Both tasks start here and run side by side; they are joined before
  // anything is applied.
  auto kpTask = card->sources.kp();
  auto forecastTask = card->sources.forecast();
  common::FetchResult<std::vector<KpPoint>> kp = co_await std::move(kpTask);
  common::FetchResult<GeomagneticForecast> forecast = co_await std::move(forecastTask);
  if (!card->shown) co_return;

  const bool kpFailed = failed(kp);
  const bool forecastFailed = failed(forecast);
  if (kpFailed) card->issues.addIssueError(card->texts.outcome(kp.outcome.value_or(common::FetchOutcome::unknown)));
  if (forecastFailed) {
    card->issues.addIssueError(card->texts.outcome(forecast.outcome.value_or(common::FetchOutcome::unknown)));
  }
  const bool anyCached = kp.fromCache || forecast.fromCache;
  card->savedAt = anyCached ? (kp.fetchedAt ? kp.fetchedAt : forecast.fetchedAt) : std::nullopt;
  if (anyCached) card->issues.addIssueWarning(card->texts.outcome(common::FetchOutcome::offline));

  const base::DateTime now = card->now();
  std::optional<std::string> kpWarning;
  if (!kpFailed && !kp.fromCache) kpWarning = feedWarningFor(lastObservedTime(*kp.value), kKpRule, card->texts, now);
  std::optional<std::string> forecastWarning;
  if (!forecastFailed && !forecast.fromCache) {
    forecastWarning = feedWarningFor(forecast.value->issuedAt, kForecastRule, card->texts, now);
  }
  std::optional<std::string> warning;
  if (kpWarning && forecastWarning) {
    warning = *kpWarning + "\n" + *forecastWarning;
  } else if (kpWarning || forecastWarning) {
    warning = kpWarning ? kpWarning : forecastWarning;
  }

  if (!kpFailed && !kp.value->empty()) card->kpPoints = std::move(*kp.value);
  if (!forecastFailed) card->forecast = std::move(*forecast.value);
  card->loading = false;
  card->warning = warning;
  if (warning) card->issues.addIssueWarning(*warning);
  card->changed();
}

QCoro::Task<> refreshGeomagneticForecastCard(std::shared_ptr<GeomagneticForecastCard> card) {
  card->refreshing = true;
  card->changed();
  card->issues.clearIssueLog();
  co_await loadGeomagneticForecastCard(card);
  if (!card->shown) co_return;
  card->refreshing = false;
  card->changed();
}

QCoro::Task<> startGeomagneticForecastCard(std::shared_ptr<GeomagneticForecastCard> card,
                                           platform::ValueNotifier<int>& connectivityRestored) {
  card->shown = true;
  const std::weak_ptr<GeomagneticForecastCard> weak = card;
  card->connectivityListener = connectivityRestored.addListener([weak] {
    if (const auto shown = weak.lock(); shown && shown->shown) platform::runDetached(loadGeomagneticForecastCard(shown));
  });
  co_await loadGeomagneticForecastCard(std::move(card));
}

void disposeGeomagneticForecastCard(GeomagneticForecastCard& card) {
  card.shown = false;
  card.connectivityListener.remove();
}

}  // namespace orvane::weather
