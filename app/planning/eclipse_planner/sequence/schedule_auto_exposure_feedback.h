#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

#include "camera/astro_capture/astro_capture_source.h"
#include "common/settings/exposure_setting.h"
#include "planning/eclipse_planner/exposure_ramp_controller.h"
#include "planning/eclipse_planner/sequence/shoot_plan_runner.h"

namespace orvane::planning {

// The photo feedback of a schedule run ("schedule AE"): before a metered
// frame the camera is armed to hand that frame back; after it the picture is
// fetched, metered against the marked subjects and handed to the ramp's
// meter. Every await is followed by a check of the ramp's generation and the
// source's camera key and connection generation, so a result that arrives
// after a stop, restart or reconnection is dropped without touching the
// status; a ramp destroyed meanwhile is left alone. The source must outlive
// the call. UI loop only.

// Arms the feedback for `frame`. Nothing while the feedback is off or busy,
// or for a frame that keeps the camera's exposure or belongs to a bracket.
// With `intervalMs`, frames closer than 1.2 times the slowest hand-back (15 s
// before one was measured) are left unmetered unless `force`.
QCoro::Task<> armScheduleFeedback(ExposureRampController& ramp, camera::AstroCaptureSource& source,
                                  common::ExposureSetting frame, std::optional<std::int64_t> intervalMs,
                                  bool force = false);

// Fetches and meters the picture of `shot` when it is the frame the feedback
// was armed for, on the same camera and connection.
QCoro::Task<> scheduleFeedback(ExposureRampController& ramp, camera::AstroCaptureSource& source, ShotRecord shot,
                               ScheduleFeedbackPhase phase);

}  // namespace orvane::planning
