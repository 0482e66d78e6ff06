/*
 * Holds the planner's window, target, view and compare choices, loads the weather data for them
 * and reports changes through onChanged. initialise() sets a default window, subscribes to outside
 * changes, then starts the main forecast and restores the stored choices. The comparison and
 * overhead data are fetched separately by the two schedule functions, which return at once while
 * their request key is unchanged, so they can be called repeatedly. Loads carry a generation
 * number and a shared alive flag; a reply that is outdated or arrives after destruction is dropped
 * before it touches any member.
 */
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
#include "common/context/display_day.h"
#include "common/settings/ephemeris_settings.h"
#include "common/l10n/message_lookup.h"
#include "map/state/network_restored_signal.h"
#include "astronomy/sky/sun_event_day.h"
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
DateTime dateOf(const DateTime& t) { return DateTime::local(t.year(), t.month(), t.day()); }

// Looks up the stored text among the event names. An unknown name, or the name of EventType::None,
// gives no event.
std::optional<EventType> eventTypeFromName(std::string_view name) {
  for (int i = 0; i < astro::sky::kEventTypeCount; ++i) {
    const auto type = static_cast<EventType>(i);
    if (type != EventType::None && astro::sky::eventTypeName(type) == name) return type;
  }
  return std::nullopt;
}

std::string_view cloudViewName(RangeCloudView view) { return view == RangeCloudView::overhead ? "overhead" : "cover"; }

// The same clock time `days` calendar days later.
DateTime addCalendarDays(const DateTime& t, std::int64_t days) {
  // Counts on DateTime::local to carry a day number past the month's end into the next month.
  // Building the time from its parts keeps the clock time, which adding spans of 24 hours would
  // not do across a clock change.
  return DateTime::local(t.year(), t.month(), t.day() + days, t.hour(), t.minute(), t.second(), t.millisecond());
}

// Runs `job` on the next turn of the event loop: after the current frame.
void afterFrame(std::function<void()> job) { QTimer::singleShot(0, std::move(job)); }

}  // namespace

// One value for the whole process, handed out by reference: setRangeCloudView() and
// loadRangeChoices() write through it, so the last view outlives the page state that chose it.
RangeCloudView& rememberedRangeCloudView() {
  static RangeCloudView view = RangeCloudView::cover;
  return view;
}

void writeRangePreferences(const RangeChoiceEntries& entries) {
  // The store writes at once on the UI thread, so writes land in the order
  // they were asked for, across pages too.
  platform::Preferences& store = platform::Preferences::instance();
  for (const auto& [key, value] : entries) {
    if (value) {
      store.setString(key, *value);
    } else {
      // An entry without a value means the choice was cleared. Removing the key keeps an earlier
      // event or compare flag from coming back at the next load.
      store.remove(key);
    }
  }
}

// At 21:40 this gives 21:00 to 01:00: the start is floored, and so is the time four hours on. The
// check before the return holds the rule that the end lies after the start.
std::pair<DateTime, DateTime> defaultRangeWindow(const DateTime& now) {
  const DateTime start = floorToHour(now);
  DateTime end = floorToHour(now + Duration::hours(4));
  if (!end.isAfter(start)) end = start + Duration::hours(1);
  return {start, end};
}

