#include "root/startup/install_sky_objects.h"

#include <string>
#include <utility>

#include "home/search/sky_objects/ports.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "root/app_root.h"

namespace orvane::root {
namespace {

bool homePageShown() {
  AppRoot* root = AppRoot::current();
  if (!root) return false;
  const platform::ui::Route* route = root->navigator().currentRoute();
  return route && route->name() == AppRoot::kHomeRoute;
}

}  // namespace

void installSkyObjectSearchPorts() {
  // The handler's other members are the home area's, which adds them to what it finds.
  home::SkyHitSelectionPort port =
      home::skyHitSelectionPort.filled() ? home::skyHitSelectionPort.get() : home::SkyHitSelectionPort{};
  port.homePageShown = homePageShown;
  port.homePageRoute = [] { return std::string(AppRoot::kHomeRoute); };
  home::skyHitSelectionPort.fill(std::move(port));
}

}  // namespace orvane::root
