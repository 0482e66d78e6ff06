#pragma once

#include <QObject>
#include <string>

#include "base/date_time.h"
#include "camera/capture/core/capture_schedule.h"

namespace orvane::camera {

// The interval schedule in one line, in the language of `context`, parts
// joined with " · ": the start time when one is set; the frame count with
// the frame-to-frame interval (or the interval until stopped); for a run of
// finite length that length and the time it ends.
std::string intervalScheduleSummary(const CaptureSchedule& schedule, const base::DateTime& now, const QObject* context);

}  // namespace orvane::camera
