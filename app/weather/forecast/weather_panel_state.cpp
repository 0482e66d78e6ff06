/*
 * Keeps a weather panel's forecast in step with the place, the planning time, the chosen model,
 * the connection and the panel's own configuration. start() registers the listeners and loads;
 * later changes lead to the live or the archive path, depending on whether the effective date is
 * an archive date. Both loads are detached coroutines sharing requestGeneration: a newer load
 * raises it, and an older one finds the number changed and drops its answer. Observers hear of new
 * state through onChanged.
 */
#include "weather/forecast/weather_panel_state.h"

#include <QPointer>
#include <cmath>

#include "common/context/planning_context.h"
#include "common/context/planning_dates.h"
#include "common/context/planning_place.h"
#include "common/l10n/message_lookup.h"
#include "map/state/network_restored_signal.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/forecast_card_state.h"
#include "weather/forecast/forecast_errors.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/point_forecast_service.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

// An archive date this close to an edge of the loaded range loads a new range.
constexpr Duration kArchiveEdgeMargin = Duration::days(2);

// The advanced category is not used as an opening one; it falls back to all.
WeatherForecastCategory openingCategory(WeatherForecastCategory initial) {
  return initial == WeatherForecastCategory::advanced ? WeatherForecastCategory::all : initial;
}

}  // namespace

// With a range from 1 to 30 June, a date before 3 June or after 28 June asks for a new load, while
// exactly 3 or 28 June does not. A missing edge counts as nothing loaded.
bool needsArchiveRefetch(const DateTime& date, const std::optional<DateTime>& start,
                         const std::optional<DateTime>& end) {
  if (!start || !end) return true;
  return date.isBefore(*start + kArchiveEdgeMargin) || date.isAfter(*end - kArchiveEdgeMargin);
}

WeatherPanelServices WeatherPanelServices::standard(const QObject* messageContext) {
  WeatherPanelServices services;
  services.currentPlace = []() -> std::optional<common::GeoPoint> {
    // Before start-up has created the home state there is no place yet.
    if (!common::isHomeScreenStateCreated()) return std::nullopt;
    return common::GeoPoint{common::currentLatitude(), common::currentLongitude()};
  };
  services.planningTimeInDisplayZone = [] {
    return common::planningWallClock(common::PlanningContext::instance().currentPlanningTime());
  };
  services.nowInDisplayZone = [] { return common::planningWallClock(DateTime::now()); };
  services.currentPlanningTime = []() -> std::optional<DateTime> {
    if (!common::isHomeScreenStateCreated()) return std::nullopt;
    return common::PlanningContext::instance().currentPlanningTime();
  };
  services.setPlanningTime = [](DateTime time) { common::setPlanningTime(time, false); };
  services.fetchLive = [](double latitude, double longitude, bool force) {
    return fetchPointForecast(latitude, longitude, false, force);
  };
  services.fetchArchive = [](DateTime start, DateTime end, double latitude, double longitude) {
    return fetchArchiveForecast(start, end, latitude, longitude);
  };
  // A QPointer turns null when the object is destroyed, so the lambda does not keep a dangling
  // pointer.
  QPointer<const QObject> context(messageContext);
  services.messages = [context]() -> std::shared_ptr<const common::AppLocalizations> {
    return common::appLocalizationsOf(context.data());
  };
  return services;
}

// Rethrows to sort the error by type, so error must hold an exception; rethrowing a null pointer
// is undefined. The catch-all comes last and hands on what the two named types do not cover.
common::FetchOutcome forecastLoadOutcome(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const FetchOutcomeError& e) {
    return e.outcome();
  } catch (const ForecastAnswerError&) {
    return common::FetchOutcome::badData;
  } catch (...) {
    return common::fetchOutcomeOfError(std::current_exception());
  }
}

WeatherPanelState::WeatherPanelState(WeatherPanelConfig config, WeatherPanelServices services)
    : category(openingCategory(config.initialCategory)), config_(std::move(config)), services_(std::move(services)) {}

// The load coroutines hold their own share of this flag, so they can still read it after the panel
// is gone.
WeatherPanelState::~WeatherPanelState() { *alive_ = false; }

