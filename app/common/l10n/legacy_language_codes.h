#pragma once

#include <string>
#include <string_view>

namespace orvane::common::inline l10n {

// The language code in canonical form: a deprecated language subtag of the
// IANA Language Subtag Registry becomes its preferred value ("iw" -> "he",
// "in" -> "id", "aam" -> "aas"); any other code stands for itself.
std::string canonicalLanguageCode(std::string_view language);

}  // namespace orvane::common::l10n
