/*
 * Picks the text of a catalogue entry for a locale, either as shipped or as currently shown with
 * the user's override on top.
 */
#include "translation/translation_shown_text.h"

namespace orvane::translation {

std::string shippedMessageText(const TranslationCatalogEntry& entry, std::string_view locale) {
  if (locale == "en") return entry.englishText;
  return entry.localizedText.value_or(std::string());
}

std::optional<std::string> shownMessageText(const TranslationCatalogEntry& entry, std::string_view locale,
                                            const common::MessageOverrideStore& store) {
  // An override that is an empty text still wins, since only a missing one falls through.
  if (auto text = store.overrideTextFor(entry.messageNamespace, locale, entry.key)) return text;
  if (locale == "en") return entry.englishText;
  return entry.localizedText;
}

}  // namespace orvane::translation
