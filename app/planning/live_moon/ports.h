#pragma once

#include <QWidget>
#include <functional>

#include "common/state/core/port_registry.h"

namespace orvane::planning {

// What the live Moon page needs of the home shell: the eclipse row leads to
// the ephemeris page's eclipses. Empty (no home page), the row is not tappable.
struct LiveMoonHomePort {
  // Whether the home page exists now.
  std::function<bool()> homePageExists{};
  // Pops every route above the first, resets the home date-time panel's
  // slider position and scale step to 0, and after the current frame opens
  // the feature "ephemeris.astro.eclipses".
  std::function<void(const QWidget* context)> openEclipses{};
};
inline common::Port<LiveMoonHomePort> liveMoonHomePort{"planning/live_moon/LiveMoonHomePort",
                                                       common::PortNeed::optional};

}  // namespace orvane::planning
