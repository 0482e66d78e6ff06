#include "root/startup/weather_to_viewfinder.h"

#include <array>
#include <string_view>
#include <utility>

#include "viewfinder/sky/ports.h"
#include "weather/camera_cloud/core/cloud_shading.h"
#include "weather/forecast/cloud_point_grid_fetch.h"
#include "weather/forecast/core/gfs_filter_request.h"
#include "weather/forecast/core/gfs_grib_decoder.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/gfs_filter_settings.h"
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

}  // namespace

void connectWeatherToViewfinder() {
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
