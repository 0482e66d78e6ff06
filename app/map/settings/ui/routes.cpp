/*
 * Connects two route names to page factories; each factory ignores its JSON argument and builds a
 * new page on every call, so registering creates no widgets and needs no loaded preferences.
 */
#include "map/settings/ui/routes.h"

#include <memory>

#include "map/settings/ui/locate_button.h"
#include "map/settings/ui/map_settings_page.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::map {

void registerMapSettingsRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kMapSettingsRoute, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new MapSettingsPage);
  });
  registry.add(kLocateButtonRoute, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(buildLocateButtonPage());
  });
}

}  // namespace orvane::map
