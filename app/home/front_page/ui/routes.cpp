/*
 * Registers two route builders that each make a new widget per call, wrapped in a page route. The
 * tool card's builder looks the card up before it makes the page, so unusable arguments end in an
 * exception before any page exists.
 */
#include "home/front_page/ui/routes.h"

#include <memory>
#include <stdexcept>

#include "home/front_page/feature_tool_cards.h"
#include "home/front_page/ui/front_page_view.h"
#include "home/front_page/ui/tool_card_page.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::home {

void registerFrontPageRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kFrontPageRoute, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new FrontPageView,
                                                     platform::ui::RouteSettings{.name = kFrontPageRoute});
  });
  registry.add(kToolCardRoute, [](const nlohmann::json& arguments) {
    // Arguments that are no object take the same path as a missing id.
    const auto id = arguments.is_object() ? arguments.find("id") : arguments.end();
    // The type test comes before get, so an id such as 5 gives the exception below and not a JSON
    // type error.
    const ToolCardEntry* entry =
        id != arguments.end() && id->is_string() ? findGroupToolCard(id->get<std::string>()) : nullptr;
    if (entry == nullptr) {
      throw std::invalid_argument(std::string(kToolCardRoute) + ": no tool card for the arguments " +
                                  arguments.dump());
    }
    return std::make_unique<platform::ui::PageRoute>(
        new ToolCardPage(*entry), platform::ui::RouteSettings{.name = kToolCardRoute, .arguments = arguments});
  });
}

}  // namespace orvane::home
