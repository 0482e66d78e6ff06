#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/l10n/message_override_store.h"
#include "translation/core/translation_catalog_entry.h"

namespace orvane::translation {

// The text the application ships for the entry in `locale`: the English text
// for "en", else the locale's text, or the empty text when it has none.
std::string shippedMessageText(const TranslationCatalogEntry& entry, std::string_view locale);

// The text the application shows now: the user's pending rewrite, else the
// English text for "en", else the locale's text (none when it has none).
std::optional<std::string> shownMessageText(
    const TranslationCatalogEntry& entry, std::string_view locale,
    const common::MessageOverrideStore& store = common::MessageOverrideStore::instance());

}  // namespace orvane::translation
