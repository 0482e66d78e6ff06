#pragma once

#include <optional>

#include "aerospace/station_transits/station_pass_shoot_run.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// How far a pass capture has come, 0 to 1: 0 while it waits, then through
// each frame by the time spent in it; none without a run, without frames, or
// before and after the run (idle, done, failed, camera gone).
std::optional<double> shootProgressFraction(const StationPassShotPlan& plan, const StationPassShootRun* run,
                                            const base::DateTime& now);

// The left edge of the 22 px progress arrow on a strip `width` wide.
double shootProgressArrowLeft(double fraction, double width);

}  // namespace orvane::aerospace
