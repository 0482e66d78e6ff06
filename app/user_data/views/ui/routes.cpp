/*
 * Registers the factory of the feature finder route: each call makes a new page on
 * accountService() and ignores the JSON arguments.
 */
#include "user_data/views/ui/routes.h"

#include <memory>

#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "user_data/account/account_service.h"
#include "user_data/views/ui/feature_finder_page.h"

namespace orvane::user_data {

void registerUserDataViewRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kFeatureFinderRouteName, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new FeatureFinderPage(accountService()));
  });
}

}  // namespace orvane::user_data
