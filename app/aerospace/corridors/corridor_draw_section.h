#pragma once

#include <cstddef>
#include <memory>

#include "aerospace/corridors/core/corridor_draw_request.h"

namespace orvane::aerospace {

class AircraftCorridorController;

// Section `index` of effective path `path` of a displayed corridor as the map
// draws it: a copy without observations, shown when it passes the
// controller's band and rotorcraft filters and its highlight flag is set (a
// corridor without stored flags is highlighted everywhere, a flag beyond the
// stored ones is not).
CorridorDrawSection drawSection(const AircraftCorridorController& controller,
                                const std::shared_ptr<const CorridorResult>& corridor, std::size_t path,
                                std::size_t index, const CorridorSection& section);

}  // namespace orvane::aerospace
