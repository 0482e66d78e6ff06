#pragma once

#include <cstdint>
#include <optional>

#include "base/date_time.h"
#include "base/duration.h"

namespace orvane::camera {

// The press of a frame whose exposure is 0: short, so the camera's own
// shutter speed applies.
inline constexpr std::int64_t kShortPressMilliseconds = 150;
// No schedule fitted to an end time gets more frames than this.
inline constexpr std::int64_t kMaxFittedFrames = 99999;

// One interval series: after a start delay or at a start time, one frame
// every exposure + gap, for a frame count or until an end time.
struct CaptureSchedule {
  // Seconds to wait before the first frame when no start time is set.
  std::int64_t startDelaySeconds = 0;
  std::optional<base::DateTime> startTime;
  // Pause between the end of one frame and the start of the next, seconds.
  double gapSeconds = 5.0;
  // Shutter-press time of each frame, whole seconds; 0 gives a short press.
  std::int64_t exposureSeconds = 0;
  // Below 1 means unlimited.
  std::int64_t frameCount = 50;
  // When set, the frame count is fitted to it.
  std::optional<base::DateTime> endTime;

  friend bool operator==(const CaptureSchedule&, const CaptureSchedule&) = default;
};

// What copyCaptureSchedule changes: a given value replaces its field; a
// clear flag makes its field none whatever value is given.
struct CaptureScheduleChanges {
  std::optional<std::int64_t> startDelaySeconds;
  std::optional<base::DateTime> startTime;
  std::optional<double> gapSeconds;
  std::optional<std::int64_t> exposureSeconds;
  std::optional<std::int64_t> frameCount;
  std::optional<base::DateTime> endTime;
  bool clearStartTime = false;
  bool clearEndTime = false;
};

CaptureSchedule copyCaptureSchedule(const CaptureSchedule& schedule, const CaptureScheduleChanges& changes);

// The start time when set, else now + the start delay.
base::DateTime captureStartTime(const CaptureSchedule& schedule, const base::DateTime& now);
// round(gap × 1000) milliseconds.
base::Duration captureGap(const CaptureSchedule& schedule);
// The exposure in whole seconds.
base::Duration captureExposure(const CaptureSchedule& schedule);
// Exposure + gap.
base::Duration captureFrameInterval(const CaptureSchedule& schedule);
// The press of one frame: the exposure, or the short press when it is 0.
base::Duration capturePressDuration(const CaptureSchedule& schedule);

// The frame count that fits between the start and the end time (1 to
// kMaxFittedFrames); the frame count itself without an end time or when the
// frame interval is not above 0.
std::int64_t framesThatFit(const CaptureSchedule& schedule, const base::DateTime& now);
// The schedule itself without an end time, else a copy with framesThatFit.
CaptureSchedule fitFramesToEndTime(const CaptureSchedule& schedule, const base::DateTime& now);
// frames × exposure + (frames − 1) × gap, at least 0; none when unlimited.
std::optional<base::Duration> plannedRunDuration(const CaptureSchedule& schedule);

// Whole seconds from `from` to a later `to`, rounded up from the
// milliseconds; 0 when `to` is not later.
std::int64_t secondsUntil(const base::DateTime& from, const base::DateTime& to);
// Whole seconds since the exposure started (truncated, at least 0), at most
// the exposure's own seconds.
std::int64_t elapsedExposureSeconds(const base::DateTime& exposureStart, const base::DateTime& now,
                                    std::int64_t exposureSeconds);

}  // namespace orvane::camera
