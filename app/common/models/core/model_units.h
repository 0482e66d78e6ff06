#pragma once

#include <optional>
#include <string_view>

namespace orvane::common::inline models {

// The millimetres of a unit word of model texts: mm 1, cm 10, m 1000, in
// 25.4, ft 304.8, yd 914.4, with their long English spellings (letter case
// ignored) and Chinese words; any other word counts as metres (1000).
double modelUnitToMillimetres(std::string_view unit);

// The millimetres of the unit a header line "# file units = <unit>" names
// (the line may be wrapped in "**"; "file" and "units" in any letter case,
// "单位" for units), or none for any other line.
std::optional<double> parseModelFileUnitsHeader(std::string_view line);

}  // namespace orvane::common::models
