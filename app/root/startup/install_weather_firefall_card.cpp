#include "root/startup/install_weather_firefall_card.h"

#include "home/front_page/card_panel_hooks.h"
#include "weather/firefall/ui/firefall_card.h"

namespace orvane::root {

void installWeatherFirefallCard() {
  home::featureCardPageFactory("firefall") = [] { return new weather::FirefallCard; };
}

}  // namespace orvane::root
