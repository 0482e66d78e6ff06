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
#include "weather/range_planner/core/weather_range_plan.h"

class QObject;

namespace orvane::weather {

using astro::sky::EventType;

// One sky event a window end can be taken from.
struct RangeEventEntry {
  base::DateTime time;
  EventType type = EventType::None;
};

// Where the range planner reads the app and fetches; the defaults read the
// planning context and the forecast services.
struct WeatherRangeServices {
  std::function<std::optional<common::GeoPoint>()> currentPlace;
  // The planning time (or now) as the display zone's wall clock.
  std::function<base::DateTime()> planningTime;
  // The selected model's forecast, or with useDefaultModel the best match's.
  std::function<QCoro::Task<PointForecast>(double latitude, double longitude, bool useDefaultModel, bool force)>
      fetchForecast;
  std::function<QCoro::Task<std::map<std::string, PointForecast>>(base::DateTime first, base::DateTime last,
                                                                  bool refresh, double latitude, double longitude)>
      fetchComparison;
  // One model's humidity profile of the place (none: the selected model).
  std::function<QCoro::Task<PressureProfileSet>(std::optional<std::string> model, double latitude, double longitude,
                                                CloudProfileWindow window, bool force)>
      fetchOverhead;
  std::function<std::optional<std::string>()> selectedModel;
  // The day's sky events at the place, sorted by time (the day given by its date).
  std::function<QCoro::Task<std::vector<RangeEventEntry>>(base::DateTime day, double latitude, double longitude)>
      dayEvents;
  std::function<std::shared_ptr<const common::AppLocalizations>()> messages;
  // Listen to the planning place and to the chosen model.
  std::function<platform::ListenerHandle(std::function<void()>)> listenToPlace;
  std::function<platform::ListenerHandle(std::function<void()>)> listenToModel;

  static WeatherRangeServices standard(const QObject* messageContext);
};

// The cloud view a new range page starts with: the last one chosen.
RangeCloudView& rememberedRangeCloudView();

// The preference keys of the range planner.
inline constexpr const char* kRangeStartKey = "weather_range_start";
inline constexpr const char* kRangeEndKey = "weather_range_end";
inline constexpr const char* kRangeStartEventKey = "weather_range_start_event";
inline constexpr const char* kRangeEndEventKey = "weather_range_end_event";
inline constexpr const char* kRangeTargetKey = "weather_range_target";
inline constexpr const char* kRangeCloudViewKey = "weather_range_cloud_view";
inline constexpr const char* kRangeCompareKey = "weather_range_compare";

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

  base::DateTime start;
  base::DateTime end;
  std::optional<EventType> startEvent;
  std::optional<EventType> endEvent;
  WeatherRangeTarget target = WeatherRangeTarget::automatic;
  std::optional<PointForecast> forecast;
  std::optional<base::DateTime> forecastCacheTime;
  bool loading = true;
  bool refreshing = false;
  int loadGeneration = 0;
  RangeCloudView cloudView = rememberedRangeCloudView();
  std::shared_ptr<const PressureProfileSet> overheadColumn;
  std::map<std::string, std::shared_ptr<const PressureProfileSet>> overheadColumnsByModel;
  std::optional<std::string> overheadKey;
  int overheadGeneration = 0;
  bool overheadLoading = false;
  bool overheadFailed = false;
  bool overheadForceRefresh = false;
  bool compareModels = false;
  std::map<std::string, PointForecast> compareForecasts;
  std::optional<std::string> compareKey;
  int compareGeneration = 0;
  bool compareForceRefresh = false;
  ForecastRequestStatus requestStatus;

  std::function<void()> onChanged;

  // Whether the page's caller fixed the target (the picker is then hidden).
  bool targetFixed() const { return fixedTarget_.has_value(); }

  // Start-up: the window from the planning time (end an hour after start),
  // listening to the planning place and the chosen model (each reloads
  // forced), the first load, then the saved choices.
  void startUp();

  // The plan of the current window, none when no hour falls in it. The same
  // window, target and forecast give the same plan, hour list included.
  const std::optional<WeatherRangePlan>& plan() const;
  // The series the hour tables draw for a plan.
  std::vector<RangeChartSeries> chartSeries(const WeatherRangePlan& plan) const;

  QCoro::Task<> loadRangeForecast(bool refresh);
  QCoro::Task<> refreshWeatherRange();
  void onRangeCloudViewChanged(RangeCloudView view);
  void onRangeTargetChanged(WeatherRangeTarget target);
  void onRangeCompareChanged(bool on);
  // A model picked in the model bar: a forced reload.
  void onModelChanged();
  void shiftRangeDays(int days);
  void applyRangeEvent(const RangeEventEntry& entry, bool isStart);

  // Run by the page on every rebuild with a forecast; each acts only when its
  // key changed.
  void requestModelComparison();
  void requestOverheadColumns();

  void saveWeatherRangePrefs() const;
  QCoro::Task<> loadWeatherRangePrefs();

  // The events of the start's day, with those of the next day before 12:00
  // when asked, by time; empty without a planning place.
  QCoro::Task<std::vector<RangeEventEntry>> listRangeEvents(base::DateTime day, bool withNextMorning) const;

  const std::shared_ptr<const common::AppLocalizations> messages() const { return services_.messages(); }

 private:
  void changed();
  QCoro::Task<> fetchComparison(int generation, RangeFetchDates dates, bool force, common::GeoPoint place);
  QCoro::Task<> fetchOverheadColumns(int generation, RangeFetchDates dates, bool force, bool compare,
                                     std::optional<std::string> model, common::GeoPoint place);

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
  platform::ListenerHandle placeListener_;
  platform::ListenerHandle modelListener_;
};

}  // namespace orvane::weather
