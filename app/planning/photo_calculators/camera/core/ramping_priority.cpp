/*
 * Looks up one of the six orders of shutter, aperture and ISO by its stored index.
 */
#include "planning/photo_calculators/camera/core/ramping_priority.h"

namespace orvane::planning {

std::optional<RampingOrder> rampingOrder(int priority) {
  using C = ExposureControl;
  static constexpr std::array<RampingOrder, kRampingPriorityCount> kOrders = {{
      {C::shutter, C::aperture, C::iso},
      {C::shutter, C::iso, C::aperture},
      {C::aperture, C::shutter, C::iso},
      {C::aperture, C::iso, C::shutter},
      {C::iso, C::aperture, C::shutter},
      {C::iso, C::shutter, C::aperture},
  }};
  // Checked before the cast below, which would turn a negative index into a huge std::size_t.
  if (priority < 0 || priority >= kRampingPriorityCount) return std::nullopt;
  return kOrders[static_cast<std::size_t>(priority)];
}

}  // namespace orvane::planning
