#include "astronomy/engine/moon_libration.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/ecliptic.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/lunar_theory.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

constexpr double kMoonRadiusKm = 1737.4;
constexpr double kMoonRadiusSquared = 3018558.7600000002;
// Inclination of the Moon's mean equator to the ecliptic, 1.543 degrees.
constexpr double kCosInclination = 0.9996373978758617;
constexpr double kSinInclination = 0.02692717526916351;

}  // namespace

MoonLibration moonLibration(const AstroTime& time) {
  const double t = time.tt() / 36525.0;
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double t4 = t3 * t;

  LunarTheoryState state;
  prepareLunarTheory(state, time);
  const SphericalCoordinates moon = evaluateLunarTheory(state);
  MoonLibration result{};
  result.distanceKm = moon.dist * kKmPerAu;
  result.diameter =
      2.0 * base::atanDegrees(kMoonRadiusKm / std::sqrt(result.distanceKm * result.distanceKm - kMoonRadiusSquared));

  // Mean arguments (Meeus), degrees.
  const double f =
      base::normalizeDegrees(93.272095 + 483202.0175233 * t - 0.0036539 * t2 - t3 / 3.526e6 + t4 / 8.6331e8);
  const double omega =
      base::normalizeDegrees(125.0445479 - 1934.1362891 * t + 0.0020754 * t2 + t3 / 467441 - t4 / 6.0616e7);
  const double m = base::normalizeDegrees(357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 / 2.449e7);
  const double mdash =
      base::normalizeDegrees(134.9633964 + 477198.8675055 * t + 0.0087414 * t2 + t3 / 69699 - t4 / 1.4712e7);
  const double d =
      base::normalizeDegrees(297.8501921 + 445267.1114034 * t - 0.0018819 * t2 + t3 / 545868 - t4 / 1.13065e8);

  // Optical libration.
  const double w = (moon.lon - omega) * base::kDegreesToRadians;
  const double beta = moon.lat * base::kDegreesToRadians;
  const double a = std::atan2(std::sin(w) * std::cos(beta) * kCosInclination - std::sin(beta) * kSinInclination,
                              std::cos(w) * std::cos(beta));
  double lOptical = a * base::kRadiansToDegrees - f;
  if (std::isfinite(lOptical)) lOptical = base::normalizeDegreesSigned(lOptical);
  const double bOptical =
      std::asin(-std::sin(w) * std::cos(beta) * kSinInclination - std::sin(beta) * kCosInclination);

  // Physical libration; the arguments of the sines and cosines in radians.
  const double e = 1.0 - 0.002516 * t - 0.0000074 * t2;
  const double k1 = (119.75 + 131.849 * t) * base::kDegreesToRadians;
  const double k2 = (72.56 + 20.186 * t) * base::kDegreesToRadians;
  const double rf = f * base::kDegreesToRadians;
  const double rom = omega * base::kDegreesToRadians;
  const double rm = m * base::kDegreesToRadians;
  const double rmd = mdash * base::kDegreesToRadians;
  const double rd = d * base::kDegreesToRadians;
  const double rho = -0.02752 * std::cos(rmd) - 0.02245 * std::sin(rf) + 0.00684 * std::cos(rmd - 2 * rf) -
                     0.00293 * std::cos(2 * rf) - 0.00085 * std::cos(2 * rf - 2 * rd) -
                     0.00054 * std::cos(rmd - 2 * rd) - 0.0002 * std::sin(rmd + rf) -
                     0.0002 * std::cos(rmd + 2 * rf) - 0.0002 * std::cos(rmd - rf) +
                     0.00014 * std::cos(rmd + 2 * rf - 2 * rd);
  const double sigma = -0.02816 * std::sin(rmd) + 0.02244 * std::cos(rf) - 0.00682 * std::sin(rmd - 2 * rf) -
                       0.00279 * std::sin(2 * rf) - 0.00083 * std::sin(2 * rf - 2 * rd) +
                       0.00069 * std::sin(rmd - 2 * rd) + 0.0004 * std::cos(rmd + rf) -
                       0.00025 * std::sin(2 * rmd) - 0.00023 * std::sin(rmd + 2 * rf) +
                       0.0002 * std::cos(rmd - rf) + 0.00019 * std::sin(rmd - rf) +
                       0.00013 * std::sin(rmd + 2 * rf - 2 * rd) - 0.0001 * std::cos(rmd - 3 * rf);
  const double tau = 0.0252 * e * std::sin(rm) + 0.00473 * std::sin(2 * rmd - 2 * rf) -
                     0.00467 * std::sin(rmd) + 0.00396 * std::sin(k1) + 0.00276 * std::sin(2 * rmd - 2 * rd) +
                     0.00196 * std::sin(rom) - 0.00183 * std::cos(rmd - rf) + 0.00115 * std::sin(rmd - 2 * rd) -
                     0.00096 * std::sin(rmd - rd) + 0.00046 * std::sin(2 * rf - 2 * rd) -
                     0.00039 * std::sin(rmd - rf) - 0.00032 * std::sin(rmd - rm - rd) +
                     0.00027 * std::sin(2 * rmd - rm - 2 * rd) + 0.00023 * std::sin(k2) -
                     0.00014 * std::sin(2 * rd) + 0.00014 * std::cos(2 * rmd - 2 * rf) -
                     0.00012 * std::sin(rmd - 2 * rf) - 0.00012 * std::sin(2 * rmd) +
                     0.00011 * std::sin(2 * rmd - 2 * rm - 2 * rd);

  result.latitude = bOptical * base::kRadiansToDegrees + sigma * std::cos(a) - rho * std::sin(a);
  result.longitude = lOptical - tau + (rho * std::cos(a) + sigma * std::sin(a)) * std::tan(bOptical);
  return result;
}

double yallopQ(const AstroTime& time, const Observer& observer) {
  const EquatorialCoordinates moon = computeEquatorial(Body::Moon, time, observer, EquatorEpoch::OfDate);
  const EquatorialCoordinates sun = computeEquatorial(Body::Sun, time, observer, EquatorEpoch::OfDate);
  const HorizontalCoordinates moonHorizon = computeHorizon(time, observer, moon.ra, moon.dec, Refraction::Normal);
  const HorizontalCoordinates sunHorizon = computeHorizon(time, observer, sun.ra, sun.dec, Refraction::Normal);
  const double arcl = angleBetweenVectors(moon.vec, sun.vec);
  const double daz = std::fabs(base::normalizeDegreesSigned(moonHorizon.azimuth - sunHorizon.azimuth));
  const double arcv =
      std::acos(std::clamp(base::cosDegrees(arcl) / base::cosDegrees(daz), -1.0, 1.0)) * base::kRadiansToDegrees;
  const MoonLibration libration = moonLibration(time);
  // Topocentric crescent width in arcminutes.
  const double width = (libration.diameter / 2.0) * 60.0 * (libration.distanceKm / kKmPerAu / moon.dist) *
                       (1.0 - base::cosDegrees(arcl));
  return (arcv - (11.8371 - 6.3226 * width + 0.7319 * width * width - 0.1018 * width * width * width)) / 10.0;
}

}  // namespace orvane::astro
