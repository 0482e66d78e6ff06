/*
 * Decides how far a running schedule may move its exposure after each metered frame.
 * trackCorrection adds the frame's wish to the caller's tracker, drops old samples, and then
 * passes a step only if enough frames agree, they span enough time and the rate limit permits a
 * visible move. The tracker is the only state kept between calls.
 */
#include "planning/exposure/core/shot_timing_tracker.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvane::planning {

namespace {

constexpr auto kWindow = base::Duration::minutes(10);
constexpr std::size_t kMaxSamples = 2048;
constexpr auto kMinSpan = base::Duration::seconds(12);
constexpr double kAgreeBand = 0.2;
constexpr double kBrightenPerSecond = 1.0 / 240;
constexpr double kDarkenPerSecond = 1.0 / 80;
constexpr double kSmallestMove = 1.0 / 6;

// -1, 0 or +1; a difference of 0 has no sign.
int signOf(double v) { return (v > 0) - (v < 0); }

}  // namespace

ExposureTarget notReadyEstimate() { return unsolvedTarget(MeteringReliability::smoothing); }

ExposureTarget withCorrection(const ExposureTarget& estimate, double correctionEv) {
  ExposureTarget copy = estimate;
  copy.correction = correctionEv;
  copy.solved = true;
  return copy;
}

ExposureTarget trackCorrection(ShotTimingTracker& tracker, const base::DateTime& firedAt,
                               const ExposureTarget& estimate, ScheduleFeedbackPhase phase, double appliedEv,
                               double plannedEv) {
  if (!estimate.solved || estimate.subjectClipped || phase == ScheduleFeedbackPhase::preparation) return estimate;

  const double offset = plannedEv - appliedEv;
  const base::DateTime at = firedAt.toUtc();
  auto& samples = tracker.samples;
  // Adding the offset makes wishes comparable between frames shot at different applied exposures;
  // subtracting the current offset later turns them back into a step for this frame.
  samples.push_back({at, offset + estimate.correction});
  const base::DateTime windowStart = at - kWindow;
  while (!samples.empty() && samples.front().time.isBefore(windowStart)) samples.pop_front();
  while (samples.size() > kMaxSamples) samples.pop_front();
  if (samples.size() < 2) return notReadyEstimate();

  std::vector<double> values;
  values.reserve(samples.size());
  for (const auto& sample : samples) values.push_back(sample.offsetEv);
  std::sort(values.begin(), values.end());
  // The upper middle for an even count, so the step is always one frame's own wish.
  const double step = values[values.size() / 2] - offset;

  std::size_t agreeing = 0;
  for (const double v : values) {
    const double d = v - offset;
    if (std::abs(d) < kAgreeBand || (signOf(step) != 0 && signOf(d) == signOf(step))) ++agreeing;
  }
  // Two thirds in whole numbers: 3 samples need 2 agreeing, 4 need 3.
  if (3 * agreeing < 2 * samples.size()) return notReadyEstimate();
  if (at.difference(samples.front().time) < kMinSpan) return notReadyEstimate();

  // lastStepAt is only read here, so the caller must set it when it takes a step; until then the
  // time counts from the oldest sample kept.
  const base::DateTime since = tracker.lastStepAt.value_or(samples.front().time);
  const double elapsed = static_cast<double>(std::max<std::int64_t>(0, at.difference(since).inMilliseconds())) / 1000;
  // The smallest move of 1/6 EV takes 40 s when brightening and about 13.3 s when darkening.
  const double allowance = elapsed * (step > 0 ? kBrightenPerSecond : kDarkenPerSecond);
  if (allowance < kSmallestMove) return notReadyEstimate();
  return withCorrection(estimate, std::clamp(step, -allowance, allowance));
}

}  // namespace orvane::planning
