#pragma once

#include <string_view>

namespace orvane::base {

// `text` (UTF-8) without leading and trailing white space: ASCII blanks and
// line breaks, and the Unicode spaces U+0085, U+00A0, U+1680, U+2000..U+200A,
// U+2028, U+2029, U+202F, U+205F, U+3000 and U+FEFF.
std::string_view trimmedText(std::string_view text);

// `text` without trailing white space (the same characters as trimmedText).
std::string_view trimmedTextEnd(std::string_view text);

}  // namespace orvane::base