WeatherRangeServices WeatherRangeServices::standard(const QObject* messageContext) {
  WeatherRangeServices services;
  // The home state is tested at each call, not once, so services made before it exists begin to
  // return a place as soon as it does.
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
    return fetchRangeModelForecasts(first, last, refresh, latitude, longitude);
  };
  services.fetchOverhead = [](std::optional<std::string> model, double latitude, double longitude,
                              CloudProfileWindow window, bool force) {
    return fetchCloudProfiles({{latitude, longitude}}, force, std::move(model), window);
  };
  services.selectedModel = [] { return weatherModelChoice().value(); };
  services.dayEvents = [](DateTime day, double latitude, double longitude) -> QCoro::Task<std::vector<RangeEventOption>> {
    const common::DisplayDay displayDay(day);
    // The settings and date parts are read before the switch to the background, and the job
    // captures them by value, so it shares no state with this coroutine while it runs.
    const std::array<double, 4> bands{common::ephemerisSetting("blueLow"), common::ephemerisSetting("blueHigh"),
                                      common::ephemerisSetting("goldenLow"), common::ephemerisSetting("goldenHigh")};
    const int year = static_cast<int>(day.year());
    const int month = day.month();
    const int date = day.day();
    const double offset = displayDay.utcOffsetHours();
    // The searches take a while: off the UI thread.
    auto fractions = co_await platform::runInBackground([=] {
      return std::pair(astro::sky::sunEventDayFractions(year, month, date, offset, latitude, longitude, bands, false),
                       astro::sky::moonRiseSetFractions(year, month, date, offset, latitude, longitude));
    });
    std::vector<RangeEventOption> options;
    addDayEvents(options, fractions.first, fractions.second,
                 [&displayDay](double fraction) { return displayDay.at(fraction); });
    co_return options;
  };
  // These services may outlive the widget they were made for. The QPointer turns null when it is
  // destroyed, so the lookup gets null instead of a dangling pointer.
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
  services.listenToConnectivity = [](std::function<void()> listener) {
    return map::networkRestoredSignal().addListener(std::move(listener));
  };
  return services;
}

// Calls planningTime() right away, so that service must be set, while the listener services may be
// left empty. A fixed target, when given, overrides the default and is not changed by later
// choices.
WeatherRangePageState::WeatherRangePageState(WeatherRangeServices services,
                                             std::optional<WeatherRangeTarget> fixedTarget)
    : services_(std::move(services)), fixedTarget_(fixedTarget) {
  if (fixedTarget_) target = *fixedTarget_;
  std::tie(rangeStart, rangeEnd) = defaultRangeWindow(services_.planningTime());
}

// Suspended loads hold their own copy of this pointer, so they can still read the flag after the
// object is gone and stop before using a member.
WeatherRangePageState::~WeatherRangePageState() { *alive_ = false; }

void WeatherRangePageState::changed() {
  if (onChanged) onChanged();
}

void WeatherRangePageState::initialise() {
  if (services_.listenToConnectivity) {
    // A returning connection forces fresh data everywhere: the forced refresh resets both request
    // keys, and the two flags wait until the next comparison and overhead requests take them.
    connectivityListener_ = services_.listenToConnectivity([this] {
      overheadForce = true;
      comparisonForce = true;
      platform::runDetached(refreshRangeForecast(true));
    });
  }
  // Taken again because the planning time may have moved on since construction. It has to come
  // before loadRangeChoices(), which would otherwise have its restored window overwritten.
  std::tie(rangeStart, rangeEnd) = defaultRangeWindow(services_.planningTime());
  if (!fixedTarget_) target = WeatherRangeTarget::automatic;
  if (services_.listenToPlace) {
    placeListener_ = services_.listenToPlace([this] { platform::runDetached(refreshRangeForecast(true)); });
  }
  if (services_.listenToModel) modelListener_ = services_.listenToModel([this] { onModelChanged(); });
  // This first load runs with compare as it stands now. If the stored choices turn compare on,
  // loadRangeChoices() starts another load, and the generation number discards this one's reply.
  platform::runDetached(refreshRangeForecast(false));
  platform::runDetached(loadRangeChoices());
}

// Evaluates the plan once per window and target and keeps the result, including an empty one. The
// forecast is not part of the comparison, so code that replaces it must reset planMemo_, as
// refreshRangeForecast() does. The returned reference points into the memo and should not be held
// across a change of window, target or forecast.
const std::optional<WeatherRangePlan>& WeatherRangePageState::plan() const {
  const bool current = planMemo_ && planMemo_->start.isAtSameMomentAs(rangeStart) &&
                       planMemo_->end.isAtSameMomentAs(rangeEnd) && planMemo_->target == target;
  if (!current) {
    planMemo_ = PlanMemo{rangeStart, rangeEnd, target,
                         forecast ? evaluateRangePlan(*forecast, rangeStart, rangeEnd, target) : std::nullopt};
  }
  return planMemo_->plan;
}

std::vector<ModelHourSeries> WeatherRangePageState::chartSeries(const WeatherRangePlan& plan) const {
  // The plan's hours are dereferenced here, so the caller must pass a plan that has them.
  return buildModelHourSeries(*plan.hours,
                              ModelHourSeriesSources{compareModels, overheadProfile, modelForecasts, overheadProfiles});
}

