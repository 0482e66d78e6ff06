#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "astronomy/engine/body.h"
#include "astronomy/engine/illumination.h"
#include "astronomy/engine/red_spot.h"

namespace orvane::planning {

enum class PlanetFeatureKind { phase, jupiterMoons, greatRedSpot, saturnRings, brightNow, venusPeak };

// One chip of a planet row. Instants are milliseconds since the epoch.
struct PlanetFeature {
  PlanetFeatureKind kind = PlanetFeatureKind::phase;
  std::optional<int> percent;
  std::optional<int> degrees;
  std::optional<double> magnitude;
  std::optional<int> span;
  std::optional<std::int64_t> timeMs;
  bool operator==(const PlanetFeature&) const = default;
};

inline constexpr std::size_t kMostPlanetFeatures = 3;

// The phase chip of Mercury or Venus: the lit percent, shown only strictly
// between 5 % and 85 %.
std::optional<PlanetFeature> phaseFeature(double illuminatedFraction);
// The chip of Venus' next greatest brilliancy (instant and magnitude): shown
// when it is 0 to 90 whole days after the planning time and at least 0.05
// magnitudes brighter than now.
std::optional<PlanetFeature> venusPeakFeature(std::int64_t planningTimeMs, double magnitudeNow, std::int64_t peakTimeMs,
                                              double peakMagnitude);
// Saturn's rings chip: the tilt's absolute value in whole degrees, from 8°.
std::optional<PlanetFeature> saturnRingsFeature(double ringTiltDegrees);
// The bright-now chip at or below the body's limit (Mercury −0.5, Venus −4.0,
// Mars −1.0, Jupiter −2.2, Saturn 0.3); never for other bodies.
std::optional<PlanetFeature> brightNowFeature(astro::Body body, double magnitude);

// The chips of one planet at the planning time, in the order phase, Venus'
// brilliancy, Red Spot, moons, rings, bright now, cut to three. The Venus
// search of the engine runs for Venus; when it fails the chip is left out.
std::vector<PlanetFeature> planetFeatures(astro::Body body, const astro::IlluminationInfo& illumination,
                                          std::int64_t planningTimeMs,
                                          const std::vector<astro::PlanetNightSample>& samples);

}  // namespace orvane::planning
