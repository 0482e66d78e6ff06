/*
 * Holds the process's one editor configuration, which stays empty until something assigns it.
 */
#include "translation/translation_editor_config.h"

namespace orvane::translation {

std::optional<TranslationEditorConfig>& translationEditorConfigHook() {
  static std::optional<TranslationEditorConfig> config;
  return config;
}

}  // namespace orvane::translation
