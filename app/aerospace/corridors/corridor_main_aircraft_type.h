#pragma once

#include <memory>

#include "aerospace/corridors/core/corridor_aircraft_type.h"

namespace orvane::aerospace {

// The corridor's main aircraft type (countCorridorAircraftType), worked out
// once per corridor object and remembered while the object lives; unknown
// for none. UI thread.
CorridorAircraftType corridorMainAircraftType(const std::shared_ptr<const CorridorResult>& corridor);

}  // namespace orvane::aerospace
