/*
 * Assigns two card ids the same cards as installWeatherForecastCards() does. Each assignment
 * replaces the factory before it, so the last installer run decides.
 */
#include "root/startup/install_weather_visibility_cards.h"

#include "home/front_page/card_panel_hooks.h"
#include "weather/forecast/ui/afterglow_card.h"
#include "weather/forecast/ui/sun_moon_visibility_card.h"

namespace orvane::root {

void installWeatherVisibilityCards() {
  home::featureCardPageFactory("burning_clouds") = [] { return new weather::AfterglowCard; };
  home::featureCardPageFactory("sun_moon_visible") = [] { return new weather::SunMoonVisibilityCard; };
}

}  // namespace orvane::root
