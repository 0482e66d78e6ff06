#pragma once

#include <qcoro/qcorotask.h>

#include "base/duration.h"
#include "common/net/fetched.h"
#include "common/net/source_result.h"
#include "weather/space_weather/core/solar_wind_series.h"

namespace orvane::weather {

// The observed plasma over `window`: the window's product and the real-time
// feed, requested at once through sunFetchJson ("space_weather"), merged per
// millisecond (real time wins) and thinned to plasmaPointBudget. Fails only
// when both requests fail, with the real-time request's error. Its time is
// the real-time request's when that answered, else the product's; it is from
// the cache when the real-time data are, or when only the product answered
// and that was. Never throws.
QCoro::Task<common::SourceResult<common::Fetched<SolarWindPlasma>>> fetchSolarWindPlasma(base::Duration window);

// The same for the magnetic field, thinned to magPointBudget.
QCoro::Task<common::SourceResult<common::Fetched<SolarWindMag>>> fetchSolarWindMag(base::Duration window);

// The propagated product (one path for every window), thinned to the
// window's field budget. Never throws.
QCoro::Task<common::SourceResult<common::Fetched<PropagatedSolarWind>>> fetchPropagatedSolarWind(base::Duration window);

}  // namespace orvane::weather
