/*
 * Finds when a satellite crosses the disk of a body such as the Sun or Moon near an observer, and
 * outlines the ground path of such a crossing. The search makes one tracker per query, takes its
 * passes, steps through each in 5 s strides and refines the local minima of the satellite-body
 * separation into full predictions. Those near enough to the path are merged with close
 * neighbours, sorted and cut to the limit. The outline is a separate entry point that samples the
 * centre line both ways from one instant. Nearly every step propagates through the same mutable
 * tracker and its memo.
 */
#include "aerospace/satellites/core/satellite_transits.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "aerospace/satellites/core/satellite_sunlight.h"
#include "astronomy/engine/moon_sky_state.h"

namespace orvane::aerospace {

namespace {

constexpr double kDeg = std::numbers::pi / 180;

base::DateTime instantOfMillis(double ms) {
  // Rounds down, also for negative counts, where a plain cast would round toward zero: -0.5
  // becomes -1. transitSampleInstant rounds to the nearest millisecond instead.
  return base::DateTime::fromMillisecondsSinceEpoch(static_cast<std::int64_t>(std::floor(ms)), true);
}

}  // namespace

double transitSearchThreshold(double rangeKm, double radiusKm) {
  // The negated comparison also catches NaN, which then gets the smallest threshold.
  if (!(rangeKm > 0)) return 2.5;
  // The angle that the search radius fills at the satellite's range, plus 1.5° of margin. A radius
  // of 100 km at 1000 km gives asin(0.1) = 5.74°, so 7.24°; a small radius falls back to the 2.5°
  // floor. Capping the ratio at 0.95 keeps asin in its domain when the radius exceeds the range.
  const double tau = std::asin(std::min(std::max(radiusKm / rangeKm, 0.0), 0.95)) / kDeg + 1.5;
  return std::clamp(tau, 2.5, 75.0);
}

int transitSearchRevolutions(long long wholeDays) {
  // The caller passes days rounded down, and the extra day covers the lost fraction: a window of
  // 2.5 days gives 17 · 3 + 2 = 53 revolutions. At 17 a day, periods down to about 84.7 min are
  // covered.
  return static_cast<int>(std::max<long long>(17 * (wholeDays + 1), 2) + 2);
}

void keepTransitPrediction(std::vector<StationTransitPrediction>& found, StationTransitPrediction p) {
  // Names are not compared, because searchTransitsOfSatellite fills one list per satellite and
  // body. Only the first neighbour in the list is considered, and a tie in distance keeps the one
  // already there.
  const auto near = std::find_if(found.begin(), found.end(), [&](const StationTransitPrediction& q) {
    return q.body == p.body && std::abs(q.time.difference(p.time).inMicroseconds()) < 300'000'000LL;
  });
  if (near == found.end()) {
    found.push_back(std::move(p));
  } else if (p.distanceOutsidePathKm < near->distanceOutsidePathKm) {
    *near = std::move(p);
  }
}

double transitCrossingSeconds(const TransitOffset& offset, double separation, double bodyRadius, double speed) {
  // The negated tests turn NaN into 0, and a separation below the radius keeps the square root
  // real.
  if (!(offset.offsetKm - offset.halfWidthKm <= 1e-6) || !(separation < bodyRadius) || !(speed > 0)) return 0;
  // With a radius of 0.25° and a separation of 0.15° the chord is 2 · 0.2 = 0.4°, which at 0.5°
  // per second takes 0.8 s.
  return 2 * std::sqrt(bodyRadius * bodyRadius - separation * separation) / speed;
}

base::DateTime transitSampleInstant(double milliseconds) {
  return base::DateTime::fromMillisecondsSinceEpoch(static_cast<std::int64_t>(std::llround(milliseconds)), true);
}

std::int64_t transitQueryCatalogNumber(const StationTransitQuery& query) { return tleCatalogNumber(query.tle); }

bool outsideTransitWindow(double milliseconds, double fromMilliseconds, double toMilliseconds) {
  // Written as a negated range test so that NaN counts as outside.
  return !(milliseconds >= fromMilliseconds && milliseconds <= toMilliseconds);
}

double separationAtMillis(SatelliteTracker& tracker, const ObserverSite& site, const astro::Observer& observer,
                          TransitBody body, double milliseconds) {
  // Satellite and body are both evaluated at this one floored instant, so their directions belong
  // together.
  const base::DateTime t = instantOfMillis(milliseconds);
  const SatelliteLookAngles look = satelliteLookAngles(tracker, t, site);
  const BodyDiskPosition disk = bodyDiskPosition(observer, body, t);
  return angularSeparation(look.azimuth, look.elevation, disk.azimuth, disk.altitude);
}

double separationSeenFrom(SatelliteTracker& tracker, TransitBody body, const base::DateTime& t, double latitude,
                          double longitude) {
  // The site for the satellite and the observer for the body are both rebuilt at the given point,
  // which lets transitOffsetAt compare the separation between neighbouring ground points.
  return separationAtMillis(tracker, siteAt(latitude, longitude), observerAt(latitude, longitude), body,
                            static_cast<double>(t.millisecondsSinceEpoch()));
}

double skyMotionDirection(SatelliteTracker& tracker, const ObserverSite& site, const base::DateTime& t) {
  const SatelliteLookAngles a = satelliteLookAngles(tracker, t.subtract(base::Duration::seconds(1)), site);
  const SatelliteLookAngles b = satelliteLookAngles(tracker, t.add(base::Duration::seconds(1)), site);
  // Wrapping keeps a step across north small: 359° to 1° counts as 2°, not -358°.
  const double dAz = wrapDegrees180(b.azimuth - a.azimuth);
  const double dEl = b.elevation - a.elevation;
  // A degree of azimuth spans less sky the higher the satellite stands, hence the cosine of the
  // mean elevation. At 60°, an azimuth change of 0.4° counts as 0.2°; with a climb of 0.2° the
  // direction is 45°.
  return std::atan2(dAz * std::cos((a.elevation + b.elevation) / 2 * kDeg), dEl) / kDeg;
}

double relativeAngularSpeed(SatelliteTracker& tracker, const ObserverSite& site, const astro::Observer& observer,
                            TransitBody body, const base::DateTime& t) {
  const base::DateTime t1 = t.subtract(base::Duration::seconds(1)), t2 = t.add(base::Duration::seconds(1));
  const SatelliteLookAngles s1 = satelliteLookAngles(tracker, t1, site), s2 = satelliteLookAngles(tracker, t2, site);
  const BodyDiskPosition b1 = bodyDiskPosition(observer, body, t1), b2 = bodyDiskPosition(observer, body, t2);
  // Taking the satellite's position relative to the body at each instant removes the body's own
  // motion from the speed.
  const double a1 = wrapDegrees180(s1.azimuth - b1.azimuth), a2 = wrapDegrees180(s2.azimuth - b2.azimuth);
  const double e1 = s1.elevation - b1.altitude, e2 = s2.elevation - b2.altitude;
  const double x = (a2 - a1) * std::cos((s1.elevation + s2.elevation) / 2 * kDeg);
  const double y = e2 - e1;
  // The two instants lie 2 s apart, so halving gives degrees per second.
  return std::sqrt(x * x + y * y) / 2;
}

TransitOffset transitOffsetAt(SatelliteTracker& tracker, TransitBody body, const base::DateTime& t, double rangeKm,
                              double latitude, double longitude, double separation, double bodyRadius) {
  const PathPoint north = offsetPoint2Km(latitude, longitude, 0);
  const PathPoint east = offsetPoint2Km(latitude, longitude, 90);
  // Change of the separation per kilometre northward, from a second look 2 km away; the next line
  // does the same eastward.
  const double gN = (separationSeenFrom(tracker, body, t, north.latitude, north.longitude) - separation) / 2;
  const double gE = (separationSeenFrom(tracker, body, t, east.latitude, east.longitude) - separation) / 2;
  const double g = std::hypot(gN, gE);
  if (g >= 1e-6) return {separation / g, bodyRadius / g};
  // When the separation hardly changes over the ground, dividing by the gradient would blow up, so
  // the angles become arc lengths at the satellite's range instead: 0.3° at 500 km is about 2.6
  // km.
  return {separation * kDeg * rangeKm, bodyRadius * kDeg * rangeKm};
}

double moonIlluminatedPercent(const base::DateTime& t) {
  // A phase of 0° gives 0, 90° gives 50 and 180° gives 100.
  return (1 - std::cos(astro::moonPhase(astroTimeOfInstant(t)) * kDeg)) * 50;
}

StationTransitPrediction buildTransitPrediction(const astro::Observer& observer, const ObserverSite& site,
                                                SatelliteTracker& tracker, const std::string& name, TransitBody body,
                                                double sizeKm, const base::DateTime& instant) {
  const base::DateTime t = instant.toUtc();
  const SatelliteLookAngles look = satelliteLookAngles(tracker, t, site);
  const BodyDiskPosition disk = bodyDiskPosition(observer, body, t);
  const double sigma = angularSeparation(look.azimuth, look.elevation, disk.azimuth, disk.altitude);
  const TransitOffset offset =
      transitOffsetAt(tracker, body, t, look.range, site.latitude, site.longitude, sigma, disk.angularRadius);
  // Zero means that the observer stands inside the path; the search compares this distance with
  // its radius.
  const double outside = std::max(0.0, offset.offsetKm - offset.halfWidthKm);
  const double omega = relativeAngularSpeed(tracker, site, observer, body, t);
  const double duration = transitCrossingSeconds(offset, sigma, disk.angularRadius, omega);
  const SatelliteState state = propagateSatelliteAt(tracker, t);
  StationTransitPrediction p;
  p.name = name;
  p.observerLatitude = site.latitude;
  p.observerLongitude = site.longitude;
  p.body = body;
  p.time = t;
  p.bodyAzimuth = disk.azimuth;
  p.bodyAltitude = disk.altitude;
  p.satelliteElevation = look.elevation;
  p.satelliteRangeKm = look.range;
  p.separation = sigma;
  p.bodyAngularRadius = disk.angularRadius;
  p.centreLineOffsetKm = offset.offsetKm;
  p.pathHalfWidthKm = offset.halfWidthKm;
  p.distanceOutsidePathKm = outside;
  p.crossingDurationSeconds = duration;
  p.relativeAngularSpeed = omega;
  // Small-angle size: kilometres over range in radians, turned into arcseconds. An object of 0.1
  // km at 500 km appears about 41″ wide.
  p.apparentSizeArcsec = sizeKm * 206264.806 / look.range;
  p.sunAltitude = bodyDiskPosition(observer, TransitBody::sun, t).altitude;
  p.moonIlluminatedPercent = moonIlluminatedPercent(t);
  p.sunlit = isSunlitAtTime(state.position, astroTimeOfInstant(t));
  p.motionDirection = skyMotionDirection(tracker, site, t);
  return p;
}

std::vector<StationTransitPrediction> searchTransitsOfSatellite(const base::DateTime& start, const base::DateTime& end,
                                                                const astro::Observer& observer,
                                                                const ObserverSite& site, SatelliteTracker& tracker,
                                                                double sizeKm, double radiusKm, const std::string& name,
                                                                TransitBody body) {
  // Rounded down to whole days. An end at or before the start gives 0, and the test of from
  // against to below then rejects every pass.
  const long long days = start.isBefore(end) ? end.difference(start).inMicroseconds() / 86'400'000'000LL : 0;
  std::vector<int> offsets(static_cast<std::size_t>(transitSearchRevolutions(days)));
  for (std::size_t i = 0; i < offsets.size(); ++i) offsets[i] = static_cast<int>(i);
  const std::vector<SatellitePass> passes = predictSatellitePasses(tracker, start, site, offsets);

  std::vector<StationTransitPrediction> found;
  constexpr double kStepMs = 5000;
  for (const SatellitePass& pass : passes) {
    if (pass.end.isBefore(start) || pass.start.isAfter(end)) continue;
    // Pass times lie on a coarse sample grid, so the true rise and set fall outside them; 45 s are
    // added at both ends, but never beyond the search window.
    const double from = std::max(static_cast<double>(start.millisecondsSinceEpoch()),
                                 static_cast<double>(pass.start.millisecondsSinceEpoch()) - 45'000);
    const double to = std::min(static_cast<double>(end.millisecondsSinceEpoch()),
                               static_cast<double>(pass.end.millisecondsSinceEpoch()) + 45'000);
    if (!(from < to)) continue;
    double prev = separationAtMillis(tracker, site, observer, body, from);
    double curMs = from + kStepMs;
    double cur = separationAtMillis(tracker, site, observer, body, curMs);
    // Slides a window of three separations, 5 s apart, along the pass. A stretch too short for
    // three samples is skipped.
    for (double nextMs = curMs + kStepMs; nextMs <= to; nextMs += kStepMs) {
      const double next = separationAtMillis(tracker, site, observer, body, nextMs);
      const double range = satelliteLookAngles(tracker, instantOfMillis(curMs), site).range;
      const double tau = transitSearchThreshold(range, radiusKm);
      // True when the middle sample is no larger than either neighbour and within the threshold:
      // 6°, 4°, 5° qualifies if the threshold is at least 4°. Equal neighbours also pass, so one
      // approach can be refined twice; keepTransitPrediction merges the results.
      if (!(prev < cur) && !(cur > next) && !(cur > tau)) {
        // The bracket of 8 s on each side reaches past both neighbouring samples, so the minimum
        // between them is enclosed.
        const base::DateTime refined =
            refineClosestApproach(tracker, site, observer, body, instantOfMillis(curMs - 8000),
                                  instantOfMillis(curMs + 8000));
        StationTransitPrediction p = buildTransitPrediction(observer, site, tracker, name, body, sizeKm, refined);
        // The first test accepts an observer inside the path, within rounding, even for a search
        // radius of 0.
        const bool inside = p.distanceOutsidePathKm <= 1e-6 || p.distanceOutsidePathKm <= radiusKm;
        // The body must be above the horizon at the refined instant, while the satellite may be up
        // to 5° below it.
        if (inside && p.bodyAltitude > 0 && p.satelliteElevation > -5) {
          keepTransitPrediction(found, std::move(p));
        }
      }
      prev = cur;
      cur = next;
      curMs = nextMs;
    }
    // Checked only between passes, so a pass is always searched to its end; passes come in time
    // order, so the later ones are dropped.
    if (found.size() >= 16) break;
  }
  // Needed because a replaced prediction keeps its old place in the list although its time may
  // differ.
  std::stable_sort(found.begin(), found.end(),
                   [](const StationTransitPrediction& a, const StationTransitPrediction& b) { return a.time < b.time; });
  return found;
}

std::vector<StationTransitPrediction> searchSatelliteTransits(int days, const std::vector<StationTransitQuery>& queries,
                                                              const base::DateTime& start, double latitude,
                                                              double longitude, double radiusKm,
                                                              const std::vector<TransitBody>& bodies,
                                                              std::size_t limit) {
  const ObserverSite site = siteAt(latitude, longitude);
  const astro::Observer observer = observerAt(latitude, longitude);
  const base::DateTime from = start.toUtc();
  // Days are counted as 24 h each in UTC, so local clock changes do not shift the window.
  const base::DateTime to = from.add(base::Duration::hours(24LL * days));
  std::vector<StationTransitPrediction> all;
  for (const StationTransitQuery& query : queries) {
    // One tracker serves all bodies of a query, so its memo and checkpoints carry over from one
    // body to the next.
    SatelliteTracker tracker = initOrbitPropagator(query.tle);
    for (const TransitBody body : bodies) {
      auto found = searchTransitsOfSatellite(from, to, observer, site, tracker, query.sizeKm, radiusKm, query.name, body);
      all.insert(all.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
  }
  std::stable_sort(all.begin(), all.end(), [](const StationTransitPrediction& a, const StationTransitPrediction& b) {
    if (a.time != b.time) return a.time < b.time;
    return a.distanceOutsidePathKm < b.distanceOutsidePathKm;
  });
  // Cutting after the sort keeps the earliest transits across all satellites and bodies.
  if (all.size() > limit) all.resize(limit);
  return all;
}

double fallbackPathHalfWidth(double bodyAzimuth, double bodyAltitude, double bodyAngularRadius, double pathBearing,
                             double rangeKm, double skyMotion) {
  const double m = skyMotion * kDeg, r = bodyAngularRadius * kDeg;
  const double across = (pathBearing - 90) * kDeg;
  double w = 0;
  // The limit corresponds to a sky motion of about 72.5° from upward. Below that the first formula
  // applies, whose divisor cos(m) stays above 0.3; otherwise the second divides by the sine.
  if (std::cos(m) > 0.3) {
    // For a body at the zenith with azimuth 0°, a path bearing of 90° and no sky motion angle,
    // only range · tan(r) remains: 500 km and 0.25° give about 2.2 km.
    w = rangeKm * std::tan(r / std::cos(m)) / std::sin(bodyAltitude * kDeg) * std::cos(bodyAzimuth * kDeg - across);
  } else {
    w = rangeKm * std::tan(r / std::sin(m)) * std::cos(bodyAzimuth * kDeg + std::numbers::pi / 2 - across);
  }
  // A body altitude of exactly 0 divides by zero; such a result becomes a width of 0 rather than
  // infinity or NaN.
  if (w == 0 || !std::isfinite(w)) return 0;
  return std::abs(w);
}

std::optional<TransitPathOutline> buildTransitPathOutline(SatelliteTracker& tracker, TransitBody body,
                                                          const base::DateTime& instant) {
  const auto centre = transitCentreAt(tracker, body, instant.toUtc());
  if (!centre) return std::nullopt;
  // The backward samples run away from the centre, so they are reversed to leave the joined list
  // in time order, with the centre added between the halves.
  std::vector<TransitCentre> samples = sampleTransitCentreLine(tracker, body, *centre, -1);
  std::reverse(samples.begin(), samples.end());
  samples.push_back(*centre);
  for (TransitCentre& c : sampleTransitCentreLine(tracker, body, *centre, +1)) samples.push_back(std::move(c));
  // A bearing needs two points, and this check also keeps samples[i - 1] valid for the last one.
  if (samples.size() < 2) return std::nullopt;

  TransitPathOutline path;
  std::vector<PathPoint> right, left;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const TransitCentre& s = samples[i];
    path.centreLine.push_back(s.point);
    // The path direction comes from the step to the next sample; the last sample has none and
    // reuses the step leading to it.
    const bool last = i + 1 == samples.size();
    const TransitCentre& a = last ? samples[i - 1] : s;
    const TransitCentre& b = last ? s : samples[i + 1];
    const double theta = bearingBetween(a.point, b.point);
    const ObserverSite site = siteAt(s.point.latitude, s.point.longitude);
    const SatelliteLookAngles la = satelliteLookAngles(tracker, a.time, site);
    const SatelliteLookAngles lb = satelliteLookAngles(tracker, b.time, site);
    const double motion = skyMotionAngle(la.azimuth, la.elevation, lb.azimuth, lb.elevation);
    const SatelliteLookAngles here = satelliteLookAngles(tracker, s.time, site);
    // The numerical width is preferred, but value_or evaluates its argument first, so the fallback
    // is computed for every sample.
    const double halfWidth = pathHalfWidthNumeric(tracker, body, s, theta + 90)
                                 .value_or(fallbackPathHalfWidth(s.body.azimuth, s.body.altitude,
                                                                 s.body.angularRadius, theta, here.range, motion));
    // Wraps the bearing to the right of the path: 300° becomes 30°. The left side below turns the
    // other way, 30° becoming 300°.
    right.push_back(destinationPoint(s.point.latitude, s.point.longitude, theta >= 270 ? theta + 90 - 360 : theta + 90,
                                     halfWidth));
    left.push_back(destinationPoint(s.point.latitude, s.point.longitude, theta <= 90 ? theta + 270 : theta - 90,
                                    halfWidth));
  }
  path.outline = right;
  // Appending the left edge backward lets the outline run around the path without crossing over.
  // The first point is not repeated at the end.
  path.outline.insert(path.outline.end(), left.rbegin(), left.rend());
  return path;
}

}  // namespace orvane::aerospace
