/*
 * Describes the shadow as it lies on the Moon's disc for a given time and place, in units of the
 * Moon's radius, and derives how bright the Moon should look. The engine's shadow sizes and the
 * direction of the shadow axis on the observer's sky are combined into one value, which is empty
 * when the Moon is outside the penumbra. Brightness and extra turning work on that value alone,
 * without the engine.
 */
#include "planning/eclipse_catalogue/core/viviz_shadow_on_moon.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/horizontal_frame.h"
#include "astronomy/engine/lunar_theory.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/rotation_matrix.h"
#include "astronomy/engine/viviz_orientation.h"
#include "base/angle_math.h"
#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"

namespace orvane::planning {
namespace {

constexpr double kUndefinedDirection = 270.0;
// The two weights add up to 0.95, so a Moon fully inside both shadows lands on the floor of 0.05.
constexpr double kPenumbralWeight = 0.78;
constexpr double kUmbralWeight = 0.17;
constexpr double kDarkestMoon = 0.05;

}  // namespace

std::optional<VivizShadowOnMoon> vivizShadowOnMoonAt(const base::ZonedDateTime& time, double moonAltitude,
                                                     double moonAzimuth, double latitude, double longitude) {
  const astro::AstroTime t = astro::toAstroTime(time);
  const astro::ShadowInfo shadow = astro::vivizShadow(t);
  // Checking here as well as in vivizShadowOnMoonOf avoids the direction calculation when there is
  // no shadow to draw.
  if (shadow.axisDistance >= shadow.penumbraRadius + kMoonRadiusKm) return std::nullopt;
  return vivizShadowOnMoonOf(shadow.axisDistance, shadow.umbraRadius, shadow.penumbraRadius,
                             astro::parallacticAngleOffset(moonAltitude, moonAzimuth, latitude),
                             shadowDirectionAngle(t, latitude, longitude));
}

std::optional<VivizShadowOnMoon> vivizShadowOnMoonOf(double axisDistanceKm, double umbraRadiusKm,
                                                     double penumbraRadiusKm, double rotation, double shadowAngle) {
  if (axisDistanceKm >= penumbraRadiusKm + kMoonRadiusKm) return std::nullopt;
  // Dividing by the Moon's radius makes the disc a unit circle, which vivizShadowBrightness relies
  // on when it adds 1.0 for the Moon.
  return VivizShadowOnMoon{.axisDistance = axisDistanceKm / kMoonRadiusKm,
                           .penumbraRadius = penumbraRadiusKm / kMoonRadiusKm,
                           .umbraRadius = umbraRadiusKm / kMoonRadiusKm,
                           .rotation = rotation,
                           .shadowAngle = shadowAngle};
}

double shadowDirectionAngle(const astro::AstroTime& time, double latitude, double longitude) {
  const astro::Observer observer{latitude, longitude, 0.0};
  const astro::AstroVector sun = astro::geoVector(astro::Body::Sun, time, astro::Aberration::Corrected);
  const astro::AstroVector moon = astro::geoMoon(time);
  const astro::AstroVector antiSun = astro::negateVector(sun);
  // The point of the shadow axis beside the Moon: the Moon projected on the anti-solar line.
  const astro::AstroVector axisPoint =
      astro::scaleVector(antiSun, astro::dotProduct(antiSun, moon) / astro::dotProduct(antiSun, antiSun));
  const astro::AstroVector site = astro::observerVectorJ2000(time, observer);
  const astro::RotationMatrix toHorizon = astro::combineRotations(
      astro::rotationJ2000ToOfDate(time), astro::rotationOfDateToHorizontal(time, observer));
  const auto [alt1, az1] = astro::horizontalOfRelativeVector(moon, site, toHorizon, time);
  const auto [alt2, az2] = astro::horizontalOfRelativeVector(axisPoint, site, toHorizon, time);
  // Wrapping keeps a step across north small: azimuths 359 and 1 differ by 2, not -358. The cosine
  // then turns azimuth into distance on the sky, so those 2 degrees count as 1 at altitude 60.
  const double east = wrapDegrees180(az2 - az1) * base::cosDegrees(alt1);
  const double north = alt2 - alt1;
  // When the Moon sits on the axis there is no direction to measure, and atan2 would only return
  // rounding noise.
  if (std::fabs(east) < 1e-12 && std::fabs(north) < 1e-12) return kUndefinedDirection;
  // The angle is 0 towards the zenith and grows with azimuth: east 1, north 0 gives 90, and east
  // -1, north 0 gives 270.
  return base::normalizeDegrees(std::atan2(east, north) * base::kRadiansToDegrees + 360.0);
}

double vivizShadowBrightness(const std::optional<VivizShadowOnMoon>& shadow) {
  if (!shadow) return 1.0;
  // Cover is the share of the Moon's diameter inside the circle, 0 at first touch and 1 when
  // wholly inside. With radii 2.6 and 4.7 and an axis distance of 2.6, umbral cover is 0.5,
  // penumbral cover is capped at 1, and brightness is 1 - 0.78 - 0.085 = 0.135.
  const double umbralCover = std::clamp((shadow->umbraRadius + 1.0 - shadow->axisDistance) / 2.0, 0.0, 1.0);
  const double penumbralCover = std::clamp((shadow->penumbraRadius + 1.0 - shadow->axisDistance) / 2.0, 0.0, 1.0);
  return std::clamp(1.0 - kPenumbralWeight * penumbralCover - kUmbralWeight * umbralCover, kDarkestMoon, 1.0);
}

VivizShadowOnMoon rotatedBy(const VivizShadowOnMoon& shadow, double degrees) {
  VivizShadowOnMoon turned = shadow;
  // Only the shadow's direction turns, and the sum is not normalised: 350 plus 20 stays 370.
  turned.shadowAngle += degrees;
  return turned;
}

double wrapDegrees180(double x) { return base::angleDiffDeg(x, 0.0); }

}  // namespace orvane::planning
