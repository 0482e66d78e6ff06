/*
 * Registers the tutorials list under its route name. The builder ignores the JSON arguments it is
 * given and makes a new page and route on each call.
 */
#include "user_data/tutorials/ui/routes.h"

#include <memory>

#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "user_data/tutorials/ui/tutorials_page.h"

namespace orvane::user_data {

void registerTutorialRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kTutorialsRouteName, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new TutorialsPage,
                                                     platform::ui::RouteSettings{.name = kTutorialsRouteName});
  });
}

}  // namespace orvane::user_data
