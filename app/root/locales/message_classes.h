#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "common/l10n/app_localizations.h"
#include "common/l10n/message_lookup.h"

namespace orvane::root {

// A locale for which the message catalogues have no class.
class UnsupportedLocaleError : public std::invalid_argument {
 public:
  enum class Kind { unsupportedLocale };

  explicit UnsupportedLocaleError(const std::string& localeText);

  Kind kind() const noexcept { return Kind::unsupportedLocale; }
};

// The generated "viviz" messages for a locale: the traditional Chinese class
// for language zh (in canonical form) with script Hant, else the class of the
// canonical language alone, script and region ignored ("pt_BR" -> "pt",
// "zh_TW" -> "zh", "iw" -> "he"). Throws UnsupportedLocaleError for a language
// outside the 22 application locales.
std::shared_ptr<const common::AppLocalizations> lookupAppLocalizations(const common::LocaleParts& locale);

// The generated "cards" messages for a locale, chosen as lookupAppLocalizations
// chooses.
std::shared_ptr<const common::AppLocalizations> lookupCardMessages(const common::LocaleParts& locale);

}  // namespace orvane::root
