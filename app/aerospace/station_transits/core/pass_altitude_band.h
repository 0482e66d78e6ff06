#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::aerospace {

// Where a pass's peak elevation falls, in filter order: below 15 degrees,
// 15 to below 30, 30 to below 60, 60 and more.
enum class PassAltitudeBand { low, medium, high, veryHigh };

inline constexpr PassAltitudeBand kPassAltitudeBands[] = {PassAltitudeBand::low, PassAltitudeBand::medium,
                                                          PassAltitudeBand::high, PassAltitudeBand::veryHigh};

// The member's stored name: "low", "medium", "high", "veryHigh".
std::string_view passAltitudeBandName(PassAltitudeBand band);

// The band that holds a peak elevation (degrees); none for NaN.
std::optional<PassAltitudeBand> passAltitudeBandOf(double peakElevationDeg);

// Whether the band holds the peak elevation (degrees); NaN is in no band.
bool passInAltitudeBand(PassAltitudeBand band, double peakElevationDeg);

// All four bands.
std::set<PassAltitudeBand> allPassAltitudeBands();

// The stored altitude filter: the list, or else the older single-string form;
// the bands whose names are listed, unless the list is absent, empty, holds
// "all" or names no band: then all four.
std::set<PassAltitudeBand> parsePassAltitudeFilter(const std::optional<std::vector<std::string>>& stored,
                                                   const std::optional<std::string>& legacy);

// The stored names of a set, in member order.
std::vector<std::string> passAltitudeBandNames(const std::set<PassAltitudeBand>& bands);

}  // namespace orvane::aerospace
