/*
 * Damps a run's exposure corrections. Each usable target is stored as an absolute wanted offset,
 * and the median of the recent ones becomes the new correction once enough photos agree and enough
 * time has passed. The caller must report each step through noteStepTime, or the allowance keeps
 * growing.
 */
#include "planning/exposure/core/exposure_smoothing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvane::planning {

namespace {

constexpr double kWindowSeconds = 600;
constexpr std::size_t kMaxEntries = 2048;
constexpr double kMinSpanSeconds = 12;
constexpr double kAgreeBand = 0.2;
constexpr double kBrightenPerSecond = 1.0 / 240;
constexpr double kDarkenPerSecond = 1.0 / 80;
constexpr double kSmallestMove = 1.0 / 6;

// Takes a copy to sort; the list must not be empty.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

}  // namespace

void noteStepTime(ExposureSmoothingHistory& history, double photoTimeSeconds) {
  history.lastStepSeconds = photoTimeSeconds;
}

ExposureTarget smoothExposureTarget(ExposureSmoothingHistory& history, double photoTimeSeconds,
                                    const ExposureTarget& target, ScheduleFeedbackPhase phase, double sentEv100,
                                    double referenceEv100) {
  if (!target.solved || target.subjectClipped || phase == ScheduleFeedbackPhase::preparation) return target;

  const double current = referenceEv100 - sentEv100;
  // Stored against the fixed reference, entries stay comparable after the exposure changes:
  // reference 10, sent 9 and correction 0.5 give 1.5.
  history.entries.push_back({photoTimeSeconds, current + target.correction});
  while (!history.entries.empty() && history.entries.front().timeSeconds < photoTimeSeconds - kWindowSeconds)
    history.entries.pop_front();
  while (history.entries.size() > kMaxEntries) history.entries.pop_front();

  const auto& e = history.entries;
  if (e.size() < 2) return unsolvedTarget(MeteringReliability::smoothing);
  std::vector<double> wanted;
  wanted.reserve(e.size());
  for (const auto& entry : e) wanted.push_back(entry.wantedOffset);
  const double m = median(wanted);
  const double medianDelta = m - current;
  std::size_t agreeing = 0;
  for (const double w : wanted) {
    const double d = w - current;
    // A photo agrees when it wants almost no change or the same direction as the median; two
    // thirds must agree.
    if (std::abs(d) < kAgreeBand || (d > 0) == (medianDelta > 0)) ++agreeing;
  }
  if (3 * agreeing < 2 * e.size()) return unsolvedTarget(MeteringReliability::smoothing);
  if (e.back().timeSeconds - e.front().timeSeconds < kMinSpanSeconds)
    return unsolvedTarget(MeteringReliability::smoothing);

  const double since = photoTimeSeconds - history.lastStepSeconds.value_or(e.front().timeSeconds);
  // 60 s after a step allows 0.25 EV brighter or 0.75 EV darker.
  const double limit = since * (medianDelta > 0 ? kBrightenPerSecond : kDarkenPerSecond);
  if (limit < kSmallestMove) return unsolvedTarget(MeteringReliability::smoothing);

  ExposureTarget smoothed = target;
  smoothed.correction = std::clamp(medianDelta, -limit, limit);
  return smoothed;
}

}  // namespace orvane::planning
