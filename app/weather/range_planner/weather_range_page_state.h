#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "astronomy/sky/sky_event_type.h"
#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "common/l10n/app_localizations.h"
#include "platform/core/listener_handle.h"
#include "weather/forecast/core/cloud_profile_request.h"
#include "weather/forecast/core/point_forecast.h"
#include "weather/forecast/forecast_request_status.h"
#include "weather/range_planner/core/range_chart_series.h"
#include "weather/range_planner/core/range_event_options.h"
#include "weather/range_planner/core/weather_range_plan.h"

class QObject;

namespace orvane::weather {

using astro::sky::EventType;

// Where the range planner reads the app and fetches; the defaults read the
// planning context and the forecast services.
struct WeatherRangeServices {
  std::function<std::optional<common::GeoPoint>()> currentPlace;
  // The planning time (or now) as the display zone's wall clock.
  std::function<base::DateTime()> planningTime;
  // The selected model's forecast, or with useDefaultModel the best match's.
  std::function<QCoro::Task<PointForecast>(double latitude, double longitude, bool useDefaultModel, bool force)>
      fetchForecast;
  // The three comparison models over the dates of the window's first and last whole hour.
  std::function<QCoro::Task<std::map<std::string, PointForecast>>(base::DateTime firstHour, base::DateTime lastHour,
                                                                  bool force, double latitude, double longitude)>
      fetchComparison;
  // One model's humidity profile of the place (none: the selected model).
  std::function<QCoro::Task<PressureProfileSet>(std::optional<std::string> model, double latitude, double longitude,
                                                CloudProfileWindow window, bool force)>
      fetchOverhead;
  std::function<std::optional<std::string>()> selectedModel;
  // The Sun and Moon events of the day (given by its date at 00:00) at the place.
  std::function<QCoro::Task<std::vector<RangeEventOption>>(base::DateTime day, double latitude, double longitude)>
      dayEvents;
  std::function<std::shared_ptr<const common::AppLocalizations>()> messages;
  // Listen to the planning place, the chosen model and the network coming back.
  std::function<platform::ListenerHandle(std::function<void()>)> listenToPlace;
  std::function<platform::ListenerHandle(std::function<void()>)> listenToModel;
  std::function<platform::ListenerHandle(std::function<void()>)> listenToConnectivity;

  static WeatherRangeServices standard(const QObject* messageContext);
};

// The cloud view a new range page starts with: the last one chosen.
RangeCloudView& rememberedRangeCloudView();

// The preference keys of the range planner, in the order they are written.
inline constexpr const char* kRangeStartKey = "weather_range_start";
inline constexpr const char* kRangeEndKey = "weather_range_end";
inline constexpr const char* kRangeStartEventKey = "weather_range_start_event";
inline constexpr const char* kRangeEndEventKey = "weather_range_end_event";
inline constexpr const char* kRangeTargetKey = "weather_range_target";
inline constexpr const char* kRangeCloudViewKey = "weather_range_cloud_view";
inline constexpr const char* kRangeCompareKey = "weather_range_compare";

// The saved choices, key by key in write order; none removes the key.
using RangeChoiceEntries = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Stores each entry in order (none removes its key).
void writeRangePreferences(const RangeChoiceEntries& entries);

// The default window of a planning time: its whole hour to the whole hour
// four hours later (at least one hour long).
std::pair<base::DateTime, base::DateTime> defaultRangeWindow(const base::DateTime& now);

// The state of the weather range planner page: the window and its events,
// the target, the cloud view and the compare mode (saved as preferences),
// the forecast of the planning place, the three models' forecasts and the
// overhead humidity profiles, with the generations that let only the newest
// fetch of each kind write its answer. Views read the fields and redraw on
// `onChanged`; every answer that lands after the state is gone is dropped.
// UI thread only.
class WeatherRangePageState {
 public:
  WeatherRangePageState(WeatherRangeServices services, std::optional<WeatherRangeTarget> fixedTarget = std::nullopt);
  ~WeatherRangePageState();
  WeatherRangePageState(const WeatherRangePageState&) = delete;
  WeatherRangePageState& operator=(const WeatherRangePageState&) = delete;

