#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::planning::ephemeris {

// Where a pass's highest elevation falls: below 15°, 15° to below 30°, 30° to
// below 60°, 60° and more.
enum class PassAltitudeBand { low, medium, high, veryHigh };

// The band's stored name ("low", "medium", "high", "veryHigh").
std::string_view passAltitudeBandName(PassAltitudeBand band);
// The band of a highest elevation in degrees.
PassAltitudeBand passAltitudeBandOf(double highestElevation);
// The bands of the stored names in member order; all four when there is no
// list, it is empty, or it names no band.
std::vector<PassAltitudeBand> parsePassAltitudeBands(const std::optional<std::vector<std::string>>& names);

}  // namespace orvane::planning::ephemeris
