/*
 * Works out how the lunar disc is turned on screen and from where the Sun lights it. The Moon's
 * place in the sky and its libration give an orientation, which can be turned further and then
 * carries the Sun's direction back into the Moon's frame. The results are plain values without
 * shared state.
 */
#include "planning/live_moon/core/lunar_disc_orientation.h"

#include <cmath>

#include "base/angle_math.h"

namespace orvane::planning {

LunarDiscOrientation newDiscOrientation(const TopocentricLibration& libration, double rotation) {
  // Wraps the angle, so 270 is stored as −90.
  return {base::angleDiffDeg(rotation, 0.0), libration.longitude, libration.latitude, -base::sinDegrees(libration.longitude),
          base::sinDegrees(libration.latitude)};
}

LunarDiscOrientation rotateDiscOrientation(const LunarDiscOrientation& orientation, double extraDegrees) {
  LunarDiscOrientation turned = orientation;
  // Only the rotation changes, and it is wrapped again: 170 + 30 becomes −160.
  turned.rotation = base::angleDiffDeg(orientation.rotation + extraDegrees, 0.0);
  return turned;
}

LunarDiscOrientation lunarDiscOrientation(const TopocentricLibration& libration, double moonAltitude,
                                          double moonAzimuth, double latitude) {
  // atan2 keeps the quadrant. A Moon on the horizon due east at latitude 45 gives q = 45, so
  // celestial north leans 45° left of the zenith.
  const double q = std::atan2(base::sinDegrees(moonAzimuth) * base::cosDegrees(latitude),
                              base::cosDegrees(moonAltitude) * base::sinDegrees(latitude) -
                                  base::sinDegrees(moonAltitude) * base::cosDegrees(latitude) *
                                      base::cosDegrees(moonAzimuth)) *
                   base::kRadiansToDegrees;
  return newDiscOrientation(libration, -q - libration.axisPositionAngle);
}

MoonFrameVector sunDirectionOnMoon(const LunarDiscOrientation& orientation, double phaseAngle,
                                   double brightLimbAngle, double cosRotation, double sinRotation) {
  // θ − ρ through the angle-difference identities, so the passed cos ρ and sin ρ are used as given.
  const double theta = brightLimbAngle + 90.0;
  const double sinTheta = base::sinDegrees(theta);
  const double cosTheta = base::cosDegrees(theta);
  // The absolute value leaves the lit side to the bright-limb angle alone, also for phase angles
  // above 180.
  const double s = std::abs(base::sinDegrees(phaseAngle));
  const double x = s * (sinTheta * cosRotation - cosTheta * sinRotation);
  const double y = s * (cosTheta * cosRotation + sinTheta * sinRotation);
  const double z = base::cosDegrees(phaseAngle);
  const double sinL = base::sinDegrees(orientation.librationLongitude);
  const double cosL = base::cosDegrees(orientation.librationLongitude);
  const double sinB = base::sinDegrees(orientation.librationLatitude);
  const double cosB = base::cosDegrees(orientation.librationLatitude);
  // Undoes the libration turns of projectLandmark in reverse order. At full Moon the Sun thus
  // stands over the point at the disc centre.
  const double r = -sinB * y + cosB * z;
  const MoonFrameVector turned{cosL * x + sinL * r, cosB * y + sinB * z, -sinL * x + cosL * r};
  const double length = std::sqrt(turned.x * turned.x + turned.y * turned.y + turned.z * turned.z);
  // A true cosine and sine pair gives length 1; the check avoids dividing by nearly zero for other
  // input.
  if (length < 1e-9) return {0, 0, 1};
  return {turned.x / length, turned.y / length, turned.z / length};
}

}  // namespace orvane::planning
