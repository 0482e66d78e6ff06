#include "root/startup/weather_to_viewfinder.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "viewfinder/scene_loading/ports.h"
#include "viewfinder/sky/ports.h"
#include "weather/camera_cloud/core/cloud_shading.h"
#include "weather/forecast/aerosol_depth_fetch.h"
#include "weather/forecast/cloud_point_grid_fetch.h"
#include "weather/forecast/core/gfs_filter_request.h"
#include "weather/forecast/core/gfs_grib_decoder.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/gfs_filter_settings.h"
#include "weather/forecast/point_forecast_service.h"
#include "weather/forecast/weather_model_choice.h"
#include "weather/sun_imagery/sun_imagery_channel.h"
#include "weather/sun_imagery/viewfinder_sun_image.h"

namespace orvane::root {
namespace {

// The SDO codes of the Sun channels whose frames the SDO browse archive lists.
constexpr std::array<std::string_view, 7> kSdoCodes{"HMIIC", "0304", "0193", "0171", "0211", "HMIIF", "HMIBC"};

// The channel of a viewfinder Sun image type; none for a code without an
// archive of past frames by time (the LASCO coronagraphs).
std::optional<weather::SunImageryChannel> channelOfCode(const std::string& code) {
  if (code == *weather::gongHalphaChannel().sdoCode) return weather::gongHalphaChannel();
  if (code == *weather::gongHalphaTintedChannel().sdoCode) return weather::gongHalphaTintedChannel();
  for (std::string_view sdo : kSdoCodes) {
    if (code != sdo) continue;
    weather::SunImageryChannel channel;
    channel.label = code;
    channel.sdoCode = code;
    return channel;
  }
  return std::nullopt;
}

viewfinder::SunImageSource sourceOf(const weather::SunImageryChannel& channel) {
  return {.code = channel.sdoCode, .label = channel.label};
}

viewfinder::SunImageCatalogue sunImageCatalogue() {
  viewfinder::SunImageCatalogue catalogue;
  for (const weather::SunImageryChannel& channel : weather::sunImageryChannels()) {
    catalogue.channels.push_back(sourceOf(channel));
  }
  catalogue.gongHalpha = sourceOf(weather::gongHalphaChannel());
  catalogue.gongHalphaTinted = sourceOf(weather::gongHalphaTintedChannel());
  return catalogue;
}

// The hours of a forecast as the scene's air state reads them.
std::vector<viewfinder::AirWeatherHour> airWeatherHours(const weather::PointForecast& forecast) {
  std::vector<viewfinder::AirWeatherHour> hours;
  hours.reserve(forecast.hours.size());
  for (const weather::ForecastHour& hour : forecast.hours) {
    hours.push_back({.timeMs = hour.time.millisecondsSinceEpoch(),
                     .temperature = hour.temperature,
                     .surfacePressure = hour.variables.value("surface_pressure"),
                     .seaLevelPressure = hour.variables.value("pressure_msl")});
  }
  return hours;
}

QCoro::Task<std::vector<viewfinder::AirWeatherHour>> forecastAirHours(double latitude, double longitude) {
  co_return airWeatherHours(co_await weather::fetchPointForecast(latitude, longitude));
}

QCoro::Task<std::vector<viewfinder::AirWeatherHour>> archiveAirHours(base::WallClock date, double latitude,
                                                                     double longitude) {
  // The archive asks for the calendar date the fields name, whatever their zone.
  const base::DateTime day = base::DateTime::utc(date.year, date.month, date.day);
  co_return airWeatherHours(co_await weather::fetchArchiveForecast(day, day, latitude, longitude));
}

}  // namespace

void connectWeatherToViewfinder() {
  viewfinder::sceneAirWeatherPort.fill({.forecastHours = &forecastAirHours, .archiveHours = &archiveAirHours});
  viewfinder::GfsGridSourcePort gfs;
  gfs.chooseGfsRun = [](const base::DateTime& target) { return weather::pickGfsRun(target, weather::forecastClockNow()); };
  gfs.gfsFilterUrl = [](const common::GfsRun& run, double latitude, double longitude) {
    return weather::gfsFilterUrl(weather::gfsFilterBase(), run, latitude, longitude);
  };
  gfs.decodeGfsGrib = [](const std::string& body, const base::DateTime& validTime, const std::string& source) {
    return weather::decodeGfsGrib(body, validTime, source);
  };
  viewfinder::gfsGridSourcePort.fill(std::move(gfs));
  viewfinder::providerCloudGridPort.fill({.fetchProviderCloudGrid = &weather::fetchCloudPointGrid});
  viewfinder::skyAerosolPort.fill({.fetchAerosolDepth = &weather::fetchAerosolDepth});
  viewfinder::skyWeatherModelChoicePort.fill({.weatherModelChoice = [] { return &weather::weatherModelChoice(); }});

  viewfinder::skyCloudLightPort.fill({
      .directSunlight = [](const viewfinder::SkyRgb& aerosolDepth, double sunAltitude, double height) {
        return weather::sunlightColour(aerosolDepth, sunAltitude, height);
      },
      .glowWeight = [](double sunAltitude, double height) { return weather::cloudLitIntensity(sunAltitude, height); },
  });

  viewfinder::skySunImagePort.fill({
      .sunImage = [](const std::string& channelCode, const base::DateTime& time,
                     const std::optional<std::string>& activityTitle) -> std::optional<QImage> {
        const std::optional<weather::SunImageryChannel> channel = channelOfCode(channelCode);
        if (!channel) return std::nullopt;
        return weather::viewfinderSunImage(*channel, time, activityTitle);
      },
      .sunImageRevision = [] { return &weather::viewfinderSunImageRevision(); },
      .sunImageCatalogue = &sunImageCatalogue,
  });
}

}  // namespace orvane::root
