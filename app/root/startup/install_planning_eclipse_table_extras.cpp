#include "root/startup/install_planning_eclipse_table_extras.h"

#include <exception>
#include <string>
#include <vector>

#include "planning/eclipse_planner/core/eclipse_sky_condition.h"
#include "planning/eclipse_planner/ports.h"
#include "planning/eclipse_planner/reminders/ui/eclipse_table_page_extras.h"
#include "platform/core/log.h"
#include "weather/forecast/point_forecast_service.h"

namespace orvane::root {
namespace {

// The atmosphere of the place's forecast hour nearest to the time (ms).
// The table works on without it, so every failure ends in none.
QCoro::Task<std::optional<planning::AtmosphereEstimate>> forecastAtmosphereAt(std::int64_t timeMs, double latitude,
                                                                              double longitude) {
  try {
    const weather::PointForecast forecast = co_await weather::fetchPointForecast(latitude, longitude);
    const weather::ForecastHours& hours = forecast.hours;
    std::vector<std::int64_t> times;
    times.reserve(hours.size());
    for (const weather::ForecastHour& hour : hours) times.push_back(hour.time.millisecondsSinceEpoch());
    const auto best = planning::nearestForecastHour(times, timeMs);
    if (!best) co_return std::nullopt;
    const weather::ForecastHour& hour = hours[*best];
    co_return planning::atmosphereFromForecastHour(hour.aerosolOpticalDepth, hour.humidity, hour.visibilityKm,
                                                   hour.cloudHigh, hour.cloudLow, hour.cloudMid);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[eclipse] forecast atmosphere unavailable: ") + error.what());
  }
  co_return std::nullopt;
}

}  // namespace

void installPlanningEclipseTableExtras() {
  planning::installEclipseTablePageExtras();
  planning::eclipseForecastHooksPort.fill({.fetchAtmosphereEstimate = forecastAtmosphereAt});
}

}  // namespace orvane::root
