#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "common/l10n/app_localizations.h"
#include "common/net/issue_log.h"
#include "common/state/card_loading.h"
#include "platform/core/listener_handle.h"
#include "weather/forecast/core/point_forecast.h"
#include "weather/forecast/weather_panel_state.h"

namespace orvane::weather {

// Where a forecast card reads the app: the same place, clocks, forecast
// fetch and messages as the weather panel.
using ForecastCardServices = WeatherPanelServices;

// The issue text of a failed forecast load: the quota message after a quota
// refusal; for a model without coverage the no-coverage message (an archive
// load counts that as unknown); otherwise the text of the load's outcome.
// Whatever the error, a device without any network gets the message that the
// forecast comes from the network.
std::string forecastLoadErrorText(const common::AppLocalizations& messages, const std::exception_ptr& error,
                                  bool archive = false);
// The time a forecast card reads its forecast at and dates its header by:
// the planning time in the display zone (now when none is set), for every
// card alike, so that no two cards show different days.
base::DateTime forecastCardReferenceTime(const ForecastCardServices& services);

// The text where a forecast would stand: why the last load failed (the
// newest error of the log, so that the network is blamed only when it is the
// cause), else "weather_no_data".
std::string forecastUnavailableText(const common::AppLocalizations& messages, const common::IssueLog& issues);
// The warning of a forecast served from the card cache: the offline outcome's text.
std::string cachedForecastWarningText(const common::AppLocalizations& messages);

// What every forecast card keeps of its loads, whatever rows it derives:
// the Shoot Tonight card keeps exactly this. A card starts loading with no
// forecast. Views listen and rebuild on `notifyChanged`. UI thread only.
class ForecastCardStatus {
 public:
  ForecastCardStatus() = default;
  ForecastCardStatus(const ForecastCardStatus&) = delete;
  ForecastCardStatus& operator=(const ForecastCardStatus&) = delete;
  virtual ~ForecastCardStatus();

  common::IssueLog issueLog;
  std::optional<base::DateTime> cachedAt{};  // the forecast's fetch time when it came from the cache
  std::optional<PointForecast> forecast{};
  bool loading = true;
  bool refreshing = false;

  platform::ListenerHandle addListener(std::function<void()> listener);
  // Tells the listeners (the card's view) to rebuild.
  void notifyChanged() const;
  // Expires with the state: a load that ends later leaves it alone.
  std::weak_ptr<const bool> aliveToken() const { return alive_; }

 private:
  platform::ListenerList<> listeners_;
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

using ShootTonightCardState = ForecastCardStatus;

// A forecast card's state with the rows it derives from the forecast.
template <class Row>
class ForecastCardState : public ForecastCardStatus {
 public:
  std::vector<Row> rows{};
};

// In one update: the forecast, its cache time (none for a fresh one), no
// loading and no refresh; then one rebuild.
void applyLoadedForecast(ForecastCardStatus& state, PointForecast forecast);
// The same with the card's rows.
template <class Row>
void applyLoadedForecast(ForecastCardState<Row>& state, PointForecast forecast, std::vector<Row> rows) {
  state.rows = std::move(rows);
  applyLoadedForecast(static_cast<ForecastCardStatus&>(state), std::move(forecast));
}
using common::endLoading;
// Without a known place the card stops loading. A refresh pressed meanwhile
// ends too, or its spinner would turn for ever.
void applyNoLocation(ForecastCardStatus& state);

// A forecast fetched for a card, with the place it is for.
struct CardForecast {
  PointForecast forecast;
  common::GeoPoint place;
};

// The first half of every card load: without a place applyNoLocation; else
// the selected model's forecast of the planning place (force passed on). A
// failure ends the loading and adds its issue. None unless a forecast came
// and the state is still there.
QCoro::Task<std::optional<CardForecast>> fetchCardForecast(ForecastCardStatus& state, ForecastCardServices services,
                                                           bool force);
// After a forecast was applied: the issues cleared, and the offline warning
// when it came from the cache.
void noteCardForecast(ForecastCardStatus& state, const ForecastCardServices& services, bool fromCache);

// The load of a card with rows: fetchCardForecast, the rows derived from the
// forecast and its place, applyLoadedForecast, noteCardForecast. Dropped when
// the state is gone by the time the forecast comes.
template <class Row>
QCoro::Task<> loadForecastCard(
    ForecastCardState<Row>& state, ForecastCardServices services, bool force,
    std::function<std::vector<Row>(const PointForecast&, const common::GeoPoint&)> deriveRows) {
  const std::weak_ptr<const bool> alive = state.aliveToken();
  std::optional<CardForecast> fetched = co_await fetchCardForecast(state, services, force);
  if (!fetched || alive.expired()) co_return;
  std::vector<Row> rows = deriveRows ? deriveRows(fetched->forecast, fetched->place) : std::vector<Row>{};
  const bool fromCache = fetched->forecast.fromCache;
  applyLoadedForecast(state, std::move(fetched->forecast), std::move(rows));
  noteCardForecast(state, services, fromCache);
}

// The Shoot Tonight load: as loadForecastCard without rows.
QCoro::Task<> loadShootTonight(ShootTonightCardState& state, ForecastCardServices services, bool force = false);
// Shows the refresh spinner, then loads with force.
QCoro::Task<> refreshShootTonight(ShootTonightCardState& state, ForecastCardServices services);

// The refresh button of a card: the refresh spinner (with a rebuild), then
// the card's reload with force.
QCoro::Task<> onRefreshPressed(ForecastCardStatus& state, std::function<QCoro::Task<>(bool force)> reload);
// A new model from the model chip: the card's reload with force, the refresh
// flag left as it is.
QCoro::Task<> onModelChanged(std::function<QCoro::Task<>(bool force)> reload);

}  // namespace orvane::weather
