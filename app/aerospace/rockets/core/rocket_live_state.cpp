/*
 * Answers the live-mode questions about a launch: which launch to follow, where its rocket is at a
 * given second, and how to label it. Positions come from the samples of an ascent track, which
 * must be in ascending time order, and are interpolated linearly between neighbours. The functions
 * keep no state, so the same input gives the same answer.
 */
#include "aerospace/rockets/core/rocket_live_state.h"

#include <cmath>
#include <numbers>

#include "base/number_text.h"
#include "common/geo/geodesy.h"

namespace orvane::aerospace {
namespace {

constexpr std::int64_t kLeadMs = 3'600'000;
constexpr std::int64_t kTrailMs = 1'200'000;

double bearingBetweenSamples(const AscentTrackSample& a, const AscentTrackSample& b) {
  return common::initialBearing(a.latitude, a.longitude, b.latitude, b.longitude);
}

// Reports the sample's own time rather than the requested one, so a caption stops counting once
// the track has ended.
RocketLiveState heldAt(const AscentTrackSample& sample, double heading) {
  return {.position = {sample.latitude, sample.longitude},
          .altitudeKm = sample.altitudeKm,
          .heading = heading,
          .seconds = sample.timeS};
}

}  // namespace

std::optional<RocketLiveState> rocketStateAt(const RocketAscentTrack& track, double seconds) {
  const auto& samples = track.samples;
  if (samples.empty()) return std::nullopt;
  // A single point has no direction, so the heading is 0; the cases below can rely on two samples.
  if (samples.size() == 1) return heldAt(samples[0], 0);
  if (seconds < samples.front().timeS) return heldAt(samples.front(), bearingBetweenSamples(samples[0], samples[1]));
  if (seconds > samples.back().timeS) {
    return heldAt(samples.back(), bearingBetweenSamples(samples[samples.size() - 2], samples.back()));
  }
  // Stops at the first sample at or after the time, or at the last one. With samples at 0, 10 and
  // 20 and a time of 15 it stops at index 2, giving the pair 10 and 20 and a weight of 0.5.
  std::size_t later = 1;
  while (later + 1 < samples.size() && samples[later].timeS < seconds) ++later;
  const AscentTrackSample& a = samples[later - 1];
  const AscentTrackSample& b = samples[later];
  // Two samples with the same time would divide by zero; the earlier one is used instead.
  const double w = b.timeS > a.timeS ? (seconds - a.timeS) / (b.timeS - a.timeS) : 0;
  return RocketLiveState{.position = {a.latitude + (b.latitude - a.latitude) * w,
                                      common::interpolateLongitude(a.longitude, b.longitude, w)},
                         .altitudeKm = a.altitudeKm + (b.altitudeKm - a.altitudeKm) * w,
                         .heading = bearingBetweenSamples(a, b),
                         .seconds = seconds};
}

// Miles are computed from the unrounded kilometres: 75.6 s at 100 km gives "T+76s | 62 mi".
std::string rocketMarkerCaption(const RocketLiveState& state, bool usUnits) {
  const auto whole = [](double value) { return std::to_string(std::llround(value)); };
  const std::string altitude = usUnits ? whole(state.altitudeKm * 0.621371) + " mi" : whole(state.altitudeKm) + " km";
  return "T+" + whole(state.seconds) + "s | " + altitude;
}

// Solves the triangle of Earth's centre, observer and rocket on a sphere of 6371 km. Altitude 0
// gives 0, and 200 km gives about 5.5 degrees.
double fifteenDegreeRadius(double altitudeKm) {
  constexpr double kRadians = std::numbers::pi / 180;
  return std::acos(6371.0 / (6371.0 + altitudeKm) * std::cos(15 * kRadians)) / kRadians - 15;
}

std::optional<std::size_t> pickLiveLaunch(const std::vector<RocketLaunch>& launches, std::int64_t planningMs) {
  std::optional<std::size_t> best;
  std::int64_t bestGap = 0;
  for (std::size_t i = 0; i < launches.size(); ++i) {
    const RocketLaunch& launch = launches[i];
    if (!launch.net || !launch.padLatitude || !launch.padLongitude) continue;
    const std::int64_t launchMs = launch.net->millisecondsSinceEpoch();
    const std::int64_t start = launchMs - kLeadMs;
    const std::int64_t end = launchMs + kTrailMs;
    if (planningMs < start || planningMs > end) continue;
    const std::int64_t gap = std::llabs(launchMs - planningMs);
    // The strict comparison keeps the earlier list entry on a tie. A launch 10 minutes past beats
    // one 15 minutes ahead.
    if (!best || gap < bestGap) {
      best = i;
      bestGap = gap;
    }
  }
  return best;
}

std::string ascentTrackKey(const std::string& launchId, const std::string& trajectorySource, double padElevationKm) {
  return launchId + "_" + trajectorySource + "_" + base::shortestDecimalText(padElevationKm);
}

}  // namespace orvane::aerospace
