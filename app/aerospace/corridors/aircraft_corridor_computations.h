#pragma once

namespace orvane::aerospace {

class AircraftCorridorController;

// Installs the corridor layer's computations in the controller's publisher:
// drawSection, buildCorridorGeometry, placeCorridorLabels with an observer
// and declutterCorridorMarkers.
void installCorridorComputations(AircraftCorridorController& controller);

}  // namespace orvane::aerospace
