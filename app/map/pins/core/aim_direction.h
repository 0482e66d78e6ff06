#pragma once

#include <optional>
#include <string>

namespace orvane::map {

// The arithmetic of the aim direction dial: a horizontal compass tape, 4
// pixels per degree, that the user drags, flings or taps. Azimuths are
// degrees clockwise from north.

inline constexpr double kAimTapePixelsPerDegree = 4.0;
// Taps nearer than this to the centre (pixels) open the entry dialog.
inline constexpr double kAimTapeCentreTapRadius = 42.0;
// Release speeds below this (pixels per second) end a drag without a fling.
inline constexpr double kAimTapeMinFlingSpeed = 50.0;
// A fling's start speed is held to this, degrees per second.
inline constexpr double kAimTapeMaxFlingDegreesPerSecond = 720.0;
// The drag coefficient of the fling's friction.
inline constexpr double kAimTapeFlingDrag = 0.135;

// The angle brought into 0 <= a < 360 (degrees).
double wrapAngle360(double degrees);

// "N", "NE", "E", "SE", "S", "SW", "W" or "NW": the point at
// round(a / 45) modulo 8 of the angle a brought into [0, 360).
std::string compassPoint(double degrees);

// The bearing as whole degrees of its value in [0, 360), "° " and the
// compass point: 359.6 gives "360° N", 22.6 gives "23° NE".
std::string formatBearing(double degrees);

// The value after a tap at `offset` pixels from the tape's centre (right
// positive): a quarter degree per pixel; none for a tap within the centre
// radius, which opens the entry dialog instead.
std::optional<double> aimTapeTapValue(double value, double offset);

// The value after dragging the tape `dx` pixels (right positive): dragging
// right lowers the azimuth by a quarter degree per pixel.
double aimTapeDragValue(double value, double dx);

// The fling speed in degrees per second for a release at `velocity` pixels
// per second (right positive), held to +-720; none below the fling speed.
std::optional<double> aimTapeFlingSpeed(double velocity);

// A body slowed by friction: the position after t seconds is
// x0 + v0 (drag^t - 1) / ln(drag) and the speed v0 drag^t, so it comes to
// rest at x0 - v0 / ln(drag).
class FrictionSimulation {
 public:
  // Speeds under `restSpeed` (units per second) count as at rest.
  FrictionSimulation(double drag, double position, double velocity, double restSpeed = 0.001);

  double position(double seconds) const;
  double velocity(double seconds) const;
  bool isDone(double seconds) const;
  // Where it comes to rest.
  double finalPosition() const;

 private:
  double drag_;
  double logDrag_;
  double x0_;
  double v0_;
  double restSpeed_;
};

}  // namespace orvane::map
