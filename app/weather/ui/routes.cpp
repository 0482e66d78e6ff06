#include "weather/ui/routes.h"

#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "weather/cards/ui/day_overview_card.h"
#include "weather/cards/ui/milky_way_card.h"
#include "weather/cards/ui/sky_card_page.h"
#include "weather/cards/ui/sun_moon_card.h"

namespace orvane::weather {

namespace {

template <typename Card>
platform::ui::RouteRegistry::Factory skyCardRoute(std::string name, std::string titleKey) {
  return [name, titleKey](const nlohmann::json&) -> std::unique_ptr<platform::ui::Route> {
    return std::make_unique<platform::ui::PageRoute>(new SkyCardPage(titleKey, [] { return new Card; }),
                                                     platform::ui::RouteSettings{.name = name});
  };
}

}  // namespace

void registerWeatherRoutes(platform::ui::RouteRegistry& registry) {
  // The three sky cards of the front page, each on a page of its own.
  registry.add("weather.sun_moon", skyCardRoute<SunMoonCard>("weather.sun_moon", "text_sun_moon"));
  registry.add("weather.milky_way", skyCardRoute<MilkyWayCard>("weather.milky_way", "text_milky_way"));
  registry.add("weather.dayview", skyCardRoute<DayOverviewCard>("weather.dayview", "front_page_card_dayview"));
}

}  // namespace orvane::weather
