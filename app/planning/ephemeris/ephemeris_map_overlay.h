#pragma once

namespace orvane::planning {

// The map overlays whose switching off ends the aerospace tool that draws on them.
enum class EphemerisMapOverlay { satellites, rockets };

// Closes the active tool when it belongs to `overlay` (the rocket launches
// for rockets, the station passes and transits for satellites): runs the
// header's close action when one is set and clears the active tool.
// Otherwise nothing happens.
void closeToolForMapOverlay(EphemerisMapOverlay overlay);

}  // namespace orvane::planning
