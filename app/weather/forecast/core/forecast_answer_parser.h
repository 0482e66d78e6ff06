#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "astronomy/engine/body.h"
#include "base/date_time.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// Builds the point forecast from the decoded answers of one fetch: the main
// forecast (or ensemble mean, or archive), the three-model cloud spread, the
// air quality and the 7Timer seeing (an empty object for a missing or failed
// answer). Rows of different answers are matched by their exact time text.
// fetchedAt and fromCache are those of the main answer; lat and lng
// (degrees) place the Sun and Moon.
// Throws ForecastAnswerError (missingTimes when the main answer has no hourly
// times; type or format for a value or time text it cannot read, naming the
// answer and the value) and ForecastServiceError noCoverage when no hour has
// a temperature.
PointForecast parseForecastAnswer(const nlohmann::json& main, const nlohmann::json& spread,
                                  const nlohmann::json& airQuality, const nlohmann::json& seeing,
                                  std::optional<base::DateTime> fetchedAt, bool fromCache, double lat, double lng,
                                  bool isArchive = false);

// Altitude and azimuth (degrees, azimuth from north through east) of the
// body's centre for an observer at height 0: topocentric, of date, without
// refraction.
std::pair<double, double> bodyAltitudeAzimuth(astro::Body body, const base::DateTime& instant, double lat,
                                              double lng);

// The Moon's illuminated fraction (0..1) at an instant, from its phase angle.
double moonIlluminationAt(const base::DateTime& instant);

// The hour whose wall-clock time (read in the device zone) lies nearest to
// dateTime, in whole minutes; the first of equally near hours. None when
// there are no hours or the nearest is more than 90 minutes away.
const ForecastHour* nearestForecastHour(const PointForecast& forecast, const base::DateTime& dateTime);

}  // namespace orvane::weather
