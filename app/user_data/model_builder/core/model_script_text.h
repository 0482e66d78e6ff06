#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::user_data {

// A number as model scripts write it: a whole value without a decimal point
// (20, -5); otherwise 3 decimals from a magnitude of 1, else 6, with
// trailing zeros and then a trailing point removed (2.5, 0.0328, 0.333333).
std::string formatModelNumber(double value);

// The millimetres per unit that a line of a model text declares: a header
// "# file units = <unit>", or a line whose first of at least two tokens is
// exactly "unit" or "units" (the second token names the unit; an unknown
// word counts as metres); none for any other line.
std::optional<double> readModelUnitLine(std::string_view line, const std::vector<std::string>& tokens);

// The tokens of a line: its runs of non-blank characters.
std::vector<std::string> modelLineTokens(std::string_view line);

}  // namespace orvane::user_data
