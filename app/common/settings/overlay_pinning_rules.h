#pragma once

#include <array>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace orvane::common::inline settings {

class DisplaySettings;

// One group of the viewfinder's overlay ids, as the overlay lists show them.
struct OverlayGroup {
  std::string_view id;  // "composition", "celestial", "conditions" or "manMade"
  std::span<const std::string_view> overlayIds;
};

// The four overlay groups in list order.
const std::array<OverlayGroup, 4>& overlayGroups();

// Whether the overlay is a plain one: not a focal-length or aspect-ratio frame
// (ids containing "focalFrames" or "aspectRatio") and not "sunMoonRealSize".
bool isPlainOverlay(std::string_view overlayId);

// Whether the overlay may be listed at all: "starTrails", "scales" and
// "allSatellites" only where the view offers them (`available`).
bool overlayAllowedFor(std::string_view overlayId, const std::set<std::string>& available);

// Whether the pinned-overlay list of the AR view (arMode) or the compass shows
// the overlay: never when hidden or not allowed; an overlay the view does not
// offer only when plain (or "sunMoonRealSize" in AR mode); then as pinned in
// that view's set of `settings`.
bool pinnedOverlayListFilter(const DisplaySettings& settings, const std::string& overlayId,
                             const std::set<std::string>& hidden, const std::set<std::string>& available, bool arMode);

}  // namespace orvane::common::settings
