/*
 * Turns an ascent track into chart coordinates with y growing downward, in one pass for the scales
 * and further passes for the segments and marked points.
 */
#include "aerospace/rockets/core/ascent_profile_geometry.h"

#include <algorithm>

namespace orvane::aerospace {

AscentProfileLayout layoutAscentProfile(const RocketAscentTrack& track, double width, double height) {
  AscentProfileLayout layout;
  layout.baseFrom = {4, height - 16};
  layout.baseTo = {width - 4, height - 16};
  const auto& samples = track.samples;
  if (samples.empty()) return layout;
  // Starting at 1 keeps the later division by the altitude scale valid for a track that never
  // leaves the ground.
  double a = 1;
  for (const AscentTrackSample& sample : samples) a = std::max(a, sample.altitudeKm);
  const double d = samples.back().downrangeKm > 0 ? samples.back().downrangeKm : 1;
  layout.altitudeScaleKm = a;
  layout.downrangeScaleKm = d;
  const auto place = [&](const AscentTrackSample& sample) {
    // In a 208 by 124 box the start maps to (4, 108), on the base line, and a last sample at peak
    // altitude to (204, 8).
    return ProfilePoint{sample.downrangeKm / d * (width - 8) + 4, (1 - sample.altitudeKm / a) * (height - 24) + 8};
  };
  for (std::size_t i = 1; i < samples.size(); ++i) {
    layout.segments.push_back({place(samples[i - 1]), place(samples[i]), samples[i - 1].sunlit && samples[i].sunlit});
  }
  layout.lastPoint = place(samples.back());
  for (const AscentTrackSample& sample : samples) {
    if (sample.sunlit && sample.elevationDeg > 0) {
      layout.firstVisibleLitPoint = place(sample);
      break;
    }
  }
  return layout;
}

}  // namespace orvane::aerospace
