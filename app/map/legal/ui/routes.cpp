/*
 * Registers a factory that turns a route's JSON arguments into a page route holding a new legal
 * document page.
 */
#include "map/legal/ui/routes.h"

#include <memory>

#include "map/legal/ui/legal_document_page.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::map {

void registerLegalRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kLegalDocumentPageRoute, [](const nlohmann::json& arguments) {
    std::string document = "privacy/privacy_viviz.html";
    std::optional<std::string> title;
    // Arguments are optional: when they are no object, or a key is missing or not a string, the
    // default document stays and the title stays unset, which leaves the choice of title to the
    // page.
    if (arguments.is_object()) {
      if (const auto found = arguments.find("document"); found != arguments.end() && found->is_string()) {
        document = found->get<std::string>();
      }
      if (const auto found = arguments.find("title"); found != arguments.end() && found->is_string()) {
        title = found->get<std::string>();
      }
    }
    return std::make_unique<platform::ui::PageRoute>(new LegalDocumentPage(std::move(document), std::move(title)),
                                                     platform::ui::RouteSettings{.name = kLegalDocumentPageRoute});
  });
}

}  // namespace orvane::map
