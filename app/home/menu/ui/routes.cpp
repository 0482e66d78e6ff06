/*
 * Registers a builder for each of the menu's two routes; both ignore the JSON arguments, and a
 * release notes page is created per call, not at registration.
 */
#include "home/menu/ui/routes.h"

#include "home/menu/ui/home_menu.h"
#include "home/rail/home_actions.h"
#include "home/menu/ui/home_menu_sections.h"
#include "home/menu/ui/release_notes_page.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::home {

void registerHomeMenuRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kHomeMenuRoute, [](const nlohmann::json&) { return buildHomeMenuRoute(); });
  registry.add(kReleaseHistoryRouteName, [](const nlohmann::json&) {
    // The settings repeat the registered name, so the route carries the name it was opened by.
    return std::make_unique<platform::ui::PageRoute>(new ReleaseNotesPage,
                                                     platform::ui::RouteSettings{.name = kReleaseHistoryRouteName});
  });
}

}  // namespace orvane::home
