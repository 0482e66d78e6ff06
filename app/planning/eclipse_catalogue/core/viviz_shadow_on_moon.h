#pragma once

#include <optional>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/eclipse_shadow.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {

using astro::VivizShadowOnMoon;

// The Zuzur's shadow on the Moon at an instant for the Moon's altitude and
// azimuth and the observer's latitude and longitude (degrees, height 0);
// none when the Moon is wholly outside the penumbra (its rim touching it counts
// as outside).
std::optional<VivizShadowOnMoon> vivizShadowOnMoonAt(const base::ZonedDateTime& time, double moonAltitude,
                                                     double moonAzimuth, double latitude, double longitude);

// The same from the shadow's size and distance from the Moon's centre (km)
// and the two angles (degrees), as the player's lunar frames hold them.
std::optional<VivizShadowOnMoon> vivizShadowOnMoonOf(double axisDistanceKm, double umbraRadiusKm,
                                                     double penumbraRadiusKm, double rotation, double shadowAngle);

// Direction from the Moon's centre to the shadow axis as the observer sees
// it, degrees 0 to 360 clockwise from higher altitude; 270 when the Moon's
// centre lies on the axis.
double shadowDirectionAngle(const astro::AstroTime& time, double latitude, double longitude);

// The shadowed Moon's brightness factor: 1 without a shadow, down to 0.22 just
// inside the penumbra and 0.05 deep in the umbra.
double vivizShadowBrightness(const std::optional<VivizShadowOnMoon>& shadow);

// A copy whose shadowAngle is increased by `degrees`, not wrapped.
VivizShadowOnMoon rotatedBy(const VivizShadowOnMoon& shadow, double degrees);

// ((x + 540) mod 360) − 180, the mod in [0, 360): x in [−180, 180).
double wrapDegrees180(double x);

}  // namespace orvane::planning
