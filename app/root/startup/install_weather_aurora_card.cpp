/*
 * Registers a factory under the key "aurora" that makes a new aurora card at each call.
 */
#include "root/startup/install_weather_aurora_card.h"

#include "home/front_page/card_panel_hooks.h"
#include "weather/aurora/ui/aurora_card.h"

namespace orvane::root {

void installWeatherAuroraCard() {
  home::featureCardPageFactory("aurora") = [] { return new weather::AuroraCard(); };
}

}  // namespace orvane::root
