#include "weather/firefall/firefall_forecast_fetch.h"

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "base/duration.h"
#include "base/json_parse.h"
#include "base/wall_clock.h"
#include "common/format/date_formatters.h"
#include "common/net/cached_fetch.h"
#include "platform/core/async.h"
#include "platform/core/qt_zone_rules.h"
#include "platform/core/uncaught_error.h"
#include "weather/forecast/forecast_service_settings.h"

namespace orvane::weather {

namespace {

// The error of a failure that threw: an answer that does not read is a bad
// reply, a failed request keeps its outcome (a machine without network is
// unreachable); the detail is the exception's text.
common::SourceError errorOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const FirefallAnswerError& error) {
    return common::sourceErrorOfOutcome(kFirefallSource, common::FetchOutcome::badData, error.what());
  } catch (...) {
    return common::sourceErrorOfOutcome(kFirefallSource, common::fetchOutcomeOfError(failure),
                                        platform::describeError(failure));
  }
}

}  // namespace

std::shared_ptr<const base::IanaZone> fallTimeZone() { return platform::systemZoneRules()->findZone(kFallTimeZoneName); }

std::string firefallForecastUrl(const base::DateTime& today) {
  return currentForecastRequestContext().hosts.forecast +
         "/v1/forecast?latitude=37.7294&longitude=-119.6377"
         "&hourly=cloud_cover,precipitation,temperature_2m,snowfall"
         "&daily=precipitation_sum,snowfall_sum,temperature_2m_max&timezone=America/Los_Angeles&start_date=" +
         common::formatIsoDate(today) + "&end_date=" + common::formatIsoDate(today.add(base::Duration::days(15)));
}

QCoro::Task<common::SourceResult<common::Fetched<FirefallForecast>>> fetchFirefallForecast(bool force,
                                                                                           base::DateTime now) {
  // An answer of the wrong shape is never kept: the last good one stands in.
  // The check reads the weather only; the forecast is scored below.
  auto readsAsAnswer = [](const std::string& body) -> std::optional<nlohmann::json> {
    if (body.empty()) throw FirefallAnswerError("firefall forecast: the answer is empty");
    nlohmann::json answer;
    try {
      answer = base::parseJson(body);
    } catch (const nlohmann::json::parse_error& error) {
      throw FirefallAnswerError(std::string("firefall forecast: the answer is no JSON (") + error.what() + ")");
    }
    parseFirefallWeather(answer);
    return answer;
  };
  // A local, not a braced temporary: GCC 12 destroys aggregate temporaries of
  // a co_await expression twice.
  common::CachedFetchOptions options{.maxAge = force ? base::Duration() : base::Duration::minutes(30),
                                     .timeout = std::chrono::milliseconds(15000)};
  common::CachedReadResult<nlohmann::json> read = co_await common::fetchCachedRead(
      firefallForecastUrl(now), kFirefallCacheKind, std::move(options), std::move(readsAsAnswer));
  const common::CachedTextResult& fetched = read.fetched;
  if (!read.value) {
    if (read.readFailure) co_return errorOf(read.readFailure);
    // The card tells a 404 as bad data, not as a forecast that is missing.
    if (fetched.statusCode == 404) {
      co_return common::SourceError{
          .kind = common::SourceErrorKind::badReply, .source = kFirefallSource, .detail = "not found", .status = 404};
    }
    if (fetched.error) co_return errorOf(fetched.error);
    co_return common::sourceErrorOfOutcome(
        kFirefallSource, common::FetchOutcome::server,
        "firefall forecast failed (HTTP " + std::to_string(fetched.statusCode.value_or(0)) + ")");
  }
  nlohmann::json answer = std::move(*read.value);
  const base::WallClock nowFields = base::WallClock::of(now);
  std::exception_ptr failure;
  try {
    // The moon scan takes about 17,000 Moon positions: off the UI loop, with a
    // zone of the worker's own.
    FirefallForecast forecast = co_await platform::runInBackground([answer, nowFields] {
      const std::shared_ptr<const base::IanaZone> zone = fallTimeZone();
      return parseFirefallForecast(answer, nowFields, engineFallSky(*zone));
    });
    co_return common::Fetched<FirefallForecast>{
        .value = std::move(forecast), .fetchedAt = fetched.fetchedAt, .fromCache = fetched.fromCache};
  } catch (...) {
    failure = std::current_exception();
  }
  co_return errorOf(failure);
}

}  // namespace orvane::weather
