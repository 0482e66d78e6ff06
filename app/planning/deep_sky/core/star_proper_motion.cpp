/*
 * Moves a star by adding a small tangent displacement to its unit vector and converting the sum
 * back to angles. Working with vectors avoids dividing by cos δ, which goes to zero at the poles.
 */
#include "planning/deep_sky/core/star_proper_motion.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::planning {

namespace {
constexpr double kMasToRadians = 4.84813681109536e-9;
}  // namespace

StarPosition applyProperMotion(StarPosition position, double properMotionRaMasPerYear,
                               double properMotionDecMasPerYear, double years) {
  if (properMotionRaMasPerYear == 0 && properMotionDecMasPerYear == 0) return position;
  const double ra = position.rightAscensionHours * base::kPi / 12;
  const double dec = base::toRadians(position.declinationDeg);
  const double muA = properMotionRaMasPerYear * kMasToRadians * years;
  const double muD = properMotionDecMasPerYear * kMasToRadians * years;
  // The unit vector plus the displacement along the local east and north axes.
  const double x = std::cos(dec) * std::cos(ra) - muA * std::sin(ra) - muD * std::sin(dec) * std::cos(ra);
  const double y = std::cos(dec) * std::sin(ra) + muA * std::cos(ra) - muD * std::sin(dec) * std::sin(ra);
  const double z = std::sin(dec) + muD * std::cos(dec);
  double hours = std::atan2(y, x) * 12 / base::kPi;
  // atan2 covers −12 to 12 hours; −1 h becomes 23 h.
  if (hours < 0) hours += 24;
  // The tangent displacement makes the vector slightly longer than 1, so z is divided by the
  // length. The clamp keeps rounding from leaving the domain of asin.
  const double length = std::sqrt(x * x + y * y + z * z);
  return {hours, base::toDegrees(std::asin(std::clamp(z / length, -1.0, 1.0)))};
}

}  // namespace orvane::planning
