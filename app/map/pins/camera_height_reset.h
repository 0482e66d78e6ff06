#pragma once

class QWidget;

namespace orvane::map {

// The usual tripod height: 1.524 m (5 ft) under US units, else 1.5 m.
double usualTripodHeightM();

// Puts the camera the usual tripod height above its surface (the surface
// kept) and says so in a short message under `context`.
void resetCameraHeight(const QWidget* context);

}  // namespace orvane::map
