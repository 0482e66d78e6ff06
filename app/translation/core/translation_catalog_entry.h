#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::translation {

// The id of a catalogue text and of an override: namespace + ":" + key.
std::string translationTextId(std::string_view messageNamespace, std::string_view key);

// One editable text of the translation editor's catalogue, for one locale.
struct TranslationCatalogEntry {
  // Where the text is used ("menu", "home", ... "help", "other"), never empty.
  std::vector<std::string> areas;
  std::string messageNamespace;  // "cards" or "viviz"
  std::string key;
  std::string englishText;
  // The shipped text of the locale; none when the locale has no text for the key.
  std::optional<std::string> localizedText;

  std::string id() const { return translationTextId(messageNamespace, key); }

  friend bool operator==(const TranslationCatalogEntry&, const TranslationCatalogEntry&) = default;
};

}  // namespace orvane::translation
