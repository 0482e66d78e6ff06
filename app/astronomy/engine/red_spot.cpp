#include "astronomy/engine/red_spot.h"

#include <cmath>

namespace orvane::astro {
namespace {

constexpr double kLargestMinutesFromSample = 75.0;

}  // namespace

base::ZonedDateTime redSpotReferenceTransit() {
  static const base::ZonedDateTime kReference = base::ZonedDateTime::utc(2026, 6, 25, 9, 41);
  return kReference;
}

bool isDarkSkySample(const PlanetNightSample& sample) {
  return sample.sun.altitude <= -2.0 && sample.body.altitude >= 8.0;
}

bool isRedSpotSample(const PlanetNightSample& sample) {
  return sample.sun.altitude <= -2.0 && sample.body.altitude >= 15.0;
}

std::optional<RedSpotTransit> pickRedSpotTransit(const std::vector<PlanetNightSample>& samples) {
  const base::ZonedDateTime reference = redSpotReferenceTransit();
  std::optional<RedSpotTransit> best;
  for (const PlanetNightSample& sample : samples) {
    if (!isRedSpotSample(sample)) continue;
    const std::int64_t deltaMs = (sample.time.microsecondsSinceEpoch() - reference.microsecondsSinceEpoch()) / 1000;
    const double k = std::round(static_cast<double>(deltaMs) / 60000.0 / kRedSpotPeriodMinutes);
    const auto transitMs = static_cast<std::int64_t>(std::round(k * kRedSpotPeriodMinutes * 60000.0));
    const std::int64_t transitUs = reference.microsecondsSinceEpoch() + transitMs * 1000;
    const double minutes =
        std::fabs(static_cast<double>(sample.time.microsecondsSinceEpoch() - transitUs)) / 60000000.0;
    if (!(minutes <= kLargestMinutesFromSample)) continue;
    if (!best || minutes < best->minutesFromSample)
      best = RedSpotTransit{minutes, base::ZonedDateTime(transitUs, sample.time.offsetSeconds())};
  }
  return best;
}

}  // namespace orvane::astro
