#pragma once

class QWidget;

namespace orvane::map {

// Shows `metres` around the camera pin on the home map: centred on the pin,
// at the zoom where the shorter side of `context`'s window spans three times
// the distance (held to 1..21), without animation. Nothing happens without a
// camera pin, for a distance that is not finite and above 0, or without a
// window size.
void zoomMapToDistance(const QWidget* context, double metres);

}  // namespace orvane::map