void WeatherPanelState::changed() {
  if (onChanged) onChanged();
}

void WeatherPanelState::start() {
  auto& context = common::PlanningContext::instance();
  placeListener_ = context.place().addListener([this] { onPlaceChanged(); });
  clockListener_ = context.clock().addListener([this] { onPlanningTimeChanged(); });
  modelListener_ = weatherModelChoice().addListener([this] { onModelChanged(); });
  connectivityListener_ = map::networkRestoredSignal().addListener([this] { onConnectivityRestored(); });
  resetCategoryForDailyMode();
  reloadForecast();
}

void WeatherPanelState::updateConfig(WeatherPanelConfig config) {
  const WeatherPanelConfig previous = std::exchange(config_, std::move(config));
  if (config_.initialCategory != previous.initialCategory) category = openingCategory(config_.initialCategory);
  resetCategoryForDailyMode();
  // A new panel date takes precedence over the planning time again, until the planning time next
  // moves.
  if (config_.date != previous.date) followPanelDate = true;
  if (config_.timelineMode == previous.timelineMode) return;
  const bool wasDaily = previous.timelineMode == WeatherTimelineGranularity::daily;
  const bool isDaily = config_.timelineMode == WeatherTimelineGranularity::daily;
  // Crossing between daily and another mode loads again; a switch between two non-daily modes only
  // reports the change.
  if (wasDaily != isDaily) {
    reloadForecast();
  } else {
    changed();
  }
}

void WeatherPanelState::resetCategoryForDailyMode() {
  if (config_.timelineMode == WeatherTimelineGranularity::daily && !categoryHasDailyVariable(category)) {
    category = WeatherForecastCategory::all;
  }
}

DateTime WeatherPanelState::effectiveForecastDate() const {
  if (followPanelDate && config_.date) return *config_.date;
  return services_.planningTimeInDisplayZone();
}

void WeatherPanelState::reloadForecast(bool force) {
  const DateTime date = effectiveForecastDate();
  if (isArchiveDate(date, services_.nowInDisplayZone())) {
    loadArchiveFor(date, force);
  } else {
    switchToLive(force);
  }
}

void WeatherPanelState::switchToLive(bool force) {
  showingArchive = false;
  // Forgetting the key lets the same archive range load again later and makes an archive load
  // still in flight drop its answer.
  archiveKey.reset();
  platform::runDetached(loadLiveForecast(force));
}

void WeatherPanelState::loadArchiveFor(const DateTime& date, bool force) {
  const ArchiveRange range = archiveRange(date, services_.nowInDisplayZone());
  platform::runDetached(loadArchiveForecast(range.start, range.end, force));
}

void WeatherPanelState::onPlaceChanged() { reloadForecast(true); }

void WeatherPanelState::onModelChanged() {
  if (isArchiveDate(effectiveForecastDate(), services_.nowInDisplayZone())) {
    // The archive stays shown and its load in flight keeps its generation;
    // the forecast is only fetched into the service's slot.
    platform::runDetached([](WeatherPanelServices services, std::optional<common::GeoPoint> place) -> QCoro::Task<> {
      // Services and place come in as parameters, which the coroutine frame keeps; captures would
      // die with the temporary lambda. Nothing here touches the panel, so no alive check is
      // needed.
      if (!place) co_return;
      try {
        co_await services.fetchLive(place->latitude, place->longitude, true);
      } catch (const std::exception& error) {
        platform::logLine(std::string("[weather] forecast of the new model not loaded: ") + error.what());
      }
    }(services_, services_.currentPlace()));
    return;
  }
  // The old model's values are dropped at once, so they are not shown while the new one loads.
  forecast.reset();
  cachedAt.reset();
  loading = true;
  changed();
  switchToLive(true);
}

void WeatherPanelState::onConnectivityRestored() {
  ++reconnectCount;
  changed();
  reloadForecast(true);
}

