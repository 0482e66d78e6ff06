#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/l10n/message_lookup.h"

namespace orvane::common::inline l10n {

// One application locale: its underscore text and the name the language
// choice shows for it, in its own language.
struct AppLocale {
  std::string_view localeName;  // "ar" ... "zh", "zh_Hant"
  std::string_view nativeName;  // "العربية" ... "简体中文", "繁體中文"
};

// The 22 application locales in the order of the supported-locale list, whose
// first entry is the last resort of locale resolution.
std::span<const AppLocale> appLocales();

// The locale's underscore text: language, then script, then region, each
// after "_" ("en", "zh_Hant", "pt_BR", "zh_Hant_TW").
std::string underscoreText(const common::LocaleParts& locale);

// The native name of the locale's application locale, by its underscore text
// and then by its canonical language code ("pt_BR" -> "Português"); the
// underscore text itself for a locale outside them ("fi").
std::string nativeLanguageName(const common::LocaleParts& locale);

// The application locale saved under "app_locale" (its underscore text), or
// none for an empty or unknown text, which leaves the platform's locales in
// force.
std::optional<common::LocaleParts> chosenLocaleFromSaved(std::string_view saved);

// The supported locale for the platform's preferred locales, in order of
// preference: the first of them that matches exactly, then by language and
// script, then by language and region, then by language alone (the first
// application locale of that language); "ar" when none matches. Language codes
// are compared in canonical form, so "iw_IL" finds Hebrew.
common::LocaleParts resolveSupportedLocale(std::span<const common::LocaleParts> preferred);

// The locale the interface shows: the chosen one, else the resolution of the
// platform's locale (platformLocaleName).
common::LocaleParts interfaceLocale(const std::optional<common::LocaleParts>& chosen);

}  // namespace orvane::common::l10n
