#pragma once

#include <functional>

#include "common/state/core/port_registry.h"

namespace orvane::aerospace {

// What the satellite cards need of the home shell. Empty (no home page), a
// card shown on its own does not follow the planning place and time.
struct SatelliteHomePort {
  // Whether the home page exists now.
  std::function<bool()> homePageExists{};
};
inline common::Port<SatelliteHomePort> satelliteHomePort{"aerospace/satellites/SatelliteHomePort",
                                                         common::PortNeed::optional};

}  // namespace orvane::aerospace
