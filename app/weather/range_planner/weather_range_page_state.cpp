#include "weather/range_planner/weather_range_page_state.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "astronomy/sky/sky_event_type.h"
#include "common/context/planning_context.h"
#include "common/context/planning_dates.h"
#include "common/context/planning_place.h"
#include "common/context/sun_event_timeline.h"
#include "common/l10n/message_lookup.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "weather/forecast/cloud_profile_service.h"
#include "weather/forecast/core/clear_sky_window.h"
#include "weather/forecast/point_forecast_service.h"
#include "weather/forecast/weather_model_choice.h"
#include "weather/range_planner/model_comparison_fetch.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using common::TimelineSlot;

// The Sun and Moon events a window end can be taken from.
constexpr std::pair<TimelineSlot, EventType> kRangeEventSlots[] = {
    {TimelineSlot::astronomicalRise, EventType::AstronomicalRise},
    {TimelineSlot::civilRise, EventType::CivilRise},
    {TimelineSlot::blueRise, EventType::BlueRise},
    {TimelineSlot::sunrise, EventType::Sunrise},
    {TimelineSlot::goldenRise, EventType::GoldenRise},
    {TimelineSlot::goldenSet, EventType::GoldenSet},
    {TimelineSlot::sunset, EventType::Sunset},
    {TimelineSlot::blueSet, EventType::BlueSet},
    {TimelineSlot::civilSet, EventType::CivilSet},
    {TimelineSlot::astronomicalSet, EventType::AstronomicalSet},
    {TimelineSlot::moonrise, EventType::Moonrise},
    {TimelineSlot::moonset, EventType::Moonset},
};

DateTime dateOf(const DateTime& t) { return DateTime::local(t.year(), t.month(), t.day()); }

std::optional<EventType> eventTypeFromName(std::string_view name) {
  for (int i = 0; i < astro::sky::kEventTypeCount; ++i) {
    const auto type = static_cast<EventType>(i);
    if (type != EventType::None && astro::sky::eventTypeName(type) == name) return type;
  }
  return std::nullopt;
}

std::string_view cloudViewName(RangeCloudView view) { return view == RangeCloudView::overhead ? "overhead" : "cover"; }

void sortByTime(std::vector<RangeEventEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const RangeEventEntry& a, const RangeEventEntry& b) { return a.time.isBefore(b.time); });
}

// Runs `job` on the next turn of the event loop: after the current frame.
void afterFrame(std::function<void()> job) { QTimer::singleShot(0, std::move(job)); }

}  // namespace

RangeCloudView& rememberedRangeCloudView() {
  static RangeCloudView view = RangeCloudView::cover;
  return view;
}

WeatherRangeServices WeatherRangeServices::standard(const QObject* messageContext) {
  WeatherRangeServices services;
  services.currentPlace = []() -> std::optional<common::GeoPoint> {
    if (!common::isHomeScreenStateCreated()) return std::nullopt;
    return common::GeoPoint{common::currentLatitude(), common::currentLongitude()};
  };
  services.planningTime = [] {
    if (!common::isHomeScreenStateCreated()) return common::planningWallClock(DateTime::now());
    return common::planningWallClock(common::PlanningContext::instance().currentPlanningTime());
  };
  services.fetchForecast = [](double latitude, double longitude, bool useDefaultModel, bool force) {
    return fetchPointForecast(latitude, longitude, useDefaultModel, force);
  };
  services.fetchComparison = [](DateTime first, DateTime last, bool refresh, double latitude, double longitude) {
    return fetchModelComparison(first, last, refresh, latitude, longitude);
  };
  services.fetchOverhead = [](std::optional<std::string> model, double latitude, double longitude,
                              CloudProfileWindow window, bool force) {
    return fetchCloudProfiles({{latitude, longitude}}, force, std::move(model), window);
  };
  services.selectedModel = [] { return weatherModelChoice().value(); };
  services.dayEvents = [](DateTime day, double latitude, double longitude) -> QCoro::Task<std::vector<RangeEventEntry>> {
    common::SunEventTimeline timeline(day, latitude, longitude);
    co_await common::recomputeSunEventTimeline(timeline, false);
    std::vector<RangeEventEntry> entries;
    for (const auto& [slot, type] : kRangeEventSlots) {
      const common::DayEvent& event = timeline.slot(slot);
      if (!event.isEmpty()) entries.push_back({event.time, type});
    }
    sortByTime(entries);
    co_return entries;
  };
  QPointer<const QObject> context(messageContext);
  services.messages = [context]() -> std::shared_ptr<const common::AppLocalizations> {
    return common::appLocalizationsOf(context.data());
  };
  services.listenToPlace = [](std::function<void()> listener) {
    // Before start-up has created the home state there is no place to follow.
    if (!common::isHomeScreenStateCreated()) return platform::ListenerHandle();
    return common::PlanningContext::instance().place().addListener(std::move(listener));
  };
  services.listenToModel = [](std::function<void()> listener) {
    return weatherModelChoice().addListener(std::move(listener));
  };
  return services;
}

