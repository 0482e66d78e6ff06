#include "root/startup/install_live_sun_page.h"

#include "home/front_page/card_panel_hooks.h"
#include "weather/sun_imagery/ui/live_sun_page.h"

namespace orvane::root {

void installLiveSunPage() {
  home::featureCardPageFactory("live_sun") = [] { return new weather::LiveSunPage(); };
}

}  // namespace orvane::root
