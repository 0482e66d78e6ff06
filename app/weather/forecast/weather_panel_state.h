#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "common/net/fetch_outcome.h"
#include "common/net/issue_log.h"
#include "common/l10n/app_localizations.h"
#include "platform/core/listener_handle.h"
#include "weather/forecast/core/point_forecast.h"
#include "weather/forecast/core/weather_forecast_category.h"

class QObject;

namespace orvane::weather {

// What the parent of the weather panel asks it to show.
struct WeatherPanelConfig {
  std::optional<base::DateTime> date{};
  WeatherTimelineGranularity timelineMode = WeatherTimelineGranularity::hourly;
  // The category the panel opens with; `advanced` counts as `all`.
  WeatherForecastCategory initialCategory = WeatherForecastCategory::all;
  // The range the hour summary line summarises, when both ends are set.
  std::optional<base::DateTime> rangeStart{};
  std::optional<base::DateTime> rangeEnd{};
  // True where a host page frames the panel: no header, mode toggle, status
  // line or card frame, and every row shown at once.
  bool embedded = false;
};

// Where the panel's state reads the app and fetches; the defaults read the
// planning context, the display time zone and the forecast service.
struct WeatherPanelServices {
  // The planning place; none before the app's place is known.
  std::function<std::optional<common::GeoPoint>()> currentPlace;
  // The planning time (or now) as a plain date-time of the display zone's
  // wall clock.
  std::function<base::DateTime()> planningTimeInDisplayZone;
  // Now as a plain date-time of the display zone's wall clock.
  std::function<base::DateTime()> nowInDisplayZone;
  // The selected model's forecast of a place; force bypasses its cache.
  std::function<QCoro::Task<PointForecast>(double latitude, double longitude, bool force)> fetchLive;
  std::function<QCoro::Task<PointForecast>(base::DateTime start, base::DateTime end, double latitude,
                                           double longitude)>
      fetchArchive;
  // The app's planning instant, none without a planning clock; and its
  // setter for the table's drags (no haptic feedback).
  std::function<std::optional<base::DateTime>()> currentPlanningTime;
  std::function<void(base::DateTime)> setPlanningTime;
  // The card messages of the error and warning lines.
  std::function<std::shared_ptr<const common::AppLocalizations>()> messages;

  // The app's planning context, display zone and forecast service, with the
  // messages provided above `messageContext` (the panel's view).
  static WeatherPanelServices standard(const QObject* messageContext);
};

// The outcome of a failed forecast load: a FetchOutcomeError's own, timeout,
// unreachable for connection errors, badData for an answer that could not be
// read, else unknown.
common::FetchOutcome forecastLoadOutcome(const std::exception_ptr& error);

// The data side of the weather panel: which date it shows, whether that is
// the live forecast or the archive, the loads it starts when the place, the
// planning time, the chosen model or its configuration change, and how their
// answers land. Only the newest load's answer is taken, and none once the
// state is gone. The view reads the fields and redraws on `onChanged`. UI
// thread only.
class WeatherPanelState {
 public:
  WeatherPanelState(WeatherPanelConfig config, WeatherPanelServices services);
  ~WeatherPanelState();
  WeatherPanelState(const WeatherPanelState&) = delete;
  WeatherPanelState& operator=(const WeatherPanelState&) = delete;

  common::IssueLog issues;
  std::optional<base::DateTime> cachedAt;
  std::optional<PointForecast> forecast;
  bool loading = true;
  bool loadingHistory = false;
  bool refreshing = false;
  bool followPanelDate = true;
  int requestGeneration = 0;
  // Raised on every restored network connection.
  int reconnectCount = 0;
  WeatherForecastCategory category = WeatherForecastCategory::all;
  bool showingArchive = false;
  std::optional<base::DateTime> archiveStart;
  std::optional<base::DateTime> archiveEnd;
  std::optional<std::string> archiveKey;

  // Called after every change of the fields that the view draws.
  std::function<void()> onChanged;

  const WeatherPanelConfig& config() const { return config_; }

  // Listens to the planning place, the planning time, the chosen model and
  // the restored network connection, then takes the first load. Listening
  // ends with the state.
  void start();

  // The parent's new configuration.
  void updateConfig(WeatherPanelConfig config);

  void resetCategoryForDailyMode();
  base::DateTime effectiveForecastDate() const;
  // The archive for the effective date when it is an archive date, else the
  // live forecast; force repeats an equal request and bypasses the caches.
  void reloadForecast(bool force = false);

  // A new place reloads what is shown (archive or forecast), forced.
  void onPlaceChanged();
  // A new model clears and reloads a shown forecast, forced; a shown
  // archive (the same for every model) stays, while the new model's
  // forecast is fetched for later.
  void onModelChanged();
  // The planning time decides between staying, loading another archive
  // range, and returning to the forecast.
  void onPlanningTimeChanged();
  // A restored connection counts and reloads what is shown, forced.
  void onConnectivityRestored();

  // The loads; each finishes when its answer has landed or was dropped.
  QCoro::Task<> loadLiveForecast(bool force);
  QCoro::Task<> loadArchiveForecast(base::DateTime start, base::DateTime end, bool force);

 private:
  void changed();
  void switchToLive(bool force);
  void loadArchiveFor(const base::DateTime& date, bool force);
  void addLoadError(const std::exception_ptr& error, bool archive);
  void addOfflineWarningIfCached(const PointForecast& result);

  WeatherPanelConfig config_;
  WeatherPanelServices services_;
  // Expires with the state: answers that land later are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  platform::ListenerHandle placeListener_;
  platform::ListenerHandle clockListener_;
  platform::ListenerHandle modelListener_;
  platform::ListenerHandle connectivityListener_;
};

// Whether an archive date needs another range than the shown one: unless
// it lies at least 2 days inside both ends (the ends themselves count).
bool needsArchiveRefetch(const base::DateTime& date, const std::optional<base::DateTime>& start,
                         const std::optional<base::DateTime>& end);

}  // namespace orvane::weather
