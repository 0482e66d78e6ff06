#pragma once

namespace orvane::planning::ephemeris {

// The transit preview follows the map's live aircraft switch.
void registerTransitPreview();

}  // namespace orvane::planning::ephemeris
