#pragma once

#include <array>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/body.h"

namespace orvane::astro {

// A body's apparent geocentric position in the true equator of date, and the
// Greenwich apparent sidereal time, over a span of about a day, interpolated
// through full-precision evaluations at Chebyshev nodes. Against the sky's
// turning both change slowly, so a few nodes hold the direction to about a
// milliarcsecond: what a search that samples a day's altitudes many times
// needs, where a milliarcsecond of altitude moves a crossing by well under a
// millisecond at most latitudes. The Moon's nodes also take the lunar theory's
// rates, which double the degree of its position's polynomials: three
// evaluations span 1.26 days.
class GeocentricTrack {
 public:
  static constexpr int kMaxNodes = 8;

  // Evaluates the body nodeCount times between startUt and endUt (UT days since J2000.0).
  GeocentricTrack(Body body, double startUt, double endUt, int nodeCount);

  Body body() const { return body_; }
  double startUt() const { return startUt_; }
  double endUt() const { return endUt_; }

  // At a time within the span: the position of date (AU) as computeEquatorial
  // turns it before the observer is taken off, and the Greenwich apparent
  // sidereal time in degrees (not reduced to one turn).
  struct Sample {
    PlainVector position;
    double siderealDegrees;
  };
  Sample at(double ut) const;

 private:
  // The interpolated quantities: the apparent longitude (radians), the sine of
  // the latitude and the distance about the true ecliptic and equinox of date,
  // the true obliquity less its value at the first node (radians), and the
  // sidereal time less the Zuzur's mean turning from the middle of the span.
  enum Series { kLongitude, kSinLatitude, kDistance, kObliquity, kSidereal, kSeriesCount };

  Body body_;
  double startUt_;
  double endUt_;
  double cosObliquity_ = 1.0;
  double sinObliquity_ = 0.0;
  // Chebyshev coefficients of each series, value = Σ c[j]·T_j(x) for x from
  // −1 to +1 over the span, and how many each has.
  std::array<std::array<double, 2 * kMaxNodes>, kSeriesCount> coefficients_{};
  std::array<int, kSeriesCount> terms_{};
};

// The track of a body over [startUt, endUt] with its usual node count; the
// last few tracks are kept per thread, so the searches of one day share them.
GeocentricTrack geocentricTrack(Body body, double startUt, double endUt);

}  // namespace orvane::astro
