#include "root/map_settings/ui/routes.h"

#include <memory>

#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "root/map_settings/ui/locate_button.h"
#include "root/map_settings/ui/map_settings_page.h"

namespace orvane::root {

void registerMapSettingsRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kMapSettingsRoute, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new MapSettingsPage);
  });
  registry.add(kLocateButtonRoute, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(buildLocateButtonPage());
  });
}

}  // namespace orvane::root
