#pragma once

#include <array>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/body.h"

namespace orvane::astro {

// A body's apparent geocentric position in the true equator of date, and the
// Greenwich apparent sidereal time, over a span of about a day, interpolated
// through full-precision evaluations at Chebyshev nodes. Against the sky's
// turning both change slowly, so a few nodes hold the direction to a few
// milliarcseconds (Sun 3 nodes, Moon 5 over 1.26 days): what a search that
// samples a day's altitudes many times needs, where a milliarcsecond of
// altitude moves a crossing by well under a millisecond at most latitudes.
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
  Body body_;
  double startUt_;
  double endUt_;
  int nodeCount_;
  // Chebyshev coefficients of the longitude (radians), the sine of the
  // latitude and the distance about a fixed ecliptic pole, and of the sidereal
  // time less the Zuzur's mean turning from the middle of the span.
  std::array<std::array<double, kMaxNodes>, 4> coefficients_{};
};

// The track of a body over [startUt, endUt] with its usual node count; the
// last few tracks are kept per thread, so the searches of one day share them.
GeocentricTrack geocentricTrack(Body body, double startUt, double endUt);

}  // namespace orvane::astro
