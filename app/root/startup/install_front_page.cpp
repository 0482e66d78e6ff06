#include "root/startup/install_front_page.h"

#include "common/settings/ports.h"
#include "root/front_page/card_panel_hooks.h"
#include "root/front_page/card_set.h"
#include "root/front_page/stored_front_pages.h"
#include "weather/cards/ui/day_overview_card.h"
#include "weather/cards/ui/milky_way_card.h"
#include "weather/cards/ui/sun_moon_card.h"

namespace orvane::root {

void installFrontPagePorts() {
  common::frontPageServicesPort.fill(frontPageServices());
  // The horizon Sun and Moon card is a staff tool. This build signs nobody
  // in, so nobody has the staff tools.
  constexpr bool kStaffToolsEnabled = false;
  cardAvailabilityHook() = [](std::string_view id) { return kStaffToolsEnabled || id != "horizon_bodies"; };
  dayViewPanelFactory() = [] { return new weather::DayOverviewCard; };
  sunMoonPanelFactory() = [] { return new weather::SunMoonCard; };
  milkyWayPanelFactory() = [] { return new weather::MilkyWayCard; };
}

}  // namespace orvane::root
