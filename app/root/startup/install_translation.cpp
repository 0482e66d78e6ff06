#include "root/startup/install_translation.h"

#include "root/startup/submit_translation_session.h"
#include "translation/translation_editor_config.h"

namespace orvane::root {

void installTranslationEditor() {
  translation::translationEditorConfigHook() = translation::TranslationEditorConfig{
      {{"viviz", "Orvane Zuzur", "assets/l10n_catalog/viviz"},
       {"cards", "Orvane", "packages/orvane_cards/assets/l10n_catalog/cards"}},
      "assets/l10n_catalog/viviz/usage.json.gz",
      &submitTranslationSession,
  };
}

}  // namespace orvane::root
