#include "root/translation/translation_editor_config.h"

namespace orvane::root {

std::optional<TranslationEditorConfig>& translationEditorConfigHook() {
  static std::optional<TranslationEditorConfig> config;
  return config;
}

}  // namespace orvane::root
