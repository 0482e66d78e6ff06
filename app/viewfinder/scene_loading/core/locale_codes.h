#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::viewfinder {

// The language (lower case) and region (upper case, none when absent) of a
// locale, legacy codes replaced by their current ones.
struct LocaleCodes {
  std::string language;
  std::optional<std::string> region;

  friend bool operator==(const LocaleCodes&, const LocaleCodes&) = default;
};

// The codes of a locale name in BCP 47 ("de-AT", "zh-Hant-TW") or POSIX
// ("de_AT.UTF-8@euro") form. A script subtag is skipped; the region is the
// first two-letter or three-digit subtag after the language.
LocaleCodes localeCodesOf(std::string_view name);

}  // namespace orvane::viewfinder
