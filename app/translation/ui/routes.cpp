/*
 * Binds the translation editor's route name to a factory that makes a new page and page route per
 * call and ignores the JSON arguments.
 */
#include "translation/ui/routes.h"

#include <memory>

#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "translation/ui/translation_editor_page.h"

namespace orvane::translation {

void registerTranslationRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kTranslationEditorRouteName, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new TranslationEditorPage());
  });
}

}  // namespace orvane::translation
