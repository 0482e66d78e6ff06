#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

#include "common/state/core/port_registry.h"
#include "weather/firefall/firefall_forecast_state.h"

class QWidget;

namespace orvane::weather {

// The firefall forecast itself: its request, scoring and body. While the
// port is empty the card says the tool is not part of this version and
// offers no refresh.
struct FirefallForecastPort {
  // Loads the forecast into the state (`force`: the issue log emptied first
  // and the cache bypassed); returns at once while a load runs.
  std::function<QCoro::Task<>(std::weak_ptr<FirefallForecastState> state, bool force)> refreshFirefall{};
  // The card's body for the state's loaded forecast; it may change the
  // state's selected kind (then the state rebuilds the card).
  std::function<QWidget*(const std::shared_ptr<FirefallForecastState>& state, QWidget* parent)>
      buildFirefallContent{};
};
inline common::Port<FirefallForecastPort> firefallForecastPort{"weather/firefall/FirefallForecastPort",
                                                               common::PortNeed::optional};

}  // namespace orvane::weather
