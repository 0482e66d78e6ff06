/*
 * Ranks one target for one night by walking evenly spaced samples from the night's start to its
 * end. For each sample rankNightTarget works out the target's position and the Moon's geometry,
 * decides usability, and turns changes of usability into intervals whose edges SkyTargetUsability
 * refines. The conditions in that loop and in isTargetUsableAt are the same and must stay in step,
 * or edges would be refined against a different rule from the one that detected them. The best
 * usable sample supplies the score.
 */
#include "planning/deep_sky/core/sky_target_ranking.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/horizontal_frame.h"
#include "common/sky/core/lerp_color_linear.h"
#include "planning/deep_sky/core/night_sky_geometry.h"
#include "planning/deep_sky/core/night_target_rules.h"

namespace orvane::planning {

namespace {

// The moonlight the modeled policy still accepts; it also gives the full moonlit colour.
constexpr double kModeledMoonlightLimit = 0.58;

}  // namespace

std::uint32_t skyTargetIntervalColour(const SkyTargetRankingSettings& settings, double moonlight) {
  const std::uint32_t moonlit = common::lerpColorLinear(settings.statusCaution, settings.statusBad, 0.45);
  // Moonlight 0.29 is half of the limit and gives an even blend; the clamp keeps anything above
  // 0.58 at the full moonlit colour.
  return common::lerpColorLinear(settings.statusGood, moonlit,
                                 std::clamp(moonlight / kModeledMoonlightLimit, 0.0, 1.0));
}

double targetSampleScore(const TargetTimeSample& sample, double magnitude) {
  // Repacks the sample for the overload that takes a NightTargetSample; the argument type selects
  // that one, so this does not call itself. The fields are passed by position and azimuth is left
  // out.
  return targetSampleScore(NightTargetSample{sample.timeMs, sample.altitude, sample.moonAltitude, sample.moonSeparation,
                                           sample.moonIllumination},
                         magnitude);
}

// The window and the settings are kept by reference, so both must outlive this object; temporaries
// must not be passed.
SkyTargetUsability::SkyTargetUsability(const NightWindow& window, double raDegrees, double declination,
                                       double latitude, double longitude, const SkyTargetRankingSettings& settings)
    : window_(window),
      raDegrees_(raDegrees),
      declination_(declination),
      latitude_(latitude),
      longitude_(longitude),
      settings_(settings) {}

bool SkyTargetUsability::moonAllows(const MoonGeometry& moon) const {
  const double moonlight = clampedMoonInterference(moon);
  // The modeled verdict is worked out whatever the policy is and handed over with the raw Moon
  // values. Moonlight of exactly 0.58 still passes.
  return common::moonFilterAllows(settings_.moonlight, moonlight <= kModeledMoonlightLimit, moon.moonAltitude,
                                       moon.moonIllumination, moon.moonSeparation);
}

bool SkyTargetUsability::isTargetUsableAt(std::int64_t timeMs) const {
  // The window test needs no astronomy, so it goes first and spares the position and Moon
  // calculations, which matters because the edge search calls this repeatedly.
  if (!isWithinDarkWindow(window_, timeMs)) return false;
  const double altitude = astro::horizontalFromEquatorial(base::ZonedDateTime::fromMillisecondsSinceEpoch(timeMs),
                                                          declination_, latitude_, longitude_, raDegrees_)
                              .second;
  if (altitude < settings_.minTargetAltitude) return false;
  return moonAllows(moonStateForTarget(timeMs, raDegrees_, declination_, latitude_, longitude_));
}

std::pair<double, std::int64_t> SkyTargetUsability::refineVisibilityEdge(std::int64_t earlierMs,
                                                                         std::int64_t laterMs) const {
  // The planning:: qualifier is needed because the member of the same name hides the free
  // function. Passing the whole night makes the returned fraction relative to the night, not to
  // the two samples.
  const UsableEdge edge = planning::refineVisibilityEdge(earlierMs, laterMs, window_.nightStartMs, window_.nightEndMs,
                                                         [this](std::int64_t t) { return isTargetUsableAt(t); });
  return {edge.fraction, edge.timeMs};
}

std::optional<RankedNightTarget> rankNightTarget(const NightWindow& window, double declination, double latitude,
                                                 double longitude, double magnitude, double rightAscensionDegrees,
                                                 const SkyTargetRankingSettings& settings) {
  const SkyTargetUsability usability(window, rightAscensionDegrees, declination, latitude, longitude, settings);
  const std::int64_t spanMs = window.nightEndMs - window.nightStartMs;
  // The loop takes steps + 1 samples, both ends included, and divides by steps, so it relies on a
  // count of at least one.
  const int steps = nightSampleSteps(spanMs);

  RankedNightTarget result;
  std::optional<TargetTimeSample> best;
  double bestScore = 0;
  bool previousUsable = false;
  std::int64_t previousMs = 0;
  std::optional<double> openStart;
  std::optional<std::uint32_t> openColour;

  for (int j = 0; j <= steps; ++j) {
    const double f = static_cast<double>(j) / steps;
    // Each time is derived from its fraction instead of by adding a step, so rounding does not
    // build up and the last sample falls on nightEndMs.
    const std::int64_t t = window.nightStartMs + std::llround(f * static_cast<double>(spanMs));
    const auto [azimuth, altitude] = astro::horizontalFromEquatorial(
        base::ZonedDateTime::fromMillisecondsSinceEpoch(t), declination, latitude, longitude, rightAscensionDegrees);
    const MoonGeometry moon = moonStateForTarget(t, rightAscensionDegrees, declination, latitude, longitude);
    const double moonlight = clampedMoonInterference(moon);
    const bool usable = isWithinDarkWindow(window, t) && altitude >= settings.minTargetAltitude && usability.moonAllows(moon);
    const std::uint32_t colour = skyTargetIntervalColour(settings, moonlight);

    // The target has just become usable. The first sample has no predecessor to search back to, so
    // an interval opened there starts at fraction 0.
    if (usable && !previousUsable) {
      const auto [edgeFraction, edgeMs] =
          j == 0 ? std::pair{f, t} : usability.refineVisibilityEdge(previousMs, t);
      openStart = edgeFraction;
      openColour = colour;
      // A start at fraction 0 means the target was usable from the outset, so no start time is
      // recorded. Later openings do not replace the first one.
      if (edgeFraction > 0 && !result.firstStartMs) result.firstStartMs = edgeMs;
    } else if (!usable && previousUsable && openStart) {
      const auto [edgeFraction, edgeMs] = usability.refineVisibilityEdge(previousMs, t);
      result.intervals.push_back({*openStart, edgeFraction});
      result.intervalColours.push_back(openColour.value_or(settings.statusGood));
      // Overwritten at each closing, so the latest one remains.
      result.lastEndMs = edgeMs;
      openStart.reset();
      openColour.reset();
    } else if (usable && previousUsable && openStart) {
      // Continuous use is cut at each sample so that every slice has the colour of its own start:
      // usable samples at 0.1, 0.2 and 0.3 give 0.1 to 0.2 and 0.2 to 0.3.
      result.intervals.push_back({*openStart, f});
      result.intervalColours.push_back(openColour.value_or(settings.statusGood));
      openStart = f;
      openColour = colour;
    }

    const TargetTimeSample sample{t, altitude, azimuth, moon.moonAltitude, moon.moonSeparation, moon.moonIllumination};
    if (usable) {
      const double score = targetSampleScore(sample, magnitude);
      // Scores can be negative, so the first usable sample is taken whatever its score. The strict
      // comparison keeps the earlier sample on a tie.
      if (!best || score > bestScore) {
        best = sample;
        bestScore = score;
      }
    }
    previousUsable = usable;
    previousMs = t;
  }
  if (openStart) {
    result.intervals.push_back({*openStart, 1});
    result.intervalColours.push_back(openColour.value_or(settings.statusGood));
  }
  if (!best || result.intervals.empty()) return std::nullopt;
  result.best = *best;
  result.score = bestScore;
  return result;
}

}  // namespace orvane::planning
