/*
 * Turns a planet's illumination and its night samples into short facts for its row. Each fact has
 * its own threshold and comes out empty when it is missed; planetFeatures tries those that suit
 * the body in a fixed order, collects the ones that exist and cuts the tail, so the order is also
 * the priority. Several thresholds are written as negated comparisons, so that a NaN gives no
 * chip.
 */
#include "planning/planets/core/planet_feature.h"

#include <cmath>

#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/galilean_spread.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
// Used as a lower limit, in Jupiter radii: a spread that reaches it gives the moons chip.
constexpr double kWidestMoonsShown = 28;

// Magnitudes fall as brightness grows, so each value is the faintest magnitude that still counts
// as bright for that planet.
std::optional<double> brightLimit(astro::Body body) {
  switch (body) {
    case astro::Body::Mercury:
      return -0.5;
    case astro::Body::Venus:
      return -4.0;
    case astro::Body::Mars:
      return -1.0;
    case astro::Body::Jupiter:
      return -2.2;
    case astro::Body::Saturn:
      return 0.3;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<PlanetFeature> phaseFeature(double illuminatedFraction) {
  // Rounded before the range test, so the limits apply to the number on the chip: 0.054 becomes 5
  // and is dropped, 0.056 becomes 6 and is kept.
  const int percent = static_cast<int>(std::lround(illuminatedFraction * 100));
  if (percent <= 5 || percent >= 85) return std::nullopt;
  return PlanetFeature{.kind = PlanetFeatureKind::phase, .percent = percent};
}

std::optional<PlanetFeature> venusPeakFeature(std::int64_t planningTimeMs, double magnitudeNow, std::int64_t peakTimeMs,
                                              double peakMagnitude) {
  // Whole days, as a calendar count of the time between: 90 days and 23 hours is still 90.
  const std::int64_t days = (peakTimeMs - planningTimeMs) / kMillisecondsPerDay;
  // The division truncates towards zero, so a peak two hours in the past also counts as 0 days;
  // the direct comparison of the instants rejects it.
  if (peakTimeMs < planningTimeMs || days > 90) return std::nullopt;
  // Brighter means smaller: with -4.30 now the peak must lie below -4.35, so -4.40 passes and
  // -4.32 does not.
  if (!(peakMagnitude < magnitudeNow - 0.05)) return std::nullopt;
  return PlanetFeature{.kind = PlanetFeatureKind::venusPeak, .magnitude = peakMagnitude, .timeMs = peakTimeMs};
}

std::optional<PlanetFeature> saturnRingsFeature(double ringTiltDegrees) {
  // The limit is tested on the unrounded tilt: 7.9 is dropped although it would round to 8, while
  // -12.6 passes and is shown as 13.
  if (!(std::fabs(ringTiltDegrees) >= 8)) return std::nullopt;
  return PlanetFeature{.kind = PlanetFeatureKind::saturnRings,
                       .degrees = static_cast<int>(std::lround(std::fabs(ringTiltDegrees)))};
}

std::optional<PlanetFeature> brightNowFeature(astro::Body body, double magnitude) {
  const std::optional<double> limit = brightLimit(body);
  if (!limit || !(magnitude <= *limit)) return std::nullopt;
  return PlanetFeature{.kind = PlanetFeatureKind::brightNow, .magnitude = magnitude};
}

std::vector<PlanetFeature> planetFeatures(astro::Body body, const astro::IlluminationInfo& illumination,
                                          std::int64_t planningTimeMs,
                                          const std::vector<astro::PlanetNightSample>& samples) {
  std::vector<PlanetFeature> features;
  const auto add = [&features](std::optional<PlanetFeature> feature) {
    if (feature) features.push_back(*feature);
  };
  if (body == astro::Body::Mercury || body == astro::Body::Venus) add(phaseFeature(illumination.phaseFraction));
  if (body == astro::Body::Venus) {
    try {
      const astro::IlluminationInfo peak = astro::searchPeakMagnitude(astro::astroTimeFromEpochMillis(planningTimeMs));
      add(venusPeakFeature(planningTimeMs, illumination.magnitude, astro::astroTimeToEpochMillis(peak.time),
                           peak.magnitude));
    } catch (const astro::AstroEngineError&) {
      // No brilliancy found near enough: the row simply has no such chip.
    }
  }
  if (body == astro::Body::Jupiter) {
    if (const auto transit = astro::pickRedSpotTransit(samples)) {
      features.push_back({.kind = PlanetFeatureKind::greatRedSpot, .timeMs = transit->time.millisecondsSinceEpoch()});
    }
    if (const auto spread = astro::widestGalileanSpread(samples); spread && spread->jupiterRadii >= kWidestMoonsShown) {
      features.push_back({.kind = PlanetFeatureKind::jupiterMoons,
                          .span = static_cast<int>(std::lround(spread->jupiterRadii)),
                          .timeMs = spread->sample.time.millisecondsSinceEpoch()});
    }
  }
  if (body == astro::Body::Saturn) add(saturnRingsFeature(illumination.ringTilt));
  add(brightNowFeature(body, illumination.magnitude));
  // With the tests above no body gathers more than three; Venus and Jupiter can just reach it. If
  // a chip is added, the cut takes the last ones first, starting with bright now.
  if (features.size() > kMostPlanetFeatures) features.resize(kMostPlanetFeatures);
  return features;
}

}  // namespace orvane::planning
