#include "common/l10n/sky_names_locale.h"

#include <unicode/locid.h>

#include <algorithm>
#include <cctype>

namespace orvane::common::inline l10n {

std::string skyNamesLocale(std::string_view localeName) {
  const icu::Locale locale(std::string(localeName).c_str());
  std::string language = locale.getLanguage();
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (language == "he") return "iw";
  if (language == "id") return "in";
  if (language == "yi") return "ji";
  if (language == "nb") return "no";
  if (language == "zh") {
    const std::string_view script = locale.getScript();
    const std::string_view region = locale.getCountry();
    if (script == "Hant" || region == "TW" || region == "HK" || region == "MO") return "zh_Hant";
  }
  return language;
}

}  // namespace orvane::common::l10n
