/*
 * Fills the firefall forecast port with the refresh and the content builder, then registers the
 * card's factory. In this order a card made by the factory finds the port filled.
 */
#include "root/startup/install_weather_firefall_card.h"

#include "home/front_page/card_panel_hooks.h"
#include "weather/firefall/firefall_forecast_load.h"
#include "weather/firefall/ports.h"
#include "weather/firefall/ui/firefall_body.h"
#include "weather/firefall/ui/firefall_card.h"

namespace orvane::root {

void installWeatherFirefallCard() {
  weather::firefallForecastPort.fill(weather::FirefallForecastPort{
      .refreshFirefall = weather::refreshFirefall, .buildFirefallContent = weather::buildFirefallBody});
  home::featureCardPageFactory("firefall") = [] { return new weather::FirefallCard; };
}

}  // namespace orvane::root
