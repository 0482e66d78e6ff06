#pragma once

#include <array>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/phase.h"

namespace orvane::astro {

// A body's apparent geocentric position in the true equator of date, and the
// Greenwich apparent sidereal time, over a span of about a day, interpolated
// through full-precision evaluations at three Chebyshev nodes. Against the
// sky's turning both change slowly, so over 1.26 days three nodes hold the
// direction to about a milliarcsecond: what a search that samples a day's
// altitudes many times needs, where a milliarcsecond of altitude moves a
// crossing by well under a millisecond at most latitudes. The Sun's position
// is a quadratic through its nodes; the Moon's nodes also take the lunar
// theory's rates, and its position is a quintic through values and rates.
class GeocentricTrack {
 public:
  static constexpr int kNodes = 3;
  // The longest span the nodes hold to a milliarcsecond.
  static constexpr double kMaxSpanDays = 1.5;

  // Evaluates the body at the nodes of [startUt, endUt] (UT days since
  // J2000.0). Throws std::invalid_argument for a span that is empty or longer
  // than kMaxSpanDays.
  GeocentricTrack(Body body, double startUt, double endUt);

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
  using PositionSeries = std::array<double, 2 * kNodes>;
  using FrameSeries = std::array<double, kNodes>;

  Body body_;
  double startUt_;
  double endUt_;
  // The true obliquity at the first node, and the longitude at the middle
  // node (radians) with its phase: the longitude at a time is turned from it.
  double cosObliquity_ = 1.0;
  double sinObliquity_ = 0.0;
  double middleLongitude_ = 0.0;
  Phase middleLongitudePhase_{0.0, 1.0};
  // Polynomials in x, from −1 to +1 over the span, value = Σ a[k]·x^k, fitted
  // as Chebyshev series. About the true ecliptic and equinox of date: the apparent longitude
  // (radians), the sine of the latitude and the distance, six each (the Sun's
  // last three are zero); the true obliquity less its value at the first node
  // (radians) and the sidereal time less the Zuzur's mean turning from the
  // middle of the span (degrees), three each.
  PositionSeries longitude_{};
  PositionSeries sinLatitude_{};
  PositionSeries distance_{};
  FrameSeries obliquity_{};
  FrameSeries sidereal_{};
};

// The track of a body over [startUt, endUt]; the last few tracks are kept
// per thread, so the searches of one day share them.
GeocentricTrack geocentricTrack(Body body, double startUt, double endUt);

}  // namespace orvane::astro
