#pragma once

#include <optional>

#include "common/geo/geo_point.h"

namespace orvane::planning {

// The line from a camera's eye to a target's top.
struct AlignSightLine {
  double bearing = 0;    // initial Vincenty bearing, degrees from north
  double elevation = 0;  // apparent elevation angle of the top, degrees, terrestrial refraction included
  double distance = 0;   // Vincenty distance, metres
};

// The terrestrial refraction coefficient of the standard atmosphere.
inline constexpr double kTerrestrialRefraction = 0.13;
// The Earth's equatorial diameter (WGS-84), metres.
inline constexpr double kEarthDiameterMetres = 12'756'274.0;

// The lift, degrees, that refraction gives a point `distanceMetres` away:
// the coefficient times half the angle the distance subtends at the Earth's
// centre.
double terrestrialRefractionLift(double distanceMetres);

// The sight line from `camera` with its eye `cameraEyeElevation` metres above
// the ellipsoid to `target` with its top at `targetTopElevation`; the
// geometric angle follows the ellipsoid (curvature included).
AlignSightLine alignSightLine(const common::GeoPoint& camera, double cameraEyeElevation,
                              const common::GeoPoint& target, double targetTopElevation);

// The target's vertical place in the frame: `elevation` less the camera's
// `pitch`, when its magnitude is at most `halfVerticalAngle` (all degrees);
// none outside the frame or for values that are not finite.
std::optional<double> verticalOffsetInFrame(double elevation, double pitch, double halfVerticalAngle);

// The camera direction, degrees 0..360, that keeps a target `relativeAim`
// degrees right of the aim when it lies on `bearingToTarget`.
double directionKeepingAim(double bearingToTarget, double relativeAim);

// A window of sky altitudes, degrees: its centre and half its height.
struct AltitudeWindow {
  double altitude = 0;
  double halfHeight = 0;
  friend bool operator==(const AltitudeWindow&, const AltitudeWindow&) = default;
};

// The part of `window` above a terrain horizon at `horizon` degrees: the top
// edge kept, the bottom raised to the horizon; none when the horizon reaches
// the top (or a value is NaN).
std::optional<AltitudeWindow> windowAboveHorizon(AltitudeWindow window, double horizon);

}  // namespace orvane::planning
