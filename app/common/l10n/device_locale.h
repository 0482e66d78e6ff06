#pragma once

#include <optional>
#include <string>

namespace orvane::common::inline l10n {

// The platform's current locale as a name ("pt_BR", "zh_Hant_TW"). It is the
// process's ICU default locale, which comes from the environment (LC_ALL,
// LANG) unless start-up or a test sets another. The C/POSIX locale names no
// language or region of the user's and counts as "en".
std::string platformLocaleName();

// The two-letter region code of the platform's locale, upper-cased, with the
// retired codes BU, DD, FX, TP, YD, ZR read as MM, DE, FR, TL, YE, CD; none
// when the locale has no region or the region is not two letters ("419").
std::optional<std::string> deviceRegionCode();

}  // namespace orvane::common::l10n
