#pragma once

#include <functional>
#include <optional>

#include "common/state/core/port_registry.h"

namespace orvane::viewfinder {

// The skyglow of the planning place, which belongs to the skyglow feature:
// the overall glow (0..1) of the dome loaded for the place, none while no
// dome is loaded, and the skyglow level (0..1) of the place's artificial sky
// brightness. Optional: left empty, the night scene has no skyglow.
struct SceneSkyglowPort {
  std::function<std::optional<double>()> loadedOverallGlow{};
  std::function<double()> placeSkyglowLevel{};
};
inline common::Port<SceneSkyglowPort> sceneSkyglowPort{"viewfinder/scene/SceneSkyglowPort", common::PortNeed::optional};

}  // namespace orvane::viewfinder