void WeatherPanelState::onPlanningTimeChanged() {
  // Moving the planning time takes the lead from the panel's date, so effectiveForecastDate below
  // returns the planning time.
  if (followPanelDate && config_.date) followPanelDate = false;
  const DateTime date = effectiveForecastDate();
  const bool archive = isArchiveDate(date, services_.nowInDisplayZone());
  // An archive date loads when no archive is shown yet or the date nears an edge of the loaded
  // range; leaving the archive switches to live. Otherwise the data at hand serves the date and a
  // redraw is enough.
  if (archive && (!showingArchive || needsArchiveRefetch(date, archiveStart, archiveEnd))) {
    loadArchiveFor(date, false);
  } else if (!archive && showingArchive) {
    switchToLive(false);
  } else {
    changed();
  }
}

void WeatherPanelState::addOfflineWarningIfCached(const PointForecast& result) {
  if (result.fromCache) issues.addIssueWarning(cachedForecastWarningText(*services_.messages()));
}

void WeatherPanelState::addLoadError(const std::exception_ptr& error, bool archive) {
  issues.addIssueError(forecastLoadErrorText(*services_.messages(), error, archive));
}

QCoro::Task<> WeatherPanelState::loadLiveForecast(bool force) {
  // Raised before the place is checked, so even a load that ends for want of a place makes earlier
  // ones stale.
  const int generation = ++requestGeneration;
  const std::optional<common::GeoPoint> place = services_.currentPlace();
  if (!place) {
    loading = false;
    changed();
    co_return;
  }
  const std::shared_ptr<bool> alive = alive_;
  std::exception_ptr failure;
  std::optional<PointForecast> result;
  try {
    result = co_await services_.fetchLive(place->latitude, place->longitude, force);
  } catch (...) {
    // Kept for later, so that a stale load is dropped before its error is reported.
    failure = std::current_exception();
  }
  // The flag is tested first, as the other members must not be read once the panel is destroyed.
  // If load 4 answers after load 5 began, 4 differs from requestGeneration and its result is
  // dropped.
  if (!*alive || generation != requestGeneration || showingArchive) co_return;
  loading = false;
  refreshing = false;
  if (result) {
    cachedAt = result->fromCache ? result->fetchedAt : std::nullopt;
    // Cleared before the offline warning is added, or the warning would be lost with the old
    // issues.
    issues.clearIssueLog();
    addOfflineWarningIfCached(*result);
    // Moved last, as the lines above still read the result.
    forecast = std::move(result);
  } else {
    // The earlier forecast and issues stay in place; the error is added to them.
    addLoadError(failure, false);
  }
  changed();
}

QCoro::Task<> WeatherPanelState::loadArchiveForecast(DateTime start, DateTime end, bool force) {
  const std::optional<common::GeoPoint> place = services_.currentPlace();
  if (!place) {
    ++requestGeneration;
    loading = false;
    changed();
    co_return;
  }
  const std::string key = archiveLoadKey({start, end}, place->latitude, place->longitude);
  // The key is set as soon as a load starts, so a repeated request for the same range and place is
  // ignored while the first is still running. force gets past this.
  if (key == archiveKey && !force) co_return;
  archiveKey = key;
  const int generation = ++requestGeneration;
  loadingHistory = true;
  // A forecast already on hand stays meanwhile, so the general loading flag is raised just when
  // there is none.
  if (!forecast) loading = true;
  changed();
  const std::shared_ptr<bool> alive = alive_;
  std::exception_ptr failure;
  std::optional<PointForecast> result;
  try {
    result = co_await services_.fetchArchive(start, end, place->latitude, place->longitude);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!*alive || generation != requestGeneration || archiveKey != key) co_return;
  // Set when the load ends, not when it starts, so a panel coming from live data still counts as
  // live until then.
  showingArchive = true;
  loading = false;
  loadingHistory = false;
  refreshing = false;
  if (result) {
    // The range is recorded on success alone, since needsArchiveRefetch measures dates against the
    // data really held.
    archiveStart = start;
    archiveEnd = end;
    cachedAt = result->fromCache ? result->fetchedAt : std::nullopt;
    issues.clearIssueLog();
    addOfflineWarningIfCached(*result);
    forecast = std::move(result);
  } else {
    addLoadError(failure, true);
  }
  changed();
}

}  // namespace orvane::weather
