#pragma once

#include <optional>
#include <string_view>

namespace orvane::user_data {

// The length units a model text may name.

// Millimetres of a unit word: mm 1, cm 10, m 1000, in 25.4, ft 304.8,
// yd 914.4, with their English long spellings (any case) and Chinese
// spellings; any other word 1000 (metres).
double modelUnitToMillimetres(std::string_view word);

// The millimetres of the unit a header line "# file units = <word>" names
// (the line may be wrapped in "**"; "file" and "units" in any case, "单位"
// for units); none for any other line.
std::optional<double> parseModelFileUnitsHeader(std::string_view line);

}  // namespace orvane::user_data
