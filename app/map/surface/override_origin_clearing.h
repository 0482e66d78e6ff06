#pragma once

namespace orvane::map {

// Removes the marks of a moved server marker from the home map: the markers
// "pm_override_arrow" and "pm_override_origin" and the shapes of the owner
// "parse_override_origin".
void clearOverrideOriginMarkers();

}  // namespace orvane::map