  base::DateTime rangeStart;
  base::DateTime rangeEnd;
  std::optional<EventType> startEvent;
  std::optional<EventType> endEvent;
  WeatherRangeTarget target = WeatherRangeTarget::automatic;
  std::optional<PointForecast> forecast;
  std::optional<base::DateTime> forecastCachedAt;
  bool loading = true;
  bool refreshing = false;
  int forecastGeneration = 0;
  RangeCloudView cloudView = rememberedRangeCloudView();
  std::shared_ptr<const PressureProfileSet> overheadProfile;
  std::map<std::string, std::shared_ptr<const PressureProfileSet>> overheadProfiles;
  std::optional<std::string> overheadKey;
  int overheadGeneration = 0;
  bool overheadLoading = false;
  bool overheadFailed = false;
  bool overheadForce = false;
  bool compareModels = false;
  std::map<std::string, PointForecast> modelForecasts;
  std::optional<std::string> comparisonKey;
  int comparisonGeneration = 0;
  bool comparisonForce = false;
  ForecastRequestStatus requestStatus;

  std::function<void()> onChanged;

  // Problems of the main forecast load, shown by the page.
  common::IssueLog& issues() { return requestStatus.issues(); }
  const common::IssueLog& issues() const { return requestStatus.issues(); }

  // Whether the page's caller fixed the target (the picker is then hidden).
  bool targetFixed() const { return fixedTarget_.has_value(); }

  // Start-up: follows the network coming back (a forced reload of all three
  // data sets), the planning place and the chosen model (each a forced
  // reload), then the first load and the saved choices.
  void initialise();

  // The plan of the current window, none when no hour falls in it. The same
  // window, target and forecast give the same plan, hour list included.
  const std::optional<WeatherRangePlan>& plan() const;
  // The series the hour tables draw for a plan.
  std::vector<ModelHourSeries> chartSeries(const WeatherRangePlan& plan) const;

  // (Re)loads the main forecast; forced, it also drops the comparison and
  // overhead data so that the next build fetches them again.
  QCoro::Task<> refreshRangeForecast(bool force = false);
  // The page's reload action: everything again, bypassing the caches.
  QCoro::Task<> requestRefresh();
  void setRangeCloudView(RangeCloudView view);
  void setRangeTarget(WeatherRangeTarget target);
  void setRangeCompare(bool on);
  // A model picked in the model bar: a forced reload.
  void onModelChanged();
  // Moves the window by days × 24 hours and drops its events.
  void shiftRangeDays(int days);
  // A date picked for the window: moves it there (whole days from the
  // start's date, events dropped) and saves; the same date changes nothing.
  void applyPickedRangeDate(const base::DateTime& picked);
  // An event option picked for one end; the other end moves to one hour away
  // when the window would be empty or reversed.
  void applyRangeEvent(const RangeEventOption& option, bool isStart);

  // Run by the page on every rebuild with a forecast; each acts only when its
  // key changed.
  void scheduleModelComparison();
  void scheduleOverheadProfiles();
  // The jobs the two schedulers queue after a frame; each drops its answer
  // when the state is gone or its generation moved on.
  QCoro::Task<> runModelComparisonFetch(int generation, RangeHourBounds hours, bool force, common::GeoPoint place);
  QCoro::Task<> runOverheadProfileFetch(int generation, RangeHourBounds hours, bool force, bool compare,
                                        std::optional<std::string> model, common::GeoPoint place);

  // The choices as they are saved, in key order.
  RangeChoiceEntries rangeChoices() const;
  void saveRangeChoices() const;
  QCoro::Task<> loadRangeChoices();

  // The Sun and Moon events of the day's date, with those of the next
  // morning (before 12:00) when asked, by time; empty without a planning place.
  QCoro::Task<std::vector<RangeEventOption>> listRangeEvents(base::DateTime day, bool withNextMorning) const;
  // The options of the start and end event sheets: the start's day; the
  // start's day and next morning after the start.
  QCoro::Task<std::vector<RangeEventOption>> startEventOptions() const;
  QCoro::Task<std::vector<RangeEventOption>> endEventOptions() const;

  const std::shared_ptr<const common::AppLocalizations> messages() const { return services_.messages(); }

 private:
  void changed();

  WeatherRangeServices services_;
  std::optional<WeatherRangeTarget> fixedTarget_;
  // The last plan and what it was made from (a new forecast clears it).
  struct PlanMemo {
    base::DateTime start, end;
    WeatherRangeTarget target;
    std::optional<WeatherRangePlan> plan;
  };
  mutable std::optional<PlanMemo> planMemo_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // Released in reverse: the place, the model, then the network listener.
  platform::ListenerHandle connectivityListener_;
  platform::ListenerHandle modelListener_;
  platform::ListenerHandle placeListener_;
};

}  // namespace orvane::weather
