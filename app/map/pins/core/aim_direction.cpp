/*
 * Holds the arithmetic behind the aim tape and its bearing text. Tape positions are wrapped
 * azimuths, and pixel offsets become degrees through one shared scale. The friction simulation
 * describes a glide whose speed decays exponentially, as closed formulas of time, so it can be
 * asked for any moment in any order.
 */
#include "map/pins/core/aim_direction.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::map {

double wrapAngle360(double degrees) { return base::normalizeDegrees(degrees); }

std::string compassPoint(double degrees) {
  static constexpr std::array<const char*, 8> kPoints{"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  const double angle = wrapAngle360(degrees);
  if (!std::isfinite(angle)) return kPoints[0];
  // The remainder folds the top sector back to north: 350 / 45 rounds to 8, which becomes 0. East
  // covers 67.5 to just under 112.5.
  const auto index = static_cast<long>(std::lround(angle / 45.0)) % 8;
  return kPoints[static_cast<std::size_t>(index)];
}

std::string formatBearing(double degrees) {
  const double angle = wrapAngle360(degrees);
  const long whole = std::isfinite(angle) ? std::lround(angle) : 0;
  return std::to_string(whole) + "\u00B0 " + compassPoint(angle);
}

std::optional<double> aimTapeTapValue(double value, double offset) {
  if (std::abs(offset) < kAimTapeCentreTapRadius) return std::nullopt;
  // A tap right of the centre raises the value, while dragging right lowers it because the tape
  // moves with the pointer.
  return wrapAngle360(value + offset / kAimTapePixelsPerDegree);
}

double aimTapeDragValue(double value, double dx) { return wrapAngle360(value - dx / kAimTapePixelsPerDegree); }

std::optional<double> aimTapeFlingSpeed(double velocity) {
  if (!std::isfinite(velocity) || std::abs(velocity) < kAimTapeMinFlingSpeed) return std::nullopt;
  // Negated for the same reason as in the drag, so a fling carries on in the drag's direction.
  return std::clamp(-velocity / kAimTapePixelsPerDegree, -kAimTapeMaxFlingDegreesPerSecond,
                    kAimTapeMaxFlingDegreesPerSecond);
}

// The drag must lie between 0 and 1: its logarithm is then negative and the speed fades. At 1 the
// logarithm is 0 and the positions would divide by it.
FrictionSimulation::FrictionSimulation(double drag, double position, double velocity, double restSpeed)
    : drag_(drag), logDrag_(std::log(drag)), x0_(position), v0_(velocity), restSpeed_(restSpeed) {}

double FrictionSimulation::position(double seconds) const {
  // The integral of the velocity. From 0 at speed 100 with drag 0.5, one second covers about 72.
  return x0_ + v0_ * (std::pow(drag_, seconds) - 1.0) / logDrag_;
}

double FrictionSimulation::velocity(double seconds) const { return v0_ * std::pow(drag_, seconds); }

bool FrictionSimulation::isDone(double seconds) const { return std::abs(velocity(seconds)) < restSpeed_; }

// The limit once the power has faded to 0, about 144 in that example; isDone reports rest earlier,
// at the rest speed.
double FrictionSimulation::finalPosition() const { return x0_ - v0_ / logDrag_; }

}  // namespace orvane::map
