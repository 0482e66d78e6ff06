#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::planning {

// A typed duration's text: empty for a non-finite value, whole numbers
// without decimals, else two decimals with trailing zeros and point removed
// (1.5 gives "1.5", 0.025 gives "0.03").
std::string formatEntryNumber(double value);

// The trimmed text read whole as a number; none when it is not one.
std::optional<double> parseEntryNumber(std::string_view text);

// The unit a value opens in: the last of `factors` (ascending) not above
// `current`, the first when none is; -1 for no units.
int initialEntryUnit(const std::vector<double>& factors, double current);

// The text that keeps a typed duration when its unit's factor changes from
// `fromFactor` to `toFactor`; none when the text is not a number.
std::optional<std::string> convertEntryText(std::string_view text, double fromFactor, double toFactor);

// The committed text in base units: the number times the factor; none for
// text that is not a number, 0 or negative.
std::optional<double> committedEntryValue(std::string_view text, double factor);

}  // namespace orvane::planning
