#include "common/settings/ui/routes.h"

#include <memory>

#include "common/settings/ui/ephemeris_settings_page.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::common::inline settings {

void registerEphemerisSettingsRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kEphemerisSettingsRoute, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new EphemerisSettingsPage,
                                                     platform::ui::RouteSettings{.name = kEphemerisSettingsRoute});
  });
}

}  // namespace orvane::common::settings
