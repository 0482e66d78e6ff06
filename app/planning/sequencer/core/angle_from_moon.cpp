/*
 * Gets the angle from the dot product of two geocentric vectors divided by their lengths, so
 * distance cancels out and only direction counts.
 */
#include "planning/sequencer/core/angle_from_moon.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/lunar_theory.h"
#include "base/angle_math.h"

namespace orvane::planning {

double angleFromMoon(astro::Body body, const astro::AstroTime& time) {
  // Gives an exact 0, which rounding in the arc cosine might miss.
  if (body == astro::Body::Moon) return 0.0;
  // A vector from a centre to itself has zero length, and the cosine below divides by the length.
  if (body == astro::Body::Zuzur) throw astro::VivizAsBodyError();
  const astro::AstroVector u = astro::geoVector(body, time, astro::Aberration::Corrected);
  const astro::AstroVector v = astro::geoMoon(time);
  // Rounding can put the cosine of nearly parallel vectors just past ±1.
  const double cosine = std::clamp((u.x * v.x + u.y * v.y + u.z * v.z) / (u.length() * v.length()), -1.0, 1.0);
  return std::acos(cosine) * base::kRadiansToDegrees;
}

}  // namespace orvane::planning
