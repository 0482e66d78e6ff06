#pragma once

#include <array>
#include <optional>

namespace orvane::planning {

// The three settings an exposure ramp changes.
enum class ExposureControl { shutter, aperture, iso };

using RampingOrder = std::array<ExposureControl, 3>;

inline constexpr int kRampingPriorityCount = 6;

// The order in which a ramp changes the settings, by stored priority index
// 0 to 5; none outside.
std::optional<RampingOrder> rampingOrder(int priority);

}  // namespace orvane::planning
