#include "root/startup/install_space_weather_animation_cards.h"

#include "home/front_page/card_panel_hooks.h"
#include "weather/space_weather/ui/animation_player_card.h"

namespace orvane::root {

void installSpaceWeatherAnimationCards() {
  home::featureCardPageFactory("sw_model_animation") = [] { return new weather::ModelAnimationViewer(); };
  home::featureCardPageFactory("sw_forecast") = [] { return new weather::SolarWindForecastViewer(); };
}

}  // namespace orvane::root
