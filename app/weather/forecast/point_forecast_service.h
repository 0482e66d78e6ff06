#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

#include "base/date_time.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// The key of a place and model in the forecast slots: the model id ("null"
// for the best match), "|", round(latitude × 20), "|", round(longitude × 20),
// halves away from zero: places in one cell of a 0.05-degree grid share it.
std::string pointForecastKey(const std::optional<std::string>& model, double latitude, double longitude);

// The forecast of a place (degrees) for `model` (none: best match) from the
// four answers fetched at once: the main forecast (or the WeatherNext
// ensemble mean), the three-model cloud spread (best match only), the air
// quality and the astronomy seeing. Throws ForecastServiceError quota,
// without sending anything, while the quota block is in force, else the main
// request's failure (FetchOutcomeError badData for an answer the parser
// rejects, ForecastServiceError noCoverage, or the request's own error); a
// failed side request counts as an empty answer.
QCoro::Task<PointForecast> fetchForecastBundle(std::optional<std::string> model, double latitude,
                                               double longitude);

// The forecast of a place for the selected model (or for the best match with
// useDefaultModel). For the selected model a result younger than 30 minutes,
// for the same model and less than 0.05 degrees away in both coordinates, is
// reused, and a request in flight for the same key is joined; a best-match
// request while another model is selected keeps one result for 30 minutes
// under its key. forceRefresh neither reuses nor joins. Throws what
// fetchForecastBundle throws.
QCoro::Task<PointForecast> fetchPointForecast(double latitude, double longitude, bool useDefaultModel = false,
                                              bool forceRefresh = false);

// The past weather of a place from start to end (their calendar dates), with
// its air quality, marked as an archive forecast. With a customer key the
// customer hosts are asked until one archive fetch fails there, then the
// free hosts for the rest of the run. Throws ForecastServiceError quota while
// the quota block is in force, else the archive request's failure.
QCoro::Task<PointForecast> fetchArchiveForecast(base::DateTime start, base::DateTime end, double latitude,
                                                double longitude);

// Tests start from empty slots, no request in flight and the customer hosts
// not yet failed.
void resetPointForecastServiceForTesting();

}  // namespace orvane::weather
