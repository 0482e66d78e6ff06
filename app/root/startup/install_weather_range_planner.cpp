/*
 * Assigns the weather_range card id a factory that makes a new range page on each call.
 */
#include "root/startup/install_weather_range_planner.h"

#include "home/front_page/card_panel_hooks.h"
#include "weather/range_planner/ui/weather_range_page.h"

namespace orvane::root {

void installWeatherRangePlanner() {
  home::featureCardPageFactory("weather_range") = [] { return new weather::WeatherRangePage; };
}

}  // namespace orvane::root
