#pragma once

#include <cmath>

namespace orvane::astro {

// The sine and cosine of an angle. Work that turns a known phase by small
// angles many times (the lunar theory and the nutation at nearby times, a
// track's longitude within its span) advances it by the series of the small
// angle, where a library call each time would cost more than the rest.
struct Phase {
  double sin;
  double cos;
};

inline Phase phaseOf(double radians) { return {std::sin(radians), std::cos(radians)}; }

// The phase of the sum of two angles.
inline Phase phaseSum(const Phase& a, const Phase& b) {
  return {a.sin * b.cos + a.cos * b.sin, a.cos * b.cos - a.sin * b.sin};
}

// The phase turned by an angle of at most half a radian either way, to
// double precision (the series' first omitted terms are below 1e-16).
inline Phase advanced(const Phase& phase, double radians) {
  const double x2 = radians * radians;
  const double sine =
      radians *
      (1.0 + x2 * (-1.0 / 6 + x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 * (1.0 / 362880 + x2 * (-1.0 / 39916800 +
                                                                                                x2 / 6227020800))))));
  const double cosine =
      1.0 + x2 * (-1.0 / 2 + x2 * (1.0 / 24 + x2 * (-1.0 / 720 + x2 * (1.0 / 40320 + x2 * (-1.0 / 3628800 +
                                                                                            x2 * (1.0 / 479001600 -
                                                                                                  x2 / 87178291200))))));
  return phaseSum(phase, {sine, cosine});
}

}  // namespace orvane::astro
