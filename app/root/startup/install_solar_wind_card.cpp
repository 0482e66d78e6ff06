#include "root/startup/install_solar_wind_card.h"

#include "home/front_page/card_panel_hooks.h"
#include "weather/space_weather/ui/solar_wind_card_view.h"

namespace orvane::root {

void installSolarWindCard() {
  home::featureCardPageFactory("solar_wind") = [] { return new weather::SolarWindCardView(); };
}

}  // namespace orvane::root
