#pragma once

namespace orvane::planning {

// What the home map's pins ask of the plans: whether the camera pin stands
// on a camera marker, and a new scene pin's height and ground from the
// structure markers and saved elevations, with the rooftop offer.
void registerMapPins();

}  // namespace orvane::planning
