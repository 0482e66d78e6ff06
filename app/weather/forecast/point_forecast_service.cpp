/*
 * Fetches the forecast or past weather of a place by sending the main request and its side
 * requests together and giving the answers to one parser. fetchPointForecast first checks whether
 * a stored result or a request in flight can serve the call, and otherwise goes through
 * fetchForecastBundle, which itself stores a result for the selected model. Archive calls reuse no
 * stored result and only remember whether the customer hosts have failed. The slots live in one
 * static without a lock, and coroutines change them between suspensions, so the callers must share
 * one thread.
 */
#include "weather/forecast/point_forecast_service.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/completer.h"
#include "weather/forecast/core/forecast_answer_parser.h"
#include "weather/forecast/core/forecast_model_table.h"
#include "weather/forecast/core/forecast_request_urls.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/forecast_errors.h"
#include "weather/forecast/forecast_json_fetch.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

constexpr base::Duration kReuseAge = base::Duration::minutes(30);

// The callers that joined a bundle request in flight.
struct PendingBundle {
  std::vector<platform::Completer<PointForecast>> waiters;
};

struct ServiceState {
  struct LastResult {
    PointForecast forecast;
    base::DateTime storedAt;
    double latitude = 0;
    double longitude = 0;
    std::optional<std::string> model;
  };
  struct OtherModelResult {
    PointForecast forecast;
    base::DateTime storedAt;
    std::string key;
  };
  std::optional<LastResult> last;
  std::string inFlightKey;
  std::shared_ptr<PendingBundle> inFlight;
  std::optional<OtherModelResult> otherModel;
  // Once true it stays true until the reset for tests, so later archive calls skip the customer
  // hosts.
  bool customerArchiveFailed = false;
};

ServiceState& state() {
  static ServiceState s;
  return s;
}

// An age of exactly 30 minutes is already too old; a stored time ahead of the clock gives a
// negative age and counts as young.
bool younger(const base::DateTime& storedAt) {
  return forecastClockNow().microsecondsSinceEpoch() - storedAt.microsecondsSinceEpoch() <
         kReuseAge.inMicroseconds();
}

// The answer of a request whose failure only empties its part.
QCoro::Task<ForecastJsonResult> optionalForecastJson(std::string url, std::string endpoint) {
  try {
    co_return co_await getForecastJson(std::move(url), std::move(endpoint));
  } catch (...) {
    // Already in the request log; the forecast goes on without this part.
    co_return ForecastJsonResult{};
  }
}

// Exactly one of the two is set, so a null `error` means that `result` can be dereferenced.
struct MainAnswer {
  std::optional<ForecastJsonResult> result;
  std::exception_ptr error;
};

// Turns a thrown failure into a value, so that the caller can await its side requests too before
// it rethrows.
QCoro::Task<MainAnswer> mainForecastJson(std::string url, std::string endpoint) {
  MainAnswer answer;
  try {
    answer.result = co_await getForecastJson(std::move(url), std::move(endpoint));
  } catch (...) {
    answer.error = std::current_exception();
  }
  co_return answer;
}

PointForecast parseAnswers(const ForecastJsonResult& main, const nlohmann::json& spread,
                           const nlohmann::json& air, const nlohmann::json& seeing, double latitude,
                           double longitude, bool isArchive) {
  try {
    return parseForecastAnswer(main.body, spread, air, seeing, main.fetchedAt, main.fromCache, latitude, longitude,
                               isArchive);
  } catch (const ForecastAnswerError& error) {
    throw FetchOutcomeError(common::FetchOutcome::badData, error.what());
  }
}

std::string ymd(const base::DateTime& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(date.year()), date.month(), date.day());
  return text;
}

QCoro::Task<PointForecast> fetchArchivePair(std::string start, std::string end, bool forceFree, double latitude,
                                            double longitude) {
  const ForecastRequestContext context = currentForecastRequestContext();
  auto archive = mainForecastJson(archiveUrl(context, start, end, forceFree, latitude, longitude), "archive");
  auto air = optionalForecastJson(archiveAirQualityUrl(context, start, end, forceFree, latitude, longitude),
                                  "archive-air");
  MainAnswer main = co_await std::move(archive);
  const ForecastJsonResult airAnswer = co_await std::move(air);
  if (main.error) std::rethrow_exception(main.error);
  co_return parseAnswers(*main.result, nlohmann::json::object(), airAnswer.body, nlohmann::json::object(), latitude,
                         longitude, true);
}

}  // namespace

// Example: 47.37 and 8.54 without a model give 947.4 and 170.8, hence "null|947|171"; 47.38 gives
// 947.6 and so falls into the next cell, 948.
std::string pointForecastKey(const std::optional<std::string>& model, double latitude, double longitude) {
  return model.value_or("null") + "|" + std::to_string(std::llround(latitude * 20)) + "|" +
         std::to_string(std::llround(longitude * 20));
}

