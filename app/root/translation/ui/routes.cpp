#include "root/translation/ui/routes.h"

#include <memory>

#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "root/translation/ui/translation_editor_page.h"

namespace orvane::root {

void registerTranslationRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kTranslationEditorRouteName, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new TranslationEditorPage());
  });
}

}  // namespace orvane::root
