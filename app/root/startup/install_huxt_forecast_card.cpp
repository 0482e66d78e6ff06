#include "root/startup/install_huxt_forecast_card.h"

#include "home/front_page/card_panel_hooks.h"
#include "weather/space_weather/ui/huxt_forecast_card.h"

namespace orvane::root {

void installHuxtForecastCard() {
  home::featureCardPageFactory("huxt_forecast") = [] { return new weather::HuxtForecastCard(); };
}

}  // namespace orvane::root
