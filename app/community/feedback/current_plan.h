#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

#include "common/state/core/port_registry.h"
#include "user_data/store/core/user_data_item.h"

namespace orvane::community {

// The title of the snapshot saved while no plan is active.
inline constexpr const char* kCurrentPlanSnapshotTitle = "current";

// The current-plan snapshot hook, which start-up fills with
// snapshotCurrentPlan; sharing and feedback read the plan through
// loadCurrentPlanRecord.
struct FeedbackCurrentPlanPort {
  std::function<QCoro::Task<user_data::UserDataItem>()> snapshotCurrentPlan{};
};
inline common::Port<FeedbackCurrentPlanPort> feedbackCurrentPlanPort{"community/feedback/FeedbackCurrentPlan",
                                                                     common::PortNeed::optional};

// The current planning state saved as a plan item: into the active plan
// under its title, else, with no active plan, as the session autosave item
// ("sessionautosave000000000") titled "current". Answers the saved item.
QCoro::Task<user_data::UserDataItem> snapshotCurrentPlan();

// The current plan as a stored item: the snapshot hook's item when it is
// filled; without it the stored item of the active plan, none when no plan
// is active or its item is gone or deleted.
QCoro::Task<std::optional<user_data::UserDataItem>> loadCurrentPlanRecord();

}  // namespace orvane::community
