#include "root/startup/install_space_weather_index_cards.h"

#include "home/front_page/card_panel_hooks.h"
#include "weather/space_weather/ui/geomagnetic_index_card.h"
#include "weather/space_weather/ui/noaa_scales_card.h"
#include "weather/space_weather/ui/space_weather_alerts_card.h"

namespace orvane::root {

void installSpaceWeatherIndexCards() {
  home::featureCardPageFactory("dst_index") = [] { return new weather::DstIndexCard(); };
  home::featureCardPageFactory("hp30_nowcast") = [] { return new weather::GfzIndexCard(); };
  home::featureCardPageFactory("noaa_scales") = [] { return new weather::NoaaScalesCard(); };
  home::featureCardPageFactory("swpc_alerts") = [] { return new weather::SpaceWeatherAlertsCard(); };
}

}  // namespace orvane::root
