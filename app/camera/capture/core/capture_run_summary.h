#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/duration.h"
#include "camera/capture/core/capture_schedule.h"

namespace orvane::camera {

// What one interval run did, built when it ends.
struct CaptureRunSummary {
  std::int64_t framesDone = 0;
  // The frame count when it is 1 or more, else 0.
  std::int64_t framesPlanned = 0;
  // The frame count was below 1.
  bool unlimited = false;
  // The run's start; none only for a summary that did not come from a run.
  std::optional<base::DateTime> startedAt;
  base::DateTime endedAt;
  double gapSeconds = 0;
  std::int64_t exposureSeconds = 0;
  std::optional<std::string> error;

  friend bool operator==(const CaptureRunSummary&, const CaptureRunSummary&) = default;
};

// The summary of a run of `schedule` that started at `runStart`, ending now.
CaptureRunSummary buildCaptureRunSummary(const CaptureSchedule& schedule, std::int64_t framesDone,
                                         const base::DateTime& runStart, const base::DateTime& now,
                                         std::optional<std::string> error = std::nullopt);

// End minus start; none without a start time.
std::optional<base::Duration> runDuration(const CaptureRunSummary& summary);
// 0 for an unlimited run, else planned minus taken, clamped to 0..planned.
std::int64_t missedShots(const CaptureRunSummary& summary);

}  // namespace orvane::camera
