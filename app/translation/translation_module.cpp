/*
 * Fills the editor's configuration hook with its two catalogues and passes the route registry on
 * to the page routes.
 */
#include "translation/translation_module.h"

#include "translation/translation_editor_config.h"
#include "translation/ui/routes.h"

namespace orvane::translation {

void registerTranslationAreaRoutes(platform::ui::RouteRegistry& registry) {
  translation::registerTranslationRoutes(registry);
}

void registerTranslationModule() {
  // Folders carry no trailing slash, as the reader appends "/en.json.gz" itself.
  translationEditorConfigHook() = TranslationEditorConfig{
      {{"viviz", "Orvane Zuzur", "assets/l10n_catalog/viviz"},
       {"cards", "Orvane", "packages/orvane_cards/assets/l10n_catalog/cards"}},
      "assets/l10n_catalog/viviz/usage.json.gz",
  };
}

}  // namespace orvane::translation