QCoro::Task<> WeatherRangePageState::refreshRangeForecast(bool force) {
  // The latest call wins. If a place change starts load 5 while load 4 is waiting, reply 4 no
  // longer matches and is dropped, and load 5 clears the spinner flags.
  const int generation = ++forecastGeneration;
  if (force) {
    // The refresh button also bypasses the overhead caches; a reload for a
    // new place or model keeps them.
    if (refreshing) overheadForce = true;
    // Clearing the keys makes the next schedule calls ask again even for the same place and dates,
    // and raising the generations discards replies still on their way for the old place or model.
    overheadKey.reset();
    comparisonKey.reset();
    ++overheadGeneration;
    ++comparisonGeneration;
  }
  const std::optional<common::GeoPoint> place = services_.currentPlace();
  if (!place) {
    // Nothing to load: no spinner left running, no message (the page says
    // why).
    loading = false;
    refreshing = false;
    changed();
    co_return;
  }
  // Copied into the coroutine's frame before the wait, because afterwards the members may no
  // longer exist.
  const std::shared_ptr<bool> alive = alive_;
  std::optional<PointForecast> result;
  std::exception_ptr failure;
  try {
    result = co_await services_.fetchForecast(place->latitude, place->longitude, compareModels, force);
  } catch (...) {
    // Kept instead of reported on the spot, since the alive and generation checks must pass before
    // any member is used.
    failure = std::current_exception();
  }
  if (!*alive || generation != forecastGeneration) co_return;
  loading = false;
  refreshing = false;
  if (result) {
    // Read before the result is moved into forecast below. The time is set just for cached data; a
    // fresh reply clears it.
    forecastCachedAt = result->fromCache ? result->fetchedAt : std::nullopt;
    requestStatus.reportLoaded(*services_.messages(), result->fromCache);
    forecast = std::move(result);
    planMemo_.reset();
  } else {
    // The earlier forecast and its plan stay in place, so a failed refresh does not empty the
    // page.
    requestStatus.reportFailure(*services_.messages(), failure);
  }
  changed();
}

QCoro::Task<> WeatherRangePageState::requestRefresh() {
  // Must be set before the refresh starts: refreshRangeForecast() reads it to tell this request
  // from a reload for a new place or model, and bypasses the overhead caches just for this one.
  refreshing = true;
  comparisonForce = true;
  changed();
  co_await refreshRangeForecast(true);
}

void WeatherRangePageState::setRangeCloudView(RangeCloudView view) {
  rememberedRangeCloudView() = view;
  cloudView = view;
  changed();
  saveRangeChoices();
}

void WeatherRangePageState::setRangeTarget(WeatherRangeTarget newTarget) {
  // With a fixed target the call does nothing, so neither the page nor the stored target changes.
  if (fixedTarget_) return;
  target = newTarget;
  changed();
  saveRangeChoices();
}

void WeatherRangePageState::setRangeCompare(bool on) {
  // Set before the reload, because the flag is passed to the forecast request as useDefaultModel:
  // switching compare changes which main forecast is needed.
  compareModels = on;
  overheadKey.reset();
  changed();
  saveRangeChoices();
  platform::runDetached(refreshRangeForecast(false));
}

// Forced, so the request keys are cleared and the overhead data of the former model is not kept.
void WeatherRangePageState::onModelChanged() { platform::runDetached(refreshRangeForecast(true)); }

// Moves both ends by the same span, back for a negative count, so the window keeps its length. The
// event ties are dropped because the same event falls at another time on another day. Nothing is
// stored here; applyPickedRangeDate() saves afterwards.
void WeatherRangePageState::shiftRangeDays(int days) {
  const Duration shift = Duration::hours(24 * static_cast<std::int64_t>(days));
  rangeStart = rangeStart + shift;
  rangeEnd = rangeEnd + shift;
  startEvent.reset();
  endEvent.reset();
  changed();
}

void WeatherRangePageState::applyPickedRangeDate(const DateTime& picked) {
  // Whole days between the two dates at 00:00; an hour of a clock change
  // between them does not make or lose a day.
  const std::int64_t hours = dateOf(picked).difference(dateOf(rangeStart)).inHours();
  // Two days across a clock change measure 47 or 49 hours; divided by 24 that is about 1.96 or
  // 2.04, and both round to 2. Cutting off instead would turn the 47 hours into one day.
  const int days = static_cast<int>(std::llround(static_cast<double>(hours) / 24));
  // Picking the day already shown leaves the window and its event ties as they are.
  if (days == 0) return;
  shiftRangeDays(days);
  saveRangeChoices();
}

