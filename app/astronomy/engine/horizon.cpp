#include "astronomy/engine/horizon.h"

#include <cmath>

#include "astronomy/engine/horizontal_frame.h"
#include "base/angle_math.h"

namespace orvane::astro {

HorizontalCoordinates computeHorizon(const AstroTime& time, const Observer& observer, double ra,
                                     double dec, Refraction refraction) {
  const double cosDec = base::cosDegrees(dec);
  const AstroVector p{cosDec * base::cosDegrees(15.0 * ra), cosDec * base::sinDegrees(15.0 * ra), base::sinDegrees(dec),
                      time};
  // Components towards the north point, the west point and the zenith.
  const AstroVector local = rotateVector(rotationOfDateToHorizontal(time, observer), p);
  const double pn = local.x;
  const double pw = local.y;
  const double pz = local.z;

  const double proj = std::sqrt(pn * pn + pw * pw);
  double azimuth = 0.0;
  if (proj > 0.0) azimuth = base::normalizeDegrees(-std::atan2(pw, pn) * base::kRadiansToDegrees);
  double zenithDistance = std::atan2(proj, pz) * base::kRadiansToDegrees;
  if (refraction != Refraction::None)
    zenithDistance -= refractionAngle(refraction, 90.0 - zenithDistance);
  return {azimuth, 90.0 - zenithDistance};
}

std::pair<double, HorizontalCoordinates> bodyHorizontalAt(Body body, const AstroTime& time,
                                                          double latitude, double longitude,
                                                          Refraction refraction) {
  const Observer observer{latitude, longitude, 0.0};
  const EquatorialCoordinates e = computeEquatorial(body, time, observer, EquatorEpoch::OfDate);
  return {e.dist, computeHorizon(time, observer, e.ra, e.dec, refraction)};
}

HorizontalCoordinates horizontalCoordinatesAt(Body body, const AstroTime& time, const Observer& observer,
                                              Refraction refraction) {
  const EquatorialCoordinates e = computeEquatorial(body, time, observer, EquatorEpoch::OfDate);
  return computeHorizon(time, observer, e.ra, e.dec, refraction);
}

double refractionAngle(Refraction refraction, double altitude) {
  if (altitude < -90.0 || altitude > 90.0) return 0.0;
  if (refraction == Refraction::None) return 0.0;
  const double hd = altitude < -1.0 ? -1.0 : altitude;  // NaN stays NaN
  double r = 1.02 / base::tanDegrees(hd + 10.3 / (hd + 5.11)) / 60.0;
  // Normal fades the correction linearly to 0 at the nadir.
  if (refraction == Refraction::Normal && altitude < -1.0) r *= (altitude + 90.0) / 89.0;
  return r;
}

double inverseRefractionAngle(Refraction refraction, double apparentAltitude) {
  if (apparentAltitude < -90.0 || apparentAltitude > 90.0) return 0.0;
  double altitude = apparentAltitude - refractionAngle(refraction, apparentAltitude);
  for (int i = 0; i < 50; ++i) {
    const double d = altitude + refractionAngle(refraction, altitude) - apparentAltitude;
    if (d == 0.0 || std::fabs(d) < 1e-14) break;
    altitude -= d;
  }
  return altitude - apparentAltitude;
}

}  // namespace orvane::astro
