#pragma once

#include <cstdint>
#include <optional>

namespace orvane::map {

// Where the rocket is at the planning time: its ground point (degrees) and altitude (km).
struct RocketGroundState {
  double latitude = 0;
  double longitude = 0;
  double altitudeKm = 0;
};

// Publishes the dashed ring from which the current rocket stands 15° above
// the horizon as the shapes of its overlay owner, in `colour` (0xAARRGGBB);
// removes them without a rocket or while it is 2 km up or lower.
void updateFifteenDegreeRing(const std::optional<RocketGroundState>& rocket, std::uint32_t colour);

}  // namespace orvane::map
