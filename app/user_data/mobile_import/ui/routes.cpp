/*
 * Registers the import page under its route name; the builder ignores the JSON arguments and makes
 * a new page, with fresh state, for each opening.
 */
#include "user_data/mobile_import/ui/routes.h"

#include <memory>

#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "user_data/mobile_import/ui/mobile_import_page.h"

namespace orvane::user_data {

void registerMobileImportRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kMobileImportRoute, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new MobileImportPage);
  });
}

}  // namespace orvane::user_data
