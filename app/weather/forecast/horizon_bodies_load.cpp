/*
 * Supplies the row builder of the Sun and Moon card and leaves the rest of the load to the shared
 * sight-line loader.
 */
#include "weather/forecast/horizon_bodies_load.h"

#include "weather/forecast/sight_line_card_load.h"

namespace orvane::weather {

namespace {

constexpr int kHorizonBodyEvents = 6;

QCoro::Task<std::vector<HorizonEventOutlook>> horizonBodyRows(PointForecast forecast, base::DateTime now,
                                                              double latitude, double longitude, bool force) {
  // Both bodies share the one limit of six events. The list is complete before the wait below and
  // is handed over by move.
  std::vector<HorizonEvent> events =
      horizonCrossings(forecast, now, kHorizonBodyEvents, latitude, longitude, {SkyBody::sun, SkyBody::moon});
  co_return co_await assessHorizonEvents(std::move(events), force, latitude, longitude);
}

}  // namespace

QCoro::Task<> loadHorizonBodies(HorizonBodiesCardState& state, ForecastCardServices services, bool force) {
  co_await loadSightLineCard<HorizonEventOutlook>(state, std::move(services), force, horizonBodyRows);
}

}  // namespace orvane::weather
