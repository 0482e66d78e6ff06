#pragma once

#include "base/date_time.h"
#include "camera/capture/core/capture_schedule.h"

namespace orvane::camera {

// How the schedule editor uses the time-of-day dialog for the start and the
// end of a series.

// The dialog's initial start time: the schedule's start time or now + 60 s.
base::DateTime startTimePickInitial(const CaptureSchedule& schedule, const base::DateTime& now);
// The schedule after a start time was chosen: that start, no end time.
CaptureSchedule scheduleWithPickedStart(const CaptureSchedule& schedule, const base::DateTime& picked);

// Whether an end time can be picked: the frame interval is at least 1 s.
bool endTimePickOffered(const CaptureSchedule& schedule);
// The dialog's initial end time: the schedule's end time or the start + 1 h.
base::DateTime endTimePickInitial(const CaptureSchedule& schedule, const base::DateTime& now);
// The schedule after an end time was chosen: the time moved on by whole days
// until it is after the start, set as the end time, frames fitted to it.
CaptureSchedule scheduleWithPickedEnd(const CaptureSchedule& schedule, const base::DateTime& picked,
                                      const base::DateTime& now);

}  // namespace orvane::camera
