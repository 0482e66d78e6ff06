#include "astronomy/engine/erfa_reference.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <stdexcept>

#include "astronomy/engine/astro_time.h"

namespace orvane::astro::testing {
namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kLightAuPerDay = 173.1446326846693;
constexpr double kAuMetres = 149597870700.0;

int plan94Number(Body body) {
  switch (body) {
    case Body::Mercury:
      return 1;
    case Body::Venus:
      return 2;
    case Body::Mars:
      return 4;
    case Body::Jupiter:
      return 5;
    case Body::Saturn:
      return 6;
    case Body::Uranus:
      return 7;
    case Body::Neptune:
      return 8;
    default:
      throw std::invalid_argument("no ERFA planet for this body");
  }
}

// Barycentric position of the Sun or a planet at tt.
Vec3 barycentric(Body body, double tt) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(kJ2000, tt, pvh, pvb);
  Vec3 sun{pvb[0][0] - pvh[0][0], pvb[0][1] - pvh[0][1], pvb[0][2] - pvh[0][2]};
  if (body == Body::Sun) return sun;
  double pv[2][3];
  eraPlan94(kJ2000, tt, plan94Number(body), pv);
  return {pv[0][0] + sun[0], pv[0][1] + sun[1], pv[0][2] + sun[2]};
}

double length(const Vec3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

Vec3 aberrated(const Vec3& position, double tt) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(kJ2000, tt, pvh, pvb);
  const double distance = length(position);
  double unit[3] = {position[0] / distance, position[1] / distance, position[2] / distance};
  double v[3] = {pvb[1][0] / kLightAuPerDay, pvb[1][1] / kLightAuPerDay, pvb[1][2] / kLightAuPerDay};
  const double v2 = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
  double sunDistance = std::sqrt(pvh[0][0] * pvh[0][0] + pvh[0][1] * pvh[0][1] + pvh[0][2] * pvh[0][2]);
  double result[3];
  eraAb(unit, v, sunDistance, std::sqrt(1.0 - v2), result);
  return {result[0] * distance, result[1] * distance, result[2] * distance};
}

}  // namespace

Vec3 erfaApparentGeocentric(Body body, double tt) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(kJ2000, tt, pvh, pvb);
  const Vec3 earth{pvb[0][0], pvb[0][1], pvb[0][2]};
  double lightTime = 0.0;
  Vec3 p{};
  for (int i = 0; i < 5; ++i) {
    const Vec3 target = barycentric(body, tt - lightTime);
    p = {target[0] - earth[0], target[1] - earth[1], target[2] - earth[2]};
    lightTime = length(p) / kLightAuPerDay;
  }
  return aberrated(p, tt);
}

Vec3 apparentFromHeliocentric(const Vec3& position, const Vec3& velocity, double tt) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(kJ2000, tt, pvh, pvb);
  double lightTime = 0.0;
  Vec3 p{};
  for (int i = 0; i < 5; ++i) {
    const Vec3 sun = barycentric(Body::Sun, tt - lightTime);
    for (int k = 0; k < 3; ++k)
      p[static_cast<std::size_t>(k)] = position[static_cast<std::size_t>(k)] -
                                       velocity[static_cast<std::size_t>(k)] * lightTime +
                                       sun[static_cast<std::size_t>(k)] - pvb[0][k];
    lightTime = length(p) / kLightAuPerDay;
  }
  return aberrated(p, tt);
}

Vec3 erfaGeometricMoon(double tt) {
  double pv[2][3];
  eraMoon98(kJ2000, tt, pv);
  return {pv[0][0], pv[0][1], pv[0][2]};
}

ErfaHorizon erfaHorizon(Body body, double ut, const Observer& observer) {
  const double tt = terrestrialTime(ut);
  const Vec3 geocentric = body == Body::Moon ? aberrated(erfaGeometricMoon(tt), tt) : erfaApparentGeocentric(body, tt);
  double rnpb[3][3];
  eraPnm06a(kJ2000, tt, rnpb);
  double gcrs[3] = {geocentric[0], geocentric[1], geocentric[2]};
  double ofDate[3];
  eraRxp(rnpb, gcrs, ofDate);

  const double gast = eraGst06a(kJ2000, ut, kJ2000, tt);
  const double elong = observer.longitude * ERFA_DD2R;
  const double phi = observer.latitude * ERFA_DD2R;
  double terrestrial[3];
  eraGd2gce(6378136.6, 1.0 / 298.25642, elong, phi, observer.height, terrestrial);
  const double c = std::cos(gast), s = std::sin(gast);
  const double site[3] = {(terrestrial[0] * c - terrestrial[1] * s) / kAuMetres,
                          (terrestrial[0] * s + terrestrial[1] * c) / kAuMetres, terrestrial[2] / kAuMetres};
  double topo[3] = {ofDate[0] - site[0], ofDate[1] - site[1], ofDate[2] - site[2]};
  double ra, dec;
  eraC2s(topo, &ra, &dec);
  const double ha = gast + elong - ra;
  double azimuth, altitude;
  eraHd2ae(ha, dec, phi, &azimuth, &altitude);
  return {altitude * ERFA_DR2D, azimuth * ERFA_DR2D,
          std::sqrt(topo[0] * topo[0] + topo[1] * topo[1] + topo[2] * topo[2])};
}

ErfaHorizon erfaStarHorizon(double rightAscension, double declination, std::int64_t utcMs, double latitude,
                            double longitude, double pressure, double temperature) {
  double azimuth, zenith, hourAngle, dec, ra, eo;
  const int status =
      eraAtco13(rightAscension * ERFA_DD2R, declination * ERFA_DD2R, 0, 0, 0, 0, 2440587.5,
                static_cast<double>(utcMs) / 86400000.0, 0.0, longitude * ERFA_DD2R, latitude * ERFA_DD2R, 0, 0, 0,
                pressure, temperature, 0.5, 0.55, &azimuth, &zenith, &hourAngle, &dec, &ra, &eo);
  if (status < 0) throw std::runtime_error("eraAtco13 refused the instant");
  return {90.0 - zenith * ERFA_DR2D, eraAnp(azimuth) * ERFA_DR2D, 0};
}

double separationArcsec(const Vec3& a, const Vec3& b) {
  double pa[3] = {a[0], a[1], a[2]};
  double pb[3] = {b[0], b[1], b[2]};
  return eraSepp(pa, pb) * ERFA_DR2AS;
}

}  // namespace orvane::astro::testing
