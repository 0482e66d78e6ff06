#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "weather/forecast/forecast_card_state.h"

namespace orvane::weather {

// The rows a card derives along its sight lines: from the forecast, now,
// the place (degrees) and the force flag, which the profiles obey too.
template <class Row>
using SightLineRows =
    std::function<QCoro::Task<std::vector<Row>>(PointForecast, base::DateTime, double, double, bool)>;

// The load of a card whose rows need the cloud profiles: fetchCardForecast,
// the rows awaited from the card's reference time, applyLoadedForecast and noteCardForecast; dropped when
// the state is gone by the time the forecast or the rows come.
template <class Row>
QCoro::Task<> loadSightLineCard(ForecastCardState<Row>& state, ForecastCardServices services, bool force,
                                SightLineRows<Row> deriveRows) {
  const std::weak_ptr<const bool> alive = state.aliveToken();
  std::optional<CardForecast> fetched = co_await fetchCardForecast(state, services, force);
  if (!fetched || alive.expired()) co_return;
  std::vector<Row> rows = co_await deriveRows(fetched->forecast, forecastCardReferenceTime(services),
                                              fetched->place.latitude, fetched->place.longitude, force);
  if (alive.expired()) co_return;
  const bool fromCache = fetched->forecast.fromCache;
  applyLoadedForecast(state, std::move(fetched->forecast), std::move(rows));
  noteCardForecast(state, services, fromCache);
}

}  // namespace orvane::weather
