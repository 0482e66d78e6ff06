/*
 * Does the arithmetic of an interval series: start, press and gap times, the frames that fit
 * before an end time, and whole seconds for display. The functions keep no state and take the
 * current time as an argument, so equal input gives equal results.
 */
#include "camera/capture/core/capture_schedule.h"

#include <algorithm>
#include <cmath>

namespace orvane::camera {

namespace {

// Rounds to the nearest millisecond, so 0.25 s gives 250 and 0.0004 s gives 0.
std::int64_t gapMilliseconds(const CaptureSchedule& schedule) {
  return static_cast<std::int64_t>(std::llround(schedule.gapSeconds * 1000));
}

}  // namespace

CaptureSchedule copyCaptureSchedule(const CaptureSchedule& schedule, const CaptureScheduleChanges& changes) {
  CaptureSchedule copy = schedule;
  if (changes.startDelaySeconds) copy.startDelaySeconds = *changes.startDelaySeconds;
  if (changes.startTime) copy.startTime = changes.startTime;
  if (changes.gapSeconds) copy.gapSeconds = *changes.gapSeconds;
  if (changes.exposureSeconds) copy.exposureSeconds = *changes.exposureSeconds;
  if (changes.frameCount) copy.frameCount = *changes.frameCount;
  if (changes.endTime) copy.endTime = changes.endTime;
  // An empty change means keep, so removing a time needs its own flag. The flags come last and win
  // over a new time in the same change.
  if (changes.clearStartTime) copy.startTime.reset();
  if (changes.clearEndTime) copy.endTime.reset();
  return copy;
}

base::DateTime captureStartTime(const CaptureSchedule& schedule, const base::DateTime& now) {
  if (schedule.startTime) return *schedule.startTime;
  return now.add(base::Duration::seconds(schedule.startDelaySeconds));
}

base::Duration captureGap(const CaptureSchedule& schedule) {
  return base::Duration::milliseconds(gapMilliseconds(schedule));
}

base::Duration captureExposure(const CaptureSchedule& schedule) {
  return base::Duration::seconds(schedule.exposureSeconds);
}

base::Duration captureFrameInterval(const CaptureSchedule& schedule) {
  return captureExposure(schedule) + captureGap(schedule);
}

base::Duration capturePressDuration(const CaptureSchedule& schedule) {
  if (schedule.exposureSeconds == 0) return base::Duration::milliseconds(kShortPressMilliseconds);
  return captureExposure(schedule);
}

// With 2 s exposure, 3 s gap and an end 60 s after the start, 60000 / 5000 gives 12 frames. An end
// before the start still gives 1.
std::int64_t framesThatFit(const CaptureSchedule& schedule, const base::DateTime& now) {
  if (!schedule.endTime) return schedule.frameCount;
  const std::int64_t interval = schedule.exposureSeconds * 1000 + gapMilliseconds(schedule);
  // Avoids a division by zero when exposure and gap are both 0; the frame count then stays as set.
  if (interval <= 0) return schedule.frameCount;
  const std::int64_t span = schedule.endTime->difference(captureStartTime(schedule, now)).inMilliseconds();
  return std::clamp<std::int64_t>(span / interval, 1, kMaxFittedFrames);
}

CaptureSchedule fitFramesToEndTime(const CaptureSchedule& schedule, const base::DateTime& now) {
  if (!schedule.endTime) return schedule;
  return copyCaptureSchedule(schedule, {.frameCount = framesThatFit(schedule, now)});
}

// There is one gap fewer than frames: 10 frames of 2 s with 3 s gaps take 20 + 27 = 47 s.
std::optional<base::Duration> plannedRunDuration(const CaptureSchedule& schedule) {
  if (schedule.frameCount < 1) return std::nullopt;
  const base::Duration total =
      captureExposure(schedule) * schedule.frameCount + captureGap(schedule) * (schedule.frameCount - 1);
  return total.isNegative() ? base::Duration() : total;
}

// Rounds up, so 1 ms and 1000 ms both give 1 and 1001 ms gives 2; 0 appears only once the time is
// reached.
std::int64_t secondsUntil(const base::DateTime& from, const base::DateTime& to) {
  const std::int64_t ms = to.difference(from).inMilliseconds();
  if (ms <= 0) return 0;
  return (ms + 999) / 1000;
}

std::int64_t elapsedExposureSeconds(const base::DateTime& exposureStart, const base::DateTime& now,
                                    std::int64_t exposureSeconds) {
  const std::int64_t elapsed = std::max<std::int64_t>(0, now.difference(exposureStart).inSeconds());
  // The trigger can take longer than the exposure, so a 30 s frame still pending after 32 s stays
  // at 30.
  return std::min(elapsed, exposureSeconds);
}

}  // namespace orvane::camera
