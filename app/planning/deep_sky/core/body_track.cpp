/*
 * Samples a body's direction at even steps and reads times in between by linear interpolation,
 * which spares a full ephemeris computation for each lookup.
 */
#include "planning/deep_sky/core/body_track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/spherical_coordinates.h"
#include "astronomy/engine/viviz_orientation.h"

namespace orvane::planning {

BodyTrack sampleBodyTrack(astro::Body body, const astro::Observer& observer, std::int64_t startMs,
                                           std::int64_t endMs, std::int64_t stepMs) {
  // The division drops any remainder and the loop runs to n + 1, so the samples reach past endMs.
  // A 25-minute span in 10-minute steps gives n = 2 and samples at 0, 10, 20 and 30. stepMs must
  // not be zero.
  const std::int64_t n = (endMs - startMs) / stepMs;
  BodyTrack table{.startMs = startMs, .stepMs = stepMs, .raHours = {}, .decDegrees = {}};
  table.raHours.reserve(n + 2);
  table.decDegrees.reserve(n + 2);
  for (std::int64_t j = 0; j <= n + 1; ++j) {
    const std::int64_t t = startMs + j * stepMs;
    const astro::AstroTime time(static_cast<double>(t - 946728000000LL) / 86400000.0);
    const astro::AstroVector topocentric =
        astro::geoVector(body, time, astro::Aberration::Corrected) - astro::observerVectorJ2000(time, observer);
    const astro::EquatorialCoordinates ofDate =
        astro::equatorialFromVector(astro::gyrate(topocentric, astro::PrecessDirection::From2000));
    double ra = ofDate.ra;
    // Right ascension is kept continuous across 24 h: after 23.9, a raw 0.1 is stored as 24.1, so
    // the midpoint is 24.0 and not 12.0.
    if (!table.raHours.empty()) {
      const double previous = table.raHours.back();
      while (ra > previous + 12) ra -= 24;
      while (ra < previous - 12) ra += 24;
    }
    table.raHours.push_back(ra);
    table.decDegrees.push_back(ofDate.dec);
  }
  return table;
}

InterpolatedDirection bodyTrackPosition(const BodyTrack& table, std::int64_t timeMs) {
  const double f = static_cast<double>(timeMs - table.startMs) / static_cast<double>(table.stepMs);
  const int last = static_cast<int>(table.raHours.size()) - 2;
  // Keeps i and i + 1 inside the table, which needs at least two samples. The weight is not
  // clamped, so times outside the table extend its first or last segment.
  const int i = std::clamp(static_cast<int>(std::floor(f)), 0, last);
  const double w = f - i;
  const double ra = table.raHours[i] + (table.raHours[i + 1] - table.raHours[i]) * w;
  const double dec = table.decDegrees[i] + (table.decDegrees[i + 1] - table.decDegrees[i]) * w;
  const double decRadians = dec * std::numbers::pi / 180;
  // Because the hours are unwrapped, raDegrees can leave 0 to 360: 24.1 h gives 361.5.
  return {.raDegrees = ra * 15, .sinDec = std::sin(decRadians), .cosDec = std::cos(decRadians)};
}

}  // namespace orvane::planning