// The picked end is kept exactly and the other gives way when the order would break. With an end
// of 21:00, picking a start of 22:00 moves the end to 23:00 and drops its event tie, since it no
// longer sits on that event. When the order holds, the other end and its tie stay. The choice is
// not saved here.
void WeatherRangePageState::applyRangeEvent(const RangeEventOption& option, bool isStart) {
  if (isStart) {
    rangeStart = option.time;
    startEvent = option.type;
    if (!rangeEnd.isAfter(rangeStart)) {
      rangeEnd = rangeStart + Duration::hours(1);
      endEvent.reset();
    }
  } else {
    rangeEnd = option.time;
    endEvent = option.type;
    if (!rangeEnd.isAfter(rangeStart)) {
      rangeStart = rangeEnd - Duration::hours(1);
      startEvent.reset();
    }
  }
  changed();
}

void WeatherRangePageState::scheduleModelComparison() {
  if (!compareModels) return;
  const std::optional<common::GeoPoint> place = services_.currentPlace();
  if (!place) return;
  // Keyed by the dates the request asks for: moving an end within them
  // needs no new request.
  const std::string key = rangeFetchKey(place->latitude, place->longitude, rangeFetchDates(rangeStart, rangeEnd));
  if (key == comparisonKey) return;
  // Takes the flag and clears it, so a forced refresh applies to one request and later ones may
  // use caches again.
  const bool force = std::exchange(comparisonForce, false);
  const int generation = ++comparisonGeneration;
  // Stored before the fetch runs, so rebuilds in the meantime do not ask twice. A failed fetch
  // leaves it in place too; the same dates are asked for again after a forced refresh clears the
  // key.
  comparisonKey = key;
  // The old series belong to another place or other dates, so they go now and not when the new
  // ones arrive.
  modelForecasts.clear();
  const std::shared_ptr<bool> alive = alive_;
  // Place, hours and force are captured as they were when the key was made, so the request matches
  // its key. The alive flag is tested before this is used, as the object may be destroyed before
  // the job runs.
  afterFrame([this, alive, generation, hours = rangeHourBounds(rangeStart, rangeEnd), force, place = *place] {
    if (*alive) platform::runDetached(runModelComparisonFetch(generation, hours, force, place));
  });
}

QCoro::Task<> WeatherRangePageState::runModelComparisonFetch(int generation, RangeHourBounds hours, bool force,
                                                            common::GeoPoint place) {
  // A newer request may have been scheduled between the queueing and this call; then no fetch is
  // sent.
  if (generation != comparisonGeneration) co_return;
  const std::shared_ptr<bool> alive = alive_;
  std::map<std::string, PointForecast> result;
  try {
    result = co_await services_.fetchComparison(hours.first, hours.last, force, place.latitude, place.longitude);
  } catch (const std::exception& error) {
    // The series then show no hours for the models; the page shows no message.
    platform::logLine(std::string("[weather_range] model comparison not loaded: ") + error.what());
    // Returning without the alive check is possible because this branch touches no member.
    co_return;
  }
  if (!*alive || generation != comparisonGeneration) co_return;
  modelForecasts = std::move(result);
  changed();
}

// Asks for humidity profiles while the overhead view is chosen; in the cover view it leaves key
// and force flag untouched for later. It follows the same steps as scheduleModelComparison().
void WeatherRangePageState::scheduleOverheadProfiles() {
  if (cloudView != RangeCloudView::overhead) return;
  const std::optional<common::GeoPoint> place = services_.currentPlace();
  if (!place) return;
  const std::optional<std::string> model = services_.selectedModel();
  // The part after the bar separates the sources: "compare" stands for the whole model set, so the
  // selected model does not matter then, and "best_match" is used when no model is selected.
  const std::string key = rangeFetchKey(place->latitude, place->longitude, rangeFetchDates(rangeStart, rangeEnd)) +
                          "|" + (compareModels ? std::string("compare") : model.value_or("best_match"));
  if (key == overheadKey) return;
  const bool force = std::exchange(overheadForce, false);
  const int generation = ++overheadGeneration;
  overheadKey = key;
  overheadProfile.reset();
  overheadProfiles.clear();
  overheadFailed = false;
  const std::shared_ptr<bool> alive = alive_;
  afterFrame([this, alive, generation, hours = rangeHourBounds(rangeStart, rangeEnd), force, compare = compareModels,
              model, place = *place] {
    if (*alive) platform::runDetached(runOverheadProfileFetch(generation, hours, force, compare, model, place));
  });
}

