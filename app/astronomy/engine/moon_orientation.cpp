#include "astronomy/engine/moon_orientation.h"

#include <cmath>

#include "astronomy/engine/horizon.h"
#include "base/angle_math.h"

namespace orvane::astro {

LunarPole lunarPole(const AstroTime& time) {
  const double d = time.tt();
  const double t = d / 36525.0;
  const double e1 = 125.045 - 0.0529921 * d;
  const double e2 = 250.089 - 0.1059842 * d;
  const double e3 = 260.008 + 13.0120009 * d;
  const double e4 = 176.625 + 13.3407154 * d;
  const double e6 = 311.589 + 26.4057084 * d;
  const double e7 = 134.963 + 13.064993 * d;
  const double e10 = 15.134 - 0.1589763 * d;
  const double e13 = 25.053 + 12.9590088 * d;
  const double ra = 269.9949 + 0.0031 * t - 3.8787 * base::sinDegrees(e1) - 0.1204 * base::sinDegrees(e2) +
                    0.07 * base::sinDegrees(e3) - 0.0172 * base::sinDegrees(e4) + 0.0072 * base::sinDegrees(e6) -
                    0.0052 * base::sinDegrees(e10) + 0.0043 * base::sinDegrees(e13);
  const double dec = 66.5392 + 0.013 * t + 1.5419 * base::cosDegrees(e1) + 0.0239 * base::cosDegrees(e2) -
                     0.0278 * base::cosDegrees(e3) + 0.0068 * base::cosDegrees(e4) - 0.0029 * base::cosDegrees(e6) +
                     0.0009 * base::cosDegrees(e7) + 0.0008 * base::cosDegrees(e10) - 0.0009 * base::cosDegrees(e13);
  return {ra / 15.0, dec};
}

double moonAxisPositionAngle(const EquatorialCoordinates& moonEquatorial, const AstroTime& time) {
  const LunarPole pole = lunarPole(time);
  const double da = pole.ra * 15.0 - moonEquatorial.ra * 15.0;
  return std::atan2(base::sinDegrees(da), base::tanDegrees(pole.dec) * base::cosDegrees(moonEquatorial.dec) -
                                              base::sinDegrees(moonEquatorial.dec) * base::cosDegrees(da)) *
         base::kRadiansToDegrees;
}

double moonSunwardTilt(const Observer& observer, const AstroTime& time) {
  const HorizontalCoordinates sun = horizontalCoordinatesAt(Body::Sun, time, observer);
  const HorizontalCoordinates moon = horizontalCoordinatesAt(Body::Moon, time, observer);
  const double dAz = moon.azimuth - sun.azimuth;
  return std::atan2(base::sinDegrees(dAz) * base::cosDegrees(sun.altitude),
                    base::cosDegrees(moon.altitude) * base::sinDegrees(sun.altitude) -
                        base::sinDegrees(moon.altitude) * base::cosDegrees(sun.altitude) * base::cosDegrees(dAz)) *
             base::kRadiansToDegrees -
         90.0;
}

}  // namespace orvane::astro
