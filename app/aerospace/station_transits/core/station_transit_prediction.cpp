/*
 * Describes how a spacecraft passes a target's disc as seen from one place. The public predictions
 * make a fresh tracker, optionally search for the instant of least separation, and hand that
 * instant to a common builder. The builder samples the sky one second either side for the apparent
 * motion, and at two neighbouring places for the ground path's distance and width. Those results
 * then give the crossing time. The site and the observer passed along must describe the same
 * place, since one serves the spacecraft's angles and the other the target's.
 */
#include "aerospace/station_transits/core/station_transit_prediction.h"

#include <algorithm>
#include <cmath>

#include "aerospace/satellites/core/body_disk.h"
#include "aerospace/satellites/core/look_angles.h"
#include "aerospace/satellites/core/satellite_sunlight.h"
#include "astronomy/engine/moon_sky_state.h"
#include "base/angle_math.h"

namespace orvane::aerospace {

namespace {

constexpr double kWindowMs = 240'000;
// The spacing of the sampled places and the divisor of their differences are this same constant,
// so the samples given to pathDistancesAt must be this far apart.
constexpr double kGradientStepKm = 2;

// The search works in fractional milliseconds; rounding happens only when an instant is needed.
base::DateTime instantOfMillis(double ms) {
  return base::DateTime::fromMillisecondsSinceEpoch(static_cast<std::int64_t>(std::llround(ms)), true);
}

// The spacecraft's sky offset from the target (degrees): the azimuth
// difference in -180..180 and the altitude difference.
struct RawOffset {
  double azimuth = 0;
  double altitude = 0;
  double elevation = 0;
};
// The signed difference keeps offsets small across north: a spacecraft at 359.5 and a target at
// 0.5 give -1, not 359. The azimuth part is not yet scaled by the cosine of the elevation; callers
// do that.
RawOffset rawOffsetAt(SatelliteTracker& tracker, const ObserverSite& site, const astro::Observer& observer,
                      TransitTarget target, const base::DateTime& t) {
  const SatelliteLookAngles look = satelliteLookAngles(tracker, t, site);
  const BodyDisk disk = bodyDiskPosition(observer, target, t);
  return {base::normalizeDegreesSigned(look.azimuthDeg - disk.azimuthDeg), look.elevationDeg - disk.altitudeDeg,
          look.elevationDeg};
}

}  // namespace

double separationAt(SatelliteTracker& tracker, const ObserverSite& site, const astro::Observer& observer,
                    TransitTarget target, const base::DateTime& instant) {
  const SatelliteLookAngles look = satelliteLookAngles(tracker, instant, site);
  const BodyDisk disk = bodyDiskPosition(observer, target, instant);
  return skySeparationDeg(look.azimuthDeg, look.elevationDeg, disk.azimuthDeg, disk.altitudeDeg);
}

PathDistances pathDistancesAt(double separationDeg, double acrossHereDeg, double acrossNorthDeg, double acrossEastDeg,
                              double bodyRadiusDeg, double rangeKm) {
  const double gNorth = (acrossNorthDeg - acrossHereDeg) / kGradientStepKm;
  const double gEast = (acrossEastDeg - acrossHereDeg) / kGradientStepKm;
  const double g = std::sqrt(gNorth * gNorth + gEast * gEast);
  // A near-zero gradient would blow up the division. A not-a-number gradient fails this test too
  // and takes the range-based branch.
  if (g >= 1e-6) return {separationDeg / g, bodyRadiusDeg / g};
  // Flat: seen from the spacecraft's distance the angles become lengths.
  return {base::toRadians(separationDeg) * rangeKm, base::toRadians(bodyRadiusDeg) * rangeKm};
}

// The conditions are negated so that a not-a-number input gives 0 as well. For radius 0.25,
// separation 0.15 and 0.5 degrees per second, half the chord is 0.2 and the crossing lasts 0.8 s.
double crossingDurationS(double centreLineDistanceKm, double halfWidthKm, double separationDeg, double bodyRadiusDeg,
                         double relativeRateDegPerS) {
  if (!(centreLineDistanceKm - halfWidthKm <= 1e-6) || !(separationDeg < bodyRadiusDeg) ||
      !(relativeRateDegPerS > 0)) {
    return 0;
  }
  return 2 * std::sqrt(bodyRadiusDeg * bodyRadiusDeg - separationDeg * separationDeg) / relativeRateDegPerS;
}

// Relies on the separation having a single minimum in the bracket. Each round keeps two thirds of
// it, so a bracket of 480000 ms falls below 1 ms after 33 rounds, within the limit of 40.
base::DateTime StationTransitEngine::findClosestApproachTime(SatelliteTracker& tracker, const ObserverSite& site,
                                                             const astro::Observer& observer, TransitTarget target,
                                                             const base::DateTime& from,
                                                             const base::DateTime& to) const {
  double lo = static_cast<double>(from.millisecondsSinceEpoch());
  double hi = static_cast<double>(to.millisecondsSinceEpoch());
  for (int round = 0; round < 40 && hi - lo > 1; ++round) {
    const double third = (hi - lo) / 3;
    const double m1 = lo + third, m2 = hi - third;
    const double s1 = separationAt(tracker, site, observer, target, instantOfMillis(m1));
    const double s2 = separationAt(tracker, site, observer, target, instantOfMillis(m2));
    // Ties and not-a-number values move the lower end, so the bracket shrinks in every round
    // whatever the samples are.
    if (s1 >= s2 || std::isnan(s1) || std::isnan(s2)) {
      lo = m1;
    } else {
      hi = m2;
    }
  }
  return instantOfMillis((lo + hi) / 2);
}

StationTransitPrediction StationTransitEngine::buildStationTransitPrediction(
    const astro::Observer& observer, const ObserverSite& site, SatelliteTracker& tracker, const std::string& name,
    TransitTarget target, double sizeKm, const base::DateTime& instant) const {
  // Reduced to whole milliseconds first, so that the stored time is exactly the moment all the
  // values below describe.
  const base::DateTime t = base::DateTime::fromMillisecondsSinceEpoch(instant.millisecondsSinceEpoch(), true);
  const SatelliteLookAngles look = satelliteLookAngles(tracker, t, site);
  const BodyDisk disk = bodyDiskPosition(observer, target, t);
  StationTransitPrediction p;
  p.name = name;
  p.observerLat = site.latitude;
  p.observerLng = site.longitude;
  p.target = target;
  p.time = t;
  p.bodyAzimuthDeg = disk.azimuthDeg;
  p.bodyAltitudeDeg = disk.altitudeDeg;
  p.satelliteElevationDeg = look.elevationDeg;
  p.rangeKm = look.rangeKm;
  p.separationDeg = skySeparationDeg(look.azimuthDeg, look.elevationDeg, disk.azimuthDeg, disk.altitudeDeg);
  p.bodyRadiusDeg = disk.radiusDeg;

  const base::DateTime before = t.subtract(base::Duration::seconds(1)), after = t.add(base::Duration::seconds(1));
  const RawOffset o1 = rawOffsetAt(tracker, site, observer, target, before);
  const RawOffset o2 = rawOffsetAt(tracker, site, observer, target, after);
  const double meanElevation = base::toRadians((o1.elevation + o2.elevation) / 2);
  // A degree of azimuth spans less sky the higher it lies, hence the cosine. The samples are 2 s
  // apart, which is why the rate is halved: motion of 0.6 across and 0.8 up gives 0.5 degrees per
  // second.
  const double motionX = (o2.azimuth - o1.azimuth) * std::cos(meanElevation), motionY = o2.altitude - o1.altitude;
  p.relativeRateDegPerS = std::hypot(motionX, motionY) / 2;

  // The ground path at the place from how the spacecraft's offset across its
  // apparent motion changes 2 km north and 2 km east: that offset changes
  // linearly and changes sign on the centre line, where the separation itself
  // folds, so that a place within 2 km of the line gets the same gradient as
  // one farther out. Without apparent motion, the separation's own gradient.
  const double motion = std::hypot(motionX, motionY);
  const double scale = std::cos(base::toRadians(look.elevationDeg));
  // Only the place changes between samples; the instant, motion direction and azimuth scale stay
  // fixed, so differences between them reflect the ground displacement alone.
  const auto acrossAt = [&](const common::GeoPoint& point) {
    const ObserverSite there{point.latitude, point.longitude, 0};
    const astro::Observer thereObserver = observerAt(point.latitude, point.longitude);
    if (!(motion > 0)) return separationAt(tracker, there, thereObserver, target, t);
    const RawOffset o = rawOffsetAt(tracker, there, thereObserver, target, t);
    // The component of the offset perpendicular to the motion, with its sign. For purely sideways
    // motion towards increasing azimuth it is simply the altitude offset.
    return (o.altitude * motionX - o.azimuth * scale * motionY) / motion;
  };
  const common::GeoPoint here{site.latitude, site.longitude};
  // At closest approach the offset lies across the motion, so the separation serves as its size
  // while the signed samples supply the gradient.
  const PathDistances path =
      pathDistancesAt(p.separationDeg, acrossAt(here),
                      acrossAt(destinationPointKm(site.latitude, site.longitude, 0, kGradientStepKm)),
                      acrossAt(destinationPointKm(site.latitude, site.longitude, 90, kGradientStepKm)), p.bodyRadiusDeg,
                      p.rangeKm);
  p.centreLineDistanceKm = path.centreLineDistanceKm;
  p.halfWidthKm = path.halfWidthKm;
  p.outsideKm = std::max(0.0, p.centreLineDistanceKm - p.halfWidthKm);
  p.durationS =
      crossingDurationS(p.centreLineDistanceKm, p.halfWidthKm, p.separationDeg, p.bodyRadiusDeg, p.relativeRateDegPerS);
  // Length over range is the angle in radians, turned into arcseconds: 0.109 km at 420 km gives
  // about 53.5.
  p.angularSizeArcsec = sizeKm * 206264.806 / p.rangeKm;
  p.sunAltitudeDeg = bodyDiskPosition(observer, TransitTarget::sun, t).altitudeDeg;
  // Phase angles of 0, 90 and 180 degrees give 0, 50 and 100 percent, whichever target is
  // predicted.
  p.moonIlluminationPercent = 50 * (1 - std::cos(base::toRadians(astro::moonPhase(astroTimeOfInstant(t)))));
  p.sunlit = isSatelliteSunlit(propagateSatelliteAt(tracker, t).position, t);

  const SatelliteLookAngles l1 = satelliteLookAngles(tracker, before, site);
  const SatelliteLookAngles l2 = satelliteLookAngles(tracker, after, site);
  const double dAzimuth = base::normalizeDegreesSigned(l2.azimuthDeg - l1.azimuthDeg);
  // This is the spacecraft's own motion over the sky, not its motion relative to the target.
  // Azimuth comes first in atan2 so that 0 means straight up; equal parts rightwards and down give
  // 135.
  p.motionAngleDeg = base::toDegrees(std::atan2(
      dAzimuth * std::cos(base::toRadians((l1.elevationDeg + l2.elevationDeg) / 2)), l2.elevationDeg - l1.elevationDeg));
  return p;
}

StationTransitPrediction StationTransitEngine::predictStationTransitAt(const StationTransitQuery& query,
                                                                       TransitTarget target,
                                                                       const base::DateTime& time, double lat,
                                                                       double lng) const {
  SatelliteTracker tracker = initOrbitPropagator(query.elements);
  return buildStationTransitPrediction(observerAt(lat, lng), ObserverSite{lat, lng, 0}, tracker, query.name, target,
                                       query.sizeKm, time);
}

// The given time only centres the search; the record carries the instant found, which may differ
// from it by up to 240 s.
StationTransitPrediction StationTransitEngine::predictStationTransit(const StationTransitQuery& query,
                                                                     TransitTarget target, const base::DateTime& time,
                                                                     double lat, double lng) const {
  SatelliteTracker tracker = initOrbitPropagator(query.elements);
  const ObserverSite site{lat, lng, 0};
  const astro::Observer observer = observerAt(lat, lng);
  const base::DateTime t = time.toUtc();
  const base::DateTime closest =
      findClosestApproachTime(tracker, site, observer, target, instantOfMillis(t.millisecondsSinceEpoch() - kWindowMs),
                              instantOfMillis(t.millisecondsSinceEpoch() + kWindowMs));
  return buildStationTransitPrediction(observer, site, tracker, query.name, target, query.sizeKm, closest);
}

}  // namespace orvane::aerospace
