/*
 * Puts the weather panel in two places: the front page's weather card and the weather timeline
 * among the ephemeris page's tools. Both build the same view, the timeline with its category and
 * range translated from the planning module's types. Installing also fills in the model run note
 * and the photography row values. The timeline hook wraps the tool builder it finds in its port,
 * so a builder it should fall back on has to be there first.
 */
#include "root/startup/install_weather_forecast.h"

#include <QDateTime>
#include <optional>
#include <string>

#include "common/context/planning_dates.h"
#include "common/widgets/controls/view_text.h"
#include "home/front_page/card_panel_hooks.h"
#include "map/surface/ports.h"
#include "planning/ephemeris/ports.h"
#include "weather/cards/photography_row_values.h"
#include "weather/forecast/ports.h"
#include "weather/forecast/ui/model_freshness_line.h"
#include "weather/forecast/ui/weather_panel_view.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::root {
namespace {

weather::WeatherForecastCategory categoryOf(planning::WeatherForecastInitialCategory section) {
  switch (section) {
    case planning::WeatherForecastInitialCategory::all: return weather::WeatherForecastCategory::all;
    case planning::WeatherForecastInitialCategory::basic: return weather::WeatherForecastCategory::basic;
    case planning::WeatherForecastInitialCategory::photography: return weather::WeatherForecastCategory::photography;
    case planning::WeatherForecastInitialCategory::airQuality: return weather::WeatherForecastCategory::airQuality;
  }
  // Reached only by a value outside the listed ones, which then shows all categories. Leaving out
  // a default label lets the compiler warn when a category is added without a case.
  return weather::WeatherForecastCategory::all;
}

// The panel's range is a wall-clock time of the display zone, like its rows.
std::optional<base::DateTime> wallClockOf(const std::optional<QDateTime>& time) {
  // A missing time and an invalid one both give no bound.
  if (!time || !time->isValid()) return std::nullopt;
  // Epoch milliseconds drop the time's own zone and keep the instant: 14:00 at UTC+2 counts as
  // 12:00 UTC before it becomes the planning wall clock.
  return common::planningWallClock(base::DateTime::fromMillisecondsSinceEpoch(time->toMSecsSinceEpoch(), true));
}

weather::WeatherPanelServices panelServices() {
  weather::WeatherPanelServices services = weather::WeatherPanelServices::standard(nullptr);
  // The panel reads its messages where it stands.
  services.messages = {};
  return services;
}

// The ephemeris page's weather timeline: the panel without its own frame,
// every row shown, opening on the tile's category and the tool's range.
void installWeatherTimelineTool() {
  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  // Copied before the field is replaced, since the new hook has to call the old one after this
  // function has returned. A second install adds another wrapper, whose own weather branch answers
  // first.
  auto buildBefore = hooks.buildToolView;
  hooks.buildToolView = [buildBefore](planning::EmbedKind tool, const planning::EmbedArguments& arguments,
                                      QWidget* parent) -> QWidget* {
    // Other tools go to the earlier builder; if there was none, the result is null.
    if (tool != planning::EmbedKind::weatherForecast) return buildBefore ? buildBefore(tool, arguments, parent) : nullptr;
    return new weather::WeatherPanelView({.timelineMode = weather::WeatherTimelineGranularity::hourly,
                                          .initialCategory = categoryOf(arguments.weatherSection),
                                          .rangeStart = wallClockOf(arguments.weatherStart),
                                          .rangeEnd = wallClockOf(arguments.weatherEnd),
                                          .embedded = true},
                                         panelServices(), weather::SoundingViewServices::standard(), parent);
  };
  planning::ephemerisPageHooksPort.fill(std::move(hooks));
}

}  // namespace

void installWeatherForecastModel() {
  // Restored before the factories below are registered, so no panel made through them comes ahead
  // of this call.
  weather::restoreWeatherModelChoice();
  // The Windy section names the service's own model ids and product kinds.
  map::MapLayerFeaturesPort features = map::mapLayerFeaturesPort.get();
  features.buildForecastModelRunNote = [](std::string modelId, std::string kind, QWidget* parent) -> QWidget* {
    // Every kind other than "marine", an unknown or empty one included, uses the forecast host.
    const weather::OmMetaHost host = kind == "marine" ? weather::OmMetaHost::marine : weather::OmMetaHost::forecast;
    return new weather::ModelFreshnessLine({std::move(modelId), host}, common::captionTextStyle(parent), parent);
  };
  map::mapLayerFeaturesPort.fill(std::move(features));
  weather::photographyRowValuesPort.fill({.valuesOf = &weather::photographyRowValues});
  home::featureCardPageFactory("weather") = [] {
    // Unlike the timeline, the card keeps its own frame and sets no range, and it leaves the
    // sounding services and the parent to the constructor's defaults.
    return new weather::WeatherPanelView({.timelineMode = weather::WeatherTimelineGranularity::hourly,
                                          .initialCategory = weather::WeatherForecastCategory::all,
                                          .embedded = false},
                                         panelServices());
  };
  installWeatherTimelineTool();
}

}  // namespace orvane::root
