#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>

#include "common/state/core/port_registry.h"

class QWidget;

namespace orvane::map {

// What the plan-shot sheet needs of the plan saving and the plan lists:
// replacing a stored plan with the current pins, time and framing, and
// selecting a shot on the map again. Without them Overwrite asks, then logs
// that it is not available and changes nothing.
struct PlanShotOverwritePort {
  // `context` is the sheet; a closed sheet (null) overwrites nothing.
  std::function<QCoro::Task<>(const QWidget* context, std::string sid)> overwritePlanWithCurrentState{};
  std::function<void(const std::string& sid)> selectPlanShot{};
};
inline common::Port<PlanShotOverwritePort> planShotOverwritePort{"map/selection/ui/plans/PlanShotOverwritePort",
                                                                 common::PortNeed::optional};

}  // namespace orvane::map
