#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "planning/ephemeris/weather_tab/core/photography_risk.h"
#include "planning/ephemeris/weather_tab/core/tab_forecast_hour.h"
#include "planning/ephemeris/embed_kind.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"

namespace orvane::planning::ephemeris {

// What the four weather tiles are made of.
struct WeatherTileInputs {
  std::optional<TabForecastHour> hour;
  bool loading = false;
  std::vector<PhotographyRisk> risks;
  int riskCounter = 0;  // the shown risk is riskCounter mod the number of risks
  bool fahrenheit = false;
};

// The forecast, clouds, photography and air tiles; a tap opens the weather
// forecast tool at the tile's category.
std::vector<EphemerisTile> weatherTiles(const WeatherTileInputs& inputs, const common::AppLocalizations& viviz,
                                      const common::AppLocalizations& cards,
                                      const std::function<void(WeatherForecastInitialCategory)>& openForecast);

}  // namespace orvane::planning::ephemeris
