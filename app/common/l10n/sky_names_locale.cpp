#include "common/l10n/sky_names_locale.h"

#include <unicode/locid.h>

namespace orvane::common::inline l10n {

std::string skyNamesLocale(std::string_view localeName) {
  // The canonical form replaces deprecated codes ("iw" by "he", "in" by "id",
  // region "BU" by "MM"), so names from older platforms find the same tables.
  const icu::Locale locale = icu::Locale::createCanonical(std::string(localeName).c_str());
  const std::string language = locale.getLanguage();
  if (language == "nb") return "no";
  if (language == "zh") {
    const std::string_view script = locale.getScript();
    const std::string_view region = locale.getCountry();
    if (script == "Hant" || region == "TW" || region == "HK" || region == "MO") return "zh_Hant";
  }
  return language;
}

}  // namespace orvane::common::l10n
