/*
 * Compares where two bodies stand, once as an angle between directions from the Earth's centre and
 * once as a difference in declination for an observer. The first ignores the observer's place; the
 * second needs it, since the near Moon shifts noticeably with it.
 */
#include "astronomy/sky/body_separation.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/lunar_theory.h"
#include "base/angle_math.h"

namespace orvane::astro::sky {

namespace {

AstroVector geocentric(Body body, const AstroTime& time) {
  if (body == Body::Moon) return geoMoon(time);
  return geoVector(body, time, Aberration::Corrected);
}

}  // namespace

double bodySeparation(const AstroTime& time, Body a, Body b) {
  const AstroVector u = geocentric(a, time);
  const AstroVector v = geocentric(b, time);
  // Dividing the dot product by both lengths leaves the cosine, so distances cancel out and only
  // directions count.
  const double lengths = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z) * std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // Rounding can push the cosine of a tiny angle past 1.
  const double cosine = std::clamp((u.x * v.x + u.y * v.y + u.z * v.z) / lengths, -1.0, 1.0);
  return std::acos(cosine) * base::kRadiansToDegrees;
}

double bodyDeclinationOfDate(Body body, const AstroTime& time, const Observer& observer) {
  return computeEquatorial(body, time, observer, EquatorEpoch::OfDate).dec;
}

double moonSunDeclinationDifference(std::int64_t millisecondsSinceEpoch, double latitude, double longitude) {
  const AstroTime time = astroTimeFromEpochMillis(millisecondsSinceEpoch);
  const Observer observer{latitude, longitude, 0};
  // Both declinations use the same time and observer, so a positive result means the Moon stands
  // north of the Sun.
  return bodyDeclinationOfDate(Body::Moon, time, observer) - bodyDeclinationOfDate(Body::Sun, time, observer);
}

}  // namespace orvane::astro::sky
