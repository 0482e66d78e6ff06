#pragma once

#include <optional>

namespace orvane::map {

// Setters of the virtual camera at the camera pin: each publishes the value
// in the home-map camera state and stores it under its preference key.

// The camera height above the surface (metres) and the surface height: the
// given one (never below 0); without one, the current one when the height
// is unchanged, else 0. A folded map legend unfolds when the tripod height
// (height minus surface) changes and becomes unusual.
void setCameraHeight(double heightM, std::optional<double> surfaceHeightM = std::nullopt);

// The camera's aim azimuth, degrees, brought into 0 to under 360.
void setCameraDirectionDeg(double azimuthDeg);

// The lens focal length, millimetres, clamped to 4 to 3000; a value that is
// not finite is ignored.
void setCameraFocalMm(double focalMm);

}  // namespace orvane::map
