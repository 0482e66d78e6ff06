#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::weather {

// Reading helpers shared by the space-weather product parsers (which split
// their texts with base::splitAtLineFeeds). Every reader answers none for text
// it cannot read; none of them throws.

// Without leading and trailing ASCII white space.
std::string_view trimSpace(std::string_view text);
// The trimmed text split at every run of white space; empty for a blank text.
std::vector<std::string_view> splitAtWhiteSpace(std::string_view text);

// An optional sign and digits; none for anything else or out of int range.
std::optional<int> lenientInt(std::string_view text);
// A decimal number in the usual forms ("2.33", "-1", "+.5", "1e2"); none for
// anything else, and for NaN and infinities.
std::optional<double> lenientDouble(std::string_view text);

// The month (1-12) of a month name by its first three letters, any case.
std::optional<int> monthFromName(std::string_view text);

}  // namespace orvane::weather
