/*
 * Finds when a transit corridor on the ground first covers a given point. earliestTransitOffsetS
 * does the geometry for one corridor and gives seconds after liftoff; the other two lookups run it
 * on the Sun and the Moon rows of a map and turn the smaller result into a clock time.
 */
#include "aerospace/rockets/core/transit_time_at_point.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace orvane::aerospace {
namespace {

// The corridor is never narrower than this, so a tap beside a thin line still hits.
constexpr double kMinHalfWidthKm = 0.5;
constexpr double kNever = std::numeric_limits<double>::infinity();

base::DateTime afterLiftoff(const base::DateTime& liftoff, double seconds) {
  return base::DateTime::fromMillisecondsSinceEpoch(liftoff.millisecondsSinceEpoch() + std::llround(seconds * 1000),
                                                    true);
}

}  // namespace

std::optional<double> earliestTransitOffsetS(const std::vector<std::array<double, 5>>& rows, double latitude,
                                             double longitude) {
  // Distances are measured in km on a flat plane with the point at its origin. The cosine shrinks
  // a degree of longitude with latitude: at 60 degrees it is 55.66 km.
  const double c = std::cos(latitude * std::numbers::pi / 180);
  const auto offset = [&](const std::array<double, 5>& row) {
    return std::array<double, 2>{(row[1] - longitude) * 111.32 * c, (row[0] - latitude) * 110.574};
  };
  std::optional<double> earliest;
  // Written as k + 1 < size() because size() - 1 would wrap round on an empty list. Fewer than two
  // rows give none.
  for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
    const auto& from = rows[k];
    const auto& to = rows[k + 1];
    const auto a = offset(from);
    const auto b = offset(to);
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double length = dx * dx + dy * dy;
    // t is the place on the segment nearest to the point, held between its ends; length is the
    // squared length. With a = (-3, 4) and b = (7, 4), t = 30 / 100 = 0.3 and the distance is 4
    // km. Two equal rows would divide by zero, so they use t = 0.
    const double t = length > 0 ? std::clamp(-(a[0] * dx + a[1] * dy) / length, 0.0, 1.0) : 0.0;
    const double halfWidth = std::max(from[2] + t * (to[2] - from[2]), kMinHalfWidthKm);
    if (std::hypot(a[0] + t * dx, a[1] + t * dy) > halfWidth) continue;
    // The time belongs to that nearest place, not to the corridor's edge: between 100 s and 110 s,
    // t = 0.3 gives 103 s.
    const double seconds = from[3] + t * (to[3] - from[3]);
    if (!earliest || seconds < *earliest) earliest = seconds;
  }
  return earliest;
}

std::optional<BodyTransitAtPoint> firstBodyTransitAt(const RocketTransitMap& map, double latitude, double longitude,
                                                     const base::DateTime& liftoff) {
  const auto sun = earliestTransitOffsetS(map.sunTransit, latitude, longitude);
  const auto moon = earliestTransitOffsetS(map.moonTransit, latitude, longitude);
  if (sun && (!moon || *moon >= *sun)) return BodyTransitAtPoint{astro::Body::Sun, afterLiftoff(liftoff, *sun)};
  if (moon) return BodyTransitAtPoint{astro::Body::Moon, afterLiftoff(liftoff, *moon)};
  return std::nullopt;
}

std::optional<base::DateTime> firstTransitTimeAt(const RocketTransitMap& map, const base::DateTime& liftoff,
                                                 double latitude, double longitude) {
  const auto sun = earliestTransitOffsetS(map.sunTransit, latitude, longitude);
  const auto moon = earliestTransitOffsetS(map.moonTransit, latitude, longitude);
  if (!sun && !moon) return std::nullopt;
  // A body without a transit counts as infinity and loses the comparison. The check above keeps
  // infinity from reaching the rounding in afterLiftoff.
  return afterLiftoff(liftoff, std::min(sun.value_or(kNever), moon.value_or(kNever)));
}

}  // namespace orvane::aerospace
