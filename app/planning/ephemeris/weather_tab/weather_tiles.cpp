/*
 * Builds the four tiles in a fixed order, first with their keys, titles and taps, then with values
 * and hints. Without a forecast hour they all get the same placeholder and the function returns
 * early; with one, each tile is filled by its index. A reading that is absent falls back to a
 * dash, the timeline hint or, for a cloud layer, zero. Nothing is kept between calls, so the
 * caller passes the whole state each time.
 */
#include "planning/ephemeris/weather_tab/weather_tiles.h"

#include <cmath>
#include <cstdio>

#include "planning/ephemeris/weather_tab/core/weather_tab_request.h"

namespace orvane::planning::ephemeris {
namespace {

const QString kNone = QStringLiteral("—");

// Halves round away from zero, so 2.5 gives "3"; going through an integer also makes -0.4 read "0"
// and not "-0".
std::string rounded(double value) { return std::to_string(static_cast<long long>(std::llround(value))); }

std::string oneDecimal(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

std::vector<EphemerisTile> weatherTiles(const WeatherTileInputs& inputs, const common::AppLocalizations& viviz,
                                      const common::AppLocalizations& cards,
                                      const std::function<void(WeatherForecastInitialCategory)>& openForecast) {
  using Category = WeatherForecastInitialCategory;
  // Copies the callback and the category into the tap, because the tile outlives this call and the
  // reference would dangle. An empty callback leaves a tap that does nothing.
  const auto open = [openForecast](Category category) {
    return [openForecast, category] {
      if (openForecast) openForecast(category);
    };
  };
  const auto tile = [](const char* key, const std::string& title, std::function<void()> tap) {
    EphemerisTile made;
    made.key = key;
    made.title = QString::fromStdString(title);
    made.tap = std::move(tap);
    return made;
  };
  // The order is a contract with the code below, which addresses the tiles as 0 to 3; moving one
  // here means moving its index there.
  std::vector<EphemerisTile> tiles{
      tile("ephemeris.weather.forecast", cards.message("title_weather"), open(Category::all)),
      tile("ephemeris.weather.clouds", viviz.message("ephem_weather_tile_clouds"), open(Category::basic)),
      tile("ephemeris.weather.photography", viviz.message("ephem_weather_tile_photography"), open(Category::photography)),
      tile("ephemeris.weather.air", viviz.message("ephem_weather_tile_air"), open(Category::airQuality)),
  };
  const QString tapTimeline = QString::fromStdString(viviz.message("ephem_weather_tap_timeline"));
  // Past this block the hour is known to be present, which the dereference below relies on.
  if (!inputs.hour) {
    const QString value = inputs.loading ? QString::fromStdString(cards.message("text_loading")) : QString(kNone);
    for (EphemerisTile& tile : tiles) {
      tile.value = value;
      tile.hint = tapTimeline;
    }
    return tiles;
  }
  const TabForecastHour& hour = *inputs.hour;
  const auto percent = [&](double value) {
    return QString::fromStdString(cards.formatMessage("station_transits_percent", {{"percent", rounded(value)}}));
  };
  const auto text = [](const std::string& value) { return QString::fromStdString(value); };

  tiles[0].value = hour.temperature ? text(temperatureText(*hour.temperature, inputs.fahrenheit)) : kNone;
  tiles[0].hint = hour.relativeHumidity
                      ? text(viviz.formatMessage("ephem_weather_humidity", {{"percent", rounded(*hour.relativeHumidity)}}))
                      : tapTimeline;

  tiles[1].value = percent(hour.cloudCover);
  tiles[1].hint = text(viviz.formatMessage("ephem_weather_cloud_layers", {{"low", rounded(hour.cloudLow.value_or(0))},
                                                                           {"mid", rounded(hour.cloudMid.value_or(0))},
                                                                           {"high", rounded(hour.cloudHigh.value_or(0))}}));

  if (inputs.risks.empty()) {
    tiles[2].value = kNone;
    tiles[2].hint = text(viviz.message("ephem_weather_photo_risk_none"));
  } else {
    // The counter may grow without limit: with 3 risks, 7 shows index 1. The empty case is handled
    // above, so the modulo never divides by zero.
    const PhotographyRisk& shown =
        inputs.risks[static_cast<std::size_t>(inputs.riskCounter) % inputs.risks.size()];
    tiles[2].value = percent(shown.percent);
    tiles[2].hint = text(cards.message(shown.labelKey));
  }

  tiles[3].value =
      hour.usAqi ? text(viviz.formatMessage("ephem_weather_aqi", {{"aqi", std::to_string(*hour.usAqi)}})) : kNone;
  tiles[3].hint =
      hour.pm2_5 ? text(viviz.formatMessage("ephem_weather_pm25", {{"pm25", oneDecimal(*hour.pm2_5)}})) : tapTimeline;
  return tiles;
}

}  // namespace orvane::planning::ephemeris