WeatherRangePageState::WeatherRangePageState(WeatherRangeServices services,
                                             std::optional<WeatherRangeTarget> fixedTarget)
    : services_(std::move(services)), fixedTarget_(fixedTarget) {
  if (fixedTarget_) target = *fixedTarget_;
  start = floorToHour(services_.planningTime());
  end = start + Duration::hours(3);
}

WeatherRangePageState::~WeatherRangePageState() { *alive_ = false; }

void WeatherRangePageState::changed() {
  if (onChanged) onChanged();
}

void WeatherRangePageState::startUp() {
  if (!end.isAfter(start)) end = start + Duration::hours(1);
  if (services_.listenToPlace) {
    placeListener_ = services_.listenToPlace([this] { platform::runDetached(loadRangeForecast(true)); });
  }
  if (services_.listenToModel) modelListener_ = services_.listenToModel([this] { onModelChanged(); });
  platform::runDetached(loadRangeForecast(false));
  platform::runDetached(loadWeatherRangePrefs());
}

const std::optional<WeatherRangePlan>& WeatherRangePageState::plan() const {
  const bool current = planMemo_ && planMemo_->start.isAtSameMomentAs(start) &&
                       planMemo_->end.isAtSameMomentAs(end) && planMemo_->target == target;
  if (!current) {
    planMemo_ = PlanMemo{start, end, target,
                         forecast ? evaluateWeatherRange(*forecast, start, end, target) : std::nullopt};
  }
  return planMemo_->plan;
}

std::vector<RangeChartSeries> WeatherRangePageState::chartSeries(const WeatherRangePlan& plan) const {
  return buildRangeChartSeries(*plan.hours, RangeSeriesSources{compareModels, overheadColumn, compareForecasts,
                                                               overheadColumnsByModel});
}

QCoro::Task<> WeatherRangePageState::loadRangeForecast(bool refresh) {
  const int generation = ++loadGeneration;
  if (refresh) {
    overheadKey.reset();
    compareKey.reset();
    ++overheadGeneration;
    ++compareGeneration;
    overheadForceRefresh = true;
  }
  const std::optional<common::GeoPoint> place = services_.currentPlace();
  if (!place) {
    loading = false;
    refreshing = false;
    changed();
    co_return;
  }
  const std::shared_ptr<bool> alive = alive_;
  std::optional<PointForecast> result;
  std::exception_ptr failure;
  try {
    result = co_await services_.fetchForecast(place->latitude, place->longitude, compareModels, refresh);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!*alive || generation != loadGeneration) co_return;
  loading = false;
  refreshing = false;
  if (result) {
    forecastCacheTime = result->fromCache ? result->fetchedAt : std::nullopt;
    requestStatus.reportLoaded(*services_.messages(), result->fromCache);
    forecast = std::move(result);
    planMemo_.reset();
  } else {
    requestStatus.reportFailure(*services_.messages(), failure);
  }
  changed();
}

QCoro::Task<> WeatherRangePageState::refreshWeatherRange() {
  refreshing = true;
  compareForceRefresh = true;
  changed();
  co_await loadRangeForecast(true);
}

void WeatherRangePageState::onRangeCloudViewChanged(RangeCloudView view) {
  rememberedRangeCloudView() = view;
  cloudView = view;
  changed();
  saveWeatherRangePrefs();
}

void WeatherRangePageState::onRangeTargetChanged(WeatherRangeTarget newTarget) {
  if (fixedTarget_) return;
  target = newTarget;
  changed();
  saveWeatherRangePrefs();
}

void WeatherRangePageState::onRangeCompareChanged(bool on) {
  compareModels = on;
  overheadKey.reset();
  changed();
  saveWeatherRangePrefs();
  platform::runDetached(loadRangeForecast(false));
}

void WeatherRangePageState::onModelChanged() { platform::runDetached(loadRangeForecast(true)); }

void WeatherRangePageState::shiftRangeDays(int days) {
  const Duration shift = Duration::hours(24 * static_cast<std::int64_t>(days));
  start = start + shift;
  end = end + shift;
  startEvent.reset();
  endEvent.reset();
  changed();
}