QCoro::Task<> WeatherRangePageState::runOverheadProfileFetch(int generation, RangeHourBounds hours, bool force,
                                                            bool compare, std::optional<std::string> model,
                                                            common::GeoPoint place) {
  if (generation != overheadGeneration) co_return;
  const std::shared_ptr<bool> alive = alive_;
  // Set here and not at scheduling, because changed() may rebuild the page and this runs outside
  // the rebuild that asked for the data.
  overheadLoading = true;
  overheadFailed = false;
  changed();
  CloudProfileWindow window;
  // A second date only when the last hour falls on one: the same date twice
  // would be the same request written another way.
  window.startDate = dateOf(hours.first);
  // A window from 22:00 to 02:00 spans two dates and sets endDate; one from 18:00 to 22:00 leaves
  // it empty.
  if (dateOf(hours.last).isAfter(*window.startDate)) window.endDate = dateOf(hours.last);
  window.humidity = true;
  // One model's profile; a failure counts as none.
  const auto fetchOne = [this, window, force, place](
                            std::optional<std::string> id) -> QCoro::Task<std::shared_ptr<const PressureProfileSet>> {
    // This body is a coroutine that reads window, force and place through the lambda object, so
    // the object must outlive its tasks. It does, because it lives in the frame that awaits them.
    // After the wait no member is used, so the alive check can be left to the awaiting code.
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
    // Awaiting one after another costs no extra time, as the requests are already running. The
    // loop works on locals, so one check after it covers all the waits.
    for (auto& [id, task] : pending) {
      std::shared_ptr<const PressureProfileSet> set = co_await std::move(task);
      if (set) arrived[id] = std::move(set);
    }
    if (!*alive || generation != overheadGeneration) co_return;
    // One arriving model is enough to show something; the failure flag is set when none did.
    overheadFailed = arrived.empty();
    overheadProfiles = std::move(arrived);
    overheadLoading = false;
    changed();
    co_return;
  }
  std::shared_ptr<const PressureProfileSet> set = co_await fetchOne(model);
  if (!*alive || generation != overheadGeneration) co_return;
  overheadProfile = set;
  overheadLoading = false;
  overheadFailed = set == nullptr;
  changed();
}

// Lists the choices as key and text pairs. An end without an event and a switched-off compare are
// listed without a value, so that writing them removes the key.
RangeChoiceEntries WeatherRangePageState::rangeChoices() const {
  const auto eventName = [](const std::optional<EventType>& event) {
    return event ? std::optional<std::string>(astro::sky::eventTypeName(*event)) : std::nullopt;
  };
  return {
      {kRangeStartKey, rangeStart.toIso8601String()},
      {kRangeEndKey, rangeEnd.toIso8601String()},
      {kRangeStartEventKey, eventName(startEvent)},
      {kRangeEndEventKey, eventName(endEvent)},
      {kRangeTargetKey, std::string(rangeTargetName(target))},
      {kRangeCloudViewKey, std::string(cloudViewName(cloudView))},
      {kRangeCompareKey, compareModels ? std::optional<std::string>("1") : std::nullopt},
  };
}

void WeatherRangePageState::saveRangeChoices() const { writeRangePreferences(rangeChoices()); }

