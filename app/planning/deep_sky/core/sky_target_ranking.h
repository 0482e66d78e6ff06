#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/settings/core/moonlight_policy.h"
#include "planning/deep_sky/core/moon_geometry.h"
#include "planning/deep_sky/core/night_window.h"
#include "planning/deep_sky/core/usable_interval.h"

namespace orvane::planning {

// The night settings and palette colours the ranking of constellations and
// bright stars reads, taken once per list.
struct SkyTargetRankingSettings {
  double minTargetAltitude = 20;  // degrees
  common::MoonlightFilter moonlight;
  std::uint32_t statusGood = 0;     // ARGB
  std::uint32_t statusCaution = 0;  // ARGB
  std::uint32_t statusBad = 0;      // ARGB
};

// One sampled moment of a target.
struct TargetTimeSample {
  std::int64_t timeMs = 0;
  double altitude = 0;  // of the target, degrees, no refraction
  double azimuth = 0;   // degrees from north through east
  double moonAltitude = 0;
  double moonSeparation = 0;
  double moonIllumination = 0;
};

// The ranking of one target for one night.
struct RankedNightTarget {
  TargetTimeSample best;
  std::vector<UsableInterval> intervals;
  std::vector<std::uint32_t> intervalColours;  // one per interval, ARGB
  std::optional<std::int64_t> firstStartMs;    // first becomes usable after the span's start
  std::optional<std::int64_t> lastEndMs;       // last stops being usable
  double score = 0;
};

// The score of a sample: 0.9 per degree of altitude, −7.5 per magnitude,
// +0.05 per degree from the Moon, −42 × the clamped moonlight interference.
double targetSampleScore(const TargetTimeSample& sample, double magnitude);

// The colour of an interval opened at a sample with this moonlight: statusGood
// blended towards (statusCaution blended 45 % towards statusBad) by
// moonlight / 0.58, clamped to 0..1.
std::uint32_t skyTargetIntervalColour(const SkyTargetRankingSettings& settings, double moonlight);

// The usability of one fixed target (J2000 right ascension and declination in
// degrees) at a place in one night under the settings.
class SkyTargetUsability {
 public:
  SkyTargetUsability(const NightWindow& window, double raDegrees, double declination, double latitude,
                     double longitude, const SkyTargetRankingSettings& settings);

  // In the dark window, at least the lowest usable altitude, and the Moon rule.
  bool isTargetUsableAt(std::int64_t timeMs) const;

  // The edge between two samples of different usability, found by 12
  // halvings: {fraction of the span (0..1), time}.
  std::pair<double, std::int64_t> refineVisibilityEdge(std::int64_t earlierMs, std::int64_t laterMs) const;

  // Whether the Moon lets the target be used: any Moon at or below the
  // horizon, else by the moonlight policy (modeled: moonlight at most 0.58).
  bool moonAllows(const MoonGeometry& moon) const;

 private:
  const NightWindow& window_;
  double raDegrees_;
  double declination_;
  double latitude_;
  double longitude_;
  const SkyTargetRankingSettings& settings_;
};

// The target's usable intervals of the night (one per 20-minute step of
// continuous use, coloured by the moonlight at its start), its best sample and
// score; none when it is never usable.
std::optional<RankedNightTarget> rankNightTarget(const NightWindow& window, double declination, double latitude,
                                                 double longitude, double magnitude, double rightAscensionDegrees,
                                                 const SkyTargetRankingSettings& settings);

}  // namespace orvane::planning