QCoro::Task<PointForecast> fetchForecastBundle(std::optional<std::string> model, double latitude,
                                               double longitude) {
  throwForecastQuotaIfBlocked();
  const ForecastRequestContext context = currentForecastRequestContext();
  // All four start before any is awaited, so they run at once.
  auto main = mainForecastJson(forecastUrl(context, model, latitude, longitude),
                               isWeatherNextEnsembleMean(model) ? "ensemble" : "forecast");
  std::optional<QCoro::Task<ForecastJsonResult>> spread;
  if (!model) spread.emplace(optionalForecastJson(cloudSpreadUrl(context, latitude, longitude), "spread"));
  auto air = optionalForecastJson(airQualityUrl(context, latitude, longitude), "air");
  auto seeing = optionalForecastJson(astroSeeingUrl(context, latitude, longitude), "7timer");

  MainAnswer mainAnswer = co_await std::move(main);
  const ForecastJsonResult spreadAnswer = spread ? co_await std::move(*spread) : ForecastJsonResult{};
  const ForecastJsonResult airAnswer = co_await std::move(air);
  const ForecastJsonResult seeingAnswer = co_await std::move(seeing);
  // Rethrown only after the side requests have been awaited, so none of them is left running when
  // the caller sees the failure.
  if (mainAnswer.error) std::rethrow_exception(mainAnswer.error);

  PointForecast forecast = parseAnswers(*mainAnswer.result, spreadAnswer.body, airAnswer.body, seeingAnswer.body,
                                        latitude, longitude, false);
  // The choice is read again because it can change while the requests run; a result for a model no
  // longer selected is returned but not stored in `last`.
  if (model == weatherModelChoice().value()) {
    state().last = ServiceState::LastResult{forecast, forecastClockNow(), latitude, longitude, model};
  }
  co_return forecast;
}

QCoro::Task<PointForecast> fetchPointForecast(double latitude, double longitude, bool useDefaultModel,
                                              bool forceRefresh) {
  const std::optional<std::string> selected = weatherModelChoice().value();
  const std::optional<std::string> model = useDefaultModel ? std::nullopt : selected;
  const std::string key = pointForecastKey(model, latitude, longitude);
  ServiceState& s = state();

  // True only with useDefaultModel while some model is selected, so `model` is none in this
  // branch. Requests made here neither join one another nor show up in `inFlight`.
  if (model != selected) {
    if (!forceRefresh && s.otherModel && s.otherModel->key == key && younger(s.otherModel->storedAt)) {
      // A copy: co_return of the stored answer would move it out of the store.
      PointForecast reused = s.otherModel->forecast;
      co_return reused;
    }
    PointForecast forecast = co_await fetchForecastBundle(std::nullopt, latitude, longitude);
    state().otherModel = ServiceState::OtherModelResult{forecast, forecastClockNow(), key};
    co_return forecast;
  }

  // Compares distances instead of keys: 47.37 and 47.38 lie in different cells but are 0.01
  // degrees apart, so a result stored for one serves the other.
  if (!forceRefresh && s.last && s.last->model == model && younger(s.last->storedAt) &&
      std::abs(s.last->latitude - latitude) < 0.05 && std::abs(s.last->longitude - longitude) < 0.05) {
    PointForecast reused = s.last->forecast;
    co_return reused;
  }
  if (!forceRefresh && s.inFlight && s.inFlightKey == key) {
    platform::Completer<PointForecast> joined;
    s.inFlight->waiters.push_back(joined);
    co_return co_await joined;
  }

  // A forced request also gets a bundle but does not register it, so its waiter list stays empty.
  // A request for another key takes over the single slot, while the earlier one still holds its
  // own bundle and serves its own waiters.
  auto pending = std::make_shared<PendingBundle>();
  if (!forceRefresh) {
    s.inFlightKey = key;
    s.inFlight = pending;
  }
  std::optional<PointForecast> forecast;
  std::exception_ptr error;
  try {
    forecast = co_await fetchForecastBundle(model, latitude, longitude);
  } catch (...) {
    error = std::current_exception();
  }
  ServiceState& after = state();
  // Clears the slot only if it still holds this call's bundle, since a request for another key can
  // have replaced it. This must come before the waiters are completed: a caller that resumes and
  // asks again must not join a finished request.
  if (after.inFlight == pending && after.inFlightKey == key) {
    after.inFlight.reset();
    after.inFlightKey.clear();
  }
  // Joined callers resume here, one after the other, each with its own copy.
  for (const auto& waiter : pending->waiters) {
    if (error) {
      waiter.completeError(error);
    } else {
      waiter.complete(*forecast);
    }
  }
  if (error) std::rethrow_exception(error);
  co_return std::move(*forecast);
}

QCoro::Task<PointForecast> fetchArchiveForecast(base::DateTime start, base::DateTime end, double latitude,
                                                double longitude) {
  throwForecastQuotaIfBlocked();
  const std::string startText = ymd(start);
  const std::string endText = ymd(end);
  const bool hasKey = !forecastServiceSettings().weatherApiKey.empty();
  // Only the archive request itself can trip the flag, because a failed air quality request is
  // turned into an empty answer.
  if (hasKey && !state().customerArchiveFailed) {
    std::optional<PointForecast> forecast;
    try {
      forecast = co_await fetchArchivePair(startText, endText, false, latitude, longitude);
    } catch (...) {
      // The customer hosts failed once: the free ones serve the rest of the run.
      state().customerArchiveFailed = true;
    }
    if (forecast) co_return std::move(*forecast);
  }
  // `hasKey` is passed as forceFree: with a key the free hosts must be asked for explicitly,
  // without one nothing has to be forced.
  co_return co_await fetchArchivePair(startText, endText, hasKey, latitude, longitude);
}

void resetPointForecastServiceForTesting() { state() = ServiceState{}; }

}  // namespace orvane::weather
