#pragma once

#include <qcoro/qcorotask.h>

#include "weather/forecast/forecast_card_state.h"
#include "weather/forecast/sight_line_passes.h"

namespace orvane::weather {

// The Horizon Sun & Moon card's state: the next six rises and sets of the
// Sun and the Moon judged along their sight lines.
using HorizonBodiesCardState = ForecastCardState<HorizonEventOutlook>;

// The card's load: the planning place's forecast, then its next six Sun and
// Moon crossings after now through the horizon pass (force handed on to both).
QCoro::Task<> loadHorizonBodies(HorizonBodiesCardState& state, ForecastCardServices services, bool force = false);

}  // namespace orvane::weather
