#pragma once

namespace orvane::map {

// Owner and marker ids of the marks of a moved server marker.
inline constexpr const char* kOverrideOriginOwner = "parse_override_origin";
inline constexpr const char* kOverrideOriginShaftId = "parse_override_origin_shaft";
inline constexpr const char* kOverrideArrowMarkerId = "pm_override_arrow";
inline constexpr const char* kOverrideOriginMarkerId = "pm_override_origin";

// Removes the marks of a moved server marker from the home map: the two
// markers and the shapes of the owner above.
void clearOverrideOriginMarkers();

}  // namespace orvane::map
