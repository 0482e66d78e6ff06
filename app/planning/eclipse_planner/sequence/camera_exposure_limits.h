#pragma once

#include <optional>

#include "camera/astro_capture/astro_capture_source.h"
#include "common/settings/exposure_setting.h"
#include "planning/eclipse_planner/core/exposure_solver.h"
#include "planning/eclipse_planner/sequence/core/sequence_exposure_limits.h"

namespace orvane::planning {

// The requested limits narrowed to what `source` can really do (none: only
// the interval rule applies). A camera shoot controller narrows each axis to
// its offered values, or to its present value where its mode sets the axis;
// another source that cannot change settings gives no limits. None when no
// exposure satisfies the inputs.
std::optional<ExposureLimits> cameraExposureLimits(const camera::AstroCaptureSource* source, int overheadMs, int maxIso,
                                                   int isoCeiling, int minIso, double maxFNumber, double minFNumber,
                                                   double intervalS, double maxShutterSeconds,
                                                   double minShutterSeconds);

// Settings for `ev` (EV100) inside the limits from the user's ISO and
// aperture, snapped to what `source` takes (a camera shoot controller to its
// offered values inside the limits); none when there are no limits or the
// solution or its snapped values leave them.
std::optional<ExposureTriple> solveExposureWithin(const std::optional<ExposureLimits>& limits,
                                                  const camera::AstroCaptureSource* source, int userIso,
                                                  int priorityMode, double ev, double userAperture);

// A triple as an exposure of its own: at time 0 UTC, no label, ramped, not
// metered.
common::ExposureSetting exposureFromTriple(const ExposureTriple& triple);

}  // namespace orvane::planning
