/*
 * Turns the figures of a run into a plain record and derives its duration and missed frames; the
 * end time is passed in, so no clock is read here.
 */
#include "camera/capture/core/capture_run_summary.h"

#include <algorithm>

namespace orvane::camera {

CaptureRunSummary buildCaptureRunSummary(const CaptureSchedule& schedule, std::int64_t framesDone,
                                         const base::DateTime& runStart, const base::DateTime& now,
                                         std::optional<std::string> error) {
  return {.framesDone = framesDone,
          .framesPlanned = schedule.frameCount >= 1 ? schedule.frameCount : 0,
          .unlimited = schedule.frameCount < 1,
          .startedAt = runStart,
          .endedAt = now,
          .gapSeconds = schedule.gapSeconds,
          .exposureSeconds = schedule.exposureSeconds,
          .error = std::move(error)};
}

std::optional<base::Duration> runDuration(const CaptureRunSummary& summary) {
  if (!summary.startedAt) return std::nullopt;
  return summary.endedAt.difference(*summary.startedAt);
}

// With 10 planned, 7 taken gives 3 missed. 12 taken would give -2 and is clamped to 0, as the
// camera's count can exceed the plan.
std::int64_t missedShots(const CaptureRunSummary& summary) {
  if (summary.unlimited) return 0;
  return std::clamp<std::int64_t>(summary.framesPlanned - summary.framesDone, 0, summary.framesPlanned);
}

}  // namespace orvane::camera
