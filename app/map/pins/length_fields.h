#pragma once

#include <optional>
#include <string>

namespace orvane::map {

// Whether the length fields show feet (the unit system is US).
bool lengthFieldsUseFeet();

// A length for a text field: in display units (feet in US units) with exactly two decimals.
std::string formatLengthForField(double metres);

// A length field's text, trimmed, as metres (divided by 3.280839895 in US
// units); none for text that is not a finite number.
std::optional<double> parseLengthField(const std::string& text);

}  // namespace orvane::map
