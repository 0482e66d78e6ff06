#pragma once

#include "aerospace/corridors/core/corridor_records.h"

namespace orvane::aerospace {

// The kind of aircraft a flight was, or that mostly uses a corridor, in this
// order.
enum class CorridorAircraftType { small, larger, rotorcraft, unknown };

// The kind of aircraft a flight was, as the observation's two flags tell it:
// rotorcraft when its rotorcraft flag is true, else small when its small flag
// is true, else larger when that flag is false, else unknown.
CorridorAircraftType corridorFlightCategory(const CorridorObservation& observation);

// The category with the most flights through the corridor's sections. Each
// flight counts once, under its last known category (a known category
// replaces an earlier one, unknown never replaces anything); unknown flights
// are not counted. A tie goes to the category counted first, in the order in
// which the flights were first seen; unknown without any counted flight.
CorridorAircraftType countCorridorAircraftType(const CorridorResult& corridor);

}  // namespace orvane::aerospace
