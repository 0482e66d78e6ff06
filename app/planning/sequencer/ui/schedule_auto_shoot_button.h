#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "planning/eclipse_planner/sequence/core/shoot_schedule_request.h"
#include "planning/sequencer/ui/auto_shoot_button_host.h"

namespace orvane::planning {

// The Auto Shoot button of a planned schedule, in its host: built again from
// the capture source whenever that changes, and not shown while there is no
// source and the app cannot connect a camera. `schedule` is read at each
// build and press (none: no schedule, the button is closed); a press pushes
// the schedule's runner page as a full page.
AutoShootButtonHost* scheduleAutoShootButtonHost(std::function<std::optional<ShootScheduleRequest>()> schedule,
                                                 QWidget* parent = nullptr);

}  // namespace orvane::planning
