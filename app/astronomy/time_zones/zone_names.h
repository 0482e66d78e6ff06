#pragma once

#include <array>
#include <string_view>

namespace orvane::astro {

// Entries of the zone-name table: "unknown" at index 0, then 418 IANA names.
inline constexpr int kZoneNameCount = 419;
// The zone index that means "the tree found no zone".
inline constexpr int kUnknownZoneIndex = 0;

// The zone-name table that turns the lookup tree's zone indexes into IANA
// names. Constant data, so it needs no building and is safe from any thread.
const std::array<std::string_view, kZoneNameCount>& zoneNames();

// The name at a zone index; throws std::out_of_range outside 0-418.
std::string_view zoneNameAt(int index);

}  // namespace orvane::astro
