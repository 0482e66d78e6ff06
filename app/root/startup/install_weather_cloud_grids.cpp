/*
 * Gives the viewfinder three steps of its GFS cloud grids: choosing the model run for a target
 * time, building the filter URL for that run and place, and decoding the GRIB data received.
 */
#include "root/startup/install_weather_cloud_grids.h"

#include <utility>

#include "viewfinder/sky/ports.h"
#include "weather/forecast/core/gfs_filter_request.h"
#include "weather/forecast/core/gfs_grib_decoder.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/gfs_filter_settings.h"

namespace orvane::root {

void installWeatherCloudGrids() {
  // Starts from an empty port, so this fill replaces whatever the port held.
  viewfinder::GfsGridSourcePort gfs;
  // The clock is read at each call, because the choice depends on the present time as well as on
  // the target.
  gfs.chooseGfsRun = [](const base::DateTime& target) { return weather::pickGfsRun(target, weather::forecastClockNow()); };
  gfs.gfsFilterUrl = [](const common::GfsRun& run, double latitude, double longitude) {
    return weather::gfsFilterUrl(weather::gfsFilterBase(), run, latitude, longitude);
  };
  gfs.decodeGfsGrib = [](const std::string& body, const base::DateTime& validTime, const std::string& source) {
    return weather::decodeGfsGrib(body, validTime, source);
  };
  viewfinder::gfsGridSourcePort.fill(std::move(gfs));
}

}  // namespace orvane::root
