#include "home/shell/return_to_home_map.h"

#include "aerospace/aircraft/viewfinder_aircraft_feed.h"
#include "home/shell/home_page_hooks.h"
#include "platform/ui/navigator.h"

namespace orvane::home {

void returnToHomeMap(const QWidget* homePage) {
  if (platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(homePage)) {
    navigator->popUntil([](const platform::ui::Route&) { return false; });
  }
  const HomePageHooks& hooks = homePageHooks();
  if (hooks.clearHomeSelection) hooks.clearHomeSelection();
  if (hooks.setViewfinderMode) {
    hooks.setViewfinderMode(false);
  } else {
    // Without a home page there is no viewfinder switch; its feed still goes.
    aerospace::stopViewfinderAircraftFeed();
  }
}

}  // namespace orvane::home
