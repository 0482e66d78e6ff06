#pragma once

#include <string>
#include <string_view>

namespace orvane::common::inline format {

// The number written with an ICU decimal pattern ("0.#": at most one
// decimal, "0.00": exactly two) in the locale's digits and separators; an
// empty locale name is the process's default locale. Where ICU cannot build
// the format (logged), the number in C-locale digits with the pattern's
// largest count of decimals.
std::string formatNumberPattern(std::string_view localeName, std::u16string_view pattern, double value);

}  // namespace orvane::common::format
