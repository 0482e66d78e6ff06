#include "root/startup/install_translation.h"

#include "root/translation/translation_editor_config.h"
#include "root/translation/ui/submit_translation_session.h"

namespace orvane::root {

void installTranslationEditor() {
  translationEditorConfigHook() = TranslationEditorConfig{
      {{"viviz", "Orvane Zuzur", "assets/l10n_catalog/viviz"},
       {"cards", "Orvane", "packages/orvane_cards/assets/l10n_catalog/cards"}},
      "assets/l10n_catalog/viviz/usage.json.gz",
      &submitTranslationSession,
  };
}

}  // namespace orvane::root
