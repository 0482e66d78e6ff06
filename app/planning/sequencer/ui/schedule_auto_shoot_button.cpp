/*
 * Supplies the host with a builder that makes the Auto Shoot button for a schedule. The schedule
 * function is called at each build for the last planned time and again at the press for the plan
 * to run, so it has to remain callable as long as the button exists.
 */
#include "planning/sequencer/ui/schedule_auto_shoot_button.h"

#include <memory>
#include <utility>

#include "common/net/network_time.h"
#include "planning/eclipse_planner/ui/auto_shoot_button.h"
#include "planning/eclipse_planner/ui/eclipse_schedule_page.h"

namespace orvane::planning {

AutoShootButtonHost* scheduleAutoShootButtonHost(std::function<std::optional<ShootScheduleRequest>()> schedule,
                                                 QWidget* parent) {
  return new AutoShootButtonHost(
      [schedule = std::move(schedule)](const std::shared_ptr<camera::AstroCaptureSource>&, QWidget* host) -> QWidget* {
        // Tested before the schedule is computed, so a hidden button costs no schedule.
        if (!autoShootButtonShown()) return nullptr;
        const std::optional<ShootScheduleRequest> planned = schedule();
        std::optional<base::DateTime> last;
        // back() needs a non-empty list; a missing or empty schedule leaves the last time unset.
        if (planned && !planned->plannedTimes.empty()) last = planned->plannedTimes.back();
        return new AutoShootButton({.lastPlannedTime = last,
                                    .now = [] { return common::syncedNow(); },
                                    .openRunner =
                                        [schedule, host] {
                                          // Read anew, so the page gets the plan as it stands at
                                          // the press; if there is none by then, nothing opens.
                                          if (std::optional<ShootScheduleRequest> current = schedule()) {
                                            openEclipseSchedulePage(host, std::move(*current));
                                          }
                                        }},
                                   host);
      },
      parent);
}

}  // namespace orvane::planning
