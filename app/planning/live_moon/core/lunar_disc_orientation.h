#pragma once

#include "planning/live_moon/core/topocentric_libration.h"

namespace orvane::planning {

// How the lunar disc is drawn for one observer: the on-screen angle of the
// lunar north pole (degrees [−180, 180), clockwise from up with the zenith
// up), the libration angles, −sin(longitude libration) and sin(latitude libration).
struct LunarDiscOrientation {
  double rotation = 0;
  double librationLongitude = 0;
  double librationLatitude = 0;
  double negSinLongitude = 0;
  double sinLatitude = 0;
};

LunarDiscOrientation newDiscOrientation(const TopocentricLibration& libration, double rotation);

// A copy turned by extraDegrees more (the camera roll of a viewfinder).
LunarDiscOrientation rotateDiscOrientation(const LunarDiscOrientation& orientation, double extraDegrees);

// The orientation for the Moon at an altitude and azimuth (degrees) seen from
// a latitude: the parallactic angle turns the celestial north into the zenith.
LunarDiscOrientation lunarDiscOrientation(const TopocentricLibration& libration, double moonAltitude,
                                          double moonAzimuth, double latitude);

// A direction in the Moon's frame (x east, y north, z towards the Zuzur).
struct MoonFrameVector {
  double x = 0;
  double y = 0;
  double z = 0;
};

// The unit direction of the Sun in the Moon's frame, from the phase angle
// (0 full) and the bright-limb angle (degrees); cos ρ and sin ρ of the
// orientation's rotation are passed in because the callers already hold them.
MoonFrameVector sunDirectionOnMoon(const LunarDiscOrientation& orientation, double phaseAngle,
                                   double brightLimbAngle, double cosRotation, double sinRotation);

}  // namespace orvane::planning
