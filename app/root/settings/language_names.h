#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "common/l10n/message_lookup.h"

class QWidget;

namespace orvane::root {

// The key of a locale in the tables of language names: its underscore text
// when that is an application locale ("zh_Hant"), else its language code in
// canonical form ("pt_BR" -> "pt", "iw" -> "he").
std::string languageTableKey(const common::LocaleParts& locale);

// The name of the language `languageKey` in the interface language
// `uiLanguageKey` (both table keys); the English names for an interface
// language without a row; none for a language the rows do not name.
std::optional<std::string> languageNameIn(std::string_view uiLanguageKey, std::string_view languageKey);

// The name of `locale`'s language in the interface language `uiLocale`
// (languageNameIn of their table keys): German for "de" in an English
// interface, "Englisch" for "en" in a German one.
std::optional<std::string> languageNameInUiLanguage(const common::LocaleParts& uiLocale,
                                                    const common::LocaleParts& locale);

// A catalogue code in the interface language of `context` ("zh-Hant" is
// looked up as "zh_Hant"), else in its own language, else as written.
QString languageDisplayName(const QWidget* context, const std::string& code);

}  // namespace orvane::root
