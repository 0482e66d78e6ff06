#pragma once

#include <string>
#include <string_view>

namespace orvane::common::inline l10n {

// The key of the sky-name tables for a locale name ("en_US", "zh_Hant_TW",
// "nb-NO"): the language in its canonical form (deprecated codes replaced:
// "iw" gives "he", "in" gives "id", "ji" gives "yi"), "no" for Norwegian
// Bokmål, "zh_Hant" for Chinese in the traditional script or of Taiwan, Hong
// Kong or Macau.
std::string skyNamesLocale(std::string_view localeName);

}  // namespace orvane::common::l10n
