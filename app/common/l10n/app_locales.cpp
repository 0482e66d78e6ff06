#include "common/l10n/app_locales.h"

#include <array>
#include <optional>

#include "common/l10n/device_locale.h"
#include "common/l10n/legacy_language_codes.h"

namespace orvane::common::inline l10n {
namespace {

constexpr std::array<AppLocale, 22> kAppLocales{{
    {"ar", "العربية"},
    {"cs", "Čeština"},
    {"de", "Deutsch"},
    {"el", "Ελληνικά"},
    {"en", "English"},
    {"es", "Español"},
    {"fr", "Français"},
    {"he", "עברית"},
    {"hu", "Magyar"},
    {"it", "Italiano"},
    {"ja", "日本語"},
    {"ko", "한국어"},
    {"nb", "Norsk bokmål"},
    {"pl", "Polski"},
    {"pt", "Português"},
    {"ru", "Русский"},
    {"sk", "Slovenčina"},
    {"sv", "Svenska"},
    {"th", "ไทย"},
    {"tr", "Türkçe"},
    {"zh", "简体中文"},
    {"zh_Hant", "繁體中文"},
}};

const AppLocale* appLocaleNamed(std::string_view name) {
  for (const AppLocale& locale : kAppLocales) {
    if (locale.localeName == name) return &locale;
  }
  return nullptr;
}

common::LocaleParts withCanonicalLanguage(common::LocaleParts locale) {
  locale.language = canonicalLanguageCode(locale.language);
  return locale;
}

}  // namespace

std::span<const AppLocale> appLocales() { return kAppLocales; }

std::string underscoreText(const common::LocaleParts& locale) {
  std::string text = locale.language;
  if (locale.script) text += "_" + *locale.script;
  if (locale.region) text += "_" + *locale.region;
  return text;
}

std::string nativeLanguageName(const common::LocaleParts& locale) {
  const std::string text = underscoreText(locale);
  if (const AppLocale* found = appLocaleNamed(text)) return std::string(found->nativeName);
  if (const AppLocale* found = appLocaleNamed(canonicalLanguageCode(locale.language))) {
    return std::string(found->nativeName);
  }
  return text;
}

std::optional<common::LocaleParts> chosenLocaleFromSaved(std::string_view saved) {
  if (appLocaleNamed(saved) == nullptr) return std::nullopt;
  return common::parseLocaleName(saved);
}

common::LocaleParts resolveSupportedLocale(std::span<const common::LocaleParts> preferred) {
  static const std::vector<common::LocaleParts> supported = [] {
    std::vector<common::LocaleParts> parsed;
    for (const AppLocale& locale : kAppLocales) parsed.push_back(common::parseLocaleName(locale.localeName));
    return parsed;
  }();
  const auto firstWhere = [&](auto&& matches) -> std::optional<common::LocaleParts> {
    for (const common::LocaleParts& candidate : supported) {
      if (matches(candidate)) return candidate;
    }
    return std::nullopt;
  };
  for (const common::LocaleParts& given : preferred) {
    const common::LocaleParts wanted = withCanonicalLanguage(given);
    const auto sameLanguage = [&](const common::LocaleParts& c) { return c.language == wanted.language; };
    if (auto exact = firstWhere([&](const common::LocaleParts& c) { return c == wanted; })) return *exact;
    if (wanted.script) {
      if (auto found = firstWhere([&](const common::LocaleParts& c) { return sameLanguage(c) && c.script == wanted.script; })) {
        return *found;
      }
    }
    if (wanted.region) {
      if (auto found = firstWhere([&](const common::LocaleParts& c) { return sameLanguage(c) && c.region == wanted.region; })) {
        return *found;
      }
    }
    if (auto found = firstWhere(sameLanguage)) return *found;
  }
  return supported.front();
}

common::LocaleParts interfaceLocale(const std::optional<common::LocaleParts>& chosen) {
  if (chosen) return *chosen;
  const common::LocaleParts platform = common::parseLocaleName(common::platformLocaleName());
  return resolveSupportedLocale(std::span(&platform, 1));
}

}  // namespace orvane::common::l10n