void WeatherRangePageState::applyRangeEvent(const RangeEventEntry& entry, bool isStart) {
  if (isStart) {
    start = entry.time;
    startEvent = entry.type;
    if (!end.isAfter(start)) {
      end = start + Duration::hours(1);
      endEvent.reset();
    }
  } else {
    end = entry.time;
    endEvent = entry.type;
    if (!end.isAfter(start)) {
      start = end - Duration::hours(1);
      startEvent.reset();
    }
  }
  changed();
}

void WeatherRangePageState::requestModelComparison() {
  if (!compareModels) return;
  const std::optional<common::GeoPoint> place = services_.currentPlace();
  if (!place) return;
  const RangeFetchDates dates = rangeFetchDates(start, end);
  const std::string key = rangeFetchKey(place->latitude, place->longitude, dates);
  if (key == compareKey) return;
  const bool force = std::exchange(compareForceRefresh, false);
  const int generation = ++compareGeneration;
  compareKey = key;
  compareForecasts.clear();
  const std::shared_ptr<bool> alive = alive_;
  afterFrame([this, alive, generation, dates, force, place = *place] {
    if (*alive && generation == compareGeneration) platform::runDetached(fetchComparison(generation, dates, force, place));
  });
}

QCoro::Task<> WeatherRangePageState::fetchComparison(int generation, RangeFetchDates dates, bool force,
                                                     common::GeoPoint place) {
  const std::shared_ptr<bool> alive = alive_;
  std::map<std::string, PointForecast> result;
  try {
    result = co_await services_.fetchComparison(dates.first, dates.last, force, place.latitude, place.longitude);
  } catch (const std::exception& error) {
    // The series then show no hours for the models; the page shows no message.
    platform::logLine(std::string("[weather_range] model comparison not loaded: ") + error.what());
    co_return;
  }
  if (!*alive || generation != compareGeneration) co_return;
  compareForecasts = std::move(result);
  changed();
}

void WeatherRangePageState::requestOverheadColumns() {
  if (cloudView != RangeCloudView::overhead) return;
  const std::optional<common::GeoPoint> place = services_.currentPlace();
  if (!place) return;
  const RangeFetchDates dates = rangeFetchDates(start, end);
  const std::optional<std::string> model = services_.selectedModel();
  const std::string key = rangeFetchKey(place->latitude, place->longitude, dates) + "|" +
                          (compareModels ? std::string("compare") : model.value_or("best_match"));
  if (key == overheadKey) return;
  const bool force = std::exchange(overheadForceRefresh, false);
  const int generation = ++overheadGeneration;
  overheadKey = key;
  overheadColumn.reset();
  overheadColumnsByModel.clear();
  overheadFailed = false;
  const std::shared_ptr<bool> alive = alive_;
  afterFrame([this, alive, generation, dates, force, compare = compareModels, model, place = *place] {
    if (*alive && generation == overheadGeneration) {
      platform::runDetached(fetchOverheadColumns(generation, dates, force, compare, model, place));
    }
  });
}

QCoro::Task<> WeatherRangePageState::fetchOverheadColumns(int generation, RangeFetchDates dates, bool force,
                                                          bool compare, std::optional<std::string> model,
                                                          common::GeoPoint place) {
  const std::shared_ptr<bool> alive = alive_;
  overheadLoading = true;
  overheadFailed = false;
  changed();
  CloudProfileWindow window;
  window.startDate = dates.first;
  if (dates.last.isAfter(dates.first)) window.endDate = dates.last;
  window.humidity = true;
  // One model's profile; a failure counts as none.
  const auto fetchOne = [this, window, force, place](
                            std::optional<std::string> id) -> QCoro::Task<std::shared_ptr<const PressureProfileSet>> {
    try {
      co_return std::make_shared<const PressureProfileSet>(
          co_await services_.fetchOverhead(std::move(id), place.latitude, place.longitude, window, force));
    } catch (const std::exception& error) {
      platform::logLine(std::string("[weather_range] overhead humidity not loaded: ") + error.what());
      co_return std::shared_ptr<const PressureProfileSet>();
    }
  };
  if (compare) {
    // Started together, so the three requests run side by side.
    std::vector<std::pair<std::string, QCoro::Task<std::shared_ptr<const PressureProfileSet>>>> pending;
    for (const std::string_view id : kComparisonModelIds) pending.emplace_back(std::string(id), fetchOne(std::string(id)));
    std::map<std::string, std::shared_ptr<const PressureProfileSet>> arrived;
    for (auto& [id, task] : pending) {
      std::shared_ptr<const PressureProfileSet> set = co_await std::move(task);
      if (set) arrived[id] = std::move(set);
    }
    if (!*alive || generation != overheadGeneration) co_return;
    overheadFailed = arrived.empty();
    overheadColumnsByModel = std::move(arrived);
    overheadLoading = false;
    changed();
    co_return;
  }
  std::shared_ptr<const PressureProfileSet> set = co_await fetchOne(model);
  if (!*alive || generation != overheadGeneration) co_return;
  overheadColumn = set;
  overheadLoading = false;
  overheadFailed = set == nullptr;
  changed();
}

