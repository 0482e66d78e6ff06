#include "root/settings/ui/routes.h"

#include <memory>

#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "root/settings/ui/language_settings_page.h"
#include "root/settings/ui/units_formats_page.h"

namespace orvane::root {

void registerSettingsRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kUnitsFormatsRoute, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new UnitsFormatsPage);
  });
  registry.add(kLanguageSettingsRoute, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new LanguageSettingsPage);
  });
}

}  // namespace orvane::root
