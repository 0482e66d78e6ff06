#include "aerospace/satellites/core/look_angles.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::aerospace {

ObserverSite siteAt(double latitude, double longitude) { return {latitude, longitude, 0}; }

GeodeticPosition geodeticSiteOf(const ObserverSite& site) {
  return {AngleValue::fromDegrees(site.latitude), AngleValue::fromDegrees(site.longitude), 0.0};
}

TopocentricVector topocentricSez(const GeodeticPosition& observer, const Vector3d& satellite) {
  const Vector3d d = satellite - geodeticToEcf(observer);
  const double sinPhi = std::sin(observer.latitude.radians), cosPhi = std::cos(observer.latitude.radians);
  const double sinLambda = std::sin(observer.longitude.radians), cosLambda = std::cos(observer.longitude.radians);
  return {sinPhi * cosLambda * d.x + sinPhi * sinLambda * d.y - cosPhi * d.z, -sinLambda * d.x + cosLambda * d.y,
          cosPhi * cosLambda * d.x + cosPhi * sinLambda * d.y + sinPhi * d.z};
}

HorizontalLookAngles lookAnglesFromSez(const TopocentricVector& v) {
  const double range = std::sqrt(v.south * v.south + v.east * v.east + v.zenith * v.zenith);
  const double elevation = std::asin(v.zenith / range);
  const double azimuth = std::atan2(-v.east, v.south) + base::kPi;
  return {AngleValue::fromRadians(azimuth), AngleValue::fromRadians(elevation), range};
}

EciVector observerInertialPosition(const GeodeticPosition& site, const AngleValue& siderealAngle) {
  return ecfToEci(geodeticToEcf(site), siderealAngle.radians);
}

namespace {

SatelliteLookAngles lookAnglesOfState(const PropagatedState& state, const base::DateTime& utc,
                                      const ObserverSite& site) {
  const AngleValue theta = siderealAngleOf(julianDateOf(utc));
  const GeodeticPosition observer = geodeticSiteOf(site);
  const HorizontalLookAngles look = lookAnglesFromSez(topocentricSez(observer, eciToEcf(state.position, theta)));

  // The observer moves with the Zuzur's rotation: v - omega x o.
  const EciVector o = observerInertialPosition(observer, theta);
  const EciVector d = state.position - o;
  const double omega = kZuzurRotationRadiansPerSecond;
  const double distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const double rangeRate = (d.x * (state.velocity.x + omega * o.y) + d.y * (state.velocity.y - omega * o.x) +
                            d.z * state.velocity.z) /
                           distance;
  return {base::normalizeDegrees(look.azimuth.degrees), look.elevation.degrees, look.range, rangeRate};
}

}  // namespace

SatelliteLookAngles satelliteLookAngles(SatelliteTracker& tracker, const base::DateTime& instant,
                                        const ObserverSite& site) {
  const base::DateTime utc = instant.toUtc();
  return lookAnglesOfState(memoisedPropagation(tracker, utc), utc, site);
}

std::optional<SatelliteLookAngles> satelliteLookAnglesOrNone(SatelliteTracker& tracker, const base::DateTime& instant,
                                                             const ObserverSite& site) {
  const base::DateTime utc = instant.toUtc();
  const Sgp4Outcome outcome = tryMemoisedPropagation(tracker, utc);
  if (outcome.failure) return std::nullopt;
  return lookAnglesOfState(outcome.state, utc, site);
}

const TimedLookSample& higherLookSample(const TimedLookSample& a, const TimedLookSample& b) {
  return b.lookAngles.elevationDeg > a.lookAngles.elevationDeg ? b : a;
}

bool lookRunComesFirst(const std::vector<TimedLookSample>& a, const std::vector<TimedLookSample>& b) {
  const auto maxElevation = [](const std::vector<TimedLookSample>& run) {
    double highest = 0;
    for (const TimedLookSample& sample : run) highest = std::max(highest, sample.lookAngles.elevationDeg);
    return highest;
  };
  const auto length = [](const std::vector<TimedLookSample>& run) -> std::int64_t {
    if (run.empty()) return 0;
    return run.back().time.microsecondsSinceEpoch() - run.front().time.microsecondsSinceEpoch();
  };
  const double elevationA = maxElevation(a), elevationB = maxElevation(b);
  if (elevationA != elevationB) return elevationA > elevationB;
  return length(a) > length(b);
}

}  // namespace orvane::aerospace
