#include "root/startup/install_weather_forecast.h"

#include <string>

#include "common/widgets/controls/view_text.h"
#include "map/surface/ports.h"
#include "weather/forecast/ui/model_freshness_line.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::root {

void installWeatherForecastModel() {
  weather::restoreWeatherModelChoice();
  // The Windy section names the service's own model ids and product kinds.
  map::MapLayerFeaturesPort features = map::mapLayerFeaturesPort.get();
  features.buildForecastModelRunNote = [](std::string modelId, std::string kind, QWidget* parent) -> QWidget* {
    const weather::OmMetaHost host = kind == "marine" ? weather::OmMetaHost::marine : weather::OmMetaHost::forecast;
    return new weather::ModelFreshnessLine({std::move(modelId), host}, common::captionTextStyle(parent), parent);
  };
  map::mapLayerFeaturesPort.fill(std::move(features));
}

}  // namespace orvane::root
