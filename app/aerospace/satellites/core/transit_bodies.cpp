/*
 * Finds where on the ground a satellite is seen in front of the Sun, the Moon or a planet, and how
 * wide that path is. Satellite look angles and the body's disk position are combined into a sky
 * offset in degrees; transitCentreAt moves the observer until that offset vanishes, and the line
 * sampler repeats this at successive instants. The half-width comes from how the same offset
 * reacts to small shifts in time and place. Disk positions pass through a small per-thread memo,
 * as the searches ask for the same observer and instant repeatedly.
 */
#include "aerospace/satellites/core/transit_bodies.h"

#include <array>
#include <cmath>
#include <deque>
#include <numbers>
#include <tuple>

#include "aerospace/satellites/core/satellite_sunlight.h"
#include "astronomy/engine/horizon.h"

namespace orvane::aerospace {

namespace {

constexpr double kDeg = std::numbers::pi / 180;

struct BodyRow {
  std::string_view label;
  double radiusAu;
  astro::Body body;
};
// The rows must stay in the order of the TransitBody enumerators: rowOf indexes by the enum value,
// so a swapped row would give another body's radius and position without any error.
constexpr std::array<BodyRow, 9> kBodies{{
    {"Sun", 0.0046504672612422675, astro::Body::Sun},
    {"Moon", 0.000011618480877914597, astro::Body::Moon},
    {"Mercury", 0.000016308387203180625, astro::Body::Mercury},
    {"Venus", 0.00004045378434898082, astro::Body::Venus},
    {"Mars", 0.00002265740805229361, astro::Body::Mars},
    {"Jupiter", 0.0004673261703330576, astro::Body::Jupiter},
    {"Saturn", 0.0003892568773273821, astro::Body::Saturn},
    {"Uranus", 0.00016953449860518383, astro::Body::Uranus},
    {"Neptune", 0.00016458790413440724, astro::Body::Neptune},
}};

const BodyRow& rowOf(TransitBody body) { return kBodies[static_cast<std::size_t>(body)]; }

// The sky offset of the satellite from the body (degrees): azimuth
// difference scaled by the cosine of the satellite's elevation, elevation
// difference.
struct SkyOffset {
  double x = 0, y = 0;
};
// Wrapping keeps the difference small across north: satellite at 359, body at 1 gives -2, not 358.
// The cosine turns azimuth into true sky distance, so at 60 degrees of elevation 2 degrees of
// azimuth count as 1.
SkyOffset skyOffset(SatelliteTracker& tracker, TransitBody body, double latitude, double longitude,
                    const base::DateTime& t) {
  const SatelliteLookAngles look = satelliteLookAngles(tracker, t, siteAt(latitude, longitude));
  const BodyDiskPosition disk = bodyDiskPosition(observerAt(latitude, longitude), body, t);
  return {wrapDegrees180(look.azimuth - disk.azimuth) * std::cos(look.elevation * kDeg),
          look.elevation - disk.altitude};
}

double haversine(const PathPoint& a, const PathPoint& b) {
  const double dLat = (b.latitude - a.latitude) * kDeg, dLon = (b.longitude - a.longitude) * kDeg;
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(a.latitude * kDeg) * std::cos(b.latitude * kDeg) * std::sin(dLon / 2) * std::sin(dLon / 2);
  // The result is in kilometres, 12742 being twice a radius of 6371. The cap at 1 keeps rounding
  // from making asin return NaN for nearly opposite points.
  return 12742 * std::asin(std::min(1.0, std::sqrt(h)));
}

}  // namespace

std::string_view transitBodyLabel(TransitBody body) { return rowOf(body).label; }
double transitBodyRadiusAu(TransitBody body) { return rowOf(body).radiusAu; }

ObserverSite siteAt(double latitude, double longitude) { return {latitude, longitude, 0}; }
astro::Observer observerAt(double latitude, double longitude) { return {latitude, longitude, 0}; }

BodyDiskPosition bodyDiskPosition(const astro::Observer& observer, TransitBody body, const base::DateTime& instant) {
  using Key = std::tuple<std::int64_t, int, double, double>;
  // Each thread has its own memo, so no lock is needed. Coordinates are compared exactly, so even
  // a tiny move of the observer is a new entry.
  thread_local std::deque<std::pair<Key, BodyDiskPosition>> memo;
  const Key key{instant.millisecondsSinceEpoch(), static_cast<int>(body), observer.latitude, observer.longitude};
  for (const auto& [k, v] : memo) {
    if (k == key) return v;
  }
  const astro::AstroTime time = astroTimeOfInstant(instant);
  const astro::EquatorialCoordinates eq =
      astro::computeEquatorial(rowOf(body).body, time, observer, astro::EquatorEpoch::OfDate);
  const astro::HorizontalCoordinates hor = astro::computeHorizon(time, observer, eq.ra, eq.dec, astro::Refraction::None);
  // Radius over distance is the sine of the angular radius: for the Sun at 1 au, asin(0.00465) is
  // about 0.266 degrees. The clamp keeps asin within its domain.
  const double ratio = std::clamp(rowOf(body).radiusAu / eq.dist, -1.0, 1.0);
  const BodyDiskPosition disk{hor.azimuth, hor.altitude, std::asin(ratio) / kDeg};
  memo.emplace_back(key, disk);
  if (memo.size() > 32) memo.pop_front();
  return disk;
}

double wrapDegrees180(double d) {
  // After fmod the value lies strictly between -360 and 360, so one correction is enough: 350
  // becomes -10, and -180 becomes 180.
  d = std::fmod(d, 360.0);
  if (d <= -180) d += 360;
  if (d > 180) d -= 360;
  return d;
}

double bearingBetween(const PathPoint& a, const PathPoint& b) {
  const double p1 = a.latitude * kDeg, p2 = b.latitude * kDeg, dl = (b.longitude - a.longitude) * kDeg;
  const double y = std::sin(dl) * std::cos(p2);
  const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  double bearing = std::atan2(y, x) / kDeg;
  // atan2 gives -180 to 180; adding a full turn before fmod maps -90 to 270 and leaves 90 at 90.
  bearing = std::fmod(bearing + 360, 360.0);
  return bearing;
}

// The absolute azimuth change makes the angle a tilt against the horizon whichever way the
// satellite moves, negative when it descends. From (358, 59) to (2, 61) the horizontal part is 4 *
// cos 60 = 2 and the rise 2, giving 45 degrees.
double skyMotionAngle(double az1, double el1, double az2, double el2) {
  const double dAz = wrapDegrees180(az2 - az1);
  return std::atan2(el2 - el1, std::abs(dAz) * std::cos((el1 + el2) / 2 * kDeg)) / kDeg;
}

// The search assumes a single minimum of the separation in the interval. Each round keeps two
// thirds of it, so 10 minutes shrink to a millisecond in 33 rounds; 40 rounds reach that only for
// spans up to about three hours.
base::DateTime refineClosestApproach(SatelliteTracker& tracker, const ObserverSite& site,
                                     const astro::Observer& observer, TransitBody body, const base::DateTime& start,
                                     const base::DateTime& end) {
  auto separation = [&](double ms) {
    const auto t = base::DateTime::fromMillisecondsSinceEpoch(static_cast<std::int64_t>(std::llround(ms)), true);
    const SatelliteLookAngles look = satelliteLookAngles(tracker, t, site);
    const BodyDiskPosition disk = bodyDiskPosition(observer, body, t);
    return angularSeparation(look.azimuth, look.elevation, disk.azimuth, disk.altitude);
  };
  double lo = static_cast<double>(start.millisecondsSinceEpoch());
  double hi = static_cast<double>(end.millisecondsSinceEpoch());
  for (int round = 0; round < 40 && hi - lo > 1; ++round) {
    const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    // When the earlier probe is no closer than the later one, the minimum cannot lie in the first
    // third, so that third is dropped; otherwise the last third goes.
    if (!(separation(m1) < separation(m2))) {
      lo = m1;
    } else {
      hi = m2;
    }
  }
  return base::DateTime::fromMillisecondsSinceEpoch(static_cast<std::int64_t>(std::llround((lo + hi) / 2)), true);
}

std::optional<TransitCentre> transitCentreAt(SatelliteTracker& tracker, TransitBody body,
                                             const base::DateTime& instant) {
  const base::DateTime t = instant.toUtc();
  const SatelliteState state = propagateSatelliteAt(tracker, t);
  double lat = state.subSatellitePoint.latitude, lon = state.subSatellitePoint.longitude;
  // Written as a negated comparison so that a NaN altitude is refused too.
  if (!(bodyDiskPosition(observerAt(lat, lon), body, t).altitude > 0)) return std::nullopt;
  // Newton's method on the two sky-offset components over latitude and
  // longitude, with a numerical Jacobian (0.001° steps).
  constexpr double h = 1e-3;
  for (int step = 0; step < 12; ++step) {
    const SkyOffset f = skyOffset(tracker, body, lat, lon, t);
    // Convergence is tested before each step, so the update made in the twelfth pass is not
    // checked and the search then ends without a result.
    if (std::hypot(f.x, f.y) < 1e-8) {
      // Later passes have this limit enforced after each update; here it catches a sub-satellite
      // point that already fits but lies at a pole.
      if (std::abs(lat) > 89.99) return std::nullopt;
      const BodyDiskPosition disk = bodyDiskPosition(observerAt(lat, lon), body, t);
      if (!(disk.altitude > 0)) return std::nullopt;
      // The longitude may have run past 180 during the steps and is wrapped only here, 181
      // becoming -179.
      return TransitCentre{{lat, wrapDegrees180(lon)}, t, disk};
    }
    const SkyOffset fLat = skyOffset(tracker, body, lat + h, lon, t);
    const SkyOffset fLon = skyOffset(tracker, body, lat, lon + h, t);
    const double a = (fLat.x - f.x) / h, b = (fLon.x - f.x) / h;
    const double c = (fLat.y - f.y) / h, d = (fLon.y - f.y) / h;
    const double det = a * d - b * c;
    // A determinant near zero means that moving in latitude and in longitude shifts the offset
    // along nearly the same line; dividing by it would throw the point far away.
    if (!std::isfinite(det) || std::abs(det) < 1e-14) return std::nullopt;
    // Subtracts the inverse of the matrix (a b; c d) times the offset; rows are x and y, columns
    // latitude and longitude.
    lat -= (d * f.x - b * f.y) / det;
    lon -= (-c * f.x + a * f.y) / det;
    if (!std::isfinite(lat) || !std::isfinite(lon) || std::abs(lat) > 89.99) return std::nullopt;
  }
  return std::nullopt;
}

std::vector<TransitCentre> sampleTransitCentreLine(SatelliteTracker& tracker, TransitBody body,
                                                   const TransitCentre& centre, int direction) {
  std::vector<TransitCentre> samples;
  PathPoint previous = centre.point;
  double travelled = 0;
  for (int k = 1; k <= 260; ++k) {
    // Times are counted from the centre rather than from the previous sample, and each search
    // starts afresh from its own sub-satellite point.
    const auto next = transitCentreAt(tracker, body, centre.time.add(base::Duration::seconds(2 * k * direction)));
    if (!next) break;
    travelled += haversine(previous, next->point);
    previous = next->point;
    samples.push_back(*next);
    // Tested after storing, so the sample that reaches the limit is kept: at 15 km per step the
    // line ends with the 14th, at 210 km.
    if (travelled >= 200) break;
  }
  return samples;
}

std::optional<double> pathHalfWidthNumeric(SatelliteTracker& tracker, TransitBody body, const TransitCentre& centre,
                                           double bearing) {
  const PathPoint p = centre.point;
  const SkyOffset before = skyOffset(tracker, body, p.latitude, p.longitude, centre.time.subtract(base::Duration::milliseconds(50)));
  const SkyOffset after = skyOffset(tracker, body, p.latitude, p.longitude, centre.time.add(base::Duration::milliseconds(50)));
  // Taken over 100 ms centred on the instant; only the direction is used, since the normal below
  // is scaled to unit length.
  const double mx = after.x - before.x, my = after.y - before.y;
  const double motion = std::hypot(mx, my);
  if (!(motion >= 1e-10)) return std::nullopt;
  // Across the sky motion: the direction in which moving the observer
  // shifts the satellite off the body's centre.
  const double nx = -my / motion, ny = mx / motion;
  const SkyOffset here = skyOffset(tracker, body, p.latitude, p.longitude, centre.time);
  const PathPoint moved = destinationPoint(p.latitude, p.longitude, bearing, 0.01);
  const SkyOffset there = skyOffset(tracker, body, moved.latitude, moved.longitude, centre.time);
  // Degrees of sideways offset per kilometre along the bearing. A shift of 0.0005 degrees over the
  // 0.01 km probe gives 0.05, so a disk radius of 0.25 degrees makes a half-width of 5 km.
  const double rate = std::abs((there.x - here.x) * nx + (there.y - here.y) * ny) / 0.01;
  if (!(rate >= 1e-10)) return std::nullopt;
  return centre.body.angularRadius / rate;
}

}  // namespace orvane::aerospace
