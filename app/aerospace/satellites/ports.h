#pragma once

#include <functional>

#include "common/state/core/port_registry.h"

namespace orvane::aerospace {

// What the satellite cards and the live satellite layer need of the home
// shell. Empty (no home page), a card shown on its own does not follow the
// planning place and time, and a highlighted pass leaves the time slider alone.
struct SatelliteHomePort {
  // Whether the home page exists now.
  std::function<bool()> homePageExists{};
  // Sets the date-time panel's time-scale step.
  std::function<void(double step)> setTimeScaleStep{};
};
inline common::Port<SatelliteHomePort> satelliteHomePort{"aerospace/satellites/SatelliteHomePort",
                                                         common::PortNeed::optional};

}  // namespace orvane::aerospace
