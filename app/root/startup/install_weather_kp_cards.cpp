/*
 * Assigns the two Kp card ids a factory each. A factory makes a new view per call and passes no
 * parent, so the caller owns it.
 */
#include "root/startup/install_weather_kp_cards.h"

#include "home/front_page/card_panel_hooks.h"
#include "weather/space_weather/ui/geomagnetic_forecast_card_view.h"
#include "weather/space_weather/ui/kp_outlook_card_view.h"

namespace orvane::root {

void installWeatherKpCards() {
  home::featureCardPageFactory("kp_forecast") = [] { return new weather::GeomagneticForecastCardView(); };
  home::featureCardPageFactory("kp_long_term") = [] { return new weather::KpOutlookCardView(); };
}

}  // namespace orvane::root