void WeatherRangePageState::saveWeatherRangePrefs() const {
  // The store writes in call order on the UI thread, so saves land in the
  // order they were made, across pages too.
  platform::Preferences& store = platform::Preferences::instance();
  const auto put = [&store](const char* key, const std::optional<std::string>& value) {
    if (value) {
      store.setString(key, *value);
    } else {
      store.remove(key);
    }
  };
  put(kRangeStartKey, start.toIso8601String());
  put(kRangeEndKey, end.toIso8601String());
  put(kRangeStartEventKey,
      startEvent ? std::optional<std::string>(astro::sky::eventTypeName(*startEvent)) : std::nullopt);
  put(kRangeEndEventKey, endEvent ? std::optional<std::string>(astro::sky::eventTypeName(*endEvent)) : std::nullopt);
  put(kRangeTargetKey, std::string(rangeTargetName(target)));
  put(kRangeCloudViewKey, std::string(cloudViewName(cloudView)));
  put(kRangeCompareKey, compareModels ? std::optional<std::string>("1") : std::nullopt);
}

QCoro::Task<> WeatherRangePageState::loadWeatherRangePrefs() {
  const platform::Preferences& store = platform::Preferences::instance();
  const auto text = [&store](const char* key) { return store.getString(key); };
  const auto parsed = [&](const char* key) -> std::optional<DateTime> {
    const std::optional<std::string> value = text(key);
    return value ? DateTime::tryParse(*value) : std::nullopt;
  };
  const std::optional<DateTime> savedStart = parsed(kRangeStartKey);
  const std::optional<DateTime> savedEnd = parsed(kRangeEndKey);
  if (savedStart && savedEnd && savedEnd->isAfter(*savedStart)) {
    const DateTime now = services_.planningTime();
    if (savedEnd->isAfter(now)) {
      start = *savedStart;
      end = *savedEnd;
      const std::optional<std::string> startName = text(kRangeStartEventKey);
      const std::optional<std::string> endName = text(kRangeEndEventKey);
      startEvent = startName ? eventTypeFromName(*startName) : std::nullopt;
      endEvent = endName ? eventTypeFromName(*endName) : std::nullopt;
    } else {
      // An old window moves forward by whole days onto the current date.
      const std::int64_t days = std::llround(static_cast<double>(dateOf(now).difference(dateOf(*savedStart)).inHours()) / 24);
      const Duration shift = Duration::hours(24 * days);
      start = *savedStart + shift;
      end = *savedEnd + shift;
      startEvent.reset();
      endEvent.reset();
    }
  }
  if (!fixedTarget_) {
    if (const auto name = text(kRangeTargetKey)) target = rangeTargetFromName(*name).value_or(target);
  }
  if (const auto view = text(kRangeCloudViewKey)) {
    if (*view == "cover" || *view == "overhead") {
      cloudView = *view == "overhead" ? RangeCloudView::overhead : RangeCloudView::cover;
      rememberedRangeCloudView() = cloudView;
    }
  }
  const bool restoredCompare = text(kRangeCompareKey) == std::optional<std::string>("1");
  compareModels = restoredCompare;
  changed();
  if (restoredCompare) co_await loadRangeForecast(false);
}

QCoro::Task<std::vector<RangeEventEntry>> WeatherRangePageState::listRangeEvents(DateTime day,
                                                                                  bool withNextMorning) const {
  const std::optional<common::GeoPoint> place = services_.currentPlace();
  if (!place || !services_.dayEvents) co_return std::vector<RangeEventEntry>{};
  const DateTime date = dateOf(day);
  std::vector<RangeEventEntry> entries = co_await services_.dayEvents(date, place->latitude, place->longitude);
  if (withNextMorning) {
    const DateTime next = dateOf(date + Duration::hours(36));
    const DateTime noon = next + Duration::hours(12);
    for (const RangeEventEntry& entry :
         co_await services_.dayEvents(next, place->latitude, place->longitude)) {
      if (entry.time.isBefore(noon)) entries.push_back(entry);
    }
  }
  sortByTime(entries);
  co_return entries;
}

}  // namespace orvane::weather
