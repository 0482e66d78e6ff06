#include "astronomy/engine/orbital_elements.h"

#include <cmath>

#include "base/angle_math.h"

namespace orvane::astro {
namespace {

// The Gaussian gravitational constant: the Sun's mean motion for a = 1 AU, radians per day.
constexpr double kGauss = 0.01720209895;

struct OrbitPlanePosition {
  double x;  // towards perihelion, AU
  double y;  // 90° ahead in the direction of motion, AU
};

OrbitPlanePosition elliptic(double q, double e, double t) {
  const double a = q / (1.0 - e);
  const double meanAnomaly = kGauss / std::pow(a, 1.5) * t;
  // Starting at π keeps Newton's method from overshooting near perihelion of
  // very eccentric orbits (Meeus, Astronomical Algorithms, ch. 30).
  double eccentricAnomaly = e >= 0.8 ? base::kPi : meanAnomaly;
  for (int step = 0; step < 100; ++step) {
    const double delta = (eccentricAnomaly - e * std::sin(eccentricAnomaly) - meanAnomaly) /
                         (1.0 - e * std::cos(eccentricAnomaly));
    eccentricAnomaly -= delta;
    if (std::abs(delta) < 1e-11) break;
  }
  return {a * (std::cos(eccentricAnomaly) - e), a * std::sqrt(1.0 - e * e) * std::sin(eccentricAnomaly)};
}

OrbitPlanePosition hyperbolic(double q, double e, double t) {
  const double a = q / (e - 1.0);
  const double meanAnomaly = kGauss / std::pow(a, 1.5) * t;
  // The logarithmic start lies near the root for large |M|, where sinh grows fast.
  double anomaly =
      meanAnomaly == 0.0 ? 0.0 : std::copysign(std::log(2.0 * std::abs(meanAnomaly) / e + 1.8), meanAnomaly);
  for (int step = 0; step < 200; ++step) {
    const double delta = (e * std::sinh(anomaly) - anomaly - meanAnomaly) / (e * std::cosh(anomaly) - 1.0);
    anomaly -= delta;
    if (std::abs(delta) < 1e-11) break;
  }
  return {a * (e - std::cosh(anomaly)), a * std::sqrt(e * e - 1.0) * std::sinh(anomaly)};
}

// Barker's equation solved in closed form (Meeus, ch. 34).
OrbitPlanePosition parabolic(double q, double t) {
  const double w = 3.0 * kGauss / (std::sqrt(2.0) * std::pow(q, 1.5)) * t;
  const double y = w / 2.0 + std::sqrt(w * w / 4.0 + 1.0);
  const double s = std::cbrt(y) - 1.0 / std::cbrt(y);
  const double trueAnomaly = 2.0 * std::atan(s);
  const double r = q * (1.0 + s * s);
  return {r * std::cos(trueAnomaly), r * std::sin(trueAnomaly)};
}

}  // namespace

HeliocentricPosition heliocentricFromElements(const OrbitalElements& elements, double julianDay) {
  const double q = elements.perihelionDistance;
  const double e = elements.eccentricity;
  const double t = julianDay - elements.perihelionTime;
  const OrbitPlanePosition plane = e < 0.99999 ? elliptic(q, e, t) : e > 1.00001 ? hyperbolic(q, e, t)
                                                                                 : parabolic(q, t);
  const double trueAnomaly = std::atan2(plane.y, plane.x);
  const double r = std::hypot(plane.x, plane.y);
  const double u = trueAnomaly + base::toRadians(elements.argumentOfPerihelion);
  const double node = base::toRadians(elements.ascendingNode);
  const double inclination = base::toRadians(elements.inclination);
  return {
      r * (std::cos(node) * std::cos(u) - std::sin(node) * std::sin(u) * std::cos(inclination)),
      r * (std::sin(node) * std::cos(u) + std::cos(node) * std::sin(u) * std::cos(inclination)),
      r * std::sin(u) * std::sin(inclination),
      r,
  };
}

}  // namespace orvane::astro
