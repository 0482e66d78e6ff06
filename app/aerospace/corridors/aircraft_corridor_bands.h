#pragma once

#include <optional>
#include <set>
#include <string_view>

#include "aerospace/corridors/aircraft_corridor_layer.h"

namespace orvane::aerospace {

// The preference of the corridor bands shown: their names in the set's order.
inline constexpr const char* kCorridorVisibleBandsKey = "aircraft_corridors_visible_bands";

// "nearGround", "lowerAirspace", "upperAirspace", "cruise" (and "any").
std::string_view corridorBandName(CorridorAltitudeBand band);
std::optional<CorridorAltitudeBand> corridorBandFromName(std::string_view name);

// A band chip of the map legend: any shows all four bands, or none when all
// four were shown; another band is shown or hidden. The layer redraws and
// the shown bands are stored.
void toggleCorridorBand(AircraftCorridorLayer& layer, CorridorAltitudeBand band);

// The stored shown bands ("any" and unknown names ignored); all four when
// nothing is stored.
std::set<CorridorAltitudeBand> storedCorridorBands();

}  // namespace orvane::aerospace
