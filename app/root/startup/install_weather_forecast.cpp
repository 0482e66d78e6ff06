#include "root/startup/install_weather_forecast.h"

#include <string>

#include "common/widgets/controls/view_text.h"
#include "home/front_page/card_panel_hooks.h"
#include "map/surface/ports.h"
#include "planning/ephemeris/weather_tab/core/photography_risk.h"
#include "weather/forecast/ports.h"
#include "weather/forecast/ui/model_freshness_line.h"
#include "weather/forecast/ui/weather_panel_view.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::root {
namespace {

std::optional<double> asPercent(std::optional<int> value) {
  return value ? std::optional<double>(*value) : std::nullopt;
}

// The risks of the ephemeris weather tab read the same values of an hour.
weather::PhotographyRowValues photographyRisks(const weather::ForecastHour& hour) {
  planning::ephemeris::TabForecastHour tab{.time = base::WallClock::of(hour.localTime),
                                           .temperature = hour.temperature,
                                           .dewPoint = hour.dewPoint,
                                           .relativeHumidity = hour.humidity,
                                           .windSpeed = hour.windSpeed,
                                           .windGusts = hour.windGusts,
                                           .precipitationProbability = hour.precipitationProbability,
                                           .directRadiation = hour.directRadiation,
                                           .cloudCover = hour.cloudTotal,
                                           .cloudLow = hour.cloudLow,
                                           .cloudMid = hour.cloudMid,
                                           .cloudHigh = hour.cloudHigh,
                                           .usAqi = hour.usAqi,
                                           .pm2_5 = hour.pm2_5};
  namespace risk = planning::ephemeris;
  return {.lensFrost = asPercent(risk::lensFrostRisk(tab)),
          .cameraHeat = asPercent(risk::cameraHeatRisk(tab)),
          .batteryFreeze = asPercent(risk::batteryFreezeRisk(tab)),
          .tripodTip = asPercent(risk::tripodTipRisk(tab)),
          .droneStall = asPercent(risk::droneStallRisk(tab))};
}

}  // namespace

void installWeatherForecastModel() {
  weather::restoreWeatherModelChoice();
  // The Windy section names the service's own model ids and product kinds.
  map::MapLayerFeaturesPort features = map::mapLayerFeaturesPort.get();
  features.buildForecastModelRunNote = [](std::string modelId, std::string kind, QWidget* parent) -> QWidget* {
    const weather::OmMetaHost host = kind == "marine" ? weather::OmMetaHost::marine : weather::OmMetaHost::forecast;
    return new weather::ModelFreshnessLine({std::move(modelId), host}, common::captionTextStyle(parent), parent);
  };
  map::mapLayerFeaturesPort.fill(std::move(features));
  weather::photographyRowValuesPort.fill({.valuesOf = &photographyRisks});
  home::featureCardPageFactory("weather") = [] {
    weather::WeatherPanelServices services = weather::WeatherPanelServices::standard(nullptr);
    // The panel reads its messages where it stands.
    services.messages = {};
    return new weather::WeatherPanelView(
        {.timelineMode = weather::WeatherTimelineGranularity::hourly,
         .initialCategory = weather::WeatherForecastCategory::all,
         .embedded = false},
        std::move(services));
  };
}

}  // namespace orvane::root
