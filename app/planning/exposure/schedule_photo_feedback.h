#pragma once

#include <QByteArray>

#include <optional>

#include "planning/exposure/core/adaptive_exposure_stepper.h"

namespace orvane::planning {

// Meters what came back for one photo of a schedule run (its JPEG preview, or none) and runs
// the adaptive exposure step on it; a photo without a sent exposure is left alone. The runner
// calls it only for photos of the current camera session.
void meterSchedulePhoto(AdaptiveExposureStepper& stepper, const std::optional<QByteArray>& preview,
                        const SchedulePhoto& photo, ScheduleFeedbackPhase phase);

}  // namespace orvane::planning
