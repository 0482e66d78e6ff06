/*
 * Computes where the pole star stands relative to the celestial pole as seen by an observer, and
 * writes that as a clock position. A star's fixed J2000 coordinates are first turned to the
 * equator of date, then converted to altitude and azimuth with normal refraction.
 * clockBearingHours takes the direction from the pole to the star and maps it to hours in [0, 12).
 * The formatters reduce their input to the same range, so callers may pass hours outside it.
 */
#include "planning/photo_calculators/polar/core/polar_quick_reference.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/observer.h"
#include "astronomy/engine/viviz_orientation.h"
#include "base/angle_math.h"
#include "base/number_text.h"

namespace orvane::planning {

namespace {

astro::Observer observerAt(double latitudeDeg, double longitudeDeg) {
  return astro::Observer{.latitude = latitudeDeg, .longitude = longitudeDeg, .height = 0};
}

astro::EquatorialCoordinates equatorOfDate(const astro::AstroTime& time, double raHours, double decDeg) {
  // Right ascension comes in hours and the vector needs degrees, so 2.5 h becomes 37.5. The
  // distance of 1 makes it a pure direction, which is all a fixed star needs.
  const astro::SphericalCoordinates j2000{.lat = decDeg, .lon = raHours * 15, .dist = 1};
  return astro::equatorialFromVector(
      astro::gyrate(astro::vectorFromSpherical(j2000, time), astro::PrecessDirection::From2000));
}

// Hours reduced to [0, 12) with a floored modulo.
double clockHoursIn12(double hours) {
  const double reduced = base::floorModulo(hours, 12);
  // A tiny negative input can round up to 12 itself in the modulo, which would break the half-open
  // range; it is the same clock position as 0.
  return reduced >= 12 ? 0 : reduced;
}

}  // namespace

const PoleStar& poleStarFor(double latitudeDeg) {
  return isNorthernLatitude(latitudeDeg) ? kPolaris : kSigmaOctantis;
}

astro::AstroTime polarAstroTime(const base::DateTime& time) {
  return astro::astroTimeFromEpochMillis(time.millisecondsSinceEpoch());
}

astro::EquatorialCoordinates fixedStarEquatorOfDate(const base::DateTime& time, double rightAscensionHours,
                                                    double declinationDeg) {
  return equatorOfDate(polarAstroTime(time), rightAscensionHours, declinationDeg);
}

astro::AltAz fixedStarHorizontal(const base::DateTime& time, double rightAscensionHours, double declinationDeg,
                                 double latitudeDeg, double longitudeDeg) {
  const astro::AstroTime t = polarAstroTime(time);
  // Hour angles are measured on the equator of date, so passing J2000 coordinates straight to
  // computeHorizon would shift the result by the precession since 2000.
  const astro::EquatorialCoordinates ofDate = equatorOfDate(t, rightAscensionHours, declinationDeg);
  const astro::HorizontalCoordinates h = astro::computeHorizon(t, observerAt(latitudeDeg, longitudeDeg), ofDate.ra,
                                                               ofDate.dec, astro::Refraction::Normal);
  return {.altitude = h.altitude, .azimuth = h.azimuth};
}

astro::AltAz bodyHorizontal(astro::Body body, const base::DateTime& time, double latitudeDeg, double longitudeDeg) {
  const astro::AstroTime t = polarAstroTime(time);
  const astro::Observer observer = observerAt(latitudeDeg, longitudeDeg);
  // Solar system bodies move, so their coordinates are computed for this time and observer,
  // already of date; equatorOfDate is for fixed stars only.
  const astro::EquatorialCoordinates eq = astro::computeEquatorial(body, t, observer, astro::EquatorEpoch::OfDate);
  const astro::HorizontalCoordinates h = astro::computeHorizon(t, observer, eq.ra, eq.dec, astro::Refraction::Normal);
  return {.altitude = h.altitude, .azimuth = h.azimuth};
}

PolarQuickReference computePolarQuickReference(const base::DateTime& time, double latitudeDeg, double longitudeDeg) {
  PolarQuickReference q;
  q.northern = isNorthernLatitude(latitudeDeg);
  const PoleStar& star = poleStarFor(latitudeDeg);
  const astro::AstroTime t = polarAstroTime(time);
  const astro::EquatorialCoordinates ofDate = equatorOfDate(t, star.rightAscensionHours, star.declinationDeg);
  const astro::HorizontalCoordinates h = astro::computeHorizon(t, observerAt(latitudeDeg, longitudeDeg), ofDate.ra,
                                                               ofDate.dec, astro::Refraction::Normal);
  q.starAltitudeDeg = h.altitude;
  q.starAzimuthDeg = h.azimuth;
  // The visible pole stands as high as the latitude, whatever its sign: at -35 degrees the
  // southern pole is 35 degrees up, at bearing 180.
  q.axisAltitudeDeg = std::clamp(std::abs(latitudeDeg), 0.0, 90.0);
  q.axisBearingDeg = q.northern ? 0 : 180;
  // Uses the declination of date, since the star's distance from the pole drifts with precession.
  // The inner abs serves both hemispheres: 89.4 and -89.4 each give 0.6.
  q.offsetFromPoleDeg = std::abs(90 - std::abs(ofDate.dec));
  // The pole point is geometric (altitude |latitude|), the star refracted.
  q.clockPositionHours = clockBearingHours(q.axisBearingDeg, q.axisAltitudeDeg, q.starAzimuthDeg, q.starAltitudeDeg);
  return q;
}

double clockBearingHours(double poleAzimuthDeg, double poleAltitudeDeg, double pointAzimuthDeg,
                         double pointAltitudeDeg) {
  const double dA = base::toRadians(pointAzimuthDeg - poleAzimuthDeg);
  const double h0 = base::toRadians(poleAltitudeDeg);
  const double h = base::toRadians(pointAltitudeDeg);
  // Initial bearing of a great circle (the navigator's forward azimuth), with
  // altitude as latitude and azimuth as longitude: 0 points at the zenith.
  const double theta = std::atan2(std::sin(dA) * std::cos(h),
                                  std::sin(h) * std::cos(h0) - std::cos(h) * std::sin(h0) * std::cos(dA));
  // The bearing is normalized first, so a point left of the pole gives -90, then 270 and 9 hours.
  // Straight above gives 0, to the right about 3 and straight below 6.
  return clockHoursIn12(base::normalizeDegrees(base::toDegrees(theta)) / 30);
}

std::string formatClockDecimal(double hours) {
  // The top of the dial prints as 0.00 here, while formatClockHourMinute writes it as 12:00; 14.5
  // hours prints as 2.50.
  return base::fixedTextTiesAway(clockHoursIn12(hours), 2);
}

std::string formatClockHourMinute(double hours) {
  long long minutes = std::llround(clockHoursIn12(hours) * 60);  // halves away from zero
  // Rounding can reach a full turn: 11.995 hours is 719.7 minutes, rounds to 720 and wraps to 0,
  // printed as 12:00. Likewise 0.5 hours prints as 12:30 because hour 0 is written as 12.
  minutes %= 720;
  const long long hour = minutes / 60;
  return std::to_string(hour == 0 ? 12 : hour) + ":" + base::zeroPadded(minutes % 60, 2);
}

}  // namespace orvane::planning
