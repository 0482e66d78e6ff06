#pragma once

#include <functional>

#include "planning/eclipse_planner/exposure_ramp_controller.h"
#include "planning/eclipse_planner/sequence/shoot_plan_runner.h"

namespace orvane::planning {

// What the photo feedback of a schedule run reads of the schedule each time:
// the shot interval (s) and the camera's time per frame beyond its shutter (ms).
struct ScheduleRunTiming {
  std::function<double()> intervalSeconds;
  std::function<int()> frameOverheadMs;
};

// The photo feedback of a schedule on a run of it, set before the run starts
// and over the slot planning already installed (the slot as it is without
// one). Before a metered frame the camera is armed to hand it back, within
// what the interval leaves after its shutter, the frame overhead and 150 ms.
// A metered frame of a slot of several frames is fetched and metered right
// after it is taken; the one frame of a single-frame slot after its slot,
// detached, so the next slot is not held up. A camera shoot controller holds
// a Sony body's transfers to the host for the run. Once the run is asked to
// stop, a feedback in flight is cancelled, so its result is dropped. The
// ramp must outlive the run's hooks. UI loop only.
void attachScheduleRunHooks(ShootPlanRunner& runner, ExposureRampController& ramp, ScheduleRunTiming timing);

// The time (ms) the arming of a metered frame may count on before the next
// frame: round((interval − shutter) × 1000) − frame overhead − 150.
int meteringBudgetMs(double intervalSeconds, double shutterSeconds, int frameOverheadMs);

}  // namespace orvane::planning
