#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "astronomy/engine/red_spot.h"
#include "planning/planets/core/night_sky_body.h"
#include "planning/planets/core/planet_feature.h"

namespace orvane::planning {

// One planet of the night at the planning place. Angles in degrees, instants
// in milliseconds since the epoch.
struct PlanetNightRow {
  NightSkyBody body;
  double altitudeNow = 0;  // normal refraction
  double azimuthNow = 0;
  double magnitude = 0;
  double illuminatedFraction = 0;          // 0..1
  double elongation = 0;                   // from the Sun, geocentric
  std::optional<std::int64_t> riseTimeMs;  // first rise after the window start, within a day
  std::optional<std::int64_t> setTimeMs;
  std::optional<std::int64_t> peakTimeMs;  // upper culmination inside the window only
  std::optional<double> peakAltitude;
  std::optional<std::int64_t> bestTimeMs;  // the highest dark sample
  double bestAltitude = 0;                 // at bestTime, else altitudeNow
  bool visibleLater = false;
  std::vector<PlanetFeature> features;
  bool operator==(const PlanetNightRow&) const = default;
};

inline constexpr int kNightSampleCount = 73;
inline constexpr int kNightSampleStepMinutes = 20;
// The Sun at or below this altitude (degrees) makes a sample dark enough for the best moment.
inline constexpr double kBestMomentSunAltitude = -4;

// The highest dark sample (Sun at or below −4°; the first of equal maxima).
std::optional<astro::PlanetNightSample> bestDarkSample(const std::vector<astro::PlanetNightSample>& samples);

// A planet's 73 samples, every 20 minutes from the window start, at a place
// (degrees, height 0).
std::vector<astro::PlanetNightSample> planetNightSamples(astro::Body body, std::int64_t windowStartMs, double latitude,
                                                         double longitude);

// Mercury to Neptune for the planning time and the night window (from local
// noon, 24 hours) at a place (degrees, height 0), in table order.
std::vector<PlanetNightRow> computePlanetNightRows(std::int64_t planningTimeMs, std::int64_t windowStartMs,
                                                   std::int64_t windowEndMs, double latitude, double longitude);

}  // namespace orvane::planning
