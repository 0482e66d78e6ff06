#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "astronomy/sky/crescent_dates.h"
#include "common/settings/core/moonlight_policy.h"
#include "common/sky/core/deep_sky_object.h"
#include "planning/deep_sky/core/deep_sky_night_window.h"
#include "planning/deep_sky/core/night_sky_geometry.h"
#include "planning/deep_sky/core/night_target_rules.h"
#include "planning/deep_sky/core/usable_interval.h"
#include "planning/deep_sky/core/visibility_spans.h"

namespace orvane::planning {

// The ranking of one night's deep-sky targets: every candidate scored on a
// 20-minute grid of the charted span, the best seven scanned to the minute.

// Everything the ranking needs, copied into the worker that runs it.
struct NightTargetJob {
  std::vector<common::DeepSkyObject> candidates;
  double faintestMagnitude = 8;
  std::int64_t nightStartMs = 0;
  std::int64_t nightEndMs = 0;
  std::int64_t darkStartMs = 0;
  std::int64_t darkEndMs = 0;
  std::int64_t dayStartMs = 0;  // the noon-to-noon bounds of the night
  std::int64_t dayEndMs = 0;
  double latitude = 0;
  double longitude = 0;
  double minTargetAltitude = 20;  // degrees
  bool moonTimeCounts = true;
  std::vector<double> horizonProfile;  // terrain altitudes evenly spaced around the circle; may be empty
  double nightSunAltitude = -18;
  common::MoonlightFilter limits;
};

struct NightTargetResult {
  common::DeepSkyObject object;
  NightTargetSample best;
  std::vector<UsableInterval> intervals;
  std::vector<double> intervalMoonRatios;  // per interval: moon penalty / tolerance at its start, 0..1
  std::optional<std::int64_t> firstStartMs;  // first becomes usable after the span's start
  std::optional<std::int64_t> lastEndMs;     // last stops being usable
  std::int64_t goodDurationMs = 0;           // usable with a good Moon
  std::int64_t usableDurationMs = 0;
  std::vector<VisibilitySpan> segments;         // minute-precise, at the minimum altitude
  std::vector<VisibilitySpan> horizonSegments;  // the same at altitude 0
  std::vector<AltitudeCrossing> crossings;         // of the minimum altitude within the span
  std::vector<std::uint32_t> intervalColours;      // ARGB per interval; left to the timeline chart
};

struct NightTargetJobResult {
  std::vector<NightMoonUpInterval> moonUpIntervals;
  std::vector<NightTargetResult> targets;  // at most seven, best first
};

// The job from the page's inputs: the candidates of the catalogue and the
// noon-to-noon bounds of the dark window's start.
NightTargetJob buildNightTargetJob(const std::vector<common::DeepSkyObject>& catalogue, double faintestMagnitude,
                                   const DeepSkyNightWindow& window, double latitude, double longitude,
                                   double minTargetAltitude, bool moonTimeCounts, std::vector<double> horizonProfile,
                                   double nightSunAltitude, const common::MoonlightFilter& limits,
                                   const astro::sky::LocalClock& clock);

// The Moon's altitude, illumination and separation from the object's J2000
// position precessed to the date, at the memo's place.
MoonGeometry moonConditions(const common::DeepSkyObject& object, std::int64_t timeMs, NightSkyMemo& memo);

// Whether the Moon lets the object be used: always with the Moon down, else by
// the policy (modeled: the penalty within the type's tolerance).
bool moonAcceptable(const common::DeepSkyObject& object, const MoonGeometry& moon,
                    const common::MoonlightFilter& limits);

// The first pass over one object: none when it is never usable in the dark
// window. Its segments, horizon segments and crossings stay empty.
std::optional<NightTargetResult> evaluateTarget(const NightTargetJob& job, const common::DeepSkyObject& object,
                                                NightSkyMemo& memo);

// The minute scans' sampler of one object. The memo, when given, shares the
// Sun and the Moon with other samplers of the same night and place.
VisibilitySampler visibilitySampler(const common::DeepSkyObject& object, std::vector<double> horizonProfile,
                                    double nightSunAltitude, double latitude, double longitude,
                                    double minAltitude, std::shared_ptr<NightSkyMemo> memo = nullptr);

// Always usable, the Moon up while its refracted altitude is above 0, with a
// fixed illumination; separation and altitudes stay 0.
VisibilitySampler moonUpSampler(double illumination, double latitude, double longitude,
                                std::shared_ptr<NightSkyMemo> memo = nullptr);

// The Moon's up-time within the span, with its illumination at the span's middle.
std::vector<NightMoonUpInterval> nightMoonUpIntervals(std::int64_t nightStartMs, std::int64_t nightEndMs,
                                                      double latitude, double longitude,
                                                      std::shared_ptr<NightSkyMemo> memo = nullptr);

// Whether `a` ranks before `b`: the higher score of the best sample, then the
// brighter magnitude (a missing one counts as 99).
bool compareNightCandidates(const NightTargetResult& a, const NightTargetResult& b);

// The night's moon-up intervals and its best seven targets. Pure; errors of
// the ephemerides propagate and fail the whole job.
NightTargetJobResult runNightTargetJob(const NightTargetJob& job);

}  // namespace orvane::planning
