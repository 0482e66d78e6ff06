/*
 * Turns the times picked for a series into schedules and supplies the values the picks start from;
 * a new start drops the end time, while a new end is moved past the start and refits the frame
 * count.
 */
#include "camera/capture/core/schedule_time_picks.h"

namespace orvane::camera {

base::DateTime startTimePickInitial(const CaptureSchedule& schedule, const base::DateTime& now) {
  return schedule.startTime ? *schedule.startTime : now.add(base::Duration::seconds(60));
}

CaptureSchedule scheduleWithPickedStart(const CaptureSchedule& schedule, const base::DateTime& picked) {
  return copyCaptureSchedule(schedule, {.startTime = picked, .clearEndTime = true});
}

bool endTimePickOffered(const CaptureSchedule& schedule) {
  // With exposure 0 and a gap of 0.5 s the interval is 500 ms, so no end time is offered.
  return captureFrameInterval(schedule) >= base::Duration::seconds(1);
}

base::DateTime endTimePickInitial(const CaptureSchedule& schedule, const base::DateTime& now) {
  return schedule.endTime ? *schedule.endTime : captureStartTime(schedule, now).add(base::Duration::hours(1));
}

CaptureSchedule scheduleWithPickedEnd(const CaptureSchedule& schedule, const base::DateTime& picked,
                                      const base::DateTime& now) {
  const base::DateTime start = captureStartTime(schedule, now);
  base::DateTime end = picked;
  // Whole calendar days in the device's zone, so the clock time stays.
  const base::DateTime local = picked.toLocal();
  // An end equal to the start moves on too: with a start on the 5th at 22:00, a pick of the 5th at
  // 06:00 becomes the 6th at 06:00.
  for (int days = 1; !end.isAfter(start); ++days) {
    end = base::DateTime::local(local.year(), local.month(), local.day() + days, local.hour(), local.minute(),
                                local.second(), local.millisecond());
  }
  return fitFramesToEndTime(copyCaptureSchedule(schedule, {.endTime = end}), now);
}

}  // namespace orvane::camera
