#pragma once

#include <optional>
#include <string_view>

#include "aerospace/corridors/core/corridor_altitude_band.h"

namespace orvane::aerospace {

class AircraftCorridorController;

// The preference of the corridor bands shown: their names in the set's order.
inline constexpr const char* kCorridorVisibleBandsKey = "aircraft_corridors_visible_bands";
inline constexpr const char* kCorridorShowRotorcraftKey = "aircraft_corridors_show_rotorcraft";

// "nearGround", "lowerAirspace", "upperAirspace", "cruise" (and "any").
std::string_view corridorBandName(CorridorAltitudeBand band);
std::optional<CorridorAltitudeBand> corridorBandFromName(std::string_view name);

// A band chip of the map legend: any shows all four bands (in declaration
// order), or none when all four were shown; another band is hidden when
// shown, else added at the end. The controller redraws and notifies, and the
// shown bands are stored by name in set order.
void toggleCorridorBand(AircraftCorridorController& controller, CorridorAltitudeBand band);

}  // namespace orvane::aerospace