QCoro::Task<> WeatherRangePageState::loadRangeChoices() {
  const platform::Preferences& store = platform::Preferences::instance();
  const auto text = [&store](const char* key) { return store.getString(key); };
  const auto parsed = [&](const char* key) -> std::optional<DateTime> {
    const std::optional<std::string> value = text(key);
    return value ? DateTime::tryParse(*value) : std::nullopt;
  };
  const std::optional<DateTime> savedStart = parsed(kRangeStartKey);
  const std::optional<DateTime> savedEnd = parsed(kRangeEndKey);
  // The window is restored as a pair: if either time is absent or unreadable, or the end is not
  // after the start, the default window stays.
  if (savedStart && savedEnd && savedEnd->isAfter(*savedStart)) {
    const DateTime now = services_.planningTime();
    // A window that has not ended yet is taken over unchanged, even if it began earlier, and keeps
    // its event ties.
    if (savedEnd->isAfter(now)) {
      rangeStart = *savedStart;
      rangeEnd = *savedEnd;
      const std::optional<std::string> startName = text(kRangeStartEventKey);
      const std::optional<std::string> endName = text(kRangeEndEventKey);
      startEvent = startName ? eventTypeFromName(*startName) : std::nullopt;
      endEvent = endName ? eventTypeFromName(*endName) : std::nullopt;
    } else {
      // An old window moves forward by whole days onto the planning date,
      // keeping its clock times across a clock change too.
      const std::int64_t days =
          std::llround(static_cast<double>(dateOf(now).difference(dateOf(*savedStart)).inHours()) / 24);
      // Both ends move by the day count taken from the start. A window saved for the 3rd 22:00 to
      // the 4th 02:00, opened with planning date the 10th, moves 7 days to the 10th 22:00 and the
      // 11th 02:00. The ties go, as the events have shifted by then.
      rangeStart = addCalendarDays(*savedStart, days);
      rangeEnd = addCalendarDays(*savedEnd, days);
      startEvent.reset();
      endEvent.reset();
    }
  }
  if (!fixedTarget_) {
    if (const auto name = text(kRangeTargetKey)) target = rangeTargetFromName(*name).value_or(target);
  }
  if (const auto view = text(kRangeCloudViewKey)) {
    // Other text is ignored, so an unknown value keeps the present view.
    if (*view == "cover" || *view == "overhead") {
      cloudView = *view == "overhead" ? RangeCloudView::overhead : RangeCloudView::cover;
      rememberedRangeCloudView() = cloudView;
    }
  }
  // An absent key reads as off, matching how rangeChoices() stores the switch.
  const bool restoredCompare = text(kRangeCompareKey) == std::optional<std::string>("1");
  if (restoredCompare != compareModels) {
    compareModels = restoredCompare;
    overheadKey.reset();
  }
  // Shows the restored choices at once, before the reload below has an answer.
  changed();
  // With compare on the main forecast is the best match's: load it again.
  if (compareModels) co_await refreshRangeForecast(false);
}

// Gives the events of the date of `day`, followed on request by those of the next date, merged by
// mergeRangeEvents(). Without a place or an event service the list is empty.
QCoro::Task<std::vector<RangeEventOption>> WeatherRangePageState::listRangeEvents(DateTime day,
                                                                                   bool withNextMorning) const {
  const std::optional<common::GeoPoint> place = services_.currentPlace();
  if (!place || !services_.dayEvents) co_return std::vector<RangeEventOption>{};
  const DateTime date = dateOf(day);
  std::vector<RangeEventOption> options = co_await services_.dayEvents(date, place->latitude, place->longitude);
  std::vector<RangeEventOption> next;
  if (withNextMorning) {
    // On the last day of a month, day + 1 relies on DateTime::local carrying over into the next
    // month.
    next = co_await services_.dayEvents(DateTime::local(date.year(), date.month(), date.day() + 1), place->latitude,
                                        place->longitude);
  }
  co_return mergeRangeEvents(std::move(options), next);
}

QCoro::Task<std::vector<RangeEventOption>> WeatherRangePageState::startEventOptions() const {
  co_return co_await listRangeEvents(rangeStart, false);
}

QCoro::Task<std::vector<RangeEventOption>> WeatherRangePageState::endEventOptions() const {
  // Copied before the wait, so the events are listed and filtered against the same start even if
  // the window changes meanwhile.
  const DateTime start = rangeStart;
  std::vector<RangeEventOption> options;
  for (RangeEventOption& option : co_await listRangeEvents(start, true)) {
    // Strictly after the start, so picking any of these as the end keeps the window in order and
    // applyRangeEvent() need not move the start, as long as the start has not changed.
    if (option.time.isAfter(start)) options.push_back(std::move(option));
  }
  co_return options;
}

}  // namespace orvane::weather
