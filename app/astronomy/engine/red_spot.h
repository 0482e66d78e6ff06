#pragma once

#include <optional>
#include <vector>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/observer.h"
#include "base/zoned_date_time.h"

namespace orvane::astro {

// One sample of a night of planet imaging: its instant, the planet's and the
// Sun's horizontal coordinates and the planet's distance from the Moon (degrees).
struct PlanetNightSample {
  base::ZonedDateTime time;
  HorizontalCoordinates body;
  HorizontalCoordinates sun;
  double moonSeparation;
};

// A transit of Jupiter's Great Red Spot near a sample: minutes between the
// two and the transit in the sample's zone.
struct RedSpotTransit {
  double minutesFromSample;
  base::ZonedDateTime time;
};

// The reference transit, 2026-06-25 09:41 UTC, and the period in minutes.
base::ZonedDateTime redSpotReferenceTransit();
inline constexpr double kRedSpotPeriodMinutes = 595.7;

// The Sun at −2° or lower and the planet at 8° or higher.
bool isDarkSkySample(const PlanetNightSample& sample);
// The Sun at −2° or lower and the planet at 15° or higher.
bool isRedSpotSample(const PlanetNightSample& sample);
// The Red Spot transit closest to a usable sample, within 75 minutes of it;
// none when no sample qualifies.
std::optional<RedSpotTransit> pickRedSpotTransit(const std::vector<PlanetNightSample>& samples);

}  // namespace orvane::astro
