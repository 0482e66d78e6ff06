/*
 * Registers a factory under the key "active_alerts" that makes a new alerts card at each call.
 */
#include "root/startup/install_weather_alerts_card.h"

#include "home/front_page/card_panel_hooks.h"
#include "weather/alerts/ui/weather_alerts_card_view.h"

namespace orvane::root {

void installWeatherAlertsCard() {
  home::featureCardPageFactory("active_alerts") = [] { return new weather::WeatherAlertsCardView(); };
}

}  // namespace orvane::root
